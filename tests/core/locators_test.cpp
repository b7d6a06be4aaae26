/*
 * Checks key allocation and the MoveTo locators. A next key is one past the table's largest, or 1
 * on an empty table. A locator that finds its row sets the navigation key, while one that fails
 * shows a titled message and keeps the key it had.
 */
#include "core/locators.h"
#include "tests/support/core_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::CoreFixture;

TEST(KeyAllocation, EmptyTablesAndGaps) {
    CoreFixture app;
    app.seedOperator();
    app.openDatabase();
    // On empty tables every next key is 1 and MaxEAKey is 0.
    EXPECT_EQ(NextPDKey(app.s.inv()), 1);
    EXPECT_EQ(NextPAKey(app.s.inv()), 1);
    EXPECT_EQ(NextEDKey(app.s.inv()), 1);
    EXPECT_EQ(MaxEAKey(app.s.inv()), 0);
    EXPECT_EQ(NextEAKey(app.s.inv()), 1);

    auto db = app.openDirect();
    db->execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM) "
                               "VALUES (3, '12345', '1', 'A'), (7, '12345', '2', 'A')"));
    EXPECT_EQ(NextPDKey(app.s.inv()), 8);   // gaps are never filled
}

TEST(Locators, FoundAlreadyCurrentAndNotFound) {
    CoreFixture app;
    app.seedOperator(QStringLiteral("12345"), 2);
    int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 2);
    app.openDatabase();

    ASSERT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(MoveToPDRecord(app.s, pd));
    EXPECT_EQ(app.s.nav.CurrentPDKey, pd);
    app.s.nav.CurrentPDKey = 99;
    EXPECT_TRUE(MoveToPDRecord(app.s, pd));   // already current: the key is set all the same
    EXPECT_EQ(app.s.nav.CurrentPDKey, pd);

    // Finding the month moves the activity recordset onto it and sets CurrentSAKey, which stays
    // put when the next search fails.
    EXPECT_TRUE(MoveToPAActvRecordByMo(app.s, pd, 2, 2017));
    EXPECT_EQ(app.s.inv().rs.rsPA->value(QStringLiteral("PA_MO")).toInt(), 2);
    const qint32 sa = app.s.nav.CurrentSAKey;

    // Only months 1 and 2 were seeded, so month 5 is missing; the message names the structure's
    // key.
    EXPECT_FALSE(MoveToPAActvRecordByMo(app.s, pd, 5, 2017));
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text,
              QStringLiteral("Platform Actv ID %1 not found in MoveToPAActvRecordByMo!").arg(pd));
    EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    EXPECT_EQ(app.s.nav.CurrentSAKey, sa);

    app.dialogs.clear();
    EXPECT_FALSE(MoveToPDRecord(app.s, 42));
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("Platform Desc ID 42 not found!"));
    EXPECT_EQ(app.s.nav.CurrentPDKey, pd);
}

TEST(Locators, AnEmptyTableShowsTheDatabaseError) {
    CoreFixture app;
    app.seedOperator();
    app.openDatabase();
    // With no equipment rows, the dialog shows the database's own error text, not a not-found
    // message.
    EXPECT_FALSE(MoveToEDRecord(app.s, 1));
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("3021 No current record."));
    EXPECT_FALSE(MoveToEARecord(app.s, 1));
    EXPECT_EQ(app.dialogs.shown.back().text, QStringLiteral("3021 No current record."));
}

}  // namespace
}  // namespace tulve
