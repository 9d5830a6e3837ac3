// The editor's save on a full disk or under a file-size limit: every file it writes is either
// written whole (the same as a save without a limit) or left as it was, no temporary file
// stays behind, the desktop is told of a save only when the model and the inputs were written,
// and a save that was cut short says so in a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/programs/limited_folder.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

std::string editor_arg(const std::string& s) { return "'" + s + "'"; }

struct LimitedSave {
    int exit_code = -1;
    std::string transcript;  // messages included
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> before;  // the earlier files that were placed
};

// One save of the component `trag` in `folder` (filled with `before`); `limit` is a file-size
// limit in bytes for the editor alone (empty: none). The transcript goes through a pipe, which
// no size limit cuts.
LimitedSave limited_save(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& before,
                         const std::string& limit) {
    const fs::path outside = folder.parent_path();
    // On a small tmpfs not every earlier file fits: they are placed in their order (the model
    // first) until one does not, and only those placed whole count as the earlier files.
    LimitedSave s;
    for (const auto& [name, text] : before) {
        try {
            testsupport::write_text(folder / name, text);
        } catch (const std::exception&) {}
        if (read_text(folder / name) != text) {
            fs::remove(folder / name);
            break;
        }
        s.before[name] = text;
    }
    const fs::path script = outside / "script.txt";
    testsupport::write_text(script, "press #20\nquit\nanswer yes\n");
    for (const char* sub : {"data", "exec", "temp"}) fs::create_directories(outside / sub);
    const std::string prlimit = limit.empty() ? "" : "prlimit --fsize=" + limit + " ";
    const std::string command =
        "( env -i DATA=" + editor_arg((outside / "data").string()) +
        " EXEC=" + editor_arg((outside / "exec").string()) + " TEMP=" + editor_arg((outside / "temp").string()) +
        " PLANEFRAME_UI=headless PLANEFRAME_UI_SCRIPT=" + editor_arg(script.string()) +
        " PLANEFRAME_UI_TRANSCRIPT=/dev/stderr " + prlimit + editor_arg(PLANEFRAME_EDITOR_EXE) +
        " trag; echo \"exit $?\" >&2 ) 2>&1 >/dev/null | cat > " + editor_arg((outside / "transcript.txt").string());
    testsupport::run_command(command, folder);
    s.transcript = read_text(outside / "transcript.txt");
    const std::size_t exit_at = s.transcript.rfind("exit ");
    if (exit_at != std::string::npos) s.exit_code = std::stoi(s.transcript.substr(exit_at + 5));
    for (const auto& e : fs::directory_iterator(folder)) s.files[e.path().filename().string()] = read_text(e.path());
    return s;
}

// A message of the save; the check types' file that could not be read on a full tmpfs has its
// own.
bool has_save_message(const std::string& transcript) {
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("message ", 0) == 0 && line.find("nachweis.def") == std::string::npos) return true;
    return false;
}

TEST(EditorSaveLimits, AShortWriteLeavesTheFileAsItWasNoTemporaryAndAMessage) {
    const std::string model = read_text(testsupport::golden_file("editor/simple_beam/tragXXTK.EIN"));
    // Files of an earlier save that the new one must either replace whole or leave alone.
    const std::vector<std::pair<std::string, std::string>> before = {
        {"tragXXTK.EIN", model},
        {"nachweis.def", read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "editor/data/nachweis.def")},
        {"trag.EIN", "earlier input"},
        {"tragQUER.EIN", "earlier sections"},
        {"trag_SYS.OLI", "earlier list"},
        {"trag.RTI", "STAT 1\n"},
        {"trag.MSK", "earlier symbol"}};
    testsupport::ScratchDir scratch;
    fs::create_directory(scratch / "free");
    programtest::LimitedFolder free_folder(scratch / "free" / "component", "");
    const LimitedSave complete = limited_save(free_folder.path, before, "");
    ASSERT_EQ(complete.exit_code, 0) << complete.transcript;
    ASSERT_FALSE(has_save_message(complete.transcript)) << complete.transcript;
    ASSERT_EQ(complete.files.at("trag.RTI").rfind("SAVE 1", 0), 0u);

    struct Limit {
        std::string tmpfs_kilobytes, file_size_bytes;
    };
    // A tmpfs takes a page of 4 KB for every file, so that the earlier save's files need 28 KB:
    // 16 KB cannot hold them all, 64 KB holds them and little more.
    const Limit limits[] = {{"", "0"}, {"", "1"}, {"", "100"}, {"", "10240"}, {"16", ""}, {"64", ""}};
    int index = 0;
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.tmpfs_kilobytes.empty() ? "file size " + l.file_size_bytes : "tmpfs " + l.tmpfs_kilobytes + "k");
        const fs::path outside = scratch / ("limited" + std::to_string(index++));
        fs::create_directory(outside);
        programtest::LimitedFolder folder(outside / "component", l.tmpfs_kilobytes);
        if (!l.tmpfs_kilobytes.empty() && !folder.mounted) continue;  // no mounting here
        const LimitedSave s = limited_save(folder.path, before, l.file_size_bytes);
        EXPECT_EQ(s.exit_code, 0) << s.transcript;
        bool all_whole = true;
        for (const auto& [name, bytes] : s.files) {
            EXPECT_EQ(name.find(".new"), std::string::npos) << name;
            const bool whole = complete.files.count(name) && bytes == complete.files.at(name);
            const bool as_before = s.before.count(name) && bytes == s.before.at(name);
            EXPECT_TRUE(whole || as_before) << name << " is cut short";
            all_whole = all_whole && whole;
        }
        all_whole = all_whole && s.files.size() == complete.files.size();
        if (!all_whole) {
            EXPECT_TRUE(has_save_message(s.transcript)) << "a save cut short says so";
        }
        auto file = [&](const std::string& name) { return s.files.count(name) ? s.files.at(name) : std::string(); };
        const bool saved = file("tragXXTK.EIN") == complete.files.at("tragXXTK.EIN") &&
                           file("trag.EIN") == complete.files.at("trag.EIN") &&
                           file("tragQUER.EIN") == complete.files.at("tragQUER.EIN");
        if (!saved) {
            EXPECT_TRUE(file("trag.RTI").empty() || file("trag.RTI") == "STAT 1\n") << "the desktop is told of no save";
        }
    }
}

}  // namespace
