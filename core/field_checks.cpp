/*
 * Implements the field checks. Each public check parses or trims one control's text and passes its
 * verdict to requiredFinding or rangeFinding, or files the minimum finding itself; the finding is
 * added or cleared in the QC store under the control's Tag. Some checks then colour the field by
 * the combined verdict through SetQCBackColor. RangeMessage keeps a small static cache of built
 * texts, so a check that only clears a range finding still names the exact text without building
 * it again. CountStructureEquipment goes straight to the database.
 */
#include "core/field_checks.h"

#include "core/qc_store.h"
#include "core/screen_helpers.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tulve {

namespace {

// Files or clears the required finding of a field; true when filed.
bool requiredFinding(Session& s, const QcTarget& at, const forms::Control& c, bool blank) {
    if (blank) {
        AddOrUpdateQCRecord(s, at, c.tag(), kRequiredFieldLeftBlank);
        return true;
    }
    // The clear passes the same text as the add, so the two calls concern the same finding.
    ClearQCRecordIfDesc(s, at, c.tag(), kRequiredFieldLeftBlank);
    return false;
}

bool rangeFinding(Session& s, const QcTarget& at, const forms::Control& c, double value, double min, double max) {
    // The text is built before the test because both branches need it: bounds 0 and 744 file or
    // clear "Value not in expected range (0 to 744)". A value equal to a bound passes, since only
    // strictly greater or smaller fails.
    const QString text = RangeMessage(min, max);
    if (value > max || value < min) {
        AddOrUpdateQCRecord(s, at, c.tag(), text);
        return true;
    }
    ClearQCRecordIfDesc(s, at, c.tag(), text);
    return false;
}

}  // namespace

QString RangeMessage(double min, double max) {
    // A check asks for its field's range message for every piece it checks, mostly to find no
    // finding to clear: the messages of the ranges met lately are kept.
    struct Made {
        std::uint64_t min = 0, max = 0;
        QString text;
    };
    // The 64 slots each hold one bound pair and its text; being static, they survive between
    // calls, and a pair landing on a taken slot simply overwrites it.
    static std::array<Made, 64> made;
    // Slots are keyed by bit patterns, so a match is exact: 0.0 and -0.0 differ in bits and get
    // separate slots.
    const auto minBits = std::bit_cast<std::uint64_t>(min);
    const auto maxBits = std::bit_cast<std::uint64_t>(max);
    // Round numbers have no low bits: the slot is taken from the high bits of a mix of both.
    const std::uint64_t mixed = (minBits * 0x9E3779B97F4A7C15ULL) ^ (maxBits * 0xBF58476D1CE4E5B9ULL);
    // Shifting the 64-bit mix right by 58 keeps its top 6 bits, a number from 0 to 63, which is
    // exactly the array's range.
    Made& slot = made[static_cast<size_t>(mixed >> 58)];
    // A null text marks a slot never filled; without it, a fresh slot's zero bits would match the
    // bounds 0.0 and 0.0 and return a null string.
    if (slot.text.isNull() || slot.min != minBits || slot.max != maxBits)
        slot = {minBits, maxBits,
                QStringLiteral("Value not in expected range (") + FormatNumber(min) + QStringLiteral(" to ") +
                    FormatNumber(max) + QLatin1Char(')')};
    return slot.text;
}

QString MinimumMessage(float min) {
    // The 'g' format with 7 significant digits drops trailing zeros, so 0 prints as "0" and 1.5 as
    // "1.5".
    return QStringLiteral("Value under minimum of ") + QString::number(static_cast<double>(min), 'g', 7);
}

bool CheckRequiredField(Session& s, const QcTarget& at, const forms::Control& c) {
    return requiredFinding(s, at, c, !IsFieldNotBlank(c));
}

bool CheckFieldRequired(Session& s, const QcTarget& at, forms::Control& c) {
    const bool result = CheckRequiredField(s, at, c);
    SetQCBackColor(at, result, c);
    return result;
}

bool CheckFieldRequiredNumber(Session& s, const QcTarget& at, forms::Control& c) {
    // Text such as "abc" gives no number and so files the blank finding, like an empty field.
    const bool result = requiredFinding(s, at, c, !ParseNumber(c.text()));
    SetQCBackColor(at, result, c);
    return result;
}

bool CheckFieldRange(Session& s, const QcTarget& at, const forms::Control& c, double min, double max) {
    const std::optional<double> v = ParseNumber(c.text());
    // With no number, nothing is added, cleared or coloured, and any earlier finding on the field
    // stays.
    if (!v)
        return false;
    return rangeFinding(s, at, c, *v, min, max);
}

bool CheckFieldRequiredAndRange(Session& s, const QcTarget& at, forms::Control& c, double min, double max) {
    const std::optional<double> v = ParseNumber(c.text());
    bool result = requiredFinding(s, at, c, !v);
    // The result is true when either finding was filed, so the colour reflects both rules.
    if (v && rangeFinding(s, at, c, *v, min, max))
        result = true;
    SetQCBackColor(at, result, c);
    return result;
}

bool CheckOptionalFieldRange(Session& s, const QcTarget& at, forms::Control& c, double min, double max) {
    const std::optional<double> v = ParseNumber(c.text());
    if (!v)
        return false;
    const bool result = rangeFinding(s, at, c, *v, min, max);
    SetQCBackColor(at, result, c);
    return result;
}

bool CheckRequiredMinimum(Session& s, const QcTarget& at, const forms::Control& c, float min) {
    const std::optional<double> v = ParseNumber(c.text());
    // This returns early whenever there is no number, so the dereference of v below always has a
    // value.
    if (requiredFinding(s, at, c, !v))
        return true;
    const QString text = MinimumMessage(min);
    // The value goes through NarrowToSingle before it is compared with the float minimum; a value
    // equal to min passes.
    if (NarrowToSingle(*v) < min) {
        AddOrUpdateQCRecord(s, at, c.tag(), text);
        return true;
    }
    ClearQCRecordIfDesc(s, at, c.tag(), text);
    return false;
}

void SetQCBackColor(const QcTarget& at, bool flag, forms::Control& c) {
    if (flag)
        c.setBackColor(QCErrorColor);
    else
        c.setBackColor(at.Editing ? EditableColor : LockedColor);
}

bool IsFieldNotBlank(const forms::Control& c) {
    // Trimming makes a text of only blanks count as blank.
    return !c.text().trimmed().isEmpty();
}

bool IsPositive(const forms::Control& c) {
    const std::optional<double> v = ParseNumber(c.text());
    // Zero, negatives and non-numbers all give false.
    return v && *v > 0;
}

bool CountStructureEquipment(const OpenInventory& inv, const QcLocation& loc) {
    const QString cmplx = NonNullText(loc.CmplxID);
    const QString structNum = NonNullText(loc.StructID);
    // The exact match comes first; ORDER BY rowid LIMIT 1 takes the earliest row when several
    // structures share the IDs.
    QVariant pd = inv.Db->scalar(
        QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = ? AND STRUCT_NUM = ? "
                       "ORDER BY rowid LIMIT 1"),
        {cmplx, structNum});
    // A location holds a Null ID as the empty text: such a structure is checked like any other.
    if (pd.isNull() && (cmplx.isEmpty() || structNum.isEmpty()))
        pd = inv.Db->scalar(
            QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE COALESCE(CMPLX_ID_NUM, '') = ? "
                           "AND COALESCE(STRUCT_NUM, '') = ? ORDER BY rowid LIMIT 1"),
            {cmplx, structNum});
    // A structure with no row throws NoCurrentRecordError, which the calling check procedure
    // receives.
    if (pd.isNull())
        throw db::NoCurrentRecordError();
    const QVariant count = inv.Db->scalar(
        QStringLiteral("SELECT COUNT(ED_ID_AK) AS EquipmentCount FROM ED_EQUIP_DESC WHERE PD_ID_AK = ?"), {pd});
    // COUNT is never Null, so toInt always has a number; any count of 1 or more gives true.
    return count.toInt() >= 1;
}

}  // namespace tulve
