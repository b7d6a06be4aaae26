#pragma once

// Builders of the rows that most type tables are made of, so that a table reads as the list of
// its fields and checks.

#include "equipment/engine.h"

namespace tulve::rows {

// A number box of the type's description row, on the first page unless another is given.
inline ScreenField DescriptionNumber(const char* control, const char* tag, const char* caption, const char* column,
                                     Place place = {}, int page = 0) {
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromUtf8(caption),
                      .tag = QString::fromUtf8(tag), .column = QString::fromLatin1(column), .stored = Stored::Number,
                      .page = page},
            .place = place};
}

// A number box of the type's monthly row.
inline ScreenField MonthlyNumber(const char* control, const char* tag, const char* caption, const char* column,
                                 Place place = {}) {
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromLatin1(caption),
                      .tag = QString::fromLatin1(tag), .mode = FieldMode::Activity,
                      .column = QString::fromLatin1(column), .stored = Stored::Number, .page = 0},
            .source = Source::TypeActivity, .place = place};
}

// The month's "No Emissions to Report" box in the status frame.
inline ScreenField MonthStatus(const QString& control) {
    return {.bound = {.control = control, .kind = forms::Kind::CheckBox,
                      .caption = QStringLiteral("No Emissions to Report"), .mode = FieldMode::Activity,
                      .column = QStringLiteral("EA_STATUS"), .stored = Stored::MonthStatus,
                      .parent = QStringLiteral("Frame1"), .page = 0, .boxAt = {120, 180, 2700, 285}},
            .source = Source::EquipmentMonth};
}

// A value of the description row that the screen never shows: it passes from the load to the
// save through its converter.
inline ScreenField HiddenBox(const QString& control, const char* column, const Converter& converter) {
    return {.bound = {.control = control, .column = QString::fromLatin1(column), .stored = Stored::Number,
                      .converter = &converter, .page = 0},
            .hidden = true};
}

// What a month's comments box may have of its own.
struct CommentsOptions {
    int maxLength = 0;   // 0: no limit
    QString caption = QStringLiteral("Comments:");
    QString tag{};
};

// The month's comments: a multi-line text box stored as the month's comment text.
inline ScreenField MonthComments(const QString& control, forms::Geometry labelAt, forms::Geometry boxAt,
                                 const CommentsOptions& o = {}) {
    return {.bound = {.control = control, .caption = o.caption, .tag = o.tag, .mode = FieldMode::Activity,
                      .column = QStringLiteral("EA_COMNT_TXT"), .stored = Stored::Text, .multiLine = true, .page = 0,
                      .labelAt = labelAt, .boxAt = boxAt}, .source = Source::EquipmentMonth,
            .maxLength = o.maxLength};
}

// A required number within inclusive bounds; while `when` does not hold, the field's finding
// stays as it is.
inline FieldCheck RequiredRange(FieldMode mode, const char* control, double min, double max,
                                const Condition& when = {}) {
    return {.mode = mode, .control = QString::fromLatin1(control), .rule = Rule::RequiredRange, .min = min,
            .max = max, .when = when, .off = FieldCheck::WhenOff::KeepFinding};
}

// A description box whose text is no number is emptied before it is checked.
inline FieldCheck EmptyNonNumeric(const char* control) {
    return {.control = QString::fromLatin1(control), .rule = Rule::EmptyNonNumeric};
}

// A description value above its rated maximum, compared only with both boxes filled; the
// finding turns the box light red, its absence leaves the colour as the steps before set it.
inline FieldCheck ExceedsMaximum(const char* value, const char* maximum, const char* message) {
    return {.control = QString::fromLatin1(value), .rule = Rule::Greater, .off = FieldCheck::WhenOff::ClearOwnMessage,
            .other = QString::fromLatin1(maximum), .message = QString::fromLatin1(message), .colourOnlyRaised = true};
}

}  // namespace tulve::rows
