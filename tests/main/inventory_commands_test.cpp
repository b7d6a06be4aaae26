// The File commands that work on structures, as the user finds them in the window's File menu:
// absent while the inventory has no structure, there as soon as one is added or imported, gone
// again when the last one is deleted, all in one session.
#include "core/location.h"
#include "core/startup.h"
#include "exchange/exports.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

const char* const kStructureCommands[] = {"Export TULVE-2017 &Inventory Database", "Export TULVE-2017 &Monthly Survey",
                                          "&Export Annual Inventory QA Summary Form"};

// The texts of the File menu's entries that the window shows.
QStringList shownFileCommands(forms::QtHost& qt, forms::Form& main) {
    qt.processEvents();
    auto* file = qobject_cast<QMenu*>(qt.widgetFor(main[QStringLiteral("mnuFile")]));
    EXPECT_NE(file, nullptr);
    QStringList shown;
    if (file)
        for (const QAction* a : file->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->text();
    return shown;
}

// Says which of the three commands the File menu shows.
std::vector<bool> structureCommandsShown(forms::QtHost& qt, forms::Form& main) {
    const QStringList shown = shownFileCommands(qt, main);
    std::vector<bool> result;
    for (const char* caption : kStructureCommands)
        result.push_back(shown.contains(QString::fromLatin1(caption)));
    return result;
}

const std::vector<bool> kNone{false, false, false};
const std::vector<bool> kAll{true, true, true};

// Another operator's export of one structure with a flare, made by the program's own export.
QString structureExport(const QString& file) {
    AppFixture other;
    other.seedOperator(QStringLiteral("99999"), 1);
    const int pd = other.seedStructure(QStringLiteral("10001"), QStringLiteral("01"), 1);
    other.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("FLA-1"), 1);
    Main(other.s);
    EXPECT_EQ(ExportStructures(other.s, file, ExportStructureList(other.s.inv())), ExportResult::Completed);
    return file;
}

TEST(StructureCommands, FollowTheStructuresOfTheInventoryInOneSession) {
    AppFixture app;
    const QString exported = structureExport(app.path(QStringLiteral("one structure.mdb")));
    app.seedOperator(QStringLiteral("12345"), 1);
    Main(app.s);
    forms::Form& main = app.windows.mainForm();
    forms::QtHost qt;
    qt.show(main);
    forms::TreeView& tree = main.tree(QStringLiteral("tvwTree"));

    SCOPED_TRACE("a registered inventory without structures");
    EXPECT_EQ(structureCommandsShown(qt, main), kNone);
    // The commands that need no structure are there all along.
    EXPECT_TRUE(shownFileCommands(qt, main).contains(QStringLiteral("Import TULVE-2017 Structure Data")));

    app.host.scripts[QStringLiteral("frmNewStructure")] = [](forms::Form& f) {
        f[QStringLiteral("txtComplxID")].setText(QStringLiteral("20001"));
        f[QStringLiteral("txtStructID")].setText(QStringLiteral("A"));
        f[QStringLiteral("txtArea")].setText(QStringLiteral("EI"));
        f[QStringLiteral("txtBlock")].setText(QStringLiteral("100"));
        f[QStringLiteral("txtName")].setText(QStringLiteral("Alpha"));
        f[QStringLiteral("cmdOK")].click();
    };
    main[QStringLiteral("mnuENewStructure")].click();
    {
        SCOPED_TRACE("right after Edit > New Structure");
        ASSERT_EQ(tree.children(tree.roots().front()).size(), 1u);
        EXPECT_EQ(structureCommandsShown(qt, main), kAll);
    }
    {
        SCOPED_TRACE("after the last structure was deleted");
        tree.nodeClick(tree.children(tree.roots().front()).front());
        app.dialogs.answer(ui::Answer::Ok);  // the question before deleting
        main[QStringLiteral("mnuEDelete")].click();
        ASSERT_TRUE(tree.children(tree.roots().front()).empty());
        EXPECT_EQ(structureCommandsShown(qt, main), kNone);
    }
    {
        SCOPED_TRACE("after an import that adds a structure");
        app.host.scripts[QStringLiteral("frmImportStructure")] = [&](forms::Form& f) {
            f[QStringLiteral("txtImportFilename")].setText(exported);
            f[QStringLiteral("cmdLoad")].click();
            f.list(QStringLiteral("lvwStructures")).setSelectedIndexes({0});
            f[QStringLiteral("cmdImport")].click();
            if (f.loaded())
                f[QStringLiteral("cmdCANCEL")].click();
        };
        app.dialogs.clear();
        main[QStringLiteral("mnuEStructB")].click();
        EXPECT_TRUE(app.dialogs.texts().contains(QStringLiteral("Done.")))
            << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(structureCommandsShown(qt, main), kAll);
    }
    {
        SCOPED_TRACE("after a switch to Activity Edit Mode and back");
        main[QStringLiteral("mnuSetEditMode")].click();
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Activity);
        EXPECT_EQ(structureCommandsShown(qt, main), kAll);
        main[QStringLiteral("mnuSetEditMode")].click();
        EXPECT_EQ(structureCommandsShown(qt, main), kAll);
    }
}

}  // namespace
}  // namespace tulve
