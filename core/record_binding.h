#pragma once

// The binding of a screen's fields to the columns of its record: for each field its control,
// kind, label, Tag, column, stored form, the edit mode it belongs to and who changes it. The
// operator panel, the registration dialog and the structure panel are tables of these fields
// (record_fields.h), and the equipment engine shares the stored forms and converters. The
// functions here move values between controls and rows; they know no window, only the form
// model, so a QC or an export reads the same tables without showing anything.

#include "platform/db/recordset.h"
#include "platform/forms/form.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <set>
#include <span>

namespace tulve {

// The edit mode a field belongs to: it is loaded from that mode's row, typed in, saved and
// checked in that mode.
enum class FieldMode { Description, Activity };

// How a control's value is stored.
enum class Stored {
    Number,        // the text when it is a number, else Null
    Text,          // the text, Null for an empty box; a list stores its item's text
    YesNoBoolean,  // a "Yes"/"No" list as -1 / 0, Null when nothing is chosen
    YesNoText,     // a "Yes"/"No" list as the text "Yes" / "No", Null when nothing is chosen
    Code,          // a fixed list stored as the code of its item; nothing chosen writes nothing
    MonthStatus,   // the "No Emissions to Report" box: 0 "A", 1 "I"; the form's label
                   // lblNoEmissions shows while it is ticked
    TrimmedText,   // the text without its surrounding blanks, Null for an empty box (a box of
                   // blanks only stores an empty text); a Null column shows an empty box
    ListPosition,  // a list stored as the position of its choice (-1 for none); a Null column
                   // selects the field's nullPosition
};

// The odd stored forms of single fields: how a value is put on the screen and what is stored
// from it. save returns nothing to leave the column as it is.
struct Converter {
    QString name;   // for messages of the table's own test
    std::function<void(forms::Control&, const QVariant&)> load;
    std::function<std::optional<QVariant>(const forms::Control&)> save;
    // A pick-only list that could not show its stored text keeps it when saved with nothing
    // chosen, instead of storing what save gives.
    bool keepsUnshown = false;
};
namespace converters {
// A receiver of routed gas: "VEN" or "FLA" and the equipment ID, shown as the item "Vent: "
// or "Flare: " and the ID of the structure's receiver list; anything else stores Null. A
// pick-only list that does not offer the stored receiver keeps it.
const Converter& ReceiverReference();
// A list stored as its text, an empty text (not Null) when nothing is chosen; a stored text
// that is none of its items is kept.
const Converter& EmptyTextForNull();
// A list stored as its text whose Null (or empty) column shows the given item.
Converter DefaultItem(const QString& item);
// An option button stored as a Boolean: True sets it; False or Null clears only this one.
const Converter& OptionFlag();
// A column that the screen always stores as Null, whatever it shows (the box is loaded).
const Converter& ConstantNull();
// A text stored as Text whose Null column empties the box (a comment shown afresh).
const Converter& EmptyBoxForNull();
}  // namespace converters

// Who changes a field's value.
enum class Entry {
    Typed,      // the user, in the field's edit mode
    Computed,   // the program (a total that a check writes): stored, never typed in
    Shown,      // nobody: loaded for reading (a key), never emptied by a screen nor stored
};

// One field of a record on a screen. Its label is named "lbl" and the control's name without
// its three-letter kind ("lblUSER_Company") unless the field names it.
struct BoundField {
    QString control{};
    forms::Kind kind = forms::Kind::TextBox;
    QString caption{};   // the label before the box; none when empty
    QString unit{};      // the unit on the label (LabelText); none when empty
    QString labelName{};   // the label's name when it is not the usual one (LabelName)
    QString tag{};       // the FieldID of its findings, exactly as filed
    FieldMode mode = FieldMode::Description;
    QString column{};    // empty: bound to no column
    Stored stored = Stored::Text;
    const Converter* converter = nullptr;   // stored through this instead of `stored`
    Entry entry = Entry::Typed;
    // The longest text the column keeps: a load shows no more of it, and a store that cuts
    // (RecordValues::Cut::ToLength) stores no more. 0: no limit.
    int length = 0;
    bool multiLine = false;
    QString mask{};   // a masked box's mask: '#' a digit, any other character itself
    QStringList items{};   // a list's items
    QStringList codes{};   // Stored::Code: the code of each item, in list order
    int nullPosition = -1;   // Stored::ListPosition: the choice a Null column selects
    // Where it is shown: its container (a frame or the tab strip), the page of a tab strip
    // (-1 none) and the places of its label and box, in twips.
    QString parent{};
    int page = -1;
    forms::Geometry labelAt{};
    forms::Geometry boxAt{};
};

// The text of a field's label: its caption, with the unit in parentheses before the caption's
// colon ("H2S Concentration (ppmv):").
QString LabelText(const BoundField& field);
// The name of a field's label: labelName, or "lbl" and the control's name without its kind.
QString LabelName(const BoundField& field);

// Adds a field's label (when it has a caption; a check box or option button carries its own)
// and its control to the form, at their places, with Tag, mask, lines and list items. A field
// that nobody types in is locked from the start.
forms::Control& AddBoundField(forms::Form& f, const BoundField& field);
// A table's field by its control's name; nullptr when it has none.
const BoundField* FindField(std::span<const BoundField> fields, const QString& control);

// Puts a stored value on a control in the stored form given (Code maps it through codes).
// Null leaves the control as it is, except where the form says otherwise (TrimmedText,
// ListPosition, MonthStatus). A masked box takes only a text that fits its mask. A
// ListPosition outside the list raises the invalid-property-value error.
void LoadStoredValue(forms::Control& c, Stored stored, const QVariant& value, const QStringList& codes = {},
                     int nullPosition = -1);
// What a control stores in the stored form given; nothing to leave the column as it is.
std::optional<QVariant> StoredValueOf(const forms::Control& c, Stored stored, const QStringList& codes = {});
// The control shows no value: a pick-only list without a choice, a masked box showing its
// empty mask, an empty box.
bool ShowsNothing(const forms::Control& c);
// The look of a bound input: a masked box is enabled or disabled, any other control unlocked
// or locked; the back colour is EditableColor or LockedColor.
void ShowEditable(forms::Control& c, bool editable);

// The values of one record on one screen. It remembers the stored values that their controls
// could not show (a phone number the mask does not take, a text none of a pick-only list's
// items): as long as such a control still shows nothing, a store keeps the column's value.
class RecordValues {
public:
    // Loads one field from its column of `rs`'s current row (cut to the field's length).
    void load(forms::Form& f, const BoundField& field, const db::Recordset& rs);
    // The same into the field's control, found by the caller.
    void load(forms::Control& c, const BoundField& field, const db::Recordset& rs);
    // Loads every field of `mode` that has a column, in table order.
    void load(forms::Form& f, std::span<const BoundField> fields, FieldMode mode, const db::Recordset& rs);
    // The value one field stores, or nothing to leave its column as it is; Cut::ToLength cuts
    // a text to the field's length.
    enum class Cut { None, ToLength };
    std::optional<QVariant> stored(const forms::Form& f, const BoundField& field, Cut cut = Cut::None) const;
    // Writes every field of `mode` that the program stores (all but those Entry::Shown) into
    // the row that `rs` is editing or adding.
    void store(const forms::Form& f, std::span<const BoundField> fields, FieldMode mode, db::Recordset& rs,
               Cut cut = Cut::None) const;
    // Forgets the values kept (a new record is loaded, or the user's choice replaced them).
    void clear() { unshown_.clear(); }
    void forget(const QString& control) { unshown_.erase(control); }

private:
    std::set<QString> unshown_;
};

}  // namespace tulve
