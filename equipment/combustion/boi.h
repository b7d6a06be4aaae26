#pragma once

// The boiler, heater or burner ("BOI"): a fired unit burning one fuel, a gas ("Natural Gas",
// "Process Gas", "Waste Gas") or an oil ("Waste Oil", "Diesel"), with separate boxes in
// different units for each fuel class; its heat input, exhaust outlet, emission controls and
// other control device. Each month holds the hours and the fuel used. Description row ED_BOI,
// monthly row EA_BOI.
//
// Beyond its rows: the fuel rule (gas boxes or oil boxes) after the other control device's rule;
// after a load the other fuel's monthly boxes are blanked, so that the save stores Null, but only
// while the fuel list shows a fuel. Gas and oil boxes of one quantity share their Tag; non-numbers
// are emptied before the description checks; averages must be greater than maxima when both are
// filled; the structure totals are chosen by the fuel, none for diesel (its finding cleared); the
// shared exhaust-outlet check (exhaust_outlet.h).

#include "equipment/engine.h"
#include "equipment/exhaust_outlet.h"

namespace tulve {

// The boiler's exhaust outlet and its bounds.
const ExhaustOutlet& BoilerExhaust();
// The boiler's fields, checks and settings.
const EquipmentScreenType& BoilerScreenType();

// The boiler's module: the engine over its table; the fuel-type switch is a set of its rules,
// which the other-control rule runs after itself.
class BoilerScreen : public EquipmentScreen {
public:
    explicit BoilerScreen(Session& s);

    // "Diesel" and "Waste Oil" are oil; any other text, none included, is gas.
    bool burnsOil() const;

protected:
    void afterRule(const EnablingRule& r) override;
    void afterLoad() override;
};

std::unique_ptr<EquipmentModule> MakeBoilerModule(Session& s);

}  // namespace tulve
