// The pneumatic pump: the make-and-model lookup listPNE (its fill rule, the cascade from the
// make to its models, the append of a new pair), the screen and what it stores, the routing of
// its exhaust with the repair at End Edit & Save, and its checks as tables of cases.
#include "equipment/make_model.h"
#include "tests/equipment/check_cases.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;

// Drives the pneumatic pump screen through the EquipmentInventory harness and asserts what it
// shows, stores and reports. Most tests seed database rows first (lookup pairs, description
// fields, monthly values, other equipment), then call start(), then showDescription() or
// showMonth() to load a record; button presses, typing, picks and focus moves stand in for the
// user. LookupPump adds direct reads and writes of the listPNE table, and RoutedPump seeds flares
// and vents on two structures. storeValidPump gives each PumpCheck case a pump that passes every
// check, so a case changes only what it names and the finding it expects comes from that change
// alone.
const QString kPNE = QStringLiteral("PNE");
// The notice expected once for each pair appended to the lookup, and never when nothing is
// appended.
const QString kAdding = QStringLiteral("Adding new Make-Model to lookup.");
// Serves both as the finding the checks are expected to file and as the text of a finding filed by
// hand before QC runs.
const QString kPositive = QStringLiteral("Value should be greater than 0");

// ---- the fill rule ----

struct FillCase {
    // Passed to SCOPED_TRACE, so a failure names the case.
    const char* name;
    // The column values given to the fill, in order; a default QVariant stands for a database
    // Null.
    std::vector<QVariant> values;
    // The items the combo must hold afterwards, in the same order.
    QStringList items;
};

// The cases pin this rule: a value becomes an item only when it differs from the last item added,
// and letter case counts. Null is never added, and an empty string is skipped only while the list
// is still empty. Worked through "EmptySkippedOnlyWhileTheListIsEmpty": "" is skipped because the
// list is empty, "Fisher" is added, "" is added because it differs from "Fisher", and the last ""
// merges into the "" before it, giving {"Fisher", ""}.
TEST(MakeModelFill, OneItemPerRunOfEqualValues) {
    // A default QVariant is null; it is used for the Null rows in the table below.
    const QVariant null;
    const FillCase cases[] = {
        {"ConsecutiveRepeatsCollapse", {"Fisher", "Fisher", "Wilden"}, {"Fisher", "Wilden"}},
        {"SeparatedRepeatsStay", {"Fisher", "Wilden", "Fisher"}, {"Fisher", "Wilden", "Fisher"}},
        {"LetterCaseCounts", {"Fisher", "FISHER", "fisher"}, {"Fisher", "FISHER", "fisher"}},
        {"NullIsSkipped", {null, "Fisher", null, "Fisher"}, {"Fisher"}},
        {"EmptySkippedOnlyWhileTheListIsEmpty", {"", "Fisher", "", ""}, {"Fisher", ""}},
        {"Nothing", {}, {}},
    };
    forms::Form form(QStringLiteral("frmTest"));
    forms::Control& combo = form.add(forms::Kind::ComboBox, QStringLiteral("cmbTest"));
    // An editable combo keeps any typed text, so the check on text() at the end shows that the
    // fill itself clears it.
    combo.setDropDownList(false);
    for (const FillCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The stale item and typed text are set again before each case, so the expectations prove
        // that the fill replaces the list and empties the text rather than adding to them.
        combo.setListItems({QStringLiteral("old")});
        combo.setText(QStringLiteral("typed"));
        FillComboFromValues(combo, k.values);
        EXPECT_EQ(combo.listItems(), k.items);
        EXPECT_EQ(combo.text(), QString());
    }
}

// ---- the lookup on the pump's screen ----

// A pump with the given lookup rows (make, model) and its stored make and model.
struct LookupPump : EquipmentInventory {
    // Rows are inserted in vector order, so their rowids follow that order; the fill and
    // lookupRows both depend on that order.
    explicit LookupPump(const std::vector<std::pair<QVariant, QVariant>>& lookup) : EquipmentInventory(kPNE) {
        for (const auto& [make, model] : lookup)
            app.openDirect()->execute(QStringLiteral("INSERT INTO listPNE (Mfr, Model) VALUES (?, ?)"), {make, model});
    }
    // Gives each row as "make/model", the same form as the "shown" string built in PumpAppend, so
    // an appended row can be compared with what the boxes display.
    QStringList lookupRows() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(QStringLiteral("SELECT Mfr, Model FROM listPNE ORDER BY rowid")))
            out << text(r[0]) + QLatin1Char('/') + text(r[1]);
        return out;
    }
    // Moves the focus out of the make and model boxes.
    void leave() { screen().setFocus(QStringLiteral("cmbPNE_GasesVentOrFlare")); }
};

// The two "Fisher" runs are split by "Wilden" and "FISHER". Under the fill rule the makes
// therefore read Fisher, Wilden, FISHER, Fisher. The models of Fisher, matched without regard to
// letter case, are 67CFR, 4150, C1 and 2500.
const std::vector<std::pair<QVariant, QVariant>> kLookup = {
    {"Fisher", "67CFR"}, {"Fisher", "4150"}, {"Wilden", "P1"}, {"FISHER", "C1"}, {"Fisher", "2500"}};

// The stored make Wilden lists only its own model, P1, when the description loads. Both boxes stay
// editable combos so that a new make or model can be typed.
TEST(PumpLookup, TheMakesAreListedAndPickingOneListsItsModels) {
    LookupPump inv(kLookup);
    inv.setDescs("MFG = 'Wilden', model = 'P1'");
    inv.start();
    inv.showDescription();
    forms::Control& make = inv.c("cmbPNE_Mfr");
    forms::Control& model = inv.c("cmbPNE_Model");
    EXPECT_FALSE(make.dropDownList());
    EXPECT_FALSE(model.dropDownList());
    EXPECT_EQ(make.listItems(), (QStringList{"Fisher", "Wilden", "FISHER", "Fisher"}));
    EXPECT_EQ(make.text(), QStringLiteral("Wilden"));
    EXPECT_EQ(model.listItems(), QStringList{"P1"});
    EXPECT_EQ(model.text(), QStringLiteral("P1"));

    // Picking a make lists its models whatever their letter case, and empties the model; the
    // screen need not be edited.
    make.setListIndex(0);
    EXPECT_EQ(model.listItems(), (QStringList{"67CFR", "4150", "C1", "2500"}));
    EXPECT_EQ(model.text(), QString());
    // Typing a make fills nothing.
    make.setText(QStringLiteral("Wilden"));
    EXPECT_EQ(model.listItems(), (QStringList{"67CFR", "4150", "C1", "2500"}));
    // On failure, any dialog text is printed.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// P2 is seeded with no make of its own. Switching to it must rebuild the model list from its blank
// make, not keep the four Fisher models from the pump shown first.
TEST(PumpLookup, APumpWithoutAMakeShowsNoModels) {
    LookupPump inv(kLookup);
    inv.setDescs("MFG = 'Fisher', model = '4150'");
    inv.app.seedEquipment(inv.pd, kPNE, QStringLiteral("P2"), 2);
    inv.start();
    inv.showDescription();
    // These are the four models that Fisher '4150' listed before the switch.
    EXPECT_EQ(inv.c("cmbPNE_Model").listCount(), 4);
    inv.click(inv.descriptionNode(QStringLiteral("P2")));
    // The make list does not depend on the pump shown, so it still holds its four items.
    EXPECT_EQ(inv.c("cmbPNE_Mfr").listCount(), 4);
    EXPECT_EQ(inv.c("cmbPNE_Mfr").text(), QString());
    EXPECT_EQ(inv.c("cmbPNE_Model").listCount(), 0);
    EXPECT_EQ(inv.c("cmbPNE_Model").text(), QString());
}

// What leaving the make or model box adds to the lookup.
struct AppendCase {
    const char* name;
    const char* make;    // typed; nullptr leaves the box as loaded
    const char* model;
    const char* leaves;  // the box that loses the focus
    // True when one row and one notice are expected; false when the lookup must stay as it was and
    // no dialog may appear.
    bool adds;
};

// Lets gtest print a parameter by its case name in failure output.
void PrintTo(const AppendCase& k, std::ostream* os) {
    *os << k.name;
}

class PumpAppend : public ::testing::TestWithParam<AppendCase> {};

// The pump starts as Wilden/P1 in edit mode. A case may type into either box without leaving it,
// and then the focus passes through the named box and out again. When a pair is appended, it is
// exactly what the two boxes show. The second pass through both boxes must find the stored row, so
// a pair is never appended twice.
TEST_P(PumpAppend, ANewPairIsAppendedOnceWithTheNotice) {
    const AppendCase& k = GetParam();
    LookupPump inv(kLookup);
    inv.setDescs("MFG = 'Wilden', model = 'P1'");
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // The snapshot is taken after cmdEdit, so only rows added by leaving a box are counted.
    const QStringList before = inv.lookupRows();
    // Typed without leaving a box; then the focus goes into one box and out of it.
    if (k.make)
        inv.c("cmbPNE_Mfr").setText(QString::fromUtf8(k.make));
    if (k.model)
        inv.c("cmbPNE_Model").setText(QString::fromUtf8(k.model));
    // Focusing the named box and then calling leave() makes that box lose the focus, which is when
    // the lookup is checked.
    inv.screen().setFocus(QString::fromLatin1(k.leaves));
    inv.leave();
    // Built the same way as lookupRows, so the expected new row is whatever the screen holds, for
    // example "Graco/P1" in NewMakeWithTheOldModel.
    const QString shown = inv.c("cmbPNE_Mfr").text() + QLatin1Char('/') + inv.c("cmbPNE_Model").text();
    EXPECT_EQ(inv.app.dialogs.texts(), k.adds ? QStringList{kAdding} : QStringList());
    // The new row comes after every existing row.
    EXPECT_EQ(inv.lookupRows(), k.adds ? before + QStringList{shown} : before);
    // Leaving either box again finds the stored row.
    inv.app.dialogs.clear();
    inv.screen().setFocus(QStringLiteral("cmbPNE_Mfr"));
    inv.screen().setFocus(QStringLiteral("cmbPNE_Model"));
    inv.leave();
    EXPECT_TRUE(inv.app.dialogs.texts().isEmpty());
    // The count is taken once more after the second pass: one more row than before if a pair was
    // appended, otherwise the same.
    EXPECT_EQ(inv.lookupRows().size(), before.size() + (k.adds ? 1 : 0));
}

// A pair is appended only when both boxes hold text and no row matches both without regard to
// letter case. Blanks count as text, so "Graco/  " is added. An empty make or an empty model adds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpAppend,
    ::testing::Values(AppendCase{"NewModelOfAKnownMake", nullptr, "P2", "cmbPNE_Model", true},
                      // The new make and the model still shown, before the model was touched.
                      AppendCase{"NewMakeWithTheOldModel", "Graco", nullptr, "cmbPNE_Mfr", true},
                      AppendCase{"NoModelYet", "Graco", "", "cmbPNE_Mfr", false},
                      AppendCase{"NoMakeYet", "", "P9", "cmbPNE_Model", false},
                      AppendCase{"OnlyTheLetterCaseDiffers", "fisher", "67cfr", "cmbPNE_Model", false},
                      AppendCase{"AKnownPair", "Fisher", "C1", "cmbPNE_Mfr", false},
                      AppendCase{"BlanksCountAsText", "Graco", "  ", "cmbPNE_Model", true}));

// The letter case is disregarded for every letter, as for ASCII ones.
TEST(PumpLookup, APairKnownInAnotherLetterCaseIsNotAppendedWhateverItsLetters) {
    // The stored pair uses non-ASCII letters; the typed pair differs from it only in the case of
    // those letters.
    LookupPump inv({{QStringLiteral("M\u00FCller"), QStringLiteral("\u00D6lpumpe \u00E6")}});
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.c("cmbPNE_Mfr").setText(QStringLiteral("M\u00DCLLER"));
    inv.c("cmbPNE_Model").setText(QStringLiteral("\u00F6LPUMPE \u00C6"));
    inv.screen().setFocus(QStringLiteral("cmbPNE_Model"));
    inv.leave();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList());
    EXPECT_EQ(inv.lookupRows(), QStringList{QStringLiteral("M\u00FCller/\u00D6lpumpe \u00E6")});
    // Another letter is another make.
    inv.c("cmbPNE_Mfr").setText(QStringLiteral("MULLER"));
    inv.screen().setFocus(QStringLiteral("cmbPNE_Mfr"));
    inv.leave();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{kAdding});
    EXPECT_EQ(inv.lookupRows().size(), 2);
}

// The pump is browsed, not edited, and its make box is locked. Leaving the box still appends the
// pump's stored pair, which the lookup lacks.
TEST(PumpLookup, ABrowsedPumpAppendsItsPairAndTheNextFillListsIt) {
    LookupPump inv(kLookup);
    inv.setDescs("MFG = 'Graco', model = 'Husky 307'");
    inv.app.seedEquipment(inv.pd, kPNE, QStringLiteral("P2"), 2);
    inv.start();
    inv.showDescription();
    EXPECT_TRUE(inv.c("cmbPNE_Mfr").locked());
    inv.screen().setFocus(QStringLiteral("cmbPNE_Mfr"));
    inv.leave();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{kAdding});
    // The appended pair has the highest rowid, so it is read last.
    EXPECT_EQ(inv.lookupRows().constLast(), QStringLiteral("Graco/Husky 307"));
    inv.click(inv.descriptionNode(QStringLiteral("P2")));
    // The refill on switching to P2 reads listPNE again and now ends with Graco, the new row.
    EXPECT_EQ(inv.c("cmbPNE_Mfr").listItems(), (QStringList{"Fisher", "Wilden", "FISHER", "Fisher", "Graco"}));
}

// ---- the screen and what it stores ----

TEST(PumpScreen, PagesCaptionsTagsAndTheLookOfEachMode) {
    EquipmentInventory inv(kPNE);
    inv.start();
    inv.showDescription();
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmPNE"));
    EXPECT_FALSE(f.titleBar());
    EXPECT_EQ(inv.c("fraPNE").caption(), QStringLiteral("Pneumatic Pumps"));
    forms::Control& tabs = inv.c("tabPNE");
    ASSERT_EQ(tabs.tabCount(), 3);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("&General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Ventilation System"));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("QC Results"));
    // One row per control: its caption, its tag, and the tab page it sits on.
    struct Row {
        const char* control;
        const char* label;
        const char* tag;
        int page;
    };
    // An empty tag means the control carries none; the model's tag ends in a space, and the test
    // compares it exactly.
    const Row rows[] = {
        {"cmbPNE_Mfr", "Manufacturer : ", "Equipment Manufacturer", 0},
        {"cmbPNE_Model", "Model : ", "Equipment Model ", 0},
        {"txtPNE_HrsOperated", "Hours Operated (hrs)", "Hours per day operated", 0},
        {"txtPNE_FuelUsageRate", "Fuel Gas Usage Rate (SCF/hr):", "Fuel Usage Rate (SCF/hr)", 0},
        {"txtPNE_Comments", "Comments:", "", 0},
        {"cmbPNE_GasesVentOrFlare", "Emissions Destination", "", 1},
        {"cmbPNE_VentedToID", "Remote Vent/Flare ID:", "Low Pressure Vent/Flare ID", 1},
        {"txtPNE_ExhaustOutletHgt", "Outlet Height (ft above msl):", "Exhaust Outlet Height", 1},
        {"txtPNE_ExhaustOutletInnerDiam", "Outlet Inner Diameter (in):", "Exhaust Outlet Inner Diameter", 1},
        {"txtPNE_ExhaustOutletExitVel", "Exit Velocity (ft/s):", "Exhaust Exit Velocity", 1},
        {"txtPNE_ExhaustOutletExitT", "Exit Temperature (\u00B0F):", "Exhaust Exit Temperature", 1},
        {"txtPNE_ExhaustOutletAngle", "Outlet Orientation (degrees):", "Exhaust Outlet Orientation", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        // The label's name is "lbl" plus the control's name without its three-letter prefix, so
        // "cmbPNE_Mfr" gives "lblPNE_Mfr".
        const QString label = QStringLiteral("lbl") + QString::fromLatin1(r.control).mid(3);
        EXPECT_EQ(inv.screen()[label].caption(), QString::fromUtf8(r.label));
        EXPECT_EQ(inv.c(r.control).tag(), QString::fromLatin1(r.tag));
        EXPECT_EQ(inv.c(r.control).page(), r.page);
    }
    // The order of these items is the order in which the routing test below picks destinations by
    // name.
    EXPECT_EQ(inv.c("cmbPNE_GasesVentOrFlare").listItems(),
              (QStringList{"Vented Locally", "Flared Locally", "Vented Remotely", "Flared Remotely", "Routed to System"}));
    EXPECT_TRUE(inv.c("cmbPNE_GasesVentOrFlare").dropDownList());
    EXPECT_TRUE(inv.c("cmbPNE_VentedToID").dropDownList());
    // In description mode the monthly fields are hidden; the checks after switchMode show them
    // again.
    EXPECT_FALSE(inv.c("txtPNE_HrsOperated").visible());
    EXPECT_FALSE(inv.c("lblPNE_FuelUsageRate").visible());
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    EXPECT_EQ(inv.c("lblPNE_QCDate").caption(), QStringLiteral("Date of Last QC: "));
    // Entering edit mode marks the frame in bold dark red, moves the focus to the make, and
    // unlocks it.
    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraPNE").caption(), QStringLiteral("Pneumatic Pumps - EDIT DATA"));
    EXPECT_TRUE(inv.c("fraPNE").fontBold());
    EXPECT_EQ(inv.c("fraPNE").foreColor(), forms::colors::DarkRed);
    EXPECT_EQ(f.activeName(), QStringLiteral("cmbPNE_Mfr"));
    EXPECT_FALSE(inv.c("cmbPNE_Mfr").locked());
    inv.press("cmdCancel");
    EXPECT_FALSE(inv.c("fraPNE").fontBold());

    // In the monthly mode the routing page is disabled, the focus starts on the hours, and the
    // make stays locked even while editing.
    inv.switchMode();
    inv.showMonth(1);
    EXPECT_FALSE(inv.c("tabPNE").tabEnabled(1));
    EXPECT_TRUE(inv.c("txtPNE_HrsOperated").visible());
    EXPECT_TRUE(inv.c("lblPNE_FuelUsageRate").visible());
    inv.press("cmdEdit");
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtPNE_HrsOperated"));
    EXPECT_TRUE(inv.c("Frame1").visible());
    EXPECT_TRUE(inv.c("cmbPNE_Mfr").locked());
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// The stored 'XX' matches no destination item, and the height of 40 is replaced below by text that
// is not a number.
TEST(PumpSave, EachModeStoresItsFields) {
    EquipmentInventory inv(kPNE);
    inv.setDescs("MFG = 'Graco', EMIS_DEST = 'XX', EXH_OUT_HGT = 40");
    inv.start();
    inv.showDescription();
    // A make the lookup lacks shows as its text; a code no item has shows no destination.
    EXPECT_EQ(inv.c("cmbPNE_Mfr").text(), QStringLiteral("Graco"));
    EXPECT_EQ(inv.c("cmbPNE_GasesVentOrFlare").text(), QString());
    inv.press("cmdEdit");
    inv.type("cmbPNE_Model", QStringLiteral("Husky 307"));
    // The group separator is accepted: "1,080" is stored as 1080.
    inv.type("txtPNE_ExhaustOutletAngle", QStringLiteral("1,080"));
    // Text that is not a number stores Null.
    inv.type("txtPNE_ExhaustOutletHgt", QStringLiteral("high"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("MFG").toString(), QStringLiteral("Graco"));
    EXPECT_EQ(inv.desc("model").toString(), QStringLiteral("Husky 307"));
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("XX"));   // nothing chosen keeps it
    EXPECT_EQ(inv.desc("EXH_OUT_ANGLE").toDouble(), 1080.0);
    EXPECT_TRUE(inv.desc("EXH_OUT_HGT").isNull());
    // An emptied make is stored as Null, not as an empty string.
    inv.type("cmbPNE_Mfr", QString());
    // "Routed to System" is stored as the code RS with no receiver.
    inv.pick("cmbPNE_GasesVentOrFlare", "Routed to System");
    inv.press("cmdSaveExit");
    EXPECT_TRUE(inv.desc("MFG").isNull());
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("RS"));
    EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());

    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtPNE_HrsOperated", QStringLiteral("720"));
    inv.type("txtPNE_FuelUsageRate", QStringLiteral("12.5"));
    inv.type("txtPNE_Comments", QStringLiteral("new diaphragm"));
    // A checked status stores "I" in the month record and shows the no-emissions label.
    inv.c("chkPNE_Status").setValue(1);
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 720.0);
    EXPECT_EQ(inv.monthly("FUEL_USE_RATE").toDouble(), 12.5);
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("new diaphragm"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    EXPECT_EQ(inv.desc("MFG").isNull(), true);   // a month's save stores no description
}

// ---- routing ----


// A pump on structure A with a flare and two vents; structure B has a vent of its own.
struct RoutedPump : EquipmentInventory {
    // A flare and two vents sit on the pump's structure, and V9 sits on structure B. V9 must never
    // be offered as a receiver, because the lists below hold only "Vent: V-1" and "Vent: V2".
    RoutedPump() : EquipmentInventory(kPNE) {
        setDescs("MFG = 'Fisher', model = '4150', EXH_OUT_HGT = 40");
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
        // The hyphen in "V-1" shows that the stored receiver is the type code joined directly to
        // the ID, "VENV-1".
        app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V-1"), 2);
        app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V2"), 2);
        const int other = app.seedStructure(QStringLiteral("10001"), QStringLiteral("B"), 2);
        app.seedEquipment(other, QStringLiteral("VEN"), QStringLiteral("V9"), 2);
    }
};

// Each pick starts from a new RoutedPump, so no case inherits state from the one before it.
TEST(PumpRouting, TheDestinationOpensTheReceiverOrTheOutlet) {
    struct Case {
        const char* destination;
        bool receiverOpen;
        QStringList receivers;
    };
    const Case cases[] = {
        {"Vented Locally", false, {}},
        {"Flared Locally", false, {}},
        {"Vented Remotely", true, {"Vent: V-1", "Vent: V2"}},
        {"Flared Remotely", true, {"Flare: F1"}},
        {"Routed to System", false, {}},
    };
    const char* const boxes[] = {"txtPNE_ExhaustOutletHgt", "txtPNE_ExhaustOutletInnerDiam",
                                 "txtPNE_ExhaustOutletExitVel", "txtPNE_ExhaustOutletExitT",
                                 "txtPNE_ExhaustOutletAngle"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.destination);
        RoutedPump inv;
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        const QString destination = QString::fromLatin1(k.destination);
        inv.pick("cmbPNE_GasesVentOrFlare", k.destination);
        forms::Control& receiver = inv.c("cmbPNE_VentedToID");
        EXPECT_EQ(receiver.listItems(), k.receivers);
        EXPECT_EQ(receiver.enabled(), k.receiverOpen);
        EXPECT_EQ(receiver.locked(), !k.receiverOpen);
        EXPECT_EQ(receiver.backColor(), k.receiverOpen ? EditableColor : LockedColor);
        // The outlet boxes are open only for the two local destinations. Both remote choices and
        // "Routed to System" lock them.
        const bool outletOpen = !k.receiverOpen && destination != QLatin1String("Routed to System");
        for (const char* box : boxes) {
            EXPECT_EQ(inv.c(box).locked(), !outletOpen) << box;
            EXPECT_EQ(inv.c(box).backColor(), outletOpen ? EditableColor : LockedColor) << box;
        }
        // Locking a box keeps its value: the seeded height of 40 is still shown in every case.
        EXPECT_EQ(inv.c("txtPNE_ExhaustOutletHgt").text(), QStringLiteral("40"));   // locked, kept
    }
}

TEST(PumpRouting, TheReceiverIsStoredAsItsTypeAndIDAndShownBack) {
    RoutedPump inv;
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.pick("cmbPNE_GasesVentOrFlare", "Vented Remotely");
    inv.choose("cmbPNE_VentedToID", QStringLiteral("Vent: V-1"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("VR"));
    // Type code "VEN" plus ID "V-1".
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("VENV-1"));
    EXPECT_EQ(inv.c("cmbPNE_VentedToID").text(), QStringLiteral("Vent: V-1"));
    // Another kind of receiver: the flares are listed and none is chosen.
    inv.pick("cmbPNE_GasesVentOrFlare", "Flared Remotely");
    EXPECT_EQ(inv.c("cmbPNE_VentedToID").listItems(), QStringList{"Flare: F1"});
    // Changing the kind of receiver refills the list and selects nothing, so a vent can never stay
    // chosen under a flare destination.
    EXPECT_EQ(inv.c("cmbPNE_VentedToID").listIndex(), -1);
    inv.choose("cmbPNE_VentedToID", QStringLiteral("Flare: F1"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF1"));
    // A local destination forgets the receiver.
    inv.press("cmdEdit");
    inv.pick("cmbPNE_GasesVentOrFlare", "Flared Locally");
    // A local destination clears the receiver box, so saving stores SENT_TO_ID as Null.
    EXPECT_EQ(inv.c("cmbPNE_VentedToID").text(), QString());
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FL"));
    EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());

    // In Activity Edit Mode the routing shows as stored on its disabled page.
    inv.setDescs("EMIS_DEST = 'VR', SENT_TO_ID = 'VENV2'");
    inv.switchMode();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("cmbPNE_GasesVentOrFlare").text(), QStringLiteral("Vented Remotely"));
    EXPECT_EQ(inv.c("cmbPNE_VentedToID").text(), QStringLiteral("Vent: V2"));
}

// No flare or vent exists, so the receiver stays blank. The save turns each remote code into its
// local code and shows one message naming the change.
TEST(PumpRouting, EndEditAndSaveRoutesABlankRemoteDestinationLocally) {
    struct Case {
        const char* destination;
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"Vented Remotely", "No Vent ID given. Changing Ventilation to Vented Locally", "VL"},
        {"Flared Remotely", "No Flare ID given. Changing Ventilation to Flared Locally", "FL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.destination);
        // With no flare or vent seeded, no receiver can be chosen.
        EquipmentInventory inv(kPNE);   // no flare, no vent on the structure
        inv.setDescs("MFG = 'Fisher', model = '4150'");
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        inv.pick("cmbPNE_GasesVentOrFlare", k.destination);
        inv.press("cmdSaveExit");
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QString::fromLatin1(k.stored));
        EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());
        // The saved pump routes locally: the receiver has nothing left to report.
        EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
    }
}

// FR with no receiver is left blank on purpose. The month's QC reports it, and a month's End Edit
// & Save runs QC again but does not touch the description.
TEST(PumpRouting, OnlyTheDescriptionsOwnSaveIsRepaired) {
    EquipmentInventory inv(kPNE);
    inv.setDescs("MFG = 'Fisher', model = '4150', EMIS_DEST = 'FR'");
    inv.setMonthly("OP_HR", 500);
    inv.setMonthly("FUEL_USE_RATE", 10);
    inv.start();
    // The QC command files the finding and changes nothing.
    inv.showMonth(1);
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    EXPECT_EQ(inv.finding(QStringLiteral("Low Pressure Vent/Flare ID")), kBlankFinding);
    EXPECT_EQ(inv.c("cmbPNE_GasesVentOrFlare").text(), QStringLiteral("Flared Remotely"));
    // A month's End Edit & Save stores no description: nothing is repaired or claimed.
    inv.app.dialogs.clear();
    inv.press("cmdEdit");
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FR"));
    EXPECT_EQ(inv.finding(QStringLiteral("Low Pressure Vent/Flare ID")), kBlankFinding);
    // Each row reads field, message and comment, joined with " | "; the comment here is empty.
    EXPECT_EQ(inv.rows(), QStringList{"Low Pressure Vent/Flare ID | Required field left blank | "});
}

// ---- checks ----

// A pump vented locally, of a make and model the lookup knows, and a month that pass every
// check.
void storeValidPump(EquipmentInventory& inv) {
    // The lookup row is inserted so that the make and model are known; without it, leaving either
    // box would append the pair. It must run before start().
    inv.app.openDirect()->execute(QStringLiteral("INSERT INTO listPNE (Mfr, Model) VALUES ('Fisher', '4150')"));
    inv.setDescs("MFG = 'Fisher', model = '4150', EMIS_DEST = 'VL'");
    inv.setMonthly("OP_HR", 500);
    inv.setMonthly("FUEL_USE_RATE", 10);
}

class PumpCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PumpCheck, FilesTheFieldsFindingAndColoursIt) {
    // Each case runs against the baseline from storeValidPump.
    test::RunCheckCase(kPNE, GetParam(), storeValidPump);
}

// The hours pass at 0 and 744 and fail at 745 and -1. Fuel must be above 0, with 0.1 passing,
// unless the hours are 0; a blank fuel rate is reported even then. The outlet height is not
// checked, and the monthly check ignores the make.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpCheck,
    ::testing::Values(
        CheckCase{"MakeBlank", false, {{"cmbPNE_Mfr", ""}}, "cmbPNE_Mfr", kBlankFinding},
        CheckCase{"ModelBlanks", false, {{"cmbPNE_Model", "   "}}, "cmbPNE_Model", kBlankFinding},
        CheckCase{"NoDestinationIsNotRequired", false, {}, "cmbPNE_GasesVentOrFlare", {}, "EMIS_DEST = NULL"},
        CheckCase{"OutletIsNotChecked", false, {{"txtPNE_ExhaustOutletHgt", "-999"}}, "txtPNE_ExhaustOutletHgt", {}},
        CheckCase{"RemoteWithoutReceiver", false, {{"cmbPNE_GasesVentOrFlare", "Vented Remotely"}}, "cmbPNE_VentedToID",
                  kBlankFinding},
        CheckCase{"RoutedToSystemNeedsNoReceiver", false, {{"cmbPNE_GasesVentOrFlare", "Routed to System"}},
                  "cmbPNE_VentedToID", {}},
        CheckCase{"MonthChecksTheStoredRouting", true, {}, "cmbPNE_VentedToID", kBlankFinding, "EMIS_DEST = 'FR'"},
        CheckCase{"MonthIgnoresTheMake", true, {}, "cmbPNE_Mfr", {}, "MFG = NULL"},
        CheckCase{"Hours0", true, {{"txtPNE_HrsOperated", "0"}}, "txtPNE_HrsOperated", {}},
        CheckCase{"Hours744", true, {{"txtPNE_HrsOperated", "744"}}, "txtPNE_HrsOperated", {}},
        CheckCase{"Hours745", true, {{"txtPNE_HrsOperated", "745"}}, "txtPNE_HrsOperated", rangeFinding("0 to 744")},
        CheckCase{"HoursMinus1", true, {{"txtPNE_HrsOperated", "-1"}}, "txtPNE_HrsOperated", rangeFinding("0 to 744")},
        CheckCase{"HoursBlank", true, {{"txtPNE_HrsOperated", ""}}, "txtPNE_HrsOperated", kBlankFinding},
        CheckCase{"HoursNoNumber", true, {{"txtPNE_HrsOperated", "abc"}}, "txtPNE_HrsOperated", kBlankFinding},
        CheckCase{"Fuel0", true, {{"txtPNE_FuelUsageRate", "0"}}, "txtPNE_FuelUsageRate", kPositive},
        CheckCase{"FuelNegative", true, {{"txtPNE_FuelUsageRate", "-1"}}, "txtPNE_FuelUsageRate", kPositive},
        CheckCase{"Fuel0_1", true, {{"txtPNE_FuelUsageRate", "0.1"}}, "txtPNE_FuelUsageRate", {}},
        CheckCase{"FuelBlank", true, {{"txtPNE_FuelUsageRate", ""}}, "txtPNE_FuelUsageRate", kBlankFinding},
        // A text that is no number stores Null: it is as blank.
        CheckCase{"FuelNoNumber", true, {{"txtPNE_FuelUsageRate", "abc"}}, "txtPNE_FuelUsageRate", kBlankFinding},
        CheckCase{"Fuel0WhileIdle", true, {{"txtPNE_HrsOperated", "0"}, {"txtPNE_FuelUsageRate", "0"}},
                  "txtPNE_FuelUsageRate", {}},
        CheckCase{"FuelBlankWhileIdle", true, {{"txtPNE_HrsOperated", "0"}, {"txtPNE_FuelUsageRate", ""}},
                  "txtPNE_FuelUsageRate", kBlankFinding}));

// With the hours and fuel at 0 the positivity check is skipped. The finding filed earlier
// therefore stays, with its comment "pump idle".
TEST(PumpChecks, AnIdleMonthKeepsAnEarlierPositivityFinding) {
    EquipmentInventory inv(kPNE);
    storeValidPump(inv);
    inv.setMonthly("OP_HR", 0);
    inv.setMonthly("FUEL_USE_RATE", 0);
    // Filed with the text that the fuel check itself files, so clearing it later shows that QC
    // recognises the finding as its own.
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Fuel Usage Rate (SCF/hr)"), kPositive, QStringLiteral("pump idle"));
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    EXPECT_EQ(inv.rows(), QStringList{"Fuel Usage Rate (SCF/hr) | Value should be greater than 0 | pump idle"});
    // Running again with a rate above 0 clears it.
    inv.press("cmdEdit");
    inv.type("txtPNE_HrsOperated", QStringLiteral("5"));
    inv.type("txtPNE_FuelUsageRate", QStringLiteral("2"));
    inv.press("cmdQC");
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
}

// Month 1 is inactive and has blank hours. QC is skipped, the finding filed earlier is removed,
// and the month is not stamped.
TEST(PumpChecks, AnInactiveMonthRemovesItsFindingsAndIsNotStamped) {
    EquipmentInventory inv(kPNE);
    storeValidPump(inv);
    inv.setMonthly("OP_HR", QVariant());
    inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Hours per day operated"), kBlankFinding);
    inv.start();
    inv.showMonth(1);
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
    EXPECT_TRUE(inv.findings().isEmpty());
    EXPECT_TRUE(inv.equipMonth("EA_QC_DT").isNull());
    // An active month is stamped; a description's QC is not.
    inv.setEquipMonth("EA_STATUS", QStringLiteral("A"), 2);
    inv.setMonthly("OP_HR", 1, 2);
    inv.setMonthly("FUEL_USE_RATE", 1, 2);
    inv.showMonth(2);
    inv.press("cmdQC");
    EXPECT_FALSE(inv.equipMonth("EA_QC_DT", 2).isNull());
    EXPECT_TRUE(inv.c("lblPNE_QCDate").caption().startsWith(QStringLiteral("Date of Last QC: ")));
    // The prefix is 17 characters long, so a length over 20 means the label shows a date after it.
    EXPECT_GT(inv.c("lblPNE_QCDate").caption().size(), 20);
}

}  // namespace
}  // namespace tulve
