#pragma once

#include "core/session.h"

namespace tulve {

// Rebuild the navigation tree of the main window from the database and select either the
// operator node or the remembered location, running its node click.
void RefreshTree(Session& s);       // Activity Edit Mode
void RefreshDescTree(Session& s);   // Description Edit Mode

// Tree selection and expansion.
void SortTreeNodes(Session& s);
void ExpandTreeRoot(Session& s);
void SelectCurrentTreeNode(Session& s);
void SaveTreeExpansion(Session& s);
void RestoreTreeExpansion(Session& s);

// The key length of a location's node in the current edit mode (0 for an unknown level).
int NodeKeyLength(Level level, EditMode editMode);

}  // namespace tulve
