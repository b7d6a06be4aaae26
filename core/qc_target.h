#pragma once

#include "core/location.h"

#include <QString>

namespace tulve {

// What a QC check works on: the location whose findings it files, searches and clears (its IDs,
// month, year and level, with the field, are a finding's identity), how it colours a field
// without a finding and the edit mode it files under. The QC run makes one from its node; the
// survey and structure walks pass narrowed copies down, so no check changes its caller's
// target. The records a check reads are those the walks position for each row, through the
// navigation's keys; a structure checked from a survey is loaded through the navigation's
// CurrentLocation, which the run gives back at its end.
struct QcTarget {
    QcLocation Loc;
    // The location is being edited: a field without a finding takes the editable colour, else
    // the locked one.
    bool Editing = false;
    // The edit mode new findings are filed in and the deletes of one mode clear; a search finds
    // the field's finding whatever its mode.
    tulve::EditMode EditMode = tulve::EditMode::None;
    // The check runs on End Edit & Save, which is about to store the values shown.
    bool SavingOnExit = false;

    // The target of a node's location.
    static QcTarget Of(const TreeLocation& loc, tulve::EditMode mode, bool savingOnExit = false) {
        return {loc.Loc, loc.Editing, mode, savingOnExit};
    }
    // One structure of a survey's month: its IDs, no equipment ("NA").
    QcTarget structure(const QString& cmplxId, const QString& structId) const {
        QcTarget t = *this;
        t.Loc.Level = Level::Structure;
        t.Loc.CmplxID = cmplxId;
        t.Loc.StructID = structId;
        t.Loc.EquipType = QStringLiteral("NA");
        t.Loc.EquipID = QStringLiteral("NA");
        return t;
    }
    // One piece of equipment of a structure's month.
    QcTarget equipment(const QString& equipType, const QString& equipId) const {
        QcTarget t = *this;
        t.Loc.Level = Level::Equipment;
        t.Loc.EquipType = equipType;
        t.Loc.EquipID = equipId;
        return t;
    }
};

}  // namespace tulve
