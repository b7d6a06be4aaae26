#pragma once

// A registered operator with one structure (complex 10001, structure A) over some months and
// one piece of equipment of a given type on it (ID: the code's first letter and "1", so "F1"
// for a flare); the program is started on it in Activity Edit Mode. Helpers show the piece's
// screen through the tree, press the main window's buttons and read what was stored. Table
// names come from the type's code, which is always one of the sixteen.

#include "core/field_checks.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve::test {

struct EquipmentInventory {
    AppFixture app;
    Session& s = app.s;
    const EquipType& equipType;
    QString code;
    QString id;
    int pd = 0;
    int equipment = 0;

    explicit EquipmentInventory(const QString& typeCode, int months = 2)
        : equipType(*FindEquipType(typeCode)), code(typeCode), id(typeCode.left(1) + QStringLiteral("1")) {
        app.seedOperator(QStringLiteral("12345"), months);
        pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), months);
        equipment = app.seedEquipment(pd, code, id, months);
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

    QString monthNode(int month, const QString& equipId = {}) const {
        return EquipmentNodeKey(QStringLiteral("12345"), month, 2017, QStringLiteral("10001"), QStringLiteral("A"), code,
                                equipId.isEmpty() ? id : equipId);
    }
    QString descriptionNode(const QString& equipId = {}) const {
        return DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"), code,
                                    equipId.isEmpty() ? id : equipId);
    }
    // Shows the piece's month (Activity Edit Mode) or its description (Description Edit Mode).
    void showMonth(int month = 1) { click(monthNode(month)); }
    void showDescription() {
        if (s.nav.EditMode != EditMode::Description)
            switchMode();
        click(descriptionNode());
    }
    void show(bool monthly) {
        if (monthly)
            showMonth(1);
        else
            showDescription();
    }

    EquipmentModule* module() { return window().equipmentModule(code); }
    forms::Form& screen() { return module()->screen(); }
    forms::Control& c(const char* name) { return screen()[QString::fromLatin1(name)]; }
    forms::ListView& results() {
        return screen().list(QStringLiteral("lvw") + QString::fromLatin1(equipType.suffix) + QStringLiteral("_QCResults"));
    }
    // Types into a box as the user does (focus, then the text).
    void type(const char* name, const QString& text) {
        screen().setFocus(QString::fromLatin1(name));
        c(name).setText(text);
    }
    void choose(const char* name, const QString& item) { c(name).setText(item); }
    // Picks an item from a list's drop-down, as the user does: on a list that also takes typed
    // text, typing the item's text is no pick and fires nothing.
    void pick(const char* name, const char* item) {
        forms::Control& list = c(name);
        list.setListIndex(-1);
        list.setListIndex(static_cast<int>(list.listItems().indexOf(QString::fromLatin1(item))));
    }
    // Types into a box or chooses in a list, as the control's kind asks.
    void enter(const char* name, const QString& text) {
        if (c(name).kind() == forms::Kind::ComboBox)
            choose(name, text);
        else
            type(name, text);
    }

    QString messages() const { return app.dialogs.texts().join(QStringLiteral(" | ")); }

    // Stored values; Null reads "<null>".
    static QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }
    QVariant desc(const char* column) {
        return app.openDirect()->scalar(
            QStringLiteral("SELECT %1 FROM ED_%2 WHERE ED_ID_AK = ?").arg(QString::fromLatin1(column), code), {equipment});
    }
    QVariant monthly(const char* column, int month = 1) {
        return app.openDirect()->scalar(QStringLiteral("SELECT T.%1 FROM EA_%2 T JOIN EA_EQUIP_ACTV EA ON "
                                                       "EA.EA_ID_AK = T.EA_ID_AK WHERE EA.ED_ID_AK = ? AND EA.EA_MO = ?")
                                            .arg(QString::fromLatin1(column), code),
                                        {equipment, month});
    }
    QVariant equipMonth(const char* column, int month = 1) {
        return app.openDirect()->scalar(
            QStringLiteral("SELECT %1 FROM EA_EQUIP_ACTV WHERE ED_ID_AK = ? AND EA_MO = ?").arg(QString::fromLatin1(column)),
            {equipment, month});
    }
    void setDesc(const char* column, const QVariant& value) {
        app.openDirect()->execute(
            QStringLiteral("UPDATE ED_%2 SET %1 = ? WHERE ED_ID_AK = ?").arg(QString::fromLatin1(column), code),
            {value, equipment});
    }
    // Several description columns at once: "CONC_H2S = 10, FLA_EFFIC = 98".
    void setDescs(const char* assignments) {
        app.openDirect()->execute(
            QStringLiteral("UPDATE ED_%2 SET %1 WHERE ED_ID_AK = ?").arg(QString::fromLatin1(assignments), code),
            {equipment});
    }
    void setMonthly(const char* column, const QVariant& value, int month = 1) {
        app.openDirect()->execute(QStringLiteral("UPDATE EA_%2 SET %1 = ? WHERE EA_ID_AK = (SELECT EA_ID_AK FROM "
                                                 "EA_EQUIP_ACTV WHERE ED_ID_AK = ? AND EA_MO = ?)")
                                      .arg(QString::fromLatin1(column), code),
                                  {value, equipment, month});
    }
    void setEquipMonth(const char* column, const QVariant& value, int month = 1) {
        app.openDirect()->execute(
            QStringLiteral("UPDATE EA_EQUIP_ACTV SET %1 = ? WHERE ED_ID_AK = ? AND EA_MO = ?").arg(QString::fromLatin1(column)),
            {value, equipment, month});
    }
    // A column of the structure's month (PA_PLATFORM_ACTV).
    void setStructureMonth(const char* column, const QVariant& value, int month = 1) {
        app.openDirect()->execute(
            QStringLiteral("UPDATE PA_PLATFORM_ACTV SET %1 = ? WHERE PD_ID_AK = ? AND PA_MO = ?").arg(QString::fromLatin1(column)),
            {value, pd, month});
    }
    // Files a finding of the piece as the QC store would: month 0 and year 0 in Description
    // Edit Mode, an empty comment when none is given.
    void fileFinding(const QString& editMode, const QString& fieldId, const QString& message,
                     const QString& comment = {}, int month = 1) {
        const bool desc = editMode == QLatin1String("DESC");
        app.openDirect()->execute(
            QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, "
                           "\"Desc\", Comments, EditMode) VALUES ('12345', ?, ?, 'EQUIPMENT', '10001', 'A', ?, ?, ?, ?, ?, ?)"),
            {desc ? 0 : month, desc ? 0 : 2017, code, id, fieldId, message,
             comment.isNull() ? QStringLiteral("") : comment, editMode});
    }

    // The piece's findings as "month | mode | FieldID | message | comment", in filing order.
    QStringList findings() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(
                 QStringLiteral("SELECT Month, EditMode, FieldID, \"Desc\", Comments FROM QC WHERE EquipType = ? "
                                "ORDER BY rowid"),
                 {code}))
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join(
                       QStringLiteral(" | "));
        return out;
    }
    // The finding of one field (the QC store files FieldIDs without surrounding blanks), or ""
    // without one.
    QString finding(const QString& fieldId) {
        const QVariant v = app.openDirect()->scalar(
            QStringLiteral("SELECT \"Desc\" FROM QC WHERE EquipType = ? AND FieldID = ?"), {code, fieldId.trimmed()});
        return v.isNull() ? QString() : v.toString();
    }
    // After "Run QC" on the shown piece: the field's finding is exactly `finding` (none when
    // empty) and the piece has no other; the reported count, the findings list and, with a
    // finding, the field's light red say the same.
    void expectOnlyFinding(const forms::Control& field, const QString& finding) {
        EXPECT_EQ(this->finding(field.tag()), finding);
        const QStringList all = findings();
        EXPECT_EQ(all.size(), finding.isEmpty() ? 0 : 1) << all.join(QStringLiteral("\n")).toStdString();
        if (finding.isEmpty()) {
            EXPECT_EQ(app.dialogs.texts(), QStringList{"QC completed, no errors found"});
            EXPECT_TRUE(rows().isEmpty());
            return;
        }
        EXPECT_EQ(field.backColor(), QCErrorColor);
        EXPECT_EQ(app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
        EXPECT_EQ(rows(), QStringList{field.tag().trimmed() + QStringLiteral(" | ") + finding + QStringLiteral(" | ")});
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
