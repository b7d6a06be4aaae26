// Every window of the program as it is shown on screen: no caption, label, tab, node text or
// list column is cut, and no caption runs under a neighbour.
#include "core/small_windows.h"
#include "core/startup.h"
#include "main/export_structure_dialog.h"
#include "main/import_structure_dialog.h"
#include "main/export_survey_dialogs.h"
#include "main/main_window.h"
#include "main/new_equipment_dialog.h"
#include "main/new_structure_dialog.h"
#include "main/new_user_dialog.h"
#include "main/qc_comment_dialog.h"
#include "platform/forms/qt_binding.h"
#include "platform/ui/emblem.h"
#include "qa/wait_report.h"
#include "tests/support/app_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Strips mnemonic markers the way a button shows them. "&&" is first set aside as a placeholder
// character, then every lone '&' is removed, and the placeholder becomes a literal '&'. For
// example, "Save && &Exit" becomes "Save & Exit".
QString shownText(QString caption) {
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// What is cut in a window, one line per fault: "control: caption".
QStringList cutCaptions(QWidget& window) {
    QStringList cut;
    // findChildren walks every descendant, including widgets on hidden tab pages. The visibility
    // test skips those pages until Screen::check brings them forward.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Unnamed widgets are skipped, so only named controls are judged, and each fault can be
        // reported by its name.
        if (!w->isVisibleTo(&window) || w->objectName().isEmpty())
            continue;
        const QFontMetrics fm(w->font());
        QString text;
        bool fits = true;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            // The label's text is wrapped to its width inside a 100000-pixel-high box, so height
            // never limits the layout. It fits only if both the wrapped width and the wrapped
            // height fit the label.
            const QRect used = fm.boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, text);
            fits = used.width() <= l->width() && used.height() <= l->height();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            text = static_cast<QAbstractButton*>(w)->text();
            // For check and radio buttons the size hint is compared rather than the text width,
            // since the hint also counts the indicator.
            fits = w->width() >= w->sizeHint().width();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = shownText(b->text());
            // A push button needs its shown text's advance plus 8 pixels within its width.
            fits = fm.horizontalAdvance(text) + 8 <= b->width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            // A group box title needs its advance plus 12 pixels within the box's width.
            fits = fm.horizontalAdvance(text) + 12 <= g->width();
        } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                const QString tab = shownText(t->tabText(i));
                // Each visible tab's text is measured in the tab bar's font against that tab's own
                // rectangle. Each tab is reported on its own line.
                if (QFontMetrics(t->tabBar()->font()).horizontalAdvance(tab) > t->tabBar()->tabRect(i).width())
                    cut << w->objectName() + QStringLiteral(" tab: ") + tab;
            }
            // Tab widgets report their faults inside the loop, so they skip the shared check
            // below.
            continue;
        } else {
            // Any other kind of widget is not checked.
            continue;
        }
        // A control with no text is never reported, whatever its width.
        if (!text.isEmpty() && !fits)
            cut << w->objectName() + QStringLiteral(": ") + text;
    }
    return cut;
}

// Where a label's text stands: its lines as they wrap in the label, from its top left corner.
QRect textRect(const QLabel& l) {
    // Uses the same wrapping as cutCaptions, shifted by the label's position in its parent, so two
    // sibling labels can be compared in one coordinate space.
    const QRect used = QFontMetrics(l.font()).boundingRect(QRect(0, 0, l.width(), 100000), Qt::TextWordWrap, l.text());
    return used.translated(l.geometry().topLeft());
}

// Captioned controls that lie over a visible neighbour in the same container, and label texts
// that run into each other.
QStringList overlaps(QWidget& window) {
    QStringList found;
    auto captioned = [](QWidget* w) {
        return qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!captioned(w) || !w->isVisibleTo(&window) || w->objectName().isEmpty())
            continue;
        // Only siblings are compared: geometry() is relative to the parent, so widgets in other
        // containers would not share coordinates.
        for (QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == w || other->objectName().isEmpty() || !other->isVisibleTo(&window))
                continue;
            // Group boxes and tab widgets are skipped as neighbours, so a caption placed inside
            // one is not reported against it.
            if (qobject_cast<QGroupBox*>(other) || qobject_cast<QTabWidget*>(other))
                continue;   // a container the caption may lie in
            // Captions stacked in a column may share a few pixels of their boxes; what matters
            // is a caption running into a box, a list or a button.
            if (!captioned(other) && w->geometry().intersects(other->geometry()))
                found << w->objectName() + QStringLiteral(" / ") + other->objectName();
            // Text is checked separately from boxes, so two stacked labels whose boxes touch pass
            // unless their wrapped texts actually meet.
            auto* label = qobject_cast<QLabel*>(w);
            auto* otherLabel = qobject_cast<QLabel*>(other);
            if (label && otherLabel && !label->text().isEmpty() && !otherLabel->text().isEmpty() &&
                textRect(*label).intersects(textRect(*otherLabel)))
                found << w->objectName() + QStringLiteral(" text / ") + other->objectName();
        }
    }
    found.removeDuplicates();
    return found;
}

// Shows a form through the real binding and checks it, tab page by tab page.
struct Screen {
    forms::QtHost host;

    void check(forms::Form& form, const QString& what) {
        SCOPED_TRACE(what.toStdString());
        host.show(form);
        // Events are processed after showing, so layouts and sizes are settled before anything is
        // measured.
        host.processEvents();
        QWidget* window = host.widgetFor(form);
        ASSERT_NE(window, nullptr);
        QStringList cut = cutCaptions(*window);
        QStringList over = overlaps(*window);
        // Each page of every tab widget is brought forward in turn, and the whole window is
        // checked again. The first page is checked twice, which the removeDuplicates calls below
        // absorb.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                cut << cutCaptions(*window);
                over << overlaps(*window);
            }
        }
        cut.removeDuplicates();
        over.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(over.isEmpty()) << "overlapping: " << over.join(QStringLiteral(" | ")).toStdString();
        // The form is hidden again, so a later check on the same host shows it afresh.
        form.hide();
    }
};

// A registered inventory with a structure and a piece of every type that has a screen.
struct Shown {
    AppFixture app;
    // The structure's ID, kept for setStructureStatus later.
    int pd = 0;
    Shown() {
        app.seedOperator(QStringLiteral("12345"), 2);
        pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 2, QStringLiteral("EI"),
                               QStringLiteral("100"), QStringLiteral("Eugene Island Central Platform"));
        for (const EquipType& t : EquipTypes())
            app.seedEquipment(pd, QString::fromLatin1(t.code), QStringLiteral("E-") + QString::fromLatin1(t.code), 2);
        // The main window is built after all seeding, so its tree holds the structure and every
        // piece.
        Main(app.s);
    }
    forms::Form& main() { return app.windows.mainForm(); }
};

TEST(Readability, TheMainWindowAndItsPanelsInBothModes) {
    Shown shown;
    Screen screen;
    forms::Form& f = shown.main();
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    // Each panel as browsed and as edited (the edited look has other captions and boxes).
    auto browsedAndEdited = [&](const QString& what) {
        screen.check(f, what);
        f[QStringLiteral("cmdEdit")].click();
        screen.check(f, what + QStringLiteral(" edited"));
        // Cancel returns the panel to its browsed look before the next node is clicked.
        f[QStringLiteral("cmdCancel")].click();
    };
    // Activity Edit Mode (a structure is there): the operator, the survey, the structure
    // month, active and with no emissions to report.
    browsedAndEdited(QStringLiteral("operator"));
    const QString survey = QStringLiteral("K12345 22017");
    tree.nodeClick(survey);
    screen.check(f, QStringLiteral("survey"));
    tree.nodeClick(survey + QStringLiteral("1000001A1"));
    browsedAndEdited(QStringLiteral("structure month"));
    // The status is changed before the node is clicked, so the panel is loaded with it.
    shown.app.setStructureStatus(shown.pd, 1, QStringLiteral("I"));
    tree.nodeClick(QStringLiteral("K12345 120171000001A1"));
    screen.check(f, QStringLiteral("structure month without emissions"));
    // Description Edit Mode: the structure.
    f[QStringLiteral("mnuSetEditMode")].click();
    const QString structure = QStringLiteral("K12345") + QStringLiteral("1000001A1");
    ASSERT_TRUE(tree.contains(structure));
    tree.nodeClick(structure);
    browsedAndEdited(QStringLiteral("structure description"));
}

TEST(Readability, TheDialogsAndSmallWindows) {
    Shown shown;
    Screen screen;
    Session& s = shown.app.s;
    NewUserDialog user(s);
    screen.check(user.form(), QStringLiteral("registration"));
    NewStructureDialog structure(s);
    screen.check(structure.form(), QStringLiteral("new structure"));
    NewEquipmentDialog equipment(s);
    screen.check(equipment.form(), QStringLiteral("new equipment"));
    QCCommentDialog comment(s);
    screen.check(comment.form(), QStringLiteral("QC comment"));
    // One ExportSteps is shared by the three export dialogs.
    const ExportSteps steps;
    ExportSurveyDialog survey(s, steps);
    // Form_Load runs before the check, so the lists and captions are filled as a user would see
    // them.
    survey.Form_Load();
    screen.check(survey.form(), QStringLiteral("export survey"));
    ExportInventoryDialog inventory(s, steps);
    inventory.Form_Load();
    screen.check(inventory.form(), QStringLiteral("export inventory"));
    ExportStructureDialog structures(s, steps, {});
    structures.Form_Load();
    // A structure is selected so the dialog shows its look with a selection.
    structures.form().list(QStringLiteral("lvwStructures")).setSelectedIndexes({0});
    screen.check(structures.form(), QStringLiteral("export structures"));
    ImportStructureDialog import(s);
    import.form().list(QStringLiteral("lvwStructures"))
        .addItem(QStringLiteral("10001"), {QStringLiteral("01"), QStringLiteral("EI"), QStringLiteral("100"),
                                           QStringLiteral("Alpha Production Platform")});
    screen.check(import.form(), QStringLiteral("import structures"));
    AboutBox about(s);
    // The picture is registered before the about box is shown, so picIcon gets a pixmap.
    screen.host.setPicture(kEmblemPicture, ui::ProgramEmblem());
    screen.check(about.form(), QStringLiteral("about"));
    // The about box shows the program's emblem.
    auto* icon = qobject_cast<QLabel*>(screen.host.widgetFor(about.form()[QStringLiteral("picIcon")]));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    screen.check(shown.app.windows.waitBox().form(), QStringLiteral("wait"));
    qa::WaitReport report(s);
    screen.check(report.form(), QStringLiteral("QA summary wait"));
    screen.check(s.services.windows->helpWindow().form(), QStringLiteral("help"));
}

TEST(Readability, EveryEquipmentScreen) {
    Shown shown;
    Screen screen;
    Session& s = shown.app.s;
    for (const EquipType& t : EquipTypes()) {
        const QString code = QString::fromLatin1(t.code);
        std::unique_ptr<EquipmentModule> module = s.services.equipment.create(code, s);
        // Types without a registered module are skipped.
        if (!module)
            continue;
        screen.check(module->screen(), code);
        // Unlock puts the screen into its edited look, which has other controls to measure.
        module->Unlock();   // the edited look
        screen.check(module->screen(), code + QStringLiteral(" edited"));
    }
}

// The findings page the same on every type: the heading "QC Results" where the screen has
// one, the date of the last QC on its line, the list under them and the comment button under
// the list.
TEST(Readability, EveryFindingsPageHasItsHeadingAboveTheList) {
    Shown shown;
    forms::QtHost host;
    Session& s = shown.app.s;
    // Only these three types are expected to show no "QC Results" heading.
    const QStringList withoutHeading{QStringLiteral("FLA"), QStringLiteral("VEN"), QStringLiteral("NGE")};
    for (const EquipType& t : EquipTypes()) {
        const QString code = QString::fromLatin1(t.code);
        const QString suffix = QString::fromLatin1(t.suffix);
        SCOPED_TRACE(code.toStdString());
        std::unique_ptr<EquipmentModule> module = s.services.equipment.create(code, s);
        ASSERT_NE(module, nullptr);
        forms::Form& f = module->screen();
        const QString listName = QStringLiteral("lvw") + suffix + QStringLiteral("_QCResults");
        // The type's tab control is switched to the page holding the list, so the list, the date
        // and the button are visible.
        f[QStringLiteral("tab") + suffix].setTab(f[listName].page());
        host.show(f);
        host.processEvents();
        QWidget* window = host.widgetFor(f);
        ASSERT_NE(window, nullptr);
        // The controls have different parents, so their rectangles are mapped to window
        // coordinates before they are compared.
        auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
        auto* list = window->findChild<QTreeWidget*>(listName);
        auto* date = window->findChild<QLabel*>(QStringLiteral("lbl") + suffix + QStringLiteral("_QCDate"));
        auto* button = window->findChild<QPushButton*>(QStringLiteral("cmd") + suffix + QStringLiteral("_EditQCComment"));
        ASSERT_TRUE(list && date && button);
        QLabel* heading = nullptr;
        // If several visible labels read "QC Results", the last one found is used.
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == QLatin1String("QC Results") && l->isVisibleTo(window))
                heading = l;
        EXPECT_EQ(heading != nullptr, !withoutHeading.contains(code));
        if (heading) {
            EXPECT_LE(rectOf(heading).bottom(), rectOf(list).top());
            EXPECT_EQ(rectOf(date).top(), rectOf(heading).top());
            // The date must start to the right of where the heading's text ends, not just its box.
            EXPECT_GT(rectOf(date).left(),
                      rectOf(heading).left() + QFontMetrics(heading->font()).horizontalAdvance(heading->text()));
        }
        EXPECT_LE(rectOf(date).bottom(), rectOf(list).top());
        EXPECT_GE(rectOf(button).top(), rectOf(list).bottom());
        EXPECT_TRUE(list->isVisibleTo(window) && button->isVisibleTo(window));
        f.hide();
    }
}

// A box that takes a long text shows several lines of it: the other control device's
// description where it is multi-line, and every comment box.
TEST(Readability, EveryMultiLineBoxShowsSeveralLines) {
    Shown shown;
    forms::QtHost host;
    Session& s = shown.app.s;
    const QStringList multiLineDescriptions{QStringLiteral("BOI"), QStringLiteral("DIE"), QStringLiteral("JAC"),
                                            QStringLiteral("NGE"), QStringLiteral("NGT"), QStringLiteral("AMI"),
                                            QStringLiteral("GLY")};
    QStringList seen;
    for (const EquipType& t : EquipTypes()) {
        const QString code = QString::fromLatin1(t.code);
        const QString suffix = QString::fromLatin1(t.suffix);
        std::unique_ptr<EquipmentModule> module = s.services.equipment.create(code, s);
        ASSERT_NE(module, nullptr);
        forms::Form& f = module->screen();
        host.show(f);
        host.processEvents();
        QWidget* window = host.widgetFor(f);
        ASSERT_NE(window, nullptr);
        QStringList expected;
        // The list of multi-line descriptions holds suffixes, so it is matched against the suffix,
        // not the code.
        if (multiLineDescriptions.contains(suffix))
            expected << QStringLiteral("txt") + suffix + QStringLiteral("_OtherControlDesc");
        expected << QStringLiteral("txt") + suffix + QStringLiteral("_Comments");
        for (const QString& name : expected) {
            SCOPED_TRACE(name.toStdString());
            auto* box = window->findChild<QPlainTextEdit*>(name);
            ASSERT_NE(box, nullptr) << "not a multi-line box";
            // The visible contents must be at least two line spacings high in the box's own font.
            EXPECT_GE(box->contentsRect().height(), 2 * QFontMetrics(box->font()).lineSpacing());
            seen << name;
        }
        f.hide();
    }
    // Counting the names seen catches a loop that silently reached fewer boxes than the expected
    // total.
    EXPECT_EQ(seen.size(), 7 + 16);
}

// A month without emissions reads "No Emissions to Report" in bold red on every type that has
// months; the amine unit's findings list keeps the locked colour while its month is edited.
TEST(Readability, NoEmissionsToReportIsBoldRedOnEveryTypeWithMonths) {
    Shown shown;
    shown.app.openDirect()->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = 'I' WHERE EA_MO = 1"));
    forms::QtHost host;
    forms::Form& f = shown.main();
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    host.show(f);
    QWidget* window = host.widgetFor(f);
    ASSERT_NE(window, nullptr);
    const QString month = QStringLiteral("K12345 120171000001A1");
    int seen = 0;
    // Each child of the month node is clicked, so every equipment screen under it is loaded in
    // turn.
    for (const QString& key : tree.children(month)) {
        SCOPED_TRACE(key.toStdString());
        tree.nodeClick(key);
        host.processEvents();
        EquipmentModule* m =
            shown.app.windows.mainWindow()->equipmentModule(shown.app.s.nav.CurrentLocation.Loc.EquipType);
        ASSERT_NE(m, nullptr);
        QWidget* screen = host.widgetFor(m->screen());
        ASSERT_NE(screen, nullptr);
        QLabel* notice = nullptr;
        // If more than one label carries the name, the last one found is the one checked.
        for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("lblNoEmissions")))
            notice = l;
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisibleTo(screen));
        EXPECT_EQ(notice->text(), QStringLiteral("No Emissions to Report"));
        EXPECT_TRUE(notice->font().bold());
        EXPECT_EQ(notice->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
        ++seen;
    }
    EXPECT_EQ(seen, 15);

    tree.nodeClick(month + QStringLiteral("AMI   E-AMI"));
    f[QStringLiteral("cmdEdit")].click();
    host.processEvents();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("lvwAMI_QCResults"));
    ASSERT_NE(list, nullptr);
    // While the month is edited, the amine list's base colour stays the application's button
    // colour, which is the locked look.
    EXPECT_EQ(list->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    f[QStringLiteral("cmdCancel")].click();
}

TEST(Readability, NodeTextsAndListColumnsAreShownWhole) {
    Shown shown;
    Screen screen;
    forms::Form& f = shown.main();
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    screen.host.show(f);
    QWidget* window = screen.host.widgetFor(f);
    ASSERT_NE(window, nullptr);

    // Findings with long range messages in the structure's list.
    shown.app.openDirect()->execute(
        QStringLiteral("UPDATE PD_PLATFORM_DESC SET LATITUDE = 99, LONGITUDE = 10, WATER_DEPTH_FT = 99999"));
    f[QStringLiteral("mnuSetEditMode")].click();
    tree.nodeClick(QStringLiteral("K123451000001A1"));
    f[QStringLiteral("cmdQC")].click();
    screen.host.processEvents();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("lvwSTRUCTURE_QCResults"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    // Every cell of every row must fit its column width in the list's font.
    const QFontMetrics listFont(list->font());
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int col = 0; col < list->columnCount(); ++col) {
            const QString text = list->topLevelItem(row)->text(col);
            EXPECT_GE(list->columnWidth(col), listFont.horizontalAdvance(text)) << text.toStdString();
        }
    }

    // The activity tree, every node open.
    f[QStringLiteral("mnuSetEditMode")].click();
    // Every node is expanded, so walking with indexBelow reaches all of them.
    for (const QString& key : tree.keysInOrder())
        tree.setExpanded(key, true);
    screen.host.processEvents();
    auto* tw = window->findChild<QTreeView*>(QStringLiteral("tvwTree"));
    ASSERT_NE(tw, nullptr);
    int nodes = 0;
    // indexBelow steps through the rows as shown, top to bottom, and the loop counts each one.
    for (QModelIndex it = tw->model()->index(0, 0); it.isValid(); it = tw->indexBelow(it), ++nodes) {
        const QString text = it.data().toString();
        const QRect rect = tw->visualRect(it);
        const int needed = QFontMetrics(tw->font()).horizontalAdvance(text);
        // The room for a node's text is the column width less the row's indent. visualRect is in
        // viewport coordinates, so adding the header offset undoes any horizontal scroll.
        EXPECT_GE(tw->columnWidth(0) - rect.left() + tw->header()->offset(), needed) << text.toStdString();
    }
    // More than 20 nodes must have been visited, so an empty or collapsed tree cannot pass
    // unnoticed.
    EXPECT_GT(nodes, 20);
}

}  // namespace
}  // namespace tulve
