#pragma once

// Stored boiler, drilling equipment and natural gas engine values shared by their tests, and
// the helpers their tables of cases use.

#include "tests/equipment/check_cases.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tulve::test {

// A description that passes every check of its type (the boiler burns natural gas).
inline void storeValidDescription(EquipmentInventory& inv) {
    if (inv.code == QLatin1String("BOI"))
        inv.setDescs("FUEL_TYP = 'NG', FUEL_H2S_CONTENT = 4, FUEL_HEAT_VAL = 1020, MAX_RATED_FUEL_USE = 12000, "
                     "FUEL_USE_RATE = 9000, FUEL_H2S_CONTENT_OIL = 0.5, FUEL_HEAT_VAL_OIL = 19000, "
                     "MAX_RATED_FUEL_USE_OIL = 8000, HEAT_INPUT_RATE = 9.5, MAX_RATED_HI_RATE = 12, EMIS_CTRL = 'N', "
                     "EXH_OUT_HGT = 60, EXH_OUT_INNER_DIAM = 12, EXH_OUT_ANGLE = 90, EXH_OUT_EXIT_VEL = 40, "
                     "EXH_OUT_EXIT_TEMP = 600, OTH_CTRL_DEVICE = 0");
    else if (inv.code == QLatin1String("DRI"))
        inv.setDescs("EXH_OUT_HGT = 60, EXH_OUT_INNER_DIAM = 12, EXH_OUT_EXIT_VEL = 40, EXH_OUT_EXIT_TEMP = 600, "
                     "EXH_OUT_ANGLE = 90, OTH_CTRL_DEVICE = 0");
    else
        inv.setDescs("MFG = 'Waukesha', model = 'L7042GL', MAX_HP = 1500, OP_HP = 1200, ENGINE_BURN_TYP = 'L', "
                     "ENGINE_STROKE_CYCLE = '4', FUEL_HEAT_VAL = 1020, FUEL_H2S_CONTENT = 4, FUEL_USE_RATE = 7000, "
                     "MAX_RATED_FUEL_USE = 8000, EXH_OUT_HGT = 60, EXH_OUT_INNER_DIAM = 12, EXH_OUT_EXIT_VEL = 40, "
                     "EXH_OUT_EXIT_TEMP = 600, EXH_OUT_ANGLE = 90, EMISSION_CONTROLS = 'None', OTH_CTRL_DEVICE = 0");
}

// A month that passes every check of its type, against structure totals of 0 (no comparison).
inline void storeValidMonth(EquipmentInventory& inv, int month = 1) {
    inv.setMonthly("OP_HR", 700, month);
    if (inv.code == QLatin1String("BOI")) {
        inv.setMonthly("TOT_FUEL_USE", 5000, month);
    } else if (inv.code == QLatin1String("DRI")) {
        inv.setMonthly("DIESEL_USE", 400, month);
        inv.setMonthly("GASOLINE_USE", 0, month);
        inv.setMonthly("NG_USE", 900, month);
    } else {
        inv.setMonthly("TOT_FUEL_USE", 3000, month);
    }
}

inline void storeValid(EquipmentInventory& inv) {
    storeValidDescription(inv);
    storeValidMonth(inv);
}

// The structure month's fuel totals (Null for none).
inline void setStructureTotals(EquipmentInventory& inv, const QVariant& naturalGas, const QVariant& diesel = {},
                               const QVariant& gasoline = {}, int month = 1) {
    inv.app.openDirect()->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET TOT_FUEL_USE_NG = ?, TOT_FUEL_USE_DIE = ?, "
                                                 "TOT_FUEL_USE_GAS = ? WHERE PD_ID_AK = ? AND PA_MO = ?"),
                                  {naturalGas, diesel, gasoline, inv.pd, month});
}

// A check case of a combustion type, for the tables of the check tests.
struct CombustionCheckCase {
    const char* name;
    const char* code;
    bool monthly;
    std::vector<std::pair<const char*, const char*>> typed;   // box or list, text or item ("" = none)
    const char* control;                                      // the field under check
    QString finding;                                          // empty: no finding at all
    const char* descs = nullptr;                              // stored description columns changed first
    QVariant totalNG{};                                       // the structure month's totals
    QVariant totalDiesel{};
    QVariant totalGasoline{};
    bool red = true;   // a finding turns the box light red
    // A finding filed before the run, under the field's Tag, in the mode of the case.
    QString earlier{};
    // After a run with a finding: entries that correct it (none: the typed boxes get back
    // what they showed before), for the next run to remove the finding (CaseRun).
    Entries corrected{};
    // False where no typed value can pass (a structure total below 0 is exceeded by any
    // number the range allows), so the case is not corrected afterwards.
    bool correctable = true;
};

// A case whose finding the given entries correct, typed after the run.
inline CombustionCheckCase CorrectedBy(CombustionCheckCase k, Entries entries) {
    k.corrected = std::move(entries);
    return k;
}

// A case that no typed value corrects.
inline CombustionCheckCase Uncorrectable(CombustionCheckCase k) {
    k.correctable = false;
    return k;
}

inline void PrintTo(const CombustionCheckCase& k, std::ostream* os) {
    *os << k.name;
}

inline std::string combustionCaseName(const ::testing::TestParamInfo<CombustionCheckCase>& info) {
    return std::string(info.param.name);
}

// Runs a case on a piece of its type up to "Run QC": the values of storeValid, the case's
// description columns, totals and earlier finding (filed under earlierTag), then its entries
// typed while editing the case's record. The run returned corrects the case afterwards.
inline CaseRun RunCombustionCheck(EquipmentInventory& inv, const CombustionCheckCase& k,
                                  const std::function<void(EquipmentInventory&)>& storeValid,
                                  const QString& earlierTag = {}) {
    storeValid(inv);
    if (k.descs)
        inv.setDescs(k.descs);
    setStructureTotals(inv, k.totalNG, k.totalDiesel, k.totalGasoline);
    if (!k.earlier.isEmpty())
        inv.fileFinding(k.monthly ? QStringLiteral("ACTV") : QStringLiteral("DESC"), earlierTag, k.earlier);
    inv.start();
    inv.show(k.monthly);
    inv.press("cmdEdit");
    CaseRun run(inv, k.monthly);
    run.enter(k.typed);
    inv.press("cmdQC");
    return run;
}

inline QString range(const char* bounds) {
    return QStringLiteral("Value not in expected range (") + QString::fromLatin1(bounds) + QLatin1Char(')');
}

inline const QString kBlank = QStringLiteral("Required field left blank");

}  // namespace tulve::test
