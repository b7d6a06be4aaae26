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

}  // namespace tulve::test
