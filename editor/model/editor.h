#pragma once
// One editing session: the model, what the user selected and sees, the load model, the sheets
// of the rooms above and where each sheet stood the last time. The editor's main makes one and
// hands it to editor_main; two editors in one process share nothing.
//
// Every procedure of the editor's rooms that reads or changes the session is handed the editor
// (or the part of it that it needs) as its argument, which is why it lives in the lowest room;
// the callbacks of sheets, menus and the pick index capture the editor they act on. Nothing of a
// session is reached through a process-wide pointer.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/design_check_types.h"
#include "editor/model/display_props.h"
#include "editor/model/frame.h"
#include "editor/model/global_settings.h"
#include "editor/model/load_cases.h"
#include "editor/model/load_pictures.h"
#include "editor/model/model_store.h"
#include "editor/model/pass_through.h"
#include "editor/model/print_options.h"
#include "editor/model/record_list.h"
#include "editor/model/selection.h"
#include "editor/model/special_points.h"
#include "editor/model/upper_sheets.h"
#include "editor/model/view_state.h"

namespace editor::loads {
struct LoadsState;
}
namespace editor::sections {
struct SectionsState;
}

// The parts of single units of the rooms above (defined in their .cpp files), which only they know.
namespace editor::view {
struct ViewParts;
struct PickParts;
struct StatusLineParts;
struct RulerParts;
struct MainWindowParts;
struct LoadPictureDrawingParts;
struct EigenmodePanelParts;
}  // namespace editor::view
namespace editor::sheets {
struct SheetCentres;
struct TreeViewParts;
struct DisplaySheetParts;
struct CreationParts;
struct HingeSheetParts;
struct SpecialPointsSheetParts;
struct BeamOperationParts;
struct ScrollAreaParts;
}  // namespace editor::sheets
namespace editor::print {
struct PrintOptionsSheetParts;
}

namespace editor::model {

// A part of the editor whose type only its own unit knows: made on first use with that unit's
// defaults, gone with its editor.
template <class T>
class Part {
public:
    T& get() {
        if (!part_) part_ = std::make_shared<T>();
        return *part_;
    }

private:
    std::shared_ptr<T> part_;
};

// The parts of single units (defined in their .cpp files).
struct SelectionParts;

// The model: nodes and beams in creation order and the records they point to.
struct ModelStore {
    RecordList<Node> nodes;
    RecordList<Beam> beams;
    RecordList<BeamGroup> groups;
    RecordList<ImportedSection> imported_sections;
};

// The load model: actions, load cases and imperfections, load pictures and design checks.
struct LoadModel {
    RecordList<Action> actions;
    RecordList<LoadCase> load_cases;
    // Index 0..9 for groups A..J; a group counts as named when its text holds a non-blank.
    std::array<std::array<char, kAltGroupNameLength + 1>, kAltGroupCount> alt_group_names = {};
    RecordList<LoadPicture> load_pictures;
    // The load picture whose edit sheet a double click opened, else null.
    LoadPicture* individual_load_picture = nullptr;
    RecordList<DesignCheckType> check_types;
    ModeFilter mode_filter;
    bool check_help_file_added = false;
};

// The sheets of the rooms above (empty until they are installed).
struct SheetsAbove {
    UpperSheets upper;
    LoadModelSheets load_model;
    SectionSheets sections;
};

// Palette indices of colours the drawing asks for, looked up at their first use (-1 before): the
// palette belongs to the editor's screen.
struct DrawingColours {
    int steel = -1, other = -1, highlight = -1, scroll_background = -1;
};

class Editor {
public:
    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Frame frame;
    GlobalSettings settings;
    DisplayProps display;
    ModelStore model;
    SelectionCounts selection_counts;
    ViewState view;
    LoadModel load_model;
    SpecialPoints special_points;
    PassThrough pass_through;
    PrintOptions print_options;
    PrintScale print_scale;
    std::string damaged_model_copy;
    // Where the first save keeps a damaged imported-section store (empty when none).
    std::string damaged_store_copy;
    // 1 when the last reading of the saved model found none; decides the status file's history.
    int model_is_new = 1;
    // The node and the beam of the open property sheet.
    Node* sheet_node = nullptr;
    Beam* sheet_beam = nullptr;
    // How far the mode list of the global settings was scrolled when its picture was drawn.
    int mode_picture_offset = 0;
    SheetsAbove sheets_above;
    DrawingColours colours;

    Part<SelectionParts> selection;
    Part<view::ViewParts> view_parts;
    Part<view::PickParts> pick;
    Part<sheets::TreeViewParts> tree_view;
    Part<view::StatusLineParts> status_line;
    Part<view::RulerParts> rulers;
    Part<view::MainWindowParts> main_window;
    Part<view::LoadPictureDrawingParts> load_picture_drawing;
    Part<view::EigenmodePanelParts> eigenmode_panel;
    Part<sheets::DisplaySheetParts> display_sheets;
    Part<sheets::CreationParts> creation;
    Part<sheets::HingeSheetParts> hinge_sheet;
    Part<sheets::SpecialPointsSheetParts> special_points_sheet;
    Part<print::PrintOptionsSheetParts> print_options_sheet;
    Part<sheets::BeamOperationParts> beam_operations;
    Part<sheets::ScrollAreaParts> scroll_areas;
    // Where the structure's sheets stood the last time they were open.
    Part<sheets::SheetCentres> centres;

    // The parts of the rooms above, which only they know.
    Part<loads::LoadsState> loads;
    Part<sections::SectionsState> sections;
};

}  // namespace editor::model
