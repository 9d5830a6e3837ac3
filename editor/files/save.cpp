/*
 * Writes the files a save produces besides the model, each through write_file_safely under a name
 * from component_file, and reports a failed write through show_open_failure. The desktop symbol is
 * drawn onto two 64 by 64 bit rasters, one of beam lines and one of node points. They are scaled
 * so the model's larger span fills 48 units around the centre, and written as byte-exchanged
 * hexadecimal words.
 */
#include "editor/files/save.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/entry.h"
#include "editor/files/calc_input.h"
#include "editor/files/component_files.h"
#include "editor/files/result_lists.h"
#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

// The symbol: 64 x 64 bits, a row of four 16-bit words, column 16w in the highest bit of word w.
constexpr int kRasterSide = 64, kWordsPerRow = 4;
constexpr float kSymbolExtent = 48, kSymbolCentre = 32;
using Raster = std::array<std::uint16_t, kRasterSide * kWordsPerRow>;

// Points off the raster are dropped. Column 17 of row 2 sets bit 0x8000 >> 1 = 0x4000 in word 2 *
// 4 + 17 / 16 = 9.
void set_point(Raster& raster, int column, int row) {
    if (column < 0 || column >= kRasterSide || row < 0 || row >= kRasterSide) return;
    raster[static_cast<std::size_t>(row * kWordsPerRow + column / 16)] |=
        static_cast<std::uint16_t>(0x8000u >> (column % 16));
}

// Each axis moves one unit whenever its accumulator passes n, the longer axis's length, so both
// ends are reached on the last of n + 1 passes. With dc = 4 and dr = 2, the column moves on passes
// 1 to 4 and the row on passes 2 and 4.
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
        // 0x4000 is exchanged to 0x0040 and written as "40 ". The buffer holds the longest word,
        // "ffff ", with its terminator.
        std::snprintf(word, sizeof word, "%x ", exchanged);
        out += word;
    }
    return out;
}

struct NodeCopy {
    int number;
    float x, z;
};

void show_open_failure(const std::string& file, const char* what) {
    show_file_message({"Dateieröffnungsfehler:", file, "", what, "nicht erzeugt werden!"});
}

}  // namespace

// A failed section file still lets the input file be attempted. A failed input file returns at
// once and skips the result-selection lists.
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
    // Only the changed-model text, the one with the umlaut, goes through common::cp850.
    const std::string text = editor.model_is_new ? "SAVE 1\nHIST Eingabedaten erzeugt\n"
                                                 : common::cp850("SAVE 1\nHIST Eingabedaten geändert\n");
    const auto file = component_file(editor, ".RTI");
    if (write_file_safely(file, text)) return true;
    show_open_failure(file.string(), "Die Statusdatei kann");
    return false;
}

std::optional<std::string> component_symbol_text(Editor& editor) {
    std::vector<NodeCopy> copies;
    for (const Node& n : editor.model.nodes)
        copies.push_back({n.number, static_cast<float>(n.x), static_cast<float>(n.z)});
    if (copies.empty()) return std::nullopt;
    // A beam whose end numbers match no node is left out of the picture, and duplicate node
    // numbers resolve to the first node.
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
        // A zero span gives an infinite scale, so the minimum takes the other direction. With x
        // from 0 to 10 and z from 0 to 5, s = min(4.8, 9.6) = 4.8; x = 0 maps to column (0 - 5) *
        // 4.8 + 32 = 8 and x = 10 to 56.
        const float sx = x_max > x_min ? kSymbolExtent / (x_max - x_min) : inf;
        const float sz = z_max > z_min ? kSymbolExtent / (z_max - z_min) : inf;
        const float s = std::min(sx, sz);
        const float cx = (x_min + x_max) * 0.5f, cz = (z_min + z_max) * 0.5f;
        auto column = [&](float x) { return static_cast<int>((x - cx) * s + kSymbolCentre); };
        auto row = [&](float z) { return static_cast<int>((z - cz) * s + kSymbolCentre); };
        for (const Beam& b : editor.model.beams) {
            const NodeCopy* a = copy_of(b.start_node_number);
            const NodeCopy* e = copy_of(b.end_node_number);
            if (a && e) draw_line(beam_raster, column(a->x), row(a->z), column(e->x), row(e->z));
        }
        for (const NodeCopy& c : copies) set_point(node_raster, column(c.x), row(c.z));
    }
    return "12\n" + raster_words(beam_raster) + "\n 0\n" + raster_words(node_raster);
}

bool write_component_symbol(Editor& editor) {
    const std::optional<std::string> text = component_symbol_text(editor);
    // Without nodes no file is written and no message is shown.
    if (!text) return false;
    const auto file = component_file(editor, ".MSK");
    if (write_file_safely(file, *text)) return true;
    show_open_failure(file.string(), "Das KVX-Symbol kann");
    return false;
}

}  // namespace editor::files
