#pragma once

// The engine that runs a checker's table on the rows of one checked thing, and the record
// writer through which every finding of the run reaches QCInventory.

#include "core/location.h"
#include "platform/db/database.h"
#include "qa/check_tables.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace tulve::qa {

// The time stamp of every row the run writes: 4 July 1976.
QDateTime QaTimeStamp();

// A location of the run: its level and keys, stamped with QaTimeStamp(). Month 99 and year
// 9999 belong to rows of no month (the operator, fugitive components, the summary).
QcLocation QaLocation(Level level, const QString& userId, int month = 99, int year = 9999,
                      const QString& cmplxId = QStringLiteral("NA"), const QString& structId = QStringLiteral("NA"),
                      const QString& equipType = QStringLiteral("NA"), const QString& equipId = QStringLiteral("NA"));

// AddQCInventoryRecord: appends one finding to QCInventory at its location. Raises the
// data layer's error when the row cannot be written.
class FindingWriter {
public:
    explicit FindingWriter(db::Database& db) : db_(db) {}
    void add(const QcLocation& loc, const QString& fieldId, const QString& fieldDesc, const QString& message);

private:
    db::Database& db_;
    QDateTime stamp_;
    QString stampText_;
};

// Null counts as 0; any other value as the single-precision number it holds. A text that is
// no number raises error 13 (type mismatch), which ends the checker reading it.
float NzSingle(const QVariant& value);

// The outlier hook: every filled value of a required and screened check that reads as a
// number comes here. There is no outlier rule yet, so it records nothing.
void CheckQCInvenOutlier(const QcLocation& loc, const QString& fieldId, const QString& fieldDesc,
                         const QVariant& value);
// The fuel-use hook of the structure checks, once per structure-month checked, with the
// month's fuel totals. There is no rule yet, so it records nothing.
void CheckStructureFuelUse(qint32 pdKey, const QcLocation& loc, float diesel, float gas, float naturalGas);

// A checker's table bound to the places of its columns in the two rows the run reads for a
// checked thing (the same lists the run selects, see ColumnsRead).
class BoundChecks {
public:
    BoundChecks(const Checker& checker, const QStringList& monthlyColumns, const QStringList& descriptionColumns);

    // Runs the checks in their order on one thing's monthly row (nullptr for a thing without
    // one) and description row, writing each finding at loc.
    void run(const db::Row* monthly, const db::Row& description, const QcLocation& loc, FindingWriter& out) const;

private:
    struct BoundTerm {
        int place;
        Test test;
        QString text;
    };
    struct Step {
        const Check* check;
        RowOf row;
        int place;                    // of the checked column; -1 for the sums and the rule
        std::vector<int> places;      // of the columns of a sum or the control-device rule
        std::vector<std::vector<BoundTerm>> when;
        QString fieldId;
        QString fieldDesc;
        QString message;
    };
    static bool holds(const std::vector<std::vector<BoundTerm>>& when, const db::Row& description);

    std::vector<Step> steps_;
};

}  // namespace tulve::qa
