#pragma once

// The make-and-model lookups of the pneumatic devices, shared by the pneumatic pump (table
// listPNE: make, then the models of that make) and the pneumatic controllers (table listPRE:
// service type, then its makes, then the models of that service type and make).
//
// The make and model boxes are editable lists filled at run time from the lookup table, in the
// table's own order. The fill rule keeps one item per run of equal consecutive values (letter
// case counts) and skips Null; an empty value is skipped only while the list is still empty.
// The searches that narrow the lists and find a pair compare without regard to letter case
// (the table's columns are NOCASE).
//
// A make and model the user types is appended to the table once, when the make box or the
// model box loses the focus with every box of the cascade filled (a text of blanks counts as
// filled): the notice "Adding new Make-Model to lookup." comes first, and the next fill lists
// the pair. None of this tests whether the screen is being edited. The lookups use the
// program's one connection; an error of a fill or an append is shown as its number and
// description.

#include "core/lookup_lists.h"
#include "core/session.h"
#include "equipment/engine.h"
#include "platform/forms/form.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace tulve {

struct MakeModelLookup {
    QString table;           // "listPNE" or "listPRE"
    QString make;            // the make box: "cmbPNE_Mfr"
    QString model;           // the model box: "cmbPNE_Model"
    QString serviceType{};   // the list that narrows the makes ("cmbPRE_ServiceType"); none when empty
};

// The type code the lookup serves: "PNE" for listPNE.
QString MakeModelCode(const MakeModelLookup& lookup);
// A make or model box: an editable list whose items are filled at run time, appending what is
// typed when it loses the focus; a choice in the make box lists its models.
ScreenField MakeModelField(const MakeModelLookup& lookup, const QString& control, const char* tag,
                           const char* column, const char* caption, Place place, int width);
// The load steps Fill<T>MfrList and Fill<T>ModelList, which the module's loadStep passes on.
LoadStep FillMakesStep(const MakeModelLookup& lookup);
LoadStep FillModelsStep(const MakeModelLookup& lookup);

// The fill rule on `values` in order: the list's items and text are cleared first.
void FillComboFromValues(forms::Control& combo, const std::vector<QVariant>& values);

// The lookup lists of one screen, a component that the screen's module plugs in.
class MakeModelLists : public ScreenComponent {
public:
    MakeModelLists(Session& s, forms::Form& form, MakeModelLookup lookup);

    // Fill<T>MfrList: every make of the table, or, with a service type, the makes of the
    // service type shown (nothing is done while it is empty).
    void FillMfrList();
    // Fill<T>ModelList: the models of the make shown (and of the service type shown); nothing
    // is done while either is empty.
    void FillModelList();
    // A service type chosen: the make and model boxes lose their items and texts, then the
    // makes of the new service type are listed.
    void ServiceTypeChosen();
    // The append rule: the pair (or triple) shown joins the table unless it is there.
    void AppendShownPair();

    // Initialise: both lists lose their items, then the makes are listed where the cascade
    // allows it (no service type is shown yet).
    void afterInitialize() override;
    // The screen's hooks: a choice in the service type or the make list, the make or model box
    // losing the focus. They return false for any other control.
    bool chosen(const QString& control) override;
    bool lostFocus(const QString& control) override;
    // The load steps FillMakesStep and FillModelsStep; false for any other step.
    bool loadStep(const QString& step) override;

private:
    // Adds the service type shown to a search; false when the cascade has one and it is empty.
    bool narrowByServiceType(LookupRow& where) const;
    std::vector<QVariant> values(const QString& column, const LookupRow& where);

    Session& s_;
    forms::Form& form_;
    MakeModelLookup lookup_;
};

}  // namespace tulve
