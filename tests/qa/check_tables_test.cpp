// Every QA checker's table checked against the schema and the widths of QCInventory, and the
// checkers' order, so that no row can name a column that is not there or a text the agency's
// table cannot hold.

#include "qa/check_tables.h"
#include "tests/support/core_fixture.h"

#include <gtest/gtest.h>

namespace tulve::qa {
namespace {

// Lists every way one checker's checks could fail against the database: a missing table, a column
// its table lacks, a monthly read with no monthly table, or a text wider than its QCInventory
// field. Each problem starts with the checker's name, so an empty list means the checker is sound.
QStringList problemsOf(const Checker& checker, db::Database& db) {
    QStringList problems;
    auto problem = [&](const QString& text) { problems << checker.name + QStringLiteral(": ") + text; };
    // An empty monthly table name means the checker reads only description rows, so no columns are
    // looked up for it.
    const QStringList monthly = checker.monthlyTable.isEmpty() ? QStringList() : db.columns(checker.monthlyTable);
    const QStringList description = db.columns(checker.descriptionTable);
    if (description.isEmpty())
        problem(QStringLiteral("no table ") + checker.descriptionTable);
    if (!checker.monthlyTable.isEmpty() && monthly.isEmpty())
        problem(QStringLiteral("no table ") + checker.monthlyTable);
    // Columns are matched without regard to case, so a check naming "Mud_Typ" finds a column
    // "MUD_TYP".
    auto needColumn = [&](RowOf row, const char* column) {
        const QStringList& columns = row == RowOf::Monthly ? monthly : description;
        const QString& table = row == RowOf::Monthly ? checker.monthlyTable : checker.descriptionTable;
        if (!columns.contains(QString::fromLatin1(column), Qt::CaseInsensitive))
            problem(table + QLatin1Char('.') + QString::fromLatin1(column) + QStringLiteral(" is no column"));
    };
    // Widths are counted in bytes of the Latin-1 text, so a FieldID of 21 characters fails the
    // limit of 20.
    auto needWidth = [&](const char* what, const char* text, qsizetype width) {
        if (qstrlen(text) > static_cast<size_t>(width))
            problem(QString::fromLatin1(what) + QStringLiteral(" \"") + QString::fromLatin1(text) +
                    QStringLiteral("\" is longer than ") + QString::number(width));
    };
    for (const Check& c : checker.checks) {
        // A check names its column either in column, when that text is not empty, or in columns; a
        // check with neither reads nothing and is itself a problem.
        if (*c.column)
            needColumn(c.row, c.column);
        else if (c.columns.empty())
            problem(QString::fromLatin1(c.fieldId) + QStringLiteral(" reads no column"));
        for (const char* column : c.columns)
            needColumn(c.row, column);
        // Condition terms are always looked up in the description table, whichever row the check
        // itself reads.
        for (const auto& alternative : c.when)
            for (const Term& t : alternative)
                needColumn(RowOf::Description, t.column);
        if (c.row == RowOf::Monthly && checker.monthlyTable.isEmpty())
            problem(QString::fromLatin1(c.fieldId) + QStringLiteral(" reads a monthly row the checker has not"));
        needWidth("FieldID", c.fieldId, 20);
        needWidth("FieldDesc", c.fieldDesc, 67);
        needWidth("message", c.message, 72);
    }
    return problems;
}

TEST(QaCheckTables, EveryColumnExistsAndEveryTextFitsQCInventory) {
    test::CoreFixture app;
    auto db = app.openDirect();
    for (const Checker& checker : QaCheckers())
        EXPECT_EQ(problemsOf(checker, *db), QStringList{});
}

// Texts the run files without any checker table must also fit the 72-character Desc width.
TEST(QaCheckTables, TheRunsOwnMessagesFitQCInventory) {
    for (const char* message : {kRequiredFieldLeftBlank, kCompositionNot100, kAllComponentsBlank,
                                kControlDeviceWithoutEfficiencies, kEfficienciesWithoutControlDevice, kMissingEquipment,
                                "There are no missing data, outliers, or inconsistencies in this dataset."})
        EXPECT_LE(qstrlen(message), 72u) << message;
}

TEST(QaCheckTables, TheCheckersRunInTheirFixedOrder) {
    QStringList names;
    for (const Checker& checker : QaCheckers())
        names << checker.name;
    // Comparing one joined string shows the whole order in a failure message, not just the first
    // name that differs.
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("QCInvenUser QCInvenStructure QCInvenAMI QCInvenBOI QCInvenDIE QCInvenFLA QCInvenGLY "
                             "QCInvenDRI QCInvenMUD QCInvenNGE QCInvenNGT QCInvenLOA QCInvenLOS QCInvenPNE "
                             "QCInvenPRE QCInvenSTO QCInvenVEN QCInvenFUG"));
}

}  // namespace
}  // namespace tulve::qa
