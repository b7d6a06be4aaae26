#include "main/wait_box.h"

#include "core/session.h"
#include "core/small_windows.h"

namespace tulve {

WaitBox::WaitBox(Session& s) : s_(s), form_(QStringLiteral("frmWait"), forms::FormStyle::Tool) {
    LayOutWaitWindow(form_, QStringLiteral("Performing QC"));
}

void WaitBox::begin() {
    pointer_.begin();
    s_.services.host.show(form_);
    s_.services.host.processEvents();   // so that it paints before the work starts
}

void WaitBox::end() {
    form_.hide();
    pointer_.end();
}

}  // namespace tulve
