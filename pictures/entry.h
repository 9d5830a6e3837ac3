#pragma once
// The door of pictures: the pictures of the programs: the catalogue and the canvas they are drawn on.
// The other rooms include this header, not the ones it names.

#include "pictures/canvas.h"     // a small raster canvas for the programs' pictures
#include "pictures/catalogue.h"  // every picture file the editor and calc open, with the drawing of each picture in it
#include "pictures/symbols.h"    // the structural symbols every picture is drawn from, in one style
