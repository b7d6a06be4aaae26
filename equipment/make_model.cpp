/*
 * Implements the cascading make and model lists for one screen. The free functions build the
 * editable combo fields and the two named load steps. MakeModelLists answers the screen's hooks:
 * initialising fills the makes and then the models, choosing a service type clears both lists and
 * refills the makes, choosing a make refills the models, and leaving the make or model box appends
 * the pair shown. Every fill and append catches std::exception and shows it instead of letting it
 * escape the hook.
 */
#include "equipment/make_model.h"

#include "core/lookup_lists.h"

namespace tulve {

namespace {

const QString kAdding = QStringLiteral("Adding new Make-Model to lookup.");

}  // namespace

QString MakeModelCode(const MakeModelLookup& lookup) {
    // Drops the first four characters of the table name: "listPNE" gives "PNE".
    return lookup.table.mid(4);
}

ScreenField MakeModelField(const MakeModelLookup& lookup, const QString& control, const char* tag,
                           const char* column, const char* caption, Place place, int width) {
    // Both boxes get the lost-focus hook; only the make box gets the choice hook, because only its
    // choice refills another list.
    return {.bound = {.control = control, .kind = forms::Kind::ComboBox, .caption = QString::fromLatin1(caption),
                      .tag = QString::fromLatin1(tag), .column = QString::fromLatin1(column), .stored = Stored::Text,
                      .page = 0}, .place = place, .boxWidth = width, .editableList = true, .runTimeItems = true,
            .lostFocusHook = true, .choiceHook = control == lookup.make};
}

LoadStep FillMakesStep(const MakeModelLookup& lookup) {
    // For example, "FillPNEMfrList" for listPNE. loadStep matches incoming step names against this
    // same string.
    return {LoadStep::What::Hook, QStringLiteral("Fill") + MakeModelCode(lookup) + QStringLiteral("MfrList")};
}

LoadStep FillModelsStep(const MakeModelLookup& lookup) {
    return {LoadStep::What::Hook, QStringLiteral("Fill") + MakeModelCode(lookup) + QStringLiteral("ModelList")};
}

// Duplicates collapse only when consecutive: "A","A","B","A" lists A, B, A. While the list is
// empty, last is an empty string, so an empty first value is skipped.
void FillComboFromValues(forms::Control& combo, const std::vector<QVariant>& values) {
    combo.clearItems();
    for (const QVariant& v : values) {
        if (v.isNull())
            continue;
        const QString text = v.toString();
        const QString last = combo.listCount() > 0 ? combo.listItems().constLast() : QString();
        if (text != last)
            combo.addItem(text);
    }
}

MakeModelLists::MakeModelLists(Session& s, forms::Form& form, MakeModelLookup lookup)
    : s_(s), form_(form), lookup_(std::move(lookup)) {}

std::vector<QVariant> MakeModelLists::values(const QString& column, const LookupRow& where) {
    return LookupValues(s_.inv(), lookup_.table, column, where);
}

// Returns true unchanged without a service-type box. When the box is there but blank, it returns
// false and callers return without filling.
bool MakeModelLists::narrowByServiceType(LookupRow& where) const {
    if (lookup_.serviceType.isEmpty())
        return true;
    const QString service = form_[lookup_.serviceType].text();
    if (service.isEmpty())
        return false;
    where.emplace_back(QStringLiteral("ServiceType"), service);
    return true;
}

void MakeModelLists::FillMfrList() {
    try {
        LookupRow where;
        if (!narrowByServiceType(where))
            return;
        FillComboFromValues(form_[lookup_.make], values(QStringLiteral("Mfr"), where));
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void MakeModelLists::FillModelList() {
    try {
        LookupRow where;
        // The make is read before narrowing. A blank make or a blank service type leaves the model
        // list as it is.
        const QString make = form_[lookup_.make].text();
        if (!narrowByServiceType(where) || make.isEmpty())
            return;
        where.emplace_back(QStringLiteral("Mfr"), make);
        FillComboFromValues(form_[lookup_.model], values(QStringLiteral("Model"), where));
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void MakeModelLists::ServiceTypeChosen() {
    // Both lists are cleared before the refill, so a blank service type leaves them empty:
    // FillMfrList returns early.
    form_[lookup_.make].clearItems();
    form_[lookup_.model].clearItems();
    FillMfrList();
}

void MakeModelLists::AppendShownPair() {
    try {
        LookupRow row;
        if (!lookup_.serviceType.isEmpty())
            row.emplace_back(QStringLiteral("ServiceType"), form_[lookup_.serviceType].text());
        row.emplace_back(QStringLiteral("Mfr"), form_[lookup_.make].text());
        row.emplace_back(QStringLiteral("Model"), form_[lookup_.model].text());
        // Any blank part aborts the append. With a service type, all three must be filled.
        for (const auto& [column, text] : row)
            if (text.toString().isEmpty())
                return;
        // An existing row is skipped silently, so the notice appears only for a new combination.
        if (LookupRowExists(s_.inv(), lookup_.table, row))
            return;
        MsgBox(s_, kAdding);
        AppendLookupRow(s_.inv(), lookup_.table, row);
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

// Same clear-then-fill order as a service-type choice, followed by the models of whatever make is
// shown.
void MakeModelLists::afterInitialize() {
    form_[lookup_.make].clearItems();
    form_[lookup_.model].clearItems();
    FillMfrList();
    FillModelList();
}

bool MakeModelLists::chosen(const QString& control) {
    if (!lookup_.serviceType.isEmpty() && control == lookup_.serviceType) {
        ServiceTypeChosen();
        return true;
    }
    if (control == lookup_.make) {
        FillModelList();
        return true;
    }
    return false;
}

bool MakeModelLists::loadStep(const QString& step) {
    // Step names are rebuilt from the lookup on each call and compared with the incoming step.
    if (step == FillMakesStep(lookup_).name)
        FillMfrList();
    else if (step == FillModelsStep(lookup_).name)
        FillModelList();
    else
        return false;
    return true;
}

// Returns false for other controls so the screen's other handlers can take them.
bool MakeModelLists::lostFocus(const QString& control) {
    if (control != lookup_.make && control != lookup_.model)
        return false;
    AppendShownPair();
    return true;
}

}  // namespace tulve
