// File > "&Export Annual Inventory QA Summary Form": its refusals, its question, its save
// dialog and the run's wait window, as the user meets them.

#include "core/startup.h"
#include "qa/wait_report.h"
#include "tests/core/inventory_rows.h"
#include "tests/support/app_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tulve::test {
namespace {

// The main form holds the command under this name. Each test looks the control up by it, so a
// renamed control fails every test here at the lookup.
const QString kCommand = QStringLiteral("frmInvQCPrint");

// Compares all four parts of a shown message at once. Buttons default to Ok, so only the questions
// pass YesNo.
void expectMessage(const ui::Message& m, const QString& text, const QString& title, ui::Icon icon,
                   ui::Buttons buttons = ui::Buttons::Ok) {
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.title, title);
    EXPECT_EQ(m.icon, icon);
    EXPECT_EQ(m.buttons, buttons);
}

// Counts every QCInventory row. These tests treat a count of zero as proof that a refused or
// cancelled command wrote no findings.
qint64 findings(const AppFixture& app) {
    return Count(app, QStringLiteral("SELECT COUNT(*) FROM QCInventory"));
}

// The operator is seeded with twelve months but no structure exists. The command starts hidden,
// yet a click still reaches it, and it refuses with a single message before any save dialog opens.
TEST(QaSummaryCommand, HiddenAtStartUpWithoutAStructureAndRefused) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 12);
    Main(app.s);
    // The lookup returns a reference, so the later click acts on the same control whose visibility
    // was read.
    forms::Control& command = app.windows.mainForm()[kCommand];
    EXPECT_FALSE(command.visible());
    command.click();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    expectMessage(app.dialogs.shown[0], QStringLiteral("You must create a platform and enter equipment first."),
                  QStringLiteral("Data Entry Error"), ui::Icon::Exclamation);
    EXPECT_TRUE(app.dialogs.fileDialogs.empty());
}

TEST(QaSummaryCommand, OneStructureWithoutEquipmentIsRefused) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 12);
    // A full twelve months for the one structure, so the refusal comes from the missing equipment
    // and not from an incomplete year.
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 12);
    Main(app.s);
    forms::Control& command = app.windows.mainForm()[kCommand];
    EXPECT_TRUE(command.visible());
    EXPECT_TRUE(command.enabled());
    command.click();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    expectMessage(app.dialogs.shown[0], QStringLiteral("You must enter equipment first."),
                  QStringLiteral("Data Entry Error"), ui::Icon::Exclamation);
    // The refusal leaves QCInventory empty: no run was started.
    EXPECT_EQ(findings(app), 0);
}

// With every month added no question is asked; two structures without equipment are no
// refusal: the run reports them.
TEST(QaSummaryCommand, TwoStructuresWithoutEquipmentRunWithoutAQuestion) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 12);
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 12);
    app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), 12);
    Main(app.s);
    // The path is queued before the click because the save dialog is answered while the click is
    // being handled.
    app.dialogs.choosePath(app.path(QStringLiteral("summary.pdf")));
    app.windows.mainForm()[kCommand].click();
    ASSERT_EQ(app.dialogs.fileDialogs.size(), 1u);
    const ui::FileDialogSpec& save = app.dialogs.fileDialogs[0];
    EXPECT_EQ(save.title, QStringLiteral("Save Annual Inventory Summary as..."));
    EXPECT_EQ(save.filters, QStringList{QStringLiteral("PDF (*.pdf)")});
    // The dialog adds no suffix of its own. The name chosen here already ends in ".pdf".
    EXPECT_EQ(save.defaultSuffix, QString());
    EXPECT_EQ(app.dialogs.texts(), QStringList{});
    // Twenty-four rows are two structures times twelve months, one "missing equipment" finding for
    // each structure-month.
    EXPECT_EQ(Count(app, QStringLiteral("SELECT COUNT(*) FROM QCInventory WHERE \"Desc\" = "
                                        "'Equipment records are missing for platform'")),
              24);
    // The run showed its own wait window, and took it down again.
    EXPECT_TRUE(app.host.shownModeless.contains(QStringLiteral("frmWaitRpt")));
    // Only the report's own wait window appears. The window named "frmWait" is never shown during
    // this command.
    EXPECT_FALSE(app.host.shownModeless.contains(QStringLiteral("frmWait")));
}

TEST(QaSummaryCommand, AnIncompleteYearAsksFirst) {
    AppFixture app;
    // Operator, structure and vent all have three months. Fewer than twelve is what makes the
    // command ask before running.
    app.seedOperator(QStringLiteral("12345"), 3);
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3);
    app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"), 3);
    Main(app.s);
    forms::Control& command = app.windows.mainForm()[kCommand];
    const QString question =
        QStringLiteral("You have completed fewer than 12 surveys\nAre you sure you want to run the QA Summary now?");

    // No: the command ends there.
    app.dialogs.answer(ui::Answer::No);
    command.click();
    // After No come exactly two messages, the question and the termination notice. No save dialog
    // follows.
    ASSERT_EQ(app.dialogs.shown.size(), 2u);
    expectMessage(app.dialogs.shown[0], question, QStringLiteral("Incomplete Inventory"), ui::Icon::Question,
                  ui::Buttons::YesNo);
    expectMessage(app.dialogs.shown[1], QStringLiteral("Inventory QC terminated."), QStringLiteral("TULVE 2017"),
                  ui::Icon::None);
    EXPECT_TRUE(app.dialogs.fileDialogs.empty());
    EXPECT_EQ(findings(app), 0);

    // Yes, then no file name.
    app.dialogs.clear();
    // clear() empties the record of shown messages and file dialogs, so each scenario counts from
    // zero. The answer is queued again for the new click.
    app.dialogs.answer(ui::Answer::Yes);
    command.click();
    ASSERT_EQ(app.dialogs.shown.size(), 2u);
    // No path was queued, so the save dialog yields no name. The command then cancels with its own
    // message before anything is run.
    EXPECT_EQ(app.dialogs.fileDialogs.size(), 1u);
    expectMessage(app.dialogs.shown[1], QStringLiteral("No file name given, cancelling export."),
                  QStringLiteral("TULVE 2017"), ui::Icon::None);
    EXPECT_EQ(findings(app), 0);

    // Yes and a file name: the run fills QCInventory.
    app.dialogs.clear();
    app.dialogs.answer(ui::Answer::Yes);
    app.dialogs.choosePath(app.path(QStringLiteral("summary")));
    command.click();
    // With a name given, the question is the only message. The report is opened rather than
    // announced.
    EXPECT_EQ(app.dialogs.texts(), QStringList{question});
    // Six rows for V1 come from the three seeded months of a vent whose monthly fields were left
    // blank.
    EXPECT_EQ(Count(app, QStringLiteral("SELECT COUNT(*) FROM QCInventory WHERE EquipID = 'V1'")), 6);
}

// A year of one structure with a vent: the command runs without a question.
void seedYear(AppFixture& app) {
    // Twelve months for operator, structure and vent, so the incomplete-year question never comes.
    // Main runs last so the main form starts on the seeded data.
    app.seedOperator(QStringLiteral("12345"), 12);
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 12);
    app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"), 12);
    Main(app.s);
}

// "again" chosen while "again.pdf" exists: the name ".pdf" makes is asked about first.
TEST(QaSummaryCommand, AnExistingFileThatPdfCompletesTheNameToIsAskedAbout) {
    AppFixture app;
    seedYear(app);
    const QString earlier = app.path(QStringLiteral("again.pdf"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Known content lets the test tell afterwards whether the earlier file was replaced.
    file.write("the earlier report");
    file.close();
    const QString question = QStringLiteral("again.pdf already exists.\nDo you want to replace it?");

    // The chosen name lacks ".pdf". The replace question names "again.pdf", so the existence check
    // is made on the completed name.
    app.dialogs.choosePath(app.path(QStringLiteral("again")));
    app.dialogs.answer(ui::Answer::No);
    app.windows.mainForm()[kCommand].click();
    ASSERT_EQ(app.dialogs.shown.size(), 2u);
    expectMessage(app.dialogs.shown[0], question, QStringLiteral("TULVE 2017"), ui::Icon::Exclamation,
                  ui::Buttons::YesNo);
    // Declining to replace ends the command exactly as if no file name had been given.
    EXPECT_EQ(app.dialogs.shown[1].text, QStringLiteral("No file name given, cancelling export."));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The earlier report is untouched, no findings were written and nothing was opened.
    EXPECT_EQ(file.readAll(), QByteArray("the earlier report"));
    file.close();
    EXPECT_EQ(findings(app), 0);
    EXPECT_TRUE(app.shell.opened.isEmpty());

    app.dialogs.clear();
    app.dialogs.choosePath(app.path(QStringLiteral("again")));
    app.dialogs.answer(ui::Answer::Yes);
    app.windows.mainForm()[kCommand].click();
    EXPECT_EQ(app.dialogs.texts(), QStringList{question});
    EXPECT_GT(findings(app), 0);
    // With Yes, the run fills the table and writes over the file. The completed path is what gets
    // opened, and the file now begins with the PDF signature.
    EXPECT_EQ(app.shell.opened, QStringList{earlier});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

// Where nothing can show a PDF, one message names the saved report.
TEST(QaSummaryCommand, AReportNoProgramCanShowIsNamedInOneMessage) {
    AppFixture app;
    seedYear(app);
    // With opensFiles off, the shell reports that it cannot show the file. The open step then
    // becomes a single Information message naming the report.
    app.shell.opensFiles = false;
    const QString report = app.path(QStringLiteral("summary.pdf"));
    bool writtenWhenShown = false;
    // The hook runs as each message is shown. It records whether the report already had bytes at
    // that moment, proving the file was written before the user was told.
    app.dialogs.onMessage = [&](const ui::Message&) { writtenWhenShown = QFileInfo(report).size() > 0; };
    app.dialogs.choosePath(report);
    app.windows.mainForm()[kCommand].click();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    expectMessage(app.dialogs.shown[0], QStringLiteral("The QA summary was saved to %1.").arg(report),
                  QStringLiteral("TULVE 2017"), ui::Icon::Information);
    EXPECT_TRUE(writtenWhenShown);
    EXPECT_TRUE(app.shell.opened.isEmpty());
}

TEST(QaWaitWindow, TitledTULVEWithItsTwoLinesBelowTheCentreOfTheScreen) {
    AppFixture app;
    // Screen size in twips. The checks below expect the window centred across, and 200 twips below
    // centre vertically.
    app.host.screenTwips = QSize(19200, 14400);
    qa::WaitReport wait(app.s);
    forms::Form& f = wait.form();
    EXPECT_EQ(f.name(), QStringLiteral("frmWaitRpt"));
    EXPECT_EQ(f.caption(), QStringLiteral("TULVE"));
    EXPECT_EQ(f[QStringLiteral("lblWait1")].caption(), QStringLiteral("Preparing QA Summary"));
    EXPECT_EQ(f[QStringLiteral("lblWait2")].caption(), QStringLiteral("Please Wait..."));
    const forms::Geometry& g = f.geometry();
    EXPECT_EQ(g.left, (19200 - g.width) / 2);
    EXPECT_EQ(g.top, (14400 - g.height) / 2 + 200);
    // The form and its geometry exist before begin(). begin() shows the window and end() hides it
    // again.
    wait.begin();
    EXPECT_TRUE(f.isVisible());
    wait.end();
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace tulve::test
