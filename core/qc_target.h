#pragma once

#include "core/location.h"

#include <QString>

namespace tulve {

// What a QC check works on: the location whose findings it files, searches and clears (its IDs,
// month, year and level are the finding's whole identity), how it colours a field without a
// finding and under which edit mode it files. The QC run makes one from the node it is given;
// each walk makes its own narrowed copy for the level below (survey -> structure -> equipment),
// so that no check changes its caller's location or reads the navigation's.
struct QcTarget {
    QcLocation Loc;
    // The location is being edited: a field without a finding takes the editable colour, else
    // the locked one.
    bool Editing = false;
    // The edit mode the findings are filed, searched and deleted in.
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
