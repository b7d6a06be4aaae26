#pragma once

#include "main/app_windows.h"
#include "tests/support/core_fixture.h"

#include <functional>

namespace tulve::test {

// The core fixture with the program's windows on top: the main window layer drives the
// session's windows, and every equipment module is registered. The windows are shown by the
// scripted host, or by the host given (see CoreFixture).
class AppFixture : public CoreFixture {
public:
    explicit AppFixture(forms::WindowHost* shownBy = nullptr);

    // The registration dialog's answer: fills every required field and presses OK.
    void registerWith(std::function<void(forms::Form&)> fill);
    static void fillValidRegistration(forms::Form& f);
    // Clicks the main window's menu item whose dialog the script drives; the dialog is then
    // closed with its Close button unless the script ended it.
    void runMenu(const char* menu, const QString& dialog, std::function<void(forms::Form&)> script);
    // Saves the operator with contact as its contact, as the user does: the operator's node,
    // Edit Data, the required fields filled, End Edit & Save.
    void saveOperatorContact(const QString& contact);

    AppWindows windows;
};

}  // namespace tulve::test
