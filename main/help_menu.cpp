#include "main/help_menu.h"

#include "core/location.h"
#include "core/small_windows.h"

#include <QDir>
#include <QFile>

namespace tulve {

namespace {

// The items of "Other Screen" above the equipment types and the file each one shows.
struct ScreenHelp {
    const char* menu;
    const char* file;
};
const ScreenHelp kPanelScreens[] = {
    {"mnuHOUser", "User help.rtf"}, {"mnuHOSurvey", "Survey help.rtf"}, {"mnuHOStructure", "Structure help.rtf"}};

// The web pages' addresses are settings of the installation (group "Options"): the
// product's page and the agency's requirements page. Only http and https addresses open.
const QString kOptions = QStringLiteral("Options");
const QString kProductPageKey = QStringLiteral("ProductPage");
const QString kAgencyPageKey = QStringLiteral("AgencyPage");

// The help file of a location: by its level, for equipment by its type code.
QString helpFileFor(const QcLocation& loc) {
    if (loc.Level == Level::User)
        return QStringLiteral("User help.rtf");
    if (loc.Level == Level::Survey)
        return QStringLiteral("Survey help.rtf");
    if (loc.Level == Level::Structure)
        return QStringLiteral("Structure help.rtf");
    if (loc.Level == Level::Equipment)
        if (const EquipType* t = FindEquipType(loc.EquipType))
            return QString::fromLatin1(t->helpFile);
    return {};
}

}  // namespace

void HelpMenu::connect(forms::Form& form) {
    auto on = [&form](const char* name, std::function<void()> handler) {
        form[QString::fromLatin1(name)].onClick.push_back(std::move(handler));
    };
    on("mnuHCurrentScreen", [this] { mnuHCurrentScreen_Click(); });
    for (const ScreenHelp& item : kPanelScreens) {
        const QString file = QString::fromLatin1(item.file);
        on(item.menu, [this, file] { ShowHelp(file); });
    }
    for (const EquipType& t : EquipTypes()) {
        const QString file = QString::fromLatin1(t.helpFile);
        form[t.helpMenuName()].onClick.push_back([this, file] { ShowHelp(file); });
    }
    on("mnuHLINK1", [this] { mnuHLINK1_Click(); });
    on("mnuHLINK2", [this] { mnuHLINK2_Click(); });
    on("mnuHLink3", [this] { mnuHLink3_Click(); });
    on("mnuHAbout", [this] { mnuHAbout_Click(); });
}

void HelpMenu::mnuHCurrentScreen_Click() {
    const QString file = helpFileFor(s_.nav.CurrentLocation.Loc);
    if (file.isEmpty()) {
        // No node of a known kind is selected: there is no help file to show.
        MsgBox(s_, QStringLiteral("Help file not found in ") + QDir::toNativeSeparators(s_.services.programDir),
               ui::Buttons::Ok, ui::Icon::Exclamation, s_.AppTitle);
        return;
    }
    ShowHelp(file);   // reports a missing file itself
}

void HelpMenu::openWebPage(const QString& settingKey) {
    try {
        // The shell refuses anything but http and https; its answer is not used.
        s_.services.shell.openUrl(s_.services.settings.value(kOptions, settingKey).trimmed());
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void HelpMenu::mnuHLINK1_Click() {
    openWebPage(kProductPageKey);
}

void HelpMenu::mnuHLINK2_Click() {
    openWebPage(kAgencyPageKey);
}

void HelpMenu::mnuHLink3_Click() {
    openWebPage(kAgencyPageKey);
}

void HelpMenu::mnuHAbout_Click() {
    try {
        if (s_.services.windows)
            s_.services.windows->showAbout();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void HelpMenu::ShowHelp(const QString& fileName) {
    const QString path = QDir(s_.services.programDir).filePath(fileName);
    try {
        if (!QFile::exists(path))
            throw HelpFileMissing();
        s_.services.windows->helpWindow().showFile(path);
    } catch (const HelpFileMissing&) {
        MsgBox(s_, QStringLiteral("Help file not found in ") + QDir::toNativeSeparators(s_.services.programDir),
               ui::Buttons::Ok, ui::Icon::Exclamation, s_.AppTitle);
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

}  // namespace tulve
