/*
 * Holds the session's lifetime hooks and the error rules of user actions. RunUserAction counts
 * nesting in actionDepth and clears actionErrorShown only at the outermost level. Every
 * ShowErrorMessage overload passes through ReportActionError, which inside an action shows only
 * the first error and throws ui::ActionStopped up to the outermost action. ReportAndGoOn wraps
 * each step in a ModalActionScope so that a step's error ends only that step.
 */
#include "core/session.h"

#include "core/own_files.h"

namespace tulve {

Session::Session(ui::Dialogs& dialogs, ui::Settings& settings, ui::Shell& shell, ui::Printer& printer,
                 forms::WindowHost& host, QString programDir)
    : services(dialogs, settings, shell, printer, host, std::move(programDir)) {
    // The lambda captures this, so the destructor clears it; otherwise the settings could call
    // into a destroyed session.
    services.settings.setOwnFileCheck([this](const QString& file) { return IsProgramOwnFile(*this, file); });
}

Session::~Session() {
    services.settings.setOwnFileCheck({});
}

void Recordsets::reset() {
    rsEAByType.clear();
    rsEDByType.clear();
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
    return s.services.dialogs.message(m);
}

void ReportActionError(Session& s, const std::function<void()>& show) {
    // Outside any action the error is shown and the procedure goes on after its handler.
    if (s.actionDepth == 0) {
        show();
        return;
    }
    if (!s.actionErrorShown) {
        s.actionErrorShown = true;
        show();
    }
    // This is thrown even when the message was held back, so a later error still ends the action
    // without showing a second box.
    throw ui::ActionStopped{};
}

bool RunUserAction(Session& s, const std::function<void()>& body) {
    const bool outermost = s.actionDepth == 0;
    if (outermost)
        s.actionErrorShown = false;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(s.actionDepth);
    try {
        body();
        return true;
    } catch (const ui::ActionStopped&) {
        if (!outermost)
            throw;
    } catch (const std::exception& e) {
        // The depth is still raised here, so ShowErrorMessage shows the error once and then throws
        // ActionStopped. The outermost action swallows it and returns false.
        try {
            ShowErrorMessage(s, e);
        } catch (const ui::ActionStopped&) {
            if (!outermost)
                throw;
        }
    }
    return false;
}

bool ReportAndGoOn::step(const std::function<void()>& body) {
    if (over())
        return false;
    // Inside the command that started the run, the step is an outermost action of its own:
    // its error ends the step, not the command.
    ModalActionScope own(s_);
    const bool done = RunUserAction(s_, body);
    // A body that finished counts as failed if SQLite rolled the transaction back meanwhile, since
    // its writes are gone.
    return done && !over();
}

bool ReportAndGoOn::commit() {
    if (over())
        return false;
    tx_.commit();
    return true;
}

void ShowErrorMessage(Session& s, int number, const QString& description) {
    ReportActionError(s, [&] { MsgBox(s, QString::number(number) + QLatin1Char(' ') + description); });
}

void ShowErrorMessage(Session& s, const db::DbError& e) {
    ShowErrorMessage(s, e.number(), e.description());
}

void ShowErrorMessage(Session& s, const std::exception& e) {
    ShowErrorMessage(s, e, QString());
}

void ShowErrorMessage(Session& s, const std::exception& e, const QString& after) {
    const HeldMessage m = HeldMessage::error(e);
    ShowErrorMessage(s, m.number, m.text + after);
}

HeldMessage HeldMessage::error(const std::exception& e) {
    if (auto* dbe = dynamic_cast<const db::DbError*>(&e))
        return {Kind::Error, dbe->description(), dbe->number()};
    return {Kind::Error, QString::fromUtf8(e.what()), db::err::General};
}

void ShowHeldMessage(Session& s, const HeldMessage& m) {
    if (m.kind == HeldMessage::Kind::Error)
        ShowErrorMessage(s, m.number, m.text);
    else
        MsgBox(s, m.text);
}

}  // namespace tulve
