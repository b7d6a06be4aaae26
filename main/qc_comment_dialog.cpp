/*
 * Builds and runs the modal dialog for the comment on the selected QC finding. The constructor
 * lays out the controls and wires OK, Cancel and the select-all-on-focus handlers. Form_Load looks
 * the finding up, fills the boxes and records in found_ whether the QC row exists; cmdOK_Click
 * writes the comment only when found_ is true, refreshes the list row, then unloads. Form_Load
 * therefore has to run before OK means anything.
 */
#include "main/qc_comment_dialog.h"

#include "core/qc_lists.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"

namespace tulve {

using forms::Kind;

QCCommentDialog::QCCommentDialog(Session& s) : s_(s), form_(QStringLiteral("frmQCComment"), forms::FormStyle::Dialog) {
    build();
}

void QCCommentDialog::build() {
    form_.setCaption(QStringLiteral("Edit QC Comments"));
    form_.setSize(6600, 4500);
    auto add = [&](Kind kind, const char* name, const char* caption, forms::Geometry g) -> forms::Control& {
        forms::Control& c = form_.add(kind, QString::fromLatin1(name));
        c.setCaption(QString::fromLatin1(caption));
        c.setGeometry(g);
        return c;
    };
    add(Kind::Label, "lblFieldName", "Field Name:", {240, 285, 1750, 285});
    forms::Control& field = add(Kind::TextBox, "txtFieldName", "", {2040, 240, 4200, 315});
    add(Kind::Label, "lblErrorDesc", "Error Description:", {240, 765, 1750, 285});
    forms::Control& desc = add(Kind::TextBox, "txtErrorDesc", "", {2040, 720, 4200, 315});
    // Field name and description only display the finding, so they are locked and drawn with the
    // button-face background.
    for (forms::Control* shown : {&field, &desc}) {
        shown->setLocked(true);
        shown->setBackColor(forms::colors::SystemButtonFace);
    }
    add(Kind::Label, "lblComment", "Comments:", {240, 1245, 1750, 285});
    forms::Control& comments = add(Kind::TextBox, "txtComments", "", {2040, 1200, 4200, 1800});
    comments.setMultiLine(true);
    forms::Control& ok = add(Kind::Button, "cmdOK", "OK", {3120, 3360, 1440, 375});
    forms::Control& cancel = add(Kind::Button, "cmdCANCEL", "Cancel", {4800, 3360, 1440, 375});
    form_.defaultButton = QStringLiteral("cmdOK");
    form_.cancelButton = QStringLiteral("cmdCANCEL");

    ok.onClick.push_back([this] { cmdOK_Click(); });
    cancel.onClick.push_back([this] { cmdCANCEL_Click(); });
    for (forms::Control* box : {&field, &desc, &comments}) {
        // The handler selects the text of whichever control is active when focus arrives, not the
        // captured box.
        box->onGotFocus.push_back([this] {
            if (forms::Control* active = form_.activeControl())
                SelectAllText(*active);
        });
    }
}

void QCCommentDialog::Form_Load() {
    try {
        const QString fieldId = GetSelectedQCFieldID(s_, s_.nav.CurrentLocation);
        form_[QStringLiteral("txtFieldName")].setText(fieldId);
        // FindQCRecord both answers whether the row exists and positions rsQC on it, which is the
        // row cmdOK_Click later edits.
        found_ = FindQCRecord(s_, QcTarget::Of(s_.nav.CurrentLocation, s_.nav.EditMode), fieldId);
        if (found_) {
            form_[QStringLiteral("txtComments")].setText(
                s_.inv().rs.rsQC->value(QStringLiteral("Comments")).toString());
            form_[QStringLiteral("txtErrorDesc")].setText(s_.inv().rs.rsQC->value(QStringLiteral("Desc")).toString());
        } else {
            MsgBox(s_, QStringLiteral("QC Error record was not found"));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void QCCommentDialog::cmdOK_Click() {
    try {
        // When the finding was not found, OK simply closes the dialog without writing anything.
        if (found_) {
            db::Recordset& qc = *s_.inv().rs.rsQC;
            db::PendingEdit edit(qc);
            // No comment is the empty string, never Null.
            edit.setValue(QStringLiteral("Comments"), NonNullText(form_[QStringLiteral("txtComments")].text()));
            edit.update();
            // Runs only after the write succeeded, so the list never shows a comment that was not
            // stored.
            UpdateSelectedQCItemComment(s_);
        }
        form_.unload();
    } catch (const std::exception& e) {
        // The dialog stays open with the text typed.
        ShowErrorMessage(s_, e);
    }
}

void QCCommentDialog::cmdCANCEL_Click() {
    form_.unload();
}

}  // namespace tulve
