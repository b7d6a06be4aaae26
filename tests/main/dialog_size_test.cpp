// Every dialog of the program's own on the real widgets, made as small as a user or a window
// manager may make it: it keeps its minimum size, and every control and button stays whole
// inside it.
#include "core/small_windows.h"
#include "core/startup.h"
#include "main/export_structure_dialog.h"
#include "main/export_survey_dialogs.h"
#include "main/import_structure_dialog.h"
#include "main/new_equipment_dialog.h"
#include "main/new_structure_dialog.h"
#include "main/new_user_dialog.h"
#include "main/qc_comment_dialog.h"
#include "platform/forms/qt_binding.h"
#include "qa/wait_report.h"
#include "tests/support/app_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tulve {
namespace {

using test::AppFixture;

// A registered inventory with a structure, started, so that every dialog can load.
struct Started {
    AppFixture app;
    Started() {
        app.seedOperator(QStringLiteral("12345"), 2);
        const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 2);
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F-1"), 2);
        Main(app.s);
    }
};

// One dialog, made as the program makes it; the holder keeps the dialog's object alive.
struct Dialog {
    std::shared_ptr<void> holder;
    forms::Form* form = nullptr;
};

template <typename T>
Dialog held(std::shared_ptr<T> dialog) {
    Dialog d;
    d.form = &dialog->form();
    d.holder = std::move(dialog);
    return d;
}

struct Case {
    const char* what;
    bool hasButtons;
    std::function<Dialog(AppFixture&)> make;
};

const ExportSteps kSteps;

const Case kDialogs[] = {
    {"registration", true, [](AppFixture& app) { return held(std::make_shared<NewUserDialog>(app.s)); }},
    {"new structure", true, [](AppFixture& app) { return held(std::make_shared<NewStructureDialog>(app.s)); }},
    {"new equipment", true, [](AppFixture& app) { return held(std::make_shared<NewEquipmentDialog>(app.s)); }},
    {"QC comment", true, [](AppFixture& app) { return held(std::make_shared<QCCommentDialog>(app.s)); }},
    {"export survey", true,
     [](AppFixture& app) {
         auto d = std::make_shared<ExportSurveyDialog>(app.s, kSteps);
         d->Form_Load();
         return held(d);
     }},
    {"export inventory", true,
     [](AppFixture& app) {
         auto d = std::make_shared<ExportInventoryDialog>(app.s, kSteps);
         d->Form_Load();
         return held(d);
     }},
    {"export structures", true,
     [](AppFixture& app) {
         auto d = std::make_shared<ExportStructureDialog>(app.s, kSteps, std::function<void()>{});
         d->Form_Load();
         return held(d);
     }},
    {"import structures", true, [](AppFixture& app) { return held(std::make_shared<ImportStructureDialog>(app.s)); }},
    {"help", true,
     [](AppFixture& app) {
         return Dialog{{}, &app.windows.helpWindow().form()};
     }},
    {"about", true, [](AppFixture& app) { return held(std::make_shared<AboutBox>(app.s)); }},
    {"QC wait", false,
     [](AppFixture& app) {
         return Dialog{{}, &app.windows.waitBox().form()};
     }},
    {"QA summary wait", false, [](AppFixture& app) { return held(std::make_shared<qa::WaitReport>(app.s)); }},
};

// The window's controls (every named widget shown) that are not whole inside it.
QStringList cutControls(QWidget& window) {
    QStringList cut;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(&window))
            continue;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!window.rect().contains(r))
            cut << w->objectName();
    }
    return cut;
}

QStringList buttons(QWidget& window) {
    QStringList names;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (!b->objectName().isEmpty() && b->isVisibleTo(&window))
            names << b->objectName();
    return names;
}

TEST(DialogSize, EveryDialogMadeTinyKeepsItsMinimumSizeAndEveryButtonInside) {
    Started started;
    forms::QtHost host;
    for (const Case& c : kDialogs) {
        SCOPED_TRACE(c.what);
        Dialog d = c.make(started.app);
        host.show(*d.form);
        host.processEvents();
        QWidget* window = host.widgetFor(*d.form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(buttons(*window).isEmpty(), !c.hasButtons);
        const QSize least = window->minimumSize();
        EXPECT_GT(least.width(), 100);
        // At the size it opens with, and made as small as it goes.
        EXPECT_EQ(cutControls(*window), QStringList{}) << "at its default size";
        const QSize opened = window->size();
        EXPECT_GE(opened.width(), least.width());
        EXPECT_GE(opened.height(), least.height());
        window->resize(100, 100);
        host.processEvents();
        EXPECT_EQ(window->size(), least.expandedTo(QSize(100, 100)));
        EXPECT_EQ(cutControls(*window), QStringList{}) << "made small";
        // The form learns the size the window kept.
        EXPECT_EQ(host.scale().pxX(d.form->geometry().width), window->width());
        EXPECT_EQ(host.scale().pxY(d.form->geometry().height), window->height());
        d.form->hide();
        host.processEvents();
    }
}

}  // namespace
}  // namespace tulve
