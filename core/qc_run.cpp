#include "core/qc_run.h"
#include "core/screen_helpers.h"

#include "core/locators.h"
#include "core/qc_store.h"
#include "platform/errors/go_on.h"

#include <optional>

namespace tulve {

namespace {

const QString kNA = QStringLiteral("NA");

// The equipment screen of a type that the main window has loaded, or nullptr (also with no
// windows at all).
EquipmentModule* shownEquipment(Session& s, const QString& code) {
    return s.services.windows ? s.services.windows->loadedEquipment(code) : nullptr;
}

// Runs the check procedures of the run with the findings of its location held (see
// QcRunFindings), and writes the findings they filed once they are done.
QcOutcome withHeldFindings(Session& s, const TreeLocation& loc, const std::function<QcOutcome()>& check) {
    QcRunFindings held(s, loc.Loc);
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
QcOutcome runEquipmentQC(Session& s, TreeLocation& loc) {
    const QString code = loc.Loc.EquipType;
    if (!FindEquipType(code))
        return QcOutcome::Checked;
    EquipmentModule* module = shownEquipment(s, code);
    QcScreens hidden(s);
    if (!module)
        module = hidden.get(code);
    if (!module)
        return QcOutcome::Checked;
    const QcOutcome outcome = withHeldFindings(s, loc, [&] { return module->QC(loc); });
    module->LoadQCResults();
    return outcome;
}

// The panel's QC of its own node checks the values it shows.
QcOutcome runPanelQC(Session& s, TreeLocation& loc, Level level) {
    auto it = s.qc.panels.find(level);
    if (it == s.qc.panels.end())
        return QcOutcome::Checked;
    QcOutcome outcome = QcOutcome::Checked;
    if (it->second.check)
        outcome = withHeldFindings(s, loc, [&] { return it->second.check(loc, QcValues::Shown); });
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

// Leaves in count the number of findings of the location; 0 when the run fails.
void runQC(Session& s, TreeLocation& loc, bool silent, int& count, QString* heldMessage) {
    ui::ProgressScope progress(s.progress());
    // The procedures walk loc (which is the current location) away from the node; the run
    // counts and reports for the node as it was given, and ends there again.
    TreeLocation given = loc;
    try {
        const Level level = loc.Loc.Level;
        if (level == Level::User) {
            // The operator panel has no field checks.
            return;
        }
        if (!s.dbOpen() || !s.inv().rs.rsQC)
            throw db::ObjectNotSetError();

        QString message;
        {
            db::Transaction tx(*s.inv().Db);
            QcOutcome outcome = QcOutcome::Checked;
            if (level == Level::Survey || level == Level::Structure)
                outcome = runPanelQC(s, loc, level);
            else if (level == Level::Equipment)
                outcome = runEquipmentQC(s, loc);

            count = CountQCErrors(s.inv(), given);
            const bool inactive = outcome == QcOutcome::Inactive;
            if (inactive && level == Level::Structure) {
                if (!silent)
                    message = QStringLiteral("QC skipped for inactive Structure");
                DelQCRecordsForStructure(s.inv(), s.nav, given);
            } else if (inactive && level == Level::Equipment) {
                if (!silent)
                    message = QStringLiteral("QC skipped for inactive Equipment");
                DelQCRecordsForEquip(s.inv(), s.nav, given);
                // The list was filled before this removal: it shows what is left.
                if (EquipmentModule* shown = shownEquipment(s, given.Loc.EquipType))
                    shown->LoadQCResults();
            } else if (count == 0) {
                if (level == Level::Structure)
                    DelQCRecordsForStructure(s.inv(), s.nav, given);
                else if (level == Level::Equipment)
                    DelQCRecordsForEquip(s.inv(), s.nav, given);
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
        if (heldMessage)
            *heldMessage = message;
        else if (!message.isEmpty())
            MsgBox(s, message);
        s.nav.CurrentLocation = given;
        return;
    } catch (...) {
        // The transaction has been rolled back: rsQC must not keep rows that are gone, and the
        // findings list the run refreshed shows the database as it is now. The findings
        // counted are gone with the rollback.
        count = 0;
        progress.end();
        s.nav.CurrentLocation = given;
        ShowFindingsAfterRollback(s, s.nav.CurrentLocation);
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
        return;
    }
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

int RunQCForLocation(Session& s, TreeLocation& loc, bool silent, QString* heldMessage) {
    // The run is one action: its first error ends it (and the command that started it).
    int count = 0;
    RunUserAction(s, [&] { runQC(s, loc, silent, count, heldMessage); });
    return count;
}

void ShowFindingsAfterRollback(Session& s, const TreeLocation& loc) {
    db::GoOnAfterError("Requerying the findings", [&] {
        if (s.inventory && s.inv().rs.rsQC)
            s.inv().rs.rsQC->requery();
    });
    reloadFindingsList(s, loc);
}

void QCStructureEquipment(Session& s, TreeLocation& loc, const QString& typeCode) {
    KeepKeys keep(s);
    try {
        const bool activity = s.nav.EditMode == EditMode::Activity;
        if (activity) {
            db::Recordset* pa = s.inv().rs.rsPA.get();
            if (pa && !pa->bof() && !pa->eof() &&
                MonthStatusFromValue(pa->value(QStringLiteral("STATUS"))) == MonthStatus::Inactive)
                return;   // the structure month is inactive
        }
        loc.Loc.Level = Level::Equipment;
        // Table names come from the fixed list of type codes only.
        if (!FindEquipType(typeCode) || !s.services.equipment.has(typeCode))
            return;
        if (!s.inventory)
            throw db::ObjectNotSetError();
        const QcLocation& l = loc.Loc;
        const QVariantList where{TrimmedText(l.UserID), TrimmedText(l.CmplxID),
                                 TrimmedText(l.StructID)};
        const bool descForm = !activity || IsDescribedOnly(typeCode);
        std::vector<db::Row> rows;
        if (descForm) {
            rows = s.inv().Db->query(
                QStringLiteral("SELECT ED.ED_TULVE_EQUIP_ID, ED.ED_ID_AK, ED.PD_ID_AK FROM ED_EQUIP_DESC ED "
                               "JOIN ED_%1 T ON T.ED_ID_AK = ED.ED_ID_AK "
                               "JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK "
                               "WHERE PD.VESK_CO_NUM = ? AND PD.CMPLX_ID_NUM = ? AND PD.STRUCT_NUM = ?")
                    .arg(typeCode),
                where);
        } else {
            QVariantList params = where;
            params << static_cast<int>(l.Month) << static_cast<int>(l.Year);
            // The month is matched on the structure's own equipment ("+" keeps SQLite from
            // walking every equipment row of the month for each structure of a survey).
            rows = s.inv().Db->query(
                QStringLiteral("SELECT ED.ED_TULVE_EQUIP_ID, EA.ED_ID_AK, EA.EA_ID_AK, ED.PD_ID_AK, EA.EA_STATUS, "
                               "EA.EA_QC_DT, EA.EA_MO, EA.EA_YR FROM EA_%1 T "
                               "JOIN EA_EQUIP_ACTV EA ON EA.EA_ID_AK = T.EA_ID_AK "
                               "JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK "
                               "JOIN ED_%1 TD ON TD.ED_ID_AK = ED.ED_ID_AK "
                               "JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK "
                               "WHERE PD.VESK_CO_NUM = ? AND PD.CMPLX_ID_NUM = ? AND PD.STRUCT_NUM = ? "
                               "AND +EA.EA_MO = ? AND +EA.EA_YR = ?")
                    .arg(typeCode),
                params);
        }
        std::optional<QcScreens> own;
        if (!s.qc.screens)
            own.emplace(s);
        QcScreens& screens = *s.qc.screens;
        for (const db::Row& r : rows) {
            loc.Loc.EquipType = typeCode;
            loc.Loc.EquipID = r[0].toString();
            bool check = false;
            if (descForm) {
                s.nav.CurrentEDKey = r[1].toInt();
                MoveToEDRecord(s, r[1].toInt());
                MoveToPDRecord(s, r[2].toInt());
                check = s.nav.EditMode == EditMode::Description;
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
                module->QC(loc);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void QCSurveyStructures(Session& s, TreeLocation& loc) {
    try {
        QcLocation& l = loc.Loc;
        l.Level = Level::Structure;
        l.EquipType = kNA;
        l.EquipID = kNA;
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
            l.CmplxID = r[3].toString();
            l.StructID = r[4].toString();
            // The month row found is the structure's own: a Null complex or structure ID, which
            // no node key can hold, must not leave the key of the structure checked before.
            s.nav.CurrentSAKey = r[1].toInt();
            auto it = s.qc.panels.find(Level::Structure);
            if (it != s.qc.panels.end() && it->second.check)
                it->second.check(loc, QcValues::Stored);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
