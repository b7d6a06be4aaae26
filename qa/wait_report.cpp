#include "qa/wait_report.h"

#include "core/session.h"
#include "core/small_windows.h"

namespace tulve::qa {

WaitReport::WaitReport(Session& s) : s_(s), form_(QStringLiteral("frmWaitRpt"), forms::FormStyle::Tool) {
    LayOutWaitWindow(form_, QStringLiteral("Preparing QA Summary"));
    // Centred across the screen, its top 200 twips below the centred place.
    const QSize screen = s_.services.host.screenSizeTwips();
    const forms::Geometry& g = form_.geometry();
    form_.move((screen.width() - g.width) / 2, (screen.height() - g.height) / 2 + 200);
}

void WaitReport::begin() {
    ShowWaitWindow(s_.services.host, form_);  // no event runs while the QA run works
}

void WaitReport::end() {
    form_.hide();
}

}  // namespace tulve::qa
