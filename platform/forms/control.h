#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tulve::forms {

// Colours as the program writes them: 0xBBGGRR, or a system colour 0x800000nn.
using Color = quint32;
namespace colors {
constexpr Color Black = 0x000000;
constexpr Color DarkRed = 0x0000C0;
constexpr Color SystemWindow = 0x80000005;      // palette Base
constexpr Color SystemButtonFace = 0x8000000F;  // palette Button
constexpr Color SystemButtonText = 0x80000012;
constexpr Color SystemWindowText = 0x80000008;
}  // namespace colors

enum class Kind {
    Menu,          // a menu or menu item; top-level menus have no parent menu
    Button,
    Frame,
    TabStrip,
    TextBox,
    MaskedEdit,
    ComboBox,
    CheckBox,
    OptionButton,
    Label,
    ListView,
    TreeView,
    StatusBar,
    RichText,      // a read-only rich-text box; its text is the RTF source it shows
    Splitter,      // a bar the user drags sideways to share a window's width between its sides
    Picture,       // a picture of the program's own; its caption names the picture
    ScrollArea,    // a part of a window that scrolls when what it holds does not fit: the
                   // controls inside it and, when set, another form shown in it
};

// Position and size in twips, relative to the container.
struct Geometry {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class Prop {
    Caption, Text, Enabled, Visible, Locked, BackColor, ForeColor, FontItalic, FontBold, Tag,
    ListItems, ListIndex, Value, Checked, Geometry, MaxLength, SelStart, SelLength, Tab,
    TabEnabled, TabVisible, TabCaption, Nodes, Selection, Items, Columns, Panels, Expanded,
    HostedForm
};

class Form;

// A control of the program's screens: its properties and the events the program uses.
// Setting a property in code fires the same events as the user's change through a widget:
// Text fires Change; ListIndex of a combo box and Value of a check box or option button fire
// Click; a tab change fires Click. Events fire only when the value really changes, except
// click(), which always fires. Handlers are plain callbacks, one list per event.
class Control : public QObject {
    Q_OBJECT
public:
    Control(Form& form, Kind kind, QString name, QString parent);

    Form& form() const { return form_; }
    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    // The containing control (frame or tab strip) or parent menu; empty for the form itself.
    const QString& parentName() const { return parent_; }
    // The page of the containing tab strip that holds this control, or -1.
    int page() const { return page_; }
    void setPage(int page) { page_ = page; }

    // Common properties. The defaults of BackColor and ForeColor follow the kind: the
    // window colours for text, masked and combo boxes, lists and trees, the button face
    // and button text for every other kind. Setting Text puts the caret at the start.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool locked() const { return locked_; }
    void setLocked(bool locked);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool bold);
    const QString& tag() const { return tag_; }
    void setTag(const QString& tag);
    const Geometry& geometry() const { return geometry_; }
    void setGeometry(const Geometry& g);
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int index) { tabIndex_ = index; }

    // Text boxes: maximum length (0 = none), applied to typing, pasting and code alike.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on) { multiLine_ = on; }
    // Return is the box's own even in a form with a default button: its KeyPress sees it
    // (a multi-line box, whose new lines it types, and a box that says so).
    bool keepsReturn() const { return multiLine_ || keepsReturn_; }
    void setKeepsReturn(bool on) { keepsReturn_ = on; }
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelection(int start, int length);
    void selectAll() { setSelection(0, static_cast<int>(text_.size())); }

    // Masked edit boxes: '#' is a digit placeholder, every other character a literal. The
    // text always has the mask's length; unfilled placeholders show the prompt character.
    const QString& mask() const { return mask_; }
    QChar promptChar() const { return promptChar_; }
    void setMask(const QString& mask, QChar promptChar = QLatin1Char('_'));
    // The text an untouched masked box shows: the mask with every placeholder as prompt.
    QString emptyMaskText() const;

    // Combo boxes: the list and the selected index (-1 = none). A combo box with
    // dropDownList() true only takes list items; otherwise its text is free.
    // Setting the text of a drop-down list selects the item of exactly that text (Click
    // fires as for setListIndex); any other text leaves the list without a selection.
    // setListIndex raises std::out_of_range for an index outside -1 .. listCount() - 1.
    // Replacing or clearing the list removes the selection and the text, firing nothing.
    const QStringList& listItems() const { return items_; }
    void setListItems(const QStringList& items);
    void addItem(const QString& item);
    void clearItems();
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    bool dropDownList() const { return dropDownList_; }
    void setDropDownList(bool on) { dropDownList_ = on; }
    int listCount() const { return static_cast<int>(items_.size()); }

    // Check boxes (0 unchecked, 1 checked, 2 grey) and option buttons (0/1); other values
    // raise std::invalid_argument. Setting an option button to 1 clears the other option
    // buttons of the same container (without firing their Click).
    int value() const { return value_; }
    void setValue(int v);

    // Menu items.
    bool checked() const { return checked_; }
    void setChecked(bool on);
    const QString& shortcut() const { return shortcut_; }
    void setShortcut(const QString& keys) { shortcut_ = keys; }
    bool isSeparator() const { return kind_ == Kind::Menu && caption_ == QLatin1String("-"); }

    // Tab strips: the current tab and each tab's caption, enabled and visible state. An
    // index outside the tabs raises std::out_of_range.
    int tab() const { return tab_; }
    void setTab(int index);
    int tabCount() const { return static_cast<int>(tabCaptions_.size()); }
    void setTabs(const QStringList& captions);
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    bool tabEnabled(int index) const;
    void setTabEnabled(int index, bool on);
    bool tabVisible(int index) const;
    void setTabVisible(int index, bool on);

    // Scroll areas: the form shown inside the area, over the controls it holds (nullptr for
    // none). The form is placed relative to the area and lives as long as its owner keeps
    // it; a form shown in an area is no window of its own. Setting another form, or none,
    // releases the one shown before.
    Form* hostedForm() const;
    void setHostedForm(Form* form);

    // Events raised by code or by the user.
    void click();                       // Click (buttons, menus, labels, check boxes ...)
    void gotFocus();
    void lostFocus();
    // KeyPress: the handler may set the key to 0 to discard it. Returns the key left.
    int keyPress(int key);
    // A splitter dragged by the user to a new left edge (twips): its geometry follows and
    // Change fires.
    void dragTo(int leftTwips);
    // Types one character as a user would: KeyPress first, then the text changes at the
    // selection (respecting Locked, Enabled, MaxLength and a mask) and Change fires.
    // Backspace is character 8; Enter (13) makes a new line only in a multi-line box.
    // Returns true when the text took the character, false when it was discarded or refused.
    bool typeChar(QChar c);

    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onChange;
    std::vector<std::function<void()>> onGotFocus;
    std::vector<std::function<void()>> onLostFocus;
    std::vector<std::function<void(int& key)>> onKeyPress;
    // A tab strip's Click carries the previous tab.
    std::vector<std::function<void(int previousTab)>> onTabClick;

signals:
    // Any property changed (the Qt binding follows the model through this).
    void propertyChanged(tulve::forms::Prop prop);

protected:
    void changed(Prop p) { emit propertyChanged(p); }
    void fire(const std::vector<std::function<void()>>& handlers);

private:
    QString conformToMask(const QString& text) const;

    Form& form_;
    Kind kind_;
    QString name_;
    QString parent_;
    int page_ = -1;
    QString caption_;
    QString text_;
    bool enabled_ = true;
    bool visible_ = true;
    bool locked_ = false;
    Color backColor_ = colors::SystemWindow;
    Color foreColor_ = colors::SystemWindowText;
    bool fontItalic_ = false;
    bool fontBold_ = false;
    QString tag_;
    Geometry geometry_;
    int tabIndex_ = 0;
    int maxLength_ = 0;
    bool multiLine_ = false;
    bool keepsReturn_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
    QString mask_;
    QChar promptChar_ = QLatin1Char('_');
    QStringList items_;
    int listIndex_ = -1;
    bool dropDownList_ = true;
    int value_ = 0;
    bool checked_ = false;
    QString shortcut_;
    int tab_ = 0;
    QStringList tabCaptions_;
    std::vector<bool> tabEnabled_;
    std::vector<bool> tabVisible_;
    QPointer<QObject> hostedForm_;
};

}  // namespace tulve::forms
