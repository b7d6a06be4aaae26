/*
 * Builds a throwaway program folder and seeds its database with SQL, bypassing the program. The
 * seed helpers write through openDirect and give each new row a key of MAX + 1 over its table.
 * Every seeded month is in year 2017. seedOperator must run before seedStructure, because
 * seedStructure reads the company number from CO_COMPANY.
 */
#include "tests/support/core_fixture.h"

#include "core/startup.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tulve::test {

// settings takes its path from dir_, which only works because dir_ is declared before it. The
// session is shown by shownBy when one is given, else by the scripted host.
CoreFixture::CoreFixture(forms::WindowHost* shownBy)
    : settings(dir_.path() + QStringLiteral("/settings.ini")),
      s(dialogs, settings, shell, printer, shownBy ? *shownBy : host, QString()) {
    // This check runs after every member has been built, so the failure is only reported here.
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    s.services.programDir = dir_.path();
    // The one template is copied under two names: wq.dbt and the database file.
    QFile::copy(QStringLiteral(TULVE_TEMPLATE), path(QStringLiteral("wq.dbt")));
    QFile::copy(QStringLiteral(TULVE_TEMPLATE), dbFile());
    // Sets the copy to owner read and write, so the program can write to it.
    QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner);
}

void CoreFixture::openDatabase() {
    // A failed open does not stop the test. The failure message lists every message box text
    // shown, joined by " | ".
    EXPECT_TRUE(OpenDatabaseAndTables(s, dbFile())) << dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

// An empty file means the fixture's database. The session's connection is borrowed only when an
// inventory exists, its Db is open, and it refers to the same file. Otherwise a new connection is
// opened, owned by the returned DirectDb.
DirectDb CoreFixture::openDirect(const QString& file) const {
    const QString path = file.isEmpty() ? dbFile() : file;
    if (s.inventory && s.inv().Db && s.inv().Db->isOpen() && QFileInfo(s.inv().Db->path()) == QFileInfo(path))
        return DirectDb(*s.inv().Db);
    return DirectDb(db::Database::open(path));
}

void CoreFixture::seedOperator(const QString& company, int months) {
    auto db = openDirect();
    db->execute(
        QStringLiteral("INSERT INTO CO_COMPANY (VESK_CO_NUM, CO_NAME, Contact, Email) VALUES (?, ?, ?, ?)"),
        {company, QStringLiteral("Gulf Operator"), QStringLiteral("Pat Doe"), QStringLiteral("pat@example.com")});
    // The table is cleared first, so exactly one SYS_CONFIG row remains, with months as the
    // maximum month and check level 0.
    db->execute(QStringLiteral("DELETE FROM SYS_CONFIG"));
    db->execute(QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, ?, 0)"),
                {months});
}

int CoreFixture::seedStructure(const QString& cmplx, const QString& structNum, int months, const QString& area,
                              const QString& block, const QString& name) {
    auto db = openDirect();
    // With an empty table this gives key 1.
    int pd = db->scalar(QStringLiteral("SELECT COALESCE(MAX(PD_ID_AK), 0) + 1 FROM PD_PLATFORM_DESC")).toInt();
    QString company = db->scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY")).toString();
    db->execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM, Area, "
                               "Block, Name) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {pd, company, cmplx, structNum, area, block, name});
    // Writes one active month row per month. Each key is queried again, so months = 3 on empty
    // tables gives keys 1, 2, 3.
    for (int m = 1; m <= months; ++m) {
        int sa = db->scalar(QStringLiteral("SELECT COALESCE(MAX(SA_ID_AK), 0) + 1 FROM PA_PLATFORM_ACTV")).toInt();
        db->execute(QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) "
                                   "VALUES (?, ?, ?, 2017, 'A')"),
                    {sa, pd, m});
    }
    return pd;
}

int CoreFixture::seedEquipment(int pdKey, const QString& type, const QString& equipId, int months,
                              const QString& status) {
    auto db = openDirect();
    int ed = db->scalar(QStringLiteral("SELECT COALESCE(MAX(ED_ID_AK), 0) + 1 FROM ED_EQUIP_DESC")).toInt();
    db->execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) "
                               "VALUES (?, ?, ?, ?)"),
                {ed, pdKey, type, equipId});
    // Table names come from the fixed list of type codes only.
    const EquipType* t = FindEquipType(type);
    if (!t)
        throw std::invalid_argument("unknown equipment type");
    // The per-type table is named ED_ followed by the type code, e.g. ED_FLA for "FLA".
    db->execute(QStringLiteral("INSERT INTO ED_%1 (ED_ID_AK) VALUES (?)").arg(type), {ed});
    // Description-only types stop here, whatever months says.
    if (t->descriptionOnly())
        return ed;
    for (int m = 1; m <= months; ++m) {
        int ea = db->scalar(QStringLiteral("SELECT COALESCE(MAX(EA_ID_AK), 0) + 1 FROM EA_EQUIP_ACTV")).toInt();
        db->execute(
            QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, EA_STATUS) "
                           "VALUES (?, ?, ?, ?, 2017, ?)"),
            {ea, ed, type, m, status});
        // Each monthly row gets its matching EA_<type> row with the same key.
        db->execute(QStringLiteral("INSERT INTO EA_%1 (EA_ID_AK) VALUES (?)").arg(type), {ea});
    }
    return ed;
}

// This updates every row of that structure and month, and writes Null when status is empty.
void CoreFixture::setStructureStatus(int pdKey, int month, const QString& status) {
    openDirect()->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET STATUS = ? WHERE PD_ID_AK = ? AND PA_MO = ?"),
                          {status.isEmpty() ? QVariant() : QVariant(status), pdKey, month});
}

}  // namespace tulve::test
