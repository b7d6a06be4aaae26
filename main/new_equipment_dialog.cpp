/*
 * Builds and runs the New Equipment dialog. The controls are made from a table of labelled boxes,
 * Form_Load fills them from the selected location and the equipment types, and OK runs okAction
 * through RunUserAction. okAction checks the ID, finds the chosen type and the structure's key,
 * refuses a duplicate and adds the equipment through the type's recordsets. It then inserts and
 * registers the node in the main window's tree, selects and clicks it, and unloads the form. It
 * reads s_.nav.CurrentLocation and CurrentEDKey and sets CurrentPDKey.
 */
#include "main/new_equipment_dialog.h"

#include "core/equipment_records.h"
#include "core/locators.h"
#include "core/screen_helpers.h"
#include "core/trees.h"
#include "platform/errors/errors.h"

namespace tulve {

using forms::Kind;

namespace {

// One row of the dialog: a labelled box, with its vertical position and width in the form's units.
struct Box {
    const char* name;
    const char* label;
    Kind kind;
    int top;
    int width;
};

// The rows in the order they are laid out top to bottom, 420 units apart.
const Box kBoxes[] = {
    {"txtUserID", "VESK Company No:", Kind::TextBox, 240, 1200},
    {"txtComplxID", "VESK Complex ID:", Kind::TextBox, 660, 1200},
    {"txtStructID", "VESK Structure ID:", Kind::TextBox, 1080, 1200},
    {"cmbEquipType", "Equipment Type:", Kind::ComboBox, 1500, 3900},
    {"txtEquipID", "Equipment ID (8 chars max):", Kind::TextBox, 1920, 1400},
};

// Boxes that only show the location's IDs; build locks them and greys their background.
const char* const kDisplayOnly[] = {"txtUserID", "txtComplxID", "txtStructID"};

// Finds the type whose description equals the combo text by a linear search; gives nullptr when no
// description matches, as with an empty combo.
const EquipType* typeOfItem(const QString& itemText) {
    for (const EquipType& t : EquipTypes())
        if (itemText == QLatin1String(t.description))
            return &t;
    return nullptr;
}

}  // namespace

NewEquipmentDialog::NewEquipmentDialog(Session& s)
    : s_(s), form_(QStringLiteral("frmNewEquipment"), forms::FormStyle::Dialog) {
    build();
}

void NewEquipmentDialog::build() {
    form_.setCaption(QStringLiteral("New Equipment"));
    form_.setSize(7320, 3300);
    for (const Box& b : kBoxes) {
        const QString name = QString::fromLatin1(b.name);
        // The label's name swaps the box's three-letter prefix, so "txtUserID" gives "lblUserID";
        // it sits 45 units lower than its box, to line up with it.
        forms::Control& l = form_.add(Kind::Label, QStringLiteral("lbl") + name.mid(3));
        l.setCaption(QString::fromLatin1(b.label));
        l.setGeometry({240, b.top + 45, 2880, 285});
        forms::Control& c = form_.add(b.kind, name);
        c.setGeometry({3180, b.top, b.width, 315});
    }
    for (const char* name : kDisplayOnly) {
        forms::Control& c = form_[QString::fromLatin1(name)];
        c.setLocked(true);
        c.setBackColor(forms::colors::SystemButtonFace);
    }
    forms::Control& ok = form_.add(Kind::Button, QStringLiteral("cmdOK"));
    ok.setCaption(QStringLiteral("OK"));
    ok.setGeometry({3900, 2520, 1500, 375});
    forms::Control& cancel = form_.add(Kind::Button, QStringLiteral("cmdCANCEL"));
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setGeometry({5580, 2520, 1500, 375});
    form_.defaultButton = QStringLiteral("cmdOK");
    form_.cancelButton = QStringLiteral("cmdCANCEL");

    ok.onClick.push_back([this] { cmdOK_Click(); });
    cancel.onClick.push_back([this] { cmdCANCEL_Click(); });

    forms::Control& equipId = form_[QStringLiteral("txtEquipID")];
    // Typing and pasting alike stop at eight characters.
    equipId.setMaxLength(kEquipIdLength);
    // Once the box holds eight characters, any key other than code 8 is cancelled by zeroing it.
    equipId.onKeyPress.push_back([&equipId](int& key) {
        if (equipId.text().size() == kEquipIdLength && key != 8)
            key = 0;
    });
    equipId.onLostFocus.push_back([this] { txtEquipID_LostFocus(); });
    for (const char* name : {"txtUserID", "txtComplxID", "txtStructID", "txtEquipID"}) {
        // Each ID box selects its whole text on entry, so typing replaces it.
        form_[QString::fromLatin1(name)].onGotFocus.push_back([this] {
            if (forms::Control* active = form_.activeControl())
                SelectAllText(*active);
        });
    }
}

QString NewEquipmentDialog::NormalizedEquipID(const QString& text) {
    return tulve::NormalizedEquipID(text);
}

void NewEquipmentDialog::Form_Load() {
    const QSize screen = s_.services.host.screenSizeTwips();
    // Centres the form: on a screen 19200 wide, a form 7320 wide is moved to x = (19200 - 7320) /
    // 2 = 5940.
    form_.move((screen.width() - form_.geometry().width) / 2, (screen.height() - form_.geometry().height) / 2);
    const QcLocation& loc = s_.nav.CurrentLocation.Loc;
    form_[QStringLiteral("txtUserID")].setText(loc.UserID.trimmed());
    form_[QStringLiteral("txtComplxID")].setText(loc.CmplxID.trimmed());
    form_[QStringLiteral("txtStructID")].setText(loc.StructID.trimmed());
    forms::Control& types = form_[QStringLiteral("cmbEquipType")];
    QStringList items;
    // The combo lists the types in their dialog order, and the first one is preselected.
    for (const EquipType* t : EquipTypesBy(&EquipType::dialogOrder))
        items << QString::fromLatin1(t->description);
    types.setListItems(items);
    types.setListIndex(0);
}

void NewEquipmentDialog::txtEquipID_LostFocus() {
    forms::Control& box = form_[QStringLiteral("txtEquipID")];
    const QString id = NormalizedEquipID(box.text());
    // Upper-casing can lengthen an ID ("ß" gives "SS"); the box would cut such an ID, so it
    // is left as typed, for OK to refuse.
    if (id.size() <= kEquipIdLength)
        box.setText(id);
}

void NewEquipmentDialog::cmdCANCEL_Click() {
    form_.unload();
}

void NewEquipmentDialog::refuseBlank() {
    MsgBox(s_, QStringLiteral("Please supply a valid Equipment ID (8 chars max)"), ui::Buttons::Ok,
           ui::Icon::Exclamation, s_.AppTitle);
    form_.setFocus(QStringLiteral("txtEquipID"));
}

void NewEquipmentDialog::cmdOK_Click() {
    // Only a real duplicate is reported as one; any other failure shows itself.
    RunUserAction(s_, [this] { okAction(); });
}

void NewEquipmentDialog::okAction() {
    forms::Control& box = form_[QStringLiteral("txtEquipID")];
    // Upper-casing can lengthen a text, so the length is judged before the box would cut it.
    const QString id = NormalizedEquipID(box.text());
    if (id.isEmpty() || id.size() > kEquipIdLength)
        return refuseBlank();
    box.setText(id);

    const QcLocation& loc = s_.nav.CurrentLocation.Loc;
    // The type is found again from the combo's text, not from its index.
    const EquipType* type = typeOfItem(form_[QStringLiteral("cmbEquipType")].text());
    if (!type)
        return;   // no type of the list is chosen: nothing is created
    const QString code = QString::fromLatin1(type->code);
    // The structure is the selected location's, found by its complex and structure IDs.
    const qint32 pdKey = FindStructureKey(s_.inv(), loc.CmplxID.trimmed(), loc.StructID.trimmed());
    if (pdKey == 0)
        throw db::NoCurrentRecordError();

    // The duplicate test uses the type code derived from its tree name, while the recordsets below
    // are looked up by the type's own code.
    if (EquipmentExists(s_.inv(), pdKey, EquipTypeCode(QString::fromLatin1(type->treeName)), id)) {
        MsgBox(s_, QStringLiteral("This Equipment ID already exists. Please enter a unique ID."));
        box.setText(QStringLiteral(""));
        return;
    }

    // The structure becomes the current one before the equipment is added.
    s_.nav.CurrentPDKey = pdKey;
    // A type with no description recordset cannot be created and raises an error; a missing
    // attribute recordset is passed on as nullptr.
    auto ed = s_.inv().rs.rsEDByType.find(code);
    if (ed == s_.inv().rs.rsEDByType.end() || !ed->second)
        throw db::ObjectNotSetError();
    auto ea = s_.inv().rs.rsEAByType.find(code);
    db::Recordset* rsEAType = ea == s_.inv().rs.rsEAByType.end() ? nullptr : ea->second.get();
    // AddEquipment is given a callback that puts the focus back on the ID box, and the dialog
    // stays open when nothing was created.
    const bool created = AddEquipment(s_, *ed->second, rsEAType, code, id,
                                      [this] { form_.setFocus(QStringLiteral("txtEquipID")); });
    if (!created)
        return;

    const QString parentKey = DescStructureNodeKey(loc.UserID.trimmed(), loc.CmplxID.trimmed(), loc.StructID.trimmed());
    // The new node's key is the structure node's key, then the type code, then the ID as KeyPart
    // makes it at eight characters; its text is the type's prefix, ": " and the ID.
    const QString newKey = parentKey + code + KeyPart(id, kEquipIdLength);
    const QString text = QString::fromLatin1(type->nodePrefix) + QStringLiteral(": ") + id;
    forms::TreeView& tree = s_.services.windows->mainForm().tree(QStringLiteral("tvwTree"));
    tree.addNode(parentKey, newKey, text);
    SortTreeNodes(s_);
    // The node is registered against CurrentEDKey as it stands after AddEquipment.
    s_.inv().trees.DescEquipNodeTable.add(tree, newKey, s_.nav.CurrentEDKey);
    // The node click shows the equipment's screen, which unloads this dialog on its way.
    tree.setSelectedKey(newKey);
    s_.services.windows->treeNodeClick(newKey);
    form_.unload();
}

}  // namespace tulve
