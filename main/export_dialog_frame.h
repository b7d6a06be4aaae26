#pragma once

#include "core/session.h"
#include "exchange/exports.h"
#include "platform/forms/form.h"

#include <functional>

namespace tulve {

// What the three export dialogs share: the file-name box with its label, the Browse button
// with its file dialog, the Close button, and the file-name rule that every export applies
// before it copies anything. Each dialog adds its list and its action button.
class ExportDialogFrame {
public:
    ExportDialogFrame(Session& s, const QString& formName, const ExportSteps& steps);
    virtual ~ExportDialogFrame() = default;
    ExportDialogFrame(const ExportDialogFrame&) = delete;
    ExportDialogFrame& operator=(const ExportDialogFrame&) = delete;

    forms::Form& form() { return form_; }

    // A save dialog for the export file, which need not exist yet; it asks nothing about an
    // existing file, which the export itself asks about when it runs.
    void cmdBrowse_Click();
    void cmdCANCEL_Click();

protected:
    // Adds the file-name label, box and Browse button at the given places, and the Close
    // button; the caller adds its own controls around them in tab order.
    void addFileNameControls(forms::Geometry label, forms::Geometry box, forms::Geometry browse);
    void addCloseButton(forms::Geometry place);

    // The file-name rule: the name to copy to, or an empty text when the rule stopped (its
    // message shown, the box and the focus set as the rule says, nothing written). An
    // existing file is deleted only after the user agreed.
    QString acceptFileName();

    // Runs a button's handler: an error that escapes it is shown as "number description" and
    // the dialog stays usable.
    void guarded(const std::function<void()>& handler);

    Session& s_;
    forms::Form form_;
    const ExportSteps& steps_;

private:
    QString lastBrowsed_;   // the file dialog's file name: empty until a file was once chosen
};

}  // namespace tulve
