#pragma once

#include "core/session.h"
#include "core/small_windows.h"
#include "exchange/exports.h"
#include "main/main_window.h"
#include "main/new_equipment_dialog.h"
#include "main/new_user_dialog.h"
#include "main/wait_box.h"

#include <functional>
#include <memory>
#include <vector>

namespace tulve {

// The program's windows as the core sees them: creates the main window on first use, shows
// the registration dialog, and unloads every window at shutdown.
class AppWindows : public Windows {
public:
    explicit AppWindows(Session& s) : s_(s) { s.services.windows = this; }
    ~AppWindows() override;

    forms::Form& mainForm() override;
    bool mainLoaded() const override { return main_ != nullptr; }
    void showEditMode(EditModeChange why) override;
    void showMain() override;
    bool showNewUserForm() override;
    void unloadAll() override;
    void treeNodeClick(const QString& key) override;
    void treeBuilt() override {
        if (main_)
            main_->fitTreePane();
    }
    void structuresChanged() override {
        if (main_)
            main_->navigation().showStructureCommands();
    }
    void showSplash() override;
    void showAbout() override;
    HelpWindow& helpWindow() override;
    ui::Progress& progress() override { return waitBox(); }
    WaitBox& waitBox();
    void showNewStructureForm() override;
    void showNewEquipmentForm() override;
    void showQCCommentForm(forms::Form& owner) override;
    void showExportSurveyForm() override;
    void showExportInventoryForm() override;
    void showExportStructureForm() override;
    void showImportStructureForm() override;
    void unloadNewEquipmentDialog() override;
    EquipmentModule* loadedEquipment(const QString& code) override {
        return main_ ? main_->frames().equipmentModule(code) : nullptr;
    }
    QImage grabWindow(const forms::Form& form) override;

    AboutBox* aboutBox() { return about_.get(); }

    // The steps of the exports (tests make one of them fail).
    ExportSteps exportSteps;

    MainWindow* mainWindow() { return main_.get(); }

    // Runs after every window was unloaded when the program ends (the application quits);
    // not when the windows close to start afresh on another database.
    std::function<void()> onProgramEnded;
    // Takes the picture of a window for grabWindow; the Qt layer grabs the form's widget.
    // Without one, no window can be pictured.
    std::function<QImage(const forms::Form&)> grabber;

private:
    Session& s_;
    std::unique_ptr<MainWindow> main_;
    // Windows unloaded while one of their own handlers may still be running; destroyed later.
    std::vector<std::unique_ptr<MainWindow>> retired_;
    std::vector<forms::Form*> loaded_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<WaitBox> wait_;
    std::vector<std::unique_ptr<AboutBox>> retiredAbout_;
    // The new-equipment dialog while it is shown.
    NewEquipmentDialog* newEquipment_ = nullptr;
    void showModalDialog(forms::Form& dialog);
    AboutBox& loadAbout();
    void forget(forms::Form* f);
};

}  // namespace tulve
