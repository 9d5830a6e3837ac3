#include "editor/core/startup.h"

int main(int argc, char** argv) { return editor::core::editor_main(argc, argv); }
