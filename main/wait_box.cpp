/*
 * Shows frmWait, laid out once with the caption "Performing QC", together with the busy pointer
 * from begin until end.
 */
#include "main/wait_box.h"

#include "core/session.h"
#include "core/small_windows.h"

namespace tulve {

WaitBox::WaitBox(Session& s) : s_(s), form_(QStringLiteral("frmWait"), forms::FormStyle::Tool) {
    LayOutWaitWindow(form_, QStringLiteral("Performing QC"));
}

void WaitBox::begin() {
    pointer_.begin();
    ShowWaitWindow(s_.services.host, form_);
}

void WaitBox::end() {
    form_.hide();
    pointer_.end();
}

}  // namespace tulve
