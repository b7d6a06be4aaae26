#pragma once

// A small inventory for the QA run: an operator whose record is complete and structures whose
// descriptions and months are complete, so that a test's findings are only those of what it
// leaves blank.

#include "qa/inventory_qa.h"
#include "tests/core/inventory_rows.h"
#include "tests/support/core_fixture.h"

#include <map>

namespace tulve::test {

class QaFixture : public CoreFixture {
public:
    explicit QaFixture(int months = 1) : months_(months) {
        seedOperator(QStringLiteral("12345"), months);
        openDatabase();
        exec(QStringLiteral("UPDATE CO_COMPANY SET Phone = '(504) 555 - 0100 ext ____'"));
    }

    void exec(const QString& sql, const QVariantList& params = {}) { s.inv().Db->execute(sql, params); }

    // A structure with its description and every month filled in, composition 100.
    int completeStructure(const QString& cmplx = QStringLiteral("10001"),
                          const QString& structNum = QStringLiteral("A")) {
        const int pd = seedStructure(cmplx, structNum, months_);
        exec(QStringLiteral("UPDATE PD_PLATFORM_DESC SET LATITUDE = 28.5, LONGITUDE = -90.1, DIST_TO_SHORE = 12, "
                            "SalesGasC1Content = 90, SalesGasC2Content = 10 WHERE PD_ID_AK = ?"),
                    {pd});
        exec(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PROD_NG = 5, PROD_OIL = 100 WHERE PD_ID_AK = ?"), {pd});
        return pd;
    }

    int equipment(int pd, const QString& type, const QString& id = QStringLiteral("E1")) {
        return seedEquipment(pd, type, id, months_);
    }

    // Sets description columns of a piece of equipment (the column names are the test's own).
    void describe(const QString& type, int ed, const std::map<QString, QVariant>& values) {
        for (const auto& [column, value] : values)
            exec(QStringLiteral("UPDATE ED_%1 SET %2 = ? WHERE ED_ID_AK = ?").arg(type, column), {value, ed});
    }
    // Sets monthly columns of every month of a piece of equipment.
    void everyMonth(const QString& type, int ed, const std::map<QString, QVariant>& values) {
        for (const auto& [column, value] : values)
            exec(QStringLiteral("UPDATE EA_%1 SET %2 = ? WHERE EA_ID_AK IN "
                                "(SELECT EA_ID_AK FROM EA_EQUIP_ACTV WHERE ED_ID_AK = ?)")
                     .arg(type, column),
                 {value, ed});
    }
    void setEquipmentStatus(int ed, const QVariant& status) {
        exec(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = ? WHERE ED_ID_AK = ?"), {status, ed});
    }

    bool run() { return qa::RunQCInventory(s, path(QStringLiteral("summary.pdf"))); }

    // The rows of QCInventory in their order: "Level|Month|Year|CmplxID|StructID|EquipType|
    // EquipID|FieldID|FieldDesc|Desc".
    QStringList rows(const QString& where = QStringLiteral("1")) const {
        return Rows(*this, QStringLiteral("SELECT Level, Month, Year, CmplxID, StructID, EquipType, EquipID, FieldID, "
                                          "FieldDesc, \"Desc\" FROM QCInventory WHERE ") +
                               where + QStringLiteral(" ORDER BY rowid"));
    }
    // "FieldID|FieldDesc|Desc" of the equipment findings, in their order.
    QStringList equipmentFindings() const {
        return Rows(*this, QStringLiteral("SELECT FieldID, FieldDesc, \"Desc\" FROM QCInventory "
                                          "WHERE Level = 'EQUIPMENT' ORDER BY rowid"));
    }
    QStringList fieldIds(const QString& level = QStringLiteral("EQUIPMENT")) const {
        return Rows(*this, QStringLiteral("SELECT FieldID FROM QCInventory WHERE Level = ? ORDER BY rowid"), {level});
    }

private:
    int months_;
};

}  // namespace tulve::test
