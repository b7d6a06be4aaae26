#pragma once

#include "core/session.h"
#include "platform/forms/control.h"

namespace tulve {

// The field checks every screen is built from. A check looks at one control of the screen
// under check (its text, and its Tag as the finding's FieldID), decides one rule, and adds,
// updates or clears that field's finding in the QC store under the target's identity. Checks
// judge the values shown, not the stored ones. An error (such as a database error in
// CountStructureEquipment) passes to the calling check procedure.
//
// Number fields are judged by what a save stores: the whole trimmed text, "," dropped, must
// be a number (ParseNumber); any other text is stored as Null and so counts as blank.

// The back colours of a checked field.
constexpr forms::Color QCErrorColor = 0x8080FF;                       // the field has a finding
constexpr forms::Color EditableColor = forms::colors::SystemWindow;   // no finding, editing
constexpr forms::Color LockedColor = forms::colors::SystemButtonFace; // no finding, browsing

// The finding texts.
inline const QString kRequiredFieldLeftBlank = QStringLiteral("Required field left blank");
// "Value not in expected range (min to max)", bounds in their shortest form ("0 to 744").
QString RangeMessage(double min, double max);
// "Value under minimum of min", the minimum as a single-precision number ("0").
QString MinimumMessage(float min);

// Required field (any kind of field): a text that is empty after trimming files "Required
// field left blank" and gives true; otherwise that finding is cleared. Colours nothing.
bool CheckRequiredField(Session& s, const QcTarget& at, const forms::Control& c);
// CheckRequiredField, then the field's colour.
bool CheckFieldRequired(Session& s, const QcTarget& at, forms::Control& c);
// A required number field: a text that is no number (an empty one included) files "Required
// field left blank" and gives true; a number clears that finding. Colours the field.
bool CheckFieldRequiredNumber(Session& s, const QcTarget& at, forms::Control& c);
// Range of a number field, inclusive: outside files RangeMessage and gives true; inside
// clears that very message. A text that is no number is not tested (false, nothing changes).
// Colours nothing.
bool CheckFieldRange(Session& s, const QcTarget& at, const forms::Control& c, double min, double max);
// The usual number field: no number gives "Required field left blank" (replacing a range
// finding); a number clears that finding and is range-checked. Colours the field.
bool CheckFieldRequiredAndRange(Session& s, const QcTarget& at, forms::Control& c, double min, double max);
// An optional number field with a range: a field without a number is not tested at all (its
// finding and colour stay); a number is range-checked and the field coloured.
bool CheckOptionalFieldRange(Session& s, const QcTarget& at, forms::Control& c, double min, double max);
// A required count with a minimum: no number gives "Required field left blank" (the minimum
// is not tested); a number clears it, then under min files MinimumMessage (equal passes).
// Colours nothing.
bool CheckRequiredMinimum(Session& s, const QcTarget& at, const forms::Control& c, float min);
// QCErrorColor when flag is set; otherwise EditableColor while the target's location is being
// edited, LockedColor while browsing.
void SetQCBackColor(const QcTarget& at, bool flag, forms::Control& c);

// False when the text is empty after trimming. Records nothing.
bool IsFieldNotBlank(const forms::Control& c);
// True only when the whole text is a number greater than 0. Records nothing.
bool IsPositive(const forms::Control& c);
// True when the location's structure (by complex and structure ID) has at least one
// equipment record. Raises DbError when the structure has no description row.
bool CountStructureEquipment(const OpenInventory& inv, const QcLocation& loc);

}  // namespace tulve
