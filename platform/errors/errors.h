#pragma once

#include <QString>

#include <stdexcept>

// The program's error vocabulary: the numbers it branches on and shows, and the one error type
// that carries them. The data layer raises them, and so do the core and the windows for the
// faults they find themselves, which is why they live apart from the data layer. The names keep
// the `db` namespace under which the whole program has always known them.
namespace tulve::db {

// Error numbers the program branches on. They keep the numbers the original database
// engine used, because messages show them to the user as "number description".
namespace err {
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int RecordDeleted = 3167;
constexpr int UpdateWithoutEdit = 3020;
constexpr int TableLocked = 3261;
constexpr int NotADatabase = 3343;
constexpr int FileLocked = 3356;
constexpr int NoSuchTable = 3078;
constexpr int NoSuchField = 3265;
constexpr int DatabaseClosed = 3420;
constexpr int RelationViolation = 3201;
constexpr int FileChanged = 3197;   // the held file was replaced or changed by another program
constexpr int General = 3146;
// Raised by the program itself, outside the data layer.
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int NoSuchFile = 53;   // a file the program copies or moves itself
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
}  // namespace err

// Every failure of the data layer, and every fault the program raises itself, is a DbError
// carrying a number, a description and the name of the component that raised it. The window
// that started an action catches it and shows "number description"; the data layer never shows
// anything itself.
class DbError : public std::runtime_error {
public:
    DbError(int number, QString description, QString source = QStringLiteral("TULVE"))
        : std::runtime_error(description.toStdString()),
          number_(number), description_(std::move(description)), source_(std::move(source)) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// A shared recordset or the database is not open (it was closed, or never opened).
inline DbError DatabaseClosedError() {
    return DbError(err::DatabaseClosed, QStringLiteral("Object invalid or no longer set."));
}
// An object the procedure needs does not exist (a screen, a recordset of a type).
inline DbError ObjectNotSetError() {
    return DbError(err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}

// A row would give a unique index or a key a value it holds already.
inline DbError DuplicateKeyError() {
    return DbError(err::DuplicateKey,
                   QStringLiteral("The changes you requested to the table were not successful because they would "
                                  "create duplicate values in the index, primary key, or relationship.  Change the "
                                  "data in the field or fields that contain duplicate data, remove the index, or "
                                  "redefine the index to permit duplicate entries and try again."));
}
// A database file another connection holds (another program, or this one under another name).
inline DbError FileInUseError(const QString& path) {
    return DbError(err::FileLocked, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
}
// A number grew past what its field can hold (a key, a numbered file name).
inline DbError OverflowError() {
    return DbError(err::Overflow, QStringLiteral("Overflow"));
}
// A value a list or control cannot take.
inline DbError InvalidPropertyValueError() {
    return DbError(err::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}
// A procedure was called with an argument it does not know.
inline DbError InvalidProcedureCallError() {
    return DbError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}
// Copying or moving a file of the program's own failed.
inline DbError NoSuchFileError() {
    return DbError(err::NoSuchFile, QStringLiteral("File not found"));
}
inline DbError PathNotFoundError() {
    return DbError(err::PathNotFound, QStringLiteral("Path not found"));
}
inline DbError PathFileAccessError() {
    return DbError(err::PathFileAccess, QStringLiteral("Path/File access error"));
}
// A shared recordset has no current record where the procedure needs one.
inline DbError NoCurrentRecordError() {
    return DbError(err::NoCurrentRecord, QStringLiteral("No current record."));
}

}  // namespace tulve::db
