#pragma once
// The door of editor/sheets: the sheets of the structure: nodes, beams and their operations,
// groups, hinges, display properties, global settings, special points, the system table, the tree
// view, the data check, interactive creation and what a click on a drawn object does. The other
// rooms include this header, not the ones it names.

#include "editor/sheets/beam_operation_sheets.h"  // the small sheets of the beam operations
#include "editor/sheets/beam_sheets.h"            // the sheets of beams
#include "editor/sheets/creation.h"               // interactive creation
#include "editor/sheets/data_check_sheet.h"       // the sheets of the data check
#include "editor/sheets/display_sheets.h"         // the sheets of the display properties
#include "editor/sheets/global_settings_sheet.h"  // the sheet "GLOBALE SYSTEMANGABEN"
#include "editor/sheets/group_sheets.h"           // the sheets of beam groups
#include "editor/sheets/hinges.h"                 // the sheet "GELENKE UND STABAUSFALL"
#include "editor/sheets/node_sheets.h"            // the sheets of nodes
#include "editor/sheets/object_clicks.h"          // what a click on a drawn node or beam does
#include "editor/sheets/scroll_areas.h"           // scrollable areas of a sheet
#include "editor/sheets/sheet_helpers.h"          // what the structure's sheets share
#include "editor/sheets/special_points_sheet.h"   // the sheet "Sondernachweispunkte"
#include "editor/sheets/system_table.h"           // the system table
#include "editor/sheets/tree_view.h"              // the tree view "Baumansicht"
