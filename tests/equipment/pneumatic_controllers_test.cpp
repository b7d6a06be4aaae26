// Pneumatic controllers: the lookup listPRE narrowed by the service type (the cascade and the
// append of a new triple), the screen and what it stores (the service type "PC" for Null, the
// exhaust values and receiver kept without being shown), and the checks as tables of cases.
#include "tests/equipment/check_cases.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;

// Every inventory in this file is built with this code and reads and writes the ED_PRE records and
// the listPRE lookup.
const QString kPRE = QStringLiteral("PRE");
// This notice is expected once, when leaving the make or model box appends a new triple to
// listPRE.
const QString kAdding = QStringLiteral("Adding new Make-Model to lookup.");
const QString kGreaterThan0 = QStringLiteral("Required value should be greater than 0");

// Controllers with the given lookup rows (service type, make, model).
struct LookupControllers : EquipmentInventory {
    // Rows are inserted in the vector's order before start(), so the module sees them when it
    // loads and their rowid order matches the vector.
    explicit LookupControllers(const std::vector<std::array<const char*, 3>>& lookup) : EquipmentInventory(kPRE) {
        for (const auto& row : lookup)
            app.openDirect()->execute(QStringLiteral("INSERT INTO listPRE (ServiceType, Mfr, Model) VALUES (?, ?, ?)"),
                                      {QString::fromLatin1(row[0]), QString::fromLatin1(row[1]),
                                       QString::fromLatin1(row[2])});
    }
    // Each row is rendered as "type/make/model" in rowid order, so an appended triple comes last
    // and can be compared as before + shown.
    QStringList lookupRows() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(
                 QStringLiteral("SELECT ServiceType, Mfr, Model FROM listPRE ORDER BY rowid")))
            out << text(r[0]) + QLatin1Char('/') + text(r[1]) + QLatin1Char('/') + text(r[2]);
        return out;
    }
};

// The lower-case "pc" row and the "FISHER" make check letter case. Fisher appears under several
// service types to check that each type narrows the makes.
const std::vector<std::array<const char*, 3>> kLookup = {
    {"PC", "Fisher", "4150"}, {"PC", "Fisher", "4160"}, {"LC", "Fisher", "L2"},   {"PC", "Norriseal", "1001"},
    {"pc", "FISHER", "C1"},   {"Other", "Kimray", "HPG"}, {"Other", "Fisher", "X1"}};

TEST(ControllersLookup, TheServiceTypeNarrowsTheMakesAndTheMakeTheModels) {
    LookupControllers inv(kLookup);
    inv.setDescs("SERVICE_TYP = 'FC', MFG = 'Fisher', model = '9'");
    inv.start();
    inv.showDescription();
    forms::Control& make = inv.c("cmbPRE_Mfr");
    forms::Control& model = inv.c("cmbPRE_Model");
    // A stored service type is shown again; "FC" has no makes yet.
    EXPECT_EQ(inv.c("cmbPRE_ServiceType").text(), QStringLiteral("FC"));
    // "FC" has no rows, so the make list is empty, yet the stored make and model still show as
    // text.
    EXPECT_TRUE(make.listItems().isEmpty());
    EXPECT_EQ(make.text(), QStringLiteral("Fisher"));
    EXPECT_EQ(model.text(), QStringLiteral("9"));

    // Choosing a service type empties make and model and lists its makes (also while browsing);
    // the service type is matched without regard to letter case.
    inv.pick("cmbPRE_ServiceType", "PC");
    EXPECT_EQ(make.listItems(), (QStringList{"Fisher", "Norriseal", "FISHER"}));
    EXPECT_EQ(make.text(), QString());
    EXPECT_EQ(model.text(), QString());
    EXPECT_TRUE(model.listItems().isEmpty());
    inv.pick("cmbPRE_Mfr", "Fisher");
    // C1 comes from the pc/FISHER row, so models are found for the make "Fisher" without regard to
    // letter case.
    EXPECT_EQ(model.listItems(), (QStringList{"4150", "4160", "C1"}));
    inv.pick("cmbPRE_ServiceType", "Other");
    EXPECT_EQ(make.listItems(), (QStringList{"Kimray", "Fisher"}));
    // Changing the service type empties the model list again, even though the make "Fisher" was
    // chosen before.
    EXPECT_TRUE(model.listItems().isEmpty());
    inv.pick("cmbPRE_Mfr", "Fisher");
    EXPECT_EQ(model.listItems(), QStringList{"X1"});
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// What leaving the make or model box adds to listPRE.
struct AppendCase {
    // leaves is the box that gets the focus and then loses it to txtPRE_Quantity; adds is whether
    // that leave appends the shown triple.
    const char* name;
    const char* stored;   // the description as stored
    const char* make;     // typed; nullptr leaves the box as loaded
    const char* model;
    const char* leaves;
    bool adds;
};

void PrintTo(const AppendCase& k, std::ostream* os) {
    *os << k.name;
}

class ControllersAppend : public ::testing::TestWithParam<AppendCase> {};

// The second leave of the model box must raise no notice and append no row, so a triple is added
// at most once.
TEST_P(ControllersAppend, ANewTripleIsAppendedOnceWithTheNotice) {
    const AppendCase& k = GetParam();
    LookupControllers inv(kLookup);
    inv.setDescs(k.stored);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    const QStringList before = inv.lookupRows();
    if (k.make)
        inv.c("cmbPRE_Mfr").setText(QString::fromLatin1(k.make));
    if (k.model)
        inv.c("cmbPRE_Model").setText(QString::fromLatin1(k.model));
    inv.screen().setFocus(QString::fromLatin1(k.leaves));
    inv.screen().setFocus(QStringLiteral("txtPRE_Quantity"));
    // The expected row is built from the three combos as they stand after the leave, which is
    // exactly what must have been appended.
    const QString shown = inv.c("cmbPRE_ServiceType").text() + QLatin1Char('/') + inv.c("cmbPRE_Mfr").text() +
                          QLatin1Char('/') + inv.c("cmbPRE_Model").text();
    EXPECT_EQ(inv.app.dialogs.texts(), k.adds ? QStringList{kAdding} : QStringList());
    EXPECT_EQ(inv.lookupRows(), k.adds ? before + QStringList{shown} : before);
    // The dialog log is cleared so the second leave is judged on its own.
    inv.app.dialogs.clear();
    inv.screen().setFocus(QStringLiteral("cmbPRE_Model"));
    inv.screen().setFocus(QStringLiteral("txtPRE_Quantity"));
    EXPECT_TRUE(inv.app.dialogs.texts().isEmpty());
    EXPECT_EQ(inv.lookupRows().size(), before.size() + (k.adds ? 1 : 0));
}

// The whole triple is compared: LC/Fisher/4150 is new although Fisher/4150 exists under PC. A Null
// service type shows "PC" and appends PC/Fisher/Z9. FISHER/l2 matches LC/Fisher/L2 except for
// letter case, and an empty model adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllersAppend,
    ::testing::Values(
        AppendCase{"NewModel", "SERVICE_TYP = 'LC', MFG = 'Fisher'", nullptr, "L3", "cmbPRE_Model", true},
        AppendCase{"KnownMakeAndModelOfAnotherServiceType", "SERVICE_TYP = 'LC', MFG = 'Fisher', model = '4150'",
                   nullptr, nullptr, "cmbPRE_Mfr", true},
        AppendCase{"NullServiceTypeIsStoredAsPC", "MFG = 'Fisher', model = 'Z9'", nullptr, nullptr, "cmbPRE_Mfr", true},
        AppendCase{"OnlyTheLetterCaseDiffers", "SERVICE_TYP = 'LC'", "FISHER", "l2", "cmbPRE_Model", false},
        AppendCase{"NoModel", "SERVICE_TYP = 'LC'", "Masoneilan", "", "cmbPRE_Mfr", false},
        // A service type that is no item shows none: the triple is never stored.
        AppendCase{"NoServiceType", "SERVICE_TYP = 'XX', MFG = 'Fisher', model = 'Z9'", nullptr, nullptr, "cmbPRE_Mfr",
                   false}));

// ---- the screen and what it stores ----

TEST(ControllersScreen, PagesCaptionsTagsAndTheLookOfEachMode) {
    // The rows, their labels and tags are checked while browsing a description, then the look of
    // each mode under Edit Data.
    EquipmentInventory inv(kPRE);
    inv.start();
    inv.showDescription();
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmPRE"));
    EXPECT_EQ(inv.c("fraPRE").caption(), QStringLiteral("Pneumatic Controllers"));
    forms::Control& tabs = inv.c("tabPRE");
    ASSERT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("QC Results"));
    struct Row {
        const char* control;
        const char* label;
        const char* tag;
        bool monthly;
    };
    // In screen order, which is also the tab order.
    const Row rows[] = {
        {"cmbPRE_ServiceType", "Service Type:", "Service Type", false},
        {"cmbPRE_Mfr", "Manufacturer:", "Equipment Manufacturer", false},
        {"cmbPRE_Model", "Model:", "Equipment Model", false},
        {"txtPRE_Quantity", "Number of this Make-Model:", "Number of Units", false},
        {"txtPRE_EquipElev", "Equipment Elevation (ft above msl):", "Engine Elevation", false},
        {"cmbPRE_BleedRate", "Bleed Rate:", "Bleed Rate", false},
        {"txtPRE_FuelUsageRate", " Fuel Gas Usage Rate (SCF/hr):", "Fuel Usage Rate", true},
        {"txtPRE_HrsOperated", "Hours Operated (hrs)", "Hours Operated", true},
        {"txtPRE_Comments", "Comments:", "", true},
    };
    // The form's controls are walked in screen order, keeping those in rows; matching rows proves
    // that the boxes follow the table's order.
    QStringList order;
    for (const forms::Control* c : f.controls())
        for (const Row& r : rows)
            if (c->name() == QLatin1String(r.control))
                order << c->name();
    QStringList expected;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        expected << QString::fromLatin1(r.control);
        // Each label's name is the control's name with its three-letter prefix replaced, for
        // example cmbPRE_Mfr becomes lblPRE_Mfr.
        const QString label = QStringLiteral("lbl") + QString::fromLatin1(r.control).mid(3);
        EXPECT_EQ(f[label].caption(), QString::fromLatin1(r.label));
        EXPECT_EQ(inv.c(r.control).tag(), QString::fromLatin1(r.tag));
        EXPECT_EQ(inv.c(r.control).visible(), !r.monthly);
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(inv.c("cmbPRE_ServiceType").listItems(), (QStringList{"PC", "LC", "FC", "Other"}));
    // The service type takes only its four items, while the make accepts typed text, as the
    // Masoneilan cases rely on.
    EXPECT_TRUE(inv.c("cmbPRE_ServiceType").dropDownList());
    EXPECT_FALSE(inv.c("cmbPRE_Mfr").dropDownList());
    EXPECT_EQ(inv.c("cmbPRE_BleedRate").listItems(),
              (QStringList{"High-bleed (>6 scfh)", "Low-bleed (<6 scfh)", "Intermittent", "Zero-bleed"}));
    // The exhaust and receiver boxes stay hidden; their values are kept, as the test on hidden
    // values shows.
    EXPECT_FALSE(inv.c("txtPRE_ExhaustOutletHgt").visible());
    EXPECT_FALSE(inv.c("txtPRE_SentToID").visible());
    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraPRE").caption(), QStringLiteral("Pneumatic Controllers - EDIT DATA"));
    EXPECT_TRUE(inv.c("fraPRE").fontBold());
    EXPECT_EQ(f.activeName(), QStringLiteral("cmbPRE_ServiceType"));
    // Editing a description shows no month.
    EXPECT_FALSE(inv.c("txtPRE_FuelUsageRate").visible());
    EXPECT_FALSE(inv.c("Frame1").visible());
    inv.press("cmdCancel");

    inv.switchMode();
    inv.showMonth(1);
    EXPECT_TRUE(inv.c("txtPRE_FuelUsageRate").visible());
    EXPECT_TRUE(inv.c("cmbPRE_ServiceType").visible());   // shown for reading
    inv.press("cmdEdit");
    // In a month, Edit Data starts on the first monthly box, since the description boxes stay
    // locked.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtPRE_FuelUsageRate"));
    EXPECT_TRUE(inv.c("cmbPRE_ServiceType").locked());
    EXPECT_TRUE(inv.c("Frame1").visible());
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

TEST(ControllersSave, ANewRecordShowsPCAndStoresWhatIsShown) {
    EquipmentInventory inv(kPRE);
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c("cmbPRE_ServiceType").text(), QStringLiteral("PC"));
    // No bleed rate is chosen for a new record, so the index is -1, while the service type shows
    // "PC".
    EXPECT_EQ(inv.c("cmbPRE_BleedRate").listIndex(), -1);
    inv.press("cmdEdit");
    inv.type("cmbPRE_Mfr", QStringLiteral("Masoneilan"));
    inv.type("cmbPRE_Model", QStringLiteral("12400"));
    inv.type("txtPRE_Quantity", QStringLiteral("6"));
    inv.type("txtPRE_EquipElev", QStringLiteral("85.5"));
    inv.choose("cmbPRE_BleedRate", QStringLiteral("Low-bleed (<6 scfh)"));
    inv.press("cmdSaveEdits");
    // The service type is stored as "PC" though it was never picked, because it is saved as shown.
    EXPECT_EQ(inv.desc("SERVICE_TYP").toString(), QStringLiteral("PC"));
    EXPECT_EQ(inv.desc("MFG").toString(), QStringLiteral("Masoneilan"));
    EXPECT_EQ(inv.desc("model").toString(), QStringLiteral("12400"));
    EXPECT_EQ(inv.desc("QTY").toDouble(), 6.0);
    EXPECT_EQ(inv.desc("EQUIP_ELEV").toDouble(), 85.5);
    EXPECT_EQ(inv.desc("BLEED_RATE").toString(), QStringLiteral("Low-bleed (<6 scfh)"));
    // The typed make and model are shown again as text.
    EXPECT_EQ(inv.c("cmbPRE_Mfr").text(), QStringLiteral("Masoneilan"));

    // Saved, editing still: the mode switch waits until editing ends.
    inv.press("cmdCancel");
    // The mode is switched only after Cancel has ended editing.
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtPRE_HrsOperated", QStringLiteral("744"));
    // "abc" is not a number, so FUEL_USE_RATE is stored as Null.
    inv.type("txtPRE_FuelUsageRate", QStringLiteral("abc"));
    inv.type("txtPRE_Comments", QStringLiteral("two replaced"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 744.0);
    EXPECT_TRUE(inv.monthly("FUEL_USE_RATE").isNull());
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("two replaced"));
}

// "pc" differs from the item "PC" only in letter case and "Snap-acting" is no item, so neither is
// shown, yet saving keeps both as stored.
TEST(ControllersSave, ListValuesNoItemShowsAreKept) {
    EquipmentInventory inv(kPRE);
    inv.setDescs("SERVICE_TYP = 'pc', BLEED_RATE = 'Snap-acting'");
    // A second unit, P2, is given a real bleed rate so the combo holds a value before the first
    // record loads.
    const int other = inv.app.seedEquipment(inv.pd, kPRE, QStringLiteral("P2"), 2);
    inv.app.openDirect()->execute(QStringLiteral("UPDATE ED_PRE SET BLEED_RATE = 'Zero-bleed' WHERE ED_ID_AK = ?"),
                                  {other});
    inv.start();
    // A record with a bleed rate, then one whose bleed rate is no item: none is shown.
    inv.switchMode();
    inv.click(inv.descriptionNode(QStringLiteral("P2")));
    EXPECT_EQ(inv.c("cmbPRE_BleedRate").text(), QStringLiteral("Zero-bleed"));
    // Loading the first record after P2 must clear the index to -1 rather than keep "Zero-bleed".
    inv.click(inv.descriptionNode());
    EXPECT_EQ(inv.c("cmbPRE_ServiceType").listIndex(), -1);
    EXPECT_EQ(inv.c("cmbPRE_BleedRate").listIndex(), -1);
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    inv.press("cmdEdit");
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("SERVICE_TYP").toString(), QStringLiteral("pc"));
    EXPECT_EQ(inv.desc("BLEED_RATE").toString(), QStringLiteral("Snap-acting"));
}

TEST(ControllersSave, TheHiddenExhaustValuesAndTheReceiverAreKeptUnchanged) {
    EquipmentInventory inv(kPRE);
    // Each value would show a change if it made a round trip through text: 0.1 + 0.2 is not
    // exactly 0.3, 1e-300 is tiny, the third is Null, the fourth carries many digits, and the last
    // is negative.
    const QVariantList exhaust{0.1 + 0.2, 1e-300, QVariant(), 123456789.123456789, -45.0};
    const char* const columns[] = {"EXH_OUT_HGT", "EXH_OUT_INNER_DIAM", "EXH_OUT_EXIT_TEMP", "EXH_OUT_EXIT_VEL",
                                   "EXH_OUT_ANGLE"};
    for (size_t i = 0; i < std::size(columns); ++i)
        inv.setDesc(columns[i], exhaust[static_cast<qsizetype>(i)]);
    inv.setDesc("SENT_TO_ID", QStringLiteral("VENV1"));
    inv.start();
    inv.showDescription();
    // Two saves run, and before each one SENT_TO_ID is changed in the file behind the screen: to
    // "FLAF2", then to Null.
    for (int save = 0; save < 2; ++save) {
        inv.press("cmdEdit");
        inv.type("txtPRE_Quantity", QString::number(save + 1));
        // Whatever the file holds when the description is saved stays: the screen never writes it.
        inv.setDesc("SENT_TO_ID", save == 0 ? QVariant(QStringLiteral("FLAF2")) : QVariant());
        inv.press("cmdSaveExit");
        EXPECT_EQ(inv.desc("QTY").toDouble(), save + 1.0);
        for (size_t i = 0; i < std::size(columns); ++i) {
            const QVariant v = inv.desc(columns[i]);
            const QVariant& want = exhaust[static_cast<qsizetype>(i)];
            // Null is compared first; values are then compared exactly, with no tolerance.
            EXPECT_EQ(v.isNull(), want.isNull()) << columns[i];
            if (!want.isNull()) {
                EXPECT_EQ(v.toDouble(), want.toDouble()) << columns[i];
            }
        }
        EXPECT_EQ(EquipmentInventory::text(inv.desc("SENT_TO_ID")),
                  save == 0 ? QStringLiteral("FLAF2") : QStringLiteral("<null>"));
    }
}

// ---- checks ----

// Controllers of a known make and model with a month that pass every check.
void storeValidControllers(EquipmentInventory& inv) {
    // The make and model are put in listPRE so that they count as known; with the values below,
    // the description and month 1 pass every check.
    inv.app.openDirect()->execute(
        QStringLiteral("INSERT INTO listPRE (ServiceType, Mfr, Model) VALUES ('LC', 'Fisher', 'L2')"));
    inv.setDescs("SERVICE_TYP = 'LC', MFG = 'Fisher', model = 'L2', QTY = 4, BLEED_RATE = 'Intermittent'");
    inv.setMonthly("OP_HR", 744);
    inv.setMonthly("FUEL_USE_RATE", 3);
}

class ControllersCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ControllersCheck, FilesTheFieldsFindingAndColoursIt) {
    // RunCheckCase runs a single case on these valid controllers; where a case carries a trailing
    // string in the setDescs form, that string changes the description instead of typing.
    test::RunCheckCase(kPRE, GetParam(), storeValidControllers);
}

// A quantity of 0 passes, while a blank or "many" fails as blank. Fuel must be above 0 unless the
// hours are blank, 0 or not a number. Negative hours and the elevation are not checked. A month's
// QC ignores a Null QTY.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllersCheck,
    ::testing::Values(
        CheckCase{"ServiceTypeNoItem", false, {}, "cmbPRE_ServiceType", kBlankFinding, "SERVICE_TYP = 'XX'"},
        CheckCase{"MakeBlank", false, {{"cmbPRE_Mfr", ""}}, "cmbPRE_Mfr", kBlankFinding},
        CheckCase{"ModelBlanks", false, {{"cmbPRE_Model", "  "}}, "cmbPRE_Model", kBlankFinding},
        CheckCase{"BleedRateNone", false, {}, "cmbPRE_BleedRate", kBlankFinding, "BLEED_RATE = NULL"},
        CheckCase{"QuantityBlank", false, {{"txtPRE_Quantity", ""}}, "txtPRE_Quantity", kBlankFinding},
        CheckCase{"Quantity0", false, {{"txtPRE_Quantity", "0"}}, "txtPRE_Quantity", {}},
        CheckCase{"QuantityNoNumber", false, {{"txtPRE_Quantity", "many"}}, "txtPRE_Quantity", kBlankFinding},
        CheckCase{"ElevationIsNotChecked", false, {{"txtPRE_EquipElev", ""}}, "txtPRE_EquipElev", {}},
        CheckCase{"FuelBlank", true, {{"txtPRE_FuelUsageRate", ""}}, "txtPRE_FuelUsageRate", kGreaterThan0},
        CheckCase{"Fuel0", true, {{"txtPRE_FuelUsageRate", "0"}}, "txtPRE_FuelUsageRate", kGreaterThan0},
        CheckCase{"FuelNegative", true, {{"txtPRE_FuelUsageRate", "-1"}}, "txtPRE_FuelUsageRate", kGreaterThan0},
        CheckCase{"FuelNoNumber", true, {{"txtPRE_FuelUsageRate", "abc"}}, "txtPRE_FuelUsageRate", kGreaterThan0},
        CheckCase{"Fuel0_1", true, {{"txtPRE_FuelUsageRate", "0.1"}}, "txtPRE_FuelUsageRate", {}},
        CheckCase{"HoursBlankFuelBlank", true, {{"txtPRE_HrsOperated", ""}, {"txtPRE_FuelUsageRate", ""}},
                  "txtPRE_FuelUsageRate", {}},
        CheckCase{"Hours0Fuel0", true, {{"txtPRE_HrsOperated", "0"}, {"txtPRE_FuelUsageRate", "0"}},
                  "txtPRE_FuelUsageRate", {}},
        CheckCase{"HoursNoNumberFuelBlank", true, {{"txtPRE_HrsOperated", "abc"}, {"txtPRE_FuelUsageRate", ""}},
                  "txtPRE_FuelUsageRate", {}},
        CheckCase{"HoursNegativeAreNotChecked", true, {{"txtPRE_HrsOperated", "-5"}}, "txtPRE_HrsOperated", {}},
        CheckCase{"MonthIgnoresTheDescription", true, {}, "txtPRE_Quantity", {}, "QTY = NULL"}));

// Fuel is Null while the hours are 744, so the month's QC files the fuel finding and stamps the
// month.
TEST(ControllersChecks, IdleHoursRemoveTheFuelFindingAndADescriptionQCStampsNothing) {
    EquipmentInventory inv(kPRE);
    storeValidControllers(inv);
    inv.setMonthly("FUEL_USE_RATE", QVariant());
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    EXPECT_EQ(inv.rows(), QStringList{"Fuel Usage Rate | Required value should be greater than 0 | "});
    EXPECT_EQ(inv.c("txtPRE_FuelUsageRate").backColor(), QCErrorColor);
    const QVariant stamped = inv.equipMonth("EA_QC_DT");
    EXPECT_FALSE(stamped.isNull());
    inv.press("cmdEdit");
    // With hours 0, a second QC without saving clears the fuel finding and its colour, so the
    // check reads the boxes as typed.
    inv.type("txtPRE_HrsOperated", QStringLiteral("0"));
    inv.press("cmdQC");
    EXPECT_TRUE(inv.rows().isEmpty());
    EXPECT_EQ(inv.c("txtPRE_FuelUsageRate").backColor(), EditableColor);
    inv.press("cmdCancel");

    // The month's second QC stamped it again, maybe a second later: that is the stamp a
    // description QC must leave.
    const QVariant monthStamp = inv.equipMonth("EA_QC_DT");
    inv.switchMode();
    inv.showDescription();
    inv.app.dialogs.clear();
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed, no errors found"});
    EXPECT_EQ(inv.equipMonth("EA_QC_DT"), monthStamp);
}

}  // namespace
}  // namespace tulve
