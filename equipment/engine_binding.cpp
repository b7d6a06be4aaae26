// Values between an equipment screen and its rows: the load in the type's order, the save of
// the current mode in one transaction, both through the record binding's RecordValues.
#include "equipment/engine.h"

#include "core/equipment_records.h"
#include "core/screen_helpers.h"

namespace tulve {

using forms::Kind;

namespace {

// The label's prefix; the QCDate step appends the text QCDateText makes of EA_QC_DT, and only in
// Activity Edit Mode.
const QString kDateOfLastQC = QStringLiteral("Date of Last QC: ");
const QString kRecordNotFound = QStringLiteral("Equipment record not found");

// The kinds loaded by the DescriptionLists step, so a check box or option button counts as a list
// here; every other kind loads with DescriptionBoxes.
bool isChoice(Kind kind) {
    return kind == Kind::ComboBox || kind == Kind::CheckBox || kind == Kind::OptionButton;
}

// The usual order: the description's lists first (their choices drive the enabling of other
// boxes), in Activity Edit Mode the month's status and comment, the monthly fields and the
// date of the last QC, then the description's boxes.
const std::vector<LoadStep>& usualLoadOrder() {
    // Built once on first call and shared by every type whose loadOrder is empty.
    static const std::vector<LoadStep> order{
        {LoadStep::What::DescriptionLists}, {LoadStep::What::EquipmentMonth}, {LoadStep::What::TypeActivity},
        {LoadStep::What::QCDate},           {LoadStep::What::DescriptionBoxes}};
    return order;
}

}  // namespace

// For example, text "Equipment record not found", operation "Load" and suffix "FLA" give
// "Equipment record not found in LoadFLAFrame"; without messagesNameProcedure the text is returned
// unchanged.
QString EquipmentScreen::inProcedure(const QString& text, const char* operation) const {
    if (!type_.settings.messagesNameProcedure)
        return text;
    return text + QStringLiteral(" in ") + QString::fromLatin1(operation) + suffix_ + QStringLiteral("Frame");
}

// The result is dropped: loadScreen has already shown any error itself.
void EquipmentScreen::Load() {
    loadScreen(s_.nav.CurrentLocation.Loc);
}

// Caches each control by the field's index in the table. std::less<> orders any two pointers, so a
// field from outside the table is compared without undefined behaviour; such a field is looked up
// by name every time and never cached.
forms::Control& EquipmentScreen::fieldControl(const ScreenField& f) {
    const ScreenField* first = type_.fields.data();
    if (std::less<>{}(&f, first) || !std::less<>{}(&f, first + type_.fields.size()))
        return form_[f.bound.control];   // a field of no table of this screen
    // For example, the third field of the table has place 2.
    const auto place = static_cast<size_t>(&f - first);
    if (fieldControls_.empty())
        fieldControls_.resize(type_.fields.size());
    forms::Control*& c = fieldControls_[place];
    if (!c)
        c = &form_[f.bound.control];
    return *c;
}

void EquipmentScreen::loadStepFields(const LoadStep& step, const std::vector<const ScreenField*>& single) {
    const bool actv = activity();
    // The type's recordsets are looked up once for the step's fields, when first needed.
    db::Recordset* description = nullptr;
    // The optional tells "not looked up yet" from a lookup that gave nullptr, so a missing
    // activity recordset is asked for once and its fields are then skipped.
    std::optional<db::Recordset*> typeActivity;
    auto loadFrom = [&](const ScreenField& f) {
        db::Recordset* rs = nullptr;
        switch (f.source) {
        case Source::TypeDescription:
            if (!description)
                description = &descriptionRs();
            rs = description;
            break;
        case Source::TypeActivity:
            if (!typeActivity)
                typeActivity = activityRs();
            rs = *typeActivity;
            break;
        case Source::EquipmentMonth:
            rs = s_.inv().rs.rsEA.get();
            break;
        }
        // A field without a recordset keeps what the screen already shows.
        if (rs)
            values_.load(fieldControl(f), f.bound, *rs);
    };
    // A field without a column is never bulk-loaded, and a field named by a Field step is left to
    // that step, so it loads at its own position in the order.
    auto bulk = [&](auto wanted) {
        for (const ScreenField& f : type_.fields)
            if (!f.bound.column.isEmpty() && wanted(f) && std::find(single.begin(), single.end(), &f) == single.end())
                loadFrom(f);
    };
    switch (step.what) {
    case LoadStep::What::DescriptionLists:
        bulk([](const ScreenField& f) { return f.source == Source::TypeDescription && isChoice(f.bound.kind); });
        break;
    case LoadStep::What::DescriptionBoxes:
        bulk([](const ScreenField& f) { return f.source == Source::TypeDescription && !isChoice(f.bound.kind); });
        break;
    case LoadStep::What::EquipmentMonth:
        // In Description Edit Mode the monthly steps and the QC date do nothing, so those boxes
        // keep what they showed before.
        if (actv)
            bulk([](const ScreenField& f) { return f.source == Source::EquipmentMonth; });
        break;
    case LoadStep::What::TypeActivity:
        if (actv)
            bulk([](const ScreenField& f) { return f.source == Source::TypeActivity; });
        break;
    case LoadStep::What::QCDate:
        if (actv)
            form_[name("lbl_QCDate")].setCaption(kDateOfLastQC +
                                                 QCDateText(s_.inv().rs.rsEA->value(QStringLiteral("EA_QC_DT"))));
        break;
    case LoadStep::What::Field:
        // A Field step does not test the column; a field outside the description loads only in
        // Activity Edit Mode, and an unknown name loads nothing.
        if (const ScreenField* f = field(step.name); f && (actv || f->source == Source::TypeDescription))
            loadFrom(*f);
        break;
    case LoadStep::What::Hook:
        onLoadStep(step.name);
        break;
    }
}

bool EquipmentScreen::loadScreen(const QcLocation& at, bool listFindings) {
    try {
        if (!MoveToRecords(at)) {
            MsgBox(s_, inProcedure(kRecordNotFound, "Load"));
            return false;
        }
        // A type's own order replaces the usual one whole: a step it leaves out never runs.
        const std::vector<LoadStep>& order = type_.settings.loadOrder.empty() ? usualLoadOrder() : type_.settings.loadOrder;
        // A field loaded by a step of its own is left out of the steps that load many.
        std::vector<const ScreenField*> single;
        // Collected before any step runs, since a bulk step may come before the Field step that
        // names the field.
        for (const LoadStep& step : order)
            if (step.what == LoadStep::What::Field)
                if (const ScreenField* f = field(step.name))
                    single.push_back(f);
        for (const LoadStep& step : order)
            loadStepFields(step, single);
        afterLoad();

        forms::Control& tabs = form_[name("tab")];
        // A remembered page beyond the tab strip's count is ignored and the current tab stays.
        if (tabMemory() < tabs.tabCount())
            tabs.setTab(tabMemory());
        // The structure's month is inactive: so is every piece of its equipment.
        if (activity() && s_.nav.CurStatus == MonthStatus::Inactive)
            form_[QStringLiteral("lblNoEmissions")].setVisible(true);
        if (listFindings)
            LoadQCResults();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e, inProcedure(QString(), "Load"));
        return false;
    }
}

// storeNullWhen is tested first, so a Null overrides whatever the box shows; otherwise values_
// decides, and an empty optional leaves the column as it is.
std::optional<QVariant> EquipmentScreen::storedValue(const ScreenField& f) const {
    if (f.storeNullWhen && f.storeNullWhen->holds(form_))
        return QVariant();
    return values_.stored(form_, f.bound);
}

bool EquipmentScreen::Save() {
    try {
        if (!MoveToRecords()) {
            MsgBox(s_, inProcedure(kRecordNotFound, "Save"));
            return false;
        }
        // One pending edit per recordset: every field of this source with a column is set, then
        // the row is updated once.
        auto write = [&](db::Recordset& rs, Source source) {
            db::PendingEdit edit(rs);
            for (const ScreenField& f : type_.fields) {
                if (f.source != source || f.bound.column.isEmpty())
                    continue;
                if (const std::optional<QVariant> value = storedValue(f))
                    rs.setValue(f.bound.column, *value);
            }
            edit.update();
        };
        // Commit is reached only after every write succeeds; an exception skips it.
        db::Transaction tx(*s_.inv().Db);
        if (activity()) {
            write(*s_.inv().rs.rsEA, Source::EquipmentMonth);
            db::Recordset* ea = activityRs();
            // A missing type activity recordset throws after rsEA's fields are set but before the
            // commit.
            if (!ea)
                throw db::ObjectNotSetError();
            write(*ea, Source::TypeActivity);
        } else {
            write(descriptionRs(), Source::TypeDescription);
        }
        tx.commit();
        // After the commit only, the label follows the saved status box: shown when its value is
        // 1, hidden otherwise.
        if (activity()) {
            for (const ScreenField& f : type_.fields)
                if (f.bound.stored == Stored::MonthStatus)
                    form_[QStringLiteral("lblNoEmissions")].setVisible(form_[f.bound.control].value() == 1);
        }
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
        return false;
    }
}

}  // namespace tulve
