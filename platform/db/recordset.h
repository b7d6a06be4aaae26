#pragma once

#include "platform/db/database.h"
#include "platform/errors/go_on.h"
#include "platform/text/recent_by_name.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <utility>
#include <vector>

namespace tulve::db {

// An updatable view of a whole table in rowid order, with one current position shared by
// every user of the object. Membership is fixed when the recordset is opened or requeried;
// rows added through this recordset join at once (at the end, since a new row takes the
// largest rowid; a row given a smaller INTEGER PRIMARY KEY takes its rowid place), rows
// added by SQL only after requery. The row last read is kept until a write may have reached
// it (see Database::executeOn), so any write is visible to the next read. Positions: -1 is
// BOF, recordCount() is EOF.
//
// Every method raises DbError: err::NoCurrentRecord when there is no current row,
// err::DuplicateKey when a write breaks a unique index, err::NoSuchField for an unknown
// column (names compare without regard to case, as in SQL), err::RecordDeleted for a
// member row that was deleted behind the recordset's back. The constructor raises
// err::NoSuchTable for a missing table.
class Recordset {
public:
    using Criteria = std::vector<std::pair<QString, QVariant>>;

    Recordset(Database& db, QString table);

    const QString& table() const { return table_; }
    const QStringList& fieldNames() const { return columns_; }

    bool bof() const;
    bool eof() const;
    int recordCount() const { return static_cast<int>(rowids_.size()); }
    int position() const { return pos_; }
    qint64 currentRowid() const;

    // Every move, find and requery ends a pending addNew/edit without saving it.
    // moveFirst/moveLast on an empty recordset, moveNext at EOF and movePrevious at BOF
    // raise err::NoCurrentRecord.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Equality predicate as column-value pairs; a null QVariant matches IS NULL. Text
    // compares as the column's collation says. findFirst searches from the first row,
    // findNext from the row after the current one; noMatch() tells the outcome. On no match
    // the position is left where it was.
    void findFirst(const Criteria& criteria);
    void findNext(const Criteria& criteria);
    bool noMatch() const { return noMatch_; }

    // Current-row value; a null QVariant is Null. During addNew/edit a field given by
    // setValue reads back its new value; other fields read the current row (edit) or Null
    // (addNew).
    QVariant value(const QString& field) const;
    QVariant operator[](const QString& field) const { return value(field); }

    // Editing: addNew or edit, then setValue for each field, then update (or cancelUpdate).
    // update INSERTs only the fields given (the others take the table's defaults) or
    // UPDATEs only the fields given. After update of a new row the position is where it was
    // before addNew, and the new row's rowid is lastModified() (also set by update after
    // edit). A failed update (err::DuplicateKey, ...) keeps the edit pending so the caller
    // can cancelUpdate(). setValue, update and cancelUpdate outside addNew/edit raise
    // err::UpdateWithoutEdit.
    void addNew();
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void update();
    void cancelUpdate();
    bool editing() const { return editMode_ != EditMode::None; }
    bool adding() const { return editMode_ == EditMode::Add; }
    qint64 lastModified() const { return lastModified_; }
    // Moves to the row with the given rowid if it is a member; returns false otherwise.
    bool moveToRowid(qint64 rowid);
    // True when the row with the given rowid is a member.
    bool contains(qint64 rowid) const { return positionOf(rowid) >= 0; }

    // Deletes the current row. Afterwards there is no current row until a move; moveNext
    // goes to the row that followed the deleted one, movePrevious to the one before it.
    void deleteCurrent();
    // Deletes every member that meets condition, an SQL condition over the table's columns
    // whose values are bound from params (the condition itself is fixed program text), and
    // moves to the first row, as a requery after the delete would. The rows deleted leave
    // the membership without reading it again, so rows added by SQL meanwhile do not join.
    // Returns the number of rows deleted; their rowids, ascending, go to deletedRowids when given.
    int deleteWhere(const QString& condition, const QVariantList& params, std::vector<qint64>* deletedRowids = nullptr);
    // Reloads the membership and moves to the first row (BOF and EOF when empty). A membership
    // read since the last write through the database is the table's still and is kept: the
    // program holds its file alone, so every write goes through that object.
    void requery();
    // Moves to the first row (BOF and EOF when empty), as requery does, keeping the membership.
    void restart();

private:
    enum class EditMode { None, Add, Edit };
    void requireCurrent() const;
    void loadRow() const;
    int positionOf(qint64 rowid) const;
    int fieldIndex(const QString& field) const;
    // Position of the first member at or after startPos that meets the criteria, or -1.
    int findFrom(const Criteria& criteria, int startPos) const;
    // The search statement for criteria of this shape.
    const QString& findSql(const Criteria& criteria) const;
    // The INSERT (or UPDATE of the current row) of the columns with these indexes, ascending.
    const QString& writeSql(bool insert, std::vector<int> shape) const;
    void loadMembership();
    void endEdit();

    Database& db_;
    QString table_;
    QString quotedTable_;
    QString selectRowSql_;
    QStringList columns_;
    QHash<QString, int> columnIndex_;
    // The columns of the names asked for lately (literals, a screen's own field table).
    mutable RecentByName<int, 256> recentFields_;
    std::vector<std::pair<QString, QString>> deleteSql_;   // by condition
    std::vector<qint64> rowids_;
    quint64 membershipGeneration_ = 0;   // the database's write generation when rowids_ was read
    int pos_ = -1;
    // The row at pos_ was deleted through this recordset; pos_ now indexes its follower.
    bool currentDeleted_ = false;
    bool noMatch_ = false;
    EditMode editMode_ = EditMode::None;
    QHash<QString, QVariant> buffer_;
    qint64 lastModified_ = 0;
    const quint64* tableWrites_ = nullptr;   // the database's count of this table's own writes
    mutable qint64 cachedRowid_ = 0;
    mutable Database::RowStamp cachedStamp_;
    mutable Row cachedRow_;
    mutable std::deque<std::pair<std::vector<int>, QString>> findSql_;   // by shape, see findSql; kept in place
    struct WriteSql {
        bool insert;
        std::vector<int> shape;
        QString sql;
    };
    mutable std::deque<WriteSql> writeSql_;   // by shape, see writeSql; a deque keeps each text where it is
};

// An edit of the current row that is written by update() or, when anything fails before
// that, cancelled when the guard goes out of scope, so no half-made edit is left pending.
// It is for editing one existing row, never for adding one: a row is added by addNew, setValue
// and update (cancelUpdate on failure). Made while a row is being added, or asked to write after
// the recordset went over to adding one, it raises err::InvalidProcedureCall and writes
// nothing, since edit() would drop the new row's values and update() would insert a row where
// an edit was meant; the row being added stays pending for its own writer.
class PendingEdit {
public:
    explicit PendingEdit(Recordset& rs) : rs_(rs) {
        if (rs_.adding())
            throw InvalidProcedureCallError();
        rs_.edit();
    }
    ~PendingEdit() {
        if (!done_ && rs_.editing() && !rs_.adding())
            GoOnAfterError("Cancelling a pending edit", [this] { rs_.cancelUpdate(); });
    }
    PendingEdit(const PendingEdit&) = delete;
    PendingEdit& operator=(const PendingEdit&) = delete;
    void setValue(const QString& field, const QVariant& value) {
        requireEdit();
        rs_.setValue(field, value);
    }
    void update() {
        requireEdit();
        rs_.update();
        done_ = true;
    }

private:
    void requireEdit() const {
        if (rs_.adding())
            throw InvalidProcedureCallError();
    }

    Recordset& rs_;
    bool done_ = false;
};

}  // namespace tulve::db
