#include "main/main_window.h"

#include "core/data_store.h"
#include "core/location.h"
#include "core/screen_helpers.h"
#include "core/startup.h"
#include "core/trees.h"
#include "main/operator_panel.h"
#include "main/structure_panel.h"
#include "main/survey_panel.h"
#include "platform/errors/go_on.h"

#include <algorithm>

namespace tulve {

using forms::Geometry;
using forms::Kind;

namespace {

struct MenuSpec {
    const char* name;
    const char* caption;
    const char* parent;
    const char* shortcut;
    bool visible;
};

// The menu tree in display order; parent "" is the menu bar.
const MenuSpec kMenus[] = {
    {"mnuFile", "&File", "", "", true},
    {"mnuFileCreateNewDB", "Create New TULVE Database", "mnuFile", "", true},
    {"mnuFileSelectDatabase", "Open a different TULVE database", "mnuFile", "", true},
    {"mnuFileBar6d", "-", "mnuFile", "", true},
    {"mnuFQC", "&QC TULVE-2017 Monthly Survey", "mnuFile", "", true},
    {"mnuFileBar5d", "-", "mnuFile", "", true},
    {"mnuFExportInventory", "Export TULVE-2017 &Inventory Database", "mnuFile", "", true},
    {"mnuFExport", "Export TULVE-2017 &Monthly Survey", "mnuFile", "", true},
    {"mnuFileBar5e", "-", "mnuFile", "", true},
    {"mnuSExport", "Export Struct/Equip Desc to &Spreadsheet", "mnuFile", "", true},
    {"mnuFileBar5c", "-", "mnuFile", "", true},
    {"mnuEStructS", "Export TULVE-2017 Structure Data", "mnuFile", "", true},
    {"mnuEStructB", "Import TULVE-2017 Structure Data", "mnuFile", "", true},
    {"mnuFileBar5b", "-", "mnuFile", "", true},
    {"frmInvQCPrint", "&Export Annual Inventory QA Summary Form", "mnuFile", "", true},
    {"mnuFileBar5", "-", "mnuFile", "", true},
    {"mnuFExit", "E&xit Program", "mnuFile", "", true},
    {"mnuEdit", "&Edit", "", "", true},
    {"mnuSetEditMode", "Program Edit Mode", "mnuEdit", "", true},
    {"mnuENewStructure", "New &Structure...", "mnuEdit", "", true},
    {"mnuENewEquipment", "New &Equipment...", "mnuEdit", "", true},
    {"mnuENewSurvey", "Add &Next Monthly Survey...", "mnuEdit", "", true},
    {"mnuEditBar", "-", "mnuEdit", "", true},
    {"mnuEDelete", "&Delete", "mnuEdit", "", true},
    {"mnuHelp", "&Help", "", "", true},
    {"mnuHCurrentScreen", "&Current Screen", "mnuHelp", "F1", true},
    {"mnuHOtherScreen", "&Other Screen", "mnuHelp", "", true},
    {"mnuHOUser", "&User", "mnuHOtherScreen", "", true},
    {"mnuHOSurvey", "&Survey", "mnuHOtherScreen", "", true},
    {"mnuHOStructure", "St&ructure", "mnuHOtherScreen", "", true},
    {"mnuHelpBar2", "-", "mnuHOtherScreen", "", true},
    {"mnuHelpBar1b", "-", "mnuHelp", "", true},
    {"mnuHLINK1", "Browse VESK TULVE Internet Site", "mnuHelp", "", true},
    {"mnuHLINK2", "Browse VESK TULVE FAQ", "mnuHelp", "", false},
    {"mnuHLink3", "Browse VESK Online TULVE-2017 User Guide", "mnuHelp", "", false},
    {"mnuHelpBar1", "-", "mnuHelp", "", true},
    {"mnuHAbout", "&About...", "mnuHelp", "", true},
};

struct ControlSpec {
    Kind kind;
    const char* name;
    const char* caption;
    Geometry geometry;
    bool visible;
    const char* parent = "";
};

// The panel frames lie in the scrolled panel area, whose left edge is the panels' left edge.
const ControlSpec kControls[] = {
    {Kind::Frame, "fraUserInfo", "Inventory", {0, 30, 8865, 6834}, true, "scrPanels"},
    {Kind::Frame, "fraSurvey", "Survey", {0, 0, 8865, 6834}, true, "scrPanels"},
    {Kind::Frame, "fraStructure", "Structure", {0, 0, 8865, 6834}, true, "scrPanels"},
    {Kind::Button, "cmdEditMode", "Program Mode", {135, 6990, 2355, 315}, true},
    {Kind::Button, "PrintScrn", "Print Screen", {2685, 6990, 1455, 315}, true},
    {Kind::Button, "cmdQC", "Run QC", {4350, 6990, 1200, 315}, true},
    {Kind::Button, "cmdSaveEdits", "Save", {5745, 6990, 1200, 315}, false},
    {Kind::Button, "cmdCancel", "Cancel", {7155, 6990, 1200, 315}, false},
    {Kind::Button, "cmdEdit", "Edit Data", {8550, 6990, 2520, 315}, true},
    {Kind::Button, "cmdSaveExit", "End Edit && Save", {8550, 6990, 2460, 315}, false},
};

// The window as drawn: its size, the tree's right edge, the panels' left edge and height. The
// tree's width moves with the splitter. The window opens taller when an equipment screen is
// taller than the panels, so that the screen stands whole above the command buttons; made
// smaller, the panel area scrolls and the buttons stay under it.
constexpr int kDrawnWidth = 11430;
constexpr int kDrawnHeight = 8400;
constexpr int kSplitterLeft = 2340;
constexpr int kPanelLeft = 2400;
constexpr int kPanelRight = 11265;
constexpr int kPanelHeight = 6834;
constexpr int kTreeHeight = 6750;
constexpr int kMinTreeWidth = 1200;
constexpr int kMinPanelWidth = 8865;
// The least height of the panel area when the user makes the window smaller.
constexpr int kMinPanelHeight = 2000;

// The menu items whose commands need an open database.
const char* const kDatabaseMenus[] = {
    "mnuFQC", "mnuFExportInventory", "mnuFExport", "mnuSExport", "mnuEStructS", "mnuEStructB",
    "frmInvQCPrint", "mnuSetEditMode", "mnuENewStructure", "mnuENewEquipment", "mnuENewSurvey", "mnuEDelete",
};
const char* const kDatabaseButtons[] = {"cmdEditMode", "PrintScrn", "cmdQC", "cmdEdit"};

}  // namespace

MainWindow::MainWindow(Session& s) : s_(s), form_(QStringLiteral("frmMain"), forms::FormStyle::MainWindow) {
    form_.setCaption(QStringLiteral("VESK Marenholt (TULVE-2017)"));
    form_.setSize(11430, 8400);
    buildMenus();
    buildControls();
    InstallUserPanel(*this, s_);
    InstallSurveyPanel(*this, s_);
    InstallStructurePanel(*this, s_);
    connectHandlers();
}

void MainWindow::buildMenus() {
    for (const MenuSpec& m : kMenus) {
        forms::Control& c = form_.add(Kind::Menu, QString::fromLatin1(m.name), QString::fromLatin1(m.parent));
        c.setCaption(QString::fromLatin1(m.caption));
        c.setShortcut(QString::fromLatin1(m.shortcut));
        c.setVisible(m.visible);
        // The equipment screens' help items follow the panels' ones, from the table of the types.
        if (QLatin1String(m.name) == QLatin1String("mnuHelpBar2")) {
            for (const EquipType* t : EquipTypesBy(&EquipType::helpOrder))
                form_.add(Kind::Menu, t->helpMenuName(), c.parentName())
                    .setCaption(QString::fromLatin1(t->helpCaption));
        }
    }
}

void MainWindow::buildControls() {
    forms::TreeView& tree = form_.addTree(QStringLiteral("tvwTree"));
    tree.setGeometry({0, 120, kSplitterLeft, 6750});
    // The bar between the tree and the panels: dragged, it gives the tree more or less room.
    forms::Control& splitter = form_.add(Kind::Splitter, QStringLiteral("splTree"));
    splitter.setGeometry({kSplitterLeft, 120, kPanelLeft - kSplitterLeft, 6750});
    splitter.onChange.push_back([this] { Form_Resize(); });
    // The panels and the equipment screen of the selected node stand in one scrolled area.
    form_.add(Kind::ScrollArea, QStringLiteral("scrPanels"))
        .setGeometry({kPanelLeft, 0, kPanelRight - kPanelLeft, kPanelHeight});
    for (const ControlSpec& item : kControls) {
        forms::Control& c = form_.add(item.kind, QString::fromLatin1(item.name), QString::fromLatin1(item.parent));
        c.setCaption(QString::fromLatin1(item.caption));
        c.setGeometry(item.geometry);
        c.setVisible(item.visible);
    }
    forms::StatusBar& bar = form_.addStatusBar(QStringLiteral("sbrStatusBar"));
    bar.addPanel(QStringLiteral("SB1"));
    bar.setGeometry({0, 7830, 11430, 285});

    // The panels' own tab strips and command buttons; their fields belong to each panel.
    auto tabs = [&](const char* name, const char* frame, QStringList captions) {
        forms::Control& t = form_.add(Kind::TabStrip, QString::fromLatin1(name), QString::fromLatin1(frame));
        t.setTabs(captions);
        t.setGeometry({120, 240, 8625, 6480});
    };
    auto button = [&](const char* name, const char* parent, int page, const char* caption, Geometry g) {
        forms::Control& b = form_.add(Kind::Button, QString::fromLatin1(name), QString::fromLatin1(parent));
        b.setPage(page);
        b.setCaption(QString::fromLatin1(caption));
        b.setGeometry(g);
    };
    tabs("tabUSER", "fraUserInfo", {QStringLiteral("&General Information")});
    button("cmdUSER_AddStructure", "tabUSER", 0, "New Structure", {1200, 5700, 2400, 375});
    button("cmdUSER_AddSurvey", "tabUSER", 0, "Add Next Monthly Survey", {4200, 5700, 2800, 375});
    tabs("tabSurvey", "fraSurvey", {QStringLiteral("QC Results")});
    button("cmdSURVEY_EditQCComment", "tabSurvey", 0, "Edit QC Comment", {6600, 5880, 1800, 375});
    tabs("tabSTRUCTURE", "fraStructure",
         {QStringLiteral("&General Information"), QStringLiteral("Sales Gas"), QStringLiteral("Relationships"),
          QStringLiteral("QC Results")});
    button("cmdSTRUCTURE_AddEquip", "tabSTRUCTURE", 0, "Add New Equipment", {240, 5880, 2400, 375});
    button("cmdSTRUCTURE_EditQCComment", "tabSTRUCTURE", 3, "Edit QC Comment", {6600, 5880, 1800, 375});
}

void MainWindow::connectHandlers() {
    form_[QStringLiteral("mnuFExit")].onClick.push_back([this] { mnuFExit_Click(); });
    fileMenu_.connect(form_);
    editMenu_.connect(form_);
    helpMenu_.connect(form_);
    navigation_.connect();
    editing_.connect();
    form_.onPaint.push_back([this] { frames_.PositionCurrentForm(); });
    form_.onResize.push_back([this] { Form_Resize(); });
    form_.onQueryUnload.push_back([this](bool& cancel) { cancel = !Form_QueryUnload(); });
    form_.onUnload.push_back([this] { Form_Unload(); });
    form_.tree(QStringLiteral("tvwTree")).onMouseUp.push_back([this](int button, int x, int y, const QString& key) {
        tvwTree_MouseUp(button, x, y, key);
    });
    QObject::connect(&form_.tree(QStringLiteral("tvwTree")), &forms::Control::propertyChanged, &form_,
                     [this](forms::Prop p) {
                         if (p == forms::Prop::Expanded)
                             queueFitTreePane();
                     });
}

void MainWindow::Form_Load() {
    if (s_.startedOn.isEmpty())
        return;
    const int height = kDrawnHeight + std::max(0, tallestScreen() - kPanelHeight);
    form_.setMinimumSize(kDrawnWidth, kDrawnHeight - kPanelHeight + kMinPanelHeight);
    form_.setSize(kDrawnWidth, height);
    const QSize screen = s_.services.host.screenSizeTwips();
    form_.move((screen.width() - kDrawnWidth) / 2, (screen.height() - height) / 2);
    if (!s_.dbOpen()) {
        // No database: an empty tree, no panel, only the commands that need none.
        SetBrowsingControls(s_);
        applyNoDatabaseState();
        return;
    }
    if (s_.nav.EditMode == EditMode::Activity)
        RefreshTree(s_);
    else
        RefreshDescTree(s_);
    if (s_.ended)
        return;
    // From here on a failing step is passed over.
    forms::TreeView& tree = form_.tree(QStringLiteral("tvwTree"));
    db::GoOnAfterError("Selecting the first node", [&] {
        if (!tree.roots().empty())
            tree.setSelectedKey(tree.roots().front());
    });
    db::GoOnAfterError("Updating the status bar", [&] { navigation_.updateStatusBar(); });
    db::GoOnAfterError("Setting the browsing controls", [&] { SetBrowsingControls(s_); });
    db::GoOnAfterError("Locking the frame", [&] { frames_.LockFrame(); });
    db::GoOnAfterError("Choosing the mode of an empty database", [&] {
        if (CompanyRsIsEmpty(s_.inv())) {
            s_.nav.EditMode = EditMode::Description;
            navigation_.applyEditMode(EditModeChange::NoOperator);
            RefreshDescTree(s_);
        }
    });
}

int MainWindow::tallestScreen() {
    if (tallestScreen_ < 0) {
        tallestScreen_ = 0;
        for (const EquipType& t : EquipTypes())
            if (std::unique_ptr<EquipmentModule> m = s_.services.equipment.create(QString::fromLatin1(t.code), s_))
                tallestScreen_ = std::max(tallestScreen_, m->screen().geometry().height);
    }
    return tallestScreen_;
}

void MainWindow::Form_Resize() {
    // What the window has beyond its drawn size goes to the tree and the panels: both grow
    // downwards, the panels to the right, and the command buttons stay under them. A window
    // lower than drawn shortens the panel area, which then scrolls, and the tree.
    const int dw = std::max(0, form_.geometry().width - kDrawnWidth);
    const int dh = std::max(kMinPanelHeight - kPanelHeight, form_.geometry().height - kDrawnHeight);
    forms::Control& splitter = form_[QStringLiteral("splTree")];
    const int barWidth = kPanelLeft - kSplitterLeft;
    const int left = std::clamp(splitter.geometry().left, kMinTreeWidth, widestTreePane());
    const int panelLeft = left + barWidth;
    const int panelWidth = kPanelRight + dw - panelLeft;
    form_.tree(QStringLiteral("tvwTree")).setGeometry({0, 120, left, kTreeHeight + dh});
    splitter.setGeometry({left, 120, barWidth, kTreeHeight + dh});
    form_[QStringLiteral("scrPanels")].setGeometry({panelLeft, 0, panelWidth, kPanelHeight + dh});
    // The panels fill the area down to its bottom edge, so that none scrolls for nothing, and
    // keep their drawn height when it is lower.
    const int grown = std::max(0, dh);
    for (const char* name : {"fraUserInfo", "fraSurvey", "fraStructure"}) {
        forms::Control& frame = form_[QString::fromLatin1(name)];
        const int top = frame.geometry().top;
        frame.setGeometry({0, top, panelWidth, kPanelHeight + grown - top});
    }
    for (const char* name : {"tabUSER", "tabSurvey", "tabSTRUCTURE"})
        form_[QString::fromLatin1(name)].setGeometry({120, 240, panelWidth - 240, 6480 + grown});
    for (const ControlSpec& item : kControls) {
        if (item.kind != Kind::Button)
            continue;
        forms::Control& button = form_[QString::fromLatin1(item.name)];
        forms::Geometry g = item.geometry;
        g.top += dh;
        button.setGeometry(g);
    }
    // An equipment screen stands in the panel area.
    frames_.PositionCurrentForm();
}

int MainWindow::widestTreePane() const {
    const int dw = std::max(0, form_.geometry().width - kDrawnWidth);
    return std::max(kMinTreeWidth, kPanelRight + dw - kMinPanelWidth - (kPanelLeft - kSplitterLeft));
}

int MainWindow::widestShownNode() const {
    const forms::TreeView& tree = form_.tree(QStringLiteral("tvwTree"));
    int widest = 0;
    // Every root, and under each expanded node its children: the nodes the tree shows.
    std::vector<std::pair<int, int>> shown;  // node number, depth
    for (const int root : tree.rootNumbers())
        shown.emplace_back(root, 0);
    while (!shown.empty()) {
        const auto [number, depth] = shown.back();
        shown.pop_back();
        widest = std::max(widest, s_.services.host.treeNodeWidthTwips(tree, depth, tree.textAt(number)));
        const forms::TreeView::Node& node = tree.nodeAt(number);
        if (node.expanded)
            for (const int child : node.children)
                shown.emplace_back(child, depth + 1);
    }
    return widest;
}

void MainWindow::fitTreePane() {
    fitQueued_ = false;
    const int widest = widestShownNode();
    forms::Control& splitter = form_[QStringLiteral("splTree")];
    if (widest <= splitter.geometry().left)
        return;
    // The window grows by what the tree lacks, keeping its centre, as far as the screen's
    // width allows; it stays whole on the screen.
    const Geometry g = form_.geometry();
    if (widest > widestTreePane()) {
        const int screen = s_.services.host.screenSizeTwips().width();
        const int grow = std::min(widest - widestTreePane(), std::max(0, screen - g.width));
        if (grow > 0) {
            const int width = g.width + grow;
            const int left = std::clamp(g.left - grow / 2, 0, std::max(0, screen - width));
            form_.setGeometry({left, g.top, width, g.height});
        }
    }
    // Form_Resize keeps the pane within what the window allows.
    splitter.dragTo(widest);
}

void MainWindow::queueFitTreePane() {
    // Expanding or collapsing in code comes in runs (a rebuild restores many nodes): the pane
    // is fitted once, when the run is over.
    if (fitQueued_)
        return;
    fitQueued_ = true;
    QMetaObject::invokeMethod(
        &form_, [this] { fitTreePane(); }, Qt::QueuedConnection);
}

void MainWindow::applyNoDatabaseState() {
    // Without a database only creating or opening one, Help and Exit can work.
    for (const char* name : kDatabaseMenus)
        form_[QString::fromLatin1(name)].setEnabled(false);
    for (const char* name : kDatabaseButtons)
        form_[QString::fromLatin1(name)].setEnabled(false);
    form_[QStringLiteral("mnuHCurrentScreen")].setEnabled(false);
    form_[QStringLiteral("fraUserInfo")].setVisible(false);
    form_[QStringLiteral("fraSurvey")].setVisible(false);
    form_[QStringLiteral("fraStructure")].setVisible(false);
}

void MainWindow::refusedWhileEditing() {
    MsgBox(s_, QStringLiteral("Sorry, you may not end the program while in edit mode."), ui::Buttons::Ok,
           ui::Icon::Exclamation, s_.AppTitle);
}

bool MainWindow::Form_QueryUnload() {
    if (s_.nav.CurrentLocation.Editing) {
        refusedWhileEditing();
        return false;
    }
    return true;
}

void MainWindow::Form_Unload() {
    if (!s_.startedOn.isEmpty())
        ShutDown(s_);
}

void MainWindow::mnuFExit_Click() {
    if (s_.nav.CurrentLocation.Editing) {
        refusedWhileEditing();
        return;
    }
    ShutDown(s_);
}

void MainWindow::tvwTree_MouseUp(int button, int x, int y, const QString& key) {
    // While a panel or screen is edited the Edit menu is disabled: none of its commands may
    // switch modes, add or delete over values not yet saved.
    if (button != 2 || s_.nav.CurrentLocation.Editing)
        return;
    // The commands act on the selected node, so the node whose row was pointed at (anywhere
    // on it, its indentation and expand mark included) is selected first, by the very click
    // the left button makes (its checks and its screen); below the last row the selection
    // stays.
    if (!key.isEmpty())
        form_.tree(QStringLiteral("tvwTree")).nodeClick(key);
    form_.popupMenu(QStringLiteral("mnuEdit"), QStringLiteral("tvwTree"), QPoint(x, y));
}

}  // namespace tulve
