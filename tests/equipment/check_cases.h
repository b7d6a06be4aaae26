#pragma once

// A table of check cases for one equipment type: values stored before the start, values typed
// while editing, then "Run QC"; each case names the one field whose finding (or none) it
// expects, and no other field may have a finding.

#include "core/qc_store.h"
#include "tests/equipment/equipment_fixture.h"

#include <functional>
#include <vector>

namespace tulve::test {

struct CheckCase {
    const char* name;
    bool monthly;                                             // Activity Edit Mode, month 1
    std::vector<std::pair<const char*, const char*>> typed;   // box or list, text or item ("" = none)
    const char* control;                                      // the field under check
    QString finding;                                          // empty: no finding at all
    const char* stored = nullptr;                             // description columns set before the start
    QString earlier{};   // a finding of the field standing before the run, which the run removes
    // After a run with a finding: entries typed next that pass or that put the rule out of
    // play, for the QC that follows to remove the finding (none: the typed boxes get back
    // what they showed before).
    std::vector<std::pair<const char*, const char*>> corrected{};
};

inline void PrintTo(const CheckCase& k, std::ostream* os) {
    *os << k.name;
}

inline QString rangeFinding(const char* bounds) {
    return QStringLiteral("Value not in expected range (") + QString::fromLatin1(bounds) + QLatin1Char(')');
}

inline const QString kBlankFinding = QStringLiteral("Required field left blank");

// The routing component's description columns vented locally, with outlet, flare and control
// values that pass every check (for setDescs).
inline const char* const kValidLocalVent =
    "EMIS_DEST = 'VL', EXH_OUT_HGT = 50, EXH_OUT_INNER_DIAM = 4, EXH_OUT_EXIT_VEL = 10, EXH_OUT_EXIT_TEMP = 100, "
    "EXH_OUT_ANGLE = 90, FLA_FEED_RATE = 100, FLA_COMBUST_TEMP = 1500, FLA_EFFIC = 98, CTRL_TECH = 'NONE', "
    "OTH_CTRL_DEVICE = 0";

using Entries = std::vector<std::pair<const char*, const char*>>;

// Files a finding on a field of the shown record through the QC store, as an earlier "Run QC"
// did (a row written to the file behind the store's back would stay unseen until it requeries).
inline void FileEarlierFinding(EquipmentInventory& inv, const char* control, const QString& message) {
    AddOrUpdateQCRecord(inv.s, QcTarget::Of(inv.s.nav.CurrentLocation, inv.s.nav.EditMode), inv.c(control).tag(),
                        message);
}

// One run of a case on the shown record: the entries typed while editing (what each box or
// list showed before is kept), "Run QC", and then the correction that must leave the field
// without a finding. Every case runner of the types ends this way, so that a rule which keeps
// a finding after its value was corrected or its condition went away fails its cases.
class CaseRun {
public:
    CaseRun(EquipmentInventory& inv, bool monthly) : inv_(inv), monthly_(monthly) {}

    void enter(const Entries& typed) {
        typed_ = typed;
        for (const auto& [name, text] : typed)
            before_.emplace_back(name, inv_.c(name).text());
        for (const auto& [name, text] : typed)
            inv_.enter(name, QString::fromUtf8(text));
    }

    // After a run that filed a finding on `control`: the values corrected and "Run QC" again
    // on the same record leaves no finding at all (the QC table, the count, the list). A case
    // that typed nothing is corrected by cancelling and storing the values that pass
    // (storeValid); one that typed is corrected by `corrected` when given (a value or a
    // condition that puts the rule out of play), else by typing back what the boxes showed.
    void expectCorrectionClears(const char* control, const Entries& corrected,
                                const std::function<void(EquipmentInventory&)>& storeValid) {
        if (typed_.empty() && corrected.empty()) {
            SCOPED_TRACE("stored values corrected");
            inv_.press("cmdCancel");
            storeValid(inv_);
            inv_.show(monthly_);
            inv_.press("cmdEdit");
        } else if (corrected.empty()) {
            SCOPED_TRACE("typed values corrected");
            for (auto it = before_.rbegin(); it != before_.rend(); ++it)
                inv_.enter(it->first, it->second);
        } else {
            for (const auto& [name, text] : corrected)
                inv_.enter(name, QString::fromUtf8(text));
        }
        SCOPED_TRACE("corrected, Run QC again");
        inv_.app.dialogs.clear();
        inv_.press("cmdQC");
        inv_.expectOnlyFinding(inv_.c(control), {});
    }

private:
    EquipmentInventory& inv_;
    bool monthly_;
    Entries typed_;
    std::vector<std::pair<const char*, QString>> before_;
};

// Runs one case on a piece of `code` whose stored values pass every check (storeValid). A
// case that files a finding then shows it removed once the values are corrected; a case
// with an earlier finding shows the run removing it.
inline void RunCheckCase(const QString& code, const CheckCase& k,
                         const std::function<void(EquipmentInventory&)>& storeValid) {
    EquipmentInventory inv(code);
    storeValid(inv);
    if (k.stored)
        inv.setDescs(k.stored);
    inv.start();
    inv.show(k.monthly);
    inv.press("cmdEdit");
    if (!k.earlier.isEmpty())
        FileEarlierFinding(inv, k.control, k.earlier);
    CaseRun run(inv, k.monthly);
    run.enter(k.typed);
    inv.press("cmdQC");
    inv.expectOnlyFinding(inv.c(k.control), k.finding);
    if (!k.finding.isEmpty())
        run.expectCorrectionClears(k.control, k.corrected, storeValid);
}

// A list's stored code or text as the description shows it, and what a save stores after a
// choice: the column stored before the start, the list's index (-1: nothing chosen), then,
// while editing, the item `chosen` (nullptr: no choice) and the value the save stores.
struct ListCase {
    const char* name;
    const char* code;
    const char* column;
    QVariant stored;
    const char* control;
    int index;
    QVariant saved;
    const char* chosen;
};

inline void PrintTo(const ListCase& k, std::ostream* os) {
    *os << k.name;
}

inline std::string listCaseName(const ::testing::TestParamInfo<ListCase>& info) {
    return std::string(info.param.name);
}

inline void RunListCase(const ListCase& k) {
    EquipmentInventory inv(QString::fromLatin1(k.code));
    inv.setDesc(k.column, k.stored);
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c(k.control).listIndex(), k.index);
    inv.press("cmdEdit");
    if (k.chosen)
        inv.choose(k.control, QString::fromLatin1(k.chosen));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(EquipmentInventory::text(inv.desc(k.column)), EquipmentInventory::text(k.saved));
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// End Edit & Save on a remote destination without a receiver (none on the structure), once
// for a vent and once for a flare: the QC command only files the receiver's finding; End Edit
// & Save says so, stores the local destination and no receiver, and checks the outlet in the
// same run, whose `outletFinding` ("0 | DESC | FieldID | message | ") is then the only one.
// `storeValid` stores an outlet out of range.
inline void ExpectBlankRemoteRoutedLocally(const QString& code,
                                           const std::function<void(EquipmentInventory&)>& storeValid,
                                           const QString& outletFinding) {
    struct Case {
        const char* destination;
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"Vented Remotely", "No Vent ID given. Changing Ventilation to Vented Locally", "VL"},
        {"Flared Remotely", "No Flare ID given. Changing Ventilation to Flared Locally", "FL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.destination);
        EquipmentInventory inv(code);
        storeValid(inv);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        const QString suffix = QString::fromLatin1(inv.equipType.suffix);
        inv.screen()[QStringLiteral("cmb") + suffix + QStringLiteral("_GasesVentOrFlare")].setText(
            QString::fromLatin1(k.destination));
        inv.press("cmdQC");
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
        EXPECT_EQ(inv.finding(QStringLiteral("Low Pressure Vent/Flare ID")), kBlankFinding);
        inv.app.dialogs.clear();
        inv.press("cmdSaveExit");
        EXPECT_EQ(inv.app.dialogs.texts(),
                  (QStringList{QString::fromLatin1(k.message), "QC completed with 1 errors found"}));
        EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QString::fromLatin1(k.stored));
        EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());
        EXPECT_EQ(inv.findings(), QStringList{outletFinding});
    }
}

// A monthly box against its structure month's total: the total stored in PA_PLATFORM_ACTV,
// the text typed in Activity Edit Mode, and the box's finding after "Run QC" (none when empty).
struct TotalCase {
    const char* name;
    QVariant total;
    const char* value;
    QString finding;
};

inline void PrintTo(const TotalCase& k, std::ostream* os) {
    *os << k.name;
}

// The box of `fieldId` against the structure column; an earlier finding with the comparison's
// `message` stands before the run, so that a pass shows it removed.
struct TotalCheck {
    QString code;
    const char* column;
    const char* box;
    QString fieldId;
    QString message;
};

inline void RunTotalCase(const TotalCheck& t, const TotalCase& k,
                         const std::function<void(EquipmentInventory&)>& storeValid) {
    EquipmentInventory inv(t.code);
    storeValid(inv);
    inv.setStructureMonth(t.column, k.total);
    inv.fileFinding(QStringLiteral("ACTV"), t.fieldId, t.message);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type(t.box, QString::fromLatin1(k.value));
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(t.fieldId), k.finding);
    EXPECT_EQ(inv.c(t.box).backColor(), k.finding.isEmpty() ? EditableColor : QCErrorColor);
}

}  // namespace tulve::test
