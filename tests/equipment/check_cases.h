#pragma once

// A table of check cases for one equipment type: values stored before the start, values typed
// while editing, then "Run QC"; each case names the one field whose finding (or none) it
// expects, and no other field may have a finding.

#include "tests/equipment/equipment_fixture.h"

#include <functional>
#include <vector>

namespace tulve::test {

struct CheckCase {
    const char* name;
    bool monthly;                                             // Activity Edit Mode, month 1
    std::vector<std::pair<const char*, const char*>> typed;   // box or list, text or item ("" = none)
    const char* control;                                      // the field under check
    QString finding;                                          // empty: no finding at all
    const char* stored = nullptr;                             // description columns set before the start
};

inline void PrintTo(const CheckCase& k, std::ostream* os) {
    *os << k.name;
}

inline QString rangeFinding(const char* bounds) {
    return QStringLiteral("Value not in expected range (") + QString::fromLatin1(bounds) + QLatin1Char(')');
}

inline const QString kBlankFinding = QStringLiteral("Required field left blank");

// Runs one case on a piece of `code` whose stored values pass every check (storeValid).
inline void RunCheckCase(const QString& code, const CheckCase& k,
                         const std::function<void(EquipmentInventory&)>& storeValid) {
    EquipmentInventory inv(code);
    storeValid(inv);
    if (k.stored)
        inv.setDescs(k.stored);
    inv.start();
    if (k.monthly)
        inv.showMonth(1);
    else
        inv.showDescription();
    inv.press("cmdEdit");
    for (const auto& [name, text] : k.typed)
        inv.enter(name, QString::fromUtf8(text));
    inv.press("cmdQC");
    inv.expectOnlyFinding(inv.c(k.control), k.finding);
}

// End Edit & Save on a remote destination without a receiver (none on the structure), once
// for a vent and once for a flare: the QC command only files the receiver's finding; End Edit
// & Save says so, stores the local destination and no receiver, and checks the outlet in the
// same run, whose `outletFinding` ("0 | DESC | FieldID | message | ") is then the only one.
// `storeValid` stores an outlet out of range.
inline void ExpectBlankRemoteRoutedLocally(const QString& code,
                                           const std::function<void(EquipmentInventory&)>& storeValid,
                                           const QString& outletFinding) {
    struct Case {
        const char* destination;
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"Vented Remotely", "No Vent ID given. Changing Ventilation to Vented Locally", "VL"},
        {"Flared Remotely", "No Flare ID given. Changing Ventilation to Flared Locally", "FL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.destination);
        EquipmentInventory inv(code);
        storeValid(inv);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        const QString suffix = QString::fromLatin1(inv.equipType.suffix);
        inv.screen()[QStringLiteral("cmb") + suffix + QStringLiteral("_GasesVentOrFlare")].setText(
            QString::fromLatin1(k.destination));
        inv.press("cmdQC");
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
        EXPECT_EQ(inv.finding(QStringLiteral("Low Pressure Vent/Flare ID")), kBlankFinding);
        inv.app.dialogs.clear();
        inv.press("cmdSaveExit");
        EXPECT_EQ(inv.app.dialogs.texts(),
                  (QStringList{QString::fromLatin1(k.message), "QC completed with 1 errors found"}));
        EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QString::fromLatin1(k.stored));
        EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());
        EXPECT_EQ(inv.findings(), QStringList{outletFinding});
    }
}

// A monthly box against its structure month's total: the total stored in PA_PLATFORM_ACTV,
// the text typed in Activity Edit Mode, and the box's finding after "Run QC" (none when empty).
struct TotalCase {
    const char* name;
    QVariant total;
    const char* value;
    QString finding;
};

inline void PrintTo(const TotalCase& k, std::ostream* os) {
    *os << k.name;
}

// The box of `fieldId` against the structure column; an earlier finding with the comparison's
// `message` stands before the run, so that a pass shows it removed.
struct TotalCheck {
    QString code;
    const char* column;
    const char* box;
    QString fieldId;
    QString message;
};

inline void RunTotalCase(const TotalCheck& t, const TotalCase& k,
                         const std::function<void(EquipmentInventory&)>& storeValid) {
    EquipmentInventory inv(t.code);
    storeValid(inv);
    inv.app.openDirect()->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET %1 = ? WHERE PD_ID_AK = ? AND PA_MO = 1")
                                      .arg(QString::fromLatin1(t.column)),
                                  {k.total, inv.pd});
    inv.fileFinding(QStringLiteral("ACTV"), t.fieldId, t.message);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type(t.box, QString::fromLatin1(k.value));
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(t.fieldId), k.finding);
    EXPECT_EQ(inv.c(t.box).backColor(), k.finding.isEmpty() ? EditableColor : QCErrorColor);
}

}  // namespace tulve::test
