/*
 * Runs the field checks against a live QC table. Each case builds a fresh Checks fixture, whose
 * target is an equipment month being edited in Activity mode. It puts text in the fixture's "Hours
 * Operated" box, runs one check, and compares the check's return, the QC rows stored for that
 * field, the box's colour and the dialogs shown. Further tests follow one fixture through
 * successive rechecks and show that findings are filed under the target rather than the
 * navigation. They also pin the message texts, the colour constants, the text helpers and the
 * structure equipment count.
 */
#include "core/field_checks.h"
#include "core/qc_store.h"
#include "tests/support/core_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::CoreFixture;

constexpr forms::Color kUntouched = 0x123456;   // a colour no check ever sets
const QString kBlank = QStringLiteral("Required field left blank");
// Must equal RangeMessage(0, 744), the bounds that every range case below passes.
const QString kRange = QStringLiteral("Value not in expected range (0 to 744)");
const QString kMinimum = QStringLiteral("Value under minimum of 0");

// One box "Hours Operated" on a screen under check, at a piece of equipment being edited.
struct Checks {
    CoreFixture app;
    // Members initialise in declaration order, so app must come before this reference into it, and
    // screen must come before box.
    Session& s = app.s;
    forms::Form screen{QStringLiteral("frmTest")};
    forms::Control& box = screen.add(forms::Kind::TextBox, QStringLiteral("txtHours"));
    QcTarget loc;
    Checks() {
        app.seedOperator();
        app.openDatabase();
        s.nav.EditMode = EditMode::Activity;
        box.setTag(QStringLiteral("Hours Operated"));
        // Every finding of the fixture is stored under this identity: user 12345, month 4 of 2017,
        // complex 10001, structure A, type BOI, equipment B1, as the row compared in the
        // navigation test shows.
        loc.Loc = {Level::Equipment, QStringLiteral("12345"), 4, 2017, QStringLiteral("10001"),
                   QStringLiteral("A"), QStringLiteral("BOI"), QStringLiteral("B1"), {}};
        // Being edited makes a passing box take EditableColor rather than LockedColor.
        loc.Editing = true;
        loc.EditMode = EditMode::Activity;
    }
    // The colour is reset to kUntouched with each text, so a case's expected colour shows whether
    // the check painted the box at all.
    void set(const char* text) {
        box.setText(QString::fromUtf8(text));
        box.setBackColor(kUntouched);
    }
    // The stored messages of the box's field.
    QStringList findings() {
        // Read through the test's own connection in rowid order, so the list shows what is stored
        // and in the order it was stored.
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(
                 QStringLiteral("SELECT \"Desc\" FROM QC WHERE FieldID = 'Hours Operated' ORDER BY rowid")))
            out << r[0].toString();
        return out;
    }
    void clear() {
        app.openDirect()->execute(QStringLiteral("DELETE FROM QC"));
        s.inv().rs.rsQC->requery();
    }
};

// One case: the box's text, the check's expected return, the one message expected for the field
// (or none) and the expected colour.
struct CheckCase {
    const char* text;
    bool result;
    QString finding;   // empty: no finding
    forms::Color color;
};

void runCases(const char* check, const std::vector<CheckCase>& cases,
              const std::function<bool(Checks&)>& run) {
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(check) + " \"" + c.text + "\"");
        // A fresh fixture per case, so no finding or colour carries over from the case before.
        Checks k;
        k.set(c.text);
        EXPECT_EQ(run(k), c.result);
        // Each case expects at most one stored finding for the field.
        EXPECT_EQ(k.findings(), c.finding.isEmpty() ? QStringList() : QStringList{c.finding});
        EXPECT_EQ(k.box.backColor(), c.color);
        EXPECT_TRUE(k.app.dialogs.shown.empty());
    }
}

TEST(FieldChecks, RequiredAndRange) {
    // Blank text and text that is not wholly a number ("abc", "12abc") count as blank. Numbers are
    // trimmed and read in full, so " 744 " and "7.44e2" (744) sit on the bound and pass, while
    // "-0.5", "744.0001" and "1,500" (1500) fall outside 0 to 744. A true return means a finding
    // was stored and the box coloured.
    runCases("CheckFieldRequiredAndRange",
             {
                 {"", true, kBlank, QCErrorColor},
                 {"   ", true, kBlank, QCErrorColor},
                 {"abc", true, kBlank, QCErrorColor},        // no number: stored as Null
                 {"12abc", true, kBlank, QCErrorColor},
                 {"-0.5", true, kRange, QCErrorColor},
                 {"0", false, {}, EditableColor},
                 {" 744 ", false, {}, EditableColor},
                 {"744.0001", true, kRange, QCErrorColor},
                 {"1,500", true, kRange, QCErrorColor},      // 1500
                 {"7.44e2", false, {}, EditableColor},
             },
             [](Checks& k) { return CheckFieldRequiredAndRange(k.s, k.loc, k.box, 0, 744); });
}

TEST(FieldChecks, OptionalRangeLeavesAFieldWithoutANumberUntested) {
    // Blank or non-numeric text returns false, stores nothing and leaves the colour alone; numbers
    // are checked and coloured as the required check does.
    runCases("CheckOptionalFieldRange",
             {
                 {"", false, {}, kUntouched},
                 {"  ", false, {}, kUntouched},
                 {"12abc", false, {}, kUntouched},
                 {"-1", true, kRange, QCErrorColor},
                 {"0", false, {}, EditableColor},
                 {"744", false, {}, EditableColor},
                 {"745", true, kRange, QCErrorColor},
                 {"1,500", true, kRange, QCErrorColor},
             },
             [](Checks& k) { return CheckOptionalFieldRange(k.s, k.loc, k.box, 0, 744); });
    // The same outcomes for these texts, but the colour is never changed, even when a finding is
    // stored.
    runCases("CheckFieldRange",
             {
                 {"", false, {}, kUntouched},
                 {"12abc", false, {}, kUntouched},
                 {"-0.5", true, kRange, kUntouched},
                 {"744", false, {}, kUntouched},
             },
             [](Checks& k) { return CheckFieldRange(k.s, k.loc, k.box, 0, 744); });
}

TEST(FieldChecks, RequiredMinimumAndRequired) {
    // Anything below the minimum, even by 0.0000001, draws the minimum message; blank and
    // non-numeric text draw the blank one; the colour is never changed.
    runCases("CheckRequiredMinimum",
             {
                 {"", true, kBlank, kUntouched},
                 {"  ", true, kBlank, kUntouched},
                 {"12abc", true, kBlank, kUntouched},
                 {"-1", true, kMinimum, kUntouched},
                 {"-0.0000001", true, kMinimum, kUntouched},
                 {"0", false, {}, kUntouched},
                 {"1,500", false, {}, kUntouched},
             },
             [](Checks& k) { return CheckRequiredMinimum(k.s, k.loc, k.box, 0.0f); });
    // Only blankness counts here: "abc" passes though it holds no number.
    runCases("CheckRequiredField",
             {
                 {"", true, kBlank, kUntouched},
                 {"   ", true, kBlank, kUntouched},
                 {"abc", false, {}, kUntouched},
             },
             [](Checks& k) { return CheckRequiredField(k.s, k.loc, k.box); });
    // The same blank test, but this check colours the box.
    runCases("CheckFieldRequired",
             {
                 {" ", true, kBlank, QCErrorColor},
                 {"Flare", false, {}, EditableColor},
             },
             [](Checks& k) { return CheckFieldRequired(k.s, k.loc, k.box); });
}

TEST(FieldChecks, ARecheckReplacesOrClearsTheFieldsOneFinding) {
    Checks k;
    // Unlike runCases, this does not reset the colour, and one fixture carries each finding into
    // the next check.
    auto check = [&](const char* text) {
        k.box.setText(QString::fromUtf8(text));
        return CheckFieldRequiredAndRange(k.s, k.loc, k.box, 0, 744);
    };
    // 800 is over 744, so a range finding is stored, and the comment is then written straight into
    // that one row.
    check("800");
    k.app.openDirect()->execute(QStringLiteral("UPDATE QC SET Comments = 'meter swapped'"));
    check("900");   // the same message again keeps the comment
    EXPECT_EQ(k.app.openDirect()->scalar(QStringLiteral("SELECT Comments FROM QC")).toString(),
              QStringLiteral("meter swapped"));
    check("");      // blank now: the range finding becomes the required one, comment dropped
    EXPECT_EQ(k.findings(), QStringList{kBlank});
    EXPECT_EQ(k.app.openDirect()->scalar(QStringLiteral("SELECT Comments FROM QC")).toString(), QString());
    check("10");
    EXPECT_TRUE(k.findings().isEmpty());

    // A range finding of other bounds stays while the value is in range, and is replaced
    // when it goes out of range again; the required-only check never clears it.
    AddOrUpdateQCRecord(k.s, k.loc, QStringLiteral("Hours Operated"), RangeMessage(0, 100));
    check("50");
    EXPECT_EQ(k.findings(), QStringList{QStringLiteral("Value not in expected range (0 to 100)")});
    // The required-only check passes "50" and leaves the stored range finding in place.
    EXPECT_FALSE(CheckFieldRequired(k.s, k.loc, k.box));
    EXPECT_EQ(k.findings().size(), 1);
    // 800 lies outside 0 to 744, so the 0-to-100 finding gives way to the check's own range
    // message.
    check("800");
    EXPECT_EQ(k.findings(), QStringList{kRange});
}

// A check takes the finding's whole identity, its edit mode and its colour from its target,
// wherever the navigation stands (here another month's survey, browsed in the other mode), and
// changes neither.
TEST(FieldChecks, FileUnderTheTargetWhereverTheNavigationStands) {
    Checks k;
    TreeLocation elsewhere;
    elsewhere.Loc = {Level::Survey, QStringLiteral("12345"), 7, 2017, QStringLiteral("NA"), QStringLiteral("NA"),
                     QStringLiteral("NA"), QStringLiteral("NA"), {}};
    // The navigation is moved to month 7 in Description mode, against the target's month 4 in
    // Activity mode.
    k.s.nav.CurrentLocation = elsewhere;
    k.s.nav.EditMode = EditMode::Description;
    const QcTarget given = k.loc;

    k.set("");
    EXPECT_TRUE(CheckFieldRequiredAndRange(k.s, k.loc, k.box, 0, 744));
    // Every identity column is joined into one string, so a single comparison covers them all; the
    // month is the target's 4, not the navigation's 7, and the edit mode is stored as ACTV.
    const auto rows = k.app.openDirect()->query(QStringLiteral(
        "SELECT UserID || '|' || Month || '|' || Year || '|' || Level || '|' || CmplxID || '|' || StructID || '|' || "
        "EquipType || '|' || EquipID || '|' || FieldID || '|' || \"Desc\" || '|' || EditMode FROM QC"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(),
              QStringLiteral("12345|4|2017|EQUIPMENT|10001|A|BOI|B1|Hours Operated|Required field left blank|ACTV"));
    EXPECT_EQ(k.box.backColor(), QCErrorColor);

    // Found and cleared under the same identity; the field takes the colour of a target being
    // edited, though the navigation's location is only browsed.
    k.set("10");
    EXPECT_FALSE(CheckFieldRequiredAndRange(k.s, k.loc, k.box, 0, 744));
    EXPECT_TRUE(k.findings().isEmpty());
    EXPECT_EQ(k.box.backColor(), EditableColor);

    EXPECT_EQ(k.s.nav.CurrentLocation, elsewhere);
    EXPECT_EQ(k.loc.Loc, given.Loc);
}

TEST(FieldChecks, MessagesColoursAndHelpers) {
    // Whole bounds print with no decimals or exponent, and fractional ones print as written.
    EXPECT_EQ(RangeMessage(-1000, 350), QStringLiteral("Value not in expected range (-1000 to 350)"));
    EXPECT_EQ(RangeMessage(50, 99.9), QStringLiteral("Value not in expected range (50 to 99.9)"));
    EXPECT_EQ(RangeMessage(-5, -0.01), QStringLiteral("Value not in expected range (-5 to -0.01)"));
    EXPECT_EQ(RangeMessage(0, 5000000), QStringLiteral("Value not in expected range (0 to 5000000)"));
    EXPECT_EQ(MinimumMessage(0.0f), kMinimum);
    EXPECT_EQ(MinimumMessage(0.1f), QStringLiteral("Value under minimum of 0.1"));
    EXPECT_EQ(QCErrorColor, 0x8080FFu);
    EXPECT_EQ(EditableColor, 0x80000005u);
    EXPECT_EQ(LockedColor, 0x8000000Fu);

    Checks k;
    // A finding always gives QCErrorColor; without one, a target not being edited gets LockedColor
    // and one being edited gets EditableColor.
    k.loc.Editing = false;
    SetQCBackColor(k.loc, false, k.box);
    EXPECT_EQ(k.box.backColor(), LockedColor);
    SetQCBackColor(k.loc, true, k.box);
    EXPECT_EQ(k.box.backColor(), QCErrorColor);
    k.loc.Editing = true;
    SetQCBackColor(k.loc, false, k.box);
    EXPECT_EQ(k.box.backColor(), EditableColor);

    struct Positive {
        const char* text;
        bool positive;
        bool notBlank;
    };
    // IsPositive needs the whole text to be a number above zero ("5abc" and "0" fail, "1,500"
    // passes); IsFieldNotBlank needs only one non-blank character.
    for (const Positive& p : {Positive{"", false, false}, Positive{"  ", false, false}, Positive{"abc", false, true},
                              Positive{"5abc", false, true}, Positive{"0", false, true}, Positive{"-2", false, true},
                              Positive{"0.01", true, true}, Positive{"1,500", true, true}}) {
        k.box.setText(QString::fromUtf8(p.text));
        EXPECT_EQ(IsPositive(k.box), p.positive) << p.text;
        EXPECT_EQ(IsFieldNotBlank(k.box), p.notBlank) << p.text;
    }
    EXPECT_TRUE(k.findings().isEmpty());
}

TEST(FieldChecks, CountStructureEquipment) {
    Checks k;
    const int pd = k.app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
    k.app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"));
    const QcLocation a = k.loc.Loc;
    QcLocation b = k.loc.Loc;
    b.CmplxID = QStringLiteral("10002");
    b.StructID = QStringLiteral("B");
    // There is no equipment yet under structure A, so this is false; after one piece is seeded, A
    // counts true while B still has none.
    EXPECT_FALSE(CountStructureEquipment(k.s.inv(), a));
    k.app.seedEquipment(pd, QStringLiteral("FUG"), QStringLiteral("FG1"));
    EXPECT_TRUE(CountStructureEquipment(k.s.inv(), a));
    EXPECT_FALSE(CountStructureEquipment(k.s.inv(), b));
    QcLocation none = k.loc.Loc;
    none.CmplxID = QStringLiteral("99999");
    // A complex with no structure row throws a database error rather than returning false.
    EXPECT_THROW(CountStructureEquipment(k.s.inv(), none), db::DbError);
}

}  // namespace
}  // namespace tulve
