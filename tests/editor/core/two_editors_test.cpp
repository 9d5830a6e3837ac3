// Two editors in one process, each on its own component in its own folder: they load, edit,
// write their print lists and save in turns, and each leaves exactly the files that an editor
// working alone on its component leaves (the reference: the same steps in a lone editor, in a
// folder of its own).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "editor/core/save_and_load.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace editor::model;
using namespace editor::files;
using namespace editor::view;
using namespace editor::sheets;
using namespace editor::print;
using namespace editor::core;

// The folder's files and their bytes.
std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) out[e.path().filename().string()] = testsupport::read_text(e.path());
    return out;
}

// An editor on the component `id`, a copy of its files in a fixture folder; every step runs with the
// component's folder as the working folder and is handed the component's editor.
struct Component {
    testsupport::ScratchDir folder;
    std::string id;
    Editor editor;

    Component(const std::string& fixture, std::string component) : id(std::move(component)) {
        for (const auto& e : fs::directory_iterator(testsupport::fixtures_dir() / "editor" / fixture))
            if (e.path().filename().string().rfind(id, 0) == 0) fs::copy_file(e.path(), folder / e.path().filename());
    }
    template <class Step>
    void step(Step s) {
        const fs::path before = fs::current_path();
        fs::current_path(folder.path());
        s(editor);
        fs::current_path(before);
    }
    // What the program's start does before the main window, without the window.
    void open() {
        step([this](Editor& editor) {
            Frame& f = editor.frame;
            f.model_path = id + "XXTK.EIN";
            f.data_dir = (testsupport::fixtures_dir() / "radede" / "DATA").string();
            register_node_pick(editor);
            register_beam_pick(editor);
            set_drawing_area(editor, 21, 61, 882, 725);
            init_viewport_stack(editor);
            create_pick_root(editor);
            read_saved_model(editor);
            compute_model_extents(editor);
            zoom_to_fit(editor);
        });
    }
};

struct TwoEditors : ::testing::Test {
    testsupport::ScratchDir transcript;
    void SetUp() override {
        platform::kvx::set_failure_handler([](const std::string& reason) { throw std::runtime_error(reason); });
        platform::screen::set_size(1024, 768);
        platform::vemowin::_NPIXEL_X = 1024, platform::vemowin::_NPIXEL_Y = 768;
        setenv("PLANEFRAME_UI_TRANSCRIPT", (transcript / "t.txt").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("PLANEFRAME_UI_TRANSCRIPT");
        platform::kvx::set_failure_handler(nullptr);
        platform::vemowin::load_script("");
    }
};

// The edits: a third node and a beam to it on the simple beam; the rich model's first node
// moved by a metre and its last beam deleted.
void extend_simple_beam(Editor& editor) {
    Node* end = editor.model.nodes.tail();
    Node* top = new_node(editor);
    top->number = 3;
    top->x = 5;
    top->z = -3;
    Beam* b = new_beam(editor);
    b->number = 2;
    b->start_node = end, b->end_node = top;
    b->start_node_number = end->number, b->end_node_number = top->number;
}
void change_rich_model(Editor& editor) {
    editor.model.nodes.head()->x += 1;
    discard_beam(editor, editor.model.beams.tail(), true);
}

// The print options differ between the two components, so that a list drawn with the other
// editor's options or scale shows: the simple beam's list without explanations, the rich
// model's with them and with its pictures at twice the size.
void simple_print_options(Editor& editor) { editor.print_options = {0, 1, 1.0}; }
void rich_print_options(Editor& editor) { editor.print_options = {1, 1, 2.0}; }
// Each list written under a name of its own besides the one every save writes.
void write_lists(Editor& editor, const std::string& id) { write_system_print_list(editor, 1, id + "_LST.OLI"); }

TEST_F(TwoEditors, EachLoadsEditsAndSavesItsOwnComponentAsIfItRanAlone) {
    Component simple("simple_beam", "trag"), rich("rich_model", "rich");
    simple.open();
    rich.open();
    int simple_nodes = 0, rich_nodes = 0, rich_beams = 0;
    simple.step([&](Editor& editor) { simple_nodes = editor.model.nodes.count(); });
    rich.step([&](Editor& editor) {
        rich_nodes = editor.model.nodes.count();
        rich_beams = editor.model.beams.count();
    });
    EXPECT_EQ(simple_nodes, 2);
    EXPECT_EQ(rich_nodes, 9);

    // The selection, the view and the model of one are not the other's.
    simple.step([](Editor& editor) {
        Node* n = editor.model.nodes.head();
        n->selection = add_selection_entry(editor, node_pick_kind(editor), n);
        zoom_in(editor);
        extend_simple_beam(editor);
    });
    double rich_zoom = 0;
    rich.step([&](Editor& editor) {
        EXPECT_EQ(editor.selection_counts.total(), 0);
        EXPECT_EQ(first_selected_object(editor, node_pick_kind(editor)), nullptr);
        EXPECT_EQ(editor.model.nodes.count(), rich_nodes);
        rich_zoom = editor.view.zoom;
        change_rich_model(editor);
    });
    simple.step([&](Editor& editor) {
        EXPECT_EQ(editor.selection_counts.nodes, 1);
        EXPECT_EQ(first_selected_object(editor, node_pick_kind(editor)), editor.model.nodes.head());
        EXPECT_NE(editor.view.zoom, rich_zoom);
        EXPECT_EQ(editor.model.nodes.count(), 3);
        EXPECT_EQ(editor.model.beams.count(), 2);
        clear_selection(editor);
        simple_print_options(editor);
    });
    rich.step([&](Editor& editor) {
        EXPECT_EQ(editor.model.beams.count(), rich_beams - 1);
        rich_print_options(editor);
    });

    // The print lists, drawn in turns: each list's text (pictures and their scale included) is
    // the one its own editor gives, whichever editor drew last.
    std::string simple_list, rich_list;
    simple.step([&](Editor& editor) { simple_list = system_print_list_text(editor); });
    rich.step([&](Editor& editor) { rich_list = system_print_list_text(editor); });
    simple.step([&](Editor& editor) {
        EXPECT_EQ(system_print_list_text(editor), simple_list);
        write_lists(editor, simple.id);
    });
    rich.step([&](Editor& editor) {
        EXPECT_EQ(system_print_list_text(editor), rich_list);
        write_lists(editor, rich.id);
    });
    EXPECT_NE(simple_list, rich_list);
    EXPECT_NE(simple_list.find("@STARTLOADS_$"), std::string::npos);
    EXPECT_EQ(rich_list.find("@STARTLOADS_$"), std::string::npos);
    simple.step([&](Editor& editor) { save_component(editor); });
    rich.step([&](Editor& editor) { save_component(editor); });

    // The same steps, one editor at a time, each alone in the process.
    Component simple_alone("simple_beam", "trag");
    simple_alone.open();
    simple_alone.step([&simple_alone](Editor& editor) {
        extend_simple_beam(editor);
        simple_print_options(editor);
        write_lists(editor, simple_alone.id);
        save_component(editor);
    });
    Component rich_alone("rich_model", "rich");
    rich_alone.open();
    rich_alone.step([&rich_alone](Editor& editor) {
        change_rich_model(editor);
        rich_print_options(editor);
        write_lists(editor, rich_alone.id);
        save_component(editor);
    });

    const auto simple_files = files_of(simple.folder.path()), rich_files = files_of(rich.folder.path());
    EXPECT_EQ(simple_files, files_of(simple_alone.folder.path()));
    EXPECT_EQ(rich_files, files_of(rich_alone.folder.path()));
    // Each save wrote its own component's files, and only into its own folder.
    for (const auto& [name, bytes] : simple_files) EXPECT_EQ(name.rfind("trag", 0), 0u) << name;
    for (const auto& [name, bytes] : rich_files) EXPECT_EQ(name.rfind("rich", 0), 0u) << name;
    const fs::path fixtures = testsupport::fixtures_dir() / "editor";
    EXPECT_NE(simple_files.at("tragXXTK.EIN"), testsupport::read_text(fixtures / "simple_beam" / "tragXXTK.EIN"));
    EXPECT_NE(rich_files.at("richXXTK.EIN"), testsupport::read_text(fixtures / "rich_model" / "richXXTK.EIN"));
    // Both lists of each: the one asked for and the one of the save, written with the same options.
    EXPECT_EQ(simple_files.at("trag_LST.OLI"), simple_list);
    EXPECT_EQ(simple_files.at("trag_SYS.OLI"), simple_list);
    EXPECT_EQ(rich_files.at("rich_LST.OLI"), rich_list);
    EXPECT_EQ(rich_files.at("rich_SYS.OLI"), rich_list);

    // Read again by a third editor, each saved model holds what its editor had.
    Component reread("simple_beam", "trag");
    fs::copy_file(simple.folder / "tragXXTK.EIN", reread.folder / "tragXXTK.EIN", fs::copy_options::overwrite_existing);
    reread.open();
    reread.step([](Editor& editor) {
        EXPECT_EQ(editor.model.nodes.count(), 3);
        EXPECT_EQ(editor.model.beams.count(), 2);
        EXPECT_EQ(editor.model.nodes.tail()->z, -3);
    });
}

}  // namespace
