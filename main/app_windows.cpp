/*
 * Creates and tracks the program's windows for the core. The main window, about box, help window
 * and wait box are made on first use, and each registered form is pushed onto loaded_, which
 * unloadAll empties from last to first. Modal dialogs live on the caller's stack: each is pushed
 * onto loaded_ while it is shown, and a guard object removes it when the showing function returns.
 * Every modal showing runs under a ModalActionScope. An unloaded main window or about box is moved
 * to a retired list rather than destroyed, so its object outlives the unload.
 */
#include "main/app_windows.h"

#include "main/export_structure_dialog.h"
#include "main/import_structure_dialog.h"
#include "main/export_survey_dialogs.h"
#include "main/new_structure_dialog.h"
#include "main/qc_comment_dialog.h"

#include <algorithm>

namespace tulve {

AppWindows::~AppWindows() {
    // Clears the session's pointer only while it still names this object, so another AppWindows
    // that has since registered itself stays in place.
    if (s_.services.windows == this)
        s_.services.windows = nullptr;
}

forms::Form& AppWindows::mainForm() {
    // The main window is created once; later calls return the same form, and Form_Load runs only
    // at creation.
    if (!main_) {
        main_ = std::make_unique<MainWindow>(s_);
        loaded_.push_back(&main_->form());
        main_->Form_Load();
    }
    return main_->form();
}

void AppWindows::showEditMode(EditModeChange why) {
    mainForm();   // the first use creates and loads the main window
    main_->navigation().applyEditMode(why);
}

void AppWindows::showMain() {
    forms::Form& f = mainForm();
    s_.services.host.show(f);
    // The tree takes the focus only after the window is shown.
    f.setFocus(QStringLiteral("tvwTree"));
}

bool AppWindows::showNewUserForm() {
    NewUserDialog dialog(s_);
    loaded_.push_back(&dialog.form());
    dialog.Form_Load();
    // The dialog is modal: while it is up, no other window of the program is usable.
    struct Unregister {
        std::vector<forms::Form*>& list;
        forms::Form* form;
        ~Unregister() { list.erase(std::remove(list.begin(), list.end(), form), list.end()); }
    } unregister{loaded_, &dialog.form()};
    // Declared after the guard, so it ends first: the modal scope closes before the form leaves
    // loaded_.
    const ModalActionScope modal(s_);
    s_.services.host.showModal(dialog.form());
    return !dialog.cancelled();
}

void AppWindows::showModalDialog(forms::Form& dialog) {
    loaded_.push_back(&dialog);
    struct Unregister {
        std::vector<forms::Form*>& list;
        forms::Form* form;
        ~Unregister() { list.erase(std::remove(list.begin(), list.end(), form), list.end()); }
    } unregister{loaded_, &dialog};
    const ModalActionScope modal(s_);
    // The main window owns the dialog when it exists; otherwise the dialog has no owner.
    s_.services.host.showModal(dialog, main_ ? &main_->form() : nullptr);
}

void AppWindows::showNewStructureForm() {
    NewStructureDialog dialog(s_);
    dialog.Form_Load();
    showModalDialog(dialog.form());
}

void AppWindows::showExportSurveyForm() {
    ExportSurveyDialog dialog(s_, exportSteps);
    dialog.Form_Load();
    showModalDialog(dialog.form());
}

void AppWindows::showExportInventoryForm() {
    ExportInventoryDialog dialog(s_, exportSteps);
    dialog.Form_Load();
    showModalDialog(dialog.form());
}

void AppWindows::showExportStructureForm() {
    ExportStructureDialog dialog(s_, exportSteps, [this] {
        if (main_)
            main_->navigation().cmdEditMode_Click();
    });
    dialog.Form_Load();
    showModalDialog(dialog.form());
}

void AppWindows::showImportStructureForm() {
    ImportStructureDialog dialog(s_);
    showModalDialog(dialog.form());
}

void AppWindows::showQCCommentForm(forms::Form& owner) {
    QCCommentDialog dialog(s_);
    loaded_.push_back(&dialog.form());
    struct Unregister {
        std::vector<forms::Form*>& list;
        forms::Form* form;
        ~Unregister() { list.erase(std::remove(list.begin(), list.end(), form), list.end()); }
    } unregister{loaded_, &dialog.form()};
    dialog.Form_Load();
    const ModalActionScope modal(s_);
    s_.services.host.showModal(dialog.form(), &owner);
}

void AppWindows::showNewEquipmentForm() {
    NewEquipmentDialog dialog(s_);
    dialog.Form_Load();
    struct Forget {
        NewEquipmentDialog*& shown;
        ~Forget() { shown = nullptr; }
    } forget{newEquipment_};
    newEquipment_ = &dialog;
    showModalDialog(dialog.form());
}

void AppWindows::unloadNewEquipmentDialog() {
    // Does nothing while no new-equipment dialog is shown.
    if (newEquipment_)
        newEquipment_->form().unload();
}

void AppWindows::treeNodeClick(const QString& key) {
    if (main_)
        main_->navigation().tvwTree_NodeClick(key);
}

QImage AppWindows::grabWindow(const forms::Form& form) {
    // Without a grabber the result is an empty QImage.
    return grabber ? grabber(form) : QImage();
}

void AppWindows::forget(forms::Form* f) {
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), f), loaded_.end());
}

AboutBox& AppWindows::loadAbout() {
    // After OK has unloaded it, the next showing loads it afresh: centred, its timer running.
    if (about_ && !about_->form().loaded()) {
        // An unloaded box leaves loaded_ and moves to retiredAbout_ (kept alive, not destroyed);
        // the check below then creates a fresh one.
        forget(&about_->form());
        retiredAbout_.push_back(std::move(about_));
    }
    if (!about_) {
        about_ = std::make_unique<AboutBox>(s_);
        loaded_.push_back(&about_->form());
    }
    return *about_;
}

void AppWindows::showSplash() {
    s_.services.host.show(loadAbout().form());
}

void AppWindows::showAbout() {
    AboutBox& about = loadAbout();
    const ModalActionScope modal(s_);
    s_.services.host.showModal(about.form(), main_ ? &main_->form() : nullptr);
}

HelpWindow& AppWindows::helpWindow() {
    if (!help_) {
        help_ = std::make_unique<HelpWindow>(s_);
        loaded_.push_back(&help_->form());
    }
    return *help_;
}

WaitBox& AppWindows::waitBox() {
    if (!wait_) {
        wait_ = std::make_unique<WaitBox>(s_);
        loaded_.push_back(&wait_->form());
    }
    return *wait_;
}

void AppWindows::unloadAll() {
    // From the last loaded window to the first; unloading the main window runs its own unload
    // step, which enters ShutDown again (that nested run returns at once).
    while (!loaded_.empty()) {
        forms::Form* f = loaded_.back();
        // The form is popped before its unload, so anything the unload runs finds the list without
        // it.
        loaded_.pop_back();
        if (main_ && f == &main_->form()) {
            // main_ is emptied before the unload, so mainLoaded() is false and main_ is null while
            // the main window's unload step runs. The object itself stays alive in retired_.
            retired_.push_back(std::move(main_));
            f->unload();
        } else {
            f->unload();
        }
    }
    // Every small window is loaded afresh after a restart on another database.
    if (about_)
        retiredAbout_.push_back(std::move(about_));
    // Help and wait windows are destroyed outright: the loop has already unloaded their forms and
    // taken them off loaded_.
    help_.reset();
    wait_.reset();
    // The callback is skipped while the session is restarting.
    if (onProgramEnded && !s_.restarting)
        onProgramEnded();
}

}  // namespace tulve
