#pragma once
// The door of editor/view: the main sheet's drawing area and what it shows: the mapping between
// model and screen, the drawing of the system and its load pictures, picking, rulers, the status
// line and the eigenmode panel. The other rooms include this header, not the ones it names.

#include "editor/view/eigenmode_panel.h"       // the panel of an eigenmode imperfection in the drawing area
#include "editor/view/load_picture_drawing.h"  // drawing of the load pictures of the drawn load case or imperfection
#include "editor/view/main_sheet.h"            // the parts of the main sheet that the sheets over it use
#include "editor/view/palette.h"               // the palette entries the editor defines at start-up, by their role
#include "editor/view/picking.h"               // picking and the pick index
#include "editor/view/rulers.h"                // the frame around the drawing area
#include "editor/view/sheet_tables.h"          // reading the cells of a sheet's table back as numbers
#include "editor/view/status_line.h"           // the main sheet's status line and the text routines of the drawing
#include "editor/view/symbol_masks.h"          // the one-bit symbol masks of the drawing
#include "editor/view/system_drawing.h"        // drawing of the system into the drawing area
#include "editor/view/view.h"                  // the mapping between model coordinates and screen pixels
