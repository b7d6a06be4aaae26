#pragma once

#include <QDebug>

#include <exception>
#include <utility>

namespace tulve::db {

// Runs a step whose failure the caller passes over on purpose: a refresh after an error that
// is already being reported, a clean-up on the way out, one of several independent steps. A
// failure is written to the log, naming the step, and the caller goes on.
template <typename Step>
void GoOnAfterError(const char* what, Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
    } catch (const std::exception& e) {
        qWarning().noquote() << what << "failed, passed over:" << e.what();
    } catch (...) {
        qWarning().noquote() << what << "failed, passed over";
    }
}

}  // namespace tulve::db
