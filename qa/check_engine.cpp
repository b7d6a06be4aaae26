/*
 * Binds a checker's table to column places once, then runs it over one checked thing's rows and
 * writes each finding to QCInventory through FindingWriter. The BoundChecks constructor turns each
 * column name into its index in the row lists the run selects, so run only indexes rows. holds
 * evaluates a step's condition on the description row, and the check's kind picks the test. Sums
 * are added in double precision and compared in single precision.
 */
#include "qa/check_engine.h"

#include "core/screen_helpers.h"

#include <optional>
#include <stdexcept>

namespace tulve::qa {

namespace {

// The place of a column in a row's column list; a column the list lacks is a fault of the
// tables, which the lint test guards.
int placeOf(const QStringList& columns, const char* column) {
    // An exact match is tried first. Only when none exists are names compared ignoring letter
    // case, and the first such column is taken.
    const int place = static_cast<int>(columns.indexOf(QString::fromLatin1(column), 0));
    if (place < 0) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return i;
        throw std::logic_error(std::string("QA check column not read: ") + column);
    }
    return place;
}

// A Yes/No value: std::nullopt for Null and for a value that is no number.
std::optional<bool> yesNo(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    // A stored number is Yes when nonzero, so -1 and 1 both read as Yes and 0 as No. Other types,
    // Int included, are judged by their text.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        return value.toDouble() != 0;
    if (const auto n = ParseNumber(value.toString()))
        return *n != 0;
    return std::nullopt;
}

bool readsAsNumber(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double ||
        value.typeId() == QMetaType::Int)
        return true;
    return ParseNumber(value.toString()).has_value();
}

// The values of a sum added in double precision in the columns' order, then rounded to single
// precision.
float singleSum(const db::Row& row, const std::vector<int>& places, size_t from = 0) {
    // NzSingle narrows each value first, so Null adds 0 and non-numeric text throws. Only the
    // double total is rounded to single, once.
    double total = 0;
    for (size_t i = from; i < places.size(); ++i)
        total += NzSingle(row[places[i]]);
    return static_cast<float>(total);
}

}  // namespace

QDateTime QaTimeStamp() {
    return QDateTime(QDate(1976, 7, 4), QTime(0, 0), Qt::UTC);
}

QcLocation QaLocation(Level level, const QString& userId, int month, int year, const QString& cmplxId,
                      const QString& structId, const QString& equipType, const QString& equipId) {
    QcLocation loc;
    loc.Level = level;
    loc.UserID = userId;
    loc.Month = static_cast<qint16>(month);
    loc.Year = static_cast<qint16>(year);
    loc.CmplxID = cmplxId;
    loc.StructID = structId;
    loc.EquipType = equipType;
    loc.EquipID = equipId;
    loc.TimeStamp = QaTimeStamp();
    return loc;
}

void FindingWriter::add(const QcLocation& loc, const QString& fieldId, const QString& fieldDesc,
                        const QString& message) {
    // stamp_ starts as an invalid QDateTime, so the first add formats the text. Later adds with
    // the same stamp reuse the cached text.
    if (loc.TimeStamp != stamp_) {
        stamp_ = loc.TimeStamp;
        stampText_ = stamp_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    db_.execute(QStringLiteral("INSERT INTO QCInventory (UserID, Month, Year, CmplxID, StructID, Level, EquipType, "
                               "EquipID, FieldID, TimeStamp, FieldDesc, \"Desc\") "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {loc.UserID, loc.Month, loc.Year, loc.CmplxID, loc.StructID, LevelText(loc.Level), loc.EquipType,
                 loc.EquipID, fieldId, stampText_, fieldDesc, message});
}

float NzSingle(const QVariant& value) {
    if (value.isNull())
        return 0.0f;
    // Int, LongLong and Double are narrowed straight to float. Any other type is judged only by
    // its text.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double ||
        value.typeId() == QMetaType::Int)
        return static_cast<float>(value.toDouble());
    if (const auto n = ParseNumber(value.toString()))
        return static_cast<float>(*n);
    throw db::DbError(13, QStringLiteral("Type mismatch"));
}

void CheckQCInvenOutlier(const QcLocation&, const QString&, const QString&, const QVariant&) {}

void CheckStructureFuelUse(qint32, const QcLocation&, float, float, float) {}

BoundChecks::BoundChecks(const Checker& checker, const QStringList& monthlyColumns,
                         const QStringList& descriptionColumns) {
    for (const Check& c : checker.checks) {
        const QStringList& columns = c.row == RowOf::Monthly ? monthlyColumns : descriptionColumns;
        // place stays -1 for sum and control-device checks. Their column is the empty string, so
        // the test below skips it.
        Step step{&c, c.row, -1, {}, {}, QString::fromLatin1(c.fieldId), QString::fromLatin1(c.fieldDesc),
                  QString::fromLatin1(c.message)};
        if (*c.column)
            step.place = placeOf(columns, c.column);
        for (const char* column : c.columns)
            step.places.push_back(placeOf(columns, column));
        // Condition terms always bind against the description columns, whatever row the check
        // itself reads.
        for (const auto& alternative : c.when) {
            std::vector<BoundTerm> terms;
            for (const Term& t : alternative)
                terms.push_back({placeOf(descriptionColumns, t.column), t.test,
                                 t.text ? QString::fromLatin1(t.text) : QString()});
            step.when.push_back(std::move(terms));
        }
        steps_.push_back(std::move(step));
    }
}

// A condition is an OR of alternatives, each an AND of terms. An empty condition always holds, and
// the first alternative whose terms all pass makes it true.
bool BoundChecks::holds(const std::vector<std::vector<BoundTerm>>& when, const db::Row& description) {
    if (when.empty())
        return true;
    for (const auto& alternative : when) {
        bool all = true;
        for (const BoundTerm& t : alternative) {
            const QVariant& v = description[t.place];
            switch (t.test) {
            case Test::Is:
                // Codes are compared exactly, letter case included; a Null equals nothing.
                all = !v.isNull() && v.toString() == t.text;
                break;
            case Test::IsTrue:
                // IsTrue and IsFalse fail on Null or non-numeric values, while IsNotFalse passes
                // them. So, for example, a Null flag counts as not false.
                all = yesNo(v) == std::optional<bool>(true);
                break;
            case Test::IsFalse:
                all = yesNo(v) == std::optional<bool>(false);
                break;
            case Test::IsNotFalse:
                all = yesNo(v) != std::optional<bool>(false);
                break;
            }
            if (!all)
                break;
        }
        if (all)
            return true;
    }
    return false;
}

void BoundChecks::run(const db::Row* monthly, const db::Row& description, const QcLocation& loc,
                      FindingWriter& out) const {
    static const QString kWithoutEfficiencies = QString::fromLatin1(kControlDeviceWithoutEfficiencies);
    static const QString kWithoutDevice = QString::fromLatin1(kEfficienciesWithoutControlDevice);
    for (const Step& step : steps_) {
        if (!holds(step.when, description))
            continue;
        // monthly is read only by steps of the monthly row, so it must not be nullptr when the
        // checker has any Monthly check.
        const db::Row& row = step.row == RowOf::Monthly ? *monthly : description;
        switch (step.check->kind) {
        case Kind::Required:
            if (row[step.place].isNull())
                out.add(loc, step.fieldId, step.fieldDesc, step.message);
            break;
        case Kind::RequiredScreened: {
            const QVariant& v = row[step.place];
            if (v.isNull())
                out.add(loc, step.fieldId, step.fieldDesc, step.message);
            else if (readsAsNumber(v))
                CheckQCInvenOutlier(loc, step.fieldId, step.fieldDesc, v);
            break;
        }
        case Kind::ControlDevice: {
            // places[0] is the device flag and the rest are efficiencies, summed from index 1. A
            // flag of 1 with all efficiencies Null or 0 reports missing efficiencies. A flag of 0
            // or Null with any efficiency above 0 reports a missing device.
            const float sum = singleSum(row, step.places, 1);
            if (yesNo(row[step.places[0]]) == std::optional<bool>(true)) {
                if (sum <= 0)
                    out.add(loc, step.fieldId, step.fieldDesc, kWithoutEfficiencies);
            } else if (sum > 0) {
                out.add(loc, step.fieldId, step.fieldDesc, kWithoutDevice);
            }
            break;
        }
        case Kind::CompositionSum:
            // The comparison is exact in single precision. For example, 60 + 25 + 15 gives 100 and
            // passes, while a total of 99.9, or an all-Null row summing to 0, is reported.
            if (singleSum(row, step.places) != 100.0f)
                out.add(loc, step.fieldId, step.fieldDesc, step.message);
            break;
        case Kind::ComponentTotal:
            // Reported when the counts total 0, for instance when every one is Null or 0.
            if (singleSum(row, step.places) == 0.0f)
                out.add(loc, step.fieldId, step.fieldDesc, step.message);
            break;
        }
    }
}

}  // namespace tulve::qa
