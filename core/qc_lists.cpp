/*
 * Finds the findings list that belongs to a tree location and works on its selected row. Survey
 * and structure levels use named lists on the main form; equipment uses its type's loaded screen,
 * whose list name is built from the type's suffix. Each other function starts from QCListOf, so a
 * missing window set, another level or an unloaded screen gives no list.
 */
#include "core/qc_lists.h"

namespace tulve {

namespace {

bool isPanelLevel(Level level) {
    return level == Level::Survey || level == Level::Structure;
}

}  // namespace

forms::ListView* QCListOf(Session& s, const TreeLocation& loc) {
    // Without windows no list can exist, so this returns nullptr and every caller returns early.
    if (!s.services.windows)
        return nullptr;
    const Level level = loc.Loc.Level;
    if (level == Level::Survey)
        return &s.services.windows->mainForm().list(QStringLiteral("lvwSURVEY_QCResults"));
    if (level == Level::Structure)
        return &s.services.windows->mainForm().list(QStringLiteral("lvwSTRUCTURE_QCResults"));
    if (level != Level::Equipment)
        return nullptr;
    // An unknown type code or an unloaded screen gives nullptr. No module is created here.
    const EquipType* type = FindEquipType(loc.Loc.EquipType);
    if (!type)
        return nullptr;
    EquipmentModule* module = s.services.windows->loadedEquipment(loc.Loc.EquipType);
    if (!module)
        return nullptr;
    // A type with suffix S gives "lvwS_QCResults".
    return &module->screen().list(QStringLiteral("lvw") + QString::fromLatin1(type->suffix) +
                                  QStringLiteral("_QCResults"));
}

bool QCListHasSelection(Session& s) {
    forms::ListView* list = QCListOf(s, s.nav.CurrentLocation);
    if (!list)
        return false;
    const int selected = list->selectedIndex();
    if (selected < 0)
        return false;
    // A summary row of the survey or structure list is no finding.
    if (isPanelLevel(s.nav.CurrentLocation.Loc.Level)) {
        const QStringList& subs = list->item(selected).subItems;
        // The check needs at least two sub-items, so a row with fewer is taken as a finding.
        if (subs.size() >= 2 && subs[1] == QLatin1String("n/a"))
            return false;
    }
    return true;
}

QString GetSelectedQCFieldID(Session& s, const TreeLocation& loc) {
    forms::ListView* list = QCListOf(s, loc);
    if (!list || list->selectedIndex() < 0)
        return QStringLiteral("");
    // The row's text is the finding's FieldID.
    return list->item(list->selectedIndex()).text;
}

void UpdateSelectedQCItemComment(Session& s) {
    forms::ListView* list = QCListOf(s, s.nav.CurrentLocation);
    if (!list)
        return;
    if (!s.inv().rs.rsQC)
        throw db::DatabaseClosedError();
    const int selected = list->selectedIndex();
    // A missing selection raises an error instead of silently writing nowhere.
    if (selected < 0)
        throw db::InvalidPropertyValueError();
    // Sub-item 2 holds the comment, copied from the row rsQC stands on.
    list->setSubItem(selected, 2, s.inv().rs.rsQC->value(QStringLiteral("Comments")).toString());
}

void EditSelectedQCComment(Session& s, forms::Form& owner) {
    try {
        // A true result means QCListOf found a list, so windows exist here.
        if (QCListHasSelection(s))
            s.services.windows->showQCCommentForm(owner);
        else
            MsgBox(s, QStringLiteral("Please select an error record to edit."));
    } catch (const std::exception& e) {
        // Errors are shown, not rethrown, so the button's handler ends normally.
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
