#include "core/lookup_lists.h"

#include <QStringList>

#include <stdexcept>

namespace tulve {

namespace {

// Names come from these fixed lists only.
const QString& checkedTable(const QString& table) {
    static const QStringList known{QStringLiteral("listPNE"), QStringLiteral("listPRE")};
    if (!known.contains(table))
        throw std::invalid_argument("no lookup table " + table.toStdString());
    return table;
}

const QString& checkedColumn(const QString& column) {
    static const QStringList known{QStringLiteral("ServiceType"), QStringLiteral("Mfr"), QStringLiteral("Model")};
    if (!known.contains(column))
        throw std::invalid_argument("no lookup column " + column.toStdString());
    return column;
}

// " WHERE a = ? AND b = ?" for the pairs (nothing for none); their values join params.
QString whereClause(const LookupRow& where, QVariantList& params) {
    QStringList terms;
    for (const auto& [column, value] : where) {
        terms << checkedColumn(column) + QStringLiteral(" = ?");
        params << value;
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

}  // namespace

std::vector<QVariant> LookupValues(const OpenInventory& inv, const QString& table, const QString& column,
                                   const LookupRow& where) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + checkedColumn(column) + QStringLiteral(" FROM ") +
                        checkedTable(table) + whereClause(where, params) + QStringLiteral(" ORDER BY rowid");
    std::vector<QVariant> out;
    for (const db::Row& r : inv.Db->query(sql, params))
        out.push_back(r[0]);
    return out;
}

bool LookupRowExists(const OpenInventory& inv, const QString& table, const LookupRow& row) {
    // Without regard to letter case for every letter: the columns' NOCASE folds ASCII letters
    // only ("Müller" and "MÜLLER" would differ there), so the rows are compared here. The
    // lookup tables hold a few hundred rows at most.
    QStringList columns;
    for (const auto& [column, value] : row)
        columns << checkedColumn(column);
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                        checkedTable(table);
    for (const db::Row& r : inv.Db->query(sql)) {
        bool same = true;
        qsizetype i = 0;
        for (const auto& [column, value] : row) {
            if (QString::compare(r[i++].toString(), value.toString(), Qt::CaseInsensitive) != 0) {
                same = false;
                break;
            }
        }
        if (same)
            return true;
    }
    return false;
}

void AppendLookupRow(OpenInventory& inv, const QString& table, const LookupRow& row) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        columns << checkedColumn(column);
        marks << QStringLiteral("?");
        values << value;
    }
    inv.Db->execute(QStringLiteral("INSERT INTO ") + checkedTable(table) + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                    values);
}

}  // namespace tulve
