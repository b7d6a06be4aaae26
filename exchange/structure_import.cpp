// The structure import: copies chosen structures of another inventory file into this one
// under new keys, through the holding tables H_<table> of the inventory's own file.
#include "exchange/structure_import.h"

#include "core/data_store.h"
#include "core/locators.h"
#include "core/survey_months.h"

#include "platform/errors/go_on.h"
#include "platform/text/no_case.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace tulve {

namespace {

const QString& kWrongFormat = kImportWrongFormat;

// A file in WAL mode: its header says so, or a write-ahead log lies beside it, which SQLite
// would take up. A reader of such a file creates files beside it (and may remove a log), and
// the program never writes one. The header is only ever read through SQLite's own descriptor:
// the file named may be the inventory open here, and closing a descriptor of its own would
// drop every lock the program holds on it.
bool walLogBeside(const QString& path) {
    const QString log = path + QStringLiteral("-wal");
    return QFileInfo::exists(log) || QFileInfo(log).isSymLink();
}

bool isWalHeader(const QByteArray& header) {
    return header.size() >= 20 && header.startsWith("SQLite format 3") && (header[18] == 2 || header[19] == 2);
}

// For a file being read: whether it is in WAL mode now, its header as the open file holds it.
bool isWalFile(ImportFile& file) {
    if (walLogBeside(file.path()))
        return true;
    const std::optional<db::FileStamp> now = file.db().fileStamp();
    return now && isWalHeader(now->header);
}

// A month that could not be added to the inventory has left its own message.
struct MonthNotAdded {};

// A value of the import file that the template's typed column could not hold.
db::DbError conversionError() {
    return db::DbError(3421, QStringLiteral("Data type conversion error."));
}

// A month outside the year could never be shown or checked: such a file is refused. Only the
// rows that hang on a row of the parent map (the chosen structures' rows) are looked at.
void requireMonthsOfTheYear(db::Database& db, const QString& table, const QString& month, const QString& parentKey,
                            const QString& parentMap) {
    if (db.scalar(QStringLiteral("SELECT 1 FROM \"%1\" WHERE %3 IN (SELECT old FROM temp.%4) AND "
                                 "(%2 IS NULL OR %2 NOT BETWEEN 1 AND 12) LIMIT 1")
                      .arg(table, month, parentKey, parentMap))
            .isValid())
        throw conversionError();
}

QString holding(const QString& table) {
    return QStringLiteral("H_") + table;
}

// Which key family a column holds, if any: those are renumbered, so they must be whole
// numbers a key can take.
bool isKeyColumn(const QString& column) {
    return column == QLatin1String("PD_ID_AK") || column == QLatin1String("SA_ID_AK") ||
           column == QLatin1String("ED_ID_AK") || column == QLatin1String("EA_ID_AK");
}

// What a column of the template holds, as the copy checks each value against it.
enum class Holds { Integer, Key, Real, Text, TypeCode };

struct Column {
    QString name;
    Holds holds = Holds::Text;
};

// The columns of a live table as the template declares them, in order.
std::vector<Column> templateColumns(db::Database& db, const QString& table) {
    std::vector<Column> columns;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?) ORDER BY cid"), {table})) {
        const QString name = r[0].toString();
        const QString type = r[1].toString();
        Holds holds = Holds::Text;
        if (type.contains(QLatin1String("INT")))
            holds = isKeyColumn(name) ? Holds::Key : Holds::Integer;
        else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
                 type.contains(QLatin1String("DOUB")))
            holds = Holds::Real;
        else if (name == QLatin1String("ED_EQUIP_TYP") || name == QLatin1String("EA_EQUIP_TYP"))
            holds = Holds::TypeCode;
        columns.push_back({name, holds});
    }
    return columns;
}

// The value as the template's column stores it; raises the conversion error for a value of
// the wrong kind, as a typed table refuses it.
QVariant checkedValue(const Column& column, const QVariant& value) {
    if (value.isNull())
        return value;
    const auto type = value.typeId();
    const bool isInteger = type == QMetaType::LongLong;
    const bool isReal = type == QMetaType::Double;
    switch (column.holds) {
    case Holds::Integer:
    case Holds::Key: {
        qlonglong whole = 0;
        if (isInteger) {
            whole = value.toLongLong();
        } else if (isReal) {
            const double d = value.toDouble();
            if (!(d >= -9.2e18 && d <= 9.2e18) || d != static_cast<double>(static_cast<qlonglong>(d)))
                throw conversionError();
            whole = static_cast<qlonglong>(d);
        } else {
            throw conversionError();
        }
        const qlonglong lowest = column.holds == Holds::Key ? 1 : std::numeric_limits<qint32>::min();
        if (whole < lowest || whole > std::numeric_limits<qint32>::max())
            throw db::OverflowError();
        return isInteger ? value : QVariant(whole);
    }
    case Holds::Real:
        if (!isInteger && !isReal)
            throw conversionError();
        return value;
    case Holds::Text:
    case Holds::TypeCode:
        break;
    }
    // Text columns take texts and numbers (as their text), never raw bytes. A type code is
    // stored upper-case, as the program writes it; the file's may be in any case.
    if (type == QMetaType::QByteArray)
        throw conversionError();
    return column.holds == Holds::TypeCode ? QVariant(value.toString().toUpper()) : value;
}

// The per-type tables in the order the transfer copies and appends them: the types in the
// order of their screens, those described only (fugitive components, which have no monthly
// table) last.
QStringList typedTables(const char* prefix, bool withFugitives) {
    QStringList tables;
    for (const bool describedOnly : {false, true})
        for (const EquipType* type : EquipTypesBySuffix())
            if (type->descriptionOnly() == describedOnly && (withFugitives || !describedOnly))
                tables << QString::fromLatin1(prefix) + type->codeText();
    return tables;
}

// The file holds every table the transfer reads, as a table (not a view), with exactly the
// template's columns (by name, in any order).
bool fileHasTemplateTables(db::Database& live, db::Database& file) {
    QStringList tables = ImportTables();
    tables << QStringLiteral("SYS_CONFIG");
    for (const QString& table : tables) {
        const QVariant kind = file.scalar(
            QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {table});
        if (kind.toString() != QLatin1String("table"))
            return false;
        QSet<QString> expected;
        for (const QString& c : live.columns(table))
            expected.insert(c.toUpper());
        QSet<QString> present;
        for (const QString& c : file.columns(table))
            present.insert(c.toUpper());
        if (expected.isEmpty() || expected != present)
            return false;
    }
    return true;
}

// True when a query over the import file finds a row.
bool fileHas(db::Database& file, const QString& sql, const QVariantList& params = {}) {
    return file.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(sql), params).toBool();
}

// The file holds only what the program itself makes: no Null key, every monthly row on a
// structure or piece of equipment of the file, every month within 1 to the
// file's month count (its largest structure month), and only the sixteen type codes (in any
// letter case). A file that fails is no inventory of this program, whatever else it holds.
// Table and column names come from the template; the file is only read.
bool fileHoldsOnlyWhatTheProgramMakes(db::Database& live, db::Database& file) {
    for (const QString& table : ImportTables()) {
        QStringList nullKeys;
        for (const QString& column : live.columns(table))
            if (isKeyColumn(column))
                nullKeys << QStringLiteral("\"%1\" IS NULL").arg(column);
        if (!nullKeys.isEmpty() &&
            fileHas(file,
                    QStringLiteral("SELECT 1 FROM \"%1\" WHERE %2").arg(table, nullKeys.join(QLatin1String(" OR ")))))
            return false;
    }

    struct Parent {
        QString child;
        QString parent;
        QString key;
    };
    const Parent parents[] = {
        {QStringLiteral("PA_PLATFORM_ACTV"), QStringLiteral("PD_PLATFORM_DESC"), QStringLiteral("PD_ID_AK")},
        {QStringLiteral("EA_EQUIP_ACTV"), QStringLiteral("ED_EQUIP_DESC"), QStringLiteral("ED_ID_AK")}};
    for (const Parent& p : parents)
        if (fileHas(file, QStringLiteral("SELECT 1 FROM \"%1\" c WHERE NOT EXISTS "
                                         "(SELECT 1 FROM \"%2\" p WHERE p.%3 = c.%3)")
                              .arg(p.child, p.parent, p.key)))
            return false;

    const QVariant months = file.scalar(QStringLiteral("SELECT max(PA_MO) FROM PA_PLATFORM_ACTV"));
    const QVariant monthCount = months.isNull() ? QVariant(0) : months;
    if (fileHas(file, QStringLiteral("SELECT 1 FROM PA_PLATFORM_ACTV WHERE PA_MO IS NULL OR PA_MO < 1")) ||
        fileHas(file, QStringLiteral("SELECT 1 FROM EA_EQUIP_ACTV WHERE EA_MO IS NULL OR EA_MO < 1 OR EA_MO > ?"),
                {monthCount}))
        return false;

    QStringList marks;
    QVariantList codes;
    for (const EquipType& t : EquipTypes()) {
        marks << QStringLiteral("?");
        codes << t.codeText();
    }
    for (const auto& [table, column] :
         {std::pair{"ED_EQUIP_DESC", "ED_EQUIP_TYP"}, std::pair{"EA_EQUIP_ACTV", "EA_EQUIP_TYP"}})
        if (fileHas(file,
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL OR upper(%2) NOT IN (%3)")
                        .arg(QLatin1String(table), QLatin1String(column), marks.join(QLatin1Char(','))),
                    codes))
            return false;
    return true;
}

// What the new-record dialogs would store for an ID, as the file holds it: a structure's IDs
// trimmed, an equipment ID upper-cased with its blanks replaced, none empty or longer than
// its part of a tree node's key. An ID stored otherwise could not be found, shown or told
// apart from another in the tree.
bool isStructureIdAsStored(const QString& id, int maxLength) {
    return !id.isEmpty() && id.size() <= maxLength && id == id.trimmed();
}

bool isEquipIdAsStored(const QVariant& id) {
    const QString text = id.isNull() ? QString() : id.toString();
    return !text.isEmpty() && text.size() <= kEquipIdLength && text == NormalizedEquipID(text);
}

// A character of Unicode's control category: the C0 range below a blank (NUL, tab, line end,
// ...), DEL and the C1 range after it (NEL, CSI, ...). No dialog can put one into an ID.
bool isControlCharacter(QChar c) {
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

bool holdsControlCharacter(const QString& id) {
    return std::any_of(id.begin(), id.end(), isControlCharacter);
}

// Whether an ID was stored as something else than text. Bytes that are no UTF-8 are read as
// U+FFFD, the character that stands for text already lost, so an ID holding it cannot be
// taken over as it was stored.
bool holdsNoText(const QString& id) {
    return id.contains(QChar::ReplacementCharacter);
}

// An ID as a message names it: a control character, which would not show, and the replacement
// character, which shows no more than that something is missing, as their codes.
QString shownId(const QString& id) {
    QString shown;
    for (const QChar c : id)
        shown += isControlCharacter(c) || c == QChar::ReplacementCharacter
                     ? QStringLiteral("[U+%1]").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                     : QString(c);
    return shown;
}

// The length of the well-formed UTF-8 sequence that starts at bytes[i], 0 when none does.
qsizetype utf8SequenceAt(const QByteArray& bytes, qsizetype i) {
    const auto byte = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const auto follows = [&](qsizetype k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    const unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(i + 1) ? 2 : 0;
    // No overlong form, no surrogate, nothing beyond U+10FFFF.
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool second = follows(i + 1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
        return second && follows(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = follows(i + 1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF);
        return second && follows(i + 2) && follows(i + 3) ? 4 : 0;
    }
    return 0;
}

// An ID as a message names it from the bytes the file stores: a byte that is no UTF-8 as its
// value ("[0x9B]"), the text between as shownId shows it.
QString shownStoredId(const QByteArray& bytes) {
    QString shown;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8SequenceAt(bytes, i);
        if (length == 0) {
            shown += QStringLiteral("[0x%1]").arg(QString::fromLatin1(bytes.mid(i, 1).toHex().toUpper()));
            ++i;
        } else {
            shown += shownId(QString::fromUtf8(bytes.mid(i, length)));
            i += length;
        }
    }
    return shown;
}

QString structureName(const QString& complexId, const QString& structureId) {
    return shownId(complexId) + QLatin1Char('/') + shownId(structureId);
}

// One key for the IDs that name the same structure in the inventory, which compares them as
// the new-record dialogs and the tree do ("é" and "É" are two IDs).
QString sameStructure(const QString& complexId, const QString& structureId) {
    return NoCaseFolded(complexId) + QLatin1Char('\n') + NoCaseFolded(structureId);
}

// The refusal of a chosen structure or of a piece of equipment on one, naming it: an ID the
// program would not have stored so, or one that two of them share. Empty when there is none.
QString refusedId(db::Database& file, const std::vector<StructureChoice>& selected) {
    QHash<QString, int> inFile;
    QHash<QString, std::pair<QByteArray, QByteArray>> storedBytes;  // of a structure's IDs
    file.forEachRow(QStringLiteral("SELECT CMPLX_ID_NUM, STRUCT_NUM, CAST(CMPLX_ID_NUM AS BLOB), "
                                   "CAST(STRUCT_NUM AS BLOB) FROM PD_PLATFORM_DESC"),
                    {}, [&](const db::Row& r) {
                        const QString key = sameStructure(r[0].toString(), r[1].toString());
                        ++inFile[key];
                        storedBytes.insert(key, {r[2].toByteArray(), r[3].toByteArray()});
                    });
    QSet<QString> chosen;
    for (const StructureChoice& c : selected) {
        if (holdsNoText(c.complexId) || holdsNoText(c.structureId)) {
            const auto& [complexId, structureId] = storedBytes[sameStructure(c.complexId, c.structureId)];
            return QStringLiteral(
                       "VESK Complex/Structure ID \"%1/%2\" of the import file holds bytes that are not text - "
                       "import cancelled.")
                .arg(shownStoredId(complexId), shownStoredId(structureId));
        }
        if (holdsControlCharacter(c.complexId) || holdsControlCharacter(c.structureId))
            return QStringLiteral(
                       "VESK Complex/Structure ID \"%1\" of the import file holds a control character - "
                       "import cancelled.")
                .arg(structureName(c.complexId, c.structureId));
        if (!isStructureIdAsStored(c.complexId, kComplexIdLength) ||
            !isStructureIdAsStored(c.structureId, kStructureIdLength))
            return QStringLiteral(
                       "VESK Complex/Structure ID \"%1\" of the import file is not a valid ID (Complex "
                       "ID %2 chars, Structure ID %3 chars, no leading or trailing blanks) - import "
                       "cancelled.")
                .arg(structureName(c.complexId, c.structureId))
                .arg(kComplexIdLength)
                .arg(kStructureIdLength);
        const QString key = sameStructure(c.complexId, c.structureId);
        if (inFile.value(key) > 1)
            return QStringLiteral(
                       "VESK Complex/Structure ID \"%1\" is in the import file more than once - import "
                       "cancelled.")
                .arg(structureName(c.complexId, c.structureId));
        chosen.insert(key);
    }

    QString refusal;
    QSet<QString> pieces;
    file.forEachRow(
        QStringLiteral("SELECT d.CMPLX_ID_NUM, d.STRUCT_NUM, e.ED_EQUIP_TYP, e.ED_TULVE_EQUIP_ID, "
                       "CAST(e.ED_TULVE_EQUIP_ID AS BLOB) "
                       "FROM ED_EQUIP_DESC e JOIN PD_PLATFORM_DESC d ON d.PD_ID_AK = e.PD_ID_AK ORDER BY e.rowid"),
        {}, [&](const db::Row& r) {
            const QString structure = sameStructure(r[0].toString(), r[1].toString());
            if (!refusal.isEmpty() || !chosen.contains(structure))
                return;
            const QString type = r[2].toString().toUpper();
            const QString id = r[3].isNull() ? QString() : r[3].toString();
            const QString where = structureName(r[0].toString(), r[1].toString());
            if (holdsNoText(id))
                refusal = QStringLiteral(
                              "Equipment ID \"%1\" (%2) on Structure \"%3\" of the import file holds bytes that "
                              "are not text - import cancelled.")
                              .arg(shownStoredId(r[4].toByteArray()), type, where);
            else if (holdsControlCharacter(id))
                refusal = QStringLiteral(
                              "Equipment ID \"%1\" (%2) on Structure \"%3\" of the import file holds a "
                              "control character - import cancelled.")
                              .arg(shownId(id), type, where);
            else if (!isEquipIdAsStored(r[3]))
                refusal = QStringLiteral(
                              "Equipment ID \"%1\" (%2) on Structure \"%3\" of the import file is not a "
                              "valid ID (%4 chars max, upper case, no blanks) - import cancelled.")
                              .arg(id, type, where)
                              .arg(kEquipIdLength);
            else if (const QString piece = structure + QLatin1Char('\n') + type + QLatin1Char('\n') + id;
                     pieces.contains(piece))
                refusal = QStringLiteral(
                              "Equipment ID \"%1\" (%2) is on Structure \"%3\" of the import file more "
                              "than once - import cancelled.")
                              .arg(id, type, where);
            else
                pieces.insert(piece);
        });
    return refusal;
}

// How a holding table's rows reach its live table: its own key through its family's map
// (the rows without a key are left behind), a parent's key through the parent's map.
struct KeyColumns {
    QString key;
    QString map;
    QString parentKey;  // empty for none
    QString parentMap;
};

KeyColumns keyColumnsOf(const QString& table) {
    if (table == QLatin1String("PD_PLATFORM_DESC"))
        return {QStringLiteral("PD_ID_AK"), QStringLiteral("import_pd"), {}, {}};
    if (table == QLatin1String("PA_PLATFORM_ACTV"))
        return {QStringLiteral("SA_ID_AK"), QStringLiteral("import_sa"), QStringLiteral("PD_ID_AK"),
                QStringLiteral("import_pd")};
    if (table == QLatin1String("ED_EQUIP_DESC"))
        return {QStringLiteral("ED_ID_AK"), QStringLiteral("import_ed"), QStringLiteral("PD_ID_AK"),
                QStringLiteral("import_pd")};
    if (table == QLatin1String("EA_EQUIP_ACTV"))
        return {QStringLiteral("EA_ID_AK"), QStringLiteral("import_ea"), QStringLiteral("ED_ID_AK"),
                QStringLiteral("import_ed")};
    if (table.startsWith(QLatin1String("ED_")))
        return {QStringLiteral("ED_ID_AK"), QStringLiteral("import_ed"), {}, {}};
    return {QStringLiteral("EA_ID_AK"), QStringLiteral("import_ea"), {}, {}};
}

// A set of keys met in the order a table's rows come. The program numbers a table's rows in the
// order it writes them, so in a file of its own the keys ascend: while they do, they are kept in
// a sorted list that takes a key without a lookup; the first key out of that order moves them
// into a hash.
class KeySet {
public:
    // False when the key was there already.
    bool insert(qint64 key) {
        if (hashed_.isEmpty()) {
            if (ascending_.empty() || key > ascending_.back()) {
                ascending_.push_back(key);
                return true;
            }
            hashed_ = QSet<qint64>(ascending_.begin(), ascending_.end());
            ascending_ = {};
        }
        const qsizetype before = hashed_.size();
        hashed_.insert(key);
        return hashed_.size() != before;
    }
    // The rows that ask come in their parents' order too: the key found last, or the next one,
    // is tried before a search.
    bool contains(qint64 key) const {
        if (!hashed_.isEmpty())
            return hashed_.contains(key);
        for (size_t at = found_; at < std::min(found_ + 2, ascending_.size()); ++at)
            if (ascending_[at] == key) {
                found_ = at;
                return true;
            }
        const auto at = std::lower_bound(ascending_.begin(), ascending_.end(), key);
        if (at == ascending_.end() || *at != key)
            return false;
        found_ = static_cast<size_t>(at - ascending_.begin());
        return true;
    }

private:
    std::vector<qint64> ascending_;
    QSet<qint64> hashed_;
    mutable size_t found_ = 0;
};

// The chosen structures and the keys of their rows in the import file, family by family,
// gathered as the rows are copied (parents before their children).
struct ChosenRows {
    QSet<QString> structures;  // sameStructure() of each chosen structure
    KeySet pd, ed, ea;

    // The keys of the family a key map numbers; nullptr for the structure months', on which no
    // row hangs.
    KeySet* family(const QString& map) {
        if (map == QLatin1String("import_pd"))
            return &pd;
        if (map == QLatin1String("import_ed"))
            return &ed;
        if (map == QLatin1String("import_ea"))
            return &ea;
        return nullptr;
    }
};

// Copies the rows of the file's table that belong to the chosen structures into its holding
// table, column by name; the other structures' rows are never written. Every row is checked
// all the same, value by value and for a key its table holds twice, so that a file is judged
// whole whichever structures are chosen.
void copyIntoHolding(db::Database& live, db::Database& file, const QString& table, ChosenRows& chosen) {
    const std::vector<Column> columns = templateColumns(live, table);
    QStringList names;
    QStringList marks;
    for (const Column& c : columns) {
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    auto indexOf = [&](const QString& name) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    // Which column ties a row to the chosen structures, through which keys; and the family of
    // keys this table's rows add to for the tables below it. A structure is kept by its IDs; a
    // month or a piece of equipment by its parent's key; a row of an equipment type's table by
    // its own key, which is its equipment's or equipment month's.
    const KeyColumns k = keyColumnsOf(table);
    const bool structures = table == QLatin1String("PD_PLATFORM_DESC");
    const bool hasParent = !k.parentKey.isEmpty();
    const int own = indexOf(k.key);
    const int tie = hasParent ? indexOf(k.parentKey) : own;
    const KeySet* tiedTo = structures ? nullptr : chosen.family(hasParent ? k.parentMap : k.map);
    KeySet* adds = structures || hasParent ? chosen.family(k.map) : nullptr;
    const int complexId = structures ? indexOf(QStringLiteral("CMPLX_ID_NUM")) : -1;
    const int structureId = structures ? indexOf(QStringLiteral("STRUCT_NUM")) : -1;
    // Table and column names come from the template, never from the file.
    const QString select =
        QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(names.join(QLatin1Char(',')), table);
    // Many rows per statement: a large inventory has hundreds of thousands of them.
    const int perStatement = std::max(1, std::min(64, 30000 / static_cast<int>(std::max<size_t>(columns.size(), 1))));
    const QString row = QStringLiteral("(%1)").arg(marks.join(QLatin1Char(',')));
    auto insertOf = [&](int rows) {
        QStringList all;
        for (int i = 0; i < rows; ++i)
            all << row;
        return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES %3")
            .arg(holding(table), names.join(QLatin1Char(',')), all.join(QLatin1Char(',')));
    };
    const QString insertMany = insertOf(perStatement);
    KeySet keys;
    QVariantList values;
    int rows = 0;
    file.forEachRow(select, {}, [&](const db::Row& r) {
        // The row's checked values go straight into the statement's values, and leave again
        // when the row is not kept: most rows are, and a value copied costs as much as its check.
        const qsizetype start = values.size();
        for (size_t i = 0; i < columns.size(); ++i)
            values << checkedValue(columns[i], r[i]);
        const QVariant* checked = values.constData() + start;
        // A checked key is a whole number or Null: taken as it is held, without a conversion.
        const qint64 key = qvariant_cast<qint64>(checked[own]);
        if (!keys.insert(key))
            throw db::DuplicateKeyError();
        const bool kept = tiedTo ? tiedTo->contains(qvariant_cast<qint64>(checked[tie]))
                                 : chosen.structures.contains(
                                       sameStructure(checked[complexId].toString(), checked[structureId].toString()));
        if (!kept) {
            values.resize(start);
            return;
        }
        if (adds)
            adds->insert(key);
        if (++rows == perStatement) {
            live.execute(insertMany, values);
            values.clear();
            rows = 0;
        }
    });
    if (rows > 0)
        live.execute(insertOf(rows), values);
}

// A key family's next free key, as a 64-bit number so that counting past it is caught.
qint64 counterAfter(qint64 next, qint64 used) {
    const qint64 last = next + used - 1;
    if (last > std::numeric_limits<qint32>::max())
        throw db::OverflowError();
    return next + used;
}

// A key family's map from the file's keys to the inventory's: temp.<map> (new, old), numbered
// in the order of the rows it was made from.
void createKeyMap(db::Database& db, const QString& map) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(map));
    db.execute(
        QStringLiteral("CREATE TEMP TABLE %1 (new INTEGER PRIMARY KEY, old INTEGER NOT NULL UNIQUE)").arg(map));
}

// Maps the keys of the rows of `table` that hang on a row of the parent map to next, next+1,
// ... in their table order, and returns how many keys it gave. The other rows get no key:
// they belong to structures not chosen.
qint64 numberRows(db::Database& db, const QString& table, const QString& key, const QString& map, qint64 next,
                  const QString& parentKey, const QString& parentMap) {
    createKeyMap(db, map);
    const qint64 given = db.execute(
        QStringLiteral("INSERT INTO temp.%1 (new, old) SELECT ? + row_number() OVER (ORDER BY rowid) - 1, %2 "
                       "FROM \"%3\" WHERE %4 IN (SELECT old FROM temp.%5)")
            .arg(map, key, table, parentKey, parentMap),
        {next});
    counterAfter(next, given);
    return given;
}

// Appends the chosen rows of a holding table to its live table in the order of their new keys,
// each key given as it is written: the rows are written once, never rewritten in the holding
// table. The rows become the inventory's own on the way: its operator, its year.
void appendWithNewKeys(db::Database& live, const QString& table, const QVariant& company, qint64 year) {
    const KeyColumns k = keyColumnsOf(table);
    QStringList names;
    QStringList values;
    QVariantList params;
    for (const Column& c : templateColumns(live, table)) {
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
        if (c.name == k.key) {
            values << QStringLiteral("k.new");
        } else if (c.name == k.parentKey) {
            values << QStringLiteral("p.new");
        } else if (c.name == QLatin1String("VESK_CO_NUM") && table == QLatin1String("PD_PLATFORM_DESC")) {
            values << QStringLiteral("?");
            params << company;
        } else if (c.name == QLatin1String("PA_YR") || c.name == QLatin1String("EA_YR")) {
            values << QStringLiteral("?");
            params << year;
        } else {
            values << QStringLiteral("h.\"%1\"").arg(c.name);
        }
    }
    QString from = QStringLiteral("\"%1\" h CROSS JOIN temp.%2 k ON k.old = h.%3").arg(holding(table), k.map, k.key);
    if (!k.parentKey.isEmpty())
        from += QStringLiteral(" CROSS JOIN temp.%1 p ON p.old = h.%2").arg(k.parentMap, k.parentKey);
    live.execute(QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM %4 ORDER BY k.new")
                     .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')), from),
                 params);
}

void requeryAll(Session& s) {
    for (db::Recordset* rs : {s.inv().rs.rsSysConfig.get(), s.inv().rs.rsCompany.get(), s.inv().rs.rsPD.get(),
                              s.inv().rs.rsPA.get(), s.inv().rs.rsED.get(), s.inv().rs.rsEA.get()})
        if (rs)
            db::GoOnAfterError("Requerying a shared recordset after the import", [rs] { rs->requery(); });
    for (auto* byType : {&s.inv().rs.rsEAByType, &s.inv().rs.rsEDByType})
        for (auto& [code, rs] : *byType)
            if (rs)
                db::GoOnAfterError("Requerying a type's recordset after the import", [&rs] { rs->requery(); });
}

}  // namespace

std::unique_ptr<ImportFile> ImportFile::open(const QString& path) {
    if (walLogBeside(path))
        throw ImportFileRefused();
    std::unique_ptr<ImportFile> file(new ImportFile(db::Database::openReadOnly(path, [](const QByteArray& header) {
        if (isWalHeader(header))
            throw ImportFileRefused();
    })));
    db::Transaction read(*file->db_);
    file->noteListedState();
    read.commit();
    return file;
}

std::optional<db::FileStamp> ImportFile::stateRead() {
    db_->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db_->fileStamp();
}

void ImportFile::noteListedState() {
    listed_ = stateRead();
}

bool ImportFile::unchangedSinceListed() {
    return stateRead() == listed_;
}

std::vector<ImportStructureRow> ImportFile::structures() {
    // One read of one state of the file, which the import will compare with the one it reads.
    db::Transaction read(*db_);
    noteListedState();
    const QVariant kind = db_->scalar(
        QStringLiteral("SELECT type FROM sqlite_master WHERE name = 'PD_PLATFORM_DESC' COLLATE NOCASE"));
    if (kind.toString() != QLatin1String("table"))
        throw db::DbError(db::err::NoSuchTable,
                          QStringLiteral("The Microsoft Jet database engine cannot find the input table or query "
                                         "'PD_PLATFORM_DESC'."));
    std::vector<ImportStructureRow> rows;
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    db_->forEachRow(
        QStringLiteral("SELECT CMPLX_ID_NUM, STRUCT_NUM, Area, Block, Name FROM PD_PLATFORM_DESC ORDER BY rowid"), {},
        [&](const db::Row& r) {
            rows.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4])});
        });
    read.commit();
    return rows;
}

bool StructureExists(const OpenInventory& inv, const QString& complexId, const QString& structureId) {
    const QVariant found =
        inv.Db->scalar(QStringLiteral("SELECT 1 FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = ? AND STRUCT_NUM = ?"),
                           {complexId, structureId});
    return !found.isNull();
}

const QStringList& ImportTables() {
    static const QStringList tables = [] {
        QStringList t{QStringLiteral("PD_PLATFORM_DESC"), QStringLiteral("PA_PLATFORM_ACTV"),
                      QStringLiteral("ED_EQUIP_DESC"), QStringLiteral("EA_EQUIP_ACTV")};
        t << typedTables("ED_", true) << typedTables("EA_", false);
        return t;
    }();
    return tables;
}

void ClearHoldingTables(db::Database& db) {
    // An empty table is left alone: emptying it again would still rewrite its first page, and
    // the transaction around it would then journal and sync the file for nothing.
    for (const QString& table : ImportTables()) {
        const QString name = holding(table);
        if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"%1\")").arg(name)).toBool())
            db.execute(QStringLiteral("DELETE FROM \"%1\"").arg(name));
    }
}

bool IsHoldingTable(const QString& table) {
    return std::any_of(ImportTables().begin(), ImportTables().end(),
                       [&](const QString& t) { return table.compare(holding(t), Qt::CaseInsensitive) == 0; });
}

namespace {

// Puts the inventory's month count back unless the import is kept: the months it added on the
// way went with the rollback.
class MonthCountGuard {
public:
    explicit MonthCountGuard(OpenInventory& inv) : inv_(inv), before_(inv.MaxMonth) {}
    ~MonthCountGuard() {
        if (!kept_)
            inv_.MaxMonth = before_;
    }
    MonthCountGuard(const MonthCountGuard&) = delete;
    MonthCountGuard& operator=(const MonthCountGuard&) = delete;
    void keep() { kept_ = true; }

private:
    OpenInventory& inv_;
    const qint16 before_;
    bool kept_ = false;
};

const QString kPD = QStringLiteral("PD_PLATFORM_DESC");
const QString kPA = QStringLiteral("PA_PLATFORM_ACTV");
const QString kED = QStringLiteral("ED_EQUIP_DESC");
const QString kEA = QStringLiteral("EA_EQUIP_ACTV");

// Begin the one read transaction in which the import reads the file, and make sure it reads
// the file that was listed. Leaves a refusal or an error in messages and returns its outcome;
// nothing when the file may be read.
std::optional<ImportOutcome> startReading(ImportFile& file, std::optional<db::Transaction>& reading,
                                          std::vector<HeldMessage>& messages) {
    if (isWalFile(file)) {
        messages.push_back(HeldMessage::plain(kImportWrongFormat));
        return ImportOutcome::Refused;
    }
    try {
        reading.emplace(file.db());
        if (!file.unchangedSinceListed()) {
            messages.push_back(HeldMessage::plain(kImportFileChanged));
            return ImportOutcome::Refused;
        }
    } catch (const db::DbError& e) {
        // A file held by a writer is refused as a locked file is everywhere; one that cannot
        // be read (a write that did not finish) is no export of the program.
        messages.push_back(HeldMessage::error(e));
        if (e.number() != db::err::FileLocked)
            messages.push_back(HeldMessage::plain(kImportWrongFormat));
        return ImportOutcome::Failed;
    }
    return std::nullopt;
}

// Check the file: the template's tables, the inventory's year, only what the program makes.
// Leaves a refusal or an error in messages and returns its outcome; nothing when the file will do.
std::optional<ImportOutcome> checkFile(Session& s, db::Database& live, db::Database& source,
                                       std::vector<HeldMessage>& messages) {
    try {
        if (!fileHasTemplateTables(live, source)) {
            messages.push_back(HeldMessage::plain(kWrongFormat));
            return ImportOutcome::Refused;
        }
        const auto year = source.query(QStringLiteral("SELECT sys_yr FROM SYS_CONFIG ORDER BY rowid LIMIT 1"));
        if (year.empty())
            throw db::NoCurrentRecordError();
        const QString fileYear = year[0][0].toString();
        if (year[0][0].isNull() || year[0][0].toLongLong() != s.inv().InvYear) {
            messages.push_back(HeldMessage::plain(
                QStringLiteral("Inventory Year of Import File (%1) does not match your database (%2).")
                    .arg(fileYear)
                    .arg(s.inv().InvYear)));
            return ImportOutcome::Refused;
        }
        if (!fileHoldsOnlyWhatTheProgramMakes(live, source)) {
            messages.push_back(HeldMessage::plain(kWrongFormat));
            return ImportOutcome::Refused;
        }
    } catch (const std::exception& e) {
        messages.push_back(HeldMessage::error(e));
        messages.push_back(HeldMessage::plain(kWrongFormat));
        return ImportOutcome::Failed;
    }
    return std::nullopt;
}

// Check the chosen structures: IDs as the program stores them, and none the inventory holds.
// The refusal, or an empty text.
QString refusalOfChosen(Session& s, db::Database& source, const std::vector<StructureChoice>& selected) {
    if (QString refusal = refusedId(source, selected); !refusal.isEmpty())
        return refusal;
    for (const StructureChoice& c : selected)
        if (StructureExists(s.inv(), c.complexId, c.structureId))
            return QStringLiteral("VESK Structure ID already exists in database - import cancelled.");
    return {};
}

// Empties the holding tables before the file's rows come in. Rows that an earlier program left
// there may be structures of another inventory that nobody chose: they are overwritten in the
// file, not only unlinked.
void emptyLeftovers(db::Database& live) {
    const QVariant before = live.scalar(QStringLiteral("PRAGMA secure_delete"));
    live.scalar(QStringLiteral("PRAGMA secure_delete=ON"));
    struct Restore {
        db::Database& live;
        int before;
        ~Restore() {
            db::GoOnAfterError("Restoring secure_delete after emptying the holding tables",
                               [this] { live.scalar(QStringLiteral("PRAGMA secure_delete=%1").arg(before)); });
        }
    } restore{live, before.toInt()};
    ClearHoldingTables(live);
}

// Fill the holding tables with the chosen structures' rows of the file's tables; every row
// of the file is checked all the same.
void fillHoldingTables(db::Database& live, db::Database& source, const std::vector<StructureChoice>& selected) {
    emptyLeftovers(live);
    ChosenRows chosen;
    for (const StructureChoice& c : selected)
        chosen.structures.insert(sameStructure(c.complexId, c.structureId));
    for (const QString& table : ImportTables())
        copyIntoHolding(live, source, table, chosen);
}

// Renumber the structures: keys in the order chosen, above the inventory's own.
void renumberStructures(Session& s, db::Database& live, const std::vector<StructureChoice>& selected) {
    createKeyMap(live, QStringLiteral("import_pd"));
    qint64 pdCounter = NextPDKey(s.inv());
    for (const StructureChoice& c : selected) {
        const QVariant old = live.scalar(QStringLiteral("SELECT PD_ID_AK FROM \"%1\" WHERE CMPLX_ID_NUM = ? AND "
                                                        "STRUCT_NUM = ? ORDER BY rowid LIMIT 1")
                                             .arg(holding(kPD)),
                                         {c.complexId, c.structureId});
        if (!old.isNull())
            live.execute(QStringLiteral("INSERT OR IGNORE INTO temp.import_pd (new, old) VALUES (?, ?)"),
                         {pdCounter, old});
        pdCounter = counterAfter(pdCounter, 1);
    }
    requireMonthsOfTheYear(live, holding(kPA), QStringLiteral("PA_MO"), QStringLiteral("PD_ID_AK"),
                           QStringLiteral("import_pd"));
}

// Months the chosen structures have and the inventory lacks are added to the whole inventory
// first, so that the keys given afterwards lie above those of the rows added for them. The
// notice that says so comes before whatever the adding of a month has to say.
void addMonthsOfTheFile(Session& s, db::Database& live, std::vector<HeldMessage>& messages) {
    const QVariant fileMonths =
        live.scalar(QStringLiteral("SELECT max(PA_MO) FROM \"%1\" WHERE PD_ID_AK IN (SELECT old FROM temp.import_pd)")
                        .arg(holding(kPA)));
    const qint64 fileMaxMonth = fileMonths.isNull() ? 0 : fileMonths.toLongLong();
    if (fileMaxMonth > 12)
        throw conversionError();
    if (fileMaxMonth <= s.inv().MaxMonth)
        return;
    messages.push_back(
        HeldMessage::plain(QStringLiteral("%1 months in import file. Adding months to inventory").arg(fileMaxMonth)));
    while (s.inv().MaxMonth < fileMaxMonth)
        if (!AddSurveyMonthRecords(s, messages))
            throw MonthNotAdded();
}

// Where the numbering of the monthly rows stands: the next key and the keys given so far.
struct MonthKeys {
    qint64 saNext = 0;
    qint64 saUsed = 0;
    qint64 eaNext = 0;
    qint64 eaUsed = 0;
};

// Renumber the rows below the chosen structures, each key family in its table's order.
MonthKeys renumberRows(Session& s, db::Database& live) {
    MonthKeys keys;
    keys.saNext = NextPAKey(s.inv());
    keys.saUsed = numberRows(live, holding(kPA), QStringLiteral("SA_ID_AK"), QStringLiteral("import_sa"),
                             keys.saNext, QStringLiteral("PD_ID_AK"), QStringLiteral("import_pd"));
    numberRows(live, holding(kED), QStringLiteral("ED_ID_AK"), QStringLiteral("import_ed"), NextEDKey(s.inv()),
               QStringLiteral("PD_ID_AK"), QStringLiteral("import_pd"));
    requireMonthsOfTheYear(live, holding(kEA), QStringLiteral("EA_MO"), QStringLiteral("ED_ID_AK"),
                           QStringLiteral("import_ed"));
    keys.eaNext = NextEAKey(s.inv());
    keys.eaUsed = numberRows(live, holding(kEA), QStringLiteral("EA_ID_AK"), QStringLiteral("import_ea"),
                             keys.eaNext, QStringLiteral("ED_ID_AK"), QStringLiteral("import_ed"));
    return keys;
}

// Add the missing months: every imported structure and piece of equipment gets the months 1 to
// SYS_MAX_MO it lacks, numbered on from the keys given before in the order of the new keys,
// month by month within each record.
void addMissingMonths(db::Database& live, MonthKeys keys, qint64 maxMonth) {
    live.execute(QStringLiteral("DROP TABLE IF EXISTS temp.import_months"));
    live.execute(QStringLiteral("CREATE TEMP TABLE import_months (m INTEGER PRIMARY KEY)"));
    for (qint64 m = 1; m <= maxMonth; ++m)
        live.execute(QStringLiteral("INSERT INTO temp.import_months (m) VALUES (?)"), {m});

    live.execute(QStringLiteral("DROP TABLE IF EXISTS temp.import_have"));
    live.execute(
        QStringLiteral("CREATE TEMP TABLE import_have (k INTEGER, m INTEGER, PRIMARY KEY (k, m)) WITHOUT ROWID"));
    live.execute(QStringLiteral("INSERT OR IGNORE INTO temp.import_have SELECT PD_ID_AK, PA_MO FROM \"%1\" "
                                "WHERE PD_ID_AK IS NOT NULL AND PA_MO IS NOT NULL")
                     .arg(holding(kPA)));
    live.execute(QStringLiteral("DROP TABLE IF EXISTS temp.import_new_pa"));
    live.execute(QStringLiteral("CREATE TEMP TABLE import_new_pa (k INTEGER PRIMARY KEY, pd INTEGER, m INTEGER)"));
    keys.saUsed += live.execute(
        QStringLiteral("INSERT INTO temp.import_new_pa (k, pd, m) "
                       "SELECT ? + row_number() OVER (ORDER BY p.new, mo.m) - 1, p.new, mo.m "
                       "FROM temp.import_pd p, temp.import_months mo "
                       "WHERE NOT EXISTS (SELECT 1 FROM temp.import_have h WHERE h.k = p.old AND h.m = mo.m)"),
        {keys.saNext + keys.saUsed});
    counterAfter(keys.saNext, keys.saUsed);

    live.execute(QStringLiteral("DELETE FROM temp.import_have"));
    live.execute(QStringLiteral("INSERT OR IGNORE INTO temp.import_have SELECT ED_ID_AK, EA_MO FROM \"%1\" "
                                "WHERE ED_ID_AK IS NOT NULL AND EA_MO IS NOT NULL")
                     .arg(holding(kEA)));
    live.execute(QStringLiteral("DROP TABLE IF EXISTS temp.import_new_ea"));
    live.execute(
        QStringLiteral("CREATE TEMP TABLE import_new_ea (k INTEGER PRIMARY KEY, ed INTEGER, typ TEXT, m INTEGER)"));
    keys.eaUsed += live.execute(
        QStringLiteral("INSERT INTO temp.import_new_ea (k, ed, typ, m) "
                       "SELECT ? + row_number() OVER (ORDER BY e.new, mo.m) - 1, e.new, d.ED_EQUIP_TYP, mo.m "
                       "FROM temp.import_ed e CROSS JOIN \"%1\" d ON d.ED_ID_AK = e.old, temp.import_months mo "
                       "WHERE NOT EXISTS (SELECT 1 FROM temp.import_have h WHERE h.k = e.old AND h.m = mo.m)")
            .arg(holding(kED)),
        {keys.eaNext + keys.eaUsed});
    counterAfter(keys.eaNext, keys.eaUsed);
}

// Append, parents before their children: each chosen row with its new keys, owned by the
// registered operator and dated in the inventory's year, then the months added for it.
void append(db::Database& live, qint64 year) {
    const QVariant company = live.scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY ORDER BY rowid LIMIT 1"));
    for (const QString& table : ImportTables()) {
        appendWithNewKeys(live, table, company, year);
        if (table == kPA)
            live.execute(QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (PD_ID_AK, SA_ID_AK, PA_YR, PA_MO) "
                                        "SELECT pd, k, ?, m FROM temp.import_new_pa ORDER BY k"),
                         {year});
        else if (table == kEA)
            live.execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (ED_ID_AK, EA_ID_AK, EA_YR, EA_MO, EA_EQUIP_TYP) "
                                        "SELECT ed, k, ?, m, typ FROM temp.import_new_ea ORDER BY k"),
                         {year});
        else if (table.startsWith(QLatin1String("EA_")))
            live.execute(QStringLiteral("INSERT INTO \"%1\" (EA_ID_AK) SELECT k FROM temp.import_new_ea "
                                        "WHERE typ = ? ORDER BY k")
                             .arg(table),
                         {table.mid(3)});
    }
    for (const char* map : {"import_pd", "import_sa", "import_ed", "import_ea", "import_months", "import_have",
                            "import_new_pa", "import_new_ea"})
        live.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(map)));
}

}  // namespace

ImportResult ImportStructures(Session& s, ImportFile& file, const std::vector<StructureChoice>& chosen) {
    ImportResult result;
    auto ended = [&result](ImportOutcome outcome) {
        result.outcome = outcome;
        return std::move(result);
    };
    std::vector<StructureChoice> selected;
    for (const StructureChoice& c : chosen)
        if (!c.complexId.isEmpty() && !c.structureId.isEmpty())
            selected.push_back(c);
    if (selected.empty()) {
        result.messages.push_back(HeldMessage::plain(QStringLiteral("No Structures selected for importing.")));
        return ended(ImportOutcome::Refused);
    }
    if (!s.inventory || !s.inv().rs.rsCompany) {
        result.messages.push_back(HeldMessage::error(db::DatabaseClosedError()));
        return ended(ImportOutcome::Failed);
    }
    db::Database& live = *s.inv().Db;
    db::Database& source = file.db();
    std::optional<db::Transaction> reading;  // every read of the file, one state of it
    if (const std::optional<ImportOutcome> refused = startReading(file, reading, result.messages))
        return ended(*refused);
    if (const std::optional<ImportOutcome> refused = checkFile(s, live, source, result.messages))
        return ended(*refused);

    MonthCountGuard monthCount(s.inv());
    ImportOutcome outcome = ImportOutcome::Failed;
    try {
        if (const QString refusal = refusalOfChosen(s, source, selected); !refusal.isEmpty()) {
            result.messages.push_back(HeldMessage::plain(refusal));
            return ended(ImportOutcome::Refused);
        }
        db::Transaction tx(live);
        fillHoldingTables(live, source, selected);
        renumberStructures(s, live, selected);
        addMonthsOfTheFile(s, live, result.messages);
        const MonthKeys keys = renumberRows(s, live);
        addMissingMonths(live, keys, s.inv().MaxMonth);
        append(live, s.inv().InvYear);
        // The holding tables are a work area: nothing of the file stays in them.
        ClearHoldingTables(live);
        tx.commit();
        monthCount.keep();
        outcome = ImportOutcome::Imported;
    } catch (const MonthNotAdded&) {
        // Its message is in the result; the months added before it went with the rollback.
        outcome = ImportOutcome::Failed;
    } catch (const ui::ActionStopped&) {
        requeryAll(s);
        throw;
    } catch (const std::exception& e) {
        requeryAll(s);
        result.messages.push_back(HeldMessage::error(e));
        return ended(ImportOutcome::Failed);
    }
    requeryAll(s);
    return ended(outcome);
}

void ShowImportResult(Session& s, const ImportResult& result) {
    for (const HeldMessage& m : result.messages)
        ShowHeldMessage(s, m);
}

}  // namespace tulve
