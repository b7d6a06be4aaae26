// The screens of the boiler, the drilling equipment and the natural gas engine through the
// main window: built from their tables, loaded, locked, unlocked and saved in both edit modes,
// with the boiler's fuel-class switch and the other control device.
#include "tests/equipment/check_cases.h"
#include "tests/equipment/combustion_values.h"

namespace tulve {
namespace {

using test::EquipmentInventory;
using test::ListCase;

// Each Tag, page and label is the table's (the registry's lint holds the screen to its table).
struct FieldRow {
    // Name the test looks up on the form, and for the first test also the name expected from the
    // form's creation order.
    const char* control;
    // True for Activity Edit Mode (month) inputs: these must be hidden after showDescription and
    // visible after showMonth. False rows must be visible in both modes.
    bool monthly;
};

// Each screen's inputs in the order of the Tab key.
const std::vector<FieldRow> kBoilerRows = {
    {"txtBOI_HeatInputRate", false},
    {"txtBOI_FuelUsageRate", false},
    {"cmbBOI_FuelType", false},
    {"txtBOI_FuelH2SContent", false},
    {"txtBOI_FuelHeatingValue", false},
    {"txtBOI_MaxRatedHeatInputRate", false},
    {"txtBOI_MaxRatedFuelUsage", false},
    {"txtBOI_FuelH2SContentOil", false},
    {"txtBOI_FuelHeatingValueOil", false},
    {"txtBOI_MaxRatedFuelUsageOil", false},
    {"txtBOI_HrsOperated", true},
    {"txtBOI_TotalFuelUsed", true},
    {"txtBOI_FuelUsageRateOil", true},
    {"txtBOI_TotalFuelUsedOil", true},
    {"txtBOI_Comments", true},
    {"txtBOI_ExhaustOutletHgt", false},
    {"txtBOI_ExhaustOutletInnerDiam", false},
    {"txtBOI_ExhaustOutletExitVel", false},
    {"txtBOI_ExhaustOutletT", false},
    {"txtBOI_ExhaustOutletAngle", false},
    {"cmbBOI_EmissionControls", false},
    {"cmbBOI_OtherControlDevice", false},
    {"txtBOI_OtherControlDesc", false},
    {"txtBOI_OtherControlEffSOx", false},
    {"txtBOI_OtherControlEffNOx", false},
    {"txtBOI_OtherControlEffCO", false},
    {"txtBOI_OtherControlEffVOC", false},
    {"txtBOI_OtherControlEffPM10", false},
};

// The rig's six month rows come before all of its description rows. So in Description Edit Mode no
// box on the General Information page is open, and the focus test expects the tab strip, not a
// box.
const std::vector<FieldRow> kDrillingRows = {
    {"txtJAC_HrsOperated", true},
    {"txtJAC_DieselUsage", true},
    {"txtJAC_GasolineUsage", true},
    {"txtJAC_NGUsage", true},
    {"txtJAC_DrillingEquipment", true},
    {"txtJAC_Comments", true},
    {"txtJAC_ExhaustOutletHgt", false},
    {"txtJAC_ExhaustOutletInnerDiam", false},
    {"txtJAC_ExhaustOutletExitVel", false},
    {"txtJAC_ExhaustOutletExitT", false},
    {"txtJAC_ExhaustOutletAngle", false},
    {"cmbJAC_OtherControlDevice", false},
    {"txtJAC_OtherControlDesc", false},
    {"txtJAC_OtherControlEffSOx", false},
    {"txtJAC_OtherControlEffNOx", false},
    {"txtJAC_OtherControlEffCO", false},
    {"txtJAC_OtherControlEffVOC", false},
    {"txtJAC_OtherControlEffPM10", false},
};

// Mirrors the boiler table without the oil variants and the fuel-type switch. It adds the engine's
// make, model, stroke and burn lists.
const std::vector<FieldRow> kGasEngineRows = {
    {"txtNGE_OperatingHP", false},
    {"txtNGE_FuelUsageRate", false},
    {"txtNGE_Mfr", false},
    {"txtNGE_Model", false},
    {"cmbNGE_EngineStrokeCycle", false},
    {"cmbNGE_EngineBurnType", false},
    {"txtNGE_FuelH2SContent", false},
    {"txtNGE_FuelHeatingValue", false},
    {"txtNGE_MaxHP", false},
    {"txtNGE_MaxRatedFuelUsage", false},
    {"txtNGE_HrsOperated", true},
    {"txtNGE_TotalFuelUsed", true},
    {"txtNGE_Comments", true},
    {"txtNGE_ExhaustOutletHgt", false},
    {"txtNGE_ExhaustOutletInnerDiam", false},
    {"txtNGE_ExhaustOutletExitVel", false},
    {"txtNGE_ExhaustOutletExitT", false},
    {"txtNGE_ExhaustOutletAngle", false},
    {"cmbNGE_ExhaustEmissionControls", false},
    {"cmbNGE_OtherControlDevice", false},
    {"txtNGE_OtherControlDesc", false},
    {"txtNGE_OtherControlEffSOx", false},
    {"txtNGE_OtherControlEffNOx", false},
    {"txtNGE_OtherControlEffCO", false},
    {"txtNGE_OtherControlEffVOC", false},
    {"txtNGE_OtherControlEffPM10", false},
};

// One screen under test. code goes to EquipmentInventory, window and frame are the expected
// captions, and rows is the table checked for visibility, locking and creation order.
struct ScreenCase {
    const char* code;
    const char* window;
    const char* frame;
    const std::vector<FieldRow>* rows;
    int dateBlanks;
};

// LockAndUnlockByMode finds entries here by code and dereferences the result unchecked, so every
// code used in its cases must appear in this array.
const ScreenCase kScreens[] = {
    {"BOI", "Boilers...", "Boiler/Heater/Burner", &kBoilerRows, 10},
    {"DRI", "Drilling Rig", "Drilling Equipment", &kDrillingRows, 11},
    {"NGE", "Natural Gas Engine", "Natural Gas Engine", &kGasEngineRows, 11},
};

// Keeps only text and combo boxes whose parent name starts with "tab", meaning those placed on the
// tab strip's pages. Labels, the Frame1 status box and buttons are therefore left out, so the
// result is comparable with a row table.
bool isInput(const forms::Control& c) {
    return (c.kind() == forms::Kind::TextBox || c.kind() == forms::Kind::ComboBox) && c.parentName().startsWith("tab");
}

// For each screen in Description Edit Mode, checks the form's name, captions, four pages and the
// result grid. It then checks that the page inputs are exactly the table's rows, in the same
// order.
TEST(CombustionScreens, AreTheirTablesOnFourPagesInTabOrder) {
    for (const ScreenCase& k : kScreens) {
        SCOPED_TRACE(k.code);
        EquipmentInventory inv(QString::fromLatin1(k.code));
        inv.start();
        inv.showDescription();
        // ASSERT returns from the whole test function, so a missing module stops the remaining
        // screens too, not only this one.
        ASSERT_NE(inv.module(), nullptr);
        forms::Form& f = inv.screen();
        const QString suffix = QString::fromLatin1(inv.equipType.suffix);
        EXPECT_EQ(f.name(), QStringLiteral("frm") + suffix);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.caption(), QString::fromLatin1(k.window));
        EXPECT_EQ(f[QStringLiteral("fra") + suffix].caption(), QString::fromLatin1(k.frame));
        forms::Control& tabs = f[QStringLiteral("tab") + suffix];
        // Stops before tabCaption(3) is asked of a strip with fewer pages.
        ASSERT_EQ(tabs.tabCount(), 4);
        EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
        EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Exhaust System"));
        EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("Control Equipment"));
        EXPECT_EQ(tabs.tabCaption(3), QStringLiteral("QC Results"));
        // In Description Edit Mode the exhaust and control pages are open. The activity test below
        // expects both closed.
        EXPECT_TRUE(tabs.tabEnabled(1));
        EXPECT_TRUE(tabs.tabEnabled(2));

        // Built in table order, to be compared with the form's creation order afterwards.
        QStringList order;
        for (const FieldRow& row : *k.rows) {
            SCOPED_TRACE(row.control);
            forms::Control& c = f[QString::fromLatin1(row.control)];
            order << c.name();
            // Description Edit Mode hides the month's boxes.
            EXPECT_EQ(c.visible(), !row.monthly);
            // Every combo in the tables must use the drop-down-list style.
            if (c.kind() == forms::Kind::ComboBox) {
                EXPECT_TRUE(c.dropDownList());
            }
            // Every box lies on its page, inside the tab strip.
            const forms::Geometry g = c.geometry();
            // Each input must start at least 360 down, and its right and bottom edges must fall
            // within the tab strip's own width and height.
            EXPECT_GE(g.top, 360);
            EXPECT_LE(g.left + g.width, tabs.geometry().width);
            EXPECT_LE(g.top + g.height, tabs.geometry().height);
        }
        // Creation order from f.controls() stands for the Tab-key order here. An extra input on a
        // page, a missing one or a reordered one makes the two lists differ.
        QStringList created;
        for (const forms::Control* c : f.controls())
            if (isInput(*c))
                created << c->name();
        EXPECT_EQ(created, order);

        // The status check box sits on Frame1, not on a tab page, so isInput skips it and it needs
        // its own check.
        forms::Control& status = f[QStringLiteral("chk") + suffix + QStringLiteral("_Status")];
        EXPECT_EQ(status.parentName(), QStringLiteral("Frame1"));
        EXPECT_EQ(status.caption(), QStringLiteral("No Emissions to Report"));
        EXPECT_EQ(inv.results().columns(), (QStringList{"Field Name", "Error Description", "Operator Comment"}));
        // Page 3 is the QC Results tab, matching the captions checked above.
        EXPECT_EQ(inv.results().page(), 3);
        EXPECT_EQ(f[QStringLiteral("cmd") + suffix + QStringLiteral("_EditQCComment")].caption(),
                  QStringLiteral("Edit QC Comment"));
        // The failure message prints whatever the application tried to show, so an unexpected
        // dialog is visible in the test log.
        EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    }
}

// Fixed combo items and text limits for one instance of each screen, all in Description Edit Mode.
TEST(CombustionScreens, ListItemsAndLimits) {
    EquipmentInventory boiler(QStringLiteral("BOI"));
    boiler.start();
    boiler.showDescription();
    EXPECT_EQ(boiler.c("cmbBOI_FuelType").listItems(),
              (QStringList{"Natural Gas", "Process Gas", "Waste Gas", "Waste Oil", "Diesel"}));
    EXPECT_EQ(boiler.c("cmbBOI_EmissionControls").listItems(), (QStringList{"None", "Low NOx Burner", "Flu Gas Recirc"}));
    EXPECT_EQ(boiler.c("cmbBOI_OtherControlDevice").listItems(), (QStringList{"Yes", "No"}));
    EXPECT_EQ(boiler.c("txtBOI_Comments").maxLength(), 255);
    EXPECT_EQ(boiler.c("txtBOI_OtherControlDesc").maxLength(), 255);

    EquipmentInventory engine(QStringLiteral("NGE"));
    engine.start();
    engine.showDescription();
    EXPECT_EQ(engine.c("cmbNGE_EngineStrokeCycle").listItems(), (QStringList{"2-Cycle", "4-Cycle"}));
    EXPECT_EQ(engine.c("cmbNGE_EngineBurnType").listItems(), (QStringList{"Lean", "Clean", "Rich"}));
    EXPECT_EQ(engine.c("cmbNGE_ExhaustEmissionControls").listItems(),
              (QStringList{"None", "Selective Catalytic Reduction (SCR)"}));

    EquipmentInventory rig(QStringLiteral("DRI"));
    rig.start();
    rig.showDescription();
    // The rig's equipment box is one of its month rows; its limit is 100, against 255 for the
    // boiler's comment boxes.
    EXPECT_EQ(rig.c("txtJAC_DrillingEquipment").maxLength(), 100);
    EXPECT_EQ(rig.c("lblJAC_DrillingRigIfApplicable").caption(), QStringLiteral("(if applicable)"));
    // The label belongs to a month box, so like that box it is hidden in Description Edit Mode.
    EXPECT_FALSE(rig.c("lblJAC_DrillingRigIfApplicable").visible());
}

// After showMonth(1), every row of every table is visible, description rows included. The exhaust
// and control pages are disabled, while General Information and QC Results stay open.
TEST(CombustionScreens, ActivityEditModeShowsTheMonthAndClosesTheDescriptionPages) {
    for (const ScreenCase& k : kScreens) {
        SCOPED_TRACE(k.code);
        EquipmentInventory inv(QString::fromLatin1(k.code));
        inv.start();
        inv.showMonth(1);
        forms::Form& f = inv.screen();
        for (const FieldRow& row : *k.rows)
            EXPECT_TRUE(f[QString::fromLatin1(row.control)].visible()) << row.control;
        const QString suffix = QString::fromLatin1(inv.equipType.suffix);
        forms::Control& tabs = f[QStringLiteral("tab") + suffix];
        EXPECT_TRUE(tabs.tabEnabled(0));
        EXPECT_FALSE(tabs.tabEnabled(1));
        EXPECT_FALSE(tabs.tabEnabled(2));
        EXPECT_TRUE(tabs.tabEnabled(3));
        // Frame1 carries the status box and appears only while editing a month, as
        // LockAndUnlockByMode checks.
        EXPECT_FALSE(f[QStringLiteral("Frame1")].visible());   // only while editing
        EXPECT_EQ(f[QStringLiteral("lbl") + suffix + QStringLiteral("_QCDate")].caption(),
                  QStringLiteral("Date of Last QC: "));
    }
}

// The looks: read-only while browsing; while editing, the current mode's inputs (the drilling
// equipment's of both modes), the focus on the mode's first box.
TEST(CombustionScreens, LockAndUnlockByMode) {
    // focus is the expected active control after Edit. bothModes marks a screen whose rows all
    // unlock on Edit whatever the mode.
    struct Case {
        const char* code;
        bool monthly;
        const char* focus;
        bool bothModes;
    };
    // The drilling equipment's description box lies on the exhaust page, not on the page shown,
    // which has no box open in that mode: the page tabs take the keyboard.
    const Case cases[] = {{"BOI", false, "txtBOI_HeatInputRate", false}, {"BOI", true, "txtBOI_HrsOperated", false},
                          {"DRI", false, "tabJAC", true}, {"DRI", true, "txtJAC_HrsOperated", true},
                          {"NGE", false, "txtNGE_OperatingHP", false}, {"NGE", true, "txtNGE_HrsOperated", false}};
    // Each case runs on a fresh inventory, so the lock state of one case cannot leak into the
    // next.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + (k.monthly ? " month" : " description"));
        EquipmentInventory inv(QString::fromLatin1(k.code));
        // The stored values must exist before start() so the screen loads a real record.
        test::storeValid(inv);
        inv.start();
        inv.show(k.monthly);
        const ScreenCase& screen = *std::find_if(std::begin(kScreens), std::end(kScreens), [&](const ScreenCase& s) {
            return QLatin1String(s.code) == QLatin1String(k.code);
        });
        const QString suffix = QString::fromLatin1(inv.equipType.suffix);
        forms::Control& frame = inv.screen()[QStringLiteral("fra") + suffix];
        for (const FieldRow& row : *screen.rows) {
            // While browsing, every row is locked and locked-coloured, whichever mode is shown.
            EXPECT_TRUE(inv.c(row.control).locked()) << row.control;
            EXPECT_EQ(inv.c(row.control).backColor(), LockedColor) << row.control;
        }
        EXPECT_TRUE(inv.results().locked());   // read-only: no selection while browsing
        EXPECT_FALSE(inv.screen()[QStringLiteral("cmd") + suffix + QStringLiteral("_EditQCComment")].enabled());

        // Edit marks the frame with the " - EDIT DATA" suffix, foreColor 0xC0 and italics. Cancel
        // must restore the plain caption and foreColor 0.
        inv.press("cmdEdit");
        EXPECT_EQ(frame.caption(), QString::fromLatin1(screen.frame) + QStringLiteral(" - EDIT DATA"));
        EXPECT_EQ(frame.foreColor(), 0xC0u);
        EXPECT_TRUE(frame.fontItalic());
        for (const FieldRow& row : *screen.rows) {
            // The boiler's oil boxes of a gas month are the fuel switch's (below).
            if (k.monthly && QLatin1String(row.control).endsWith(QLatin1String("Oil")))
                continue;
            // A row stays locked when its mode differs from the shown one, unless bothModes is
            // set. Example: boiler month, txtBOI_HeatInputRate is a description row (false !=
            // true), so it stays locked. On the rig, every row unlocks.
            EXPECT_EQ(inv.c(row.control).locked(), !k.bothModes && row.monthly != k.monthly) << row.control;
        }
        // Matches the first open box of the mode in Tab order, or the strip when the page shown
        // has no open box.
        EXPECT_EQ(inv.screen().activeName(), QString::fromLatin1(k.focus));
        EXPECT_TRUE(inv.results().enabled());
        // Frame1 is shown only while editing a month, never while editing a description.
        EXPECT_EQ(inv.screen()[QStringLiteral("Frame1")].visible(), k.monthly);

        inv.press("cmdCancel");
        EXPECT_EQ(frame.caption(), QString::fromLatin1(screen.frame));
        EXPECT_FALSE(frame.fontItalic());
        EXPECT_EQ(frame.foreColor(), 0u);
    }
}

// The fuel-type switch of the boiler: by fuel class and edit mode.
TEST(BoilerFuelSwitch, OpensTheBoxesOfTheFuelsClassByMode) {
    // Boxes tied to the gas class. The description's oil boxes are the oil counterparts, and the
    // month's oil boxes join them when an oil fuel is chosen.
    const QStringList gasDescription{"txtBOI_FuelH2SContent", "txtBOI_FuelHeatingValue", "txtBOI_MaxRatedFuelUsage",
                                     "txtBOI_FuelUsageRate"};
    const QStringList oilDescription{"txtBOI_FuelH2SContentOil", "txtBOI_FuelHeatingValueOil",
                                     "txtBOI_MaxRatedFuelUsageOil"};
    const QStringList oilMonth{"txtBOI_FuelUsageRateOil", "txtBOI_TotalFuelUsedOil"};
    struct Case {
        const char* fuel;   // stored code
        bool monthly;
        QStringList open;
        QStringList closed;   // disabled and locked-coloured; in a month also locked
    };
    // A null fuel acts like a gas fuel in both modes. Example "WO" description: the oil
    // description and oil month boxes open and the gas boxes close. The oil month boxes are open
    // but stay locked, because they are hidden in that mode.
    const Case cases[] = {
        {"NG", false, gasDescription, oilDescription},
        {nullptr, false, gasDescription, oilDescription},
        {"WO", false, oilDescription + oilMonth, gasDescription},
        {"D", false, oilDescription + oilMonth, gasDescription},
        {"PG", true, {"txtBOI_TotalFuelUsed"}, oilMonth},
        {nullptr, true, {"txtBOI_TotalFuelUsed"}, oilMonth},
        {"D", true, oilMonth, {"txtBOI_TotalFuelUsed"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.fuel ? k.fuel : "none") + (k.monthly ? " month" : " description"));
        EquipmentInventory inv(QStringLiteral("BOI"));
        test::storeValid(inv);
        // An empty QVariant stores Null, which is the "none" case in the trace.
        inv.setDesc("FUEL_TYP", k.fuel ? QVariant(QString::fromLatin1(k.fuel)) : QVariant());
        // Oil month values are stored so the month's oil boxes have data to show.
        inv.setMonthly("FUEL_USE_RATE_OIL", 100);
        inv.setMonthly("TOT_FUEL_USE_OIL", 1000);
        inv.start();
        inv.show(k.monthly);
        inv.press("cmdEdit");
        for (const QString& name : k.open) {
            forms::Control& c = inv.screen()[name];
            EXPECT_TRUE(c.enabled()) << name.toStdString();
            EXPECT_EQ(c.backColor(), EditableColor) << name.toStdString();
            // The month's oil boxes are hidden in Description Edit Mode and stay locked there.
            EXPECT_EQ(c.locked(), !k.monthly && oilMonth.contains(name)) << name.toStdString();
        }
        for (const QString& name : k.closed) {
            forms::Control& c = inv.screen()[name];
            EXPECT_FALSE(c.enabled()) << name.toStdString();
            EXPECT_EQ(c.backColor(), LockedColor) << name.toStdString();
            // In Description Edit Mode a closed box is only disabled and coloured; in a month it
            // is also locked.
            EXPECT_EQ(c.locked(), k.monthly) << name.toStdString();
        }
        // The heat input, the hours and the comment are not the switch's.
        EXPECT_TRUE(inv.c(k.monthly ? "txtBOI_HrsOperated" : "txtBOI_HeatInputRate").enabled());
    }
}

// The switch runs only while editing. The gas boxes keep their texts when greyed, and Save & Exit
// writes both the chosen code and those texts.
TEST(BoilerFuelSwitch, AChoiceWhileEditingSwitchesAndKeepsTheTexts) {
    EquipmentInventory inv(QStringLiteral("BOI"));
    test::storeValid(inv);
    inv.start();
    inv.showDescription();
    // Browsing: a choice switches nothing.
    inv.choose("cmbBOI_FuelType", QStringLiteral("Waste Oil"));
    // While browsing, the gas box keeps its enabled state after an oil choice.
    EXPECT_TRUE(inv.c("txtBOI_FuelH2SContent").enabled());
    inv.press("cmdCancel");

    inv.press("cmdEdit");
    inv.choose("cmbBOI_FuelType", QStringLiteral("Waste Oil"));
    for (const char* gas : {"txtBOI_FuelH2SContent", "txtBOI_FuelHeatingValue", "txtBOI_MaxRatedFuelUsage",
                            "txtBOI_FuelUsageRate"}) {
        EXPECT_FALSE(inv.c(gas).enabled()) << gas;
        EXPECT_EQ(inv.c(gas).backColor(), LockedColor) << gas;
    }
    // Disabling the box keeps its loaded text.
    EXPECT_EQ(inv.c("txtBOI_FuelHeatingValue").text(), QStringLiteral("1020"));
    EXPECT_TRUE(inv.c("txtBOI_FuelHeatingValueOil").enabled());
    // The other-control choice runs the switch again.
    inv.c("txtBOI_FuelH2SContent").setEnabled(true);
    inv.choose("cmbBOI_OtherControlDevice", QStringLiteral("Yes"));
    EXPECT_FALSE(inv.c("txtBOI_FuelH2SContent").enabled());
    EXPECT_TRUE(inv.c("txtBOI_OtherControlDesc").enabled());

    inv.press("cmdSaveExit");
    // The list text "Waste Oil" is stored as its code.
    EXPECT_EQ(inv.desc("FUEL_TYP").toString(), QStringLiteral("WO"));
    // The greyed gas boxes are saved with what they show.
    EXPECT_EQ(inv.desc("FUEL_HEAT_VAL").toDouble(), 1020.0);
    EXPECT_EQ(inv.desc("FUEL_H2S_CONTENT").toDouble(), 4.0);
}

TEST(BoilerMonth, LoadingBlanksTheOtherFuelsBoxesAndSavingStoresNull) {
    // Only a fuel that the list shows blanks the other fuel's boxes: with no fuel or a stored
    // code that is none of the items, which boxes belong to the other fuel is unknown, and an
    // unchanged save keeps every value.
    const QStringList oilBoxes{"txtBOI_FuelUsageRateOil", "txtBOI_TotalFuelUsedOil"};
    // The three month boxes the fuel class can blank; the hours box is outside the switch.
    const QStringList all{"txtBOI_TotalFuelUsed", "txtBOI_FuelUsageRateOil", "txtBOI_TotalFuelUsedOil"};
    struct Case {
        const char* fuel;
        QStringList blanked;
    };
    // Example: an oil fuel ("D" or "WO") blanks the gas total, a gas fuel ("NG" or "PG") blanks
    // both oil boxes, and "X" or Null blanks none.
    const Case cases[] = {
        {"D", {"txtBOI_TotalFuelUsed"}},
        {"WO", {"txtBOI_TotalFuelUsed"}},
        {"NG", oilBoxes},
        {"PG", oilBoxes},
        {"X", {}},
        {nullptr, {}},
    };
    // Pairs each month box with its column, so a blanked box can be traced to a Null in the store.
    const std::pair<const char*, const char*> columns[] = {{"txtBOI_TotalFuelUsed", "TOT_FUEL_USE"},
                                                           {"txtBOI_FuelUsageRateOil", "FUEL_USE_RATE_OIL"},
                                                           {"txtBOI_TotalFuelUsedOil", "TOT_FUEL_USE_OIL"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fuel ? k.fuel : "none");
        EquipmentInventory inv(QStringLiteral("BOI"));
        inv.setDesc("FUEL_TYP", k.fuel ? QVariant(QString::fromLatin1(k.fuel)) : QVariant());
        inv.setMonthly("OP_HR", 700);
        inv.setMonthly("TOT_FUEL_USE", 5000);
        inv.setMonthly("FUEL_USE_RATE_OIL", 100);
        inv.setMonthly("TOT_FUEL_USE_OIL", 1000);
        inv.start();
        inv.showMonth(1);
        // A box is empty after loading exactly when its fuel class is not the chosen one.
        for (const QString& name : all)
            EXPECT_EQ(inv.screen()[name].text().isEmpty(), k.blanked.contains(name)) << name.toStdString();
        inv.press("cmdEdit");
        inv.press("cmdSaveExit");
        // An unchanged save writes Null exactly for the blanked boxes and leaves the others'
        // stored values.
        for (const auto& [box, column] : columns)
            EXPECT_EQ(inv.monthly(column).isNull(), k.blanked.contains(QString::fromLatin1(box))) << column;
        EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 700.0);
        // Month saves never touch the stored fuel code, even an unknown or Null one.
        EXPECT_EQ(inv.desc("FUEL_TYP"), k.fuel ? QVariant(QString::fromLatin1(k.fuel)) : QVariant());
    }
}

// Stored codes and texts as the lists show them, and back.
class CombustionLists : public ::testing::TestWithParam<ListCase> {};

// Each case below loads a stored value into its combo and checks the shown index, then saves a
// choice and checks what is stored.
TEST_P(CombustionLists, LoadTheStoredValueAndSaveTheChoice) {
    test::RunListCase(GetParam());
}

// From the entries: a stored value that matches no item shows index -1 and, with no text chosen,
// is saved back unchanged, as with "X" to -1 to "X". The rig's device maps "Yes" to -1 and "No" to
// 0, so a stored 0 shows index 1. The engine's emission list stores the full item text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombustionLists,
    ::testing::Values(
        ListCase{"FuelNG", "BOI", "FUEL_TYP", "NG", "cmbBOI_FuelType", 0, "D", "Diesel"},
        ListCase{"FuelPG", "BOI", "FUEL_TYP", "PG", "cmbBOI_FuelType", 1, "WG", "Waste Gas"},
        ListCase{"FuelWO", "BOI", "FUEL_TYP", "WO", "cmbBOI_FuelType", 3, "NG", "Natural Gas"},
        ListCase{"FuelD", "BOI", "FUEL_TYP", "D", "cmbBOI_FuelType", 4, "PG", "Process Gas"},
        ListCase{"FuelUnknownKept", "BOI", "FUEL_TYP", "X", "cmbBOI_FuelType", -1, "X", nullptr},
        ListCase{"FuelNullKept", "BOI", "FUEL_TYP", QVariant(), "cmbBOI_FuelType", -1, QVariant(), nullptr},
        ListCase{"EmissionL", "BOI", "EMIS_CTRL", "L", "cmbBOI_EmissionControls", 1, "F", "Flu Gas Recirc"},
        ListCase{"EmissionNone", "BOI", "EMIS_CTRL", "N", "cmbBOI_EmissionControls", 0, "N", nullptr},
        ListCase{"DeviceNullKeptNull", "BOI", "OTH_CTRL_DEVICE", QVariant(), "cmbBOI_OtherControlDevice", -1, QVariant(),
                 nullptr},
        ListCase{"DeviceNo", "DRI", "OTH_CTRL_DEVICE", QVariant(), "cmbJAC_OtherControlDevice", -1, 0, "No"},
        ListCase{"DeviceYes", "DRI", "OTH_CTRL_DEVICE", 0, "cmbJAC_OtherControlDevice", 1, -1, "Yes"},
        ListCase{"Stroke4", "NGE", "ENGINE_STROKE_CYCLE", "2", "cmbNGE_EngineStrokeCycle", 0, "4", "4-Cycle"},
        ListCase{"StrokeUnknownKept", "NGE", "ENGINE_STROKE_CYCLE", "6", "cmbNGE_EngineStrokeCycle", -1, "6", nullptr},
        ListCase{"BurnRich", "NGE", "ENGINE_BURN_TYP", "C", "cmbNGE_EngineBurnType", 1, "R", "Rich"},
        ListCase{"BurnUnknownKept", "NGE", "ENGINE_BURN_TYP", "X", "cmbNGE_EngineBurnType", -1, "X", nullptr},
        ListCase{"EmissionSCR", "NGE", "EMISSION_CONTROLS", "Selective Catalytic Reduction (SCR)",
                 "cmbNGE_ExhaustEmissionControls", 1, "None", "None"},
        ListCase{"EmissionNullStaysNull", "NGE", "EMISSION_CONTROLS", QVariant(), "cmbNGE_ExhaustEmissionControls", -1,
                 QVariant(), nullptr},
        ListCase{"EmissionUnknownKept", "NGE", "EMISSION_CONTROLS", "Catalyst", "cmbNGE_ExhaustEmissionControls", -1,
                 "Catalyst", nullptr}),
    test::listCaseName);

// A save writes the current mode's fields only, numbers as numbers and other texts as Null.
TEST(CombustionSave, EachModeWritesItsOwnFields) {
    // One engine record, edited first as month 1 and then as its description, checking that each
    // save leaves the other mode's columns alone.
    EquipmentInventory inv(QStringLiteral("NGE"));
    test::storeValid(inv);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtNGE_HrsOperated", QStringLiteral("12.5"));
    // Text that is not a number in a number box is saved as Null.
    inv.type("txtNGE_TotalFuelUsed", QStringLiteral("abc"));
    inv.type("txtNGE_Comments", QStringLiteral("overhaul"));
    // setText bypasses typing, so the value reaches the box but the month save must not write it.
    inv.c("txtNGE_MaxHP").setText(QStringLiteral("99"));   // locked: a description box is not saved in a month
    // A checked status box saves EA_STATUS as "I" and shows the no-emissions label after saving.
    inv.c("chkNGE_Status").setValue(1);
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 12.5);
    EXPECT_TRUE(inv.monthly("TOT_FUEL_USE").isNull());
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("overhaul"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    // Still the stored value, not the 99 put in the locked box.
    EXPECT_EQ(inv.desc("MAX_HP").toDouble(), 1500.0);

    inv.press("cmdCancel");
    // Cancel ends editing before switching, so the description is shown fresh.
    inv.switchMode();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.type("txtNGE_Mfr", QStringLiteral("Caterpillar"));
    // An empty text in a text box is saved as Null.
    inv.type("txtNGE_Model", QString());
    inv.type("txtNGE_MaxHP", QStringLiteral("abc"));
    inv.type("txtNGE_ExhaustOutletAngle", QStringLiteral("45"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("MFG").toString(), QStringLiteral("Caterpillar"));
    EXPECT_TRUE(inv.desc("model").isNull());
    EXPECT_TRUE(inv.desc("MAX_HP").isNull());
    EXPECT_EQ(inv.desc("EXH_OUT_ANGLE").toDouble(), 45.0);
    // The description save left the month's saved hours as they were.
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 12.5);
}

// Rig month and description saved in turn. Boxes left alone, including one on a closed page, keep
// their stored values through a save.
TEST(CombustionSave, TheDrillingMonthAndDescriptionRoundTrip) {
    EquipmentInventory inv(QStringLiteral("DRI"));
    test::storeValid(inv);
    inv.setMonthly("DRILLING_EQUIPMENT", QStringLiteral("Ocean Star"));
    // Stored -1 means "Yes" for the rig's device, so the description box loads open once editing
    // starts.
    inv.setDescs("OTH_CTRL_DEVICE = -1, OTH_CTRL_DESC = 'SCR', OTH_CTRL_EFFIC_NOX = 85.5");
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("txtJAC_DrillingEquipment").text(), QStringLiteral("Ocean Star"));
    EXPECT_EQ(inv.c("txtJAC_DieselUsage").text(), QStringLiteral("400"));
    // A value on a disabled page is still loaded into its box.
    EXPECT_EQ(inv.c("txtJAC_ExhaustOutletHgt").text(), QStringLiteral("60"));   // on a closed page
    inv.press("cmdEdit");
    inv.type("txtJAC_DrillingEquipment", QString());
    // The thousands separator is accepted: "1,250" is saved as 1250.
    inv.type("txtJAC_GasolineUsage", QStringLiteral("1,250"));
    inv.press("cmdSaveExit");
    EXPECT_TRUE(inv.monthly("DRILLING_EQUIPMENT").isNull());
    EXPECT_EQ(inv.monthly("GASOLINE_USE").toDouble(), 1250.0);
    // Left untouched in the edit, so the stored value is written back unchanged.
    EXPECT_EQ(inv.monthly("NG_USE").toDouble(), 900.0);

    inv.switchMode();
    inv.showDescription();
    EXPECT_EQ(inv.c("cmbJAC_OtherControlDevice").text(), QStringLiteral("Yes"));
    EXPECT_EQ(inv.c("txtJAC_OtherControlEffNOx").text(), QStringLiteral("85.5"));
    inv.press("cmdEdit");
    EXPECT_TRUE(inv.c("txtJAC_OtherControlDesc").enabled());
    // Choosing "No" greys the description box but keeps its text, which the save then stores.
    inv.choose("cmbJAC_OtherControlDevice", QStringLiteral("No"));
    EXPECT_FALSE(inv.c("txtJAC_OtherControlDesc").enabled());
    EXPECT_EQ(inv.c("txtJAC_OtherControlDesc").backColor(), LockedColor);
    inv.press("cmdSaveExit");
    // "No" is stored as 0, matching the list cases above.
    EXPECT_EQ(inv.desc("OTH_CTRL_DEVICE").toInt(), 0);
    EXPECT_EQ(inv.desc("OTH_CTRL_DESC").toString(), QStringLiteral("SCR"));
    EXPECT_EQ(inv.desc("EXH_OUT_HGT").toDouble(), 60.0);
}

// The shown page is remembered per mode: moving to another record in the same mode keeps it, while
// the month view starts on its own page.
TEST(CombustionScreens, TheRememberedPageIsPerModeAndType) {
    EquipmentInventory inv(QStringLiteral("BOI"));
    // A second boiler gives a tree node to click, so the record changes while staying in
    // Description Edit Mode.
    inv.app.seedEquipment(inv.pd, QStringLiteral("BOI"), QStringLiteral("B2"), 2);
    inv.start();
    inv.showDescription();
    inv.c("tabBOI").setTab(1);
    inv.click(inv.descriptionNode(QStringLiteral("B2")));
    EXPECT_EQ(inv.c("tabBOI").tab(), 1);
    inv.switchMode();
    inv.showMonth(1);
    // The month view did not take the description's page.
    EXPECT_EQ(inv.c("tabBOI").tab(), 0);
    // The description's remembered page is held in TabMemoryDesc.
    EXPECT_EQ(inv.s.nav.TabMemoryDesc[2], 1);
}

}  // namespace
}  // namespace tulve
