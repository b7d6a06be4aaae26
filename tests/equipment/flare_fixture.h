#pragma once

// A registered operator with one structure (complex 10001, structure A) over two months and a
// combustion flare F1 on it; the program is started on it in Activity Edit Mode. Helpers show
// the flare's screen through the tree, press the main window's buttons and read what was
// stored.

#include "core/field_checks.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve::test {

struct FlareInventory {
    AppFixture app;
    Session& s = app.s;
    int pd = 0;
    int flare = 0;

    explicit FlareInventory(int months = 2) {
        app.seedOperator(QStringLiteral("12345"), months);
        pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), months);
        flare = app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"), months);
    }

    void start() {
        Main(s);
        EXPECT_TRUE(app.dialogs.shown.empty()) << messages().toStdString();
        app.dialogs.clear();
    }
    forms::Form& main() { return app.windows.mainForm(); }
    MainWindow& window() { return *app.windows.mainWindow(); }
    void press(const char* name) { main()[QString::fromLatin1(name)].click(); }
    // Switches between Activity and Description Edit Mode.
    void switchMode() { press("mnuSetEditMode"); }
    void click(const QString& key) { main().tree(QStringLiteral("tvwTree")).nodeClick(key); }

    static QString monthNode(int month, const QString& id = QStringLiteral("F1")) {
        return EquipmentNodeKey(QStringLiteral("12345"), month, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                                QStringLiteral("FLA"), id);
    }
    static QString descriptionNode(const QString& id = QStringLiteral("F1")) {
        return DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"),
                                    QStringLiteral("FLA"), id);
    }
    // Shows the flare's month (Activity Edit Mode) or its description (Description Edit Mode).
    void showMonth(int month = 1) { click(monthNode(month)); }
    void showDescription() {
        if (s.EditMode != QLatin1String("DESC"))
            switchMode();
        click(descriptionNode());
    }

    EquipmentModule* module() { return window().equipmentModule(QStringLiteral("FLA")); }
    forms::Form& screen() { return module()->screen(); }
    forms::Control& c(const char* name) { return screen()[QString::fromLatin1(name)]; }
    forms::ListView& results() { return screen().list(QStringLiteral("lvwFLA_QCResults")); }
    // Types into a box as the user does (focus, then the text).
    void type(const char* name, const QString& text) {
        screen().setFocus(QString::fromLatin1(name));
        c(name).setText(text);
    }
    void choose(const char* name, const QString& item) { c(name).setText(item); }

    QString messages() const { return app.dialogs.texts().join(QStringLiteral(" | ")); }

    // Stored values; Null reads "<null>".
    static QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }
    QVariant desc(const char* column) {
        return app.openDirect()->scalar(
            QStringLiteral("SELECT %1 FROM ED_FLA WHERE ED_ID_AK = ?").arg(QString::fromLatin1(column)), {flare});
    }
    QVariant monthly(const char* column, int month = 1) {
        return app.openDirect()->scalar(QStringLiteral("SELECT T.%1 FROM EA_FLA T JOIN EA_EQUIP_ACTV EA ON "
                                                       "EA.EA_ID_AK = T.EA_ID_AK WHERE EA.ED_ID_AK = ? AND EA.EA_MO = ?")
                                            .arg(QString::fromLatin1(column)),
                                        {flare, month});
    }
    QVariant equipMonth(const char* column, int month = 1) {
        return app.openDirect()->scalar(
            QStringLiteral("SELECT %1 FROM EA_EQUIP_ACTV WHERE ED_ID_AK = ? AND EA_MO = ?").arg(QString::fromLatin1(column)),
            {flare, month});
    }
    void setDesc(const char* column, const QVariant& value) {
        app.openDirect()->execute(
            QStringLiteral("UPDATE ED_FLA SET %1 = ? WHERE ED_ID_AK = ?").arg(QString::fromLatin1(column)), {value, flare});
    }
    void setMonthly(const char* column, const QVariant& value, int month = 1) {
        app.openDirect()->execute(QStringLiteral("UPDATE EA_FLA SET %1 = ? WHERE EA_ID_AK = (SELECT EA_ID_AK FROM "
                                                 "EA_EQUIP_ACTV WHERE ED_ID_AK = ? AND EA_MO = ?)")
                                      .arg(QString::fromLatin1(column)),
                                  {value, flare, month});
    }
    void setEquipMonth(const char* column, const QVariant& value, int month = 1) {
        app.openDirect()->execute(
            QStringLiteral("UPDATE EA_EQUIP_ACTV SET %1 = ? WHERE ED_ID_AK = ? AND EA_MO = ?").arg(QString::fromLatin1(column)),
            {value, flare, month});
    }
    // A flare description that passes every check.
    void storeValidDescription() {
        app.openDirect()->execute(
            QStringLiteral("UPDATE ED_FLA SET CONC_H2S = 10, FLA_EFFIC = 98, FLA_SMOKE_FLG = 'N', CTRL_FLA_PILOT_FLG = -1, "
                           "PILOT_FUEL_FEED_RATE = 2.5, STK_OUT_ELEV = 120, STK_INNER_DIAM = 12, STK_EXIT_VEL = 60, "
                           "STK_EXIT_TEMP = 1500, STK_ANGLE = 90, OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
            {flare});
    }

    // The flare's findings as "month | mode | FieldID | message | comment", in filing order.
    QStringList findings() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(
                 QStringLiteral("SELECT Month, EditMode, FieldID, \"Desc\", Comments FROM QC WHERE EquipType = 'FLA' "
                                "ORDER BY rowid")))
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join(
                       QStringLiteral(" | "));
        return out;
    }
    // The finding of one field (the QC store files FieldIDs without surrounding blanks), or ""
    // without one.
    QString finding(const QString& fieldId) {
        const QVariant v = app.openDirect()->scalar(
            QStringLiteral("SELECT \"Desc\" FROM QC WHERE EquipType = 'FLA' AND FieldID = ?"), {fieldId.trimmed()});
        return v.isNull() ? QString() : v.toString();
    }
    // The rows of the findings list as "text | message | comment".
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < results().count(); ++i)
            out << (QStringList{results().item(i).text} + results().item(i).subItems).join(QStringLiteral(" | "));
        return out;
    }
};

}  // namespace tulve::test
