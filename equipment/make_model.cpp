#include "equipment/make_model.h"

#include <stdexcept>

namespace tulve {

namespace {

const QString kAdding = QStringLiteral("Adding new Make-Model to lookup.");

// Table names come from this fixed list only.
const QString& checkedTable(const QString& table) {
    static const QStringList known{QStringLiteral("listPNE"), QStringLiteral("listPRE")};
    if (!known.contains(table))
        throw std::invalid_argument("no lookup table " + table.toStdString());
    return table;
}

}  // namespace

QString MakeModelCode(const MakeModelLookup& lookup) {
    return lookup.table.mid(4);
}

ScreenField MakeModelField(const MakeModelLookup& lookup, const QString& control, const char* tag,
                           const char* column, const char* caption, Place place, int width) {
    return {.control = control, .kind = forms::Kind::ComboBox, .tag = QString::fromLatin1(tag),
            .column = QString::fromLatin1(column), .stored = Stored::Text, .caption = QString::fromLatin1(caption),
            .place = place, .boxWidth = width, .editableList = true, .runTimeItems = true, .lostFocusHook = true,
            .choiceHook = control == lookup.make};
}

LoadStep FillMakesStep(const MakeModelLookup& lookup) {
    return {LoadStep::What::Hook, QStringLiteral("Fill") + MakeModelCode(lookup) + QStringLiteral("MfrList")};
}

LoadStep FillModelsStep(const MakeModelLookup& lookup) {
    return {LoadStep::What::Hook, QStringLiteral("Fill") + MakeModelCode(lookup) + QStringLiteral("ModelList")};
}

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

std::vector<QVariant> MakeModelLists::values(const QString& column, const QStringList& where,
                                             const QVariantList& params) {
    if (!s_.Db)
        throw db::DatabaseClosedError();
    QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + checkedTable(lookup_.table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ?");
    std::vector<QVariant> out;
    for (const db::Row& r : s_.Db->query(sql + QStringLiteral(" ORDER BY rowid"), params))
        out.push_back(r[0]);
    return out;
}

bool MakeModelLists::narrowByServiceType(QStringList& where, QVariantList& params) const {
    if (lookup_.serviceType.isEmpty())
        return true;
    const QString service = form_[lookup_.serviceType].text();
    if (service.isEmpty())
        return false;
    where << QStringLiteral("ServiceType");
    params << service;
    return true;
}

void MakeModelLists::FillMfrList() {
    try {
        QStringList where;
        QVariantList params;
        if (!narrowByServiceType(where, params))
            return;
        FillComboFromValues(form_[lookup_.make], values(QStringLiteral("Mfr"), where, params));
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void MakeModelLists::FillModelList() {
    try {
        QStringList where;
        QVariantList params;
        const QString make = form_[lookup_.make].text();
        if (!narrowByServiceType(where, params) || make.isEmpty())
            return;
        where << QStringLiteral("Mfr");
        params << make;
        FillComboFromValues(form_[lookup_.model], values(QStringLiteral("Model"), where, params));
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void MakeModelLists::ServiceTypeChosen() {
    form_[lookup_.make].clearItems();
    form_[lookup_.model].clearItems();
    FillMfrList();
}

void MakeModelLists::AppendShownPair() {
    try {
        QStringList columns;
        QVariantList texts;
        if (!lookup_.serviceType.isEmpty()) {
            columns << QStringLiteral("ServiceType");
            texts << form_[lookup_.serviceType].text();
        }
        columns << QStringLiteral("Mfr") << QStringLiteral("Model");
        texts << form_[lookup_.make].text() << form_[lookup_.model].text();
        for (const QVariant& t : texts)
            if (t.toString().isEmpty())
                return;
        if (!s_.Db)
            throw db::DatabaseClosedError();
        const QString& table = checkedTable(lookup_.table);
        const QVariant known =
            s_.Db->scalar(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") +
                              columns.join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ? LIMIT 1"),
                          texts);
        if (!known.isNull())
            return;
        MsgBox(s_, kAdding);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        s_.Db->execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       texts);
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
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
    if (step == FillMakesStep(lookup_).name)
        FillMfrList();
    else if (step == FillModelsStep(lookup_).name)
        FillModelList();
    else
        return false;
    return true;
}

bool MakeModelLists::lostFocus(const QString& control) {
    if (control != lookup_.make && control != lookup_.model)
        return false;
    AppendShownPair();
    return true;
}

}  // namespace tulve
