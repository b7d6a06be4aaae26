/*
 * Exercises the structure panel's QC: the blank and range checks on each field in Description and
 * Activity Edit Modes, the exemption-kind rule, the missing-equipment finding, the sales gas
 * composition total, and the full run behind cmdQC. Each test builds a StructureInventory, calls
 * start, clicks a node and types into controls. It then either calls CheckStructureFields or
 * CheckStructureSalesGas directly or clicks cmdQC. Results are read back from stored QC rows,
 * control back colours, the results list and dialogs. Stored findings persist across calls within
 * a test, so later expectations depend on what earlier steps left behind.
 */
#include "core/field_checks.h"
#include "main/structure_panel.h"
#include "tests/core/qc_fake_module.h"
#include "tests/main/structure_inventory.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::StructureInventory;

// Expected both for an empty or whitespace-only box and for numeric fields whose text does not
// parse, such as "abc" or "12abc".
const char* const kBlank = "Required field left blank";

// One row of a table-driven field test: the control's name, the text typed into it, and the
// finding expected afterwards. An empty finding means no stored QC row and a LockedColor
// background.
struct FieldCase {
    const char* control;
    const char* text;
    const char* finding;   // "" for none
};

// Valid values for every checked field of a mode; each case changes one of them.
void fillValidDescription(forms::Form& f) {
    // Values lie inside every limit checked, e.g. -90 within -98 to -81 and 28 within 23 to 31, so
    // only the field a case changes can draw a finding.
    const std::pair<const char*, const char*> valid[] = {
        {"txtSTRUCTURE_Area", "SS"},      {"txtSTRUCTURE_Block", "20"},         {"txtSTRUCTURE_Name", "Alpha"},
        {"txtSTRUCTURE_LeaseNo", "G-12"}, {"txtSTRUCTURE_Lon", "-90"},          {"txtSTRUCTURE_Lat", "28"},
        {"txtSTRUCTURE_DistShore", "10"}, {"txtSTRUCTURE_WaterDepth", "120"},
    };
    for (const auto& [name, text] : valid)
        f[QString::fromLatin1(name)].setText(QString::fromLatin1(text));
    // Index 0 leaves the structure non-exempt, so cmbMinorSourceExemptWhat is not required.
    f[QStringLiteral("cmbMinorSourceExempt")].setListIndex(0);
}

// Zero is the lower bound of every monthly range, so each amount passes and the case's own field
// is the only one that can fail.
void fillValidMonth(forms::Form& f) {
    for (const char* name :
         {"txtSTRUCTURE_ProdOil", "txtSTRUCTURE_ProdNG", "txtSTRUCTURE_ThruOil", "txtSTRUCTURE_ThruNG",
          "txtSTRUCTURE_TotalFuelUsageNG", "txtSTRUCTURE_TotalFuelUsageGasoline", "txtSTRUCTURE_TotalFuelUsageDiesel"})
        f[QString::fromLatin1(name)].setText(QStringLiteral("0"));
    // Status 0 leaves the month not marked "No Emissions to Report", so the missing-equipment
    // check still applies.
    f[QStringLiteral("chkSTRUCTURE_Status")].setValue(0);
}

// The target of the node shown, as its QC run makes it.
QcTarget shownNode(StructureInventory& inv) {
    // The target carries the edit mode as well as the location, and the mode decides whether
    // description or monthly checks run.
    return QcTarget::Of(inv.s.nav.CurrentLocation, inv.s.nav.EditMode);
}

// The finding stored on one field of the current structure location, "" when none.
QString findingOn(StructureInventory& inv, const QString& fieldId) {
    // FieldID holds the control's tag, a display label such as "Latitude", not the control name.
    // Month, complex and structure come from the node currently shown, so call this only after
    // navigating to the node being checked. The tests compare a missing row to an empty QString.
    const QcLocation& l = inv.s.nav.CurrentLocation.Loc;
    return inv
        .stored(QStringLiteral("SELECT \"Desc\" FROM QC WHERE Level = 'STRUCTURE' AND Month = ? AND CmplxID = ? "
                               "AND StructID = ? AND FieldID = ?"),
                {l.Month, l.CmplxID, l.StructID, fieldId})
        .toString();
}

// Refills all valid values before each case, so a finding drawn by the previous case is checked
// away again and cannot leak into the next comparison. The dialog check runs once after all cases,
// because field checks are expected never to raise a dialog.
void runCases(StructureInventory& inv, const std::vector<FieldCase>& cases, void (*fillValid)(forms::Form&)) {
    forms::Form& f = inv.main();
    for (const FieldCase& c : cases) {
        fillValid(f);
        // The box's tag is the FieldID its finding is filed under.
        forms::Control& box = f[QString::fromLatin1(c.control)];
        box.setText(QString::fromLatin1(c.text));
        CheckStructureFields(inv.s, shownNode(inv));
        const QString expected = QString::fromLatin1(c.finding);
        EXPECT_EQ(findingOn(inv, box.tag()), expected) << c.control << " = '" << c.text << "'";
        // The check sets the colour both ways: QCErrorColor with a finding, LockedColor when the
        // value passes.
        EXPECT_EQ(box.backColor(), expected.isEmpty() ? LockedColor : QCErrorColor)
            << c.control << " = '" << c.text << "'";
    }
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

// Limits are inclusive: -98 and -81 pass while -98.1 and -80.9 fail. Text that is not a number,
// such as "abc" or "deep", is reported as blank rather than out of range. "1,500" draws the range
// finding, so it is read as a number outside 0 to 500. Water depth has no range, so -5 passes.
TEST(StructureChecks, DescriptionFields) {
    StructureInventory inv;
    inv.start();
    inv.toDescriptionMode();
    // Findings are filed under this node's location, which findingOn reads back.
    inv.click(StructureInventory::alphaDesc());
    const char* lon = "Value not in expected range (-98 to -81)";
    const char* lat = "Value not in expected range (23 to 31)";
    const char* shore = "Value not in expected range (0 to 500)";
    runCases(inv,
             {
                 {"txtSTRUCTURE_Area", "", kBlank},
                 {"txtSTRUCTURE_Area", "   ", kBlank},
                 {"txtSTRUCTURE_Area", "SS", ""},
                 {"txtSTRUCTURE_Block", "", kBlank},
                 {"txtSTRUCTURE_Name", "", kBlank},
                 {"txtSTRUCTURE_LeaseNo", "", kBlank},
                 {"txtSTRUCTURE_Lon", "-98", ""},
                 {"txtSTRUCTURE_Lon", "-81", ""},
                 {"txtSTRUCTURE_Lon", "-97.5", ""},
                 {"txtSTRUCTURE_Lon", "-80.9", lon},
                 {"txtSTRUCTURE_Lon", "-98.1", lon},
                 {"txtSTRUCTURE_Lon", "", kBlank},
                 {"txtSTRUCTURE_Lon", "abc", kBlank},
                 {"txtSTRUCTURE_Lat", "23", ""},
                 {"txtSTRUCTURE_Lat", "31", ""},
                 {"txtSTRUCTURE_Lat", "31.01", lat},
                 {"txtSTRUCTURE_Lat", "", kBlank},
                 {"txtSTRUCTURE_DistShore", "0", ""},
                 {"txtSTRUCTURE_DistShore", "500", ""},
                 {"txtSTRUCTURE_DistShore", "-1", shore},
                 {"txtSTRUCTURE_DistShore", "1,500", shore},
                 {"txtSTRUCTURE_WaterDepth", "", kBlank},
                 {"txtSTRUCTURE_WaterDepth", "deep", kBlank},
                 {"txtSTRUCTURE_WaterDepth", "-5", ""},
             },
             fillValidDescription);
    // Only the Description Edit Mode checks ran: nothing on the monthly fields.
    EXPECT_EQ(findingOn(inv, QStringLiteral("Crude Oil Production")), QString());
}

// Selecting index 1 of cmbMinorSourceExempt makes cmbMinorSourceExemptWhat required. Its blank
// finding is filed under the tag "Minor Source Exempt from Reporting", while the error colour goes
// on the kind box itself.
TEST(StructureChecks, ExemptionKindIsRequiredOnlyForAnExemptStructure) {
    StructureInventory inv;
    inv.start();
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    forms::Form& f = inv.main();
    forms::Control& what = inv.c("cmbMinorSourceExemptWhat");
    const QString tag = QStringLiteral("Minor Source Exempt from Reporting");
    fillValidDescription(f);
    inv.c("cmbMinorSourceExempt").setListIndex(1);
    // Index -1 means no item selected, which counts as blank.
    what.setListIndex(-1);
    CheckStructureFields(inv.s, shownNode(inv));
    EXPECT_EQ(findingOn(inv, tag), QString::fromLatin1(kBlank));
    EXPECT_EQ(what.backColor(), QCErrorColor);
    what.setListIndex(1);   // "Caisson"
    // Choosing a kind removes the stored finding on the next check.
    CheckStructureFields(inv.s, shownNode(inv));
    EXPECT_EQ(findingOn(inv, tag), QString());
    // Not exempt: only the colour goes back to normal.
    what.setBackColor(QCErrorColor);
    inv.c("cmbMinorSourceExempt").setListIndex(0);
    CheckStructureFields(inv.s, shownNode(inv));
    EXPECT_EQ(what.backColor(), LockedColor);
}

// With no call to toDescriptionMode the panel checks in Activity Edit Mode. Upper bounds are
// inclusive: 5000000 and 1000000000000 pass while 5000000.5 and 1000000000001 fail, so large
// limits are compared exactly. Negatives fail against the lower bound of 0, and "12abc" counts as
// blank.
TEST(StructureChecks, ActivityFields) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(2));
    runCases(inv,
             {
                 {"txtSTRUCTURE_ProdOil", "5000000", ""},
                 {"txtSTRUCTURE_ProdOil", "5000000.5", "Value not in expected range (0 to 5000000)"},
                 {"txtSTRUCTURE_ProdOil", "", kBlank},
                 {"txtSTRUCTURE_ProdNG", "20000.5", "Value not in expected range (0 to 20000)"},
                 {"txtSTRUCTURE_ThruOil", "-1", "Value not in expected range (0 to 5000000)"},
                 {"txtSTRUCTURE_ThruNG", "12abc", kBlank},
                 {"txtSTRUCTURE_ThruNG", "20000", ""},
                 {"txtSTRUCTURE_TotalFuelUsageNG", "1000000000000", ""},
                 {"txtSTRUCTURE_TotalFuelUsageNG", "1000000000001", "Value not in expected range (0 to 1000000000000)"},
                 {"txtSTRUCTURE_TotalFuelUsageGasoline", "10001", "Value not in expected range (0 to 10000)"},
                 {"txtSTRUCTURE_TotalFuelUsageDiesel", "10000000", ""},
                 {"txtSTRUCTURE_TotalFuelUsageDiesel", "-0.1", "Value not in expected range (0 to 10000000)"},
             },
             fillValidMonth);
    // Description-only fields are not checked in Activity Edit Mode.
    EXPECT_EQ(findingOn(inv, QStringLiteral("Area")), QString());
    EXPECT_EQ(findingOn(inv, QStringLiteral("Platform")), QString());   // Alpha has equipment
}

// Structure C is seeded with no equipment, so its month draws the Platform finding until the month
// is marked "No Emissions to Report" or equipment is added.
TEST(StructureChecks, AStructureMonthWithoutEquipmentIsReported) {
    StructureInventory inv;
    inv.app.seedStructure(QStringLiteral("10003"), QStringLiteral("C"), 3);
    inv.start();
    inv.click(StructureInventory::month(1));
    inv.click(StructureNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10003"), QStringLiteral("C")));
    fillValidMonth(inv.main());
    const QString missing = QStringLiteral("Equipment records are missing for platform");
    CheckStructureFields(inv.s, shownNode(inv));
    EXPECT_EQ(findingOn(inv, QStringLiteral("Platform")), missing);
    // Filed with "NA" for the equipment; the node shown keeps the location it was given.
    EXPECT_EQ(
        inv.stored(QStringLiteral("SELECT EquipType || '/' || EquipID FROM QC WHERE FieldID = 'Platform'")).toString(),
        QStringLiteral("NA/NA"));
    EXPECT_EQ(inv.s.nav.CurrentLocation.Loc.EquipType, QString());
    // A month marked "No Emissions to Report" needs none.
    inv.c("chkSTRUCTURE_Status").setValue(1);
    CheckStructureFields(inv.s, shownNode(inv));
    EXPECT_EQ(findingOn(inv, QStringLiteral("Platform")), QString());
    // Nor does a structure with one piece of equipment of any type.
    inv.c("chkSTRUCTURE_Status").setValue(0);
    CheckStructureFields(inv.s, shownNode(inv));
    // Clearing the status brings the finding back, so the equipment seeded next is the only change
    // that removes it.
    EXPECT_EQ(findingOn(inv, QStringLiteral("Platform")), missing);
    // Looks up structure C's PD_ID_AK so the equipment can be seeded against it.
    const int c = inv.stored(QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = 'C'")).toInt();
    inv.app.seedEquipment(c, QStringLiteral("FUG"), QStringLiteral("FG9"));
    CheckStructureFields(inv.s, shownNode(inv));
    EXPECT_EQ(findingOn(inv, QStringLiteral("Platform")), QString());
}

// One sales gas case: the components typed, the total text expected afterwards, and whether the
// total should carry the range finding.
struct GasCase {
    std::vector<std::pair<const char*, const char*>> boxes;   // the others blank
    const char* total;     // the total shown afterwards
    bool finding;
};

// The total is the sum of the components that parse as numbers: 90 + 9.9 with C2 set to "abc"
// gives 99.9. The range 99.8 to 100 is inclusive. 33.3 + 33.3 + 33.4 shows as "100" and passes.
// The last case fills nine components and sums 1 through 9 to 45.
TEST(StructureChecks, SalesGasTotal) {
    StructureInventory inv;
    inv.start();
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    inv.c("cmdEdit").click();   // the total keeps the locked look even while editing
    forms::Control& total = inv.c("txtSTRUCTURE_SalesGasTotal");
    const QString tag = QStringLiteral("Sales Gas Composition Total");
    const QString range = QStringLiteral("Value not in expected range (99.8 to 100)");
    const GasCase cases[] = {
        {{{"txtSTRUCTURE_SalesGasC1Content", "99.8"}}, "99.8", false},
        {{{"txtSTRUCTURE_SalesGasC1Content", "100"}}, "100", false},
        {{{"txtSTRUCTURE_SalesGasC1Content", "99.79"}}, "99.79", true},
        {{{"txtSTRUCTURE_SalesGasH2SContent", "100.01"}}, "100.01", true},
        {{{"txtSTRUCTURE_SalesGasC1Content", "90"}, {"txtSTRUCTURE_SalesGasC2Content", "abc"},
          {"txtSTRUCTURE_SalesGasC8Content", "9.9"}},
         "99.9", false},
        {{{"txtSTRUCTURE_SalesGasC1Content", "33.3"}, {"txtSTRUCTURE_SalesGasC2Content", "33.3"},
          {"txtSTRUCTURE_SalesGasC3Content", "33.4"}},
         "100", false},
        {{{"txtSTRUCTURE_SalesGasN2Content", "1"}, {"txtSTRUCTURE_SalesGasO2Content", "2"},
          {"txtSTRUCTURE_SalesGasCO2Content", "3"}, {"txtSTRUCTURE_SalesGasiC4Content", "4"},
          {"txtSTRUCTURE_SalesGasnC4Content", "5"}, {"txtSTRUCTURE_SalesGasiC5Content", "6"},
          {"txtSTRUCTURE_SalesGasnC5Content", "7"}, {"txtSTRUCTURE_SalesGasC6Content", "8"},
          {"txtSTRUCTURE_SalesGasC7Content", "9"}},
         "45", true},
    };
    for (const GasCase& c : cases) {
        // Blanks the component boxes between cases, so each case starts from an empty set.
        InitializeStructureFrame(inv.s);
        for (const auto& [name, text] : c.boxes)
            inv.c(name).setText(QString::fromLatin1(text));
        CheckStructureSalesGas(inv.s, shownNode(inv));
        EXPECT_EQ(total.text(), QString::fromLatin1(c.total));
        EXPECT_EQ(findingOn(inv, tag), c.finding ? range : QString()) << c.total;
        EXPECT_EQ(total.backColor(), c.finding ? QCErrorColor : LockedColor) << c.total;
    }

    // All fourteen blank: nothing is computed, shown, added or removed.
    InitializeStructureFrame(inv.s);
    // Set by hand so that an unchanged text proves the check wrote nothing.
    total.setText(QStringLiteral("45"));
    CheckStructureSalesGas(inv.s, shownNode(inv));
    EXPECT_EQ(total.text(), QStringLiteral("45"));
    // The range finding left by the last case, 45, survives because a check with no components
    // neither adds nor removes.
    EXPECT_EQ(findingOn(inv, tag), range);
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

// In Activity Edit Mode a C1 of 50, which would fail the range, leaves the total blank and files
// nothing.
TEST(StructureChecks, ActivityModeNeitherShowsNorChecksTheSalesGasTotal) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(1));
    inv.c("txtSTRUCTURE_SalesGasC1Content").setText(QStringLiteral("50"));
    CheckStructureSalesGas(inv.s, shownNode(inv));
    EXPECT_EQ(inv.c("txtSTRUCTURE_SalesGasTotal").text(), QString());
    EXPECT_EQ(findingOn(inv, QStringLiteral("Sales Gas Composition Total")), QString());
}

// Lat 40 is outside 23 to 31, and a lone C1 of 90 totals below 99.8, giving the two errors counted
// in the dialog.
TEST(StructureQC, RunQCChecksTheValuesShownStampsTheDateAndListsTheFindings) {
    StructureInventory inv;
    inv.app.s.services.equipment = EquipmentRegistry{};   // the structure's own checks only
    inv.start();
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    inv.c("cmdEdit").click();
    fillValidDescription(inv.main());
    inv.c("txtSTRUCTURE_Lat").setText(QStringLiteral("40"));
    inv.c("txtSTRUCTURE_SalesGasC1Content").setText(QStringLiteral("90"));
    inv.c("cmdQC").click();

    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("QC completed with 2 errors found")});
    // Each row reads field, description, comment; the comment column is empty for fresh findings.
    EXPECT_EQ(inv.rows("lvwSTRUCTURE_QCResults"),
              (QStringList{"Latitude | Value not in expected range (23 to 31) | ",
                           "Sales Gas Composition Total | Value not in expected range (99.8 to 100) | "}));
    // Each row carries the node key of the location its finding belongs to.
    EXPECT_EQ(inv.list("lvwSTRUCTURE_QCResults").item(0).tag.toString(), StructureInventory::alphaDesc());
    // Description-mode findings are filed with month 0 and NA as the equipment ID.
    EXPECT_EQ(inv.findings(), (QStringList{"0 | STRUCTURE | NA | Latitude | Value not in expected range (23 to 31) | ",
                                           "0 | STRUCTURE | NA | Sales Gas Composition Total | Value not in expected "
                                           "range (99.8 to 100) | "}));
    // PD_QC_DT is stored as text in yyyy-MM-dd HH:mm:ss, and the stamp must fall within a minute
    // of now.
    const QDateTime stamp = QDateTime::fromString(inv.pdValue(inv.alpha, "PD_QC_DT").toString(),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(stamp.isValid());
    EXPECT_LE(stamp.secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_TRUE(inv.c("lblSTRUCTURE_QCDate").caption().startsWith(QStringLiteral("Date of Last QC: ")));
    // The values typed were checked, not saved.
    EXPECT_EQ(inv.pdValue(inv.alpha, "LATITUDE").isNull(), true);
    // The run leaves the panel in editing.
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
}

// Structure findings come first, in the order added. Then comes one summary row per piece of
// equipment with its count and n/a as comment. BOI's B7 is listed before NGE's E1 although E1's
// finding was added first. A count of one still reads "1 errors found".
TEST(StructureQC, ListsItsOwnFindingsThenACountPerPieceOfEquipment) {
    StructureInventory inv;
    const QString a = QStringLiteral("10001"), sa = QStringLiteral("A"), na = QStringLiteral("NA");
    inv.addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Usage: Diesel"), QStringLiteral("d1"),
                   QVariant());
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("NGE"), QStringLiteral("E1"),
                   QStringLiteral("Hours"), QStringLiteral("e1"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("BOI"), QStringLiteral("B7"),
                   QStringLiteral("One"), QStringLiteral("b1"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("BOI"), QStringLiteral("B7"),
                   QStringLiteral("Two"), QStringLiteral("b2"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("BOI"), QStringLiteral("B7"),
                   QStringLiteral("Three"), QStringLiteral("b3"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Comments"), QStringLiteral("c1"),
                   QStringLiteral("seen"));
    // Other months and structures stay out.
    inv.addFinding(QStringLiteral("STRUCTURE"), 1, a, sa, na, na, QStringLiteral("Area"), QStringLiteral("x"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 2, QStringLiteral("10002"), QStringLiteral("B"), na, na,
                   QStringLiteral("Area"), QStringLiteral("x"));
    // Stamps month 2's activity QC date directly so the caption's format can be checked.
    inv.app.openDirect()->execute(
        QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PA_QC_DT = '2017-03-05 14:07:09' WHERE PD_ID_AK = ? AND PA_MO = 2"),
        {inv.alpha});
    const QLocale before;
    // Start and navigation run under a German default locale, yet the caption shows the English
    // "Mar" and drops the seconds, so the date text does not follow the default locale. The
    // previous default is restored afterwards so other tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    inv.start();
    inv.click(StructureInventory::alphaMonth(2));
    QLocale::setDefault(before);
    EXPECT_EQ(inv.rows("lvwSTRUCTURE_QCResults"),
              (QStringList{"Usage: Diesel | d1 | ", "Comments | c1 | seen",
                           "Boiler, Heater, or Burner: B7 | 3 errors found | n/a",
                           "Natural Gas Engine: E1 | 1 errors found | n/a"}));
    EXPECT_EQ(inv.c("lblSTRUCTURE_QCDate").caption(), QStringLiteral("Date of Last QC: Mar 05, 2017 14:07"));

    // A month never checked shows no date.
    inv.click(StructureInventory::alphaMonth(1));
    // A null PA_QC_DT leaves only the label prefix.
    EXPECT_EQ(inv.c("lblSTRUCTURE_QCDate").caption(), QStringLiteral("Date of Last QC: "));
    // Switching months reloads the list with that month's findings alone.
    EXPECT_EQ(inv.rows("lvwSTRUCTURE_QCResults"), QStringList{"Area | x | "});
}

// On an inactive month the run shows a skip message and stamps nothing. It deletes month 2's
// findings except equipment findings that carry a comment: Block's comment "kept?" does not save
// it, while F1's commented Volume finding stays. Month 1 is untouched.
TEST(StructureQC, AnInactiveMonthIsNotCheckedAndLosesItsFindings) {
    StructureInventory inv;
    const QString a = QStringLiteral("10001"), sa = QStringLiteral("A"), na = QStringLiteral("NA");
    inv.addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Area"), QStringLiteral("old"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Block"), QStringLiteral("old"),
                   QStringLiteral("kept?"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("FLA"), QStringLiteral("F1"),
                   QStringLiteral("Hours"), QStringLiteral("old"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("FLA"), QStringLiteral("F1"),
                   QStringLiteral("Volume"), QStringLiteral("old"), QStringLiteral("commented"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 1, a, sa, na, na, QStringLiteral("Area"), QStringLiteral("month 1"));
    inv.app.setStructureStatus(inv.alpha, 2, QStringLiteral("I"));
    inv.start();
    inv.click(StructureInventory::alphaMonth(2));
    inv.c("cmdQC").click();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("QC skipped for inactive Structure")});
    EXPECT_TRUE(inv.paValue(inv.alpha, 2, "PA_QC_DT").isNull());
    EXPECT_EQ(inv.findings(), (QStringList{"2 | EQUIPMENT | F1 | Volume | old | commented",
                                           "1 | STRUCTURE | NA | Area | month 1 | "}));
}

// Fake modules record each equipment ID they check in store.checked. The order F1, FG1, E1 differs
// from the registration order FLA, NGE, FUG, so the run follows its own type order.
TEST(StructureQC, ChecksEveryEquipmentTypeInItsOrder) {
    StructureInventory inv;
    test::FakeStore store;
    for (const char* code : {"FLA", "NGE", "FUG", "VEN"})
        test::registerFakeModule(inv.s, store, QString::fromLatin1(code));
    inv.start();
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    inv.c("cmdQC").click();
    EXPECT_EQ(store.checked, (QStringList{"F1", "FG1", "E1"}));   // FLA, FUG, ... NGE; Bravo's vent not
    // After checking equipment the shown location is back at the structure level.
    EXPECT_EQ(inv.s.nav.CurrentLocation.Loc.Level, Level::Structure);
    EXPECT_FALSE(inv.pdValue(inv.alpha, "PD_QC_DT").isNull());
    const QStringList rows = inv.rows("lvwSTRUCTURE_QCResults");
    EXPECT_TRUE(rows.contains(QStringLiteral("Combustion Flare: F1 | 1 errors found | n/a")))
        << rows.join(" / ").toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Natural Gas Engine: E1 | 1 errors found | n/a")))
        << rows.join(" / ").toStdString();

    // In Activity Edit Mode fugitive components are never checked, and a month already
    // stamped is not checked again.
    store.checked.clear();
    // Clicking the menu puts the panel into Activity Edit Mode for the month picked below.
    inv.c("mnuSetEditMode").click();
    inv.click(StructureInventory::alphaMonth(3));
    inv.c("cmdQC").click();
    EXPECT_EQ(store.checked, (QStringList{"F1", "E1"}));
    store.checked.clear();
    // The stamp written by the previous click is what stops this one.
    inv.c("cmdQC").click();
    EXPECT_TRUE(store.checked.isEmpty());
    EXPECT_FALSE(inv.paValue(inv.alpha, 3, "PA_QC_DT").isNull());
}

}  // namespace
}  // namespace tulve
