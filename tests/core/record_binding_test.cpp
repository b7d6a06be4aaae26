// The record binding on a real file: what a stored value shows on its control, and what the
// file holds after the user's change is stored, for every stored form.
#include "core/field_checks.h"
#include "core/operator_masks.h"
#include "core/record_binding.h"
#include "core/record_fields.h"
#include "platform/db/recordset.h"
#include "tests/platform/db/db_test_support.h"

#include <QTemporaryDir>

#include <functional>

namespace tulve {
namespace {

using db::test::createFile;
using db::test::errorOf;
using db::test::readFromFile;
using forms::Kind;

// Index 0 is "Yes" and 1 is "No", so choose(1) on a Boolean yes/no stores 0.
const QStringList kYesNo = {QStringLiteral("Yes"), QStringLiteral("No")};
const QStringList kSizes = {QStringLiteral("Small"), QStringLiteral("Large")};

// A file with one row whose column v holds the stored value (SQL text: "NULL", "'I'", "12.5").
struct OneRow {
    QTemporaryDir dir;
    // Built from dir, so dir must be declared first; the file goes away with the temporary
    // directory.
    QString path = dir.filePath(QStringLiteral("binding.db"));
    std::unique_ptr<db::Database> db;
    // Declared after db, so it is destroyed before the database it reads.
    std::unique_ptr<db::Recordset> rs;

    explicit OneRow(const char* stored) {
        // v has no declared type, so each case's literal is inserted as written: a text, a number
        // or NULL.
        createFile(path, {QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, v)"),
                          QStringLiteral("INSERT INTO T (id, v) VALUES (1, %1)").arg(QString::fromLatin1(stored))});
        db = db::Database::open(path);
        rs = std::make_unique<db::Recordset>(*db, QStringLiteral("T"));
        // Positions the recordset on the single row the load reads and the store writes.
        rs->moveFirst();
    }
    // Reads the file through a separate read, so it shows what update() actually wrote.
    QVariant stored() const { return readFromFile(path, QStringLiteral("SELECT v FROM T")); }
};

// A screen with one bound control, emptied as a screen's initialise empties it.
struct OneField {
    forms::Form form{QStringLiteral("frmTest")};
    BoundField field;
    // A reference into form, so form and field must be declared before it.
    forms::Control& c;
    explicit OneField(BoundField f) : field(std::move(f)), c(AddBoundField(form, field)) {
        // The month status load shows or hides this label, so the form must have it.
        form.add(Kind::Label, QStringLiteral("lblNoEmissions"));
        // Masked boxes start from their empty mask text, which is what a box showing no value
        // holds.
        if (c.kind() == Kind::MaskedEdit)
            c.setText(c.emptyMaskText());
    }
};

// One control, txtValue, bound to column v.
BoundField bound(Kind kind, Stored stored, QStringList items = {}) {
    return {.control = QStringLiteral("txtValue"), .kind = kind, .column = QStringLiteral("v"), .stored = stored,
            .items = std::move(items)};
}

struct RoundTrip {
    const char* name;
    BoundField field;
    const char* stored;   // SQL literal in the file before the load
    const char* shown;    // the control's text after the load
    std::function<void(forms::Control&)> change;   // what the user does; nothing when empty
    const char* after;    // the value in the file after the store; nullptr: Null
    RecordValues::Cut cut = RecordValues::Cut::None;
};

auto type(const char* text) {
    return [text](forms::Control& c) { c.setText(QString::fromUtf8(text)); };
}
// An index of -1 leaves nothing chosen.
auto choose(int index) {
    return [index](forms::Control& c) { c.setListIndex(index); };
}

TEST(RecordBinding, EachStoredFormShowsItsValueAndStoresTheChange) {
    BoundField pickOnly = bound(Kind::ComboBox, Stored::Text, kSizes);
    BoundField cut5 = bound(Kind::TextBox, Stored::TrimmedText);
    // Loads cut the text to 5 characters; stores cut only when asked with Cut::ToLength.
    cut5.length = 5;
    BoundField phone = bound(Kind::MaskedEdit, Stored::TrimmedText);
    phone.mask = kPhoneMask;
    BoundField code = bound(Kind::ComboBox, Stored::Code, kSizes);
    code.codes = {QStringLiteral("S"), QStringLiteral("L")};
    BoundField status = bound(Kind::CheckBox, Stored::MonthStatus);
    // Position 0 is an empty item, and Null loads as position 1, "Caisson".
    BoundField position = bound(Kind::ComboBox, Stored::ListPosition, {QString(), QStringLiteral("Caisson")});
    position.nullPosition = 1;
    BoundField comment = bound(Kind::TextBox, Stored::Text);
    comment.converter = &converters::EmptyBoxForNull();
    BoundField key = bound(Kind::TextBox, Stored::Text);
    key.entry = Entry::Shown;

    // Worked rows: "1,234.5" stores 1234.5 and text that is not a number stores Null. An untouched
    // 8-character load shows "ABCDE" and stores it back. "  1234567 " with ToLength is trimmed and
    // then cut to "12345". A value the phone mask cannot show is kept untouched, and a code not in
    // the list shows nothing and keeps "X".
    const RoundTrip cases[] = {
        {"number", bound(Kind::TextBox, Stored::Number), "12.5", "12.5", type("1,234.5"), "1234.5"},
        {"number, not a number", bound(Kind::TextBox, Stored::Number), "7", "7", type("12abc"), nullptr},
        {"number, Null", bound(Kind::TextBox, Stored::Number), "NULL", "", {}, nullptr},
        {"text kept untrimmed", bound(Kind::TextBox, Stored::Text), "'EI'", "EI", type("  Eugene  "), "  Eugene  "},
        {"text emptied is Null", bound(Kind::TextBox, Stored::Text), "'EI'", "EI", type(""), nullptr},
        {"trimmed text", bound(Kind::TextBox, Stored::TrimmedText), "NULL", "", type("  Gulf  "), "Gulf"},
        {"trimmed blanks are an empty text", bound(Kind::TextBox, Stored::TrimmedText), "'Gulf'", "Gulf", type("   "),
         ""},
        {"trimmed text emptied is Null", bound(Kind::TextBox, Stored::TrimmedText), "'Gulf'", "Gulf", type(""),
         nullptr},
        {"a load cuts to the length", cut5, "'ABCDEFGH'", "ABCDE", {}, "ABCDE"},
        {"a store without cut keeps the typed length", cut5, "NULL", "", type("1234567"), "1234567"},
        {"a store with cut cuts after trimming", cut5, "NULL", "", type("  1234567 "), "12345",
         RecordValues::Cut::ToLength},
        {"masked box", phone, "'(504) 555 - 0100 ext ____'", "(504) 555 - 0100 ext ____", {},
         "(504) 555 - 0100 ext ____"},
        {"masked box keeps what its mask cannot show", phone, "'5045550100'", "(___) ___ - ____ ext ____", {},
         "5045550100"},
        {"masked box typed over", phone, "'5045550100'", "(___) ___ - ____ ext ____",
         type("(504) 555 - 0199 ext ____"), "(504) 555 - 0199 ext ____"},
        {"yes/no as Boolean", bound(Kind::ComboBox, Stored::YesNoBoolean, kYesNo), "-1", "Yes", choose(1), "0"},
        {"yes/no as Boolean, nothing chosen", bound(Kind::ComboBox, Stored::YesNoBoolean, kYesNo), "0", "No",
         choose(-1), nullptr},
        {"yes/no as text", bound(Kind::ComboBox, Stored::YesNoText, kYesNo), "'No'", "No", choose(0), "Yes"},
        {"pick-only list keeps a text none of its items", pickOnly, "'Medium'", "", {}, "Medium"},
        {"pick-only list chosen", pickOnly, "'Medium'", "", choose(1), "Large"},
        {"code", code, "'S'", "Small", choose(1), "L"},
        {"code, nothing chosen keeps the code", code, "'X'", "", {}, "X"},
        {"list position", position, "0", "", choose(1), "1"},
        {"list position for Null", position, "NULL", "Caisson", {}, "1"},
        {"converter: Null empties the box", comment, "NULL", "", {}, nullptr},
        {"a key is never stored", key, "'A1'", "A1", type("B2"), "A1"},
    };
    for (const RoundTrip& row : cases) {
        SCOPED_TRACE(row.name);
        OneRow file(row.stored);
        OneField screen(row.field);
        // Leftover text in the box shows that the converter's load actively empties it for Null.
        if (row.field.converter)
            screen.c.setText(QStringLiteral("left from another record"));
        RecordValues values;
        values.load(screen.form, screen.field, *file.rs);
        EXPECT_EQ(screen.c.text().toStdString(), row.shown);
        if (row.change)
            row.change(screen.c);
        // The store writes into an open edit, and update() commits it to the file.
        db::PendingEdit edit(*file.rs);
        values.store(screen.form, {&screen.field, 1}, FieldMode::Description, *file.rs, row.cut);
        edit.update();
        const QVariant after = file.stored();
        // A nullptr expectation means the column must be Null; otherwise its text must match.
        EXPECT_EQ(after.isNull(), row.after == nullptr);
        if (row.after) {
            EXPECT_EQ(after.toString().toStdString(), row.after);
        }
    }
}

// Stored 'I' ticks the box and shows the notice; 'A' and Null leave both off. Ticking stores 'I'
// and unticking stores 'A', so Null becomes 'I' when ticked.
TEST(RecordBinding, TheMonthStatusTicksItsBoxAndShowsTheNotice) {
    struct Case {
        const char* stored;
        int ticked;
        const char* after;   // the file after the box is ticked the other way
    };
    for (const Case& t : {Case{"'I'", 1, "A"}, Case{"'A'", 0, "I"}, Case{"NULL", 0, "I"}}) {
        SCOPED_TRACE(t.stored);
        OneRow file(t.stored);
        OneField screen(bound(Kind::CheckBox, Stored::MonthStatus));
        RecordValues values;
        values.load(screen.form, screen.field, *file.rs);
        EXPECT_EQ(screen.c.value(), t.ticked);
        EXPECT_EQ(screen.form[QStringLiteral("lblNoEmissions")].visible(), t.ticked == 1);
        screen.c.setValue(1 - t.ticked);
        db::PendingEdit edit(*file.rs);
        values.store(screen.form, {&screen.field, 1}, FieldMode::Description, *file.rs);
        edit.update();
        EXPECT_EQ(file.stored().toString().toStdString(), t.after);
    }
}

// A stored position the list does not have stops nothing: the list shows no choice, and a
// save while it still shows none keeps the stored position.
TEST(RecordBinding, AListPositionTheListDoesNotHaveShowsNoChoiceAndIsKept) {
    // Position 5 is beyond the two items, so the list shows no choice. Storing while it shows none
    // keeps 5, and choosing index 1 then stores 1.
    OneRow file("5");
    OneField screen(bound(Kind::ComboBox, Stored::ListPosition, kYesNo));
    RecordValues values;
    values.load(screen.form, screen.field, *file.rs);
    EXPECT_EQ(screen.c.listIndex(), -1);
    {
        db::PendingEdit edit(*file.rs);
        values.store(screen.form, {&screen.field, 1}, FieldMode::Description, *file.rs);
        edit.update();
    }
    EXPECT_EQ(file.stored().toInt(), 5);
    screen.c.setListIndex(1);
    {
        db::PendingEdit edit(*file.rs);
        values.store(screen.form, {&screen.field, 1}, FieldMode::Description, *file.rs);
        edit.update();
    }
    EXPECT_EQ(file.stored().toInt(), 1);
}

// Not editable: a text box is locked but stays enabled, and a masked box is disabled and coloured
// LockedColor. Editable again: the masked box is re-enabled and coloured EditableColor.
TEST(RecordBinding, TheLookOfAnInputFollowsItsKind) {
    forms::Form form(QStringLiteral("frmTest"));
    forms::Control& box = form.add(Kind::TextBox, QStringLiteral("txtBox"));
    forms::Control& masked = form.add(Kind::MaskedEdit, QStringLiteral("txtMasked"));
    ShowEditable(box, false);
    ShowEditable(masked, false);
    EXPECT_TRUE(box.locked());
    EXPECT_TRUE(box.enabled());
    EXPECT_FALSE(masked.enabled());   // a masked box cannot be locked: it is disabled
    EXPECT_EQ(masked.backColor(), LockedColor);
    ShowEditable(masked, true);
    EXPECT_TRUE(masked.enabled());
    EXPECT_EQ(masked.backColor(), EditableColor);
}

// The tables the exports and reports will read: every field is named and bound to a column
// of its record, and each Tag is one field's (the structure's keys and the first exemption list
// have none).
TEST(RecordBinding, TheRecordTablesNameTheirFieldsOnce) {
    // For each table: every field has a column, no control name repeats, and no non-empty Tag
    // repeats.
    for (std::span<const BoundField> table : {OperatorFields(), RegistrationFields(), StructureFields()}) {
        QStringList controls, tags;
        for (const BoundField& f : table) {
            SCOPED_TRACE(f.control.toStdString());
            EXPECT_FALSE(f.column.isEmpty());
            EXPECT_FALSE(controls.contains(f.control));
            controls << f.control;
            if (!f.tag.isEmpty()) {
                EXPECT_FALSE(tags.contains(f.tag));
                tags << f.tag;
            }
        }
    }
    // The column name can differ from what the control name suggests, and the caption's leading
    // blanks are kept.
    EXPECT_EQ(FindField(StructureFields(), QStringLiteral("txtSTRUCTURE_SalesGasC8Content"))->column,
              QStringLiteral("SalesGasC8PlusContent"));
    EXPECT_EQ(FindField(RegistrationFields(), QStringLiteral("txtUSER_Zip"))->length, 15);
    EXPECT_EQ(FindField(OperatorFields(), QStringLiteral("txtUSER_Fax"))->caption, QStringLiteral("     Fax:"));
}

}  // namespace
}  // namespace tulve
