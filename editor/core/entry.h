#pragma once
// The door of editor/core: the start-up of the editor, its main window with the action loop and
// the menus, the load-case selector, saving and loading the component. The other rooms include this
// header, not the ones it names.

#include "editor/core/load_model_sheets.h"  // the main window's load-case selector
#include "editor/core/main_menus.h"         // the main window's right-button menus
#include "editor/core/main_window.h"        // the main window
#include "editor/core/save_and_load.h"      // saving and loading the component
#include "editor/core/startup.h"  // the start-up of the editor from the command line to the main window's loop
