#pragma once

#include "main/app_windows.h"
#include "tests/support/core_fixture.h"

#include <functional>

namespace tulve::test {

// The core fixture with the program's windows on top: the main window layer drives the
// session's windows, and every equipment module is registered.
class AppFixture : public CoreFixture {
public:
    AppFixture();

    // The registration dialog's answer: fills every required field and presses OK.
    void registerWith(std::function<void(forms::Form&)> fill);
    static void fillValidRegistration(forms::Form& f);

    AppWindows windows;
};

}  // namespace tulve::test
