#include "core/qc_run.h"
#include "core/screen_helpers.h"

#include "core/locators.h"
#include "core/qc_store.h"
#include "platform/errors/go_on.h"

#include <array>
#include <optional>

namespace tulve {

namespace {

// The equipment screen of a type that the main window has loaded, or nullptr (also with no
// windows at all).
EquipmentModule* shownEquipment(Session& s, const QString& code) {
    return s.services.windows ? s.services.windows->loadedEquipment(code) : nullptr;
}

// Runs the check procedures of the run with the findings of its location held (see
// QcRunFindings), and writes the findings they filed once they are done.
QcOutcome withHeldFindings(Session& s, const QcTarget& at, const std::function<QcOutcome()>& check) {
    QcRunFindings held(s, at.Loc);
    const QcOutcome outcome = check();
    try {
        held.flush();
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
    return outcome;
}

// A module created for checks out of sight is unloaded again when the check is done.
void unloadHidden(EquipmentModule* module) {
    if (module && module->screen().loaded())
        module->screen().unload();
}

// The equipment QC of an equipment node: the screen the main window shows checks the values
// typed; with none loaded the type's module is made for the check.
QcOutcome runEquipmentQC(Session& s, const QcTarget& at) {
    const QString code = at.Loc.EquipType;
    if (!FindEquipType(code))
        return QcOutcome::Checked;
    EquipmentModule* module = shownEquipment(s, code);
    QcScreens hidden(s);
    if (!module)
        module = hidden.get(code);
    if (!module)
        return QcOutcome::Checked;
    const QcOutcome outcome = withHeldFindings(s, at, [&] { return module->QC(at); });
    module->LoadQCResults();
    return outcome;
}

// The panel's QC of its own node checks the values it shows.
QcOutcome runPanelQC(Session& s, const QcTarget& at, Level level) {
    auto it = s.qc.panels.find(level);
    if (it == s.qc.panels.end())
        return QcOutcome::Checked;
    QcOutcome outcome = QcOutcome::Checked;
    if (it->second.check)
        outcome = withHeldFindings(s, at, [&] { return it->second.check(at, QcValues::Shown); });
    if (it->second.loadResults)
        it->second.loadResults();
    return outcome;
}

// After a failed run: the findings list of the location's panel or loaded equipment screen is
// loaded again. A failure here is passed over; the run's own error is the one shown.
void reloadFindingsList(Session& s, const TreeLocation& loc) {
    if (!s.dbOpen())
        return;
    db::GoOnAfterError("Reloading the findings list", [&] {
        const Level level = loc.Loc.Level;
        if (level == Level::Equipment) {
            if (EquipmentModule* m = shownEquipment(s, loc.Loc.EquipType))
                m->LoadQCResults();
            return;
        }
        auto it = s.qc.panels.find(level);
        if (it != s.qc.panels.end() && it->second.loadResults)
            it->second.loadResults();
    });
}

// Keeps the four current record keys and puts them back, whatever happens.
class KeepKeys {
public:
    explicit KeepKeys(Session& s)
        : s_(s), pd_(s.nav.CurrentPDKey), sa_(s.nav.CurrentSAKey), ed_(s.nav.CurrentEDKey), ea_(s.nav.CurrentEAKey) {}
    ~KeepKeys() {
        s_.nav.CurrentPDKey = pd_;
        s_.nav.CurrentSAKey = sa_;
        s_.nav.CurrentEDKey = ed_;
        s_.nav.CurrentEAKey = ea_;
    }

private:
    Session& s_;
    qint32 pd_, sa_, ed_, ea_;
};

// The number of findings of the location (0 when the run fails) and, on saving, the closing
// message held back.
QcRunResult runQC(Session& s, const TreeLocation& loc, bool silent, bool onSaving) {
    ui::ProgressScope progress(s.progress());
    // A copy: the caller's location may be the navigation's own, which the run sets at its end.
    const TreeLocation given = loc;
    // Every check of the run files under this target or a narrowed copy of it.
    const QcTarget at = QcTarget::Of(given, s.nav.EditMode, onSaving);
    QcRunResult result;
    try {
        const Level level = at.Loc.Level;
        if (level == Level::User) {
            // The operator panel has no field checks.
            return result;
        }
        if (!s.dbOpen() || !s.inv().rs.rsQC)
            throw db::ObjectNotSetError();

        QString message;
        {
            db::Transaction tx(*s.inv().Db);
            QcOutcome outcome = QcOutcome::Checked;
            if (level == Level::Survey || level == Level::Structure)
                outcome = runPanelQC(s, at, level);
            else if (level == Level::Equipment)
                outcome = runEquipmentQC(s, at);

            const int count = CountQCErrors(s.inv(), at.Loc);
            result.count = count;
            const bool inactive = outcome == QcOutcome::Inactive;
            if (inactive && level == Level::Structure) {
                if (!silent)
                    message = QStringLiteral("QC skipped for inactive Structure");
                DelQCRecordsForStructure(s.inv(), at);
            } else if (inactive && level == Level::Equipment) {
                if (!silent)
                    message = QStringLiteral("QC skipped for inactive Equipment");
                DelQCRecordsForEquip(s.inv(), at);
                // The list was filled before this removal: it shows what is left.
                if (EquipmentModule* shown = shownEquipment(s, at.Loc.EquipType))
                    shown->LoadQCResults();
            } else if (count == 0) {
                if (level == Level::Structure)
                    DelQCRecordsForStructure(s.inv(), at);
                else if (level == Level::Equipment)
                    DelQCRecordsForEquip(s.inv(), at);
                if (!silent)
                    message = QStringLiteral("QC completed, no errors found");
            } else {
                message =
                    QStringLiteral("QC completed with ") + QString::number(count) + QStringLiteral(" errors found");
            }
            tx.commit();
        }
        // The wait box is gone before the result is shown, never left under it.
        progress.end();
        if (onSaving)
            result.message = message;
        else if (!message.isEmpty())
            MsgBox(s, message);
        s.nav.CurrentLocation = given;
        return result;
    } catch (...) {
        // The transaction has been rolled back: rsQC must not keep rows that are gone, and the
        // findings list the run refreshed shows the database as it is now. The findings
        // counted are gone with the rollback.
        result = {};
        progress.end();
        s.nav.CurrentLocation = given;
        ShowFindingsAfterRollback(s, given);
        try {
            throw;
        } catch (const std::exception& e) {
            ReportActionError(s, [&] {
                const auto* dbe = dynamic_cast<const db::DbError*>(&e);
                if (dbe && dbe->number() == db::err::ObjectNotSet) {
                    MsgBox(s, QStringLiteral("There is no data to QC"), ui::Buttons::Ok, ui::Icon::Exclamation,
                           QStringLiteral("Data Validation"));
                } else {
                    const int number = dbe ? dbe->number() : db::err::General;
                    const QString description = dbe ? dbe->description() : QString::fromUtf8(e.what());
                    MsgBox(s, QString::number(number) + QStringLiteral(": ") + description, ui::Buttons::Ok,
                           ui::Icon::Critical, QStringLiteral("Application Error"));
                }
            });
        }
        return result;
    }
}

// The queries of a structure's pieces of one type, in Description and in Activity Edit Mode;
// made once per type, as the survey QC asks them for every structure.
struct PieceQueries {
    QString description;
    QString activity;
};

const PieceQueries& pieceQueries(const EquipType& type) {
    static const std::array<PieceQueries, 16> queries = [] {
        std::array<PieceQueries, 16> made;
        for (const EquipType& t : EquipTypes()) {
            const QString code = t.codeText();
            made[static_cast<size_t>(t.index - 1)] = {
                QStringLiteral("SELECT ED.ED_TULVE_EQUIP_ID, ED.ED_ID_AK, ED.PD_ID_AK FROM ED_EQUIP_DESC ED "
                               "JOIN ED_%1 T ON T.ED_ID_AK = ED.ED_ID_AK "
                               "JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK "
                               "WHERE PD.VESK_CO_NUM = ? AND PD.CMPLX_ID_NUM = ? AND PD.STRUCT_NUM = ?")
                    .arg(code),
                // The month is matched on the structure's own equipment ("+" keeps SQLite from
                // walking every equipment row of the month for each structure of a survey).
                QStringLiteral("SELECT ED.ED_TULVE_EQUIP_ID, EA.ED_ID_AK, EA.EA_ID_AK, ED.PD_ID_AK, EA.EA_STATUS, "
                               "EA.EA_QC_DT, EA.EA_MO, EA.EA_YR FROM EA_%1 T "
                               "JOIN EA_EQUIP_ACTV EA ON EA.EA_ID_AK = T.EA_ID_AK "
                               "JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK "
                               "JOIN ED_%1 TD ON TD.ED_ID_AK = ED.ED_ID_AK "
                               "JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK "
                               "WHERE PD.VESK_CO_NUM = ? AND PD.CMPLX_ID_NUM = ? AND PD.STRUCT_NUM = ? "
                               "AND +EA.EA_MO = ? AND +EA.EA_YR = ?")
                    .arg(code)};
        }
        return made;
    }();
    return queries[static_cast<size_t>(type.index - 1)];
}

}  // namespace

QcScreens::QcScreens(Session& s) : s_(s), outer_(s.qc.screens) {
    s_.qc.screens = this;
}

QcScreens::~QcScreens() {
    s_.qc.screens = outer_;
    for (auto& [code, module] : modules_)
        unloadHidden(module.get());
}

EquipmentModule* QcScreens::get(const QString& code) {
    auto it = modules_.find(code);
    if (it == modules_.end())
        it = modules_.emplace(code, s_.services.equipment.create(code, s_)).first;
    return it->second.get();
}

QcRunResult RunQCForLocation(Session& s, const TreeLocation& loc, bool silent, bool onSaving) {
    // The run is one action: its first error ends it (and the command that started it).
    QcRunResult result;
    RunUserAction(s, [&] { result = runQC(s, loc, silent, onSaving); });
    return result;
}

void ShowFindingsAfterRollback(Session& s, const TreeLocation& loc) {
    db::GoOnAfterError("Requerying the findings", [&] {
        if (s.inventory && s.inv().rs.rsQC)
            s.inv().rs.rsQC->requery();
    });
    reloadFindingsList(s, loc);
}

void QCStructureEquipment(Session& s, const QcTarget& structure, const QString& typeCode) {
    KeepKeys keep(s);
    try {
        const bool activity = structure.EditMode == EditMode::Activity;
        if (activity) {
            db::Recordset* pa = s.inv().rs.rsPA.get();
            if (pa && !pa->bof() && !pa->eof() &&
                MonthStatusFromValue(pa->value(QStringLiteral("STATUS"))) == MonthStatus::Inactive)
                return;   // the structure month is inactive
        }
        // Table names come from the fixed list of type codes only.
        const EquipType* type = FindEquipType(typeCode);
        if (!type || !s.services.equipment.has(typeCode))
            return;
        const PieceQueries& queries = pieceQueries(*type);
        if (!s.inventory)
            throw db::ObjectNotSetError();
        const QcLocation& l = structure.Loc;
        const QVariantList where{TrimmedText(l.UserID), TrimmedText(l.CmplxID),
                                 TrimmedText(l.StructID)};
        const bool descForm = !activity || IsDescribedOnly(typeCode);
        std::vector<db::Row> rows;
        if (descForm) {
            rows = s.inv().Db->query(queries.description, where);
        } else {
            QVariantList params = where;
            params << static_cast<int>(l.Month) << static_cast<int>(l.Year);
            rows = s.inv().Db->query(queries.activity, params);
        }
        std::optional<QcScreens> own;
        if (!s.qc.screens)
            own.emplace(s);
        QcScreens& screens = *s.qc.screens;
        for (const db::Row& r : rows) {
            bool check = false;
            if (descForm) {
                s.nav.CurrentEDKey = r[1].toInt();
                MoveToEDRecord(s, r[1].toInt());
                MoveToPDRecord(s, r[2].toInt());
                check = structure.EditMode == EditMode::Description;
            } else {
                MoveToEARecord(s, r[2].toInt());
                MoveToEDRecord(s, r[1].toInt());
                MoveToPDRecord(s, r[3].toInt());
                MoveToPAActvRecordByMo(s, r[3].toInt(), static_cast<qint16>(r[6].toInt()),
                                       static_cast<qint16>(r[7].toInt()));
                check = MonthStatusFromValue(r[4]) != MonthStatus::Inactive && r[5].toString().isEmpty();
            }
            if (!check)
                continue;
            // A piece found inactive has lost its findings; the structure's check goes on.
            if (EquipmentModule* module = screens.get(typeCode))
                module->QC(structure.equipment(typeCode, r[0].toString()));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void QCSurveyStructures(Session& s, const QcTarget& survey) {
    try {
        const QcLocation& l = survey.Loc;
        if (!s.inventory)
            throw db::ObjectNotSetError();
        const auto rows = s.inv().Db->query(
            QStringLiteral("SELECT PA.PD_ID_AK, PA.SA_ID_AK, PD.VESK_CO_NUM, PD.CMPLX_ID_NUM, PD.STRUCT_NUM, "
                           "PA.PA_MO, PA.PA_YR, PA.STATUS FROM PA_PLATFORM_ACTV PA "
                           "JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = PA.PD_ID_AK "
                           "WHERE PD.VESK_CO_NUM = ? AND PA.PA_MO = ? AND PA.PA_YR = ? "
                           "AND (PA.STATUS IS NULL OR PA.STATUS = ?)"),
            {TrimmedText(l.UserID), static_cast<int>(l.Month), static_cast<int>(l.Year),
             MonthStatusText(MonthStatus::Active)});
        QcScreens screens(s);
        for (const db::Row& r : rows) {
            // The month row found is the structure's own: a Null complex or structure ID, which
            // no node key can hold, must not leave the key of the structure checked before.
            s.nav.CurrentSAKey = r[1].toInt();
            auto it = s.qc.panels.find(Level::Structure);
            if (it != s.qc.panels.end() && it->second.check)
                it->second.check(survey.structure(r[3].toString(), r[4].toString()), QcValues::Stored);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
