/*
 * Moves values between form controls and the current row of a recordset, for the bound-field
 * tables. RecordValues::load reads a column, cuts it to the field's length and puts it on the
 * control through the field's converter or LoadStoredValue. It remembers each control left showing
 * nothing for a non-empty value. RecordValues::store later writes StoredValueOf or the converter's
 * save for each stored field, skipping the remembered controls that still show nothing.
 * AddBoundField builds the label and control that these functions read and write. The converters
 * are static singletons, except DefaultItem, which builds a new one per item.
 */
#include "core/record_binding.h"
#include "core/closed_sets.h"

#include "core/field_checks.h"
#include "core/screen_helpers.h"
#include "platform/errors/errors.h"

namespace tulve {

using forms::Kind;

namespace {

// A list's text as stored. A pick-only list shows nothing when the stored text is none of its
// items: saving then keeps that text (Null stays Null).
std::optional<QVariant> listTextOrKeep(const forms::Control& c) {
    // A pick-only ComboBox without a choice returns nothing, so the column keeps its text. Any
    // other list or box stores CtlValueOrNull.
    if (c.kind() == Kind::ComboBox && c.dropDownList() && c.listIndex() < 0)
        return std::nullopt;
    return CtlValueOrNull(c);
}

// A masked box takes only a text that fits its mask: each placeholder a digit or the prompt,
// each literal itself.
bool fitsMask(const forms::Control& c, const QString& text) {
    const QString& mask = c.mask();
    // The length check comes first so text[i] below stays in range. For example, an 8-character
    // mask "###-####" rejects a 7-character text at once.
    if (text.size() != mask.size())
        return false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('#')) {
            // A placeholder also takes the prompt character, so a partly typed "55_-____" fits
            // when the prompt is '_', which AddBoundField sets.
            if (!text[i].isDigit() && text[i] != c.promptChar())
                return false;
        } else if (text[i] != mask[i]) {
            return false;
        }
    }
    return true;
}

// Shows a text: a masked box only one that fits its mask, leaving its empty mask otherwise.
void showText(forms::Control& c, const QString& text) {
    // A text that does not fit leaves the box as it was. RecordValues::load then sees it showing
    // nothing and remembers the field.
    if (c.kind() == Kind::MaskedEdit && !fitsMask(c, text))
        return;
    c.setText(text);
}

}  // namespace

namespace converters {

const Converter& ReceiverReference() {
    static const Converter c{
        QStringLiteral("receiver reference"),
        [](forms::Control& box, const QVariant& value) {
            const QString stored = value.toString();
            QString item;
            // "VEN123" shows as "Vent: 123" and "FLA7" as "Flare: 7". Any other prefix leaves item
            // empty, and the index is cleared before the text is set.
            if (stored.left(3) == QLatin1String("VEN"))
                item = QStringLiteral("Vent: ") + stored.mid(3);
            else if (stored.left(3) == QLatin1String("FLA"))
                item = QStringLiteral("Flare: ") + stored.mid(3);
            box.setListIndex(-1);
            box.setText(item);
        },
        [](const forms::Control& box) -> std::optional<QVariant> {
            const QString text = box.text();
            // "Vent: 123".mid(6) is "123", giving "VEN123"; "Flare: 7".mid(7) is "7", giving
            // "FLA7".
            if (text.left(5) == QLatin1String("Vent:"))
                return QVariant(QStringLiteral("VEN") + text.mid(6));
            if (text.left(5) == QLatin1String("Flare"))
                return QVariant(QStringLiteral("FLA") + text.mid(7));
            // Any other text, including an empty box, stores Null.
            return QVariant();
        },
        // A receiver the structure no longer offers (renamed, deleted, of another type) is
        // kept by a pick-only list rather than dropped without a word.
        true};
    return c;
}

const Converter& EmptyTextForNull() {
    static const Converter c{QStringLiteral("empty text for Null"),
                             [](forms::Control& box, const QVariant& value) {
                                 // A Null or empty column leaves the box's text as it was.
                                 if (!value.isNull() && !value.toString().isEmpty())
                                     box.setText(value.toString());
                             },
                             [](const forms::Control& box) -> std::optional<QVariant> {
                                 return QVariant(NonNullText(box.text()));
                             },
                             true};
    return c;
}

// Returned by value, capturing the item. keepsUnshown stays false, so only listTextOrKeep's
// no-choice rule keeps a column.
Converter DefaultItem(const QString& item) {
    return {QStringLiteral("default item"),
            [item](forms::Control& box, const QVariant& value) {
                // A Null or empty column shows the item: DefaultItem("No") shows "No" for Null.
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
                                 // Any non-zero number sets the button. A text that is not a
                                 // number gives ok false and clears it.
                                 const qlonglong flag = value.toLongLong(&ok);
                                 box.setValue(ok && flag != 0 ? 1 : 0);
                             },
                             [](const forms::Control& box) -> std::optional<QVariant> {
                                 // Set stores -1, the Boolean true; anything else stores 0.
                                 return QVariant(box.value() == 1 ? -1 : 0);
                             }};
    return c;
}

const Converter& ConstantNull() {
    static const Converter c{QStringLiteral("constant Null"),
                             [](forms::Control& box, const QVariant& value) {
                                 // The box is loaded for display, but save below always returns a
                                 // Null value, so every store overwrites the column with Null.
                                 if (!value.isNull())
                                     box.setText(NumberText(value));
                             },
                             [](const forms::Control&) -> std::optional<QVariant> { return QVariant(); }};
    return c;
}

const Converter& EmptyBoxForNull() {
    static const Converter c{QStringLiteral("empty box for Null"),
                             [](forms::Control& box, const QVariant& value) { box.setText(value.toString()); },
                             [](const forms::Control& box) -> std::optional<QVariant> { return CtlValueOrNull(box); }};
    return c;
}

}  // namespace converters

QString LabelText(const BoundField& field) {
    // Without a unit the caption stands as it is. With one, "Depth" and "m" give "Depth (m)".
    if (field.unit.isEmpty())
        return field.caption;
    QString caption = field.caption;
    const bool colon = caption.endsWith(QLatin1Char(':'));
    if (colon)
        caption.chop(1);
    return caption + QStringLiteral(" (") + field.unit + QLatin1Char(')') + (colon ? QStringLiteral(":") : QString());
}

QString LabelName(const BoundField& field) {
    // mid(3) drops the three-letter kind: "txtUSER_Company" becomes "lblUSER_Company".
    return field.labelName.isEmpty() ? QStringLiteral("lbl") + field.control.mid(3) : field.labelName;
}

forms::Control& AddBoundField(forms::Form& f, const BoundField& field) {
    // Check boxes and option buttons show their caption themselves, so no label is added for them.
    const bool ownCaption = field.kind == Kind::CheckBox || field.kind == Kind::OptionButton;
    if (!field.caption.isEmpty() && !ownCaption) {
        forms::Control& label = f.add(Kind::Label, LabelName(field), field.parent);
        label.setPage(field.page);
        label.setGeometry(field.labelAt);
        label.setCaption(LabelText(field));
    }
    forms::Control& c = f.add(field.kind, field.control, field.parent);
    c.setPage(field.page);
    c.setGeometry(field.boxAt);
    if (ownCaption)
        c.setCaption(field.caption);
    c.setTag(field.tag);
    if (!field.mask.isEmpty())
        c.setMask(field.mask, QLatin1Char('_'));
    if (field.multiLine)
        c.setMultiLine(true);
    if (!field.items.isEmpty())
        c.setListItems(field.items);
    // Computed and Shown fields start locked.
    if (field.entry != Entry::Typed)
        ShowEditable(c, false);
    return c;
}

const BoundField* FindField(std::span<const BoundField> fields, const QString& control) {
    // The first match in table order is returned, so a duplicate control name finds only its first
    // field.
    for (const BoundField& f : fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

void LoadStoredValue(forms::Control& c, Stored stored, const QVariant& value, const QStringList& codes,
                     int nullPosition) {
    // These three forms handle a Null column themselves, so they return before the Null check
    // below.
    switch (stored) {
    case Stored::MonthStatus: {
        const bool inactive = MonthStatusFromValue(value) == MonthStatus::Inactive;
        c.setValue(inactive ? 1 : 0);
        // The form must have a control named lblNoEmissions; its visibility follows the box.
        c.form()[QStringLiteral("lblNoEmissions")].setVisible(inactive);
        return;
    }
    case Stored::TrimmedText:
        showText(c, value.toString());
        return;
    case Stored::ListPosition: {
        // A stored position the list does not have shows no choice (RecordValues keeps it).
        const int position = value.isNull() ? nullPosition : value.toInt();
        // Null selects nullPosition; a position outside the list shows no choice. With three
        // items, a stored 5 gives -1 and a stored 2 gives 2.
        c.setListIndex(position < -1 || position >= c.listCount() ? -1 : position);
        return;
    }
    default:
        break;
    }
    // A Null column leaves the control as the initialise left it.
    if (value.isNull())
        return;
    switch (stored) {
    case Stored::Number:
        showText(c, NumberText(value));
        break;
    case Stored::Text:
    case Stored::YesNoText:
        // A pick-only list takes the item of exactly this text, or shows no choice; an
        // editable list shows the text itself.
        showText(c, value.toString());
        break;
    case Stored::YesNoBoolean: {
        bool ok = false;
        const qlonglong flag = value.toLongLong(&ok);
        // A non-zero value selects the first item and zero the second; a list with fewer than two
        // items is left unchanged.
        if (ok && c.listCount() >= 2)
            c.setListIndex(flag != 0 ? 0 : 1);
        break;
    }
    case Stored::Code: {
        // An unknown code, or a code beyond the list's items, leaves the control as it was.
        const int index = static_cast<int>(codes.indexOf(value.toString()));
        if (index >= 0 && index < c.listCount())
            c.setListIndex(index);
        break;
    }
    // Listed again only so the switch names every enumerator; these cases returned above.
    case Stored::MonthStatus:
    case Stored::TrimmedText:
    case Stored::ListPosition:
        break;
    }
}

std::optional<QVariant> StoredValueOf(const forms::Control& c, Stored stored, const QStringList& codes) {
    switch (stored) {
    case Stored::Number:
        return CtlNumericOrNull(c);
    case Stored::Text:
    case Stored::YesNoText:
        return CtlValueOrNull(c);
    case Stored::YesNoBoolean: {
        // CtlIsYes's Null stays Null, otherwise yes stores -1 and no stores 0.
        const QVariant yes = CtlIsYes(c);
        return yes.isNull() ? QVariant() : QVariant(yes.toBool() ? -1 : 0);
    }
    case Stored::Code:
        // A code list with nothing chosen keeps the stored code.
        if (c.listIndex() < 0 || c.listIndex() >= codes.size())
            return std::nullopt;
        return QVariant(codes.at(c.listIndex()));
    case Stored::MonthStatus:
        return QVariant(MonthStatusText(c.value() == 1 ? MonthStatus::Inactive : MonthStatus::Active));
    case Stored::TrimmedText: {
        // "" stores Null; a text of blanks only stores an empty text.
        const QVariant v = CtlValueOrNull(c);
        return v.isNull() ? QVariant() : QVariant(TrimmedText(v.toString()));
    }
    case Stored::ListPosition:
        // Nothing chosen stores -1; store() decides whether an out-of-range stored position is
        // kept instead.
        return QVariant(c.listIndex());
    }
    return QVariant();
}

bool ShowsNothing(const forms::Control& c) {
    if (c.kind() == Kind::ComboBox && c.dropDownList())
        return c.listIndex() < 0;
    if (c.kind() == Kind::MaskedEdit)
        return c.text() == c.emptyMaskText();
    return c.text().isEmpty();
}

void ShowEditable(forms::Control& c, bool editable) {
    if (c.kind() == Kind::MaskedEdit)
        c.setEnabled(editable);
    else
        c.setLocked(!editable);
    c.setBackColor(editable ? EditableColor : LockedColor);
}

void RecordValues::load(forms::Form& f, const BoundField& field, const db::Recordset& rs) {
    load(f[field.control], field, rs);
}

void RecordValues::load(forms::Control& c, const BoundField& field, const db::Recordset& rs) {
    QVariant value = rs.value(field.column);
    // The cut comes before conversion. With length 10, "ABCDEFGHIJKL" loads as "ABCDEFGHIJ", and
    // the unshown check below uses this cut value.
    if (field.length > 0 && !value.isNull())
        value = value.toString().left(field.length);
    if (field.converter) {
        field.converter->load(c, value);
    } else {
        LoadStoredValue(c, field.stored, value, field.codes, field.nullPosition);
    }
    // A text or a list position can be one that its control does not show.
    const bool text = field.stored == Stored::Text || field.stored == Stored::YesNoText ||
                      field.stored == Stored::TrimmedText || field.stored == Stored::ListPosition;
    // A converter's keepsUnshown decides; without one, only text and list-position forms can keep
    // an unshown value.
    const bool keeps = field.converter ? field.converter->keepsUnshown : text;
    // A Null or empty value is never remembered. A remembered field stays so until clear or
    // forget.
    if (keeps && !value.toString().isEmpty() && ShowsNothing(c))
        unshown_.insert(field.control);
}

void RecordValues::load(forms::Form& f, std::span<const BoundField> fields, FieldMode mode,
                        const db::Recordset& rs) {
    for (const BoundField& field : fields)
        if (field.mode == mode && !field.column.isEmpty())
            load(f, field, rs);
}

std::optional<QVariant> RecordValues::stored(const forms::Form& f, const BoundField& field, Cut cut) const {
    const forms::Control& c = f[field.control];
    // While the remembered control still shows nothing, the column keeps its value. Once the user
    // picks or types something, the control's value is stored.
    if (unshown_.count(field.control) && ShowsNothing(c))
        return std::nullopt;
    std::optional<QVariant> v =
        field.converter ? field.converter->save(c) : StoredValueOf(c, field.stored, field.codes);
    // Only non-Null values are cut, so Null stays Null.
    if (cut == Cut::ToLength && field.length > 0 && v && !v->isNull())
        v = QVariant(v->toString().left(field.length));
    return v;
}

void RecordValues::store(const forms::Form& f, std::span<const BoundField> fields, FieldMode mode,
                         db::Recordset& rs, Cut cut) const {
    for (const BoundField& field : fields) {
        // Shown fields are read-only keys, and column-less fields have nothing to write.
        if (field.mode != mode || field.column.isEmpty() || field.entry == Entry::Shown)
            continue;
        if (field.stored == Stored::ListPosition && f[field.control].listIndex() < 0) {
            // A stored position the list does not have showed no choice: nothing chosen since
            // keeps it, also where no load of this object remembers it.
            const QVariant now = rs.value(field.column);
            // With a five-item list and a stored 7, the field is skipped and the 7 kept. A Null or
            // in-range stored value is overwritten with -1.
            if (!now.isNull() && (now.toInt() < -1 || now.toInt() >= f[field.control].listCount()))
                continue;
        }
        // Nothing returned leaves the column as it is.
        if (const std::optional<QVariant> v = stored(f, field, cut))
            rs.setValue(field.column, *v);
    }
}

}  // namespace tulve
