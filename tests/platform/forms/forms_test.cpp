/*
 * Tests a forms model that runs without a screen: forms holding named controls, tree and list
 * views, a status bar and a scripted host. The tests check that property setters called from code
 * fire the user's handlers only when a value really changes. They also check that masked edits
 * keep their mask's layout, that typed keys pass through KeyPress handlers before they reach the
 * text, and that trees keep their keys, order, selection and batched notices. Many tests build the
 * same screen with makeScreen, hook every handler list through EventLog, act, and compare the
 * logged "name:Event" strings exactly. Others watch the Qt signals through QSignalSpy.
 */
#include "platform/forms/form.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include <time.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace tulve::forms;

namespace {

// Each '#' is a digit placeholder and the other characters are literals; the tests expect an empty
// placeholder to show as '_', so this mask is empty as "(___) ___ - ____ ext ____".
constexpr auto kPhoneMask = "(###) ### - #### ext ####";
constexpr auto kFaxMask = "(###) ### - ####";

// Records every event of the hooked controls as "name:Event".
struct EventLog {
    // Entries appear in the order the handlers ran, so a test can check the order of events as
    // well as their count.
    QStringList events;

    // Appends one handler to each list, so handlers pushed earlier run first. Each lambda captures
    // this log and the control's name, so the log must outlive any event fired on the control.
    void hook(Control& c) {
        const QString n = c.name();
        c.onChange.push_back([this, n] { events << n + ":Change"; });
        c.onClick.push_back([this, n] { events << n + ":Click"; });
        c.onGotFocus.push_back([this, n] { events << n + ":GotFocus"; });
        c.onLostFocus.push_back([this, n] { events << n + ":LostFocus"; });
        // Logs the key code as it reaches this handler, after any earlier KeyPress handler may
        // have changed it; 'x' is logged as 120.
        c.onKeyPress.push_back([this, n](int& key) { events << n + ":KeyPress " + QString::number(key); });
        // A tab strip's click is logged with the index of the tab that was current before the
        // change.
        c.onTabClick.push_back([this, n](int previous) {
            events << n + ":Click " + QString::number(previous);
        });
    }
    void hookAll(Form& f) {
        // Hooks the controls the form lists, so a control added after this call is not logged.
        for (Control* c : f.controls())
            hook(*c);
    }
};

// A small screen with one control of each kind the events concern.
std::unique_ptr<Form> makeScreen() {
    // Returns a fresh form each time, so one test's events and values cannot leak into another.
    auto f = std::make_unique<Form>(QStringLiteral("frmScreen"));
    f->add(Kind::TextBox, QStringLiteral("txtName"));
    f->add(Kind::MaskedEdit, QStringLiteral("txtFax")).setMask(QString::fromLatin1(kFaxMask));
    auto& smoke = f->add(Kind::ComboBox, QStringLiteral("cmbSmoke"));
    // No setDropDownList call here, so the tests treat this combo as a drop-down list that only
    // takes the text of its items.
    smoke.setListItems({"None", "Light", "Medium", "Heavy"});
    auto& receiver = f->add(Kind::ComboBox, QStringLiteral("cmbReceiver"));
    // An editable combo, which also takes free text.
    receiver.setDropDownList(false);
    receiver.setListItems({"Vent: V-1", "Flare: F-2"});
    f->add(Kind::CheckBox, QStringLiteral("chkStatus"));
    f->add(Kind::Frame, QStringLiteral("fraChoice"));
    // optA and optB sit in the frame and optElsewhere sits on the form itself, so the tests treat
    // them as two groups.
    f->add(Kind::OptionButton, QStringLiteral("optA"), QStringLiteral("fraChoice"));
    f->add(Kind::OptionButton, QStringLiteral("optB"), QStringLiteral("fraChoice"));
    f->add(Kind::OptionButton, QStringLiteral("optElsewhere"));
    f->add(Kind::TabStrip, QStringLiteral("tabMain")).setTabs({"&General", "Sales Gas", "QC Results"});
    f->add(Kind::Button, QStringLiteral("cmdOK")).setCaption(QStringLiteral("OK"));
    return f;
}

// ---- events fired by code ----

struct CodeCase {
    const char* name;
    std::function<void(Form&)> act;
    QStringList events;
    // Defaults to a no-op, so a case that only checks events can leave it out.
    std::function<void(Form&)> check = [](Form&) {};
};

class FormsEventsByCode : public ::testing::TestWithParam<CodeCase> {};

// The events are compared as a whole list, so an extra, missing or reordered event fails the case.
// The check runs after the events have been compared.
TEST_P(FormsEventsByCode, FireTheUsersEventsOnlyOnARealChange) {
    auto f = makeScreen();
    EventLog log;
    log.hookAll(*f);
    GetParam().act(*f);
    EXPECT_EQ(log.events, GetParam().events);
    GetParam().check(*f);
}

INSTANTIATE_TEST_SUITE_P(Controls, FormsEventsByCode, ::testing::Values(
    CodeCase{"TextChangeFiresChange",
             [](Form& f) { f["txtName"].setText("Marenholt"); f["txtName"].setText("Marenholt"); },
             {"txtName:Change"}},
    CodeCase{"LockedAndDisabledStillTakeCode",
             [](Form& f) {
                 // Locked and Enabled only stop the user; a value set in code is still taken and
                 // still fires Change.
                 f["txtName"].setLocked(true);
                 f["txtName"].setEnabled(false);
                 f["txtName"].setText("kept");
             },
             {"txtName:Change"},
             [](Form& f) { EXPECT_EQ(f["txtName"].text(), "kept"); }},
    CodeCase{"ListIndexFiresClickAndSetsText",
             [](Form& f) { f["cmbSmoke"].setListIndex(2); f["cmbSmoke"].setListIndex(2); },
             {"cmbSmoke:Click"},
             [](Form& f) { EXPECT_EQ(f["cmbSmoke"].text(), "Medium"); }},
    CodeCase{"DropDownListTextSelectsTheItemOfThatText",
             [](Form& f) { f["cmbSmoke"].setText("Heavy"); },
             {"cmbSmoke:Click"},
             [](Form& f) { EXPECT_EQ(f["cmbSmoke"].listIndex(), 3); }},
    CodeCase{"DropDownListRefusesOtherText",
             [](Form& f) { f["cmbSmoke"].setListIndex(1); f["cmbSmoke"].setText("heavy"); },
             {"cmbSmoke:Click", "cmbSmoke:Click"},
             [](Form& f) {
                 // "heavy" differs in case from "Heavy", so no item matches. The drop-down list
                 // drops its selection to -1 and its text to empty, and that change from index 1
                 // is the second Click.
                 EXPECT_EQ(f["cmbSmoke"].listIndex(), -1);
                 EXPECT_EQ(f["cmbSmoke"].text(), "");
             }},
    CodeCase{"EditableComboTakesFreeTextAsChange",
             [](Form& f) { f["cmbReceiver"].setText("Flare: F-9"); },
             {"cmbReceiver:Change"},
             [](Form& f) { EXPECT_EQ(f["cmbReceiver"].listIndex(), -1); }},
    CodeCase{"ClearingAListFiresNothing",
             [](Form& f) { f["cmbSmoke"].setListIndex(0); f["cmbSmoke"].clearItems(); },
             {"cmbSmoke:Click"},
             [](Form& f) {
                 // Clearing the items removes the selected "None" and its text without a Click.
                 EXPECT_EQ(f["cmbSmoke"].text(), "");
                 EXPECT_EQ(f["cmbSmoke"].listCount(), 0);
             }},
    CodeCase{"CheckBoxValueFiresClick",
             [](Form& f) { f["chkStatus"].setValue(1); f["chkStatus"].setValue(1); f["chkStatus"].setValue(0); },
             {"chkStatus:Click", "chkStatus:Click"}},
    CodeCase{"OptionButtonClearsItsContainerSilently",
             [](Form& f) {
                 // optElsewhere is outside fraChoice, so selecting optA and optB later leaves it
                 // set. optB clears optA without a Click on optA.
                 f["optElsewhere"].setValue(1);
                 f["optA"].setValue(1);
                 f["optB"].setValue(1);
             },
             {"optElsewhere:Click", "optA:Click", "optB:Click"},
             [](Form& f) {
                 EXPECT_EQ(f["optA"].value(), 0);
                 EXPECT_EQ(f["optB"].value(), 1);
                 EXPECT_EQ(f["optElsewhere"].value(), 1);
             }},
    CodeCase{"TabChangeFiresClickWithThePreviousTab",
             [](Form& f) { f["tabMain"].setTab(2); f["tabMain"].setTab(2); f["tabMain"].setTab(1); },
             {"tabMain:Click 0", "tabMain:Click 2"}},
    CodeCase{"ClickAlwaysFires",
             [](Form& f) { f["cmdOK"].click(); f["cmdOK"].click(); },
             {"cmdOK:Click", "cmdOK:Click"}},
    CodeCase{"LookPropertiesFireNoEvent",
             [](Form& f) {
                 // Colour, visibility, caption and tag change only the look, so the expected list
                 // is empty.
                 f["txtName"].setBackColor(0x8080FF);
                 f["txtName"].setVisible(false);
                 f["txtName"].setCaption("x");
                 f["txtName"].setTag("Company Name");
             },
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// propertyChanged carries the Prop that changed. The first SystemButtonFace differs from a text
// box's default SystemWindow and Locked goes from false to true, so only the first call of each
// pair signals: 2 in all.
TEST(FormsControl, PropertyChangedOnlyOnARealChange) {
    auto f = makeScreen();
    Control& t = (*f)["txtName"];
    QSignalSpy spy(&t, &Control::propertyChanged);
    t.setBackColor(colors::SystemButtonFace);
    t.setBackColor(colors::SystemButtonFace);
    t.setLocked(true);
    t.setLocked(true);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].value<Prop>(), Prop::BackColor);
    EXPECT_EQ(spy[1][0].value<Prop>(), Prop::Locked);
}

TEST(FormsControl, DefaultColoursFollowTheKind) {
    auto f = makeScreen();
    EXPECT_EQ((*f)["txtName"].backColor(), colors::SystemWindow);
    EXPECT_EQ((*f)["cmbSmoke"].backColor(), colors::SystemWindow);
    EXPECT_EQ((*f)["cmdOK"].backColor(), colors::SystemButtonFace);
    EXPECT_EQ((*f)["chkStatus"].foreColor(), colors::SystemButtonText);
}

// A four-item list takes indexes -1 through 3, so 4 and -2 throw. A check box takes 0 to 2 and an
// option button 0 to 1. Three tabs take 0 to 2.
TEST(FormsControl, InvalidValuesRaise) {
    auto f = makeScreen();
    EXPECT_THROW((*f)["cmbSmoke"].setListIndex(4), std::out_of_range);
    EXPECT_THROW((*f)["cmbSmoke"].setListIndex(-2), std::out_of_range);
    EXPECT_THROW((*f)["chkStatus"].setValue(3), std::invalid_argument);
    EXPECT_THROW((*f)["optA"].setValue(2), std::invalid_argument);
    EXPECT_THROW((*f)["tabMain"].setTab(3), std::out_of_range);
    EXPECT_NO_THROW((*f)["chkStatus"].setValue(2));
}

// setText drops any selection and puts the caret at 0 with nothing selected.
TEST(FormsControl, SettingTextPutsTheCaretAtTheStart) {
    auto f = makeScreen();
    Control& t = (*f)["txtName"];
    t.setText("abcdef");
    t.setSelection(2, 3);
    t.setText("xyz");
    EXPECT_EQ(t.selStart(), 0);
    EXPECT_EQ(t.selLength(), 0);
    t.setSelection(1, 255);   // the select-all of a focus handler on a short text
    // The length is clipped to what lies after the start: "xyz" has 3 characters, 3 - 1 = 2.
    EXPECT_EQ(t.selStart(), 1);
    EXPECT_EQ(t.selLength(), 2);
}

// ---- masked edit ----

struct MaskCase {
    // Names the generated test case.
    const char* name;
    const char* mask;
    QString given;
    // The expected text, which must also be exactly as long as the mask.
    QString shown;
};

class FormsMaskConforming : public ::testing::TestWithParam<MaskCase> {};

// Whatever is given, the text keeps the mask's literals in place and its length, with '_' in every
// placeholder left empty.
TEST_P(FormsMaskConforming, TextAlwaysHasTheMasksLayout) {
    Form f(QStringLiteral("frm"));
    Control& box = f.add(Kind::MaskedEdit, QStringLiteral("txtPhone"));
    box.setMask(QString::fromLatin1(GetParam().mask));
    box.setText(GetParam().given);
    EXPECT_EQ(box.text(), GetParam().shown);
    EXPECT_EQ(box.text().size(), box.mask().size());
}

// Digits are taken from the given text in order and fill the placeholders; everything else is
// dropped. For example "555-1234" gives 5551234, which fills seven placeholders and leaves three
// prompts. A fax-shaped text in the phone mask fills the first ten placeholders and leaves the
// extension empty.
INSTANTIATE_TEST_SUITE_P(Texts, FormsMaskConforming, ::testing::Values(
    MaskCase{"EmptyGivesTheEmptyMask", kFaxMask, "", "(___) ___ - ____"},
    MaskCase{"FittingTextIsKept", kFaxMask, "(555) 123 - 4567", "(555) 123 - 4567"},
    MaskCase{"PartlyFilledLayoutIsKept", kFaxMask, "(555) 12_ - ____", "(555) 12_ - ____"},
    MaskCase{"BareDigitsFillThePlaceholders", kFaxMask, "5551234567", "(555) 123 - 4567"},
    MaskCase{"FewDigitsLeavePrompts", kFaxMask, "555-1234", "(555) 123 - 4___"},
    MaskCase{"SurplusDigitsAreDropped", kFaxMask, "555123456789", "(555) 123 - 4567"},
    MaskCase{"NoDigitsGiveTheEmptyMask", kFaxMask, "abc", "(___) ___ - ____"},
    MaskCase{"FaxTextInAPhoneBox", kPhoneMask, "(555) 123 - 4567", "(555) 123 - 4567 ext ____"},
    MaskCase{"FullPhoneKept", kPhoneMask, "(555) 123 - 4567 ext 0042", "(555) 123 - 4567 ext 0042"}),
    [](const auto& info) { return std::string(info.param.name); });

// Before any setText the box already shows its empty mask. Setting "" maps to that same text, so
// nothing changes and no Change fires.
TEST(FormsMaskedEdit, UntouchedBoxShowsItsEmptyMask) {
    Form f(QStringLiteral("frm"));
    Control& box = f.add(Kind::MaskedEdit, QStringLiteral("txtUSER_Phone"));
    box.setMask(QString::fromLatin1(kPhoneMask));
    EXPECT_EQ(box.text(), "(___) ___ - ____ ext ____");
    EXPECT_EQ(box.emptyMaskText(), "(___) ___ - ____ ext ____");
    EventLog log;
    log.hook(box);
    box.setText("");
    EXPECT_TRUE(log.events.isEmpty());   // already empty: no Change
}

struct TypingCase {
    const char* name;
    // Sets the selection before typing; the caret is the expected selStart after the last key.
    int selStart, selLength;
    QString typed;   // "\b" is Backspace
    QString shown;
    int caret;
};

class FormsMaskTyping : public ::testing::TestWithParam<TypingCase> {};

// The start text "(555) 123 - ____" has its free placeholders at 12 to 15.
TEST_P(FormsMaskTyping, DigitsFillTheNextPlaceholder) {
    Form f(QStringLiteral("frm"));
    Control& box = f.add(Kind::MaskedEdit, QStringLiteral("txtFax"));
    box.setMask(QString::fromLatin1(kFaxMask));
    box.setText("(555) 123 - ____");
    box.setSelection(GetParam().selStart, GetParam().selLength);
    for (QChar c : GetParam().typed)
        box.typeChar(c);
    EXPECT_EQ(box.text(), GetParam().shown);
    EXPECT_EQ(box.selStart(), GetParam().caret);
}

// Traced on "(555) 123 - ____": from 9, the space and " - " are literals, so '4' lands at 12. From
// 0, '(' is skipped and '9' overwrites index 1, leaving the caret at 2. A backspace at 6 passes
// the space and ')' and clears index 3. Selection 1..3 is cleared to prompts before '7' fills
// index 1. At 16 there is no placeholder left, so the key is refused.
INSTANTIATE_TEST_SUITE_P(Keys, FormsMaskTyping, ::testing::Values(
    TypingCase{"SkipsLiterals", 9, 0, "4567", "(555) 123 - 4567", 16},
    TypingCase{"IgnoresNonDigits", 9, 0, "a4-b", "(555) 123 - 4___", 13},
    TypingCase{"FromTheStartOverwrites", 0, 0, "9", "(955) 123 - ____", 2},
    TypingCase{"BackspaceClearsThePlaceholderBefore", 9, 0, "\b", "(555) 12_ - ____", 8},
    TypingCase{"BackspaceSkipsLiterals", 6, 0, "\b", "(55_) 123 - ____", 3},
    TypingCase{"SelectionIsClearedFirst", 1, 3, "7", "(7__) 123 - ____", 2},
    TypingCase{"FullMaskRefusesMore", 16, 0, "1", "(555) 123 - ____", 16}),
    [](const auto& info) { return std::string(info.param.name); });

// typeChar returns whether the text changed. KeyPress fires for every key, refused or not ('x'
// 120, '5' 53), but Change only follows the accepted digit.
TEST(FormsMaskedEdit, RefusedKeysFireNoChange) {
    Form f(QStringLiteral("frm"));
    Control& box = f.add(Kind::MaskedEdit, QStringLiteral("txtFax"));
    box.setMask(QString::fromLatin1(kFaxMask));
    EventLog log;
    log.hook(box);
    EXPECT_FALSE(box.typeChar(QLatin1Char('x')));
    EXPECT_TRUE(box.typeChar(QLatin1Char('5')));
    EXPECT_EQ(log.events, (QStringList{"txtFax:KeyPress 120", "txtFax:KeyPress 53", "txtFax:Change"}));
}

// ---- typing into text boxes ----

TEST(FormsTyping, ReplacesTheSelectionAndMovesTheCaret) {
    // Plain text boxes: a typed character replaces the selection, and Backspace (8) deletes the
    // selection or the character before the caret.
    Form f(QStringLiteral("frm"));
    Control& t = f.add(Kind::TextBox, QStringLiteral("txtName"));
    t.setText("hello");
    // Selecting "ell" in "hello"; 'X' replaces it, giving "hXo" with the caret after 'X' at 2.
    t.setSelection(1, 3);
    EXPECT_TRUE(t.typeChar(QLatin1Char('X')));
    EXPECT_EQ(t.text(), "hXo");
    EXPECT_EQ(t.selStart(), 2);
    EXPECT_TRUE(t.typeChar(QChar(8)));
    EXPECT_EQ(t.text(), "ho");
    t.setSelection(0, 0);
    EXPECT_FALSE(t.typeChar(QChar(8)));   // nothing before the caret
    EXPECT_FALSE(t.typeChar(QChar(13)));  // Enter makes no line in a single-line box
    EXPECT_EQ(t.text(), "ho");
}

TEST(FormsTyping, EnterMakesANewLineInAMultiLineBox) {
    Form f(QStringLiteral("frm"));
    // With MultiLine set, Enter (13) inserts a single "\n" at the caret.
    Control& t = f.add(Kind::TextBox, QStringLiteral("txtComments"));
    t.setMultiLine(true);
    t.setText("ab");
    t.setSelection(1, 0);
    EXPECT_TRUE(t.typeChar(QChar(13)));
    EXPECT_EQ(t.text(), "a\nb");
}

TEST(FormsTyping, MaxLengthLimitsTypingAndPasting) {
    Form f(QStringLiteral("frm"));
    Control& id = f.add(Kind::TextBox, QStringLiteral("txtUserID"));
    // MaxLength caps both typed and set text.
    id.setMaxLength(5);
    // The sixth key 'f' would exceed five characters and is refused.
    for (QChar c : QStringLiteral("abcdef"))
        id.typeChar(c);
    EXPECT_EQ(id.text(), "abcde");
    id.setText("123456789");   // a paste, or a value set in code
    EXPECT_EQ(id.text(), "12345");
    // With all five selected, typing replaces them, so the text shrinks to one character instead
    // of being refused.
    id.selectAll();
    EXPECT_TRUE(id.typeChar(QLatin1Char('x')));   // replacing the selection stays within 5
    EXPECT_EQ(id.text(), "x");
}

TEST(FormsTyping, KeyPressHandlerCanDiscardOrReplaceTheKey) {
    Form f(QStringLiteral("frm"));
    // KeyPress handlers get the key by reference and run in the order they were pushed; a later
    // handler sees the key an earlier one changed, and a key set to 0 is discarded.
    Control& id = f.add(Kind::TextBox, QStringLiteral("txtUserID"));
    // The company number's rule: five characters, then only Backspace.
    id.onKeyPress.push_back([&id](int& key) {
        // Once the text holds five characters, every key except Backspace (8) becomes 0.
        if (id.text().size() == 5 && key != 8)
            key = 0;
    });
    // Runs after the length rule, so it only sees keys that rule kept.
    id.onKeyPress.push_back([](int& key) {
        if (key == 'q')
            key = 'Q';
    });
    EventLog log;
    log.hook(id);
    // The 'q' arrives while the text is "12", passes the length rule and is replaced, giving
    // "12Q45".
    for (QChar c : QStringLiteral("12q45"))
        id.typeChar(c);
    EXPECT_EQ(id.text(), "12Q45");
    log.events.clear();
    id.selectAll();
    // The rule looks at the text length, not the selection, so even a key that would replace the
    // whole text is discarded.
    EXPECT_FALSE(id.typeChar(QLatin1Char('9')));   // all five selected: still discarded
    EXPECT_EQ(id.text(), "12Q45");
    EXPECT_TRUE(log.events.isEmpty());             // discarded before the last handler
    // Backspace passes the rule and, with all five selected, deletes the whole text.
    EXPECT_TRUE(id.typeChar(QChar(8)));
    EXPECT_EQ(id.text(), "");
}

TEST(FormsTyping, LockedOrDisabledBoxRunsKeyPressButKeepsItsText) {
    Form f(QStringLiteral("frm"));
    // A locked or disabled box still runs KeyPress with the key but leaves its text unchanged,
    // returns false and fires no Change.
    Control& t = f.add(Kind::TextBox, QStringLiteral("txtArea"));
    t.setText("EI");
    EventLog log;
    log.hook(t);
    t.setLocked(true);
    EXPECT_FALSE(t.typeChar(QLatin1Char('x')));
    t.setLocked(false);
    t.setEnabled(false);
    EXPECT_FALSE(t.typeChar(QLatin1Char('y')));
    EXPECT_EQ(t.text(), "EI");
    EXPECT_EQ(log.events, (QStringList{"txtArea:KeyPress 120", "txtArea:KeyPress 121"}));
}

TEST(FormsTyping, DropDownListTakesNoText) {
    auto f = makeScreen();
    // A drop-down list refuses typed characters.
    EXPECT_FALSE((*f)["cmbSmoke"].typeChar(QLatin1Char('N')));
    EXPECT_EQ((*f)["cmbSmoke"].text(), "");
    Control& receiver = (*f)["cmbReceiver"];
    for (QChar c : QStringLiteral("Vent: V-1"))
        receiver.typeChar(c);
    // In the editable combo, typing exactly an item's text selects that item.
    EXPECT_EQ(receiver.listIndex(), 0);   // the typed text matches the first item
}

// ---- tree view ----

class FormsTree : public ::testing::Test {
protected:
    // Declared before tree, so the form exists when tree is initialised from it.
    Form form{QStringLiteral("frmMain")};
    TreeView& tree = form.addTree(QStringLiteral("tvwTree"));
    QStringList clicks;

    // Builds U1 > S1 > {P2, P1} and P1 > E1. The tree is unsorted, so P2 stays before P1, and
    // keysInOrder lists parents before their children.
    void SetUp() override {
        tree.onNodeClick.push_back([this](const QString& key) { clicks << key; });
        tree.addNode({}, "U1", "Operator");
        tree.addNode("U1", "S1", "Jan 2017");
        tree.addNode("S1", "P2", "EI 100");
        tree.addNode("S1", "P1", "EI 050");
        tree.addNode("P1", "E1", "Flare F-1");
    }
};

TEST_F(FormsTree, KeepsInsertionOrderUnlessSorted) {
    EXPECT_EQ(tree.keysInOrder(), (QStringList{"U1", "S1", "P2", "P1", "E1"}));
    TreeView& sorted = form.addTree(QStringLiteral("tvwSorted"));
    sorted.setSorted(true);
    const std::vector<std::pair<const char*, const char*>> nodes{
        {"k1", "b"}, {"k2", "A"}, {"k3", "c"}, {"k4", "a2"}, {"k5", "B"}};
    // Texts compared without case give A, a2, b/B, c; "b" (k1) and "B" (k5) tie and keep the order
    // they were added.
    for (const auto& [key, text] : nodes)
        sorted.addNode({}, key, text);
    // Without regard to case; equal texts in the order they came.
    EXPECT_EQ(sorted.keysInOrder(), (QStringList{"k2", "k4", "k1", "k5", "k3"}));
}

// Re-adding c2 puts it back in its sorted place after c4 "GC, 19", not at the end. The new root r0
// "Agency" sorts before r1 "Operator A".
TEST_F(FormsTree, ASortedTreeStaysSortedAfterRemovingAndAddingAgain) {
    TreeView& sorted = form.addTree(QStringLiteral("tvwSorted"));
    sorted.setSorted(true);
    sorted.addNode({}, "r2", "Operator B");
    sorted.addNode({}, "r1", "Operator A");
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"c3", "SS, 20"}, {"c1", "EI, 100"}, {"c2", "MP, 7"}})
        sorted.addNode("r1", key, text);
    sorted.removeNode("c2");
    sorted.removeNode("r2");
    sorted.addNode("r1", "c4", "GC, 19");
    sorted.addNode({}, "r0", "Agency");
    sorted.addNode("r1", "c2", "MP, 7");
    EXPECT_EQ(sorted.keysInOrder(), (QStringList{"r0", "r1", "c1", "c4", "c2", "c3"}));
}

// Many keys removed from among others and added again: every key left is found, none removed.
TEST_F(FormsTree, KeysStayFoundThroughManyRemovalsAndAdditions) {
    TreeView& big = form.addTree(QStringLiteral("tvwBig"));
    big.addNode({}, "K", "Operator");
    // Pads the number to five places with spaces, as in "K    7", so every key has the same
    // length.
    const auto keyOf = [](int i) { return QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char(' ')); };
    for (int i = 0; i < 5000; ++i)
        big.addNode("K", keyOf(i), QString::number(i));
    // Removes every multiple of 3 (1667 keys), then re-adds every multiple of 6 (834 keys), so
    // 5000 - 1667 + 834 = 4167 children stay.
    for (int i = 0; i < 5000; i += 3)
        big.removeNode(keyOf(i));
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(big.contains(keyOf(i)), i % 3 != 0) << i;
    for (int i = 0; i < 5000; i += 6)
        big.addNode("K", keyOf(i), QString::number(i));
    int found = 0;
    for (int i = 0; i < 5000; ++i) {
        const bool there = i % 3 != 0 || i % 6 == 0;
        ASSERT_EQ(big.contains(keyOf(i)), there) << i;
        if (there) {
            ASSERT_EQ(big.textOf(keyOf(i)), QString::number(i));
            ++found;
        }
    }
    // The extra one is the root K.
    EXPECT_EQ(big.count(), found + 1);
    // keyOf(6) was added again above, so adding it once more is a duplicate.
    EXPECT_THROW(big.addNode("K", keyOf(6), "again"), std::invalid_argument);
}

// Most of a tree removed, then nodes added: the keys left, their texts, order and paths stay as
// they were while the room of the removed keys is taken back; a key given as a part of another
// node's key is a key of its own.
TEST_F(FormsTree, KeysStayWhatTheyWereWhenMostOfTheTreeIsRemoved) {
    TreeView& big = form.addTree(QStringLiteral("tvwBig"));
    big.addNode({}, "K", "Operator");
    // All keys share one long prefix and differ only in the last five zero-padded digits.
    const auto keyOf = [](int i) { return QStringLiteral("K12345 2017 01 EI 0123 FLR  %1").arg(i, 5, 10, QLatin1Char('0')); };
    for (int i = 0; i < 3000; ++i)
        big.addNode("K", keyOf(i), QString::number(i));
    // Keeps every tenth child: 300 of 3000.
    for (int i = 0; i < 3000; ++i)
        if (i % 10 != 0)
            big.removeNode(keyOf(i));
    // Each of the first hundred nodes left gets a child.
    for (int i = 3000; i < 3100; ++i)
        big.addNode(keyOf((i - 3000) * 10), keyOf(i), QString::number(i));
    // Children are listed right after their parent, so kept child i < 1000 is followed by its new
    // child 3000 + i / 10; for example 990 is followed by 3099.
    QStringList expected{"K"};
    for (int i = 0; i < 3000; i += 10) {
        expected << keyOf(i);
        if (i < 1000)
            expected << keyOf(3000 + i / 10);
    }
    EXPECT_EQ(big.keysInOrder(), expected);
    for (int i = 0; i < 3100; ++i) {
        const bool there = i >= 3000 || i % 10 == 0;
        ASSERT_EQ(big.contains(keyOf(i)), there) << i;
        if (there) {
            ASSERT_EQ(big.textOf(keyOf(i)), QString::number(i)) << i;
        }
    }
    // The root, the 300 kept children and the 100 new grandchildren.
    EXPECT_EQ(big.count(), 1 + 300 + 100);
    EXPECT_EQ(big.fullPath(keyOf(3099)), QStringLiteral("Operator\\990\\3099"));

    // The new root's key is given as a view into node last's stored key, with its hash. The checks
    // require the new node to hold the 11-character "K12345 2017" while last keeps its full key.
    const int last = big.nodeNumber(keyOf(3099));
    const QStringView part = big.keyView(last).left(11);
    const int head = big.addNodeAt(TreeView::kNone, part, big.addText("Head"), TreeView::keyHash(part));
    EXPECT_EQ(big.keyAt(head), "K12345 2017");
    EXPECT_EQ(big.keyAt(last), keyOf(3099));
    EXPECT_EQ(big.roots(), (std::vector<QString>{"K", "K12345 2017"}));
}

// Siblings sort as texts compare without regard to letter case, signs between the capitals
// and the small letters and letters beyond ASCII included.
TEST_F(FormsTree, SortedSiblingsFollowTheCaseBlindOrderOfTheirTexts) {
    // The expected order comes from a stable sort with QString's case-insensitive compare, so ties
    // such as "alpha" and "Alpha" keep the order in which they were added.
    TreeView& sorted = form.addTree(QStringLiteral("tvwCase"));
    sorted.setSorted(true);
    sorted.addNode({}, "r", "Operator");
    const QStringList texts{"b", "_x", "Zeta", "[", "alpha", "Alpha", "ÄRA", "äpfel", "Öl", "a", "AB", "ab", "z", "Ab1"};
    for (int i = 0; i < texts.size(); ++i)
        sorted.addNode("r", QString::number(i), texts[i]);
    QStringList expected = texts;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& x, const QString& y) {
        return QString::compare(x, y, Qt::CaseInsensitive) < 0;
    });
    QStringList shown;
    for (const QString& key : sorted.children("r"))
        shown << sorted.textOf(key);
    EXPECT_EQ(shown, expected);
}

TEST_F(FormsTree, SelectingANodeOpensItsAncestors) {
    // Nodes start collapsed.
    ASSERT_FALSE(tree.node("P1")->expanded);
    // Selecting from code expands every ancestor of the node but not the node itself or its
    // siblings, and fires no NodeClick.
    tree.setSelectedKey("E1");
    EXPECT_TRUE(tree.node("U1")->expanded);
    EXPECT_TRUE(tree.node("S1")->expanded);
    EXPECT_TRUE(tree.node("P1")->expanded);
    EXPECT_FALSE(tree.node("E1")->expanded);
    EXPECT_FALSE(tree.node("P2")->expanded);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(FormsTree, FullPathJoinsTheTextsWithBackslash) {
    // Texts from the root down, joined by a backslash; an unknown key throws out_of_range.
    EXPECT_EQ(tree.fullPath("E1"), "Operator\\Jan 2017\\EI 050\\Flare F-1");
    EXPECT_EQ(tree.fullPath("U1"), "Operator");
    EXPECT_THROW(tree.fullPath("nope"), std::out_of_range);
}

TEST_F(FormsTree, AddRejectsDuplicateKeysAndUnknownParents) {
    // A duplicate key and an unknown parent both throw invalid_argument, and neither adds a node,
    // so the count stays 5.
    EXPECT_THROW(tree.addNode({}, "P1", "again"), std::invalid_argument);
    EXPECT_THROW(tree.addNode("X9", "N1", "orphan"), std::invalid_argument);
    EXPECT_EQ(tree.count(), 5);
}

TEST_F(FormsTree, AddingUnderANodeNumberKeepsTheOrderAndTheRules) {
    // addNodeAt takes the parent's node number and returns the new node's number. The new node
    // goes after the parent's existing children, and kNone makes a root.
    const int p1 = tree.nodeNumber("P1");
    const int e2 = tree.addNodeAt(p1, "E2", "Cold Vent V-1");
    EXPECT_EQ(tree.keyAt(e2), "E2");
    EXPECT_EQ(tree.parentKey("E2"), "P1");
    EXPECT_EQ(tree.fullPath("E2"), "Operator\\Jan 2017\\EI 050\\Cold Vent V-1");
    EXPECT_THROW(tree.addNodeAt(p1, "E1", "again"), std::invalid_argument);
    // No node has number 99, so the parent is unknown.
    EXPECT_THROW(tree.addNodeAt(99, "N1", "orphan"), std::invalid_argument);
    const int u2 = tree.addNodeAt(TreeView::kNone, "U2", "Second operator");
    EXPECT_EQ(tree.nodeNumber("U2"), u2);
    EXPECT_EQ(tree.keysInOrder(), (QStringList{"U1", "S1", "P2", "P1", "E1", "E2", "U2"}));
}

TEST_F(FormsTree, RemoveTakesTheSubtreeAndASelectionInsideIt) {
    // Removing P1 takes E1 with it. Because the selected E1 is gone, the selection becomes empty
    // and the last signal is a Selection change.
    QSignalSpy spy(&tree, &Control::propertyChanged);
    tree.setSelectedKey("E1");
    tree.removeNode("P1");
    EXPECT_EQ(tree.keysInOrder(), (QStringList{"U1", "S1", "P2"}));
    EXPECT_FALSE(tree.contains("E1"));
    EXPECT_EQ(tree.selectedKey(), "");
    EXPECT_EQ(spy.last()[0].value<Prop>(), Prop::Selection);
    EXPECT_EQ(tree.children("S1"), (std::vector<QString>{"P2"}));

    // A removal outside the selected node leaves the selection as it was. Removing an absent key
    // throws out_of_range.
    tree.setSelectedKey("P2");
    tree.addNode("S1", "P1", "EI 050");   // the key is free again
    tree.removeNode("P1");
    EXPECT_EQ(tree.selectedKey(), "P2");
    EXPECT_THROW(tree.removeNode("P1"), std::out_of_range);
}

// A view hears of the nodes added in a batch once, when the batch closes, or when it is told
// before a message may draw the tree; a batch in which nothing changed tells nothing.
TEST_F(FormsTree, ABatchTellsItsNodesOnce) {
    // Counts only the Nodes notices among the signals.
    QSignalSpy spy(&tree, &Control::propertyChanged);
    auto nodeChanges = [&] {
        int n = 0;
        for (const auto& signal : spy)
            n += signal[0].value<Prop>() == Prop::Nodes;
        return n;
    };
    {
        // While a batch is open, additions and removals send no Nodes notice.
        TreeView::Batch batch(tree);
        tree.addNode("P1", "E2", "Flare F-2");
        tree.addNode("P1", "E3", "Flare F-3");
        tree.removeNode("E3");
        EXPECT_EQ(nodeChanges(), 0);
        // tell() sends one notice for what is pending while the batch stays open.
        batch.tell();
        EXPECT_EQ(nodeChanges(), 1);
        tree.addNode("P2", "E4", "Vent V-1");
        {
            // The inner batch closes while the outer one is open, so E4 and E5 wait for the outer
            // close.
            TreeView::Batch inner(tree);
            tree.addNode("P2", "E5", "Vent V-2");
        }
        EXPECT_EQ(nodeChanges(), 1);
        batch.close();
        EXPECT_EQ(nodeChanges(), 2);
        // Nothing is pending after the first close, so a second close, and the end of the scope,
        // send nothing.
        batch.close();
    }
    EXPECT_EQ(nodeChanges(), 2);
    { TreeView::Batch idle(tree); }
    EXPECT_EQ(nodeChanges(), 2);
    // Outside any batch, each addition sends its notice at once.
    tree.addNode("P2", "E6", "Vent V-3");
    EXPECT_EQ(nodeChanges(), 3);
    EXPECT_EQ(tree.children("P2"), (std::vector<QString>{"E4", "E5", "E6"}));
}

TEST_F(FormsTree, SelectingInCodeFiresNoNodeClick) {
    tree.setSelectedKey("P2");
    EXPECT_EQ(tree.selectedKey(), "P2");
    EXPECT_TRUE(clicks.isEmpty());
    // A user click selects the node and fires NodeClick even when the node is already selected.
    tree.nodeClick("E1");
    tree.nodeClick("E1");   // a click on the selected node fires again
    EXPECT_EQ(tree.selectedKey(), "E1");
    EXPECT_EQ(clicks, (QStringList{"E1", "E1"}));
    EXPECT_THROW(tree.setSelectedKey("nope"), std::out_of_range);
}

// A disabled tree takes no mouse, in the model as on screen: no node click, no MouseUp.
TEST_F(FormsTree, ADisabledTreeTakesNoClickAndNoMouseUp) {
    // MouseUp handlers get the button, two coordinates and the key of the node under the pointer,
    // which is empty when there is none.
    QStringList mouseUps;
    tree.onMouseUp.push_back(
        [&](int button, int, int, const QString& key) { mouseUps << QString::number(button) + ' ' + key; });
    tree.setSelectedKey("P2");
    tree.setEnabled(false);
    tree.nodeClick("E1");
    tree.mouseUp(2, 10, 10, "E1");
    EXPECT_EQ(tree.selectedKey(), "P2");
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(mouseUps.isEmpty());
    tree.setEnabled(true);
    tree.mouseUp(2, 10, 10, "E1");
    tree.mouseUp(2, 10, 90, {});
    EXPECT_EQ(mouseUps, (QStringList{"2 E1", "2 "}));
    EXPECT_EQ(tree.selectedKey(), "P2");  // a MouseUp selects nothing by itself
}

TEST_F(FormsTree, EnsureVisibleExpandsEveryAncestor) {
    // Expands the same ancestors as selecting does, without changing the selection.
    tree.ensureVisible("E1");
    EXPECT_TRUE(tree.node("U1")->expanded);
    EXPECT_TRUE(tree.node("S1")->expanded);
    EXPECT_TRUE(tree.node("P1")->expanded);
    EXPECT_FALSE(tree.node("P2")->expanded);
    EXPECT_FALSE(tree.node("E1")->expanded);
}

TEST_F(FormsTree, ClearEmptiesTreeAndSelection) {
    tree.setSelectedKey("S1");
    // Empties nodes, roots and selection; a cleared key such as U1 can be used again.
    tree.clear();
    EXPECT_EQ(tree.count(), 0);
    EXPECT_TRUE(tree.roots().empty());
    EXPECT_EQ(tree.selectedKey(), "");
    tree.addNode({}, "U1", "Operator");
    EXPECT_EQ(tree.keysInOrder(), QStringList{"U1"});
}

// The limit is on the processor time of this thread, not on the clock: a loaded machine
// stretches the clock but not the work.
static qint64 threadCpuMs() {
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time. Seconds and nanoseconds
    // are joined into whole milliseconds, with the sub-millisecond rest dropped.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

TEST(FormsTreeView, SortedInsertOfTwentyThousandChildrenStaysFast) {
    Form form(QStringLiteral("frmMain"));
    TreeView& tree = form.addTree(QStringLiteral("tvwTree"));
    tree.setSorted(true);
    tree.addNode({}, "U1", "Operator");
    std::vector<int> numbers(20000);
    for (int i = 0; i < 20000; ++i)
        numbers[size_t(i)] = i;
    // A fixed seed gives the same shuffled insertion order on every run.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(17));

    const qint64 start = threadCpuMs();
    for (int n : numbers)
        tree.addNode("U1", "K" + QString::number(n), QString("EI %1").arg(n, 6, 10, QLatin1Char('0')));
    // The whole insertion must take under one second of this thread's CPU.
    EXPECT_LT(threadCpuMs() - start, 1000);

    const auto children = tree.children("U1");
    ASSERT_EQ(children.size(), 20000u);
    EXPECT_EQ(children.front(), "K0");
    EXPECT_EQ(children.back(), "K19999");
    EXPECT_TRUE(std::is_sorted(children.begin(), children.end(), [&](const QString& a, const QString& b) {
        return tree.textOf(a) < tree.textOf(b);
    }));
}

// ---- list view and status bar ----

TEST(FormsListView, SeveralSelectedRowsOnlyWhenTheListAllowsThem) {
    // In single-select mode only the first index given is kept. In multi-select mode the rows come
    // back in ascending order, and going back to single keeps only the lowest selected row.
    Form form(QStringLiteral("frmExportStructure"));
    ListView& list = form.addList(QStringLiteral("lvwStructures"));
    for (const char* id : {"00001", "00002", "00003"})
        list.addItem(QString::fromLatin1(id));
    int changes = 0;
    // Counts only Selection notices; the sequence below must produce 8.
    QObject::connect(&list, &Control::propertyChanged, [&](Prop p) { changes += p == Prop::Selection; });
    list.setSelectedIndexes({2, 0});
    EXPECT_EQ(list.selectedIndexes(), std::vector<int>{2});   // one row only: the first given
    list.setMultiSelect(true);
    list.setSelectedIndexes({2, 0});
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{0, 2}));
    list.setSelectedIndex(1);   // selects one row alone in either mode
    EXPECT_EQ(list.selectedIndexes(), std::vector<int>{1});
    list.setSelectedIndexes({0, 1, 2});
    list.setMultiSelect(false);
    EXPECT_EQ(list.selectedIndexes(), std::vector<int>{0});
    // A row past the third throws out_of_range.
    EXPECT_THROW(list.setSelectedIndexes({3}), std::out_of_range);
    list.clearSelection();
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(changes, 8);
}

TEST(FormsListView, OneSelectedRowAndItemClick) {
    Form form(QStringLiteral("frmMain"));
    ListView& list = form.addList(QStringLiteral("lvwSURVEY_QCResults"));
    // Column names and their widths.
    list.setColumns({"Field", "Finding"}, {1500, 4000});
    QList<int> clicks;
    list.onItemClick.push_back([&](int i) { clicks << i; });
    list.addItem("Phone", {"Not a valid phone number"});
    list.addItem("Email", {"Required field left blank"});
    // Item 1 has one sub-item; setting number 2 makes "QC comment" its second entry.
    list.setSubItem(1, 2, "QC comment");
    EXPECT_EQ(list.item(1).subItems, (QStringList{"Required field left blank", "QC comment"}));

    list.setSelectedIndex(0);
    // A user click selects the row alone, deselects row 0 and fires ItemClick with the row's
    // index.
    list.itemClick(1);
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_FALSE(list.item(0).selected);
    EXPECT_EQ(clicks, QList<int>{1});
    EXPECT_THROW(list.setSelectedIndex(2), std::out_of_range);
    list.clear();
    EXPECT_EQ(list.selectedIndex(), -1);
}

TEST(FormsStatusBar, KeyedPanels) {
    Form form(QStringLiteral("frmMain"));
    StatusBar& bar = form.addStatusBar(QStringLiteral("sbrStatusBar"));
    // Panels are found by key; an unknown key throws out_of_range and a duplicate key throws
    // invalid_argument.
    bar.addPanel("SB1");
    bar.setPanelText("SB1", "Operator\\Jan 2017");
    EXPECT_EQ(bar.panelText("SB1"), "Operator\\Jan 2017");
    EXPECT_THROW(bar.setPanelText("SB2", "x"), std::out_of_range);
    EXPECT_THROW(bar.addPanel("SB1"), std::invalid_argument);
}

// ---- form ----

TEST(FormsForm, LookupErrorsNameTheControl) {
    // Looking up a missing name throws out_of_range with the name in its message. Asking for a
    // tree from a control of another kind throws invalid_argument.
    auto f = makeScreen();
    try {
        (*f)["txtMissing"];
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("txtMissing"), std::string::npos);
    }
    EXPECT_THROW(f->control("txtMissing"), std::out_of_range);
    EXPECT_THROW(f->tree("txtName"), std::invalid_argument);
    EXPECT_THROW(f->add(Kind::TextBox, "txtName"), std::invalid_argument);
    // Adding with an unknown container throws invalid_argument and adds nothing, so txtNew does
    // not exist afterwards.
    EXPECT_THROW(f->add(Kind::TextBox, "txtNew", "fraMissing"), std::invalid_argument);
    EXPECT_FALSE(f->has("txtNew"));
    EXPECT_NO_THROW(f->tree(f->add(Kind::TreeView, "tvwAdded").name()));
}

TEST(FormsForm, ChildrenOfAContainerInCreationOrder) {
    auto f = makeScreen();
    std::vector<QString> names;
    // childrenOf returns the controls placed in the container, in the order they were added.
    for (Control* c : f->childrenOf("fraChoice"))
        names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<QString>{"optA", "optB"}));
}

TEST(FormsForm, FocusMovesLostFocusThenGotFocus) {
    auto f = makeScreen();
    EventLog log;
    log.hookAll(*f);
    // Captures which control is active while txtName's LostFocus runs; the test expects it to be
    // the new one.
    QString activeDuringLostFocus;
    (*f)["txtName"].onLostFocus.push_back([&] { activeDuringLostFocus = f->activeName(); });
    QSignalSpy requests(f.get(), &Form::focusRequested);

    // Moving focus fires LostFocus on the old control, then GotFocus on the new. Focusing the
    // active control again fires neither, and an empty name leaves no control focused.
    f->setFocus("txtName");
    f->setFocus("cmbSmoke");
    f->setFocus("cmbSmoke");
    f->setFocus({});
    EXPECT_EQ(log.events, (QStringList{"txtName:GotFocus", "txtName:LostFocus", "cmbSmoke:GotFocus",
                                       "cmbSmoke:LostFocus"}));
    EXPECT_EQ(activeDuringLostFocus, "cmbSmoke");
    EXPECT_EQ(f->activeControl(), nullptr);
    // focusRequested is emitted on each of the four calls, including the repeated one.
    EXPECT_EQ(requests.count(), 4);
    EXPECT_THROW(f->setFocus("txtMissing"), std::out_of_range);
}

TEST(FormsForm, ShowHideUnloadAndQueryUnload) {
    Form f(QStringLiteral("frmAbout"));
    // Hiding a shown form emits closed once, even when hide is called twice, and keeps it loaded
    // without firing Unload.
    QSignalSpy changed(&f, &Form::formChanged);
    QSignalSpy closed(&f, &Form::closed);
    int unloads = 0;
    f.onUnload.push_back([&] { ++unloads; });

    f.show();
    EXPECT_TRUE(f.isVisible());
    f.hide();
    f.hide();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(unloads, 0);

    bool refuse = true;
    // queryUnload returns false when a handler sets cancel and true otherwise.
    f.onQueryUnload.push_back([&](bool& cancel) { cancel = refuse; });
    EXPECT_FALSE(f.queryUnload());
    refuse = false;
    EXPECT_TRUE(f.queryUnload());

    f.show();
    // Unloading hides the form, fires Unload and emits closed again.
    f.unload();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(changed.count(), 4);
    f.show();   // showing an unloaded form loads it again
    EXPECT_TRUE(f.loaded());
}

TEST(FormsForm, PopupMenuNeedsAMenu) {
    // popupMenu emits popupMenuRequested with the menu name, the control name (empty when none is
    // given) and the point.
    Form f(QStringLiteral("frmMain"), FormStyle::MainWindow);
    f.add(Kind::Menu, "mnuEdit").setCaption("&Edit");
    f.add(Kind::TextBox, "txtName");
    QSignalSpy spy(&f, &Form::popupMenuRequested);
    f.popupMenu("mnuEdit");
    f.popupMenu("mnuEdit", "txtName", QPoint(7, 9));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), "mnuEdit");
    EXPECT_EQ(spy[0][1].toString(), "");
    EXPECT_EQ(spy[1][1].toString(), "txtName");
    EXPECT_EQ(spy[1][2].toPoint(), QPoint(7, 9));
    // An unknown menu throws out_of_range, a non-menu control throws invalid_argument and an
    // unknown control throws out_of_range.
    EXPECT_THROW(f.popupMenu("mnuNone"), std::out_of_range);
    EXPECT_THROW(f.popupMenu("txtName"), std::invalid_argument);
    EXPECT_THROW(f.popupMenu("mnuEdit", "txtNone"), std::out_of_range);
    // A disabled menu pops up nothing.
    f["mnuEdit"].setEnabled(false);
    f.popupMenu("mnuEdit");
    EXPECT_EQ(spy.count(), 2);
}

TEST(FormsScriptedHost, RunsTheScriptOfAModalFormAndHidesItAfterwards) {
    // showModal fires Activate, runs the script registered under the form's name while the form is
    // visible, then hides it. A form without a script is still recorded. show records a modeless
    // showing and leaves the form visible.
    ScriptedHost host;
    Form dialog(QStringLiteral("frmNewUser"));
    dialog.add(Kind::TextBox, "txtUserID");
    Form other(QStringLiteral("frmAbout"));
    QStringList seen;
    dialog.onActivate.push_back([&] { seen << "Activate"; });
    host.scripts["frmNewUser"] = [&](Form& f) {
        seen << QString("visible %1").arg(f.isVisible());
        f["txtUserID"].setText("00123");
    };

    host.showModal(dialog);
    host.showModal(other);
    host.show(other);
    EXPECT_EQ(seen, (QStringList{"Activate", "visible 1"}));
    EXPECT_EQ(dialog["txtUserID"].text(), "00123");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(host.shownModal, (QStringList{"frmNewUser", "frmAbout"}));
    EXPECT_EQ(host.shownModeless, QStringList{"frmAbout"});
    EXPECT_TRUE(other.isVisible());
    // At 15 twips per pixel, 1024 x 15 = 15360 and 768 x 15 = 11520.
    EXPECT_EQ(host.screenSizeTwips(), QSize(15360, 11520));   // 1024 x 768 pixels unless a test sets it
}

TEST(FormsScriptedHost, AScriptThatUnloadsTheFormEndsTheShowing) {
    ScriptedHost host;
    Form dialog(QStringLiteral("frmNewUser"));
    // The script unloads the form itself, so showModal returns with the form unloaded and hidden.
    host.scripts["frmNewUser"] = [](Form& f) { f.unload(); };
    host.showModal(dialog);
    EXPECT_FALSE(dialog.loaded());
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
