// The engine's own rules, tested once on a type made up for these tests: a screen over the
// storage tank's tables (code "STO") that uses every kind of row, rule, setting and hook the
// engine offers. No real type's table is restated here; the real types test their own rows.
#include "core/qc_run.h"
#include "core/qc_store.h"
#include "equipment/engine.h"
#include "tests/equipment/equipment_fixture.h"
#include "tests/equipment/focus_order.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using forms::Kind;
using test::EquipmentInventory;

// Control names that the type's table, its check rows, its rules, its module and the tests below
// all refer to. A change to one of these must match the table entries that create those controls.
const QString kShape = QStringLiteral("cmbSTO_Shape");
const QString kRoof = QStringLiteral("cmbSTO_Roof");
const QString kDest = QStringLiteral("cmbSTO_Dest");
const QString kFlash = QStringLiteral("cmbSTO_Flash");
const QString kThru = QStringLiteral("txtSTO_Thru");
// The exact message texts that findings are compared against. For example, range("0 to 50") gives
// "Value not in expected range (0 to 50)", which is the text the Diameter row files for a stored
// 60.
const QString kBlank = QStringLiteral("Required field left blank");

QString range(const char* bounds) {
    return QStringLiteral("Value not in expected range (") + QString::fromLatin1(bounds) + QLatin1Char(')');
}

// Builds the made-up type's whole table: settings, headings, fields, enabling rules and three
// check groups. It returns the table by value, so each Synthetic holds its own copy, and that
// copy's adjust callback can change settings or fields before the module reads them.
EquipmentScreenType syntheticType() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    // The code "STO" must match the code the Synthetic inventory is made for and the key its
    // module is registered under. The tests find the screen's own controls by names that carry it,
    // such as frmSTO, fraSTO, tabSTO and lvwSTO_QCResults.
    st.code = QStringLiteral("STO");
    st.windowCaption = QStringLiteral("Test Tanks");
    st.titleBar = false;
    st.frameCaption = QStringLiteral("Test Tank");
    st.editCaption = QStringLiteral("Test Tank - EDIT DATA");
    st.initCaptionDescription = QStringLiteral("Tanks - DESCRIPTION EDIT MODE");
    st.initCaptionActivity = QStringLiteral("Tanks - ACTIVITY EDIT MODE");
    st.captionBold = true;
    st.editCaptionItalic = true;
    st.pages = {QStringLiteral("General"), QStringLiteral("Routing"), QStringLiteral("QC Results")};
    // An index into pages: 2 is "QC Results". Likewise, descriptionOnlyPages' 1 is "Routing", the
    // page that holds the destination, receiver and exit temperature.
    st.resultsPage = 2;
    st.descriptionOnlyPages = {1};
    // The box that Edit Data focuses in each mode. The editing test expects txtSTO_Thru to be
    // active after Edit in Activity Edit Mode. The settings test clears the Description one and
    // then expects focus on the first unlocked box.
    st.focusDescription = kShape;
    st.focusActivity = kThru;
    st.qcDateBlanks = 11;
    // A taller screen than usual. The layout test expects the tab control to grow by 1240 to 6520,
    // and the status frame to move down by the same 1240 to 6820.
    st.screenHeight = 7600;
    // Each column is four numbers. The layout test reads the first as the label's left (120), the
    // third as the box's left (2200), and on page 1 the fourth as the box's width (1800). Page 0's
    // rows start at 600 and are 420 apart. Page 1 gives neither, so it falls back on a top of 480
    // and a row height of 510, which puts the receiver on row 1 at 990.
    st.pageGrids = {{.page = 0, .columns = {{120, 2000, 2200, 1000}, {4260, 2000, 6340, 1000}}, .top = 600, .rowHeight = 420},
                    {.page = 1, .columns = {{120, 2700, 2880, 1800}}}};
    // The receivers are filled once the destination is shown, then the receiver is loaded.
    st.loadOrder = {{LoadStep::What::DescriptionLists},
                    {LoadStep::What::Hook, QStringLiteral("FillReceivers")},
                    {LoadStep::What::Field, QStringLiteral("cmbSTO_Receiver")},
                    {LoadStep::What::EquipmentMonth},
                    {LoadStep::What::TypeActivity},
                    {LoadStep::What::QCDate},
                    {LoadStep::What::DescriptionBoxes}};

    // Two bold headings on row 0 of page 0: one in grid column 0 and one in column 1. The month
    // heading is shown only in Activity Edit Mode, which the layout and editing tests check in
    // each mode.
    t.labels = {{.name = QStringLiteral("lblSTO_ShellHeading"), .caption = QStringLiteral("Tank Shell"), .page = 0,
                 .place = {0, 0}, .bold = true},
                {.name = QStringLiteral("lblSTO_MonthHeading"), .caption = QStringLiteral("This Month"), .page = 0,
                 .place = {1, 0}, .bold = true, .onlyIn = FieldMode::Activity}};
    // A field with no place takes the next row of the column before it. Shape is {0,1}, so
    // Diameter and Height land on rows 2 and 3. Liquid's {1} follows Throughput's {1,1} onto row 2
    // of column 1. Code fields map items to codes, so a stored "R" shows "Square". Converters
    // decide how Null and odd values load and save, and the binding test checks each one. A hidden
    // field gets no label and no row. The unbound Note box stores nothing.
    t.fields = {
        {.bound = {.control = kShape, .kind = Kind::ComboBox, .caption = QStringLiteral("Shape:"),
                   .tag = QStringLiteral("Tank Shape"), .column = QStringLiteral("TANK_SHAPE"), .stored = Stored::Code,
                   .items = {QStringLiteral("Round"), QStringLiteral("Square")},
                   .codes = {QStringLiteral("C"), QStringLiteral("R")}, .page = 0}, .place = {0, 1}},
        {.bound = {.control = QStringLiteral("txtSTO_Diam"), .caption = QStringLiteral("Diameter:"),
                   .unit = QStringLiteral("ft"), .tag = QStringLiteral("Diameter"),
                   .column = QStringLiteral("TANK_SHELL_DIAM"), .stored = Stored::Number, .page = 0},
         .storeNullWhen = Condition::ShowsNot(kShape, QStringLiteral("Round"))},
        {.bound = {.control = QStringLiteral("txtSTO_Height"), .caption = QStringLiteral("Height:"),
                   .unit = QStringLiteral("ft"), .tag = QStringLiteral("Height"),
                   .column = QStringLiteral("TANK_SHELL_HGT"), .stored = Stored::Number, .page = 0}},
        {.bound = {.control = kRoof, .kind = Kind::ComboBox, .caption = QStringLiteral("Fixed Roof?"),
                   .tag = QStringLiteral("Fixed Roof"), .column = QStringLiteral("FIXED_ROOF"),
                   .stored = Stored::YesNoBoolean, .items = {QStringLiteral("Yes"), QStringLiteral("No")}, .page = 0}},
        {.bound = {.control = QStringLiteral("txtSTO_RoofHgt"), .caption = QStringLiteral("Roof Height:"),
                   .tag = QStringLiteral("Roof Height"), .column = QStringLiteral("TANK_ROOF_HGT"),
                   .stored = Stored::Number, .page = 0}},
        {.bound = {.control = kFlash, .kind = Kind::ComboBox, .caption = QStringLiteral("Flash Tank?"),
                   .tag = QStringLiteral("Flash Tank"), .column = QStringLiteral("IS_EQUIPPED_WITH_FLASH_TANK"),
                   .stored = Stored::Text, .converter = &converters::EmptyTextForNull(),
                   .items = {QStringLiteral("No"), QStringLiteral("Yes")}, .page = 0}, .maxLength = 5,
         .editableList = true},
        {.bound = {.control = QStringLiteral("cmbSTO_Paint"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Paint:"), .tag = QStringLiteral("Paint"),
                   .column = QStringLiteral("TANK_PAINT_COLOR"), .stored = Stored::Text, .converter = nullptr,
                   .items = {QStringLiteral("White"), QStringLiteral("Grey")}, .page = 0}},
        {.bound = {.control = QStringLiteral("cmbSTO_Condition"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Condition:"), .tag = QStringLiteral("Condition"),
                   .column = QStringLiteral("TANK_PAINT_CND"), .stored = Stored::Text,
                   .items = {QStringLiteral("Good"), QStringLiteral("Poor")}, .page = 0}, .choiceHook = true},
        {.bound = {.control = QStringLiteral("txtSTO_Vacuum"), .caption = QStringLiteral("Vacuum:"),
                   .tag = QStringLiteral("Vacuum"), .column = QStringLiteral("BREATH_VEN_VAC"),
                   .stored = Stored::Number, .page = 0}, .lockedAlways = true},
        {.bound = {.control = QStringLiteral("txtSTO_Pressure"), .column = QStringLiteral("BREATH_VEN_PRES"),
                   .stored = Stored::Number, .page = 0}, .hidden = true},
        {.bound = {.control = QStringLiteral("txtSTO_Width"), .caption = QStringLiteral("Width:"),
                   .column = QStringLiteral("TANK_SHELL_WIDTH1"), .stored = Stored::Number,
                   .converter = &converters::ConstantNull(), .page = 0}},
        {.bound = {.control = QStringLiteral("txtSTO_Note"), .caption = QStringLiteral("Note:"),
                   .stored = Stored::Number, .page = 0}, .lostFocusHook = true},
        {.bound = {.control = QStringLiteral("optSTO_Device"), .kind = Kind::OptionButton,
                   .caption = QStringLiteral("Device fitted"), .column = QStringLiteral("OTH_CTRL_DEVICE"),
                   .stored = Stored::Number, .converter = &converters::OptionFlag(), .page = 0}},

        {.bound = {.control = kDest, .kind = Kind::ComboBox, .caption = QStringLiteral("Destination:"),
                   .tag = QStringLiteral("Destination"), .column = QStringLiteral("EMIS_DEST"), .stored = Stored::Code,
                   .items = {QStringLiteral("Vented Locally"), QStringLiteral("Flared Locally"),
                             QStringLiteral("Vented Remotely"), QStringLiteral("Flared Remotely")},
                   .codes = {QStringLiteral("VL"), QStringLiteral("FL"), QStringLiteral("VR"), QStringLiteral("FR")},
                   .page = 1}, .place = {0, 0}},
        {.bound = {.control = QStringLiteral("cmbSTO_Receiver"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Receiver:"), .tag = QStringLiteral("Receiver"),
                   .column = QStringLiteral("SENT_TO_ID"), .stored = Stored::Number,
                   .converter = &converters::ReceiverReference(), .page = 1}, .runTimeItems = true},
        {.bound = {.control = QStringLiteral("txtSTO_ExitT"), .caption = QStringLiteral("Exit Temperature:"),
                   .tag = QStringLiteral("Exit Temperature"), .column = QStringLiteral("EXH_OUT_EXIT_TEMP"),
                   .stored = Stored::Number, .page = 1}},

        {.bound = {.control = kThru, .caption = QStringLiteral("Throughput:"), .tag = QStringLiteral("Throughput"),
                   .mode = FieldMode::Activity, .column = QStringLiteral("THRUPUT"), .stored = Stored::Number,
                   .page = 0}, .source = Source::TypeActivity, .place = {1, 1}},
        {.bound = {.control = QStringLiteral("txtSTO_Liquid"), .caption = QStringLiteral("Liquid Height:"),
                   .tag = QStringLiteral("Liquid Height"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("TANK_AVG_LIQ_HGT"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {1}},
        {.bound = {.control = QStringLiteral("txtSTO_Vapor"), .caption = QStringLiteral("Vapor Percent:"),
                   .tag = QStringLiteral("Vapor Percent"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("TANK_VAPWGT_PVOC"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {1}},
        {.bound = {.control = QStringLiteral("txtSTO_Comments"), .caption = QStringLiteral("Comments:"),
                   .mode = FieldMode::Activity, .column = QStringLiteral("EA_COMNT_TXT"), .stored = Stored::Text,
                   .multiLine = true, .page = 0, .labelAt = {4260, 3000, 2000, 285},
                   .boxAt = {4260, 3300, 4000, 1000}}, .source = Source::EquipmentMonth, .maxLength = 255},
        {.bound = {.control = QStringLiteral("chkSTO_Status"), .kind = Kind::CheckBox,
                   .caption = QStringLiteral("No Emissions to Report"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("EA_STATUS"), .stored = Stored::MonthStatus,
                   .parent = QStringLiteral("Frame1"), .page = 0, .boxAt = {120, 180, 2700, 285}},
         .source = Source::EquipmentMonth},
    };

    // How the four rules differ, as the enabling test shows. Roof changes both Enabled and Locked,
    // empties the box when off, and runs the before and after rule hooks. Receiver only locks, and
    // it empties only when a choice closes it. Exit applies on every choice, even while browsing,
    // but only in Description Edit Mode. PaintFollowsFlash is applied only at lock, never at
    // unlock or on a choice.
    t.rules = {
        {.name = QStringLiteral("Roof"), .controls = {QStringLiteral("txtSTO_RoofHgt")},
         .when = Condition::Shows(kRoof, QStringLiteral("Yes")), .changes = EnablingRule::Changes::Both,
         .off = EnablingRule::WhenOff::Empty, .hooks = true},
        {.name = QStringLiteral("Receiver"), .controls = {QStringLiteral("cmbSTO_Receiver")},
         .when = Condition::ShowsOneOf(kDest, {QStringLiteral("Vented Remotely"), QStringLiteral("Flared Remotely")}),
         .changes = EnablingRule::Changes::Locked, .off = EnablingRule::WhenOff::EmptyOnChoice},
        {.name = QStringLiteral("Exit"), .controls = {QStringLiteral("txtSTO_ExitT")},
         .when = Condition::Shows(kDest, QStringLiteral("Vented Locally")),
         .onChoice = EnablingRule::OnChoice::Always, .onlyIn = FieldMode::Description},
        {.name = QStringLiteral("PaintFollowsFlash"), .controls = {QStringLiteral("cmbSTO_Paint")},
         .when = Condition::Shows(kFlash, QStringLiteral("No")), .onUnlock = EnablingRule::OnUnlock::Never,
         .onChoice = EnablingRule::OnChoice::Never, .onLock = true},
    };

    // Rows run in order, and a later row on the same control can replace an earlier row's message.
    // With a liquid height of 60 and a shell of 30, both Liquid rows fail, and the range message
    // is the one kept. The "off" settings decide what happens to a row's finding when its
    // condition does not hold: clear it, keep it, clear only its own message, or reset only the
    // colour.
    CheckGroup fields{QStringLiteral("CheckSTOFields")};
    fields.rows = {
        {.control = kShape, .rule = Rule::Required},
        {.control = QStringLiteral("txtSTO_Diam"),
         .rule = Rule::RequiredRange,
         .min = 0,
         .max = 50,
         .when = Condition::Shows(kShape, QStringLiteral("Round"))},
        {.control = QStringLiteral("txtSTO_Height"), .rule = Rule::EmptyNonNumeric},
        {.control = QStringLiteral("txtSTO_Height"),
         .rule = Rule::RequiredRange,
         .min = 2,
         .max = 50,
         .when = Condition::Shows(kShape, QStringLiteral("Square")),
         .off = FieldCheck::WhenOff::ClearOwnMessage},
        {.control = QStringLiteral("txtSTO_RoofHgt"),
         .rule = Rule::OptionalRange,
         .min = 0,
         .max = 20,
         .when = Condition::Shows(kRoof, QStringLiteral("Yes")),
         .off = FieldCheck::WhenOff::KeepFinding},
        {.bothModes = true, .control = kFlash, .rule = Rule::Required},
        {.mode = FieldMode::Activity,
         .control = QStringLiteral("txtSTO_Liquid"),
         .rule = Rule::Greater,
         .other = QStringLiteral("txtSTO_Height"),
         .blankIsZero = true,
         .message = QStringLiteral("Avg. Liquid Height > Shell Height"),
         .colourWithNext = true},
        {.mode = FieldMode::Activity,
         .control = QStringLiteral("txtSTO_Liquid"),
         .rule = Rule::RequiredRange,
         .min = 1,
         .max = 50},
        {.mode = FieldMode::Activity,
         .control = QStringLiteral("txtSTO_Vapor"),
         .rule = Rule::Positive,
         .when = Condition::Positive(kThru),
         .off = FieldCheck::WhenOff::ClearOwnMessage,
         .colourWithNext = true},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtSTO_Vapor"), .rule = Rule::Required},
        {.mode = FieldMode::Activity, .control = kThru, .rule = Rule::Hook, .hook = QStringLiteral("ThroughputLimit")},
    };
    // The Fails hook throws while the Synthetic's failing flag is set, and otherwise passes. When
    // it passes, the Condition row files a blank finding, because the stored paint condition is
    // Null. The error test relies on this pair, comparing the findings of a run that throws with
    // those of one that does not.
    CheckGroup failing{QStringLiteral("CheckSTOFailing")};
    failing.rows = {{.control = kDest, .rule = Rule::Hook, .hook = QStringLiteral("Fails")},
                    {.control = QStringLiteral("cmbSTO_Condition"), .rule = Rule::Required}};
    // The exit temperature is checked from 50 to 1100, but only for a locally vented destination.
    // Once the destination changes, ResetColour keeps any filed finding and only returns the box's
    // colour, which the "off resets the colour only" case checks.
    CheckGroup routing{QStringLiteral("CheckSTOEmisDest")};
    routing.rows = {{.control = QStringLiteral("txtSTO_ExitT"), .rule = Rule::RequiredRange, .min = 50, .max = 1100,
                     .when = Condition::Shows(kDest, QStringLiteral("Vented Locally")),
                     .off = FieldCheck::WhenOff::ResetColour}};
    // The groups are moved in, so the local CheckGroup objects are left empty. In the error test,
    // a throw from the failing group leaves none of the run's findings behind, including the
    // routing group's exit temperature finding.
    t.checks = {std::move(fields), std::move(failing), std::move(routing)};
    return t;
}

// The made-up type's code: a log of its hooks, the receivers it fills and its own checks.
class SyntheticModule : public EquipmentScreen {
public:
    // Holds references to the log and the failing flag that its Synthetic owns. The tests read the
    // log and flip the flag directly, and the module sees each change on its next hook or check.
    SyntheticModule(Session& s, const EquipmentScreenType& t, QStringList& log, bool& failing)
        : EquipmentScreen(s, t), log_(log), failing_(failing) {}

protected:
    // Each hook only appends its name, so the hooks test can compare the exact order in which the
    // engine calls them. That order is initialize, the load step, load, then lock on show, and the
    // rule hooks around unlock on Edit Data.
    void afterInitialize() override { log_ << QStringLiteral("afterInitialize"); }
    void afterLoad() override { log_ << QStringLiteral("afterLoad"); }
    void afterLock() override { log_ << QStringLiteral("afterLock"); }
    void afterUnlock() override { log_ << QStringLiteral("afterUnlock"); }
    void fieldLostFocus(const ScreenField& f) override { log_ << QStringLiteral("lostFocus ") + f.bound.control; }
    void fieldChosen(const ScreenField& f) override { log_ << QStringLiteral("chosen ") + f.bound.control; }
    void beforeRule(const EnablingRule& r) override { log_ << QStringLiteral("beforeRule ") + r.name; }
    void afterRule(const EnablingRule& r) override { log_ << QStringLiteral("afterRule ") + r.name; }
    // Runs for any step name. It logs the destination's text at that moment, then puts the
    // receiver items in place. A stored SENT_TO_ID of "VENV9" can then show "Vent: V9" when the
    // receiver field is loaded after this step.
    void loadStep(const QString& name) override {
        log_ << QStringLiteral("loadStep ") + name + QStringLiteral(" after ") + control(kDest).text();
        forms::Control& receivers = control(QStringLiteral("cmbSTO_Receiver"));
        receivers.setListItems({QStringLiteral("Vent: V9"), QStringLiteral("Flare: F9")});
    }
    // Serves both Hook rows. "Fails" throws a database error while the flag is set and otherwise
    // passes. Any other hook compares the box's number with 500, then files or clears the "Value
    // exceeds 500" finding under the box's tag and returns whether it filed one. A text that is no
    // number converts to 0, so it never counts as over.
    bool checkHook(const FieldCheck& row, const QcTarget& at) override {
        if (row.hook == QLatin1String("Fails")) {
            if (failing_)
                throw db::DbError(3021, QStringLiteral("No current record."));
            return false;
        }
        forms::Control& c = control(row.control);
        const bool over = c.text().toDouble() > 500;
        if (over)
            AddOrUpdateQCRecord(s_, at, c.tag(), QStringLiteral("Value exceeds 500"));
        else
            ClearQCRecordIfDesc(s_, at, c.tag(), QStringLiteral("Value exceeds 500"));
        return over;
    }

private:
    // References, not copies, so Synthetic must outlive the module and must not be copied.
    QStringList& log_;
    bool& failing_;
};

// An inventory with one piece of the made-up type ("S1"), its module registered.
struct Synthetic {
    // The members are built in declaration order, so the table, log and flag exist before inv. The
    // constructor's body adjusts type before any start, and the module factory reads type only
    // when a module is created.
    EquipmentScreenType type = syntheticType();
    QStringList log;
    bool failing = false;
    EquipmentInventory inv{QStringLiteral("STO")};

    // The optional adjust callback edits this Synthetic's own table, for example setting tabAfter
    // or qc settings, before the module is registered and the screen is shown.
    explicit Synthetic(const std::function<void(EquipmentScreenType&)>& adjust = {}) {
        if (adjust)
            adjust(type);
        // The factory captures this and passes references to type, log and failing into each
        // module it creates. That is why the copy constructor is deleted: a copy would leave the
        // registered factory pointing at the original.
        inv.app.s.services.equipment.add(QStringLiteral("STO"), [this](Session& s) {
            return std::make_unique<SyntheticModule>(s, type, log, failing);
        });
    }
    Synthetic(const Synthetic&) = delete;

    void start() { inv.start(); }
    // Shows the piece in the given mode, month 1 in Activity Edit Mode.
    void show(EditMode mode) {
        // Starts the inventory before showing. Activity Edit Mode always shows month 1, the month
        // the tests' setMonthly and setEquipMonth values use.
        start();
        if (mode == EditMode::Description)
            inv.showDescription();
        else
            inv.showMonth(1);
    }
    // A reference dynamic_cast throws std::bad_cast if the inventory's module is not an
    // EquipmentScreen, so a test fails loudly rather than calling through a wrong type.
    EquipmentScreen& module() { return dynamic_cast<EquipmentScreen&>(*inv.module()); }
    forms::Control& c(const QString& name) { return inv.screen()[name]; }
    // The text of a box or list, the value of a check box or option button.
    QString shown(const QString& name) {
        // Check boxes and option buttons have no useful text, so their value is turned into a
        // number instead. The option flag converter shows a stored -1 as "1".
        forms::Control& x = c(name);
        return x.kind() == Kind::CheckBox || x.kind() == Kind::OptionButton ? QString::number(x.value()) : x.text();
    }
};

// ---- conditions ----

TEST(EngineConditions, HoldAsTheScreenShows) {
    // A bare form with no session or table behind it. Conditions are tested only against what the
    // controls show.
    forms::Form f(QStringLiteral("frmTest"));
    forms::Control& list = f.add(Kind::ComboBox, QStringLiteral("cmbList"));
    list.setListItems({QStringLiteral("Yes"), QStringLiteral("No")});
    list.setText(QStringLiteral("Yes"));
    // Three spaces count as blank: the box is not Filled and lies within no bounds. "0" in the
    // next box is Filled but not Positive.
    f.add(Kind::TextBox, QStringLiteral("txtBlank")).setText(QStringLiteral("   "));
    f.add(Kind::TextBox, QStringLiteral("txtZero")).setText(QStringLiteral("0"));
    f.add(Kind::TextBox, QStringLiteral("txtFive")).setText(QStringLiteral("5"));
    f.add(Kind::CheckBox, QStringLiteral("chkSet")).setValue(1);
    f.add(Kind::OptionButton, QStringLiteral("optOff"));

    struct Case {
        const char* name;
        Condition condition;
        bool holds;
    };
    // Within includes its bounds, so 5 lies in 0 to 5 but not in 0 to 4.9. Running(status, hours)
    // holds only while the status control is clear and the hours box is positive. A control
    // missing from the form makes a condition false rather than failing.
    const Case cases[] = {
        {"always", Condition{}, true},
        {"shows its text", Condition::Shows("cmbList", "Yes"), true},
        {"shows another text", Condition::Shows("cmbList", "No"), false},
        {"shows one of several", Condition::ShowsOneOf("cmbList", {"No", "Yes"}), true},
        {"shows none of several", Condition::ShowsOneOf("cmbList", {"No", "Maybe"}), false},
        {"not a text it shows", Condition::ShowsNot("cmbList", "Yes"), false},
        {"not a text it does not show", Condition::ShowsNot("cmbList", "No"), true},
        {"an empty list is not Yes", Condition::ShowsNot("txtBlank", "Yes"), true},
        {"blanks are not filled", Condition::Filled("txtBlank"), false},
        {"filled", Condition::Filled("txtZero"), true},
        {"zero is not positive", Condition::Positive("txtZero"), false},
        {"positive", Condition::Positive("txtFive"), true},
        {"check box set", Condition::Set("chkSet"), true},
        {"option not set", Condition::Set("optOff"), false},
        {"any of them", Condition::AnyOf({Condition::Set("optOff"), Condition::Positive("txtFive")}), true},
        {"none of them", Condition::AnyOf({Condition::Set("optOff"), Condition::Positive("txtZero")}), false},
        {"all of them", Condition::AllOf({Condition::Filled("txtFive"), Condition::Positive("txtFive")}), true},
        {"one of them fails", Condition::AllOf({Condition::Filled("txtFive"), Condition::Set("optOff")}), false},
        {"negated", !Condition::Set("optOff"), true},
        {"within, at a bound", Condition::Within("txtFive", 0, 5), true},
        {"beyond the bounds", Condition::Within("txtFive", 0, 4.9), false},
        {"blanks are within nothing", Condition::Within("txtBlank", -1, 1), false},
        {"running: status clear, box positive", Condition::Running("optOff", "txtFive"), true},
        {"not running with no hours", Condition::Running("optOff", "txtZero"), false},
        {"not running with the status set", Condition::Running("chkSet", "txtFive"), false},
        {"a control that is not there", Condition::Filled("txtMissing"), false},
    };
    // Each case is checked on its own against the same form. The case name tells which one
    // differs.
    for (const Case& k : cases)
        EXPECT_EQ(k.condition.holds(f), k.holds) << k.name;
    // controls() lists every control a compound condition reads, in the order they appear.
    EXPECT_EQ(Condition::AllOf({Condition::Filled("txtFive"), Condition::Shows("cmbList", "Yes")}).controls(),
              (QStringList{"txtFive", "cmbList"}));
}

// ---- the screen made from the table ----

TEST(EngineScreen, IsBuiltFromTheTableWithItsPageGrids) {
    // Shows Description Edit Mode, where the Activity heading is hidden. The caption checks that
    // follow cover the frame's look before any edit.
    Synthetic t;
    t.show(EditMode::Description);
    forms::Form& f = t.inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmSTO"));
    EXPECT_EQ(f.caption(), QStringLiteral("Test Tanks"));
    EXPECT_FALSE(f.titleBar());
    EXPECT_EQ(t.c("fraSTO").caption(), QStringLiteral("Test Tank"));
    EXPECT_TRUE(t.c("fraSTO").fontBold());
    EXPECT_FALSE(t.c("fraSTO").fontItalic());
    // The field's unit is put in brackets between the caption and its colon.
    EXPECT_EQ(t.c("lblSTO_Diam").caption(), QStringLiteral("Diameter (ft):"));
    EXPECT_TRUE(t.c("lblSTO_ShellHeading").fontBold());
    EXPECT_FALSE(t.c("lblSTO_MonthHeading").visible());   // Activity Edit Mode only
    EXPECT_FALSE(t.c(kFlash).dropDownList());
    EXPECT_EQ(t.c(kFlash).maxLength(), 5);
    EXPECT_TRUE(t.c("cmbSTO_Paint").dropDownList());
    // A hidden field's box exists but is invisible, and it gets no label at all.
    EXPECT_FALSE(t.c("txtSTO_Pressure").visible());
    EXPECT_FALSE(f.has(QStringLiteral("lblSTO_Pressure")));
    EXPECT_EQ(t.c("optSTO_Device").caption(), QStringLiteral("Device fitted"));
    EXPECT_TRUE(t.c("lblNoEmissions").fontBold());
    EXPECT_EQ(t.c("lblNoEmissions").foreColor(), 0x0000FFu);

    // Page 0's own grid: the heading on row 0, then one row each without numbering them.
    EXPECT_EQ(t.c("lblSTO_ShellHeading").geometry().top, 600 + 30);
    // Row 0 holds the heading 30 below the grid top, so 630; Shape is row 1 at 1020. Because the
    // hidden pressure field takes no row, Width lies one row, 420, below Vacuum.
    EXPECT_EQ(t.c(kShape).geometry().top, 600 + 420);
    EXPECT_EQ(t.c("txtSTO_Diam").geometry().top, 600 + 2 * 420);
    EXPECT_EQ(t.c("txtSTO_Height").geometry().top, 600 + 3 * 420);
    EXPECT_EQ(t.c("txtSTO_Diam").geometry().left, 2200);
    EXPECT_EQ(t.c("lblSTO_Diam").geometry().left, 120);
    EXPECT_EQ(t.c("lblSTO_Diam").geometry().top, t.c("txtSTO_Diam").geometry().top + 30);
    EXPECT_EQ(t.c("txtSTO_Liquid").geometry().left, 6340);
    // Liquid is in grid column 1, whose box starts at 6340, on row 2, level with Diameter in
    // column 0.
    EXPECT_EQ(t.c("txtSTO_Liquid").geometry().top, 600 + 2 * 420);
    // A taller screen: the pages grow and the status frame moves down with them.
    EXPECT_EQ(f.geometry().height, 7600);
    // The usual height is raised by the same 1240 that the taller screen adds, and the status
    // frame moves down by that amount.
    EXPECT_EQ(t.c("tabSTO").geometry().height, 5280 + 1240);
    EXPECT_EQ(t.c("Frame1").geometry().top, 5580 + 1240);
    // A hidden field takes no row: the next field follows the one before it.
    EXPECT_EQ(t.c("txtSTO_Width").geometry().top, t.c("txtSTO_Vacuum").geometry().top + 420);
    // Page 1 falls back on the usual top and row height with its own columns.
    EXPECT_EQ(t.c("cmbSTO_Receiver").geometry().top, 480 + 510);
    EXPECT_EQ(t.c("cmbSTO_Receiver").geometry().width, 1800);

    // Initialise shows the mode's caption, which the look that follows replaces.
    t.module().Initialize();
    EXPECT_EQ(t.c("fraSTO").caption(), QStringLiteral("Tanks - DESCRIPTION EDIT MODE"));
    t.module().Lock();
    EXPECT_EQ(t.c("fraSTO").caption(), QStringLiteral("Test Tank"));
}

// The keyboard order on the real widgets: creation order unless the table moves a control.
TEST(EngineScreen, TheTabKeyFollowsTheTablesMoves) {
    // Only these controls are followed. FocusOrder reports the keyboard order among them, whatever
    // other controls lie between.
    const QStringList watched{kShape, kDest, QStringLiteral("cmbSTO_Receiver"), QStringLiteral("txtSTO_ExitT"),
                              QStringLiteral("txtSTO_Comments"), QStringLiteral("cmdSTO_EditQCComment"),
                              QStringLiteral("chkSTO_Status")};
    struct Case {
        std::vector<std::pair<QString, QString>> moves;
        QStringList order;
    };
    // Each move puts its first control right after its second. In the second case the receiver
    // moves after the QC comment button, then the status box after the receiver, giving ...
    // Comments, EditQCComment, Receiver, Status.
    const Case cases[] = {
        {{},
         {kShape, kDest, "cmbSTO_Receiver", "txtSTO_ExitT", "txtSTO_Comments", "chkSTO_Status", "cmdSTO_EditQCComment"}},
        {{{"cmbSTO_Receiver", "cmdSTO_EditQCComment"}, {"chkSTO_Status", "cmbSTO_Receiver"}},
         {kShape, kDest, "txtSTO_ExitT", "txtSTO_Comments", "cmdSTO_EditQCComment", "cmbSTO_Receiver", "chkSTO_Status"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order.join(QLatin1Char(' ')).toStdString());
        // Each case gets a fresh Synthetic whose table carries that case's moves, so the moves of
        // one case never carry into the next.
        Synthetic t([&k](EquipmentScreenType& type) { type.settings.tabAfter = k.moves; });
        t.show(EditMode::Activity);
        EXPECT_EQ(test::FocusOrder(t.inv.screen(), watched), k.order);
    }
}

// Shows Activity Edit Mode, then Edit Data: the frame turns italic as well as bold, focus goes to
// Throughput, and only Activity inputs unlock.
TEST(EngineScreen, EditingLooksItalicAndOpensTheModesInputsOnly) {
    Synthetic t;
    t.show(EditMode::Activity);
    EXPECT_TRUE(t.c("lblSTO_MonthHeading").visible());
    t.inv.press("cmdEdit");
    EXPECT_EQ(t.c("fraSTO").caption(), QStringLiteral("Test Tank - EDIT DATA"));
    EXPECT_TRUE(t.c("fraSTO").fontItalic());
    EXPECT_TRUE(t.c("fraSTO").fontBold());
    EXPECT_EQ(t.inv.screen().activeName(), kThru);
    EXPECT_FALSE(t.c(kThru).locked());
    // A Description field stays locked during an Activity edit unless unlockBothModes is set, as
    // the settings test shows.
    EXPECT_TRUE(t.c("txtSTO_Diam").locked());
    EXPECT_FALSE(t.c("txtSTO_Comments").locked());
    EXPECT_EQ(t.c("txtSTO_Comments").maxLength(), 255);
    t.inv.press("cmdCancel");
    EXPECT_FALSE(t.c("fraSTO").fontItalic());
}

// ---- load and save ----

struct StoredCase {
    // One stored column, the control it loads into, the text that control should show, and what
    // the column should hold after a save that changed nothing.
    const char* column;
    QVariant stored;
    const char* control;
    const char* shown;
    QVariant saved;   // after a save that changed nothing
};

// Each round starts a fresh Synthetic, stores its values, shows Description Edit Mode and checks
// each shown text. It then saves without typing and compares each column's Null-ness and text.
// Rounds are needed because some columns are tried with more than one stored value, and a column
// holds only one value per round.
TEST(EngineBinding, LoadsAndSavesEveryStoredFormAndConverter) {
    const QVariant null;
    // Two rounds, as one column cannot hold two values at once.
    const std::vector<std::vector<StoredCase>> rounds = {
        {
            {"TANK_SHAPE", "R", "cmbSTO_Shape", "Square", "R"},
            {"TANK_SHELL_DIAM", 12, "txtSTO_Diam", "12", null},   // a square tank has no diameter
            {"IS_EQUIPPED_WITH_FLASH_TANK", null, "cmbSTO_Flash", "", ""},   // empty text, not Null
            {"TANK_PAINT_COLOR", "Grey", "cmbSTO_Paint", "Grey", "Grey"},
            {"TANK_PAINT_CND", "Fair", "cmbSTO_Condition", "", "Fair"},   // no item: kept
            {"SENT_TO_ID", "VENV9", "cmbSTO_Receiver", "Vent: V9", "VENV9"},
            {"BREATH_VEN_PRES", 3.5, "txtSTO_Pressure", "3.5", 3.5},   // hidden, passes through
            {"BREATH_VEN_VAC", -0.5, "txtSTO_Vacuum", "-0.5", -0.5},
            {"TANK_SHELL_WIDTH1", 7, "txtSTO_Width", "7", null},   // always stored as Null
            {"OTH_CTRL_DEVICE", -1, "optSTO_Device", "1", -1},
            {"FIXED_ROOF", null, "cmbSTO_Roof", "", null},
        },
        {
            {"TANK_SHAPE", "X", "cmbSTO_Shape", "", "X"},   // no item: the code is kept
            {"IS_EQUIPPED_WITH_FLASH_TANK", "Maybe", "cmbSTO_Flash", "Maybe", "Maybe"},   // typed text kept
            {"TANK_PAINT_CND", null, "cmbSTO_Condition", "", null},
            {"SENT_TO_ID", "FLAF7", "cmbSTO_Receiver", "", "FLAF7"},   // not offered by the structure: kept
            {"OTH_CTRL_DEVICE", 0, "optSTO_Device", "0", 0},
            {"FIXED_ROOF", 0, "cmbSTO_Roof", "No", 0},
        },
        {
            {"TANK_SHAPE", "C", "cmbSTO_Shape", "Round", "C"},
            {"TANK_SHELL_DIAM", 12, "txtSTO_Diam", "12", 12},
        },
    };
    // The first round stores a Square shape, so the Diameter field's storeNullWhen saves Null over
    // the stored 12. The last round stores a Round shape, so the 12 is saved back.
    for (const auto& round : rounds) {
        Synthetic t;
        for (const StoredCase& k : round)
            t.inv.setDesc(k.column, k.stored);
        t.show(EditMode::Description);
        for (const StoredCase& k : round)
            EXPECT_EQ(t.shown(QString::fromLatin1(k.control)), QString::fromLatin1(k.shown)) << k.column;
        // Edit Data then Save with nothing typed: any changed value below comes from the field's
        // converter or store rule, not from input.
        t.inv.press("cmdEdit");
        t.inv.press("cmdSaveEdits");
        EXPECT_TRUE(t.inv.app.dialogs.shown.empty()) << t.inv.messages().toStdString();
        for (const StoredCase& k : round) {
            const QVariant v = t.inv.desc(k.column);
            // Null-ness is compared on its own, because toString gives "" for both Null and an
            // empty text, and the Flash field must save "" rather than Null.
            EXPECT_EQ(v.isNull(), k.saved.isNull()) << k.column;
            EXPECT_EQ(v.toString(), k.saved.toString()) << k.column;
        }
    }
}

// Puts a DefaultItem converter on the paint list. A Null column then shows "White", and saving
// stores "White".
TEST(EngineBinding, DefaultItemAndTheUnboundField) {
    Synthetic t([](EquipmentScreenType& type) {
        // Static so the converter outlives the lambda, because the field keeps only a pointer to
        // it.
        static const Converter white = converters::DefaultItem(QStringLiteral("White"));
        for (ScreenField& f : type.fields)
            if (f.bound.control == QLatin1String("cmbSTO_Paint"))
                f.bound.converter = &white;
    });
    t.show(EditMode::Description);
    EXPECT_EQ(t.c("cmbSTO_Paint").text(), QStringLiteral("White"));   // Null shows the default item
    t.inv.press("cmdEdit");
    t.c("txtSTO_Note").setText(QStringLiteral("not stored anywhere"));
    t.inv.press("cmdSaveEdits");
    EXPECT_EQ(t.inv.desc("TANK_PAINT_COLOR").toString(), QStringLiteral("White"));
    // The save reloads the record, and a field bound to no column loads nothing, so the typed note
    // is gone.
    EXPECT_EQ(t.c("txtSTO_Note").text(), QString());   // reloaded: bound to no column
}

// The load runs its steps in the table's order. The description lists are loaded first, so the
// destination already shows "Vented Remotely" when the receivers are filled. The receiver field is
// loaded after that, so "FLAF9" can be matched to "Flare: F9".
TEST(EngineBinding, TheLoadFollowsTheTypesOrder) {
    Synthetic t;
    t.inv.setDesc("EMIS_DEST", QStringLiteral("VR"));
    t.inv.setDesc("SENT_TO_ID", QStringLiteral("FLAF9"));
    t.show(EditMode::Description);
    // The receivers were filled after the destination was shown, and the receiver loaded after.
    EXPECT_EQ(t.log.filter(QStringLiteral("loadStep")), QStringList{"loadStep FillReceivers after Vented Remotely"});
    // The stored receiver shows as an item only because the hook filled the items before this
    // field was loaded.
    EXPECT_EQ(t.c("cmbSTO_Receiver").text(), QStringLiteral("Flare: F9"));
}

// ---- enabling rules ----

struct RuleCase {
    // One enabling case: stored values, whether Edit Data comes before an optional choice, and the
    // control's expected Enabled, Locked, colour and text afterwards.
    const char* name;
    EditMode mode;
    const char* assignments;   // stored description values
    bool edit;   // Edit Data before the choice
    const char* chooser;   // a choice made then, or none
    const char* choice;
    const char* control;
    bool enabled, locked;
    forms::Color color;
    const char* text;
};

TEST(EngineEnabling, RulesChangeWhatTheySayWhenTheySay) {
    // Short names for the two back colours the cases expect: E for the editable colour, L for the
    // locked colour.
    const forms::Color E = EditableColor, L = LockedColor;
    const RuleCase cases[] = {
        {"unlock opens with the choice shown", EditMode::Description, "FIXED_ROOF = -1, TANK_ROOF_HGT = 5", true, nullptr, nullptr,
         "txtSTO_RoofHgt", true, false, E, "5"},
        {"unlock closes, locks and empties", EditMode::Description, "FIXED_ROOF = 0, TANK_ROOF_HGT = 5", true, nullptr, nullptr,
         "txtSTO_RoofHgt", false, true, L, ""},
        {"a choice while editing applies it", EditMode::Description, "FIXED_ROOF = -1, TANK_ROOF_HGT = 5", true, "cmbSTO_Roof", "No",
         "txtSTO_RoofHgt", false, true, L, ""},
        {"a choice while browsing does nothing", EditMode::Description, "FIXED_ROOF = -1, TANK_ROOF_HGT = 5", false, "cmbSTO_Roof", "No",
         "txtSTO_RoofHgt", true, true, L, "5"},
        {"not in the other mode's unlock", EditMode::Activity, "FIXED_ROOF = 0, TANK_ROOF_HGT = 5", true, nullptr, nullptr,
         "txtSTO_RoofHgt", true, true, L, "5"},
        {"locking only, kept by the unlock", EditMode::Description, "EMIS_DEST = 'VL', SENT_TO_ID = 'VENV9'", true, nullptr, nullptr,
         "cmbSTO_Receiver", true, true, L, "Vent: V9"},
        {"opened by one of several", EditMode::Description, "EMIS_DEST = 'VL', SENT_TO_ID = 'VENV9'", true, "cmbSTO_Dest",
         "Flared Remotely", "cmbSTO_Receiver", true, false, E, "Vent: V9"},
        {"a choice that closes empties", EditMode::Description, "EMIS_DEST = 'VR', SENT_TO_ID = 'VENV9'", true, "cmbSTO_Dest",
         "Flared Locally", "cmbSTO_Receiver", true, true, L, ""},
        {"closing changes Enabled only", EditMode::Description, "EMIS_DEST = 'FL', EXH_OUT_EXIT_TEMP = 80", true, nullptr,
         nullptr, "txtSTO_ExitT", false, false, L, "80"},
        {"always, also while browsing", EditMode::Description, "EMIS_DEST = 'FL', EXH_OUT_EXIT_TEMP = 80", false, "cmbSTO_Dest",
         "Vented Locally", "txtSTO_ExitT", true, true, E, "80"},
        {"nothing in the other mode, even on a load's choice", EditMode::Activity, "EMIS_DEST = 'FL', EXH_OUT_EXIT_TEMP = 80", false,
         nullptr, nullptr, "txtSTO_ExitT", true, true, L, "80"},
        {"the lock applies its rule", EditMode::Description, "IS_EQUIPPED_WITH_FLASH_TANK = 'Yes'", false, nullptr, nullptr,
         "cmbSTO_Paint", false, true, L, ""},
        {"the lock opens it but keeps its own look", EditMode::Description, "IS_EQUIPPED_WITH_FLASH_TANK = 'No'", false, nullptr,
         nullptr, "cmbSTO_Paint", true, true, L, ""},
        {"the unlock does not", EditMode::Description, "IS_EQUIPPED_WITH_FLASH_TANK = 'Yes'", true, "cmbSTO_Flash", "No",
         "cmbSTO_Paint", false, false, E, ""},
        {"locked from creation", EditMode::Description, "BREATH_VEN_VAC = -1", true, nullptr, nullptr, "txtSTO_Vacuum", true, true, L,
         "-1"},
    };
    // Each case gets a fresh Synthetic. For example, "unlock closes, locks and empties" stores
    // FIXED_ROOF 0, which shows "No". On Edit Data the Roof rule is off, so the roof height box
    // ends disabled, locked, in the locked colour and empty.
    for (const RuleCase& k : cases) {
        SCOPED_TRACE(k.name);
        Synthetic t;
        t.inv.setDescs(k.assignments);
        t.show(k.mode);
        if (k.edit)
            t.inv.press("cmdEdit");
        // The choice is made by setting the list's text, after Edit Data when the case asks for
        // it. A choice while browsing, as in the roof case, leaves the box as the load left it.
        if (k.chooser)
            t.c(QString::fromLatin1(k.chooser)).setText(QString::fromLatin1(k.choice));
        forms::Control& c = t.c(QString::fromLatin1(k.control));
        EXPECT_EQ(c.enabled(), k.enabled);
        EXPECT_EQ(c.locked(), k.locked);
        EXPECT_EQ(c.backColor(), k.color);
        EXPECT_EQ(c.text(), QString::fromLatin1(k.text));
    }
}

// ---- checks ----

struct CheckCase {
    // One check case: the mode, the stored description and month values, and the findings filed
    // before the QC. It also gives the texts typed on the screen, and the finding and colour the
    // control should have after Run QC.
    const char* name;
    EditMode mode;
    const char* descriptions;   // stored description values
    std::vector<std::pair<const char*, QVariant>> monthly;
    std::vector<std::pair<const char*, const char*>> before;   // findings of the mode before the QC
    std::vector<std::pair<const char*, const char*>> typed;   // texts put on the screen before the QC
    const char* control;
    const char* fieldId;
    const char* finding;   // "" for none
    forms::Color color;   // of the control after the QC
    // Set for the ResetColour case: the box is painted with the QC error colour first, so the test
    // can see the row put the locked colour back.
    bool redBefore = false;   // the control shows a finding's colour before the QC
};

// Each case gets a fresh Synthetic, stored values, earlier findings, typed texts and then Run QC.
// For example, "a blank other box counts as 0" stores a Null shell height. The liquid height 5 is
// then greater than 0, so the comparison row files its message.
TEST(EngineChecks, StepsFileClearAndColourAsTheirRowsSay) {
    const forms::Color Q = QCErrorColor, L = LockedColor;
    const CheckCase cases[] = {
        {"required", EditMode::Description, "TANK_SHAPE = NULL", {}, {}, {}, "cmbSTO_Shape", "Tank Shape", "Required field left blank", Q},
        {"range while its condition holds", EditMode::Description, "TANK_SHAPE = 'C', TANK_SHELL_DIAM = 60", {}, {}, {}, "txtSTO_Diam",
         "Diameter", "Value not in expected range (0 to 50)", Q},
        {"off clears any finding", EditMode::Description, "TANK_SHAPE = 'R', TANK_SHELL_DIAM = 60", {}, {{"Diameter", "Old text"}}, {},
         "txtSTO_Diam", "Diameter", "", L},
        {"off clears its own message", EditMode::Description, "TANK_SHAPE = 'C'", {}, {{"Height", "Value not in expected range (2 to 50)"}},
         {}, "txtSTO_Height", "Height", "", L},
        {"off keeps another message", EditMode::Description, "TANK_SHAPE = 'C'", {}, {{"Height", "Required field left blank"}}, {},
         "txtSTO_Height", "Height", "Required field left blank", L},
        {"off keeps the finding", EditMode::Description, "FIXED_ROOF = 0, TANK_ROOF_HGT = 25", {},
         {{"Roof Height", "Value not in expected range (0 to 20)"}}, {}, "txtSTO_RoofHgt", "Roof Height",
         "Value not in expected range (0 to 20)", L},
        {"an optional blank is not tested", EditMode::Description, "FIXED_ROOF = -1", {}, {{"Roof Height", "Old text"}}, {},
         "txtSTO_RoofHgt", "Roof Height", "Old text", L},
        {"a text that is no number is emptied", EditMode::Description, "TANK_SHAPE = 'R'", {}, {}, {{"txtSTO_Height", "12abc"}},
         "txtSTO_Height", "Height", "Required field left blank", Q},
        {"a row of both modes runs in Activity Edit Mode", EditMode::Activity, "", {}, {}, {}, "cmbSTO_Flash", "Flash Tank",
         "Required field left blank", Q},
        {"greater than the other box", EditMode::Activity, "TANK_SHELL_HGT = 30", {{"TANK_AVG_LIQ_HGT", 31}}, {}, {}, "txtSTO_Liquid",
         "Liquid Height", "Avg. Liquid Height > Shell Height", Q},
        {"a blank other box counts as 0", EditMode::Activity, "TANK_SHELL_HGT = NULL", {{"TANK_AVG_LIQ_HGT", 5}}, {}, {},
         "txtSTO_Liquid", "Liquid Height", "Avg. Liquid Height > Shell Height", Q},
        {"equal passes and clears", EditMode::Activity, "TANK_SHELL_HGT = 30", {{"TANK_AVG_LIQ_HGT", 30}},
         {{"Liquid Height", "Avg. Liquid Height > Shell Height"}}, {}, "txtSTO_Liquid", "Liquid Height", "", L},
        {"the later step replaces the message", EditMode::Activity, "TANK_SHELL_HGT = 30", {{"TANK_AVG_LIQ_HGT", 60}}, {}, {},
         "txtSTO_Liquid", "Liquid Height", "Value not in expected range (1 to 50)", Q},
        {"positive while the hours are", EditMode::Activity, "", {{"THRUPUT", 100}, {"TANK_VAPWGT_PVOC", 0}}, {}, {}, "txtSTO_Vapor",
         "Vapor Percent", "Value should be greater than 0", Q},
        {"not tested while the hours are not", EditMode::Activity, "", {{"THRUPUT", 0}, {"TANK_VAPWGT_PVOC", 0}},
         {{"Vapor Percent", "Value should be greater than 0"}}, {}, "txtSTO_Vapor", "Vapor Percent", "", L},
        {"the type's own step", EditMode::Activity, "", {{"THRUPUT", 900}}, {}, {}, "txtSTO_Thru", "Throughput", "Value exceeds 500", L},
        {"off resets the colour only", EditMode::Description, "EMIS_DEST = 'FL', EXH_OUT_EXIT_TEMP = 10",
         {}, {{"Exit Temperature", "Value not in expected range (50 to 1100)"}}, {}, "txtSTO_ExitT", "Exit Temperature",
         "Value not in expected range (50 to 1100)", L, true},
    };
    for (const CheckCase& k : cases) {
        SCOPED_TRACE(k.name);
        Synthetic t;
        // An empty descriptions text means the case stores no description values at all.
        if (*k.descriptions)
            t.inv.setDescs(k.descriptions);
        for (const auto& [column, value] : k.monthly)
            t.inv.setMonthly(column, value);
        // Earlier findings are filed under the case's own edit mode, so that mode's run can clear
        // or keep them.
        for (const auto& [fieldId, message] : k.before)
            t.inv.fileFinding(EditModeText(k.mode), QString::fromLatin1(fieldId), QString::fromLatin1(message));
        t.show(k.mode);
        for (const auto& [control, text] : k.typed)
            t.c(QString::fromLatin1(control)).setText(QString::fromLatin1(text));
        // Applied after the show and before the QC, so the load's own colouring cannot undo it.
        if (k.redBefore)
            t.c(QString::fromLatin1(k.control)).setBackColor(QCErrorColor);
        t.inv.press("cmdQC");
        EXPECT_EQ(t.inv.finding(QString::fromLatin1(k.fieldId)), QString::fromLatin1(k.finding));
        EXPECT_EQ(t.c(QString::fromLatin1(k.control)).backColor(), k.color);
    }
}

// Runs the same stored piece twice, with the Fails hook throwing and then passing. The stored
// values make the routing row fail (10 is below 50) and the Condition row fail (Null). Findings
// are therefore expected only from the run that does not throw.
TEST(EngineChecks, AnErrorInAProcedureEndsTheRunWithOneMessageAndKeepsNothing) {
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        Synthetic t;
        t.failing = failing;
        t.inv.setDescs("EMIS_DEST = 'VL', EXH_OUT_EXIT_TEMP = 10");
        t.show(EditMode::Description);
        // Clears any dialogs from the show, so the run's own message is the only one counted.
        t.inv.app.dialogs.clear();
        t.inv.press("cmdQC");
        // The QC button is one action: the failing procedure's error is its one message, and
        // the run, one transaction, keeps none of its findings.
        if (failing) {
            EXPECT_EQ(t.inv.app.dialogs.texts(), QStringList{QStringLiteral("3021 No current record.")});
        }
        // When the procedure throws, neither finding is kept, not even those of rows that ran
        // before the throw.
        EXPECT_EQ(t.inv.finding(QStringLiteral("Condition")), failing ? QString() : kBlank);
        EXPECT_EQ(t.inv.finding(QStringLiteral("Exit Temperature")), failing ? QString() : range("50 to 1100"));
    }
}

// ---- QC settings ----

struct QCCase {
    // One QC settings case: a change to the type's QC settings, the month's status, the findings
    // left afterwards as "FieldID | comment", and whether the month gets a QC date.
    const char* name;
    std::function<void(QCSettings&)> settings;
    const char* status;   // the month's EA_STATUS
    QStringList left;   // findings left, "FieldID | comment"
    bool stamped;
};

// A stored Flash value of "No" lets that row pass. Diameter is filed with a comment, and Paint is
// filed without one. An inactive month ("I") is not checked or stamped. Its uncommented findings
// go, and the commented one stays unless inactiveRemovesCommented. An active month is checked,
// which files the blank Liquid Height and Vapor Percent, and it is stamped.
TEST(EngineQC, TheTypesSettingsDecideWhatTheQCTouches) {
    const QCCase cases[] = {
        {"an inactive month keeps commented findings", {}, "I", {"Diameter | Gauge broken"}, false},
        {"or takes them too", [](QCSettings& q) { q.inactiveRemovesCommented = true; }, "I", {}, false},
        {"findings removed first", [](QCSettings& q) { q.removeFindingsFirst = true; }, "A",
         {"Diameter | Gauge broken", "Liquid Height | ", "Vapor Percent | "}, true},
        {"an active month is checked and stamped", {}, "A",
         {"Diameter | Gauge broken", "Liquid Height | ", "Paint | ", "Vapor Percent | "}, true},
    };
    for (const QCCase& k : cases) {
        SCOPED_TRACE(k.name);
        Synthetic t([&k](EquipmentScreenType& type) {
            if (k.settings)
                k.settings(type.settings.qc);
        });
        t.inv.setEquipMonth("EA_STATUS", QString::fromLatin1(k.status));
        t.inv.setDesc("IS_EQUIPPED_WITH_FLASH_TANK", QStringLiteral("No"));
        t.inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Diameter"), kBlank, QStringLiteral("Gauge broken"));
        t.inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Paint"), QStringLiteral("Stale"));
        t.show(EditMode::Activity);
        // QC is called on the module directly, with the navigation's current location and mode, so
        // the outcome itself can be compared rather than only a dialog.
        const QcOutcome outcome = t.inv.module()->QC(QcTarget::Of(t.inv.s.nav.CurrentLocation, t.inv.s.nav.EditMode));
        EXPECT_EQ(outcome, *k.status == 'I' ? QcOutcome::Inactive : QcOutcome::Checked);
        QStringList left;
        for (const db::Row& r : t.inv.app.openDirect()->query(
                 QStringLiteral("SELECT FieldID, Comments FROM QC ORDER BY FieldID")))
            left << r[0].toString() + QStringLiteral(" | ") + r[1].toString();
        EXPECT_EQ(left, k.left);
        // EA_QC_DT is set only when the month was checked.
        EXPECT_EQ(!t.inv.equipMonth("EA_QC_DT").isNull(), k.stamped);
    }
}

// Files one finding from each edit mode for the piece, one through the fixture and one inserted
// directly. With listByEditMode set, the Description screen lists only its own mode's row.
TEST(EngineQC, TheFindingsListOfOneEditModeOnly) {
    for (const bool byMode : {false, true}) {
        SCOPED_TRACE(byMode);
        Synthetic t([byMode](EquipmentScreenType& type) { type.settings.qc.listByEditMode = byMode; });
        // Findings of the description location, filed in both edit modes.
        t.inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Tank Shape"), kBlank);
        // Inserted by hand so the row carries the Activity edit mode, while the fixture's finding
        // above is filed under DESC.
        t.inv.app.openDirect()->execute(QStringLiteral(
            "INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, \"Desc\", "
            "Comments, EditMode) VALUES ('12345', 0, 0, 'EQUIPMENT', '10001', 'A', 'STO', 'S1', 'Paint', 'Stale', '', "
            "'ACTV')"));
        t.show(EditMode::Description);
        EXPECT_EQ(t.inv.rows().size(), byMode ? 1 : 2);
    }
}

// ---- settings ----

TEST(EngineSettings, RecordNotFoundQCDateListColourUnlockAndPageMemory) {
    {
        // Deletes the type's rows and requeries the inventory's record set while an edit is open.
        // The save then finds no record and shows only "Equipment record not found".
        Synthetic t;
        t.show(EditMode::Activity);
        t.inv.press("cmdEdit");
        t.inv.app.openDirect()->execute(QStringLiteral("DELETE FROM EA_STO"));
        // Without the requery, the record set would still hold the deleted row.
        t.inv.s.inv().rs.rsEAByType[QStringLiteral("STO")]->requery();
        t.inv.press("cmdSaveEdits");
        EXPECT_EQ(t.inv.app.dialogs.texts(), QStringList{"Equipment record not found"});
    }
    {
        // Turns off two settings. The QC date label then shows in Activity Edit Mode only, and the
        // findings list keeps the locked colour while editing in Activity. In Description Edit
        // Mode it takes the editable colour, and it stays enabled in both.
        Synthetic t([](EquipmentScreenType& type) {
            type.settings.qcDateInDescription = false;
            type.settings.listEditableColourInActivity = false;
        });
        t.show(EditMode::Activity);
        EXPECT_TRUE(t.c("lblSTO_QCDate").visible());
        t.inv.press("cmdEdit");
        EXPECT_EQ(t.c("lvwSTO_QCResults").backColor(), LockedColor);
        EXPECT_TRUE(t.c("lvwSTO_QCResults").enabled());
        t.inv.press("cmdCancel");
        t.inv.showDescription();
        EXPECT_FALSE(t.c("lblSTO_QCDate").visible());
        t.inv.press("cmdEdit");
        EXPECT_EQ(t.c("lvwSTO_QCResults").backColor(), EditableColor);
    }
    {
        // unlockBothModes opens the other mode's inputs as well. With no focus box named, Edit
        // Data focuses an unlocked box. Changing the tab is remembered per type in the
        // navigation's description tab memory.
        Synthetic t([](EquipmentScreenType& type) {
            type.settings.unlockBothModes = true;
            type.settings.focusDescription.clear();
        });
        t.show(EditMode::Description);
        t.inv.press("cmdEdit");
        EXPECT_FALSE(t.c(kThru).locked());   // the other mode's inputs too
        // Naming no box, the unlock starts on the first box the user may type in.
        ASSERT_FALSE(t.inv.screen().activeName().isEmpty());
        EXPECT_FALSE(t.c(t.inv.screen().activeName()).locked());
        t.c("tabSTO").setTab(1);
        EXPECT_EQ(t.inv.s.nav.TabMemoryDesc[EquipTypeIndex(QStringLiteral("STO"))], 1);
    }
}

// ---- hooks ----

TEST(EngineHooks, RunWhereTheProtocolSays) {
    // A stored FIXED_ROOF of -1 makes the Roof rule hold when Edit Data applies it, so the rule
    // hooks run around it.
    Synthetic t;
    t.inv.setDesc("FIXED_ROOF", -1);
    t.show(EditMode::Description);
    // The destination is still empty when the load step runs on a fresh piece, so the logged text
    // ends with "after ".
    EXPECT_EQ(t.log, (QStringList{"afterInitialize", "loadStep FillReceivers after ", "afterLoad", "afterLock"}));
    t.log.clear();
    t.inv.press("cmdEdit");
    // Only the Roof rule sets hooks, so it is the only rule logged on unlock.
    EXPECT_EQ(t.log, (QStringList{"beforeRule Roof", "afterRule Roof", "afterUnlock"}));
    t.log.clear();
    // Moving the focus from the note box fires its lostFocus hook. The Roof choice runs the rule
    // hooks, and the Condition choice fires chosen because that field sets choiceHook.
    t.inv.screen().setFocus(QStringLiteral("txtSTO_Note"));
    t.inv.screen().setFocus(QStringLiteral("txtSTO_Diam"));
    t.c(kRoof).setText(QStringLiteral("No"));
    t.c(QStringLiteral("cmbSTO_Condition")).setText(QStringLiteral("Poor"));
    EXPECT_EQ(t.log,
              (QStringList{"lostFocus txtSTO_Note", "beforeRule Roof", "afterRule Roof", "chosen cmbSTO_Condition"}));
    t.log.clear();
    t.inv.press("cmdSaveEdits");
    // The saved record is loaded again.
    EXPECT_TRUE(t.log.contains(QStringLiteral("afterInitialize")));
}

// ---- faults every screen would share ----

TEST(EquipmentScreenEditing, EditDataPutsTheFocusInTheModesFirstInput) {
    struct Case {
        bool description;
        const char* focus;
    };
    // A real type, "FLA", with the box each edit mode is expected to focus on Edit Data.
    for (const Case& k : {Case{true, "txtFLA_ConcH2S"}, Case{false, "txtFLA_HrsOperated"}}) {
        SCOPED_TRACE(k.focus);
        EquipmentInventory inv(QStringLiteral("FLA"));
        inv.start();
        if (k.description)
            inv.showDescription();
        else
            inv.showMonth(1);
        inv.press("cmdEdit");
        EXPECT_EQ(inv.screen().activeName(), QString::fromLatin1(k.focus));
    }
}

TEST(EquipmentScreenEditing, TheCloseBoxIsRefusedWhileEditingSoNothingTypedIsLost) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.type("txtFLA_ConcH2S", QStringLiteral("55"));
    // The close box is refused during an edit without any dialog, and the window stays open. Save
    // and Exit then stores the typed 55, after which closing is allowed again.
    EXPECT_FALSE(inv.screen().queryUnload());
    EXPECT_TRUE(inv.screen().isVisible());
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("CONC_H2S").toDouble(), 55.0);
    // Once the edit has ended, the window closes as before.
    EXPECT_TRUE(inv.screen().queryUnload());
}

// An inactive month with three findings: one commented and one uncommented for the month, and one
// for the description. The two month findings are listed before the QC.
TEST(EquipmentScreenQC, AMonthWithNoEmissionsListsOnlyTheFindingsThatAreLeft) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Volume Flared, incl. upsets"), kBlank,
                    QStringLiteral("Meter was broken"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Hours Operated, excl. upsets"), kBlank);
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Stack Orientation"), kBlank);
    inv.start();
    inv.showMonth(1);
    // The list shows only the two month findings, not the description finding.
    EXPECT_EQ(inv.rows().size(), 2);
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
    // The month's findings are gone, the commented one too; the list says so.
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Stack Orientation | Required field left blank | "});
    // After the skipped QC, both month findings are gone, the commented one too. Only the
    // description finding remains, and the list is empty.
    EXPECT_TRUE(inv.rows().isEmpty());
}

}  // namespace
}  // namespace tulve
