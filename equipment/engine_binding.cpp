// Values between an equipment screen and its rows: the load in the type's order, the save of
// the current mode in one transaction, the stored forms and the converters of odd ones.
#include "equipment/engine.h"

#include "core/equipment_records.h"
#include "core/screen_helpers.h"

namespace tulve {

using forms::Kind;

namespace {

const QString kDateOfLastQC = QStringLiteral("Date of Last QC: ");

bool isChoice(Kind kind) {
    return kind == Kind::ComboBox || kind == Kind::CheckBox || kind == Kind::OptionButton;
}

// A list's text as stored. A pick-only list shows nothing when the stored text is none of its
// items: saving then keeps that text (Null stays Null).
std::optional<QVariant> listTextOrKeep(const forms::Control& c) {
    if (c.kind() == Kind::ComboBox && c.dropDownList() && c.listIndex() < 0)
        return std::nullopt;
    return CtlValueOrNull(c);
}

bool pickOnly(const forms::Control& c) {
    return c.kind() == Kind::ComboBox && c.dropDownList();
}

// The usual order: the description's lists first (their choices drive the enabling of other
// boxes), in Activity Edit Mode the month's status and comment, the monthly fields and the
// date of the last QC, then the description's boxes.
const std::vector<LoadStep>& usualLoadOrder() {
    static const std::vector<LoadStep> order{
        {LoadStep::What::DescriptionLists}, {LoadStep::What::EquipmentMonth}, {LoadStep::What::TypeActivity},
        {LoadStep::What::QCDate},           {LoadStep::What::DescriptionBoxes}};
    return order;
}

}  // namespace

namespace converters {

const Converter& ReceiverReference() {
    static const Converter c{
        QStringLiteral("receiver reference"),
        [](forms::Control& box, const QVariant& value) {
            const QString stored = value.toString();
            QString item;
            if (stored.left(3) == QLatin1String("VEN"))
                item = QStringLiteral("Vent: ") + stored.mid(3);
            else if (stored.left(3) == QLatin1String("FLA"))
                item = QStringLiteral("Flare: ") + stored.mid(3);
            box.setListIndex(-1);
            box.setText(item);
        },
        [](const forms::Control& box) -> std::optional<QVariant> {
            const QString text = box.text();
            if (text.left(5) == QLatin1String("Vent:"))
                return QVariant(QStringLiteral("VEN") + text.mid(6));
            if (text.left(5) == QLatin1String("Flare"))
                return QVariant(QStringLiteral("FLA") + text.mid(7));
            return QVariant();
        }};
    return c;
}

const Converter& EmptyTextForNull() {
    static const Converter c{QStringLiteral("empty text for Null"),
                             [](forms::Control& box, const QVariant& value) {
                                 if (!value.isNull() && !value.toString().isEmpty())
                                     box.setText(value.toString());
                             },
                             [](const forms::Control& box) -> std::optional<QVariant> {
                                 return QVariant(NonNullText(box.text()));
                             },
                             true};
    return c;
}

Converter DefaultItem(const QString& item) {
    return {QStringLiteral("default item"),
            [item](forms::Control& box, const QVariant& value) {
                box.setText(value.isNull() || value.toString().isEmpty() ? item : value.toString());
            },
            [](const forms::Control& box) { return listTextOrKeep(box); }};
}

const Converter& OptionFlag() {
    static const Converter c{QStringLiteral("option flag"),
                             [](forms::Control& box, const QVariant& value) {
                                 if (value.isNull())
                                     return;
                                 bool ok = false;
                                 const qlonglong flag = value.toLongLong(&ok);
                                 box.setValue(ok && flag != 0 ? 1 : 0);
                             },
                             [](const forms::Control& box) -> std::optional<QVariant> {
                                 return QVariant(box.value() == 1 ? -1 : 0);
                             }};
    return c;
}

const Converter& ConstantNull() {
    static const Converter c{QStringLiteral("constant Null"),
                             [](forms::Control& box, const QVariant& value) {
                                 if (!value.isNull())
                                     box.setText(NumberText(value));
                             },
                             [](const forms::Control&) -> std::optional<QVariant> { return QVariant(); }};
    return c;
}

}  // namespace converters

void EquipmentScreen::noteUnshown(const ScreenField& f, const QVariant& value) {
    const forms::Control& c = form_[f.control];
    if (pickOnly(c) && c.listIndex() < 0 && !value.toString().isEmpty())
        unshown_.insert(f.control);
}

void EquipmentScreen::loadField(const ScreenField& f, const QVariant& value) {
    forms::Control& c = form_[f.control];
    if (f.converter) {
        f.converter->load(c, value);
        if (f.converter->keepsUnshown)
            noteUnshown(f, value);
        return;
    }
    if (f.stored == Stored::MonthStatus) {
        const bool inactive = value.toString() == QLatin1String("I");
        c.setValue(inactive ? 1 : 0);
        form_[QStringLiteral("lblNoEmissions")].setVisible(inactive);
        return;
    }
    // A Null column leaves the box as the initialise left it.
    if (value.isNull())
        return;
    switch (f.stored) {
    case Stored::Number:
        c.setText(NumberText(value));
        break;
    case Stored::Text:
    case Stored::YesNoText:
        // A pick-only list takes the item of exactly this text, or shows no choice; an
        // editable list shows the text itself.
        c.setText(value.toString());
        noteUnshown(f, value);
        break;
    case Stored::YesNoBoolean: {
        bool ok = false;
        const qlonglong flag = value.toLongLong(&ok);
        if (ok && c.listCount() >= 2)
            c.setListIndex(flag != 0 ? 0 : 1);
        break;
    }
    case Stored::Code: {
        const int index = static_cast<int>(f.codes.indexOf(value.toString()));
        if (index >= 0 && index < c.listCount())
            c.setListIndex(index);
        break;
    }
    case Stored::MonthStatus:
        break;
    }
}

QString EquipmentScreen::inProcedure(const QString& text, const char* operation) const {
    if (!type_.settings.messagesNameProcedure)
        return text;
    return text + QStringLiteral(" in ") + QString::fromLatin1(operation) + suffix_ + QStringLiteral("Frame");
}

void EquipmentScreen::Load() {
    loadScreen();
}

void EquipmentScreen::loadStepFields(const LoadStep& step, const std::vector<const ScreenField*>& single) {
    const bool actv = activity();
    auto loadFrom = [this](const ScreenField& f) {
        db::Recordset* rs = nullptr;
        switch (f.source) {
        case Source::TypeDescription:
            rs = &descriptionRs();
            break;
        case Source::TypeActivity:
            rs = activityRs();
            break;
        case Source::EquipmentMonth:
            rs = s_.rs.rsEA.get();
            break;
        }
        if (rs)
            loadField(f, rs->value(f.column));
    };
    auto bulk = [&](auto wanted) {
        for (const ScreenField& f : type_.fields)
            if (!f.column.isEmpty() && wanted(f) && std::find(single.begin(), single.end(), &f) == single.end())
                loadFrom(f);
    };
    switch (step.what) {
    case LoadStep::What::DescriptionLists:
        bulk([](const ScreenField& f) { return f.source == Source::TypeDescription && isChoice(f.kind); });
        break;
    case LoadStep::What::DescriptionBoxes:
        bulk([](const ScreenField& f) { return f.source == Source::TypeDescription && !isChoice(f.kind); });
        break;
    case LoadStep::What::EquipmentMonth:
        if (actv)
            bulk([](const ScreenField& f) { return f.source == Source::EquipmentMonth; });
        break;
    case LoadStep::What::TypeActivity:
        if (actv)
            bulk([](const ScreenField& f) { return f.source == Source::TypeActivity; });
        break;
    case LoadStep::What::QCDate:
        if (actv)
            form_[name("lbl_QCDate")].setCaption(kDateOfLastQC + QCDateText(s_.rs.rsEA->value(QStringLiteral("EA_QC_DT"))));
        break;
    case LoadStep::What::Field:
        if (const ScreenField* f = field(step.name); f && (actv || f->source == Source::TypeDescription))
            loadFrom(*f);
        break;
    case LoadStep::What::Hook:
        loadStep(step.name);
        break;
    }
}

bool EquipmentScreen::loadScreen() {
    try {
        if (!MoveToRecords()) {
            MsgBox(s_, inProcedure(type_.settings.recordNotFound, "Load"));
            return false;
        }
        const std::vector<LoadStep>& order = type_.settings.loadOrder.empty() ? usualLoadOrder() : type_.settings.loadOrder;
        // A field loaded by a step of its own is left out of the steps that load many.
        std::vector<const ScreenField*> single;
        for (const LoadStep& step : order)
            if (step.what == LoadStep::What::Field)
                if (const ScreenField* f = field(step.name))
                    single.push_back(f);
        for (const LoadStep& step : order)
            loadStepFields(step, single);
        afterLoad();

        forms::Control& tabs = form_[name("tab")];
        if (tabMemory() < tabs.tabCount())
            tabs.setTab(tabMemory());
        // The structure's month is inactive: so is every piece of its equipment.
        if (activity() && s_.CurStatus == QLatin1String("I"))
            form_[QStringLiteral("lblNoEmissions")].setVisible(true);
        LoadQCResults();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e, inProcedure(QString(), "Load"));
        return false;
    }
}

std::optional<QVariant> EquipmentScreen::storedValue(const ScreenField& f) const {
    const forms::Control& c = form_[f.control];
    if (f.storeNullWhen && f.storeNullWhen->holds(form_))
        return QVariant();
    // A pick-only list shows nothing when the stored text is none of its items: saving keeps
    // that text. A list emptied by the user or a rule stores what nothing chosen stores.
    const bool keepsStored = pickOnly(c) && c.listIndex() < 0 && unshown_.count(f.control);
    if (f.converter)
        return keepsStored && f.converter->keepsUnshown ? std::nullopt : f.converter->save(c);
    switch (f.stored) {
    case Stored::Number:
        return CtlNumericOrNull(c);
    case Stored::Text:
    case Stored::YesNoText:
        if (keepsStored)
            return std::nullopt;
        return CtlValueOrNull(c);
    case Stored::YesNoBoolean: {
        const QVariant yes = CtlIsYes(c);
        return yes.isNull() ? QVariant() : QVariant(yes.toBool() ? -1 : 0);
    }
    case Stored::Code:
        // A code list with nothing chosen keeps the stored code.
        if (c.listIndex() < 0 || c.listIndex() >= f.codes.size())
            return std::nullopt;
        return QVariant(f.codes.at(c.listIndex()));
    case Stored::MonthStatus:
        return QVariant(c.value() == 1 ? QStringLiteral("I") : QStringLiteral("A"));
    }
    return QVariant();
}

void EquipmentScreen::Save() {
    try {
        if (!MoveToRecords()) {
            MsgBox(s_, inProcedure(type_.settings.recordNotFound, "Save"));
            s_.CancelFlag = true;
            return;
        }
        auto write = [&](db::Recordset& rs, Source source) {
            db::PendingEdit edit(rs);
            for (const ScreenField& f : type_.fields) {
                if (f.source != source || f.column.isEmpty())
                    continue;
                if (const std::optional<QVariant> value = storedValue(f))
                    rs.setValue(f.column, *value);
            }
            edit.update();
        };
        beforeSave();
        db::Transaction tx(*s_.Db);
        if (activity()) {
            write(*s_.rs.rsEA, Source::EquipmentMonth);
            db::Recordset* ea = activityRs();
            if (!ea)
                throw db::ObjectNotSetError();
            write(*ea, Source::TypeActivity);
        } else {
            write(descriptionRs(), Source::TypeDescription);
        }
        tx.commit();
        if (activity()) {
            for (const ScreenField& f : type_.fields)
                if (f.stored == Stored::MonthStatus)
                    form_[QStringLiteral("lblNoEmissions")].setVisible(form_[f.control].value() == 1);
        }
        afterSave();
    } catch (const std::exception& e) {
        s_.CancelFlag = true;
        ShowErrorMessage(s_, e);
    }
}

}  // namespace tulve
