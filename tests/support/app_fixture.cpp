#include "tests/support/app_fixture.h"

#include <QFile>

#include <stdexcept>

namespace tulve::test {

AppFixture::AppFixture()
    : settings(dir_.path() + QStringLiteral("/settings.ini")), s(dialogs, settings, shell, printer, host, QString()), windows(s) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    s.programDir = dir_.path();
    QFile::copy(QStringLiteral(TULVE_TEMPLATE), path(QStringLiteral("wq.dbt")));
    QFile::copy(QStringLiteral(TULVE_TEMPLATE), dbFile());
    QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<db::Database> AppFixture::openDirect(const QString& file) const {
    return db::Database::open(file.isEmpty() ? dbFile() : file);
}

void AppFixture::seedOperator(const QString& company, int months) {
    auto db = openDirect();
    db->execute(QStringLiteral("INSERT INTO CO_COMPANY (VESK_CO_NUM, CO_NAME, Contact, Email) VALUES (?, ?, ?, ?)"),
                {company, QStringLiteral("Gulf Operator"), QStringLiteral("Pat Doe"), QStringLiteral("pat@example.com")});
    db->execute(QStringLiteral("DELETE FROM SYS_CONFIG"));
    db->execute(QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, ?, 0)"), {months});
}

int AppFixture::seedStructure(const QString& cmplx, const QString& structNum, int months) {
    auto db = openDirect();
    int pd = db->scalar(QStringLiteral("SELECT COALESCE(MAX(PD_ID_AK), 0) + 1 FROM PD_PLATFORM_DESC")).toInt();
    QString company = db->scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY")).toString();
    db->execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM, Area, "
                               "Block, Name) VALUES (?, ?, ?, ?, 'EI', '100', 'Alpha')"),
                {pd, company, cmplx, structNum});
    for (int m = 1; m <= months; ++m) {
        int sa = db->scalar(QStringLiteral("SELECT COALESCE(MAX(SA_ID_AK), 0) + 1 FROM PA_PLATFORM_ACTV")).toInt();
        db->execute(QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) "
                                   "VALUES (?, ?, ?, 2017, 'A')"),
                    {sa, pd, m});
    }
    return pd;
}

void AppFixture::fillValidRegistration(forms::Form& f) {
    f[QStringLiteral("txtUserID")].setText(QStringLiteral("12345"));
    f[QStringLiteral("txtUSER_Company")].setText(QStringLiteral("Gulf Operator"));
    f[QStringLiteral("txtUSER_Address1")].setText(QStringLiteral("1 Harbour Road"));
    f[QStringLiteral("txtUSER_City")].setText(QStringLiteral("Marenholt"));
    f[QStringLiteral("txtUSER_State")].setText(QStringLiteral("LA"));
    f[QStringLiteral("txtUSER_Zip")].setText(QStringLiteral("70112"));
    f[QStringLiteral("txtUSER_Contact")].setText(QStringLiteral("Pat Doe"));
    f[QStringLiteral("txtUSER_Email")].setText(QStringLiteral("pat@example.com"));
}

void AppFixture::registerWith(std::function<void(forms::Form&)> fill) {
    host.scripts[QStringLiteral("frmNewUser")] = [fill](forms::Form& f) {
        fill(f);
        f[QStringLiteral("cmdOK")].click();
    };
}

}  // namespace tulve::test
