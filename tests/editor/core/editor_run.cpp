/*
 * Runs the editor executable once per test and gathers what it left. run_editor writes the script
 * into a fresh scratch folder and sets DATA, EXEC and TEMP below it, plus the headless interface,
 * script and transcript variables; the caller's extra variables then add to or remove from these.
 * run_once empties and seeds the component folder, starts the program through a shell with a
 * cleared environment and redirected streams, and reads back exit code, output, transcript and
 * folder contents. When PLANEFRAME_TEST_WINDOW_UI is set, the same run is repeated through the SDL
 * back end and must match.
 */
#include "tests/editor/core/editor_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace editortest {

namespace fs = std::filesystem;

namespace {

// Wraps the text in single quotes, turning each inner quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'. Identifiers such as "a b" and values such as "Träger 1" then
// reach the program as single words.
std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// getline drops each newline, so a final newline adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// Matches by prefix through rfind at position 0. A negative from is clamped to 0, so passing the
// -1 of a failed earlier search scans from the first line.
int EditorRun::find(const std::string& start, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(transcript.size()); ++i)
        if (transcript[static_cast<std::size_t>(i)].rfind(start, 0) == 0) return i;
    return -1;
}

namespace {

// One run of the program in the scratch folder `outside`, the component folder filled anew.
EditorRun run_once(const fs::path& outside, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& env,
                   const std::map<std::string, std::string>& files_before) {
    // The folder and the old transcript are cleared first, so the window rerun cannot see files or
    // lines left by the headless run.
    const fs::path component = outside / "component";
    fs::remove_all(component);
    fs::create_directory(component);
    fs::remove(outside / "transcript.txt");
    for (const auto& [name, text] : files_before) testsupport::write_text(component / name, text);
    // env -i starts from an empty environment, so only the listed variables reach the program;
    // this is what lets a test remove DATA, EXEC or TEMP.
    std::string command = "env -i";
    for (const auto& [name, value] : env) command += " " + shell_quoted(name + "=" + value);
    command += " " + shell_quoted(PLANEFRAME_EDITOR_EXE);
    for (const auto& a : arguments) command += " " + shell_quoted(a);
    command +=
        " > " + shell_quoted((outside / "out.txt").string()) + " 2> " + shell_quoted((outside / "err.txt").string());
    EditorRun run;
    // The program runs with the component folder as its working directory, so a TEMP of "." places
    // temporary files there.
    run.exit_code = testsupport::run_command(command, component);
    run.out = testsupport::read_text(outside / "out.txt");
    run.err = testsupport::read_text(outside / "err.txt");
    // The transcript file is missing when the program stops before its interface starts, as in the
    // usage case, and the transcript then stays empty.
    if (fs::exists(outside / "transcript.txt"))
        run.transcript = lines_of(testsupport::read_text(outside / "transcript.txt"));
    for (const auto& entry : fs::directory_iterator(component)) {
        run.folder_files.push_back(entry.path().filename().string());
        run.contents[run.folder_files.back()] = testsupport::read_text(entry.path());
    }
    // directory_iterator gives no fixed order, so the names are sorted to make runs comparable.
    std::sort(run.folder_files.begin(), run.folder_files.end());
    return run;
}

// With PLANEFRAME_TEST_WINDOW_UI set, every run is made a second time through the window
// back end (offscreen), which must leave the same transcript, output and files.
void expect_same_run_in_window(const fs::path& outside, const std::vector<std::string>& arguments,
                               std::map<std::string, std::string> env,
                               const std::map<std::string, std::string>& files_before, const EditorRun& headless) {
    // env is a copy, so switching it to the window back end leaves the caller's map unchanged. The
    // rerun is skipped unless the run was headless.
    if (!std::getenv("PLANEFRAME_TEST_WINDOW_UI") || env["PLANEFRAME_UI"] != "headless") return;
    env["PLANEFRAME_UI"] = "sdl";
    env["SDL_VIDEODRIVER"] = "offscreen";
    // run_once empties the component folder again, which is only possible because the headless
    // results are already read into headless.
    const EditorRun window = run_once(outside, arguments, env, files_before);
    EXPECT_EQ(window.exit_code, headless.exit_code);
    EXPECT_EQ(window.out, headless.out);
    EXPECT_EQ(window.err, headless.err);
    EXPECT_EQ(window.transcript, headless.transcript);
    EXPECT_EQ(window.contents, headless.contents);
}

}  // namespace

EditorRun run_editor(const std::vector<std::string>& arguments, const std::string& script,
                     const std::map<std::string, std::string>& extra,
                     const std::map<std::string, std::string>& files_before) {
    testsupport::ScratchDir outside;
    testsupport::write_text(outside / "script.txt", script);
    std::map<std::string, std::string> env = {
        {"DATA", (outside / "data").string()},
        {"EXEC", (outside / "exec").string()},
        {"TEMP", (outside / "temp").string()},
        {"PLANEFRAME_UI", "headless"},
        {"PLANEFRAME_UI_SCRIPT", (outside / "script.txt").string()},
        {"PLANEFRAME_UI_TRANSCRIPT", (outside / "transcript.txt").string()},
    };
    // An empty value erases the variable instead of setting it to an empty string.
    for (const auto& [name, value] : extra) {
        if (value.empty())
            env.erase(name);
        else
            env[name] = value;
    }
    EditorRun run = run_once(outside.path(), arguments, env, files_before);
    // The headless run is returned in any case; the window comparison only adds expectations.
    expect_same_run_in_window(outside.path(), arguments, env, files_before, run);
    return run;
}

}  // namespace editortest
