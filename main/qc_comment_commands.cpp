// The "Edit QC Comment" buttons of the main window's survey and structure panels.
#include "core/qc_lists.h"
#include "main/main_window.h"

namespace tulve {

void MainWindow::cmdSTRUCTURE_EditQCComment_Click() {
    RunUserAction(s_, [this] { EditSelectedQCComment(s_, form_); });
}

void MainWindow::cmdSURVEY_EditQCComment_Click() {
    RunUserAction(s_, [this] { EditSelectedQCComment(s_, form_); });
}

}  // namespace tulve
