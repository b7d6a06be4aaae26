#include "exchange/workbook.h"

#include "core/location.h"
#include "core/own_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace tulve {

namespace {

// The rows of a sheet, counted from 0: the title, the table's name, its description, its
// number of records, an empty row, the field names, then the data.
constexpr lxw_row_t kTitleRow = 0;
constexpr lxw_row_t kNameRow = 1;
constexpr lxw_row_t kDescriptionRow = 2;
constexpr lxw_row_t kCountRow = 3;
constexpr lxw_row_t kFieldRow = 5;
constexpr lxw_row_t kFirstDataRow = 6;
// The widths of the first 20 columns are fitted to what rows 2 to 20 hold; rows 1 to 6 stay
// in view when the sheet scrolls.
constexpr lxw_row_t kFitFirstRow = 1;
constexpr lxw_row_t kFitLastRow = 19;
constexpr lxw_col_t kFitColumns = 20;
constexpr lxw_color_t kHeadingFill = 0xBFBFBF;   // red, green and blue 191
// Dates as the program shows them ("Mar 05, 2017 14:07").
const char* const kDateFormat = "mmm dd, yyyy hh:mm";
const QString kStoredDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kStoredDate = QStringLiteral("yyyy-MM-dd");

// How a column's values are written, from its declared type in the file: the Yes/No columns
// are declared BOOLEAN and the date-time columns DATETIME; every other value is written as
// what it is (a number or a text).
enum class ColumnKind { Plain, Boolean, DateTime };

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Plain;
};

// A failure of the spreadsheet library while a sheet is filled.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(lxw_error e) : std::runtime_error(lxw_strerror(e)) {}
};

void check(lxw_error e) {
    if (e != LXW_NO_ERROR)
        throw SheetError(e);
}

// The widest text shown in each of the first columns within the fitted rows, in characters.
class ColumnWidths {
public:
    void note(lxw_row_t row, lxw_col_t col, int characters, bool heading) {
        if (row < kFitFirstRow || row > kFitLastRow || col >= kFitColumns)
            return;
        // The bold Tahoma of the headings is about a fifth wider than the sheet's own font.
        const double width = heading ? characters * 1.2 : characters;
        widths_[col] = std::max(widths_[col], width);
    }
    // Sets the width of each column that shows something in the fitted rows; the others keep
    // the standard width.
    void apply(lxw_worksheet* ws) const {
        for (lxw_col_t col = 0; col < kFitColumns; ++col)
            if (widths_[col] > 0)
                worksheet_set_column(ws, col, col, std::min(widths_[col] + 1.0, 255.0), nullptr);
    }

private:
    std::array<double, kFitColumns> widths_{};
};

// Writes one sheet's cells, noting what the width fitting needs.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* ws, lxw_format* heading, lxw_format* date)
        : ws_(ws), heading_(heading), date_(date) {}

    void text(lxw_row_t row, lxw_col_t col, const QString& value, bool heading = false) {
        if (value.isEmpty())
            return;
        write(row, col, value, heading);
        widths_.note(row, col, static_cast<int>(value.size()), heading);
    }

    // The line below the data: written after the widths were fitted, so it widens nothing.
    void textBelow(lxw_row_t row, const QString& value) {
        if (!value.isEmpty())
            write(row, 0, value, false);
    }

    void number(lxw_row_t row, lxw_col_t col, double value) {
        check(worksheet_write_number(ws_, row, col, value, nullptr));
        // A column of the General format shows at most 11 characters of a number.
        widths_.note(row, col, std::min<int>(static_cast<int>(QString::number(value, 'g', 10).size()), 11), false);
    }

    // A stored value as its column's kind says; Null leaves the cell empty.
    void value(lxw_row_t row, lxw_col_t col, const Column& column, const QVariant& v) {
        if (v.isNull())
            return;
        const int type = v.typeId();
        const bool isNumber = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
        if (column.kind == ColumnKind::Boolean && isNumber) {
            const bool yes = v.toDouble() != 0;
            check(worksheet_write_boolean(ws_, row, col, yes, nullptr));
            widths_.note(row, col, yes ? 4 : 5, false);
            return;
        }
        if (column.kind == ColumnKind::DateTime && type == QMetaType::QString) {
            if (const std::optional<lxw_datetime> when = storedDateTime(v.toString())) {
                lxw_datetime copy = *when;
                check(worksheet_write_datetime(ws_, row, col, &copy, date_));
                widths_.note(row, col, 18, false);
                return;
            }
        }
        if (isNumber && std::isfinite(v.toDouble())) {
            number(row, col, v.toDouble());
            return;
        }
        // Texts, and anything a number cell cannot hold, exactly as stored.
        text(row, col, v.toString());
    }

    void finish() {
        widths_.apply(ws_);
        worksheet_freeze_panes(ws_, kFirstDataRow, 0);
        worksheet_set_selection(ws_, 0, 0, 0, 0);
    }

private:
    void write(lxw_row_t row, lxw_col_t col, const QString& value, bool heading) {
        const QByteArray utf8 = value.toUtf8();
        check(worksheet_write_string(ws_, row, col, utf8.constData(), heading ? heading_ : nullptr));
    }

    static std::optional<lxw_datetime> storedDateTime(const QString& stored) {
        QDateTime when = QDateTime::fromString(stored, kStoredDateTime);
        if (!when.isValid())
            when = QDateTime(QDate::fromString(stored, kStoredDate), QTime(0, 0));
        if (!when.isValid() || when.date().year() < 1900)
            return std::nullopt;   // shown as its text instead
        const QDate d = when.date();
        const QTime t = when.time();
        return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), static_cast<double>(t.second())};
    }

    lxw_worksheet* ws_;
    lxw_format* heading_;
    lxw_format* date_;
    ColumnWidths widths_;
};

std::vector<Column> columnsOf(db::Database& db, const QString& table) {
    std::vector<Column> columns;
    for (const db::Row& row :
         db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table})) {
        const QString type = row.at(1).toString().toUpper();
        columns.push_back({row.at(0).toString(), type == QLatin1String("BOOLEAN")    ? ColumnKind::Boolean
                                                 : type == QLatin1String("DATETIME") ? ColumnKind::DateTime
                                                                                     : ColumnKind::Plain});
    }
    if (columns.empty())
        throw db::DbError(db::err::NoSuchTable, QStringLiteral("The table %1 does not exist.").arg(table));
    return columns;
}

// Fills one sheet from its table. An error of the database or of the library ends the sheet
// where it stands and passes to the caller.
void fillSheet(db::Database& db, const WorkbookSheet& sheet, SheetWriter& w) {
    w.text(kTitleRow, 0, QStringLiteral("TULVE Database Export"), true);
    w.text(kNameRow, 0, QStringLiteral("Table Name ="), true);
    w.text(kNameRow, 1, sheet.table);
    w.text(kDescriptionRow, 0, QStringLiteral("Table Description ="), true);
    w.text(kDescriptionRow, 1, sheet.description);
    w.text(kCountRow, 0, QStringLiteral("No. Records ="), true);

    // The table name comes from the fixed list of sheets, never from data.
    const std::vector<Column> columns = columnsOf(db, sheet.table);
    const qlonglong count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sheet.table).toLongLong();
    w.number(kCountRow, 1, static_cast<double>(count));
    for (size_t c = 0; c < columns.size(); ++c)
        w.text(kFieldRow, static_cast<lxw_col_t>(c), columns[c].name, true);

    lxw_row_t row = kFirstDataRow;
    db.forEachRow(QStringLiteral("SELECT * FROM ") + sheet.table + QStringLiteral(" ORDER BY rowid"), {},
                  [&](const db::Row& values) {
                      for (size_t c = 0; c < values.size() && c < columns.size(); ++c)
                          w.value(row, static_cast<lxw_col_t>(c), columns[c], values[c]);
                      ++row;
                  });
    // One empty row, then the line below the data.
    w.textBelow(row + 1, sheet.below);
}

QString errorText(const std::exception& e) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
        return QString::number(dbError->number()) + QLatin1Char(' ') + dbError->description();
    return QString::fromUtf8(e.what());
}

}  // namespace

const std::vector<WorkbookSheet>& WorkbookSheets() {
    static const std::vector<WorkbookSheet> sheets = [] {
        std::vector<WorkbookSheet> list{
            {QStringLiteral("CO_COMPANY"),
             QStringLiteral("CO_COMPANY"),
             QStringLiteral("TULVE VESK Company/Owner"),
             {}},
            {QStringLiteral("PD_PLATFORM_DESC"), QStringLiteral("PD_PLATFORM_DESC"),
             QStringLiteral("Platform/Structure Descriptions (static)"),
             QStringLiteral("This table is the master list of Platforms(structures). PD_ID_AK is the link to the "
                            "Master Equipment List in PD_EQUIP_DESC.")},
            {QStringLiteral("ED_EQUIP_DESC"), QStringLiteral("ED_EQUIP_DESC"),
             QStringLiteral("Equipment Descriptions (static)"),
             QStringLiteral("This table is the master list of equipment. PD_ID_AK is the link to the Platform "
                            "Description.  ED_ID_AK is the link to the equipment-specific table (ED_***).")},
        };
        for (const EquipType* t : EquipTypesBy(&EquipType::sheetOrder)) {
            const QString table = QStringLiteral("ED_") + t->codeText();
            list.push_back({table, table, {}, {}});
        }
        return list;
    }();
    return sheets;
}

WorkbookOutcome WriteDescriptionWorkbook(db::Database& db, const QString& path, ui::FileWriter& files) {
    WorkbookOutcome outcome;
    outcome.file = files.writeFile(path, [&](const QString& temporaryPath, QString& reason) {
        const QByteArray fileName = QFile::encodeName(temporaryPath);
        lxw_workbook* wb = workbook_new(fileName.constData());
        if (!wb) {
            reason = QStringLiteral("The workbook could not be made (out of memory).");
            return false;
        }
        lxw_format* heading = workbook_add_format(wb);
        format_set_font_name(heading, "Tahoma");
        format_set_bold(heading);
        format_set_pattern(heading, LXW_PATTERN_SOLID);
        format_set_bg_color(heading, kHeadingFill);
        lxw_format* date = workbook_add_format(wb);
        format_set_num_format(date, kDateFormat);

        for (const WorkbookSheet& sheet : WorkbookSheets()) {
            const QByteArray name = sheet.sheetName.toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
            if (!ws) {
                outcome.incomplete.push_back({sheet.table, QStringLiteral("The sheet could not be added.")});
                continue;
            }
            // The title row and the row of field names are grey bold Tahoma across the sheet.
            worksheet_set_row(ws, kTitleRow, LXW_DEF_ROW_HEIGHT, heading);
            worksheet_set_row(ws, kFieldRow, LXW_DEF_ROW_HEIGHT, heading);
            SheetWriter writer(ws, heading, date);
            try {
                fillSheet(db, sheet, writer);
            } catch (const std::exception& e) {
                outcome.incomplete.push_back({sheet.table, errorText(e)});
            }
            writer.finish();
        }
        const lxw_error closed = workbook_close(wb);
        if (closed != LXW_NO_ERROR) {
            reason = QString::fromUtf8(lxw_strerror(closed));
            return false;
        }
        return true;
    });
    return outcome;
}

void DumpDatabaseToExcel(Session& s, const QString& path, ui::FileWriter& files) {
    ui::ProgressScope busy(s.services.busyPointer);
    // The closed file dialog is repainted away before the work begins.
    s.services.host.processEvents();
    if (!s.inventory)
        throw db::DatabaseClosedError();
    // The save dialog may have been told to replace one of them: that never makes it a target.
    if (IsProgramOwnFile(s, path)) {
        busy.end();
        MsgBox(s, kOwnFileRefused);
        return;
    }
    // As the exports do: a workbook read through the program's cache of a file replaced or
    // changed under it would mix two inventories.
    try {
        s.inv().Db->requireFileUnchanged();
    } catch (const db::DbError& e) {
        busy.end();
        ShowErrorMessage(s, e);
        return;
    }
    const WorkbookOutcome outcome = WriteDescriptionWorkbook(*s.inv().Db, path, files);
    busy.end();
    if (!outcome.file.ok()) {
        ShowErrorMessage(s, db::err::PathFileAccess,
                         QStringLiteral("The workbook could not be saved as %1: %2")
                             .arg(QDir::toNativeSeparators(outcome.file.file), outcome.file.reason));
        return;
    }
    if (outcome.incomplete.empty()) {
        MsgBox(s, QStringLiteral("Done."));
        return;
    }
    QString text = QStringLiteral("The workbook was saved, but these tables could not be read in full; their sheets "
                                  "hold the rows read before the error:");
    for (const WorkbookOutcome::Incomplete& t : outcome.incomplete)
        text += QLatin1Char('\n') + t.table + QStringLiteral(": ") + t.error;
    MsgBox(s, text, ui::Buttons::Ok, ui::Icon::Exclamation);
}

}  // namespace tulve
