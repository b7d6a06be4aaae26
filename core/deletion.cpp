/*
 * Deletes the structure or the piece of equipment named by a description-tree node, in one
 * transaction, after the user confirms. The row keys come from the location's trimmed text fields,
 * so a missing row stops the deletion before anything goes. The QC findings go first, through
 * DelAllQCRecordsForLocAndBelow for each month or DelAllQCRecordsForEquip, and then the
 * description row. After the commit the shared recordsets are requeried and the tree is refreshed.
 * On failure only the findings recordset is requeried, and the error is shown unless its handler
 * has shown it already.
 */
#include "core/deletion.h"
#include "core/screen_helpers.h"

#include "core/data_store.h"
#include "core/qc_store.h"
#include "core/trees.h"
#include "platform/errors/go_on.h"

namespace tulve {

namespace {


// A failure that its own handler has shown already: the deletion is rolled back silently.
struct AlreadyReported {};

// Finds the structure's row by complex and structure number; when no row matches,
// NoCurrentRecordError aborts before anything is deleted.
qint64 structureKey(db::Database& db, const QcLocation& l) {
    const QVariant key = db.scalar(
        QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = ? AND STRUCT_NUM = ?"),
        {TrimmedText(l.CmplxID), TrimmedText(l.StructID)});
    if (key.isNull())
        throw db::NoCurrentRecordError();
    return key.toLongLong();
}

// The join ties the equipment ID to its structure and type, so the same ID on another structure is
// not matched.
qint64 equipmentKey(db::Database& db, const QcLocation& l) {
    const QVariant key = db.scalar(
        QStringLiteral("SELECT ED.ED_ID_AK FROM ED_EQUIP_DESC ED JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK "
                       "WHERE PD.CMPLX_ID_NUM = ? AND PD.STRUCT_NUM = ? AND ED.ED_EQUIP_TYP = ? "
                       "AND ED.ED_TULVE_EQUIP_ID = ?"),
        {TrimmedText(l.CmplxID), TrimmedText(l.StructID), TrimmedText(l.EquipType), TrimmedText(l.EquipID)});
    if (key.isNull())
        throw db::NoCurrentRecordError();
    return key.toLongLong();
}

// The structure's findings and its equipment's, of every month and both edit modes: the
// location-and-below delete once for each month (and the description month 0) that holds any.
// That delete reports its own errors and goes on, so the count afterwards tells whether all
// of them went.
void deleteStructureFindings(Session& s, const TreeLocation& loc) {
    const QcLocation& l = loc.Loc;
    const QVariantList ids{TrimmedText(l.UserID), TrimmedText(l.CmplxID), TrimmedText(l.StructID)};
    const auto months = s.inv().Db->query(
        QStringLiteral("SELECT DISTINCT Month, Year FROM QC WHERE UserID = ? AND CmplxID = ? AND StructID = ?"), ids);
    // Each distinct month and year with findings is deleted once, including the description month
    // 0.
    for (const db::Row& m : months) {
        // The location is copied, and only its month and year are replaced.
        QcLocation month = loc.Loc;
        month.Month = static_cast<qint16>(m[0].toInt());
        month.Year = static_cast<qint16>(m[1].toInt());
        DelAllQCRecordsForLocAndBelow(s, month);
    }
    const QVariant left = s.inv().Db->scalar(
        QStringLiteral("SELECT COUNT(*) FROM QC WHERE UserID = ? AND CmplxID = ? AND StructID = ?"), ids);
    // Any finding left means one of the deletes failed and has already shown its error;
    // AlreadyReported rolls back without a second message.
    if (left.toLongLong() != 0)
        throw AlreadyReported{};
}

// A recordset that is not open is skipped.
void requery(db::Recordset* rs) {
    if (rs)
        rs->requery();
}

// The structure's recordsets are requeried only when a structure was deleted.
void requeryAfterDelete(Session& s, bool structure) {
    requery(s.inv().rs.rsQC.get());
    if (structure) {
        requery(s.inv().rs.rsPD.get());
        requery(s.inv().rs.rsPA.get());
    }
    requery(s.inv().rs.rsED.get());
    for (const QString& code : DescriptionTableTypes())
        if (auto it = s.inv().rs.rsEDByType.find(code); it != s.inv().rs.rsEDByType.end())
            requery(it->second.get());
    requery(s.inv().rs.rsEA.get());
    for (const QString& code : ActivityTableTypes())
        if (auto it = s.inv().rs.rsEAByType.find(code); it != s.inv().rs.rsEAByType.end())
            requery(it->second.get());
}

}  // namespace

void DeleteCurrentRecord(Session& s, TreeLocation& loc) {
    const Level level = loc.Loc.Level;
    const bool structure = level == Level::Structure;
    if (!structure && level != Level::Equipment)
        return;
    const QString question =
        structure ? QStringLiteral("Are you sure you wish to delete this structure and all of its equipment data?")
                  : QStringLiteral("Are you sure you wish to delete this equipment data?");
    // Any answer other than OK cancels the deletion before anything is touched.
    if (MsgBox(s, question, ui::Buttons::OkCancel, ui::Icon::None, s.AppTitle) != Answer::Ok)
        return;

    try {
        if (!s.inventory)
            throw db::DatabaseClosedError();
        {
            // When an exception leaves this block before commit, the transaction's deletes do not
            // stand.
            db::Transaction tx(*s.inv().Db);
            if (structure) {
                // The key is read before the findings are deleted, so a missing structure fails
                // with nothing removed.
                const qint64 pdKey = structureKey(*s.inv().Db, loc.Loc);
                deleteStructureFindings(s, loc);
                s.inv().Db->execute(QStringLiteral("DELETE FROM PD_PLATFORM_DESC WHERE PD_ID_AK = ?"), {pdKey});
            } else {
                const qint64 edKey = equipmentKey(*s.inv().Db, loc.Loc);
                // Every finding of the equipment, of every month and both edit modes; this
                // covers its findings of the description month as well.
                DelAllQCRecordsForEquip(s.inv(), loc.Loc);
                s.inv().Db->execute(QStringLiteral("DELETE FROM ED_EQUIP_DESC WHERE ED_ID_AK = ?"), {edKey});
            }
            tx.commit();
        }
        // The requery runs after the transaction's scope has ended.
        requeryAfterDelete(s, structure);
    } catch (const AlreadyReported&) {
        // The findings list is refreshed to match the file after the rollback; a failure of this
        // requery is logged and not raised.
        db::GoOnAfterError("Requerying the findings", [&] { requery(s.inv().rs.rsQC.get()); });
        return;
    } catch (const std::exception& e) {
        db::GoOnAfterError("Requerying the findings", [&] { requery(s.inv().rs.rsQC.get()); });
        ShowErrorMessage(s, e);
        return;
    }
    // The window service may be absent, so the check comes first.
    if (structure && s.services.windows)
        s.services.windows->structuresChanged();
    // This is reached only after a successful deletion.
    RefreshDescTree(s);
}

}  // namespace tulve
