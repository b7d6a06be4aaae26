/*
 * Tests for the main window's structure panel, driven through a StructureInventory that seeds
 * values with openDirect, starts the program with start(), clicks tree nodes and controls, and
 * reads the results back from controls and from stored columns through paValue and pdValue. Tables
 * of fields drive most checks, mapping each control to its column, the seeded value, the text
 * shown, and the typed text with the value it should save. Failure cases install a write hook on
 * the program's connection that throws DbError, compare test::Snapshot taken before and after the
 * click, then clear the hook before retrying. The ReplacedFile tests overwrite or move the open
 * file between start and the next write.
 */
#include "core/field_checks.h"
#include "main/structure_panel.h"
#include "tests/core/inventory_rows.h"
#include "tests/main/structure_inventory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace tulve {
namespace {

using test::StructureInventory;

// One activity-month column: the control that shows it, its PA_PLATFORM_ACTV column, the value
// seeded into month 2 of alpha, and the exact text the control must show.
struct MonthField {
    const char* control;
    const char* column;
    QVariant stored;
    const char* shown;
};

// The rows cover a fraction, a large value that must be shown without an exponent (1e12 as
// "1000000000000"), a negative number, a Null shown as empty text, and the comment text.
const MonthField kMonthFields[] = {
    {"txtSTRUCTURE_ProdOil", "PROD_OIL", 1500.5, "1500.5"},
    {"txtSTRUCTURE_ProdNG", "PROD_NG", 12, "12"},
    {"txtSTRUCTURE_ThruOil", "THRU_OIL", 0.25, "0.25"},
    {"txtSTRUCTURE_ThruNG", "THRU_NG", 20000, "20000"},
    {"txtSTRUCTURE_TotalFuelUsageNG", "TOT_FUEL_USE_NG", 1e12, "1000000000000"},
    {"txtSTRUCTURE_TotalFuelUsageGasoline", "TOT_FUEL_USE_GAS", -3, "-3"},
    {"txtSTRUCTURE_TotalFuelUsageDiesel", "TOT_FUEL_USE_DIE", QVariant(), ""},
    {"txtSTRUCTURE_Comments", "COMNT_TXT", QStringLiteral("shut in for repairs"), "shut in for repairs"},
};

TEST(StructurePanel, ActivityMonthShowsItsFiguresCommentAndStatus) {
    StructureInventory inv;
    auto db = inv.app.openDirect();
    // The column name is spliced in with arg because only values can be bound; the value and
    // alpha's key are bound parameters.
    for (const MonthField& f : kMonthFields)
        db->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET %1 = ? WHERE PD_ID_AK = ? AND PA_MO = 2")
                        .arg(QString::fromLatin1(f.column)),
                    {f.stored, inv.alpha});
    db->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET LATITUDE = 28.5, WATER_DEPTH_FT = 120 WHERE PD_ID_AK = ?"),
                {inv.alpha});
    // Month 2 is stored inactive ("I") and month 3 gets an empty QString, which the checks below
    // treat as a Null status.
    inv.app.setStructureStatus(inv.alpha, 2, QStringLiteral("I"));
    inv.app.setStructureStatus(inv.alpha, 3, QString());
    // start comes after all seeding so the panel loads these values; start also fails the test if
    // any dialog appeared while starting.
    inv.start();

    inv.click(StructureInventory::alphaMonth(2));
    for (const MonthField& f : kMonthFields)
        EXPECT_EQ(inv.c(f.control).text(), QString::fromLatin1(f.shown)) << f.control;
    // The description is shown read-only beside the month.
    EXPECT_EQ(inv.c("txtSTRUCTURE_CmplxID").text(), QStringLiteral("10001"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_StructID").text(), QStringLiteral("A"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_Name").text(), QStringLiteral("Alpha"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_Lat").text(), QStringLiteral("28.5"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_WaterDepth").text(), QStringLiteral("120"));
    // Month 2 is "I", so the status box is ticked and the no-emissions notice is shown with its
    // caption.
    EXPECT_EQ(inv.c("chkSTRUCTURE_Status").value(), 1);
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    EXPECT_EQ(inv.c("lblNoEmissions").caption(), QStringLiteral("No Emissions to Report"));

    // A month whose status is Null, right after an inactive one: box clear, notice hidden,
    // and the figures of the other month are gone.
    inv.click(StructureInventory::alphaMonth(3));
    // Month 3 is loaded straight after month 2, so these checks show that the box, the notice and
    // the figure boxes are reset rather than left from the previous month.
    EXPECT_EQ(inv.c("chkSTRUCTURE_Status").value(), 0);
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    EXPECT_EQ(inv.c("txtSTRUCTURE_ProdOil").text(), QString());
    EXPECT_EQ(inv.c("txtSTRUCTURE_Comments").text(), QString());
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();

    // Saving it writes "A".
    inv.c("cmdEdit").click();
    // Nothing was typed, so this save only turns the Null status into "A" because the box is
    // clear.
    inv.c("cmdSaveEdits").click();
    EXPECT_EQ(inv.paValue(inv.alpha, 3, "STATUS").toString(), QStringLiteral("A"));
}

// A text typed into an activity box and the value its column must hold after saving; QVariant()
// means the column must be Null.
struct Typed {
    const char* control;
    const char* text;
    const char* column;
    QVariant stored;
};

TEST(StructurePanel, ActivitySaveStoresEveryFigureOrNull) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::bravoMonth(1));
    inv.c("cmdEdit").click();
    // "1,500" saves as 1500 and " 2.5e1 " as 25, while "12abc", "abc" and "$12" save Null rather
    // than a partial number, and empty boxes save Null.
    const Typed typed[] = {
        {"txtSTRUCTURE_ProdOil", "1,500", "PROD_OIL", 1500.0},
        {"txtSTRUCTURE_ProdNG", "12abc", "PROD_NG", QVariant()},
        {"txtSTRUCTURE_ThruOil", "", "THRU_OIL", QVariant()},
        {"txtSTRUCTURE_ThruNG", " 2.5e1 ", "THRU_NG", 25.0},
        {"txtSTRUCTURE_TotalFuelUsageNG", "abc", "TOT_FUEL_USE_NG", QVariant()},
        {"txtSTRUCTURE_TotalFuelUsageGasoline", "-0.5", "TOT_FUEL_USE_GAS", -0.5},
        {"txtSTRUCTURE_TotalFuelUsageDiesel", "$12", "TOT_FUEL_USE_DIE", QVariant()},
        {"txtSTRUCTURE_Comments", "", "COMNT_TXT", QVariant()},
    };
    for (const Typed& t : typed)
        inv.c(t.control).setText(QString::fromLatin1(t.text));
    inv.c("cmdSaveEdits").click();
    // ASSERT stops the test here, so the column checks never run against a save that showed an
    // error.
    ASSERT_TRUE(inv.app.dialogs.shown.empty());   // a failed save says so
    for (const Typed& t : typed) {
        const QVariant v = inv.paValue(inv.bravo, 1, t.column);
        EXPECT_EQ(v.isNull(), t.stored.isNull()) << t.control;
        if (!t.stored.isNull()) {
            EXPECT_DOUBLE_EQ(v.toDouble(), t.stored.toDouble()) << t.control;
        }
    }
    EXPECT_EQ(inv.paValue(inv.bravo, 1, "STATUS").toString(), QStringLiteral("A"));
    // Save reloads the stored values and stays in editing.
    EXPECT_EQ(inv.c("txtSTRUCTURE_ProdOil").text(), QStringLiteral("1500"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_ProdNG").text(), QString());
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    EXPECT_FALSE(inv.c("txtSTRUCTURE_ProdOil").locked());
    // The description and the IDs are never written in Activity Edit Mode.
    EXPECT_EQ(inv.pdValue(inv.bravo, "Name").toString(), QStringLiteral("Bravo"));
    // Name keeps its seeded value and MINOR_SOURCE_EXEMPT stays Null, so this save wrote no
    // description column.
    EXPECT_TRUE(inv.pdValue(inv.bravo, "MINOR_SOURCE_EXEMPT").isNull());
}

// One description column: control, column, seeded value, text shown on load, text typed while
// editing, and the value expected after saving (QVariant() for Null).
struct DescField {
    const char* control;
    const char* column;
    QVariant stored;
    const char* shown;
    const char* typed;
    QVariant saved;
};

// Several column names differ from their control names, e.g. the C8 box maps to
// SalesGasC8PlusContent; "n/a" saves Null and "1,200" saves 1200.
const DescField kDescFields[] = {
    {"txtSTRUCTURE_Area", "Area", QStringLiteral("SS"), "SS", "WC", QStringLiteral("WC")},
    {"txtSTRUCTURE_Block", "Block", QStringLiteral("20"), "20", "", QVariant()},
    {"txtSTRUCTURE_Name", "Name", QStringLiteral("Alpha"), "Alpha", "Alpha 2", QStringLiteral("Alpha 2")},
    {"txtSTRUCTURE_LeaseNo", "LEASE_NUM", QVariant(), "", "OCS-G 1234", QStringLiteral("OCS-G 1234")},
    {"txtSTRUCTURE_Lat", "LATITUDE", 28.25, "28.25", "27.5", 27.5},
    {"txtSTRUCTURE_Lon", "LONGITUDE", -90.5, "-90.5", "n/a", QVariant()},
    {"txtSTRUCTURE_DistShore", "DIST_TO_SHORE", QVariant(), "", "1,200", 1200.0},
    {"txtSTRUCTURE_WaterDepth", "WATER_DEPTH_FT", 300, "300", "", QVariant()},
    {"txtSTRUCTURE_SalesGasH2SContent", "SalesGasH2SContent", 0.5, "0.5", "1", 1.0},
    {"txtSTRUCTURE_SalesGasCO2Content", "SalesGasCO2Content", QVariant(), "", "2", 2.0},
    {"txtSTRUCTURE_SalesGasO2Content", "SalesGasO2Content", QVariant(), "", "3", 3.0},
    {"txtSTRUCTURE_SalesGasN2Content", "SalesGasN2Content", QVariant(), "", "4", 4.0},
    {"txtSTRUCTURE_SalesGasC1Content", "SalesGasC1Content", 90, "90", "5", 5.0},
    {"txtSTRUCTURE_SalesGasC2Content", "SalesGasC2Content", QVariant(), "", "6", 6.0},
    {"txtSTRUCTURE_SalesGasC3Content", "SalesGasC3Content", QVariant(), "", "7", 7.0},
    {"txtSTRUCTURE_SalesGasiC4Content", "SalesGasiC4Content", QVariant(), "", "8", 8.0},
    {"txtSTRUCTURE_SalesGasnC4Content", "SalesGasnC4Content", QVariant(), "", "9", 9.0},
    {"txtSTRUCTURE_SalesGasiC5Content", "SalesGasiC5Content", QVariant(), "", "10", 10.0},
    {"txtSTRUCTURE_SalesGasnC5Content", "SalesGasnC5Content", QVariant(), "", "11", 11.0},
    {"txtSTRUCTURE_SalesGasC6Content", "SalesGasC6Content", QVariant(), "", "12", 12.0},
    {"txtSTRUCTURE_SalesGasC7Content", "SalesGasC7Content", QVariant(), "", "13", 13.0},
    {"txtSTRUCTURE_SalesGasC8Content", "SalesGasC8PlusContent", 9.5, "9.5", "", QVariant()},
};

TEST(StructurePanel, DescriptionLoadsAndSavesEveryFieldByItsColumn) {
    StructureInventory inv;
    auto db = inv.app.openDirect();
    for (const DescField& f : kDescFields)
        db->execute(
            QStringLiteral("UPDATE PD_PLATFORM_DESC SET %1 = ? WHERE PD_ID_AK = ?").arg(QString::fromLatin1(f.column)),
            {f.stored, inv.alpha});
    db->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET SALES_GAS_TOTAL = 100 WHERE PD_ID_AK = ?"), {inv.alpha});
    inv.start();
    // The mode must be switched before clicking, since the description node is what this test
    // loads; the ASSERT on Level keeps the loops from checking a panel that never loaded.
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    ASSERT_EQ(inv.s.nav.CurrentLocation.Loc.Level, Level::Structure);
    for (const DescField& f : kDescFields)
        EXPECT_EQ(inv.c(f.control).text(), QString::fromLatin1(f.shown)) << f.control;
    EXPECT_EQ(inv.c("txtSTRUCTURE_SalesGasTotal").text(), QStringLiteral("100"));
    // Null exemption columns show "No" and nothing chosen.
    EXPECT_EQ(inv.c("cmbMinorSourceExempt").text(), QStringLiteral("No"));
    // A list index of -1 means no entry is chosen.
    EXPECT_EQ(inv.c("cmbMinorSourceExemptWhat").listIndex(), -1);

    inv.c("cmdEdit").click();
    for (const DescField& f : kDescFields)
        inv.c(f.control).setText(QString::fromLatin1(f.typed));
    inv.c("txtSTRUCTURE_CmplxID").setText(QStringLiteral("99999"));   // never written
    inv.c("cmdSaveEdits").click();
    ASSERT_TRUE(inv.app.dialogs.shown.empty());   // a failed save says so
    for (const DescField& f : kDescFields) {
        const QVariant v = inv.pdValue(inv.alpha, f.column);
        EXPECT_EQ(v.isNull(), f.saved.isNull()) << f.control;
        if (!f.saved.isNull()) {
            // Compared as strings, so 27.5 must read back as "27.5" and 1200.0 as "1200".
            EXPECT_EQ(v.toString(), f.saved.toString()) << f.control;
        }
    }
    // Save writes the total as the box shows it; only the QC recomputes it.
    EXPECT_EQ(inv.pdValue(inv.alpha, "SALES_GAS_TOTAL").toDouble(), 100.0);
    EXPECT_EQ(inv.pdValue(inv.alpha, "MINOR_SOURCE_EXEMPT").toInt(), 0);
    EXPECT_EQ(inv.pdValue(inv.alpha, "MINOR_SOURCE_EXEMPT_WHAT").toInt(), -1);
    EXPECT_EQ(inv.pdValue(inv.alpha, "CMPLX_ID_NUM").toString(), QStringLiteral("10001"));
    // No month was written.
    EXPECT_TRUE(inv.paValue(inv.alpha, 1, "PROD_OIL").isNull());
}

// Stored list positions 1 and 2 must map to "Yes" and "Living Quarters" on load, and an unchanged
// save must write the same positions back.
TEST(StructurePanel, ExemptionListsKeepTheirStoredPositions) {
    StructureInventory inv;
    inv.app.openDirect()->execute(
        QStringLiteral(
            "UPDATE PD_PLATFORM_DESC SET MINOR_SOURCE_EXEMPT = 1, MINOR_SOURCE_EXEMPT_WHAT = 2 WHERE PD_ID_AK = ?"),
        {inv.alpha});
    inv.start();
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    EXPECT_EQ(inv.c("cmbMinorSourceExempt").text(), QStringLiteral("Yes"));
    EXPECT_EQ(inv.c("cmbMinorSourceExemptWhat").text(), QStringLiteral("Living Quarters"));
    // With the exemption at position 1 the descriptive frame is expected hidden.
    EXPECT_FALSE(inv.c("fraStructureDescriptive").visible());
    inv.c("cmdEdit").click();
    inv.c("cmdSaveEdits").click();
    EXPECT_EQ(inv.pdValue(inv.alpha, "MINOR_SOURCE_EXEMPT").toInt(), 1);
    EXPECT_EQ(inv.pdValue(inv.alpha, "MINOR_SOURCE_EXEMPT_WHAT").toInt(), 2);

    // Choosing "No" chooses the empty kind.
    inv.c("cmbMinorSourceExempt").setListIndex(0);
    EXPECT_EQ(inv.c("cmbMinorSourceExemptWhat").listIndex(), 0);
    EXPECT_EQ(inv.c("cmbMinorSourceExemptWhat").text(), QString());

    // Cancel discards the choice above, so the stored positions stay 1 and 2.
    inv.c("cmdCancel").click();

    // A stored position the list does not have: the click shows the structure with no kind
    // chosen, and saving it unchanged keeps the position.
    inv.s.inv().Db->execute(
        QStringLiteral("UPDATE PD_PLATFORM_DESC SET MINOR_SOURCE_EXEMPT_WHAT = 9 WHERE PD_ID_AK = ?"), {inv.alpha});
    inv.app.dialogs.clear();
    inv.click(StructureInventory::alphaDesc());
    EXPECT_EQ(inv.c("txtSTRUCTURE_Name").text(), QStringLiteral("Alpha"));
    EXPECT_EQ(inv.c("cmbMinorSourceExemptWhat").listIndex(), -1);
    inv.c("cmdEdit").click();
    inv.c("cmdSaveEdits").click();
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(inv.pdValue(inv.alpha, "MINOR_SOURCE_EXEMPT_WHAT").toInt(), 9);
}

// Compares browsing and editing looks, first for an activity month and then for a description
// node.
TEST(StructurePanel, LooksWhileBrowsingAndEditingInEachMode) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(1));
    forms::Control& frame = inv.c("fraStructure");
    forms::Control& tabs = inv.c("tabSTRUCTURE");
    EXPECT_EQ(frame.caption(), QStringLiteral("Structure"));
    EXPECT_FALSE(frame.fontItalic());
    // Browsing shows foreColor 0 and an upright caption; editing switches to 0xC0, italic and the
    // " - EDIT DATA" suffix.
    EXPECT_EQ(frame.foreColor(), 0u);
    EXPECT_TRUE(inv.c("txtSTRUCTURE_ProdOil").locked());
    EXPECT_EQ(inv.c("txtSTRUCTURE_ProdOil").backColor(), LockedColor);
    EXPECT_EQ(inv.c("lvwSTRUCTURE_QCResults").backColor(), LockedColor);
    EXPECT_TRUE(inv.c("lvwSTRUCTURE_QCResults").enabled());
    EXPECT_FALSE(inv.c("Frame1").visible());
    EXPECT_TRUE(inv.c("fraStructureActivity").visible());
    EXPECT_FALSE(inv.c("cmdSTRUCTURE_AddEquip").visible());
    // In activity mode tabs 1 and 2 are disabled; in description mode only tab 2 stays disabled.
    EXPECT_FALSE(tabs.tabEnabled(1));
    EXPECT_FALSE(tabs.tabEnabled(2));

    inv.c("cmdEdit").click();
    EXPECT_EQ(frame.caption(), QStringLiteral("Structure - EDIT DATA"));
    EXPECT_TRUE(frame.fontItalic());
    EXPECT_EQ(frame.foreColor(), 0xC0u);
    EXPECT_TRUE(inv.c("Frame1").visible());
    EXPECT_TRUE(inv.c("chkSTRUCTURE_Status").enabled());
    for (const char* box : {"txtSTRUCTURE_ProdOil", "txtSTRUCTURE_TotalFuelUsageDiesel", "txtSTRUCTURE_Comments"}) {
        EXPECT_FALSE(inv.c(box).locked()) << box;
        EXPECT_EQ(inv.c(box).backColor(), EditableColor) << box;
    }
    // In activity editing the description boxes and the sales gas total stay locked.
    for (const char* box : {"txtSTRUCTURE_Area", "txtSTRUCTURE_CmplxID", "txtSTRUCTURE_SalesGasC1Content",
                            "txtSTRUCTURE_SalesGasTotal"}) {
        EXPECT_TRUE(inv.c(box).locked()) << box;
        EXPECT_EQ(inv.c(box).backColor(), LockedColor) << box;
    }
    EXPECT_EQ(inv.c("lvwSTRUCTURE_QCResults").backColor(), LockedColor);
    inv.c("cmdCancel").click();
    EXPECT_TRUE(inv.c("txtSTRUCTURE_ProdOil").locked());

    // The earlier cancel has ended editing, so the mode can be switched and the description node
    // clicked.
    inv.toDescriptionMode();
    inv.click(StructureInventory::alphaDesc());
    EXPECT_FALSE(inv.c("fraStructureActivity").visible());
    EXPECT_TRUE(inv.c("cmdSTRUCTURE_AddEquip").visible());
    EXPECT_TRUE(inv.c("cmdSTRUCTURE_AddEquip").enabled());
    EXPECT_TRUE(tabs.tabEnabled(1));
    EXPECT_FALSE(tabs.tabEnabled(2));
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    inv.c("cmdEdit").click();
    for (const char* box : {"txtSTRUCTURE_Area", "txtSTRUCTURE_WaterDepth", "txtSTRUCTURE_SalesGasC1Content",
                            "cmbMinorSourceExempt", "cmbMinorSourceExemptWhat"}) {
        EXPECT_FALSE(inv.c(box).locked()) << box;
        EXPECT_EQ(inv.c(box).backColor(), EditableColor) << box;
    }
    for (const char* box : {"txtSTRUCTURE_ProdOil", "txtSTRUCTURE_StructID", "txtSTRUCTURE_SalesGasTotal"}) {
        EXPECT_TRUE(inv.c(box).locked()) << box;
        EXPECT_EQ(inv.c(box).backColor(), LockedColor) << box;
    }
    // The QC results list takes the editable colour only while a description is edited; in
    // activity editing it stayed locked.
    EXPECT_EQ(inv.c("lvwSTRUCTURE_QCResults").backColor(), EditableColor);
    EXPECT_FALSE(inv.c("cmdSTRUCTURE_AddEquip").enabled());
    EXPECT_FALSE(inv.c("Frame1").visible());
}

// Focus on Name selects all 5 characters of "Alpha", while focus on StructID selects nothing even
// though it holds "A".
TEST(StructurePanel, FocusSelectsTheWholeTextOfTheTypedBoxes) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(1));
    inv.main().setFocus(QStringLiteral("txtSTRUCTURE_Name"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_Name").selLength(), 5);
    inv.main().setFocus(QStringLiteral("txtSTRUCTURE_StructID"));
    EXPECT_EQ(inv.c("txtSTRUCTURE_StructID").selLength(), 0);
}

TEST(StructurePanel, MissingRecordsAreReported) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(1));
    inv.c("cmdEdit").click();

    // 999 is not a seeded key, so the save finds no record, reports it under the "TULVE 2017"
    // title and stays in editing.
    inv.s.nav.CurrentSAKey = 999;
    inv.c("cmdSaveEdits").click();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("Record not found")});
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);

    inv.app.dialogs.clear();
    // InitializeStructureFrame runs first, then a row is added, so the count after the failed load
    // shows whether the load refilled the list.
    InitializeStructureFrame(inv.s);
    inv.list("lvwSTRUCTURE_QCResults").addItem(QStringLiteral("kept"));
    LoadStructureFrame(inv.s);
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("Structure record not found")});
    EXPECT_EQ(inv.c("txtSTRUCTURE_Name").text(), QString());
    // The load reports the missing record and leaves the list with the row added above, and the
    // Name box is left empty.
    EXPECT_EQ(inv.list("lvwSTRUCTURE_QCResults").count(), 1);   // not refilled
}

// Each string in the expected lists is "equipment month status"; after ticking, month 2 of E1, F1
// and FG1 becomes "I", while V-1 month 2 is expected to stay "A".
TEST(NoEmissionsToReport, TickingMarksTheMonthsEquipmentInactiveAndClearingDoesNot) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(2));
    inv.c("cmdEdit").click();
    inv.c("chkSTRUCTURE_Status").setValue(1);
    inv.c("cmdSaveExit").click();
    ASSERT_TRUE(inv.app.dialogs.shown.empty());   // a failed save says so
    EXPECT_EQ(inv.paValue(inv.alpha, 2, "STATUS").toString(), QStringLiteral("I"));
    EXPECT_EQ(inv.equipmentStatuses(), (QStringList{"E1 1 A", "E1 2 I", "E1 3 A", "F1 1 A", "F1 2 I", "F1 3 A",
                                                    "FG1 2 I", "FG1 3 A", "V-1 1 A", "V-1 2 A", "V-1 3 A"}));
    // Browsing again: the notice shows, typing is refused; the month's equipment cannot be edited.
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    EXPECT_FALSE(inv.c("Frame1").visible());
    // typeChar returns false when the keystroke is refused.
    EXPECT_FALSE(inv.c("txtSTRUCTURE_ProdOil").typeChar(QLatin1Char('7')));
    // The node key of flare F1 in month 2 under complex 10001, structure A; clicking it must show
    // the month as inactive with no Edit button.
    const QString flare = EquipmentNodeKey(QStringLiteral("12345"), 2, 2017, QStringLiteral("10001"),
                                           QStringLiteral("A"), QStringLiteral("FLA"), QStringLiteral("F1"));
    inv.click(flare);
    EXPECT_EQ(inv.s.nav.CurStatus, MonthStatus::Inactive);
    EXPECT_FALSE(inv.c("cmdEdit").visible());

    // Clearing the box later changes only the structure month (and its fugitive months).
    inv.click(StructureInventory::alphaMonth(2));
    inv.c("cmdEdit").click();
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    inv.c("chkSTRUCTURE_Status").setValue(0);
    inv.c("cmdSaveExit").click();
    EXPECT_EQ(inv.paValue(inv.alpha, 2, "STATUS").toString(), QStringLiteral("A"));
    // After clearing, only FG1 month 2 returns to "A"; E1 and F1 stay "I".
    EXPECT_EQ(inv.equipmentStatuses(), (QStringList{"E1 1 A", "E1 2 I", "E1 3 A", "F1 1 A", "F1 2 I", "F1 3 A",
                                                    "FG1 2 A", "FG1 3 A", "V-1 1 A", "V-1 2 A", "V-1 3 A"}));
    // The tree index entry for the month is updated along with the stored status.
    EXPECT_EQ(inv.s.inv().trees.ActvTreeIndex.findByTag(StructureInventory::alphaMonth(2))->Status,
              MonthStatus::Active);
}

// Only equipment updates are refused, so the structure month's own writes made earlier in the same
// save must not remain either.
TEST(NoEmissionsToReport, AFailedSaveRollsBackTheMonthAndLeavesTheTreeIndex) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::bravoMonth(3));
    inv.c("cmdEdit").click();
    inv.c("txtSTRUCTURE_ProdOil").setText(QStringLiteral("10"));
    inv.c("chkSTRUCTURE_Status").setValue(1);
    // The hook receives the SQL of each write; throwing DbError makes that write fail as the
    // database would.
    inv.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.contains(QLatin1String("UPDATE EA_EQUIP_ACTV")))
            throw db::DbError(3146, QStringLiteral("Disk full"));
    });
    inv.c("cmdSaveEdits").click();
    inv.s.inv().Db->setWriteHook({});
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("3146 Disk full")});
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(inv.c("txtSTRUCTURE_ProdOil").text(), QStringLiteral("10"));   // the typed values stay
    EXPECT_EQ(inv.paValue(inv.bravo, 3, "STATUS").toString(), QStringLiteral("A"));
    EXPECT_TRUE(inv.paValue(inv.bravo, 3, "PROD_OIL").isNull());
    // The failed save leaves the tree index at Active even though the box was ticked.
    EXPECT_EQ(inv.s.inv().trees.ActvTreeIndex.findByTag(StructureInventory::bravoMonth(3))->Status,
              MonthStatus::Active);

    // Saved after all: the index follows at once.
    inv.c("cmdSaveEdits").click();
    // The successful retry adds no dialog, and both the stored status and the index become
    // inactive.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("3146 Disk full")});   // nothing new
    EXPECT_EQ(inv.paValue(inv.bravo, 3, "STATUS").toString(), QStringLiteral("I"));
    EXPECT_EQ(inv.s.inv().trees.ActvTreeIndex.findByTag(StructureInventory::bravoMonth(3))->Status,
              MonthStatus::Inactive);
}

// One click, one message: End Edit & Save on a structure with its equipment, while every
// write is refused, stops at its first error; the file and the values typed stay as they were.
TEST(EndEditAndSave, AFileThatRefusesEveryWriteGivesOneMessageAndChangesNothing) {
    struct Case {
        const char* name;
        int number;
        const char* description;
    };
    // One case per kind of refusal, each with its error number and the description the database
    // reports.
    const Case cases[] = {
        {"locked by another program", db::err::FileLocked, "Could not use 'tulve.mdb'; file already in use."},
        {"read-only", db::err::General, "attempt to write a readonly database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StructureInventory inv;
        inv.start();
        inv.click(StructureInventory::alphaMonth(1));
        inv.c("cmdEdit").click();
        inv.c("txtSTRUCTURE_ProdOil").setText(QStringLiteral("10"));
        const QStringList before = test::Snapshot(inv.app);
        inv.s.inv().Db->setWriteHook([&c](const QString&) {
            throw db::DbError(c.number, QString::fromLatin1(c.description));
        });

        inv.c("cmdSaveExit").click();

        inv.s.inv().Db->setWriteHook({});
        // Exactly one message, the number and description joined by one space, even though the
        // save touches several records.
        EXPECT_EQ(inv.app.dialogs.texts(),
                  QStringList{QString::number(c.number) + QLatin1Char(' ') + QString::fromLatin1(c.description)});
        EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
        EXPECT_EQ(inv.c("txtSTRUCTURE_ProdOil").text(), QStringLiteral("10"));   // the typed value stays
        EXPECT_EQ(test::Snapshot(inv.app), before);
        test::ExpectSoundFile(inv.app);

        // Once the file takes writes again, the same click saves.
        inv.app.dialogs.clear();
        inv.c("cmdSaveExit").click();
        EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
        EXPECT_EQ(inv.paValue(inv.alpha, 1, "PROD_OIL").toDouble(), 10.0);
    }
}

// End Edit & Save checks the values shown and stores them in one transaction: when the
// database refuses the save after the checks, none of their findings stay, the user sees the
// refusal alone, and the screen still holds what was typed.
TEST(EndEditAndSave, ASaveRefusedAfterTheChecksKeepsNoneOfTheirFindings) {
    struct Case {
        const char* name;
        bool trigger;   // refused by a trigger of the file, else by the connection
        const char* message;
    };
    const Case cases[] = {
        {"write refused", false, "3146 Disk full"},
        {"trigger", true, "3146 month closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StructureInventory inv;
        // The trigger is created before start and aborts any update of PROD_NG with "month
        // closed", which the save must report as "3146 month closed".
        if (c.trigger)
            inv.app.openDirect()->execute(QStringLiteral(
                "CREATE TRIGGER refuse_month BEFORE UPDATE OF PROD_NG ON PA_PLATFORM_ACTV "
                "BEGIN SELECT RAISE(ABORT, 'month closed'); END"));
        inv.addFinding(QStringLiteral("STRUCTURE"), 1, QStringLiteral("10002"), QStringLiteral("B"),
                       QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("Oil Production"),
                       QStringLiteral("Required field left blank"), QStringLiteral("shut in"));
        inv.start();
        inv.click(StructureInventory::bravoMonth(1));
        const QStringList listBefore = inv.rows("lvwSTRUCTURE_QCResults");
        inv.c("cmdEdit").click();
        inv.c("txtSTRUCTURE_ProdOil").setText(QStringLiteral("10"));
        inv.c("txtSTRUCTURE_ProdNG").setText(QStringLiteral("30000"));   // out of range: a finding
        const QStringList before = test::Snapshot(inv.app);
        // Only UPDATE statements naming PROD_NG are refused; the other writes of the save are let
        // through, so the snapshot check shows none of them remained.
        if (!c.trigger)
            inv.s.inv().Db->setWriteHook([](const QString& sql) {
                if (sql.startsWith(QLatin1String("UPDATE")) && sql.contains(QLatin1String("PROD_NG")))
                    throw db::DbError(3146, QStringLiteral("Disk full"));
            });

        inv.c("cmdSaveExit").click();

        inv.s.inv().Db->setWriteHook({});
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
        // Equal snapshots mean that no new finding, no QC date and no typed value reached the
        // file.
        EXPECT_EQ(test::Snapshot(inv.app), before);   // no finding, no QC date, no value
        test::ExpectSoundFile(inv.app);
        EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
        EXPECT_EQ(inv.c("txtSTRUCTURE_ProdOil").text(), QStringLiteral("10"));
        EXPECT_EQ(inv.c("txtSTRUCTURE_ProdNG").text(), QStringLiteral("30000"));
        // The list still shows only the stored finding, not the out-of-range one found by the
        // checks.
        EXPECT_EQ(inv.rows("lvwSTRUCTURE_QCResults"), listBefore);   // the list shows what is stored
    }
}

// Returns an empty array when the file cannot be opened, so a missing file makes the comparison
// fail instead of throwing.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens its own connection; SQLite's integrity_check returns the single text "ok" for a sound
// file.
QString integrityOf(const QString& path) {
    return db::Database::open(path)->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

// Another inventory copied over the open file while the program runs (in place, as a copy
// command does): the next write finds the file changed, writes nothing into it and says so
// once; both inventories stay whole.
TEST(ReplacedFile, NothingIsWrittenIntoTheFileNowAtThePath) {
    // before runs while the open file is still the program's own; write is the action tried after
    // the file has been overwritten.
    struct Case {
        const char* name;
        std::function<void(StructureInventory&)> before;   // while the file is still the program's
        std::function<void(StructureInventory&)> write;
    };
    // One case adds a new month through the menu, the other saves a structure month being edited.
    const Case cases[] = {
        {"add the next month", [](StructureInventory&) {},
         [](StructureInventory& inv) { inv.c("mnuENewSurvey").click(); }},
        {"save a structure month",
         [](StructureInventory& inv) {
             inv.click(StructureInventory::alphaMonth(1));
             inv.c("cmdEdit").click();
             inv.c("txtSTRUCTURE_ProdOil").setText(QStringLiteral("10"));
         },
         [](StructureInventory& inv) { inv.c("cmdSaveExit").click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StructureInventory inv;
        // The other inventory: another operator with one structure, written in steps of its own.
        const QString other = inv.app.path(QStringLiteral("OTHER.MDB"));
        // The other inventory starts as a copy of wq.dbt and is made readable and writable by its
        // owner so it can be filled below.
        ASSERT_TRUE(QFile::copy(inv.app.path(QStringLiteral("wq.dbt")), other));
        QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
        {
            auto db = db::Database::open(other);
            db->execute(QStringLiteral("INSERT INTO CO_COMPANY (VESK_CO_NUM, CO_NAME) VALUES ('54321', 'Other')"));
            db->execute(QStringLiteral("DELETE FROM SYS_CONFIG"));
            db->execute(QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, 1, 0)"));
            db->execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM) "
                                       "VALUES (1, '54321', '20001', 'Z')"));
        }
        const QByteArray otherBytes = fileBytes(other);
        inv.start();
        c.before(inv);
        {
            // Truncated and rewritten in place, the path and file stay the same while every byte
            // is replaced by the other inventory.
            QFile target(inv.app.dbFile());
            ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(target.write(otherBytes), otherBytes.size());
        }
        // Cleared so that only the message from the write below is counted.
        inv.app.dialogs.clear();

        c.write(inv);

        // One message with number 3197 that names the open path.
        EXPECT_EQ(inv.app.dialogs.texts(),
                  QStringList{QStringLiteral("3197 The database file '%1' has been replaced or changed by another "
                                             "program while TULVE had it open. Nothing was written to it. Open it "
                                             "again with \"Open a different TULVE database\".")
                                  .arg(inv.app.dbFile())});
        // The program's database is closed first, then the file at the path must still be byte for
        // byte the other inventory, and both files must pass the integrity check.
        CloseDatabase(inv.s);
        EXPECT_EQ(fileBytes(inv.app.dbFile()), otherBytes);
        EXPECT_EQ(integrityOf(inv.app.dbFile()), QStringLiteral("ok"));
        EXPECT_EQ(integrityOf(other), QStringLiteral("ok"));
    }
}

// The open file deleted or moved away: a save says what happened and writes nowhere.
TEST(ReplacedFile, ADeletedOrMovedFileIsNamedAsSuch) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::alphaMonth(1));
    inv.c("cmdEdit").click();
    inv.c("txtSTRUCTURE_ProdOil").setText(QStringLiteral("10"));
    const QString moved = inv.app.path(QStringLiteral("moved.mdb"));
    // The rename moves the open file away, so nothing is left at the path the program opened.
    ASSERT_TRUE(QFile::rename(inv.app.dbFile(), moved));
    const QByteArray movedBytes = fileBytes(moved);

    inv.c("cmdSaveExit").click();

    EXPECT_EQ(inv.app.dialogs.texts(),
              QStringList{QStringLiteral("3024 The database file '%1' has been deleted or moved while TULVE had it "
                                         "open. Nothing was written to it.")
                              .arg(inv.app.dbFile())});
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    // The moved file is unchanged and no new file has been created at the old path.
    EXPECT_EQ(fileBytes(moved), movedBytes);
    EXPECT_FALSE(QFile::exists(inv.app.dbFile()));
}

}  // namespace
}  // namespace tulve
