#pragma once
// Runs the editor program headless under a script in a scratch component folder and keeps
// what it left: exit code, standard output and error, the transcript and the folder.

#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace editortest {

struct EditorRun {
    int exit_code = -1;
    std::string out, err;
    std::vector<std::string> transcript;
    std::vector<std::string> folder_files;        // files of the component folder after the run
    std::map<std::string, std::string> contents;  // their contents

    // Index of the first transcript line that begins with `start`, from `from` on; -1 if none.
    int find(const std::string& start, int from = 0) const;
    bool has(const std::string& start) const { return find(start) >= 0; }
};

// Environment of a run: DATA, EXEC and TEMP are set unless removed; `extra` adds or, with
// an empty value, removes variables.
EditorRun run_editor(const std::vector<std::string>& arguments, const std::string& script,
                     const std::map<std::string, std::string>& extra = {},
                     const std::map<std::string, std::string>& files_before = {});

}  // namespace editortest
