#include "main/wait_box.h"

#include "core/session.h"

namespace tulve {

WaitBox::WaitBox(Session& s) : s_(s), form_(QStringLiteral("frmWait"), forms::FormStyle::Tool) {
    form_.setCaption(QStringLiteral("TULVE"));
    form_.setSize(3600, 1500);
    forms::Control& line1 = form_.add(forms::Kind::Label, QStringLiteral("lblWait1"));
    line1.setCaption(QStringLiteral("Performing QC"));
    line1.setGeometry({360, 240, 2880, 300});
    forms::Control& line2 = form_.add(forms::Kind::Label, QStringLiteral("lblWait2"));
    line2.setCaption(QStringLiteral("Please Wait..."));
    line2.setGeometry({360, 660, 2880, 300});
}

void WaitBox::begin() {
    pointer_.begin();
    s_.host.show(form_);
    s_.host.processEvents();   // so that it paints before the work starts
}

void WaitBox::end() {
    form_.hide();
    pointer_.end();
}

}  // namespace tulve
