#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "platform/text/no_case.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace tulve {

namespace {

const QString kNA = QStringLiteral("NA");

// The findings of the open inventory; without one, error 91, as the store has always raised.
OpenInventory& qcInventory(Session& s) {
    if (!s.inventory)
        throw db::ObjectNotSetError();
    return *s.inventory;
}

db::Recordset& qcRecordset(OpenInventory& inv) {
    if (!inv.rs.rsQC)
        throw db::ObjectNotSetError();
    return *inv.rs.rsQC;
}

// The nine values a finding is searched or stored by, as they are bound.
struct Identity {
    QString UserID;
    int Month = 0;
    int Year = 0;
    QString CmplxID, StructID, Level, EquipType, EquipID, FieldID;
};

// The values a new finding of the location is stored with.
Identity storedIdentity(const QcLocation& l, const QString& fieldId) {
    return {TrimmedText(l.UserID),
            l.Month,
            l.Year,
            TrimmedText(l.CmplxID),
            TrimmedText(l.StructID),
            LevelText(l.Level),
            TrimmedText(l.EquipType),
            TrimmedText(l.EquipID),
            TrimmedText(fieldId)};
}

// The values the field's finding of the location is searched by: those it is stored with, with
// "NA" in the identity fields that its level does not use, and the type code untrimmed.
Identity searchIdentity(const QcLocation& at, const QString& fieldId) {
    QcLocation l = at;
    if (l.Level == Level::Survey) {
        l.CmplxID = kNA;
        l.StructID = kNA;
    }
    if (l.Level != Level::Equipment) {
        l.EquipType = kNA;
        l.EquipID = kNA;
    }
    Identity id = storedIdentity(l, fieldId);
    id.EquipType = NonNullText(l.EquipType);
    return id;
}

// Searches rsQC for the field's finding; true when found, rsQC then on its row. Raises DbError.
bool seekQCRecord(OpenInventory& inv, const Identity& id) {
    db::Recordset& rs = qcRecordset(inv);
    rs.findFirst({{QStringLiteral("UserID"), id.UserID},
                  {QStringLiteral("Month"), id.Month},
                  {QStringLiteral("Year"), id.Year},
                  {QStringLiteral("CmplxID"), id.CmplxID},
                  {QStringLiteral("StructID"), id.StructID},
                  {QStringLiteral("Level"), id.Level},
                  {QStringLiteral("EquipType"), id.EquipType},
                  {QStringLiteral("EquipID"), id.EquipID},
                  {QStringLiteral("FieldID"), id.FieldID}});
    return !rs.noMatch();
}

// Adds a row for a finding not found. A new row that cannot be written is given up. Raises
// DbError.
void addQCRecord(db::Recordset& rs, const Identity& id, const QString& message, EditMode mode) {
    try {
        rs.addNew();
        rs.setValue(QStringLiteral("UserID"), id.UserID);
        rs.setValue(QStringLiteral("Month"), id.Month);
        rs.setValue(QStringLiteral("Year"), id.Year);
        rs.setValue(QStringLiteral("Level"), id.Level);
        rs.setValue(QStringLiteral("CmplxID"), id.CmplxID);
        rs.setValue(QStringLiteral("StructID"), id.StructID);
        rs.setValue(QStringLiteral("EquipType"), id.EquipType);
        rs.setValue(QStringLiteral("EquipID"), id.EquipID);
        rs.setValue(QStringLiteral("FieldID"), id.FieldID);
        rs.setValue(QStringLiteral("Desc"), NonNullText(message));
        rs.setValue(QStringLiteral("Comments"), QStringLiteral(""));
        rs.setValue(QStringLiteral("EditMode"), EditModeText(mode));
        rs.update();
    } catch (const std::exception&) {
        if (rs.editing())
            rs.cancelUpdate();
        throw;
    }
}

// A different message replaces the found row's (rsQC on it) and drops its comment; the same
// message keeps the row and the user's comment. Raises DbError.
void updateQCRecord(db::Recordset& rs, const QString& message) {
    const QVariant desc = rs.value(QStringLiteral("Desc"));
    if (!desc.isNull() && desc.toString() == message)
        return;
    db::PendingEdit edit(rs);
    edit.setValue(QStringLiteral("Desc"), NonNullText(message));
    edit.setValue(QStringLiteral("Comments"), QStringLiteral(""));
    edit.update();
}

// Deletes the current row of rsQC and moves to its first row, so that no user of the shared
// recordset meets the deleted row.
void deleteCurrentFinding(OpenInventory& inv) {
    db::Recordset& rs = qcRecordset(inv);
    rs.deleteCurrent();
    rs.restart();
}

// One DELETE on QC with "column = ?" conditions, through rsQC, which drops the rows deleted.
void deleteWhere(OpenInventory& inv, const std::vector<std::pair<const char*, QVariant>>& conditions,
                 std::vector<qint64>* deleted = nullptr) {
    db::Recordset& rs = qcRecordset(inv);
    QStringList terms;
    QVariantList params;
    for (const auto& [column, value] : conditions) {
        terms << QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << value;
    }
    rs.deleteWhere(terms.join(QStringLiteral(" AND ")), params, deleted);
}

// The conditions of a structure month's findings: its operator, month, year and structure.
std::vector<std::pair<const char*, QVariant>> structureMonthTerms(const QcLocation& l) {
    return {{"UserID", TrimmedText(l.UserID)},
            {"Month", static_cast<int>(l.Month)},
            {"Year", static_cast<int>(l.Year)},
            {"CmplxID", TrimmedText(l.CmplxID)},
            {"StructID", TrimmedText(l.StructID)}};
}

enum class Scope { Uncommented, Mode, AllModes };

// The conditions of a location-and-below delete, or nothing at a level it does not delete at.
std::optional<std::vector<std::pair<const char*, QVariant>>> locAndBelowTerms(const QcLocation& l, EditMode mode,
                                                                              Scope scope) {
    if (l.Level != Level::Structure && l.Level != Level::Equipment)
        return std::nullopt;
    std::vector<std::pair<const char*, QVariant>> c = structureMonthTerms(l);
    if (l.Level == Level::Equipment) {
        c.push_back({"EquipType", NonNullText(l.EquipType)});
        c.push_back({"EquipID", TrimmedText(l.EquipID)});
    }
    if (scope == Scope::Uncommented)
        c.push_back({"Comments", QStringLiteral("")});  // a Null comment counts as a comment
    if (scope != Scope::AllModes)
        c.push_back({"EditMode", EditModeText(mode)});
    return c;
}

// Whether text folded is already-folded wanted; makes no string (it runs for every check).
bool foldsTo(const QString& text, const QString& wanted) {
    if (text.size() != wanted.size())
        return false;
    const QChar* a = text.constData();
    const QChar* b = wanted.constData();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (NoCaseFolded(a[i].unicode()) != b[i].unicode())
            return false;
    return true;
}

// Whether two locations search the same findings (every column of a finding's identity but
// its field).
bool sameIdentityFields(const QcLocation& a, const QcLocation& b) {
    return a.Level == b.Level && a.Month == b.Month && a.Year == b.Year && a.UserID == b.UserID &&
           a.CmplxID == b.CmplxID && a.StructID == b.StructID && a.EquipType == b.EquipType && a.EquipID == b.EquipID;
}

}  // namespace

struct QcRunFindings::Held {
    // The location whose findings are held: its operator, month and year, narrowed to a
    // structure (narrowing 1) and to one piece of equipment (2); -1 holds nothing.
    int narrowing = -1;
    QString user, cmplx, strct, equipType, equipId;  // folded
    int month = 0;
    int year = 0;

    struct Entry {
        qint64 rowid = 0;  // 0 while not written
        int pending = -1;  // its place among the new findings while not written
        QString desc;
        bool descNull = false;
    };
    // By the identity columns the location leaves open, folded.
    QHash<QString, Entry> byKey;
    QHash<qint64, QString> keyOfRowid;
    struct NewFinding {
        QString key;
        Identity identity;
        QString desc;
        EditMode mode;
    };
    std::vector<NewFinding> pending;
    std::optional<QcLocation> lastLocation;
    bool lastCovered = false;
    QString lastPrefix;

    bool covers(const Identity& id) const {
        if (narrowing < 0 || id.Month != month || id.Year != year || !foldsTo(id.UserID, user))
            return false;
        if (narrowing >= 1 && (!foldsTo(id.CmplxID, cmplx) || !foldsTo(id.StructID, strct)))
            return false;
        return narrowing < 2 || (foldsTo(id.EquipType, equipType) && foldsTo(id.EquipID, equipId));
    }
    // The parts folded, one separator between them, built in one string.
    static QString keyOf(const QString& cmplx, const QString& strct, const QString& level, const QString& equipType,
                         const QString& equipId, const QString& fieldId) {
        const QString* parts[] = {&cmplx, &strct, &level, &equipType, &equipId, &fieldId};
        qsizetype size = std::size(parts) - 1;
        for (const QString* part : parts)
            size += part->size();
        QString key(size, Qt::Uninitialized);
        QChar* out = key.data();
        for (const QString* part : parts) {
            if (part != parts[0])
                *out++ = QChar(u'\x1f');
            for (QChar c : *part)
                *out++ = QChar(NoCaseFolded(c.unicode()));
        }
        return key;
    }
    static QString keyOf(const Identity& id) {
        return keyOf(id.CmplxID, id.StructID, id.Level, id.EquipType, id.EquipID, id.FieldID);
    }
    // The key of a location's finding without its field, and whether the run holds the
    // location's findings at all: nullptr when it does not. A check asks for one location field
    // after field, so the key is made again only when the location changes.
    const QString* keyPrefixOf(const QcLocation& l) {
        if (!lastLocation || !sameIdentityFields(*lastLocation, l)) {
            const Identity id = searchIdentity(l, QString());
            lastCovered = covers(id);
            lastPrefix = keyOf(id);
            lastLocation = l;
        }
        return lastCovered ? &lastPrefix : nullptr;
    }
    // The key of the field's finding, after a location's keyPrefixOf.
    static QString keyWithField(const QString& prefix, const QString& fieldId) {
        const QString field = TrimmedText(fieldId);
        QString key(prefix.size() + field.size(), Qt::Uninitialized);
        QChar* out = std::copy(prefix.cbegin(), prefix.cend(), key.data());
        for (QChar c : field)
            *out++ = QChar(NoCaseFolded(c.unicode()));
        return key;
    }
    Entry* find(const QString& key) {
        auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &it.value();
    }
    void hold(const QString& key, qint64 rowid, const QString& desc, bool descNull) {
        byKey.insert(key, Entry{rowid, -1, desc, descNull});
        keyOfRowid.insert(rowid, key);
    }
    void forget(qint64 rowid) {
        auto it = keyOfRowid.find(rowid);
        if (it == keyOfRowid.end())
            return;
        byKey.remove(it.value());
        keyOfRowid.erase(it);
    }
};

QcRunFindings::QcRunFindings(Session& s, const QcLocation& l)
    : s_(s), outer_(s.qc.findings), held_(std::make_unique<Held>()) {
    Held& h = *held_;
    QString sql = QStringLiteral(
        "SELECT rowid, CmplxID, StructID, Level, EquipType, EquipID, FieldID, \"Desc\" FROM QC "
        "WHERE UserID = ? AND Month = ? AND Year = ?");
    QVariantList params{TrimmedText(l.UserID), static_cast<int>(l.Month), static_cast<int>(l.Year)};
    if (l.Level == Level::Survey) {
        h.narrowing = 0;
    } else if (l.Level == Level::Structure || l.Level == Level::Equipment) {
        h.narrowing = 1;
        sql += QStringLiteral(" AND CmplxID = ? AND StructID = ?");
        params << TrimmedText(l.CmplxID) << TrimmedText(l.StructID);
        h.cmplx = NoCaseFolded(TrimmedText(l.CmplxID));
        h.strct = NoCaseFolded(TrimmedText(l.StructID));
        if (l.Level == Level::Equipment) {
            h.narrowing = 2;
            sql += QStringLiteral(" AND EquipType = ? AND EquipID = ?");
            params << NonNullText(l.EquipType) << TrimmedText(l.EquipID);
            h.equipType = NoCaseFolded(NonNullText(l.EquipType));
            h.equipId = NoCaseFolded(TrimmedText(l.EquipID));
        }
    }
    if (h.narrowing >= 0) {
        h.user = NoCaseFolded(TrimmedText(l.UserID));
        h.month = l.Month;
        h.year = l.Year;
        OpenInventory& inv = qcInventory(s);
        const db::Recordset& rs = qcRecordset(inv);
        inv.Db->forEachRow(sql, params, [&](const db::RowReader& r) {
            const qint64 rowid = r.toInt64(0);
            // A row with a Null identity column is never found; one added behind rsQC is not
            // found until rsQC is read again.
            for (int column = 1; column <= 6; ++column)
                if (r.isNull(column))
                    return;
            if (!rs.contains(rowid))
                return;
            h.hold(
                Held::keyOf(r.toString(1), r.toString(2), r.toString(3), r.toString(4), r.toString(5), r.toString(6)),
                rowid, r.toString(7), r.isNull(7));
        });
    }
    s_.qc.findings = this;
}

QcRunFindings::~QcRunFindings() {
    s_.qc.findings = outer_;
}

void QcRunFindings::flush() {
    Held& h = *held_;
    if (h.pending.empty())
        return;
    std::vector<Held::NewFinding> rows;
    rows.swap(h.pending);
    db::Recordset& rs = qcRecordset(qcInventory(s_));
    for (const Held::NewFinding& row : rows) {
        try {
            addQCRecord(rs, row.identity, row.desc, row.mode);
        } catch (...) {
            // What is not written is forgotten: the run that filed it fails.
            for (const Held::NewFinding& left : rows)
                if (Held::Entry* e = h.find(left.key); e && e->pending >= 0)
                    h.byKey.remove(left.key);
            throw;
        }
        if (Held::Entry* entry = h.find(row.key)) {
            entry->rowid = rs.lastModified();
            entry->pending = -1;
            h.keyOfRowid.insert(entry->rowid, row.key);
        }
    }
}

namespace {

// The findings held by the run under way when they hold the identity, else nullptr.
QcRunFindings* heldFor(Session& s, const Identity& id) {
    QcRunFindings* run = s.qc.findings;
    return run && run->held().covers(id) ? run : nullptr;
}

// Writes what the run holds unwritten, before a write or delete outside what it holds, so that
// rows are written in the order they were filed.
void flushHeld(Session& s) {
    if (s.qc.findings)
        s.qc.findings->flush();
}

// The location-and-below deletes: a structure takes its own findings and its equipment's,
// a piece of equipment its own; any other level deletes nothing.
void deleteLocAndBelow(Session& s, const QcLocation& loc, EditMode mode, Scope scope) {
    try {
        const auto c = locAndBelowTerms(loc, mode, scope);
        if (!c)
            return;
        flushHeld(s);
        std::vector<qint64> deleted;
        deleteWhere(qcInventory(s), *c, &deleted);
        if (QcRunFindings* run = s.qc.findings)
            for (qint64 rowid : deleted)
                run->held().forget(rowid);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

// Deletes the finding on rsQC's current row.
void clearFound(Session& s, OpenInventory& inv) {
    const qint64 rowid = qcRecordset(inv).currentRowid();
    deleteCurrentFinding(inv);
    if (QcRunFindings* run = s.qc.findings)
        run->held().forget(rowid);
}

// The held finding of the identity, rsQC on its row (written first when it was not yet); or
// nullptr when the location holds no such finding.
QcRunFindings::Held::Entry* foundHeld(Session& s, QcRunFindings& run, const QString& key) {
    QcRunFindings::Held& h = run.held();
    QcRunFindings::Held::Entry* entry = h.find(key);
    if (!entry)
        return nullptr;
    if (entry->pending >= 0) {
        run.flush();
        entry = h.find(key);
    }
    if (!qcRecordset(qcInventory(s)).moveToRowid(entry->rowid))
        return nullptr;
    return entry;
}

}  // namespace

bool FindQCRecord(Session& s, const QcTarget& at, const QString& fieldId) {
    try {
        const Identity id = searchIdentity(at.Loc, fieldId);
        if (QcRunFindings* run = heldFor(s, id))
            return foundHeld(s, *run, QcRunFindings::Held::keyOf(id)) != nullptr;
        return seekQCRecord(qcInventory(s), id);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;
    }
}

void AddOrUpdateQCRecord(Session& s, const QcTarget& at, const QString& fieldId, const QString& message) {
    QcLocation l = at.Loc;
    if (l.Level != Level::Equipment) {
        l.EquipType = kNA;
        l.EquipID = kNA;
        if (l.Level != Level::Structure) {
            l.CmplxID = kNA;
            l.StructID = kNA;
        }
    }
    try {
        const Identity id = searchIdentity(l, fieldId);
        const Identity stored = storedIdentity(l, fieldId);
        QcRunFindings* run = heldFor(s, id);
        // A new finding whose stored identity is the one searched waits with the run's others.
        if (run && heldFor(s, stored) == run && QcRunFindings::Held::keyOf(stored) == QcRunFindings::Held::keyOf(id)) {
            QcRunFindings::Held& h = run->held();
            const QString key = QcRunFindings::Held::keyOf(id);
            QcRunFindings::Held::Entry* entry = h.find(key);
            if (!entry) {
                h.byKey.insert(key, {0, static_cast<int>(h.pending.size()), NonNullText(message), false});
                h.pending.push_back({key, stored, message, at.EditMode});
                return;
            }
            if (!entry->descNull && entry->desc == message) {
                if (entry->pending < 0)
                    qcRecordset(qcInventory(s)).moveToRowid(entry->rowid);
                return;  // the same finding again keeps the user's comment
            }
            if (entry->pending >= 0) {
                h.pending[static_cast<size_t>(entry->pending)].desc = message;
            } else {
                db::Recordset& rs = qcRecordset(qcInventory(s));
                if (!rs.moveToRowid(entry->rowid))
                    throw db::NoCurrentRecordError();
                updateQCRecord(rs, message);
            }
            entry->desc = NonNullText(message);
            entry->descNull = false;
            return;
        }
        flushHeld(s);
        OpenInventory& inv = qcInventory(s);
        db::Recordset& rs = qcRecordset(inv);
        if (run ? foundHeld(s, *run, QcRunFindings::Held::keyOf(id)) != nullptr : seekQCRecord(inv, id)) {
            updateQCRecord(rs, message);
            if (run)
                if (QcRunFindings::Held::Entry* entry = run->held().find(QcRunFindings::Held::keyOf(id)))
                    *entry = {entry->rowid, -1, NonNullText(message), false};
            return;
        }
        addQCRecord(rs, stored, message, at.EditMode);
        if (QcRunFindings* holder = heldFor(s, stored))
            holder->held().hold(QcRunFindings::Held::keyOf(stored), rs.lastModified(), NonNullText(message), false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

namespace {

// Deletes the field's finding, only when its message is the given one if one is given.
void clearFinding(Session& s, const QcTarget& at, const QString& fieldId, const QString* message) {
    const auto sameMessage = [message](bool descNull, const QString& desc) {
        return !message || (!descNull && desc == *message);
    };
    try {
        OpenInventory& inv = qcInventory(s);
        QcRunFindings* run = s.qc.findings;
        if (const QString* prefix = run ? run->held().keyPrefixOf(at.Loc) : nullptr) {
            // Most checks pass and have nothing to clear: found or not by the key alone.
            const QString key = QcRunFindings::Held::keyWithField(*prefix, fieldId);
            const QcRunFindings::Held::Entry* entry = run->held().find(key);
            if (!entry || !sameMessage(entry->descNull, entry->desc))
                return;
            flushHeld(s);
            if (foundHeld(s, *run, key))
                clearFound(s, inv);
            return;
        }
        const Identity id = searchIdentity(at.Loc, fieldId);
        flushHeld(s);
        if (!seekQCRecord(inv, id))
            return;
        const QVariant desc = message ? qcRecordset(inv).value(QStringLiteral("Desc")) : QVariant();
        if (sameMessage(desc.isNull(), desc.toString()))
            clearFound(s, inv);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace

void ClearQCRecordIfDesc(Session& s, const QcTarget& at, const QString& fieldId, const QString& message) {
    clearFinding(s, at, fieldId, &message);
}

void ClearQCRecord(Session& s, const QcTarget& at, const QString& fieldId) {
    clearFinding(s, at, fieldId, nullptr);
}

void DelQCRecordsForLocAndBelow(Session& s, const QcTarget& at) {
    deleteLocAndBelow(s, at.Loc, at.EditMode, Scope::Uncommented);
}

void DelQCRecordsForLocAndBelowInMode(Session& s, const QcTarget& at) {
    deleteLocAndBelow(s, at.Loc, at.EditMode, Scope::Mode);
}

void DelAllQCRecordsForLocAndBelow(Session& s, const QcLocation& loc) {
    deleteLocAndBelow(s, loc, EditMode::None, Scope::AllModes);
}

void DelQCRecordsForEquip(OpenInventory& inv, const QcTarget& at) {
    const QcLocation& l = at.Loc;
    std::vector<std::pair<const char*, QVariant>> c = structureMonthTerms(l);
    c.insert(c.end(), {{"Level", LevelText(l.Level)},
                       {"EquipType", NonNullText(l.EquipType)},
                       {"EquipID", TrimmedText(l.EquipID)},
                       {"EditMode", EditModeText(at.EditMode)}});
    deleteWhere(inv, c);
}

void DelAllQCRecordsForEquip(OpenInventory& inv, const QcLocation& l) {
    deleteWhere(inv, {{"UserID", TrimmedText(l.UserID)},
                      {"CmplxID", TrimmedText(l.CmplxID)},
                      {"StructID", TrimmedText(l.StructID)},
                      {"Level", LevelText(l.Level)},
                      {"EquipType", NonNullText(l.EquipType)},
                      {"EquipID", TrimmedText(l.EquipID)}});
}

void DelQCRecordsForStructure(OpenInventory& inv, const QcTarget& at) {
    const QcLocation& l = at.Loc;
    std::vector<std::pair<const char*, QVariant>> c = structureMonthTerms(l);
    c.insert(c.end(), {{"Level", LevelText(l.Level)}, {"EditMode", EditModeText(at.EditMode)}});
    deleteWhere(inv, c);
}

int CountQCErrors(const OpenInventory& inv, const QcLocation& l) {
    QString sql = QStringLiteral("SELECT COUNT(*) AS ErrorCount FROM QC WHERE UserID = ? AND Month = ? AND Year = ?");
    QVariantList params{TrimmedText(l.UserID), static_cast<int>(l.Month), static_cast<int>(l.Year)};
    if (l.Level == Level::Structure || l.Level == Level::Equipment) {
        sql += QStringLiteral(" AND CmplxID = ? AND StructID = ?");
        params << TrimmedText(l.CmplxID) << TrimmedText(l.StructID);
        if (l.Level == Level::Equipment) {
            sql += QStringLiteral(" AND EquipType = ? AND EquipID = ?");
            params << TrimmedText(l.EquipType) << TrimmedText(l.EquipID);
        }
    } else if (l.Level != Level::Survey) {
        // No count is defined for the operator or an unknown node.
        throw db::InvalidProcedureCallError();
    }
    const QVariant count = inv.Db->scalar(sql, params);
    return count.isNull() ? 0 : count.toInt();
}

FindingsFilter LocationFindingsFilter(const QcLocation& loc) {
    FindingsFilter filter{};
    filter.UserID = loc.UserID;
    filter.Month = loc.Month;
    filter.Year = loc.Year;
    if (loc.Level == Level::Structure || loc.Level == Level::Equipment) {
        filter.CmplxID = loc.CmplxID;
        filter.StructID = loc.StructID;
    }
    if (loc.Level == Level::Equipment) {
        filter.EquipType = loc.EquipType;
        filter.EquipID = loc.EquipID;
    } else {
        filter.Level = loc.Level;
    }
    return filter;
}

std::vector<Finding> ListFindings(const OpenInventory& inv, const FindingsFilter& filter) {
    QString sql =
        QStringLiteral("SELECT FieldID, \"Desc\", Comments FROM QC WHERE UserID = ? AND Month = ? AND Year = ?");
    QVariantList params{TrimmedText(filter.UserID), filter.Month, filter.Year};
    auto text = [](const auto& value, auto toText) -> std::optional<QString> {
        if (!value)
            return std::nullopt;
        return toText(*value);
    };
    const std::pair<const char*, std::optional<QString>> narrowing[] = {
        {"Level", text(filter.Level, LevelText)},
        {"CmplxID", filter.CmplxID},
        {"StructID", filter.StructID},
        {"EquipType", filter.EquipType},
        {"EquipID", filter.EquipID},
        {"EditMode", text(filter.EditMode, EditModeText)},
    };
    for (const auto& [column, value] : narrowing) {
        if (!value.has_value())
            continue;
        sql += QStringLiteral(" AND ") + QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << TrimmedText(*value);
    }
    std::vector<Finding> findings;
    for (const db::Row& r : inv.Db->query(sql + QStringLiteral(" ORDER BY rowid"), params))
        findings.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
    return findings;
}

std::vector<EquipmentFindingCount> CountEquipmentFindings(const OpenInventory& inv, const QcLocation& l) {
    std::vector<EquipmentFindingCount> counts;
    for (const db::Row& r : inv.Db->query(
             QStringLiteral("SELECT EquipType, EquipID, COUNT(FieldID) AS ErrorCount FROM QC "
                            "WHERE UserID = ? AND Month = ? AND Year = ? AND CmplxID = ? AND StructID = ? "
                            "AND Level = ? GROUP BY EquipType, EquipID ORDER BY EquipType, EquipID"),
             {TrimmedText(l.UserID), l.Month, l.Year, TrimmedText(l.CmplxID), TrimmedText(l.StructID),
              LevelText(Level::Equipment)}))
        counts.push_back({r[0].toString(), r[1].toString(), r[2].toLongLong()});
    return counts;
}

std::vector<StructureFindingCount> CountStructureFindings(const OpenInventory& inv, const QcLocation& l) {
    std::vector<StructureFindingCount> counts;
    for (const db::Row& r :
         inv.Db->query(QStringLiteral(
                         "SELECT QC.CmplxID, QC.StructID, pd.Area, pd.Block, pd.Name, COUNT(QC.FieldID) AS ErrorCount "
                         "FROM QC JOIN PD_PLATFORM_DESC pd ON pd.CMPLX_ID_NUM = QC.CmplxID "
                         "AND pd.STRUCT_NUM = QC.StructID AND pd.VESK_CO_NUM = QC.UserID "
                         "WHERE QC.Level <> ? AND QC.UserID = ? AND QC.Month = ? AND QC.Year = ? "
                         "GROUP BY QC.CmplxID, QC.StructID, pd.Area, pd.Block, pd.Name "
                         "ORDER BY QC.CmplxID, QC.StructID"),
                     {LevelText(Level::Survey), l.UserID.trimmed(), l.Month, l.Year}))
        counts.push_back({r[2].toString(), r[3].toString(), r[4].toString(), r[5].toLongLong()});
    return counts;
}

}  // namespace tulve
