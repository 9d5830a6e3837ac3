#include "editor/core/save_and_load.h"

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::core {

using namespace model;
using namespace files;
using namespace view;
using namespace print;

namespace vw = platform::vemowin;

namespace {

constexpr int kBusySteps = 20, kStepsPerPart = 5;
constexpr int kStepPauseMs = 10, kEndPauseMs = 200;

// Nothing of a model that is thrown away stays selected or in the pick index.
void deselect_everything(Editor& editor) {
    for (Node& n : editor.model.nodes) n.selection = nullptr;
    for (Beam& b : editor.model.beams) b.selection = nullptr;
    for (LoadPicture& p : editor.load_model.load_pictures) p.selection = nullptr;
    clear_selection(editor);
    rebuild_pick_index(editor);
}

struct BusyBar {
    int step = 0;
    int x = 0, y = 0;
    void begin(const char* text) { vw::Show_Busy_Text_(x, y, common::cp850(text).c_str()); }
    void advance() {
        for (int i = 0; i < kStepsPerPart; ++i) {
            vw::Show_Busy_(++step);
            vw::Pause_(kStepPauseMs);
        }
    }
};

}  // namespace

void save_component(Editor& editor) {
    vw::Init_Message_();
    vw::Fill_Message_("                       ");
    vw::Fill_Message_("");
    vw::Fill_Message_("");
    vw::Show_Message_();
    BusyBar bar;
    bar.x = vw::_NPIXEL_X / 2 - 90;
    bar.y = vw::_NPIXEL_Y / 2 - 10;
    // The bar lies centred below its text line.
    vw::Set_Busy_Look_({vw::Menu_Busy_Colours_(),
                        {vw::_NPIXEL_X / 2 - 90, vw::_NPIXEL_Y / 2, vw::_NPIXEL_X / 2 + 90, vw::_NPIXEL_Y / 2 + 15}});
    vw::Init_Busy_("", kBusySteps);
    bar.begin("erzeuge Druckliste");
    // The calculation input writes the effective section values, so they are stored first,
    // whatever becomes of the print list (which stores them too).
    store_effective_section_values(editor);
    write_system_print_list(editor, 0, editor.frame.model_path);
    bar.advance();
    bar.begin("schreibe Eingabedatei");
    const bool inputs = write_calc_input(editor);
    bar.advance();
    bar.begin("sichere Datenbestand");
    const bool saved_model = write_saved_model(editor);
    bar.advance();
    bar.begin("aktualisiere KVX-Symbol");
    // The desktop is told of a save only when the files it stands for were written.
    if (inputs && saved_model) {
        write_status_file(editor);
        write_component_symbol(editor);
    }
    bar.advance();
    vw::Pause_(kEndPauseMs);
    vw::Quit_Message_();
    redraw_view(editor);
}

void reload_saved_model(Editor& editor) {
    vw::Init_Message_();
    vw::Fill_Message_("Das Laden gespeicherter Definitionen");
    vw::Fill_Message_(common::cp850("überschreibt den aktuellen Informationszustand!").c_str());
    vw::Fill_Message_("");
    vw::Fill_Message_("Sollen die gespeicherten Daten geladen werden?");
    if (!vw::Answer_is_Yes_(1)) return;
    clear_model(editor);
    read_saved_model(editor);
    fit_view_to_model(editor);
    redraw_view(editor);
}

void clear_model(Editor& editor) {
    deselect_everything(editor);
    editor.model.nodes.clear();
    while (!editor.model.beams.empty()) delete_beam_record(editor, editor.model.beams.head());
    editor.load_model.load_pictures.clear();
    editor.load_model.individual_load_picture = nullptr;
    free_all_load_cases(editor);
    // A reload without a saved model gives a new model with the default action only.
    editor.load_model.actions.clear();
    editor.load_model.alt_group_names = {};
}

}  // namespace editor::core
