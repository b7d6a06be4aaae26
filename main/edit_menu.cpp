// The Edit menu's commands that add and delete, and the panel buttons that start the same.
#include "main/edit_menu.h"

#include "core/deletion.h"
#include "core/trees.h"
#include "main/monthly_survey.h"

namespace tulve {

namespace {

// A command never ends the program: it stops at its first error and shows it once, as
// number and description. None of these runs while a panel or screen is edited: each changes
// the selection or the records, and the values typed would be lost (their buttons and menus
// are disabled then as well).
template <typename F>
void command(Session& s, F&& f) {
    if (s.nav.CurrentLocation.Editing)
        return;
    RunUserAction(s, f);
}

}  // namespace

void EditMenu::connect(forms::Form& form) {
    auto on = [&form](const char* name, std::function<void()> handler) {
        form[QString::fromLatin1(name)].onClick.push_back(std::move(handler));
    };
    on("mnuENewStructure", [this] { mnuENewStructure_Click(); });
    on("mnuENewEquipment", [this] { mnuENewEquipment_Click(); });
    on("mnuENewSurvey", [this] { mnuENewSurvey_Click(); });
    on("mnuEDelete", [this] { mnuEDelete_Click(); });
    on("cmdUSER_AddStructure", [this] { cmdUSER_AddStructure_Click(); });
    on("cmdUSER_AddSurvey", [this] { cmdUSER_AddSurvey_Click(); });
    on("cmdSTRUCTURE_AddEquip", [this] { cmdSTRUCTURE_AddEquip_Click(); });
}

void EditMenu::mnuENewStructure_Click() {
    command(s_, [this] { s_.services.windows->showNewStructureForm(); });
}

void EditMenu::cmdUSER_AddStructure_Click() {
    command(s_, [this] { s_.services.windows->showNewStructureForm(); });
}

void EditMenu::mnuENewEquipment_Click() {
    command(s_, [this] { s_.services.windows->showNewEquipmentForm(); });
}

void EditMenu::cmdSTRUCTURE_AddEquip_Click() {
    command(s_, [this] { s_.services.windows->showNewEquipmentForm(); });
}

void EditMenu::mnuENewSurvey_Click() {
    command(s_, [this] { addNextMonthlySurvey(); });
}

void EditMenu::cmdUSER_AddSurvey_Click() {
    command(s_, [this] { addNextMonthlySurvey(); });
}

void EditMenu::mnuEDelete_Click() {
    command(s_, [this] { DeleteCurrentRecord(s_, s_.nav.CurrentLocation); });
}

void EditMenu::addNextMonthlySurvey() {
    const qint16 before = s_.inv().MaxMonth;
    AddSurveyMonth(s_);
    if (s_.inv().MaxMonth <= before)
        return;   // refused: its message was all
    MsgBox(s_, QStringLiteral("Survey Month added to Activity Database"));
    // The rebuilt tree opens at the new month's node, which adding it has selected.
    s_.nav.ActvModeLocation = s_.nav.CurrentLocation;
    s_.inv().trees.RestoreActvModeLocation = true;
    RefreshTree(s_);
}

}  // namespace tulve
