#pragma once

#include "core/session.h"
#include "platform/forms/control.h"

#include <QVariant>

#include <optional>

namespace tulve {

// Reads a number as the program stores it: the whole trimmed text, after dropping ","
// (a thousands separator), must be an optional sign, digits with an optional decimal part
// ("." whatever the locale) and an optional exponent. Anything else is no number. A number
// beyond double precision reads as 0 when too small for it, as the largest double of its sign
// when too large.
std::optional<double> ParseNumber(const QString& text);

// A number narrowed to single precision, as the comparisons made in it take it: one beyond its
// range is the infinity of its sign, above (or below) every limit.
float NarrowToSingle(double value);

// Texts as they are stored and compared: never a null string, since a null QString binds
// NULL, which no comparison matches. TrimmedText also drops the surrounding blanks.
QString NonNullText(const QString& text);
QString TrimmedText(const QString& text);

// Formats a number for a message: at most 15 significant digits, shortest form.
QString FormatNumber(double value);
// A stored value as its box shows it: a number in its shortest form ("744", "99.9"), any
// other value (a text that is no number) as it is.
QString NumberText(const QVariant& value);
// A stored date and time of the last QC as the screens show it: "Mar 05, 2017 14:07", with
// English month names whatever the locale; empty for Null.
QString QCDateText(const QVariant& stamp);
// The present moment as a date-time column stores it: "YYYY-MM-DD HH:MM:SS".
QString StoredNow();

// Entering a plain text box selects (up to) its first 255 characters; other kinds are left alone.
void SelectAllText(forms::Control& c);
// Null for an empty combo text; else true when the text, upper-cased, is "YES".
QVariant CtlIsYes(const forms::Control& c);
// Null when the control's text is empty; else the text itself.
QVariant CtlValueOrNull(const forms::Control& c);
// The stored number of a text box, or Null when the text is not a number.
QVariant CtlNumericOrNull(const forms::Control& c);
// Counts "0" to "9" in the text.
bool HasFewerThan10Digits(const forms::Control& c);

// The focus when editing starts on a paged panel: the box named, when it lies on the page of
// `tabStrip` shown and may be typed in; else the first box of that page the user may type in
// (a text, masked or list box, shown, enabled and not locked), in the keyboard's order. The
// page shown never changes; on a page without such a box the page tabs take the focus, so
// that the arrow keys lead to the pages that have one.
void FocusForEditing(forms::Form& form, const QString& tabStrip, const QString& named);

// Switch the main window between editing and browsing.
void SetEditingControls(Session& s);
void SetBrowsingControls(Session& s);

}  // namespace tulve
