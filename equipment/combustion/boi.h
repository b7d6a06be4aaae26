#pragma once

// The boiler, heater or burner ("BOI"): a fired unit burning one fuel, a gas ("Natural Gas",
// "Process Gas", "Waste Gas") or an oil ("Waste Oil", "Diesel"), with separate boxes in
// different units for each fuel class; its heat input, exhaust outlet, emission controls and
// other control device. Each month holds the hours and the fuel used. Description row ED_BOI,
// monthly row EA_BOI.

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
