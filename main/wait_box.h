#pragma once

#include "platform/forms/form.h"
#include "platform/ui/progress.h"

namespace tulve {

struct Session;

// The wait box frmWait, shown with the busy pointer while a QC run works: the program's
// progress display.
class WaitBox : public ui::Progress {
public:
    explicit WaitBox(Session& s);
    forms::Form& form() { return form_; }
    void begin() override;
    void end() override;

private:
    Session& s_;
    forms::Form form_;
    ui::BusyPointer pointer_;
};

}  // namespace tulve
