// A run whose steps report their own error once and go on, unless SQLite has rolled the run's
// transaction back.

#include "core/session.h"
#include "tests/core/inventory_rows.h"
#include "tests/support/core_fixture.h"

#include <gtest/gtest.h>

namespace tulve::test {
namespace {

class ReportAndGoOnTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.seedOperator();
        app.openDatabase();
        // A finding of an earlier run, which a lost run must leave in place.
        app.s.inv().Db->execute(QStringLiteral("INSERT INTO QCInventory (FieldID) VALUES ('earlier')"));
    }

    // A step that writes one row named after it.
    std::function<void()> writes(const char* name) {
        return [this, name] {
            app.s.inv().Db->execute(QStringLiteral("INSERT INTO QCInventory (FieldID) VALUES (?)"),
                              {QString::fromLatin1(name)});
        };
    }

    QStringList kept() { return Rows(app, QStringLiteral("SELECT FieldID FROM QCInventory ORDER BY rowid")); }

    CoreFixture app;
};

// Inside a command: the second step fails after writing, its error is shown once, and the third
// step still runs; the command itself goes on.
TEST_F(ReportAndGoOnTest, AFailingStepIsShownOnceAndTheNextStepRuns) {
    std::vector<bool> results;
    bool commandWentOn = false;
    const bool commandDone = RunUserAction(app.s, [&] {
        ReportAndGoOn run(app.s, *app.s.inv().Db);
        results.push_back(run.step(writes("first")));
        results.push_back(run.step([&] {
            writes("second, before its error")();
            // A procedure's own handler inside the step: shown once, ends the step.
            ShowErrorMessage(app.s, db::DbError(3146, QStringLiteral("refused")));
            writes("second, after its error")();
        }));
        results.push_back(run.step(writes("third")));
        EXPECT_TRUE(run.commit());
        commandWentOn = true;
    });
    EXPECT_TRUE(commandDone);
    EXPECT_TRUE(commandWentOn);
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("3146 refused")});
    EXPECT_EQ(kept(), (QStringList{QStringLiteral("earlier"), QStringLiteral("first"),
                                   QStringLiteral("second, before its error"), QStringLiteral("third")}));
}

// An error that reaches the step itself, outside any command, is shown the same way.
TEST_F(ReportAndGoOnTest, AnErrorRaisedOutOfAStepIsShownOnceOutsideACommand) {
    ReportAndGoOn run(app.s, *app.s.inv().Db);
    EXPECT_TRUE(run.step(writes("first")));
    EXPECT_FALSE(run.step([] { throw db::DbError(3078, QStringLiteral("no such table: EA_BOI")); }));
    EXPECT_TRUE(run.step(writes("third")));
    EXPECT_TRUE(run.commit());
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("3078 no such table: EA_BOI")});
    EXPECT_EQ(kept(), (QStringList{QStringLiteral("earlier"), QStringLiteral("first"), QStringLiteral("third")}));
}

// A full disk makes SQLite roll the run's transaction back: the error is shown once, no later
// step runs, and nothing of the run is kept.
TEST_F(ReportAndGoOnTest, AStepAfterWhichSqliteRolledBackEndsTheRunAndKeepsNothing) {
    FillTheDisk(app.s);
    bool thirdRan = false;
    RunUserAction(app.s, [&] {
        ReportAndGoOn run(app.s, *app.s.inv().Db);
        EXPECT_TRUE(run.step([&] { app.s.inv().Db->execute(QStringLiteral("DELETE FROM QCInventory")); }));
        EXPECT_FALSE(run.step([&] {
            const QString large(4000, QLatin1Char('x'));
            for (int i = 0; i < 1000; ++i)
                app.s.inv().Db->execute(QStringLiteral("INSERT INTO QCInventory (FieldDesc) VALUES (?)"), {large});
        }));
        EXPECT_TRUE(run.over());
        EXPECT_FALSE(run.step([&] { thirdRan = true; }));
        EXPECT_FALSE(run.commit());
    });
    EXPECT_FALSE(thirdRan);
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_TRUE(app.dialogs.shown[0].text.endsWith(QStringLiteral("database or disk is full")))
        << app.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(kept(), QStringList{QStringLiteral("earlier")});
    EXPECT_EQ(app.s.inv().Db->transactionDepth(), 0);
}

}  // namespace
}  // namespace tulve::test
