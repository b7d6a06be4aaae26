/*
 * Keeps a cursor over one table's rows, one record at a time: the membership is the table's rowids
 * in ascending order, read up front and walked by position, while the current row's values are
 * read on demand and kept until the table's row stamp moves. Edits gather in a buffer between
 * addNew or edit and update, which writes them as one INSERT or UPDATE through executeOn, so that,
 * where the schema allows, only this table's kept rows count as changed. Rows added or deleted by
 * other SQL neither join nor leave the membership until requery, which reloads it only when the
 * database's write generation has moved since the last load. Statement texts for finds, writes and
 * conditional deletes are built from the schema's column names and kept per shape.
 */
#include "platform/db/recordset.h"

#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

namespace tulve::db {

namespace {

// Identifiers reaching SQL text come from the table's own schema, never from callers;
// quoting only keeps names with unusual characters intact.
QString quoted(const QString& identifier) {
    // Doubling each double quote is how SQL escapes it inside a quoted identifier: a"b becomes
    // "a""b".
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

DbError noCurrentRecord() {
    return DbError(err::NoCurrentRecord, QStringLiteral("No current record."));
}

DbError updateWithoutEdit() {
    return DbError(err::UpdateWithoutEdit,
                   QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
}

DbError recordDeleted() {
    return DbError(err::RecordDeleted, QStringLiteral("Record is deleted."));
}

}  // namespace

Recordset::Recordset(Database& db, QString table) : db_(db), table_(std::move(table)) {
    const QVariant name = db_.scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                       "name = ? COLLATE NOCASE"),
        {table_});
    // The match ignores case, so a table that is absent under any spelling raises before any
    // member is set up.
    if (name.isNull())
        throw DbError(err::NoSuchTable,
                      QStringLiteral("Could not find the table '%1'.").arg(table_));
    // From here on the table is named as the schema spells it, for the write slot, the column list
    // and every statement.
    table_ = name.toString();
    quotedTable_ = quoted(table_);
    tableWrites_ = db_.tableWritesSlot(table_);
    columns_ = db_.columns(table_);

    QStringList selectList;
    for (int i = 0; i < columns_.size(); ++i) {
        // As declared (how the program names them) and in lower case (any other spelling).
        columnIndex_.insert(columns_.at(i), i);
        columnIndex_.insert(columns_.at(i).toLower(), i);
        selectList << quoted(columns_.at(i));
    }
    // Every column is selected in declared order, so cachedRow_ indexes line up with columns_ and
    // fieldIndex.
    selectRowSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                        .arg(selectList.join(QStringLiteral(", ")), quotedTable_);
    loadMembership();
    // An empty table starts at -1, which with no rows counts as both BOF and EOF.
    pos_ = rowids_.empty() ? -1 : 0;
}

void Recordset::loadMembership() {
    // Streamed: a table of the inventory's size is never held as rows.
    std::vector<qint64> rowids;
    // The previous size is a guess at the new one, sparing regrowth on a reload.
    rowids.reserve(rowids_.size());
    // Rowids arrive ascending; positionOf, findFrom, update's insertion and deleteWhere's
    // difference all rely on rowids_ staying sorted.
    db_.forEachRow(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quotedTable_), {},
                   [&rowids](const RowReader& row) { rowids.push_back(row.toInt64(0)); });
    rowids_ = std::move(rowids);
    // Recorded so that requery can skip the reload when nothing was written or rolled back since.
    membershipGeneration_ = db_.writeGeneration();
    // Positions mean other rows in a new membership, so no kept row is trusted.
    cachedRow_.clear();
}

bool Recordset::bof() const {
    return rowids_.empty() || pos_ < 0;
}

bool Recordset::eof() const {
    return rowids_.empty() || pos_ >= recordCount();
}

void Recordset::requireCurrent() const {
    // After deleteCurrent pos_ sits on the follower with currentDeleted_ set, so even a valid
    // position is not current until a move.
    if (currentDeleted_ || pos_ < 0 || pos_ >= recordCount())
        throw noCurrentRecord();
}

qint64 Recordset::currentRowid() const {
    requireCurrent();
    return rowids_[static_cast<size_t>(pos_)];
}

int Recordset::positionOf(qint64 rowid) const {
    // Binary search over the ascending rowids; a rowid that is not a member gives -1.
    const auto it = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
    if (it == rowids_.end() || *it != rowid)
        return -1;
    return static_cast<int>(it - rowids_.begin());
}

int Recordset::fieldIndex(const QString& field) const {
    // Recent lookups are tried first; then the declared spelling, then the lower-cased name, so
    // ITEMNO finds a column declared ItemNo through its entry itemno.
    if (const int* recent = recentFields_.find(field))
        return *recent;
    auto it = columnIndex_.constFind(field);
    if (it == columnIndex_.constEnd())
        it = columnIndex_.constFind(field.toLower());
    if (it == columnIndex_.constEnd())
        throw DbError(err::NoSuchField, QStringLiteral("Item not found in this collection."));
    recentFields_.keep(field, it.value());
    return it.value();
}

// Moves and finds call this first, so a pending AddNew or Edit is dropped without writing.
void Recordset::endEdit() {
    editMode_ = EditMode::None;
    buffer_.clear();
}

void Recordset::moveFirst() {
    endEdit();
    if (rowids_.empty())
        throw noCurrentRecord();
    pos_ = 0;
    currentDeleted_ = false;
}

void Recordset::moveLast() {
    endEdit();
    if (rowids_.empty())
        throw noCurrentRecord();
    pos_ = recordCount() - 1;
    currentDeleted_ = false;
}

void Recordset::moveNext() {
    endEdit();
    if (currentDeleted_) {
        // pos_ already indexes the follower of the deleted row (or EOF).
        currentDeleted_ = false;
        return;
    }
    // From BOF pos_ is -1, so this steps to the first row; from the last row it steps to EOF, and
    // a further call raises.
    if (eof())
        throw noCurrentRecord();
    ++pos_;
}

void Recordset::movePrevious() {
    endEdit();
    // After a delete pos_ holds the follower, so stepping back lands on the deleted row's
    // predecessor, or on BOF (-1) when the first row went.
    if (!currentDeleted_ && bof())
        throw noCurrentRecord();
    currentDeleted_ = false;
    --pos_;
}

bool Recordset::moveToRowid(qint64 rowid) {
    const int position = positionOf(rowid);
    // A rowid that is not a member changes nothing, not even a pending edit.
    if (position < 0)
        return false;
    endEdit();
    pos_ = position;
    currentDeleted_ = false;
    return true;
}

const QString& Recordset::findSql(const Criteria& criteria) const {
    // A recordset is searched in a few shapes only (which columns, and which of them for
    // Null); each shape's statement text is made once.
    QVarLengthArray<int, 16> wanted;
    for (const auto& [field, value] : criteria)
        wanted.push_back(fieldIndex(field) * 2 + (value.isNull() ? 1 : 0));
    for (const auto& [known, sql] : findSql_)
        if (std::equal(known.begin(), known.end(), wanted.begin(), wanted.end()))
            return sql;
    const std::vector<int> shape(wanted.begin(), wanted.end());
    QStringList conditions;
    for (int entry : shape)
        conditions << quoted(columns_.at(entry / 2)) +
                          (entry % 2 ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
    // The last parameter is the rowid to search from; ORDER BY rowid LIMIT 1 returns the first
    // match at or after it, in membership order.
    conditions << QStringLiteral("rowid >= ?");
    findSql_.emplace_back(std::move(shape), QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                                                .arg(quotedTable_, conditions.join(QStringLiteral(" AND "))));
    return findSql_.back().second;
}

const QString& Recordset::writeSql(bool insert, std::vector<int> shape) const {
    // A recordset writes a few shapes of row only (which columns are given); each shape's
    // statement text is made once.
    for (const WriteSql& known : writeSql_)
        if (known.insert == insert && known.shape == shape)
            return known.sql;
    QStringList names;
    for (int index : shape)
        names << quoted(columns_.at(index));
    QString sql;
    // A row with no values given takes every column's default.
    if (insert && names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable_);
    } else if (insert) {
        const QStringList marks(names.size(), QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedTable_, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        for (QString& name : names)
            name += QStringLiteral(" = ?");
        // The rowid is bound last, after the values in shape order; update asks for this text only
        // with at least one column.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quotedTable_, names.join(QStringLiteral(", ")));
    }
    writeSql_.push_back({insert, std::move(shape), std::move(sql)});
    return writeSql_.back().sql;
}

int Recordset::findFrom(const Criteria& criteria, int startPos) const {
    const QString& sql = findSql(criteria);
    // A start below 0 (from BOF) searches from the first member; one past the last finds nothing.
    if (startPos < 0)
        startPos = 0;
    if (startPos >= recordCount())
        return -1;
    QVariantList params;
    params.reserve(static_cast<qsizetype>(criteria.size()) + 1);
    // Null criteria are written as IS NULL and take no parameter, so only the others are bound, in
    // the order of the text.
    for (const auto& [field, value] : criteria)
        if (!value.isNull())
            params << value;

    // SQLite finds the next matching rowid through its indexes; a match that is not a
    // member (added by SQL since the last requery) is skipped by searching on from the
    // next member.
    qint64 from = rowids_[static_cast<size_t>(startPos)];
    params << from;
    // Members 2, 5, 9 and SQL finds 4: lower_bound gives 5, not 4, so the search resumes from 5;
    // if 5 matches it is position 1. A found rowid past the last member ends the search.
    for (;;) {
        params.last() = from;
        const QVariant found = db_.scalar(sql, params);
        if (found.isNull())
            return -1;
        const qint64 rowid = found.toLongLong();
        const auto it = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
        if (it == rowids_.end())
            return -1;
        if (*it == rowid)
            return static_cast<int>(it - rowids_.begin());
        from = *it;
    }
}

void Recordset::findFirst(const Criteria& criteria) {
    endEdit();
    const int found = findFrom(criteria, 0);
    // On no match the position stays where it was.
    noMatch_ = found < 0;
    if (!noMatch_) {
        pos_ = found;
        currentDeleted_ = false;
    }
}

void Recordset::findNext(const Criteria& criteria) {
    endEdit();
    // After deleteCurrent pos_ already indexes the follower, which must be searched too; from BOF
    // (-1) the search starts at the first row.
    const int start = currentDeleted_ ? pos_ : pos_ + 1;
    const int found = findFrom(criteria, start);
    noMatch_ = found < 0;
    if (!noMatch_) {
        pos_ = found;
        currentDeleted_ = false;
    }
}

void Recordset::loadRow() const {
    requireCurrent();
    const qint64 rowid = rowids_[static_cast<size_t>(pos_)];
    // The kept row is reused only for the same rowid while no write that could touch this table
    // (any other write, a rollback, or one of this table's own) has happened since it was read.
    if (!cachedRow_.empty() && cachedRowid_ == rowid && cachedStamp_ == db_.rowStamp(tableWrites_))
        return;
    // Read into the kept row's own storage: a walk reads rows one after another. A read that
    // fails half way keeps no row.
    bool found = false;
    cachedRow_.resize(static_cast<size_t>(columns_.size()));
    try {
        db_.forEachRow(selectRowSql_, {rowid}, [&](const RowReader& r) {
            for (size_t i = 0; i < cachedRow_.size(); ++i)
                cachedRow_[i] = r.value(static_cast<int>(i));
            found = true;
        });
    } catch (...) {
        // An empty cachedRow_ marks no kept row; a half-filled one under the old rowid and stamp
        // would otherwise pass the check above.
        cachedRow_.clear();
        throw;
    }
    // The rowid is a member but the table no longer has it: deleted by other SQL after the
    // membership was read.
    if (!found) {
        cachedRow_.clear();
        throw recordDeleted();
    }
    cachedRowid_ = rowid;
    cachedStamp_ = db_.rowStamp(tableWrites_);
}

QVariant Recordset::value(const QString& field) const {
    const int index = fieldIndex(field);
    if (editMode_ != EditMode::None) {
        // The buffer is keyed by declared name, so any spelling of a field finds its pending
        // value.
        const auto it = buffer_.constFind(columns_.at(index));
        if (it != buffer_.constEnd())
            return it.value();
        // A new row has nothing stored yet, so an unset field reads Null; in Edit an unset field
        // reads the stored row.
        if (editMode_ == EditMode::Add)
            return QVariant();
    }
    loadRow();
    return cachedRow_.at(static_cast<size_t>(index));
}

void Recordset::addNew() {
    endEdit();
    editMode_ = EditMode::Add;
}

void Recordset::edit() {
    endEdit();
    loadRow();  // raises when there is no current row or it was deleted meanwhile
    editMode_ = EditMode::Edit;
}

void Recordset::setValue(const QString& field, const QVariant& value) {
    if (editMode_ == EditMode::None)
        throw updateWithoutEdit();
    // Setting a field again replaces its pending value; nothing reaches the database before
    // update.
    buffer_.insert(columns_.at(fieldIndex(field)), value);
}

void Recordset::update() {
    if (editMode_ == EditMode::None)
        throw updateWithoutEdit();

    // Columns in schema order, so the statement text (and its cached plan) is stable.
    std::vector<std::pair<int, QVariant>> given;
    given.reserve(static_cast<size_t>(buffer_.size()));
    for (auto it = buffer_.constBegin(); it != buffer_.constEnd(); ++it)
        given.emplace_back(fieldIndex(it.key()), it.value());
    std::sort(given.begin(), given.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> shape;
    QVariantList values;
    shape.reserve(given.size());
    values.reserve(static_cast<qsizetype>(given.size()) + 1);
    for (auto& [index, value] : given) {
        shape.push_back(index);
        values << std::move(value);
    }

    if (editMode_ == EditMode::Add) {
        // On failure the edit and its buffer remain, for another update or cancelUpdate.
        db_.executeOn(table_, Database::RowWrite::Insert, writeSql(true, std::move(shape)), values);
        const qint64 rowid = db_.lastInsertRowid();
        const auto it = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
        // A new rowid joins the membership at its sorted place: members 2, 5, 9 with the cursor on
        // 5 (pos 1); rowid 3 goes in at index 1 and pos_ becomes 2, still on 5. The cursor does
        // not move to the new row.
        if (it == rowids_.end() || *it != rowid) {
            const int index = static_cast<int>(it - rowids_.begin());
            // Keep the current row (or BOF/EOF) where it was.
            if (pos_ >= index)
                ++pos_;
            rowids_.insert(it, rowid);
        }
        lastModified_ = rowid;
        endEdit();
        return;
    }

    requireCurrent();
    const qint64 rowid = rowids_[static_cast<size_t>(pos_)];
    // An edit that set nothing writes nothing, yet still ends the edit and marks the row last
    // modified.
    if (!shape.empty()) {
        values << rowid;
        const int changed =
            db_.executeOn(table_, Database::RowWrite::Update, writeSql(false, std::move(shape)), values);
        // No row changed: the row was deleted since it was read; the edit stays open.
        if (changed == 0)
            throw recordDeleted();
    }
    lastModified_ = rowid;
    endEdit();
}

void Recordset::cancelUpdate() {
    if (editMode_ == EditMode::None)
        throw updateWithoutEdit();
    endEdit();
}

void Recordset::deleteCurrent() {
    // Checked before ending the edit, so without a current row a pending edit survives the raise.
    requireCurrent();
    endEdit();
    const qint64 rowid = rowids_[static_cast<size_t>(pos_)];
    const int changed = db_.executeOn(table_, Database::RowWrite::Delete,
                                      QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedTable_), {rowid});
    // The row was already gone from the table; it stays in the membership.
    if (changed == 0)
        throw recordDeleted();
    // Erasing shifts the follower into pos_; moveNext then stays there and movePrevious steps to
    // the predecessor.
    rowids_.erase(rowids_.begin() + pos_);
    currentDeleted_ = true;
    cachedRow_.clear();
}

int Recordset::deleteWhere(const QString& condition, const QVariantList& params, std::vector<qint64>* deletedRowids) {
    endEdit();
    // A recordset deletes by a few conditions only; each one's statement text is made once.
    auto made = std::find_if(deleteSql_.begin(), deleteSql_.end(),
                             [&condition](const auto& known) { return known.first == condition; });
    // Statements are kept by the condition's exact text; params fill its placeholders, and
    // RETURNING reports every deleted rowid, member or not.
    if (made == deleteSql_.end())
        made = deleteSql_.insert(deleteSql_.end(),
                                 {condition, QStringLiteral("DELETE FROM %1 WHERE %2 RETURNING rowid")
                                                 .arg(quotedTable_, condition)});
    std::vector<qint64> deleted;
    db_.executeOn(table_, Database::RowWrite::Delete, made->second, params,
                  [&deleted](const Row& row) { deleted.push_back(row.at(0).toLongLong()); });
    // One pass over the membership, however many rows went; none when none went (a check
    // clears each piece's findings, mostly of a piece that has none).
    if (!deleted.empty()) {
        // Both lists ascending, so set_difference drops deleted members in one pass; deleted rows
        // that were never members leave the membership untouched.
        std::sort(deleted.begin(), deleted.end());
        std::vector<qint64> kept;
        kept.reserve(rowids_.size());
        std::set_difference(rowids_.begin(), rowids_.end(), deleted.begin(), deleted.end(),
                            std::back_inserter(kept));
        if (kept.size() != rowids_.size())
            rowids_ = std::move(kept);
    }
    cachedRow_.clear();
    // The cursor returns to the first remaining row (or BOF when none remain), whatever row was
    // current.
    restart();
    // The count includes deleted rows that were not members.
    const int count = static_cast<int>(deleted.size());
    if (deletedRowids)
        *deletedRowids = std::move(deleted);
    return count;
}

void Recordset::restart() {
    endEdit();
    // Back to the first member without reading the table again; rows added by other SQL stay
    // outside.
    pos_ = rowids_.empty() ? -1 : 0;
    currentDeleted_ = false;
}

void Recordset::requery() {
    endEdit();
    // Any write through this Database, this recordset's own included, or a rollback moves the
    // generation and forces a reload; otherwise the membership still holds.
    if (membershipGeneration_ != db_.writeGeneration())
        loadMembership();
    pos_ = rowids_.empty() ? -1 : 0;
    currentDeleted_ = false;
}

}  // namespace tulve::db
