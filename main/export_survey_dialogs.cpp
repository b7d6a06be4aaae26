/*
 * Shares one layout between two survey dialogs: export of one survey month and export of the whole
 * inventory. Both fill the list from SurveyListTexts over the inventory's MaxMonth and InvYear,
 * leaving the other three columns blank. Both pass the file name through the shared rule before
 * exporting. The survey export reads the month and year back out of the chosen item's text, and
 * hands ExportSurveyMonth a callback that moves the current location to that survey.
 */
#include "main/export_survey_dialogs.h"

#include "core/location.h"
#include "core/screen_helpers.h"

namespace tulve {

using forms::Kind;

SurveyListDialog::SurveyListDialog(Session& s, const QString& formName, const QString& caption,
                                   const QString& listLabel, const ExportSteps& steps)
    : ExportDialogFrame(s, formName, steps) {
    form_.setCaption(caption);
    form_.setSize(6270, 4860);
    forms::Control& label = form_.add(Kind::Label, QStringLiteral("lblSelectSurvey"));
    label.setCaption(listLabel);
    label.setGeometry({240, 180, 5700, 285});
    forms::ListView& list = form_.addList(QStringLiteral("lvwSurveys"));
    list.setGeometry({240, 480, 5700, 2400});
    list.setColumns({QStringLiteral("Survey"), QStringLiteral("Last Updated"), QStringLiteral("Last QC'd"),
                     QStringLiteral("Last Exported")},
                    {1200, 1500, 1400, 1500});
    addFileNameControls({240, 3060, 5700, 285}, {240, 3375, 4440, 315}, {4800, 3345, 1140, 375});
    forms::Control& ok = form_.add(Kind::Button, QStringLiteral("cmdOK"));
    ok.setCaption(QStringLiteral("OK"));
    ok.setGeometry({3360, 4050, 1200, 375});
    addCloseButton({4740, 4050, 1200, 375});
    form_.defaultButton = QStringLiteral("cmdOK");
    forms::Control& box = form_[QStringLiteral("txtExportFilename")];
    // The control belongs to form_ and outlives the handler. Selecting the whole name on focus
    // lets typing replace it.
    box.onGotFocus.push_back([&box] { SelectAllText(box); });
}

void SurveyListDialog::Form_Load() {
    FillList();
    form_.setFocus(QStringLiteral("txtExportFilename"));
}

void SurveyListDialog::FillList() {
    forms::ListView& list = surveys();
    list.clear();
    for (const QString& text : SurveyListTexts(s_.inv().MaxMonth, s_.inv().InvYear))
        list.addItem(text, {QString(), QString(), QString()});
}

ExportSurveyDialog::ExportSurveyDialog(Session& s, const ExportSteps& steps)
    : SurveyListDialog(s, QStringLiteral("frmExportSurvey"), QStringLiteral("Export Survey"),
                       QStringLiteral("Select a Survey to Export:"), steps) {
    form_[QStringLiteral("cmdOK")].onClick.push_back([this] { guarded([this] { cmdOK_Click(); }); });
}

void ExportSurveyDialog::cmdOK_Click() {
    const int index = surveys().selectedIndex();
    // A negative index means nothing is selected, and no file-name check happens then.
    if (index < 0) {
        MsgBox(s_, QStringLiteral("Please select a Survey."));
        return;
    }
    const QString name = acceptFileName();
    if (name.isEmpty())
        return;
    const QString text = surveys().item(index).text;
    // The month comes from the first two characters and the year from the last four; toInt drops a
    // leading zero. For example, "03 ... 2017" gives "3" and "2017", and non-numeric text gives
    // "0".
    const QString month = QString::number(text.left(2).toInt());
    const QString year = QString::number(text.right(4).toInt());
    const ExportResult result =
        ExportSurveyMonth(s_, name, static_cast<qint16>(month.toInt()), static_cast<qint16>(year.toInt()), steps_,
                          [&] { SetCurLocForExport(month, year); });
    switch (result) {
    case ExportResult::CopyFailed:
        MsgBox(s_, QStringLiteral("Failed to create export database"));
        return;
    // The message is shown and the list is then refilled; only CopyFailed returns without
    // refilling.
    case ExportResult::TrimFailed:
        MsgBox(s_, QStringLiteral("errors during export of Month/Year"));
        break;
    case ExportResult::StructureCopyFailed:
    case ExportResult::CompactionFailed:
    case ExportResult::RenameFailed:
        break;   // the step has said what failed
    case ExportResult::Completed:
        // Said only once the copy is trimmed and compacted: a later failure would make it untrue.
        MsgBox(s_, QStringLiteral("Completed exporting Survey: ") + text);
        break;
    }
    FillList();
}

void ExportSurveyDialog::SetCurLocForExport(const QString& month, const QString& year) {
    QcLocation& loc = s_.nav.CurrentLocation.Loc;
    loc.Month = static_cast<qint16>(month.toInt());
    loc.Year = static_cast<qint16>(year.toInt());
    loc.Level = Level::Survey;
    // Without a loaded main window, only the location fields change.
    if (!s_.services.windows || !s_.services.windows->mainLoaded())
        return;
    // The key is the current node key's first six characters followed by the month and year part.
    const QString key = s_.nav.CurrentLocation.NodeKey.left(6) + MonthYearKeyPart(loc.Month, loc.Year);
    forms::TreeView& tree = s_.services.windows->mainForm().tree(QStringLiteral("tvwTree"));
    // Description Edit Mode's tree has no survey nodes: its selection stays.
    if (tree.contains(key))
        tree.setSelectedKey(key);
}

ExportInventoryDialog::ExportInventoryDialog(Session& s, const ExportSteps& steps)
    : SurveyListDialog(s, QStringLiteral("frmExportInventory"), QStringLiteral("Export Inventory"),
                       QStringLiteral("All Surveys will be Exported:"), steps) {
    form_[QStringLiteral("cmdOK")].onClick.push_back([this] { guarded([this] { cmdOK_Click(); }); });
}

void ExportInventoryDialog::cmdOK_Click() {
    const QString name = acceptFileName();
    if (name.isEmpty())
        return;
    // Every result other than Completed gives the same message and leaves the list as it was.
    if (ExportInventory(s_, name, steps_) != ExportResult::Completed) {
        MsgBox(s_, QStringLiteral("Failed to create export database"));
        return;
    }
    MsgBox(s_, QStringLiteral("Completed exporting TULVE inventory."));
    FillList();
}

}  // namespace tulve
