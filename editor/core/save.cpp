/*
 * Saves the component in a fixed order under a busy bar: the system print list, the calculation
 * inputs (section file, input file and result selection lists), the saved model, then the status
 * file and the desktop symbol. The status file and the symbol are written only when the inputs and
 * the saved model were written. clear_model drops the model after every selection and the pick
 * index are cleared. reload_saved_model fills the model again from the saved one once the user
 * agrees.
 */
#include "editor/core/save.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/codepage.h"
#include "editor/core/calc_input.h"
#include "editor/core/component_files.h"
#include "editor/core/editor.h"
#include "editor/core/frame.h"
#include "editor/core/load_cases.h"
#include "editor/core/load_pictures.h"
#include "editor/core/model_store.h"
#include "editor/core/picking.h"
#include "editor/core/print_list.h"
#include "editor/core/result_lists.h"
#include "editor/core/saved_model.h"
#include "editor/core/section_values.h"
#include "editor/core/view.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace editor::core {

namespace vw = platform::vemowin;

namespace {

// Four parts of five steps each fill the bar's twenty steps.
constexpr int kBusySteps = 20, kStepsPerPart = 5;
constexpr int kStepPauseMs = 10, kEndPauseMs = 200;

// The symbol: 64 x 64 bits, a row of four 16-bit words, column 16w in the highest bit of word w.
constexpr int kRasterSide = 64, kWordsPerRow = 4;
// A drawing spans at most 48 of the 64 points around point 32, which leaves a margin of 8 on each
// side.
constexpr float kSymbolExtent = 48, kSymbolCentre = 32;
using Raster = std::array<std::uint16_t, kRasterSide * kWordsPerRow>;

// Points outside the raster are ignored. Column 37 of row 2 sets bit 0x8000 >> 5 = 0x0400 of word
// 2 * 4 + 37 / 16 = 10.
void set_point(Raster& raster, int column, int row) {
    if (column < 0 || column >= kRasterSide || row < 0 || row >= kRasterSide) return;
    raster[static_cast<std::size_t>(row * kWordsPerRow + column / 16)] |=
        static_cast<std::uint16_t>(0x8000u >> (column % 16));
}

// Moves one column or row whenever the distance accumulated in that direction exceeds the longer
// of the two distances, and sets each point it reaches.
void draw_line(Raster& raster, int c1, int r1, int c2, int r2) {
    const int dc = c2 - c1, dr = r2 - r1;
    const int n = std::max(std::abs(dc), std::abs(dr));
    int c = c1, r = r1;
    set_point(raster, c, r);
    int ac = 0, ar = 0;
    for (int i = 0; i <= n; ++i) {
        ar += std::abs(dr);
        ac += std::abs(dc);
        bool moved = false;
        if (ac > n) {
            ac -= n;
            c += dc > 0 ? 1 : -1;
            moved = true;
        }
        if (ar > n) {
            ar -= n;
            r += dr > 0 ? 1 : -1;
            moved = true;
        }
        if (moved) set_point(raster, c, r);
    }
}

std::string raster_words(const Raster& raster) {
    std::string out;
    char word[8];
    for (std::uint16_t w : raster) {
        // The desktop reads each word with its two bytes exchanged.
        const unsigned exchanged = static_cast<unsigned>(((w & 0xFFu) << 8) | (w >> 8));
        // Leading zeros are not written, so a word stored as 0x0080 is written as 8000 and 0x8000
        // as 80.
        std::snprintf(word, sizeof word, "%x ", exchanged);
        out += word;
    }
    return out;
}

// Node coordinates as float, looked up by number when the beams are drawn.
struct NodeCopy {
    int number;
    float x, z;
};

// Nothing of a model that is thrown away stays selected or in the pick index.
void deselect_everything(Editor& editor) {
    // The objects' selection pointers are cleared before the editor's own selection, while the
    // objects still exist.
    for (Node& n : editor.model.nodes) n.selection = nullptr;
    for (Beam& b : editor.model.beams) b.selection = nullptr;
    for (LoadPicture& p : editor.load_model.load_pictures) p.selection = nullptr;
    clear_selection(editor);
    rebuild_pick_index(editor);
}

void show_open_failure(const std::string& file, const char* what) {
    show_file_message({"Dateieröffnungsfehler:", file, "", what, "nicht erzeugt werden!"});
}

// Shows its text at x, y; each advance moves the bar five steps and pauses 10 ms after each step.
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

// A failed section file is reported, but the input file and the result lists are still written. A
// failure of either of those returns false at once.
bool write_calc_input(Editor& editor) {
    bool ok = true;
    const auto sections = component_file(editor, "QUER.EIN");
    if (!write_file_safely(sections, section_input_text(editor))) {
        show_open_failure(sections.string(), "Die Querschnittsdatei kann");
        ok = false;
    }
    const auto input = component_file(editor, ".EIN");
    if (!write_file_safely(input, calc_input_text(editor))) {
        show_open_failure(input.string(), "Die Eingabedatei kann");
        return false;
    }
    if (!write_result_lists(editor)) {
        show_open_failure(
            component_file(editor, "L000.PSL").string() + ", " + component_file(editor, "OBJS.PSL").string(),
            "Die Ergebnisauswahllisten können");
        return false;
    }
    return ok;
}

bool write_status_file(Editor& editor) {
    // A new model records a different history line from a changed one.
    const std::string text = editor.model_is_new ? "SAVE 1\nHIST Eingabedaten erzeugt\n"
                                                 : common::cp850("SAVE 1\nHIST Eingabedaten geändert\n");
    const auto file = component_file(editor, ".RTI");
    if (write_file_safely(file, text)) return true;
    show_open_failure(file.string(), "Die Statusdatei kann");
    return false;
}

// Both directions share one factor, so the model's larger side spans 48 points. For example, x
// from 0 to 10 and z from 0 to 4 give s = min(4.8, 12) = 4.8 and the centre (5, 2); x = 0 falls on
// column 8, x = 10 on column 56, and z = 0 on row 22.
std::optional<std::string> component_symbol_text(Editor& editor) {
    std::vector<NodeCopy> copies;
    for (const Node& n : editor.model.nodes)
        copies.push_back({n.number, static_cast<float>(n.x), static_cast<float>(n.z)});
    if (copies.empty()) return std::nullopt;
    auto copy_of = [&](int number) -> const NodeCopy* {
        for (const NodeCopy& c : copies)
            if (c.number == number) return &c;
        return nullptr;
    };
    float x_min = copies[0].x, x_max = x_min, z_min = copies[0].z, z_max = z_min;
    for (const NodeCopy& c : copies) {
        x_min = std::min(x_min, c.x), x_max = std::max(x_max, c.x);
        z_min = std::min(z_min, c.z), z_max = std::max(z_max, c.z);
    }
    Raster beam_raster{}, node_raster{};
    // One point, or all nodes in one: no scale exists and both rasters stay empty.
    const bool has_extent = x_max > x_min || z_max > z_min;
    if (has_extent) {
        const float inf = std::numeric_limits<float>::infinity();
        // A direction without extent gets an infinite factor, so the other direction decides the
        // scale.
        const float sx = x_max > x_min ? kSymbolExtent / (x_max - x_min) : inf;
        const float sz = z_max > z_min ? kSymbolExtent / (z_max - z_min) : inf;
        const float s = std::min(sx, sz);
        const float cx = (x_min + x_max) * 0.5f, cz = (z_min + z_max) * 0.5f;
        auto column = [&](float x) { return static_cast<int>((x - cx) * s + kSymbolCentre); };
        auto row = [&](float z) { return static_cast<int>((z - cz) * s + kSymbolCentre); };
        for (const Beam& b : editor.model.beams) {
            const NodeCopy* a = copy_of(b.start_node_number);
            const NodeCopy* e = copy_of(b.end_node_number);
            // A beam whose start or end number matches no node is not drawn.
            if (a && e) draw_line(beam_raster, column(a->x), row(a->z), column(e->x), row(e->z));
        }
        for (const NodeCopy& c : copies) set_point(node_raster, column(c.x), row(c.z));
    }
    // The beam raster comes first, then the node raster, each as 256 hexadecimal words.
    return "12\n" + raster_words(beam_raster) + "\n 0\n" + raster_words(node_raster);
}

// Without nodes, neither a file nor a message is produced.
bool write_component_symbol(Editor& editor) {
    const std::optional<std::string> text = component_symbol_text(editor);
    if (!text) return false;
    const auto file = component_file(editor, ".MSK");
    if (write_file_safely(file, *text)) return true;
    show_open_failure(file.string(), "Das KVX-Symbol kann");
    return false;
}

void save_component(Editor& editor) {
    vw::Init_Message_();
    vw::Fill_Message_("                       ");
    vw::Fill_Message_("");
    vw::Fill_Message_("");
    vw::Show_Message_();
    BusyBar bar;
    // The busy text and the bar are centred on the screen, and the bar is 180 pixels wide.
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
    // Pauses 200 ms before the message closes.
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
    // Declining leaves the model untouched.
    if (!vw::Answer_is_Yes_(1)) return;
    clear_model(editor);
    read_saved_model(editor);
    // The view is fitted to the loaded model before it is redrawn.
    fit_view_to_model(editor);
    redraw_view(editor);
}

void clear_model(Editor& editor) {
    // Selections and the pick index are cleared first, while the objects they refer to still
    // exist.
    deselect_everything(editor);
    editor.model.nodes.clear();
    while (!editor.model.beams.empty()) delete_beam_record(editor, editor.model.beams.head());
    editor.load_model.load_pictures.clear();
    // Reset together with the pictures that it could point into.
    editor.load_model.individual_load_picture = nullptr;
    free_all_load_cases(editor);
    // A reload without a saved model gives a new model with the default action only.
    editor.load_model.actions.clear();
    editor.load_model.alt_group_names = {};
}

}  // namespace editor::core
