#pragma once
// A headless session of the section sheets in a scratch component folder: the profile table
// fixture as DATA, an EXEC folder for the stand-ins of the maker's programs, a script of user
// actions in and the transcript out; a failed script throws.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "editor/model/entry.h"
#include "editor/sections/sections.h"
#include "editor/sections/working_copy.h"
#include "editor/sheets/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/support/scratch_dir.h"

namespace sectionstest {

namespace fs = std::filesystem;

inline fs::path section_fixtures() { return testsupport::fixtures_dir() / "editor" / "sections"; }

struct SectionSession : ::testing::Test {
    // The test's own editor, handed to the section sheets and the procedures of the editor's core.
    editor::model::Editor ed;
    testsupport::ScratchDir dir{true};

    void SetUp() override {
        platform::kvx::set_failure_handler([](const std::string& reason) { throw std::runtime_error(reason); });
        platform::vemowin::_NPIXEL_X = 1024, platform::vemowin::_NPIXEL_Y = 768;
        setenv("PLANEFRAME_UI_TRANSCRIPT", (dir / "transcript.txt").c_str(), 1);
        fs::create_directories(dir / "EXEC");
        fs::create_directories(dir / "TEMP");
        // The profile manager's stand-in finds its answer folder by TEMP, as the editor does.
        if (const char* temp = std::getenv("TEMP")) saved_temp_ = temp;
        setenv("TEMP", (dir / "TEMP").c_str(), 1);
        setenv("STANDIN_LOG", (dir / "standin.log").c_str(), 1);
        editor::model::Frame& f = ed.frame;
        f.model_path = "TESTXXTK.EIN";
        f.data_dir = (testsupport::fixtures_dir() / "radede" / "DATA").string();
        f.exec_dir = (dir / "EXEC").string();
        f.temp_dir = (dir / "TEMP").string();
        editor::sheets::register_beam_pick(ed);
        ed.settings.mode_index = 0;
    }
    void TearDown() override {
        unsetenv("PLANEFRAME_UI_TRANSCRIPT");
        for (const char* v : {"STANDIN_LOG", "SEKA_RESULT", "RUZARUD_ANSWER"}) unsetenv(v);
        if (saved_temp_)
            setenv("TEMP", saved_temp_->c_str(), 1);
        else
            unsetenv("TEMP");
        platform::kvx::set_failure_handler(nullptr);
        while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
        platform::vemowin::load_script("");
    }

    // Runs the script's verbs (UTF-8, one a line) through the call, a sheet handed the editor or
    // a call of its own.
    template <class Call>
    void run(const std::string& script, Call call) {
        platform::vemowin::load_script(script);
        if constexpr (std::is_invocable_v<Call, editor::model::Editor&>)
            call(ed);
        else
            call();
    }

    editor::model::Beam* new_beam(int number) {
        editor::model::Beam* b = editor::model::new_beam(ed);
        b->number = number;
        return b;
    }
    void select(editor::model::Beam* b) {
        b->selection = editor::model::add_selection_entry(ed, editor::model::beam_pick_kind(ed), b);
    }

    // A stand-in program of tests/fixtures/editor/sections/programs placed in EXEC.
    void install_program(const std::string& stand_in, const fs::path& relative) {
        const fs::path target = dir / "EXEC" / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(section_fixtures() / "programs" / stand_in, target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
    }
    // The argument vector the stand-in recorded at its last start.
    std::vector<std::string> recorded_arguments() const { return lines_of(dir / "standin.log"); }

    std::vector<std::string> transcript() const { return lines_of(dir / "transcript.txt"); }
    bool transcript_has(const std::string& utf8_line) const {
        for (const std::string& l : transcript())
            if (l == utf8_line) return true;
        return false;
    }
    // The transcript lines that contain the text.
    std::vector<std::string> containing(const std::string& text) const {
        std::vector<std::string> out;
        for (const std::string& l : transcript())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    std::optional<std::string> saved_temp_;

    static std::vector<std::string> lines_of(const fs::path& file) {
        std::vector<std::string> out;
        if (!fs::exists(file)) return out;
        const std::string text = testsupport::read_text(file);
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
        }
        return out;
    }
};

}  // namespace sectionstest
