/*
 * Builds and runs the New Structure dialog for the operator of the selected location. Form_Load
 * centres the form and shows the company number. OK runs okAction through RunUserAction, which
 * checks the five entry boxes, refuses a complex/structure pair already in use and calls
 * AddNewStructure. After a structure is added, the main window is told that the structures
 * changed, and showNewNode puts the structure in the tree in the way the current edit mode needs,
 * then selects and clicks it.
 */
#include "main/new_structure_dialog.h"

#include "core/locators.h"
#include "core/screen_helpers.h"
#include "core/trees.h"

namespace tulve {

using forms::Kind;

namespace {

// Upper limit of characters for Area, Block and Name.
constexpr int kTextLength = 50;

struct Box {
    const char* name;
    const char* label;
    int maxLength;
    int top;
    int width;
};

// Each row gives a box's name, its label, its character limit for setMaxLength, its top and its
// width.
const Box kBoxes[] = {
    {"txtUserID", "VESK Company No:", 0, 240, 1200},
    {"txtComplxID", "VESK Complex ID (5 chars):", kComplexIdLength, 660, 1200},
    {"txtStructID", "VESK Structure ID (2 chars):", kStructureIdLength, 1080, 600},
    {"txtArea", "Area:", kTextLength, 1500, 3600},
    {"txtBlock", "Block:", kTextLength, 1920, 3600},
    {"txtName", "Name:", kTextLength, 2340, 3600},
};

// Node text for a structure in the description tree, from its area, block and name.
const QString kStructureText = QStringLiteral("%1, %2, %3");

}  // namespace

NewStructureDialog::NewStructureDialog(Session& s)
    : s_(s), form_(QStringLiteral("frmNewStructure"), forms::FormStyle::Dialog) {
    build();
}

void NewStructureDialog::build() {
    form_.setCaption(QStringLiteral("New Structure"));
    form_.setSize(7020, 3720);
    for (const Box& b : kBoxes) {
        const QString name = QString::fromLatin1(b.name);
        // Label names follow the box names with "lbl" for "txt", so "txtArea" gives "lblArea".
        forms::Control& l = form_.add(Kind::Label, QStringLiteral("lbl") + name.mid(3));
        l.setCaption(QString::fromLatin1(b.label));
        l.setGeometry({240, b.top + 45, 2880, 285});
        forms::Control& c = form_.add(Kind::TextBox, name);
        c.setGeometry({3180, b.top, b.width, 315});
        // The limits hold for pasting as well as for typing.
        c.setMaxLength(b.maxLength);
        c.onGotFocus.push_back([this] {
            if (forms::Control* active = form_.activeControl())
                SelectAllText(*active);
        });
    }
    forms::Control& user = form_[QStringLiteral("txtUserID")];
    user.setLocked(true);
    user.setBackColor(forms::colors::SystemButtonFace);

    forms::Control& ok = form_.add(Kind::Button, QStringLiteral("cmdOK"));
    ok.setCaption(QStringLiteral("OK"));
    ok.setGeometry({3600, 2940, 1500, 375});
    forms::Control& cancel = form_.add(Kind::Button, QStringLiteral("cmdCANCEL"));
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setGeometry({5280, 2940, 1500, 375});
    form_.defaultButton = QStringLiteral("cmdOK");
    form_.cancelButton = QStringLiteral("cmdCANCEL");
    ok.onClick.push_back([this] { cmdOK_Click(); });
    cancel.onClick.push_back([this] { cmdCANCEL_Click(); });

    // Only the two ID boxes also stop keys when full. Each handler keeps its own box and length,
    // so the structure ID box takes no key but code 8 once it holds two characters.
    for (auto [name, length] :
         {std::pair{"txtComplxID", kComplexIdLength}, std::pair{"txtStructID", kStructureIdLength}}) {
        forms::Control& box = form_[QString::fromLatin1(name)];
        box.onKeyPress.push_back([&box, length](int& key) {
            if (box.text().size() == length && key != 8)
                key = 0;
        });
    }
}

void NewStructureDialog::Form_Load() {
    const QSize screen = s_.services.host.screenSizeTwips();
    // Centres the form on the screen: half of the difference between the screen and the form in
    // each direction.
    form_.move((screen.width() - form_.geometry().width) / 2, (screen.height() - form_.geometry().height) / 2);
    form_[QStringLiteral("txtUserID")].setText(s_.nav.CurrentLocation.Loc.UserID.trimmed());
}

void NewStructureDialog::cmdCANCEL_Click() {
    form_.unload();
}

// Shows the message as a warning and moves the focus to the box at fault. It always returns false,
// and okAction discards that value.
bool NewStructureDialog::refuse(const QString& message, const QString& focus) {
    MsgBox(s_, message, ui::Buttons::Ok, ui::Icon::Exclamation, s_.AppTitle);
    form_.setFocus(focus);
    return false;
}

void NewStructureDialog::cmdOK_Click() {
    RunUserAction(s_, [this] { okAction(); });
}

void NewStructureDialog::okAction() {
    struct Required {
        const char* name;
        const char* message;
        int maxLength;
    };
    // A text of blanks passes here and is stored trimmed; a text longer than its box allows
    // (which typing and pasting cannot give) never reaches a key.
    const Required required[] = {
        {"txtComplxID", "Please supply a valid VESK Complex ID (7 chars)", kComplexIdLength},
        {"txtStructID", "Please supply a valid VESK Structure ID (2 chars)", kStructureIdLength},
        {"txtArea", "Please supply a valid Area", kTextLength},
        {"txtBlock", "Please supply a valid Block", kTextLength},
        {"txtName", "Please supply a valid Name", kTextLength},
    };
    // Fields are checked in table order, and only the first failing one is reported.
    for (const Required& r : required) {
        const QString text = form_[QString::fromLatin1(r.name)].text();
        if (text.isEmpty() || text.size() > r.maxLength)
            return void(refuse(QString::fromLatin1(r.message), QString::fromLatin1(r.name)));
    }
    const QString company = s_.nav.CurrentLocation.Loc.UserID.trimmed();
    // The IDs are trimmed before the lookup and the save, so " 12" and "12" name the same
    // structure.
    const QString cmplx = form_[QStringLiteral("txtComplxID")].text().trimmed();
    const QString structNum = form_[QStringLiteral("txtStructID")].text().trimmed();
    // A complex/structure pair names one structure in the whole database.
    if (FindStructureKey(s_.inv(), cmplx, structNum) != 0) {
        MsgBox(s_,
               QStringLiteral("This Complex/Structure ID already exists. Please enter unique Complex/Structure ID."));
        return;
    }

    // Area, Block and Name are passed untrimmed.
    if (!AddNewStructure(s_, company, cmplx, structNum, form_[QStringLiteral("txtArea")].text(),
                         form_[QStringLiteral("txtBlock")].text(), form_[QStringLiteral("txtName")].text()))
        return;
    s_.services.windows->structuresChanged();
    showNewNode(company, cmplx, structNum);
}

void NewStructureDialog::showNewNode(const QString& company, const QString& cmplx, const QString& structNum) {
    forms::TreeView& tree = s_.services.windows->mainForm().tree(QStringLiteral("tvwTree"));
    // Month 0 (or below) falls back to 1, so a location with month 7 selects month 7 and one with
    // month 0 selects month 1.
    if (s_.nav.EditMode == EditMode::Activity) {
        // The activity tree has a node per structure and month, with tables of its own: it is
        // rebuilt, and the new structure is shown in the month current before (else month 1).
        const qint16 month = s_.nav.CurrentLocation.Loc.Month > 0 ? s_.nav.CurrentLocation.Loc.Month : qint16(1);
        // The form is unloaded before the tree is rebuilt, and the new node is selected only if
        // the rebuilt tree contains its key.
        form_.unload();
        RefreshTree(s_);
        const QString key = StructureNodeKey(company, month, s_.inv().InvYear, cmplx, structNum);
        if (tree.contains(key)) {
            tree.setSelectedKey(key);
            s_.services.windows->treeNodeClick(key);
        }
        return;
    }
    // The boxes are read while the form is still loaded. For Area "North", Block "B2" and Name
    // "Tower" the node text is "North, B2, Tower".
    const QString text = kStructureText.arg(form_[QStringLiteral("txtArea")].text().trimmed(),
                                            form_[QStringLiteral("txtBlock")].text().trimmed(),
                                            form_[QStringLiteral("txtName")].text().trimmed());
    // In Description Edit Mode the structure goes under its operator's node, registered against
    // CurrentPDKey, then the tree is sorted before the node is selected and clicked.
    const QString parentKey = OperatorNodeKey(company);
    const QString newKey = DescStructureNodeKey(company, cmplx, structNum);
    tree.addNode(parentKey, newKey, text);
    s_.inv().trees.DescStructNodeTable.add(tree, newKey, s_.nav.CurrentPDKey);
    SortTreeNodes(s_);
    form_.unload();
    tree.setSelectedKey(newKey);
    s_.services.windows->treeNodeClick(newKey);
}

}  // namespace tulve
