#pragma once

#include "platform/forms/form.h"
#include "platform/ui/progress.h"

namespace tulve {

struct Session;

namespace qa {

// The QA run's own wait window frmWaitRpt ("Preparing QA Summary" / "Please Wait..."), shown
// and painted before the run starts, slightly below the centre of the screen, and hidden when
// it ends.
class WaitReport : public ui::Progress {
public:
    explicit WaitReport(Session& s);
    forms::Form& form() { return form_; }
    void begin() override;
    void end() override;

private:
    Session& s_;
    forms::Form form_;
};

}  // namespace qa
}  // namespace tulve
