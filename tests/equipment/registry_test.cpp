// Every registered equipment type's table checked against itself, the table of the types and
// the schema, so that a new type's rows cannot name a control, column or code that is not there.
#include "equipment/engine.h"
#include "equipment/flares_vents_tanks/fla.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace tulve {
namespace {

// What is wrong with a type's table, one text per fault.
QStringList tableProblems(const EquipmentScreenType& t, db::Database& db) {
    // Faults are collected rather than returned at the first, so one run lists every fault of the
    // table; the problem lambda prefixes each text with the type's code and a colon.
    QStringList problems;
    const ScreenSettings& st = t.settings;
    // An unknown code ends the check with this one text, without the code prefix, because every
    // later step needs the type, for descriptionOnly, and the ED_ and EA_ tables named after the
    // code.
    const EquipType* type = FindEquipType(st.code);
    if (!type)
        return {QStringLiteral("the code ") + st.code + QStringLiteral(" is none of the sixteen")};
    auto problem = [&](const QString& text) { problems << st.code + QStringLiteral(": ") + text; };

    // Maps each control name to its field; emplace keeps the first field of a name, so a later
    // duplicate is reported and every lookup below sees only the first.
    std::map<QString, const ScreenField*> fields;
    for (const ScreenField& f : t.fields)
        if (!fields.emplace(f.bound.control, &f).second)
            problem(QStringLiteral("two fields named ") + f.bound.control);
    auto isField = [&](const QString& name) { return fields.count(name) != 0; };
    // Reports a name that is no field of this table; where names the check group, rule or load
    // order that used it, so the text shows where to look.
    auto needField = [&](const QString& name, const QString& where) {
        if (!isField(name))
            problem(where + QStringLiteral(" names no field: ") + name);
    };
    // A Condition can read several controls, and each must be a field of this table.
    auto needFields = [&](const Condition& c, const QString& where) {
        for (const QString& name : c.controls())
            needField(name, where);
    };

    // resultsPage indexes st.pages: with 3 pages, 0 to 2 pass and -1 or 3 are reported.
    if (st.resultsPage < 0 || st.resultsPage >= st.pages.size())
        problem(QStringLiteral("the findings page is not a page"));
    const QString descTable = QStringLiteral("ED_") + st.code;
    const QString actvTable = QStringLiteral("EA_") + st.code;
    const QStringList descColumns = db.columns(descTable);
    // A type described only has no activity table, so its activity columns stay empty and any
    // field stored in TypeActivity on such a type is reported as no column.
    const QStringList actvColumns = type->descriptionOnly() ? QStringList() : db.columns(actvTable);
    // EA_EQUIP_ACTV is the month table used by fields whose source is neither of the type's own
    // tables; PA_PLATFORM_ACTV is read only for structure-total checks.
    const QStringList monthColumns = db.columns(QStringLiteral("EA_EQUIP_ACTV"));
    const QStringList structureMonthColumns = db.columns(QStringLiteral("PA_PLATFORM_ACTV"));
    // The numbers of a table: its REAL and INTEGER columns.
    auto numberColumns = [&db](const QString& table) {
        QStringList names;
        db.forEachRow(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE type IN ('REAL', 'INTEGER')"), {table},
                      [&](const db::Row& row) { names << row.at(0).toString(); });
        return names;
    };
    const QStringList descNumbers = numberColumns(descTable);
    const QStringList actvNumbers = type->descriptionOnly() ? QStringList() : numberColumns(actvTable);
    const QStringList monthNumbers = numberColumns(QStringLiteral("EA_EQUIP_ACTV"));
    // Tags are compared trimmed, so "Flow" and "Flow " count as one Tag; a field marked sharedTag
    // is neither checked nor recorded, so it may repeat a Tag.
    std::set<QString> tags;
    for (const ScreenField& f : t.fields) {
        const BoundField& b = f.bound;
        // The same index rule as the findings page, for each field.
        if (b.page < 0 || b.page >= st.pages.size())
            problem(b.control + QStringLiteral(" is on no page"));
        if (!b.tag.isEmpty() && !f.sharedTag && !tags.insert(b.tag.trimmed()).second)
            problem(QStringLiteral("the Tag \"") + b.tag + QStringLiteral("\" is given twice"));
        // A field stored as a code needs one code for each item: 4 items and 3 codes is reported.
        // A list that fills its items at run time lists none in the table, so it is not counted.
        if (b.stored == Stored::Code && !f.runTimeItems && b.codes.size() != b.items.size())
            problem(b.control + QStringLiteral(" has ") + QString::number(b.items.size()) +
                    QStringLiteral(" items and ") + QString::number(b.codes.size()) + QStringLiteral(" codes"));
        if (f.runTimeItems && !b.items.isEmpty())
            problem(b.control + QStringLiteral(" fills its items at run time but lists some"));
        // A monthly field would have no activity table to be stored in on a type described only.
        if (b.mode == FieldMode::Activity && type->descriptionOnly())
            problem(b.control + QStringLiteral(" is monthly on a type described only"));
        // Every box and list the user sees says what it holds; a check box or option carries
        // its caption itself.
        if (!f.hidden && (b.kind == forms::Kind::TextBox || b.kind == forms::Kind::ComboBox) && b.caption.isEmpty())
            problem(b.control + QStringLiteral(" has no label"));
        // A field without a column stores nothing in a table, so the column checks below do not
        // apply to it.
        if (b.column.isEmpty())
            continue;
        // The source picks the table: the type's description table, the type's activity table, or
        // otherwise the shared month table EA_EQUIP_ACTV.
        const QString table = f.source == Source::TypeDescription ? descTable
                              : f.source == Source::TypeActivity  ? actvTable
                                                                  : QStringLiteral("EA_EQUIP_ACTV");
        const QStringList& columns = f.source == Source::TypeDescription ? descColumns
                                     : f.source == Source::TypeActivity  ? actvColumns
                                                                         : monthColumns;
        if (!columns.contains(b.column))
            problem(b.control + QStringLiteral(" is stored in ") + table + QLatin1Char('.') + b.column +
                    QStringLiteral(", which is no column"));
        // A box that stores its text in a number column would keep "abc" where the checks and
        // the exports expect a number or Null; a table row that forgets .stored does that.
        const QStringList& numbers = f.source == Source::TypeDescription ? descNumbers
                                     : f.source == Source::TypeActivity  ? actvNumbers
                                                                         : monthNumbers;
        // A converter decides itself what is saved, so only fields that save their text, raw or
        // trimmed, are held against number columns.
        if (!b.converter && (b.stored == Stored::Text || b.stored == Stored::TrimmedText) &&
            numbers.contains(b.column))
            problem(b.control + QStringLiteral(" stores its text in the number column ") + table + QLatin1Char('.') +
                    b.column);
    }
    // Each check row must name a field, and the group's name is what the fault text reports.
    for (const CheckGroup& g : t.checks) {
        for (const FieldCheck& c : g.rows) {
            needField(c.control, g.name);
            // A structure-total step names a column of the structure's month (none: a limit of
            // 0), any other a field.
            if (c.rule == Rule::StructureTotal) {
                if (!c.other.isEmpty() && !structureMonthColumns.contains(c.other))
                    problem(g.name + QStringLiteral(" compares with no structure column: ") + c.other);
            } else if (!c.other.isEmpty()) {
                // Any other rule compares the field with a second field, which must exist too.
                needField(c.other, g.name);
            }
            // The row's when condition must also read only fields.
            needFields(c.when, g.name);
        }
    }
    // An enabling rule must name only fields, both in the controls it switches and in its
    // condition.
    for (const EnablingRule& r : t.rules) {
        for (const QString& name : r.controls)
            needField(name, QStringLiteral("the rule ") + r.name);
        needFields(r.when, QStringLiteral("the rule ") + r.name);
    }
    // An empty focus name means none is set; otherwise the name must be a field of the given mode,
    // unless unlockBothModes lets a field of either mode take the focus.
    auto needFocus = [&](const QString& name, FieldMode mode, const char* which) {
        if (name.isEmpty())
            return;
        auto it = fields.find(name);
        if (it == fields.end() || (it->second->bound.mode != mode && !st.unlockBothModes))
            problem(QString::fromLatin1(which) + QStringLiteral(" focus is no input of its mode: ") + name);
    };
    needFocus(st.focusDescription, FieldMode::Description, "the Description Edit Mode");
    needFocus(st.focusActivity, FieldMode::Activity, "the Activity Edit Mode");
    // Only steps of kind Field name a control; other load steps are not checked here.
    for (const LoadStep& step : st.loadOrder)
        if (step.what == LoadStep::What::Field)
            needField(step.name, QStringLiteral("the load order"));
    return problems;
}

// What is wrong with a type's screen as built from its table, one text per fault: every field
// is there with the Tag its findings are filed under, on its page, behind its label.
QStringList screenProblems(const EquipmentScreenType& t, const forms::Form& screen) {
    QStringList problems;
    auto problem = [&](const QString& text) { problems << t.settings.code + QStringLiteral(": ") + text; };
    // Each field of the table is looked up on the built screen by its control name.
    for (const ScreenField& f : t.fields) {
        const BoundField& b = f.bound;
        // has is asked before the lookup so that a missing control gives a fault text, not a
        // failed lookup.
        const forms::Control* c = screen.has(b.control) ? &screen[b.control] : nullptr;
        if (!c) {
            problem(b.control + QStringLiteral(" is not on the screen"));
            continue;
        }
        // The Tag is compared exactly, untrimmed, since findings are filed under it.
        if (c->tag() != b.tag)
            problem(b.control + QStringLiteral(" has the Tag \"") + c->tag() + QStringLiteral("\" instead of \"") +
                    b.tag + QStringLiteral("\""));
        // Only a field without a parent has its page compared with the control's.
        if (b.parent.isEmpty() && c->page() != b.page)
            problem(b.control + QStringLiteral(" is on page ") + QString::number(c->page()) +
                    QStringLiteral(" instead of ") + QString::number(b.page));
        // A field without caption has no label to find, and a check box or option carries its
        // caption itself.
        if (b.caption.isEmpty() || b.kind == forms::Kind::CheckBox || b.kind == forms::Kind::OptionButton)
            continue;
        const QString labelName = LabelName(b);
        const forms::Control* label = screen.has(labelName) ? &screen[labelName] : nullptr;
        QString caption = b.caption;
        // A trailing colon is dropped before the label's caption is compared: a caption "Volume
        // Flared:" with unit "MMscf" needs a label starting with "Volume Flared" and containing
        // "(MMscf)".
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        if (!label || !label->caption().startsWith(caption) ||
            (!b.unit.isEmpty() && !label->caption().contains(QStringLiteral("(") + b.unit + QStringLiteral(")"))))
            problem(b.control + QStringLiteral(" is not behind its label ") + labelName);
        else if (label->page() != c->page())
            problem(labelName + QStringLiteral(" is on another page than ") + b.control);
    }
    return problems;
}

TEST(EquipmentRegistry, EveryRegisteredTypesTableAgreesWithItselfAndTheSchema) {
    test::AppFixture app;
    auto db = app.openDirect();
    // Counts the types that have a registered module; the last check needs at least one, so an
    // empty registry cannot pass unnoticed.
    int registered = 0;
    for (const EquipType& type : EquipTypes()) {
        const QString code = type.codeText();
        // Types in EquipTypes that have no registered module are skipped.
        if (!app.s.services.equipment.has(code))
            continue;
        ++registered;
        SCOPED_TRACE(code.toStdString());
        std::unique_ptr<EquipmentModule> module = app.s.services.equipment.create(code, app.s);
        auto* screen = dynamic_cast<EquipmentScreen*>(module.get());
        // ASSERT_NE returns from the whole test, so one type that is not an EquipmentScreen stops
        // the checks of the types after it.
        ASSERT_NE(screen, nullptr) << "every type is the engine over its table";
        EXPECT_EQ(screen->type().settings.code, code);
        // The built screen's name must be "frm" followed by the type's suffix.
        EXPECT_EQ(module->screen().name(), QStringLiteral("frm") + QString::fromLatin1(type.suffix));
        // Each helper returns an empty list when nothing is wrong, so a failure prints every fault
        // text with the type's code.
        EXPECT_EQ(tableProblems(screen->type(), *db), QStringList());
        EXPECT_EQ(screenProblems(screen->type(), module->screen()), QStringList());
    }
    EXPECT_GE(registered, 1);
}

// A list that takes typed text must store it as typed: a text that the save would drop could
// pass a check and be lost. So a list stored as a code (or any form a typed text does not
// survive) is pick-only, on every type.
TEST(EquipmentRegistry, EveryListThatTakesTypedTextStoresItAndEveryCodeListIsPickOnly) {
    test::AppFixture app;
    // Every editable list is given this same text and must give it back unchanged.
    const QString typed = QStringLiteral("Typed 42");
    int codeLists = 0;
    int editableLists = 0;
    for (const EquipType& type : EquipTypes()) {
        const QString code = type.codeText();
        if (!app.s.services.equipment.has(code))
            continue;
        std::unique_ptr<EquipmentModule> module = app.s.services.equipment.create(code, app.s);
        auto* screen = dynamic_cast<EquipmentScreen*>(module.get());
        ASSERT_NE(screen, nullptr);
        for (const ScreenField& f : screen->type().fields) {
            if (f.bound.kind != forms::Kind::ComboBox)
                continue;
            SCOPED_TRACE((code + QLatin1Char(' ') + f.bound.control).toStdString());
            forms::Control& c = module->screen()[f.bound.control];
            // Every list stored as a code must be a drop-down list, which only offers its items.
            if (f.bound.stored == Stored::Code) {
                ++codeLists;
                EXPECT_TRUE(c.dropDownList()) << "a list stored as a code takes typed text";
            }
            // Pick-only lists take no typed text, so there is nothing more to test for them.
            if (c.dropDownList())
                continue;
            ++editableLists;
            c.setText(typed);
            // The text is read back the way the save path reads it: through the field's converter
            // when it has one, else through StoredValueOf with its stored form and codes; an empty
            // optional counts as not stored.
            const std::optional<QVariant> stored =
                f.bound.converter ? f.bound.converter->save(c) : StoredValueOf(c, f.bound.stored, f.bound.codes);
            EXPECT_TRUE(stored && stored->toString() == typed) << "a typed text is not stored";
        }
    }
    // The lower bounds keep the test from passing by finding no lists of either kind.
    EXPECT_GE(codeLists, 30);
    EXPECT_GE(editableLists, 1);
}

TEST(EquipmentRegistry, TheTableCheckFindsWhatIsWrong) {
    test::AppFixture app;
    auto db = app.openDirect();
    // Starts from the flare's table and breaks it in six ways, each of which must give exactly one
    // fault text.
    EquipmentScreenType t = FlareScreenType();
    for (ScreenField& f : t.fields) {
        if (f.bound.control == QLatin1String("cmbFLA_FlareSmoke"))
            f.bound.codes.removeLast();
        if (f.bound.control == QLatin1String("txtFLA_StackAngle"))
            f.bound.tag = QStringLiteral("Stack Outlet Elevation");
        if (f.bound.control == QLatin1String("txtFLA_VolFlared"))
            f.bound.column = QStringLiteral("VOL_VENTED");
    }
    // A check row naming a control that no field has.
    t.checks.front().rows.push_back({.control = QStringLiteral("txtFLA_Nothing")});
    // The first rule's condition now reads cmbFLA_Pilot, which is no field of the table.
    t.rules.front().when = Condition::Shows(QStringLiteral("cmbFLA_Pilot"), QStringLiteral("Yes"));
    // By the expected texts txtFLA_ConcH2S is a description field, stored in ED_FLA, so it cannot
    // be the focus of the Activity Edit Mode.
    t.settings.focusActivity = QStringLiteral("txtFLA_ConcH2S");
    // The texts come in the order the checks run: fields, check groups, rules, then focus.
    EXPECT_EQ(tableProblems(t, *db),
              (QStringList{"FLA: cmbFLA_FlareSmoke has 4 items and 3 codes",
                           "FLA: the Tag \"Stack Outlet Elevation\" is given twice",
                           "FLA: txtFLA_VolFlared is stored in EA_FLA.VOL_VENTED, which is no column",
                           "FLA: CheckFLAFields names no field: txtFLA_Nothing",
                           "FLA: the rule PilotFeedRate names no field: cmbFLA_Pilot",
                           "FLA: the Activity Edit Mode focus is no input of its mode: txtFLA_ConcH2S"}));
    t.settings.code = QStringLiteral("XYZ");
    // With an unknown code only that one text comes back, and the other five faults go unreported.
    EXPECT_EQ(tableProblems(t, *db), QStringList{"the code XYZ is none of the sixteen"});

    // A fresh copy of the table, so that this single fault is the only one.
    EquipmentScreenType unlabelled = FlareScreenType();
    for (ScreenField& f : unlabelled.fields)
        if (f.bound.control == QLatin1String("txtFLA_ConcH2S"))
            f.bound.caption.clear();
    EXPECT_EQ(tableProblems(unlabelled, *db), QStringList{"FLA: txtFLA_ConcH2S has no label"});

    // Storing a number field as plain text must be caught against the column's declared type.
    EquipmentScreenType asText = FlareScreenType();
    for (ScreenField& f : asText.fields)
        if (f.bound.control == QLatin1String("txtFLA_ConcH2S"))
            f.bound.stored = Stored::Text;
    EXPECT_EQ(tableProblems(asText, *db),
              QStringList{"FLA: txtFLA_ConcH2S stores its text in the number column ED_FLA.CONC_H2S"});
}

// The flare's screen as built, held against a table that says otherwise.
TEST(EquipmentRegistry, TheScreenCheckFindsWhatTheTableDoesNotGive) {
    test::AppFixture app;
    std::unique_ptr<EquipmentModule> module = app.s.services.equipment.create(QStringLiteral("FLA"), app.s);
    EquipmentScreenType t = FlareScreenType();
    // The unchanged table agrees with the built screen, so each text below comes from one of the
    // edits.
    EXPECT_EQ(screenProblems(t, module->screen()), QStringList());
    for (ScreenField& f : t.fields) {
        if (f.bound.control == QLatin1String("txtFLA_ConcH2S"))
            f.bound.tag = QStringLiteral("H2S");
        // By the expected text the control is on page 0.
        if (f.bound.control == QLatin1String("txtFLA_StackAngle"))
            f.bound.page = 1;
        // A unit the label's caption does not show in brackets.
        if (f.bound.control == QLatin1String("txtFLA_VolFlared"))
            f.bound.unit = QStringLiteral("MMscf");
        // Points the field at a label name whose caption does not match it.
        if (f.bound.control == QLatin1String("txtFLA_Comments"))
            f.bound.labelName = QStringLiteral("lblFLA_Remarks");
    }
    // A field that has no control on the screen.
    t.fields.push_back({.bound = {.control = QStringLiteral("txtFLA_Nothing"), .stored = Stored::Number, .page = 0}});
    EXPECT_EQ(screenProblems(t, module->screen()),
              (QStringList{"FLA: txtFLA_ConcH2S has the Tag \"Flare Gas H2S Concentration\" instead of \"H2S\"",
                           "FLA: txtFLA_StackAngle is on page 0 instead of 1",
                           "FLA: txtFLA_VolFlared is not behind its label lblFLA_VolFlared",
                           "FLA: txtFLA_Comments is not behind its label lblFLA_Remarks",
                           "FLA: txtFLA_Nothing is not on the screen"}));
}

}  // namespace
}  // namespace tulve
