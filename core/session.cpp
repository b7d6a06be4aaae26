#include "core/session.h"

namespace tulve {

void Recordsets::reset() {
    rsEA_.clear();
    rsED_.clear();
    rsQCInventory.reset();
    rsQC.reset();
    rsEA.reset();
    rsED.reset();
    rsPA.reset();
    rsPD.reset();
    rsCompany.reset();
    rsSysConfig.reset();
}

Answer MsgBox(Session& s, const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title) {
    ui::Message m{text, title.isEmpty() ? kApplicationTitle : title, buttons, icon};
    return s.dialogs.message(m);
}

void ShowErrorMessage(Session& s, int number, const QString& description) {
    MsgBox(s, QString::number(number) + QLatin1Char(' ') + description);
}

void ShowErrorMessage(Session& s, const db::DbError& e) {
    ShowErrorMessage(s, e.number(), e.description());
}

void ShowErrorMessage(Session& s, const std::exception& e) {
    ShowErrorMessage(s, e, QString());
}

void ShowErrorMessage(Session& s, const std::exception& e, const QString& after) {
    if (auto* dbe = dynamic_cast<const db::DbError*>(&e))
        ShowErrorMessage(s, dbe->number(), dbe->description() + after);
    else
        ShowErrorMessage(s, db::err::General, QString::fromUtf8(e.what()) + after);
}

}  // namespace tulve
