/*
 * Seeds a fresh inventory in the constructor, so each test gets its own folder and rows. All reads
 * go through openDirect, which borrows the program's connection while it has the file open. The
 * key builders use company 12345 and year 2017, the same values the constructor seeds.
 */
#pragma once

// An inventory of two structures over three months, Alpha (complex 10001, structure A) with a
// flare, a natural gas engine and fugitive components that have rows for months 2 and 3, Bravo
// (10002, B) with a vent; with the node keys of its locations and readers of what is stored.
// Fixture is the core fixture or one built on it.

#include "core/location.h"
#include "tests/support/core_fixture.h"

#include <QStringList>

namespace tulve::test {

template <class Fixture>
struct SeededStructures {
    Fixture app;
    // This is valid because app is declared first, so it is constructed before the reference
    // binds.
    Session& s = app.s;
    // These keys stay 0 until the constructor has seeded the structures.
    int alpha = 0, bravo = 0;

    SeededStructures() {
        // Three months, matching the three month rows of each structure.
        app.seedOperator(QStringLiteral("12345"), 3);
        alpha = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3, QStringLiteral("SS"),
                                  QStringLiteral("20"), QStringLiteral("Alpha"));
        bravo = app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), 3, QStringLiteral("EI"),
                                  QStringLiteral("100"), QStringLiteral("Bravo"));
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        app.seedEquipment(alpha, QStringLiteral("NGE"), QStringLiteral("E1"), 3);
        // This uses the default of one month, but the type is description only, so no monthly row
        // is written here.
        const int fug = app.seedEquipment(alpha, QStringLiteral("FUG"), QStringLiteral("FG1"));
        app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("V-1"), 3);
        auto db = app.openDirect();
        // Adds monthly rows for months 2 and 3 only, with no key column and no per-type row, so
        // month 1 has none.
        for (int m : {2, 3})
            db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, EA_STATUS) "
                                       "VALUES (?, 'FUG', ?, 2017, 'A')"),
                        {fug, m});
    }

    static QString month(int m) { return SurveyNodeKey(QStringLiteral("12345"), m, 2017); }
    static QString alphaMonth(int m) {
        return StructureNodeKey(QStringLiteral("12345"), m, 2017, QStringLiteral("10001"), QStringLiteral("A"));
    }
    static QString bravoMonth(int m) {
        return StructureNodeKey(QStringLiteral("12345"), m, 2017, QStringLiteral("10002"), QStringLiteral("B"));
    }
    static QString alphaDesc() {
        return DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"));
    }

    QVariant stored(const QString& sql, const QVariantList& params = {}) {
        return app.openDirect()->scalar(sql, params);
    }
    // The column name is spliced into the SQL text, while the key and month are bound.
    QVariant paValue(int pd, int month, const char* column) {
        return stored(QStringLiteral("SELECT %1 FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ? AND PA_MO = ?")
                          .arg(QString::fromLatin1(column)),
                      {pd, month});
    }
    QVariant pdValue(int pd, const char* column) {
        return stored(
            QStringLiteral("SELECT %1 FROM PD_PLATFORM_DESC WHERE PD_ID_AK = ?").arg(QString::fromLatin1(column)),
            {pd});
    }
    // "equipment month status" of every equipment month, in key order.
    QStringList equipmentStatuses() {
        QStringList out;
        // Each entry reads like "F1 1 A", with a Null status shown as null. Text ordering puts E1,
        // F1, FG1, then V-1.
        for (const db::Row& r : app.openDirect()->query(QStringLiteral(
                 "SELECT ED.ED_TULVE_EQUIP_ID, EA.EA_MO, COALESCE(EA.EA_STATUS, 'null') FROM EA_EQUIP_ACTV EA "
                 "JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK ORDER BY ED.ED_TULVE_EQUIP_ID, EA.EA_MO")))
            out << r[0].toString() + QLatin1Char(' ') + r[1].toString() + QLatin1Char(' ') + r[2].toString();
        return out;
    }
    // Month 0 makes a description finding, with year 0 and edit mode DESC. Any other month gives
    // year 2017 and ACTV. The comment defaults to an empty string, not Null.
    void addFinding(const QString& level, int month, const QString& cmplx, const QString& structId,
                    const QString& type, const QString& equip, const QString& field, const QString& desc,
                    const QVariant& comment = QStringLiteral("")) {
        app.openDirect()->execute(
            QStringLiteral(
                "INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, "
                "\"Desc\", Comments, EditMode) VALUES ('12345', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {month, month ? 2017 : 0, level, cmplx, structId, type, equip, field, desc, comment,
             month ? QStringLiteral("ACTV") : QStringLiteral("DESC")});
        // Requeries the session's QC recordset, when one is open, so the program sees the new row.
        if (s.inventory && s.inv().rs.rsQC)
            s.inv().rs.rsQC->requery();
    }
    // where is spliced into the SQL as written, and the default 1 = 1 keeps every row. Rows come
    // in rowid order, with their columns joined by " | " and Null written as null.
    QStringList findings(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(
                 QStringLiteral("SELECT Month, Level, EquipID, FieldID, \"Desc\", Comments FROM QC WHERE ") + where +
                     QStringLiteral(" ORDER BY rowid"),
                 params)) {
            QStringList parts;
            for (const QVariant& v : r)
                parts << (v.isNull() ? QStringLiteral("null") : v.toString());
            out << parts.join(QStringLiteral(" | "));
        }
        return out;
    }
};

}  // namespace tulve::test
