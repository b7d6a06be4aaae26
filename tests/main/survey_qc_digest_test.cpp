// The survey QC of a whole inventory, held to the findings it filed when every check searched
// and wrote the store one finding at a time: the rows, their order and their row numbers, and
// the messages the user saw.
#include "core/location.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Every number column of the table, by turns blank, in range, far out of range, negative or a
// fraction, so that the checks of every type find what a real inventory shows. turn shifts
// the pattern, as values typed again between two checks would.
void fillNumbers(db::Database& db, const QString& table, int turn) {
    int k = turn;
    for (const db::Row& column : db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table})) {
        if (column[1].toString().compare(QLatin1String("REAL"), Qt::CaseInsensitive) != 0)
            continue;
        // Column names come from the file's own schema of the fixed tables.
        db.execute(QStringLiteral("UPDATE %1 SET \"%2\" = CASE (rowid + ?) % 6 WHEN 0 THEN NULL WHEN 1 THEN 1 "
                                  "WHEN 2 THEN 50 WHEN 3 THEN 1e12 WHEN 4 THEN -5 ELSE 0.5 END")
                       .arg(table, column[0].toString()),
                   {k++});
    }
}

void fillInventory(db::Database& db, int turn) {
    fillNumbers(db, QStringLiteral("PA_PLATFORM_ACTV"), turn);
    if (turn == 0)
        fillNumbers(db, QStringLiteral("PD_PLATFORM_DESC"), turn);
    for (const EquipType& t : EquipTypes()) {
        if (turn == 0)
            fillNumbers(db, QStringLiteral("ED_") + t.codeText(), turn);
        if (!t.descriptionOnly())
            fillNumbers(db, QStringLiteral("EA_") + t.codeText(), turn);
    }
}

// Every row of QC with its row number, in the order of the rows.
QStringList findingRows(db::Database& db) {
    QStringList rows;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT rowid, UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, "
                                 "FieldID, \"Desc\", Comments, EditMode FROM QC ORDER BY rowid"))) {
        QStringList fields;
        for (const QVariant& v : r)
            fields << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The rows the survey QC filed, one a line.
QStringList expectedRows() {
    QFile file(QStringLiteral(TULVE_SOURCE_DIR "/tests/main/survey_qc_findings.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(SurveyQC, FilesAMonthsFindingsAsOneWriteAtATimeDid) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 3);
    for (int i = 0; i < 6; ++i) {
        const int pd = app.seedStructure(QString::number(30000 + i), QString::number(i), 3, QStringLiteral("EI"),
                                         QString::number(100 + i), QStringLiteral("Platform %1").arg(i));
        for (const EquipType& t : EquipTypes())
            app.seedEquipment(pd, t.codeText(), t.codeText() + QString::number(i), 3,
                              i == 4 && t.index % 3 == 0 ? QStringLiteral("I") : QStringLiteral("A"));
        if (i == 5)
            app.setStructureStatus(pd, 2, QStringLiteral("I"));
    }
    fillInventory(*app.openDirect(), 0);
    Main(app.s);
    ASSERT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    forms::Form& main = app.windows.mainForm();
    auto surveyQC = [&](int month) {
        main.tree(QStringLiteral("tvwTree")).nodeClick(SurveyNodeKey(QStringLiteral("12345"), month, 2017));
        main[QStringLiteral("cmdQC")].click();
    };

    surveyQC(1);
    surveyQC(2);
    // Values typed again, a comment on some findings and the month's equipment unchecked: the
    // second check keeps, replaces and clears findings.
    {
        auto db = app.openDirect();
        fillInventory(*db, 1);
        db->execute(QStringLiteral("UPDATE QC SET Comments = 'noted' WHERE Month = 2 AND rowid % 7 = 0"));
        db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_QC_DT = NULL WHERE EA_MO = 2"));
    }
    app.s.inv().rs.rsQC->requery();
    surveyQC(2);

    EXPECT_EQ(app.dialogs.texts(),
              (QStringList{"QC completed with 148 errors found", "QC completed with 134 errors found",
                           "QC completed with 174 errors found"}));
    auto db = app.openDirect();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC")).toInt(), 322);
    const QStringList rows = findingRows(*db);
    const QStringList expected = expectedRows();
    ASSERT_FALSE(expected.isEmpty()) << "tests/main/survey_qc_findings.txt could not be read";
    // The first row where they part names what moved.
    const auto [got, want] = std::mismatch(rows.begin(), rows.end(), expected.begin(), expected.end());
    EXPECT_TRUE(got == rows.end() && want == expected.end())
        << "QC row " << (got - rows.begin()) + 1 << " is\n  "
        << (got == rows.end() ? std::string("(none)") : got->toStdString()) << "\nwhere it was\n  "
        << (want == expected.end() ? std::string("(none)") : want->toStdString());
}

}  // namespace
}  // namespace tulve
