// Adding the next monthly survey to the inventory and to the tree.
#include "main/monthly_survey.h"

#include "core/trees.h"

namespace tulve {

void AddSurveyNode(Session& s) {
    const QString company = s.nav.CurrentLocation.Loc.UserID.trimmed();
    const QString parentKey = OperatorNodeKey(company);
    const QString key = SurveyNodeKey(company, s.inv().MaxMonth, s.inv().InvYear);
    // The month is padded to two decimal digits, so InvYear 2017 with MaxMonth 3 gives "Monthly
    // Survey: 2017/03".
    const QString text =
        QStringLiteral("Monthly Survey: %1/%2").arg(s.inv().InvYear).arg(s.inv().MaxMonth, 2, 10, QLatin1Char('0'));
    forms::TreeView& tree = s.services.windows->mainForm().tree(QStringLiteral("tvwTree"));
    tree.addNode(parentKey, key, text);
    SortTreeNodes(s);
    tree.setSelectedKey(key);
    // The node click runs for the new key once it is selected, as a user's click would.
    s.services.windows->treeNodeClick(key);
}

void AddSurveyMonth(Session& s) {
    if (!AddSurveyMonthRecords(s))
        return;
    // The month's records exist by now; an error placing its node is shown here and not passed on.
    try {
        AddSurveyNode(s);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
