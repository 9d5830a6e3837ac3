// The tests of this binary each run on an editor of their own.
#include "tests/editor/fresh_editor.h"
