// The screen of a type made from its table: frame, tab strip, status frame, the fields with
// their labels on each page's grid, the extra labels, the findings page, and the handlers that
// the table asks for (choices that apply enabling rules, lost focus hooks, select-all on entry).
#include "equipment/engine.h"

#include "core/field_checks.h"
#include "core/qc_lists.h"
#include "core/screen_helpers.h"

#include <algorithm>

namespace tulve {

using forms::Kind;

namespace {

// The screen's frame, its tab strip and what sits under the tab strip, in twips, on a screen of
// the usual height; a taller screen lengthens the frame and the pages and moves what is under
// them down.
constexpr int kFormWidth = 8865;
constexpr int kFormHeight = 6360;
constexpr forms::Geometry kFrame{0, 0, 8745, 6240};
constexpr forms::Geometry kTabs{120, 240, 8505, 5280};
constexpr forms::Geometry kStatusFrame{120, 5580, 3000, 540};
constexpr forms::Geometry kNoEmissions{3360, 5700, 3600, 285};

forms::Geometry taller(forms::Geometry g, int extra) {
    g.height += extra;
    return g;
}

forms::Geometry lower(forms::Geometry g, int extra) {
    g.top += extra;
    return g;
}
constexpr int kBoxHeight = 315;
constexpr int kLabelHeight = 450;   // two lines
constexpr int kQCDateWidth = 4200;
// Controls on a page are placed in the tab strip's own coordinates, under its tabs.
constexpr int kPageTop = 480;

bool isChoice(Kind kind) {
    return kind == Kind::ComboBox || kind == Kind::CheckBox || kind == Kind::OptionButton;
}

}  // namespace

EquipmentScreen::EquipmentScreen(Session& s, const EquipmentScreenType& type)
    : s_(s),
      type_(type),
      suffix_(FindEquipType(type.settings.code) ? QString::fromLatin1(FindEquipType(type.settings.code)->suffix)
                                                : type.settings.code),
      descriptionOnly_(FindEquipType(type.settings.code) && FindEquipType(type.settings.code)->descriptionOnly()),
      form_(QStringLiteral("frm") + suffix_, forms::FormStyle::Tool) {
    build();
}

QString EquipmentScreen::name(const char* part) const {
    for (const auto& [made, full] : names_)
        if (made == part)
            return full;
    const QString p = QString::fromLatin1(part);
    // "fra", "tab" carry the bare suffix; every other fixed control has "_" and its role.
    QString full;
    if (p == QLatin1String("fra") || p == QLatin1String("tab")) {
        full = p + suffix_;
    } else {
        const qsizetype split = p.indexOf(QLatin1Char('_'));
        full = p.left(split) + suffix_ + p.mid(split);
    }
    names_.emplace_back(part, full);
    return full;
}

const PageGrid* EquipmentScreen::gridOf(int page) const {
    for (const PageGrid& g : type_.settings.pageGrids)
        if (g.page == page)
            return &g;
    return nullptr;
}

forms::Geometry EquipmentScreen::gridPlace(int page, const Place& p, std::map<std::pair<int, int>, int>& nextRow,
                                           bool label, int boxWidth) const {
    const ScreenSettings& st = type_.settings;
    const PageGrid* grid = gridOf(page);
    const std::vector<GridColumn>& columns = grid ? grid->columns : st.grid;
    const int gridTop = grid ? grid->top : kPageTop;  // a page without a grid of its own starts under the tabs
    const int rowHeight = grid ? grid->rowHeight : st.rowHeight;
    GridColumn col;
    if (p.column >= 0 && static_cast<size_t>(p.column) < columns.size())
        col = columns[static_cast<size_t>(p.column)];
    int& next = nextRow[{page, p.column}];
    const int row = p.row == Place::kNextRow ? next : p.row;
    const int rows = std::max(1, p.rows);
    next = row + rows;
    const int top = gridTop + row * rowHeight;
    if (label)
        return {col.labelLeft, top + 30, col.labelWidth, kLabelHeight};
    // A check box or option button carries its caption: it spans the label and the box.
    if (boxWidth < 0)
        return {col.labelLeft, top, col.boxLeft + col.boxWidth - col.labelLeft, kBoxHeight};
    // A box spanning rows reaches down to where a box of its last row would end.
    return {col.boxLeft, top, boxWidth > 0 ? boxWidth : col.boxWidth, (rows - 1) * rowHeight + kBoxHeight};
}

void EquipmentScreen::build() {
    const ScreenSettings& st = type_.settings;
    form_.setCaption(st.windowCaption.isEmpty() ? st.frameCaption : st.windowCaption);
    form_.setTitleBar(st.titleBar);
    const int extra = std::max(0, st.screenHeight - kFormHeight);
    form_.setSize(kFormWidth, kFormHeight + extra);

    forms::Control& frame = form_.add(Kind::Frame, name("fra"));
    frame.setCaption(st.frameCaption);
    frame.setFontBold(st.captionBold);
    frame.setGeometry(taller(kFrame, extra));
    forms::Control& tabs = form_.add(Kind::TabStrip, name("tab"), frame.name());
    tabs.setTabs(st.pages);
    tabs.setGeometry(taller(kTabs, extra));
    // The page last shown is remembered per type and edit mode.
    tabs.onTabClick.push_back([this, &tabs](int) { tabMemory() = static_cast<quint8>(tabs.tab()); });

    // A type described only has no status box and no label for an inactive month.
    if (!descriptionOnly_) {
        forms::Control& status = form_.add(Kind::Frame, QStringLiteral("Frame1"), frame.name());
        status.setGeometry(lower(kStatusFrame, extra));
        status.setVisible(false);
        forms::Control& noEmissions = form_.add(Kind::Label, QStringLiteral("lblNoEmissions"), frame.name());
        noEmissions.setCaption(QStringLiteral("No Emissions to Report"));
        noEmissions.setGeometry(lower(kNoEmissions, extra));
        // The same bold red notice on every type.
        noEmissions.setFontBold(true);
        noEmissions.setForeColor(0x0000FF);
        noEmissions.setVisible(false);
    }

    // Rows of the grid are counted per page and column, fields and labels alike.
    std::map<std::pair<int, int>, int> nextRow;
    for (const ScreenField& f : type_.fields)
        buildField(f, nextRow);
    for (const ScreenLabel& l : type_.labels)
        buildLabel(l, nextRow);

    // The findings page, the same on every type: the heading "QC Results" with the date of the
    // last QC at its right, the list under them and the comment button under the list.
    const int listWidth = kTabs.width - 2 * 120 - 45;
    constexpr int kHeadingWidth = 2400;
    constexpr int kListTop = kPageTop + 360;
    constexpr int kListHeight = 3600;
    int dateLeft = 120;
    if (st.resultsHeading) {
        forms::Control& heading = form_.add(Kind::Label, name("lbl_QCResults"), tabs.name());
        heading.setPage(st.resultsPage);
        heading.setCaption(QStringLiteral("QC Results"));
        heading.setGeometry({120, kPageTop + 30, kHeadingWidth, 285});
        dateLeft += kHeadingWidth + 120;
    }
    forms::Control& date = form_.add(Kind::Label, name("lbl_QCDate"), tabs.name());
    date.setPage(st.resultsPage);
    date.setGeometry({dateLeft, kPageTop + 30, kQCDateWidth, 285});
    date.setCaption(QStringLiteral("Date of Last QC:") + QString(st.qcDateBlanks, QLatin1Char(' ')));
    forms::ListView& list = form_.addList(name("lvw_QCResults"), tabs.name());
    list.setPage(st.resultsPage);
    list.setGeometry({120, kListTop, listWidth, kListHeight});
    list.setColumns({QStringLiteral("Field Name"), QStringLiteral("Error Description"), QStringLiteral("Operator Comment")},
                    {2400, 3300, listWidth - 2400 - 3300 - 60});
    forms::Control& comment = form_.add(Kind::Button, name("cmd_EditQCComment"), tabs.name());
    comment.setPage(st.resultsPage);
    comment.setCaption(QStringLiteral("Edit QC Comment"));
    comment.setGeometry({120 + listWidth - 1800, kListTop + kListHeight + 90, 1800, 375});
    comment.setEnabled(false);
    comment.onClick.push_back([this] { EditSelectedQCComment(s_, form_); });

    // Closing the window while it is edited would drop what was typed, and End Edit & Save
    // would then store the values loaded again: the close box is refused until the edit ends.
    form_.onQueryUnload.push_back([this](bool& cancel) {
        if (s_.nav.CurrentLocation.Editing)
            cancel = true;
    });
    connectRules();
    setTabOrder();
}

void EquipmentScreen::setTabOrder() {
    if (type_.settings.tabAfter.empty())
        return;
    std::vector<forms::Control*> order = form_.controls();
    for (const auto& [moved, after] : type_.settings.tabAfter) {
        forms::Control* c = &form_[moved];
        order.erase(std::find(order.begin(), order.end(), c));
        order.insert(std::find(order.begin(), order.end(), &form_[after]) + 1, c);
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->setTabIndex(static_cast<int>(i) + 1);
}

void EquipmentScreen::buildField(const ScreenField& f, std::map<std::pair<int, int>, int>& nextRow) {
    // The binding's field at its place: on its page of the tab strip unless it has a container
    // of its own, where pages mean nothing.
    BoundField placed = f.bound;
    if (placed.parent.isEmpty())
        placed.parent = name("tab");
    else
        placed.page = -1;
    // A field on the grid takes its row once, for its label and its box alike; a hidden one
    // takes none.
    if (placed.boxAt.width == 0 && !f.hidden) {
        std::map<std::pair<int, int>, int> sameRow = nextRow;
        const bool captioned = placed.kind == Kind::CheckBox || placed.kind == Kind::OptionButton;
        placed.boxAt = gridPlace(placed.page, f.place, nextRow, false, captioned ? -1 : f.boxWidth);
        if (placed.labelAt.width == 0)
            placed.labelAt = gridPlace(placed.page, f.place, sameRow, true, 0);
    }
    const bool labelled =
        !placed.caption.isEmpty() && placed.kind != Kind::CheckBox && placed.kind != Kind::OptionButton;
    forms::Control& c = AddBoundField(form_, placed);
    if (f.hidden) {
        c.setVisible(false);
        if (labelled)
            form_[LabelName(placed)].setVisible(false);
    }
    if (placed.kind == Kind::ComboBox)
        c.setDropDownList(!f.editableList);
    if (f.maxLength > 0)
        c.setMaxLength(f.maxLength);
    if (f.lockedAlways)
        c.setLocked(true);
    if (placed.kind == Kind::TextBox || (placed.kind == Kind::ComboBox && f.editableList)) {
        // Entering a box selects its text, so typing replaces the value.
        c.onGotFocus.push_back([this] {
            if (forms::Control* active = form_.activeControl())
                SelectAllText(*active);
        });
    }
    const ScreenField* self = &f;
    if (f.lostFocusHook)
        c.onLostFocus.push_back([this, self] { onLostFocus(*self); });
    if (f.choiceHook)
        c.onClick.push_back([this, self] { onChosen(*self); });
}

void EquipmentScreen::onLoadStep(const QString& step) {
    for (ScreenComponent* c : components_)
        if (c->loadStep(step))
            return;
    loadStep(step);
}

void EquipmentScreen::onChosen(const ScreenField& f) {
    for (ScreenComponent* c : components_)
        if (c->chosen(f.bound.control))
            return;
    fieldChosen(f);
}

void EquipmentScreen::onLostFocus(const ScreenField& f) {
    for (ScreenComponent* c : components_)
        if (c->lostFocus(f.bound.control))
            return;
    fieldLostFocus(f);
}

void EquipmentScreen::buildLabel(const ScreenLabel& l, std::map<std::pair<int, int>, int>& nextRow) {
    forms::Control& c = form_.add(Kind::Label, l.name, name("tab"));
    c.setPage(l.page);
    c.setCaption(l.caption);
    c.setFontBold(l.bold);
    c.setForeColor(l.color);
    c.setGeometry(l.at.width > 0 ? l.at : gridPlace(l.page, l.place, nextRow, true, 0));
}

void EquipmentScreen::connectRules() {
    // A choice in a list that rules read applies them, in table order: while editing, or
    // always for a rule that says so.
    std::vector<QString> choosers;
    for (const EnablingRule& r : type_.rules) {
        if (r.onChoice == EnablingRule::OnChoice::Never)
            continue;
        for (const QString& c : r.when.controls())
            if (std::find(choosers.begin(), choosers.end(), c) == choosers.end() && form_.has(c) &&
                isChoice(form_[c].kind()))
                choosers.push_back(c);
    }
    for (const QString& chooser : choosers)
        form_[chooser].onClick.push_back([this, chooser] { ApplyEnablingRules(chooser); });
}

}  // namespace tulve
