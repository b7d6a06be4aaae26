// The structure-total check on its own: one monthly box against a column of its structure's
// month, as every type that compares with a structure total uses it.
#include "core/startup.h"
#include "equipment/structure_total.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// The message CheckStructureTotal files when it raises; kRange is another message for the same
// box, which the check must not take as its own.
const QString kExceeds = QStringLiteral("Value exceeds crude oil throughput for structure");
const QString kRange = QStringLiteral("Value not in expected range (0 to 5000000)");

// A tank's throughput box at month 1 of structure 10001 A, checked against THRU_OIL.
struct TotalCheck {
    AppFixture app;
    Session& s = app.s;
    forms::Form screen{QStringLiteral("frmTest")};
    forms::Control& box = screen.add(forms::Kind::TextBox, QStringLiteral("txtThroughput"));
    QcTarget loc;
    int pd = 0;

    // Seeds operator 12345 and structure 10001 A, opens the session's database and puts the
    // session in Activity mode at the structure's month 1.
    TotalCheck() {
        app.seedOperator(QStringLiteral("12345"), 2);
        pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 2);
        EXPECT_TRUE(OpenDatabaseAndTables(s, app.dbFile()));
        s.nav.EditMode = EditMode::Activity;
        s.nav.CurrentSAKey = monthKey(1);
        box.setTag(QStringLiteral("Product Throughput"));
        // The finding's location matches the row fileFinding inserts, so the check finds that row
        // as its own.
        loc.Loc = {Level::Equipment, QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"),
                   QStringLiteral("A"), QStringLiteral("STO"), QStringLiteral("S1"), {}};
        loc.EditMode = EditMode::Activity;
    }
    // Reads the key of the structure's month from PA_PLATFORM_ACTV; setTotal and the navigation
    // both use it.
    int monthKey(int month) {
        return app.openDirect()
            ->scalar(QStringLiteral("SELECT SA_ID_AK FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ? AND PA_MO = ?"),
                     {pd, month})
            .toInt();
    }
    void setTotal(const QVariant& total, int month = 1) {
        app.openDirect()->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET THRU_OIL = ? WHERE SA_ID_AK = ?"),
                                  {total, monthKey(month)});
    }
    // Files a finding directly in QC, then requeries the session's QC recordset so the check sees
    // the new row.
    void fileFinding(const QString& message) {
        app.openDirect()->execute(
            QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, "
                           "FieldID, \"Desc\", EditMode) VALUES ('12345', 1, 2017, 'EQUIPMENT', '10001', 'A', 'STO', "
                           "'S1', 'Product Throughput', ?, 'ACTV')"),
            {message});
        s.inv().rs.rsQC->requery();
    }
    // Returns true when the check raises its finding.
    bool run(const QString& text) {
        box.setText(text);
        return CheckStructureTotal(s, loc, box, QStringLiteral("THRU_OIL"), kExceeds);
    }
    QStringList findings() {
        QStringList out;
        // Ordered by rowid, so the list shows the findings in the order they were filed.
        for (const db::Row& r : app.openDirect()->query(QStringLiteral("SELECT \"Desc\" FROM QC ORDER BY rowid")))
            out << r[0].toString();
        return out;
    }
};

struct TotalCase {
    const char* name;
    QVariant total;      // THRU_OIL of the structure's month
    const char* text;    // the box
    bool raised;
};

// Lets gtest name each case by its name when printing it.
void PrintTo(const TotalCase& k, std::ostream* os) {
    *os << k.name;
}

class StructureTotal : public ::testing::TestWithParam<TotalCase> {};

// Each case runs twice: on no finding, and over an earlier finding with the check's message,
// which a pass removes and a raise keeps.
TEST_P(StructureTotal, ComparesInSinglePrecision) {
    const TotalCase& k = GetParam();
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier finding" : "on no finding");
        // A fresh fixture for each round, so no finding carries over from the first.
        TotalCheck t;
        t.setTotal(k.total);
        if (earlier)
            t.fileFinding(kExceeds);
        EXPECT_EQ(t.run(QString::fromLatin1(k.text)), k.raised);
        EXPECT_EQ(t.findings(), k.raised ? QStringList{kExceeds} : QStringList{});
        // The check never shows a dialog, raise or pass.
        EXPECT_TRUE(t.app.dialogs.shown.empty());
    }
}

// The cases expect a whole-number total, rounded half to even (0.5 to 0, 1.5 to 2); no comparison
// with a null or zero total; "1,200" read as 1200; 4000000.1 equal to 4000000 in single precision;
// text above the single-precision range, but not a total, raising.
INSTANTIATE_TEST_SUITE_P(
    Cases, StructureTotal,
    ::testing::Values(TotalCase{"Above", 1000.0, "1200", true},
                      TotalCase{"Equal", 1000.0, "1000", false},
                      TotalCase{"JustBelow", 1000.0, "999.9", false},
                      TotalCase{"JustAbove", 1000.0, "1000.1", true},
                      TotalCase{"ThousandsSeparator", 1000.0, "1,200", true},
                      TotalCase{"NullTotal", QVariant(), "1200", false},
                      TotalCase{"ZeroTotal", 0.0, "1200", false},
                      TotalCase{"TotalRoundsToZero", 0.4, "0.7", false},
                      TotalCase{"TotalHalfRoundsToEvenZero", 0.5, "0.7", false},
                      TotalCase{"TotalRoundsToOne", 0.6, "0.7", true},
                      TotalCase{"TotalOneAndAHalfRoundsToTwo", 1.5, "1.6", true},
                      TotalCase{"EqualInSinglePrecision", 4000000.0, "4000000.1", false},
                      TotalCase{"AboveInSinglePrecision", 4000000.0, "4000001", true},
                      TotalCase{"TooLargeForSinglePrecision", 1000.0, "1E+39", true},
                      TotalCase{"BothTooLargeForSinglePrecision", 1e39, "1E+40", true},
                      TotalCase{"HugeTotal", 1e39, "5000000", false},
                      TotalCase{"NegativeTooLarge", 1000.0, "-1E+39", false}));

// What the check leaves alone: boxes without a number, months it cannot find, the other mode,
// and a finding of the box with another message.
TEST(StructureTotalCheck, NoNumberIsNotCompared) {
    // Empty, blank and partly numeric texts are neither compared nor clear the earlier finding.
    for (const char* text : {"", "   ", "12abc"}) {
        SCOPED_TRACE(text);
        TotalCheck t;
        t.setTotal(1000.0);
        t.fileFinding(kExceeds);
        EXPECT_FALSE(t.run(QString::fromLatin1(text)));
        EXPECT_EQ(t.findings(), QStringList{kExceeds});
    }
}

TEST(StructureTotalCheck, MissingStructureMonthKeepsTheFinding) {
    TotalCheck t;
    t.setTotal(1000.0);
    t.fileFinding(kExceeds);
    // 999 names no month of the seeded structure, so no total is read and the finding stays.
    t.s.nav.CurrentSAKey = 999;
    EXPECT_FALSE(t.run(QStringLiteral("5")));
    EXPECT_EQ(t.findings(), QStringList{kExceeds});
}

TEST(StructureTotalCheck, ReadsTheMonthOfCurrentSAKey) {
    TotalCheck t;
    t.setTotal(1000.0, 1);
    t.setTotal(5000.0, 2);
    t.s.nav.CurrentSAKey = t.monthKey(2);
    EXPECT_FALSE(t.run(QStringLiteral("1200")));
    t.s.nav.CurrentSAKey = t.monthKey(1);
    EXPECT_TRUE(t.run(QStringLiteral("1200")));
}

// In Description mode the check returns false and files nothing.
TEST(StructureTotalCheck, DescriptionEditModeDoesNothing) {
    TotalCheck t;
    t.setTotal(1000.0);
    t.s.nav.EditMode = EditMode::Description;
    t.loc.EditMode = EditMode::Description;
    EXPECT_FALSE(t.run(QStringLiteral("1200")));
    EXPECT_TRUE(t.findings().isEmpty());
}

TEST(StructureTotalCheck, RaiseReplacesAnotherFindingAndPassKeepsIt) {
    TotalCheck t;
    t.setTotal(1000.0);
    t.fileFinding(kRange);
    // A pass removes only a finding with its own message, so kRange stays.
    EXPECT_FALSE(t.run(QStringLiteral("900")));
    EXPECT_EQ(t.findings(), QStringList{kRange});
    // A raise replaces the box's other finding with its own.
    EXPECT_TRUE(t.run(QStringLiteral("6000000")));
    EXPECT_EQ(t.findings(), QStringList{kExceeds});
}

}  // namespace
}  // namespace tulve
