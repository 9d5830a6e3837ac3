/*
 * Keeps the load model's load pictures: a list of records that each carry a kind, a load case, the
 * number of the node or beam they sit on, an effect string and up to four values. The delete
 * functions walk the list once with a match rule and, for each hit, drop the record's selection
 * entry and pick items before unlinking it. write_load_pictures writes the LOADPICTURES chapter
 * block by block in the fixed order of kBlocks. For point loads it turns the sign round through
 * flip_snow_load_direction and back again.
 */
#include "editor/core/load_pictures.h"

#include <cmath>
#include <initializer_list>

#include "common/codepage.h"
#include "editor/core/editor.h"
#include "editor/core/picking.h"
#include "editor/core/text_format.h"

namespace editor::core {

namespace {

// The selection entry and the pick item of a record that is about to go.
void release_selection_and_pick_item(Editor& editor, LoadPicture& picture) {
    remove_selection_entry(editor, picture.selection);
    picture.selection = nullptr;
    remove_pick_item(picture.pick_item);
    remove_pick_item(picture.second_pick_item);
    picture.pick_item = picture.second_pick_item = nullptr;
    // The editor's single-record pointer is cleared so it never outlives the record it names.
    if (editor.load_model.individual_load_picture == &picture) editor.load_model.individual_load_picture = nullptr;
}

template <class Match>
void delete_matching(Editor& editor, Match match) {
    for (LoadPicture* p = editor.load_model.load_pictures.head(); p;) {
        // The successor is read before the record is unlinked, so the walk goes on past a removed
        // record.
        LoadPicture* next = p->next;
        if (match(*p)) {
            release_selection_and_pick_item(editor, *p);
            unlink_load_picture(editor, p);
        }
        p = next;
    }
}

// One block of the chapter: a count line and the records of one kind that carry a value.
struct Block {
    const char* title;  // behind the slash of the count line, not read by the calculation
    int kind;
    int tested;  // values 1..tested decide whether a record is written
};
constexpr Block kBlocks[] = {
    {"Knotenlasten", node_load, 3},
    {"Stabeinzellasten", point_load, 2},
    {"Stabeinzelmomente", point_moment, 2},
    {"Dreieckslast (rechts)", triangle_rising, 1},
    {"Dreieckslast (links)", triangle_falling, 1},
    {"Gleichstreckenlast", uniform_load, 1},
    {"Trapezlast", trapezoid_load, 4},
    {"Eigengewicht", self_weight, 1},
    {"Temperatur", temperature_load, 4},
    {"Stützensenkungen", support_settlement, 3},
};

bool carries_a_value(const LoadPicture& p, int tested) {
    // Only the first tested values count: a trapezoid load checks four and a uniform load only its
    // first, so a uniform load with a zero first value is not written.
    for (int i = 0; i < tested; ++i)
        if (p.values[static_cast<std::size_t>(i)] != 0) return true;  // -0 compares equal to 0
    return false;
}

std::string picture_record(Editor& editor, LoadPicture& p) {
    const auto& v = p.values;
    const char* effect = p.effect.data();
    switch (p.kind) {
        case node_load:
        case support_settlement: return format_text(" %d %d %f %f %f /\n", p.load_case, p.object, v[0], v[1], v[2]);
        case point_load: {
            // Point loads go to the calculation with the sign the user sees.
            flip_snow_load_direction(editor, p);
            std::string line = format_text(" %d %d '%s' %f %f /\n", p.load_case, p.object, effect, v[0], v[1]);
            flip_snow_load_direction(editor, p);
            return line;
        }
        case point_moment: return format_text(" %d %d %f %f /\n", p.load_case, p.object, v[0], v[1]);
        case triangle_rising:
        case triangle_falling:
        case uniform_load: return format_text(" %d %d '%s' %f /\n", p.load_case, p.object, effect, v[0]);
        case trapezoid_load:
            return format_text(" %d %d '%s' %f %f %f %f /\n", p.load_case, p.object, effect, v[0], v[1], v[2], v[3]);
        case self_weight: return format_text(" %d %d %f /\n", p.load_case, p.object, v[0]);
        case temperature_load:
            return format_text(" %d %d %f %f %f %f /\n", p.load_case, p.object, v[0], v[1], v[2], v[3]);
        default: return "";
    }
}

void flip(double& value) { value = -value; }

}  // namespace

LoadPicture* new_load_picture(Editor& editor) { return editor.load_model.load_pictures.append(); }

void unlink_load_picture(Editor& editor, LoadPicture* picture) { editor.load_model.load_pictures.remove(picture); }

void delete_load_case_load_pictures(Editor& editor, int load_case_number) {
    delete_matching(editor, [&](const LoadPicture& p) { return p.load_case == load_case_number; });
}

void delete_node_load_pictures(Editor& editor, int node_number) {
    delete_matching(editor, [&](const LoadPicture& p) { return is_node_kind(p.kind) && p.object == node_number; });
}

void delete_beam_load_pictures(Editor& editor, int beam_number) {
    delete_matching(editor, [&](const LoadPicture& p) { return is_beam_kind(p.kind) && p.object == beam_number; });
}

void delete_load_pictures_of_kind(Editor& editor, int kind) {
    delete_matching(editor, [&](const LoadPicture& p) { return p.kind == kind; });
}

void delete_all_load_pictures(Editor& editor) {
    delete_matching(editor, [](const LoadPicture&) { return true; });
}

void flip_snow_load_direction(Editor& editor, LoadPicture& p) {
    // Only kinds from triangle_rising to point_load by value whose effect starts with 'S' are
    // turned round, and only on a beam whose end lies left of its start. With the beam unchanged,
    // calling this twice restores the stored values.
    if (p.kind < triangle_rising || p.kind > point_load || p.effect[0] != 'S') return;
    const Beam* beam = find_beam_by_number(editor, p.object);
    if (!beam || !beam->start_node || !beam->end_node) return;
    // Example: start x 5 and end x 2 give -3, so the sign turns; a vertical beam with equal x
    // values keeps it.
    if (beam->end_node->x - beam->start_node->x >= 0) return;
    switch (p.kind) {
        case trapezoid_load: flip(p.values[1]), flip(p.values[3]); break;
        case point_load: flip(p.values[1]); break;
        default: flip(p.values[0]); break;
    }
}

std::string write_load_pictures(Editor& editor) {
    std::string out = "\nLOADPICTURES\n";
    for (const Block& block : kBlocks) {
        std::string records;
        int count = 0;
        for (LoadPicture& p : editor.load_model.load_pictures) {
            // A record with no non-zero tested value is neither written nor counted, so the count
            // line matches the records below it.
            if (p.kind != block.kind || !carries_a_value(p, block.tested)) continue;
            records += picture_record(editor, p);
            ++count;
        }
        // The count line comes before its records, for example " 2 / ", the block title in code
        // page 850 and two record lines; a block with no records still writes " 0 / " and its
        // title.
        out += format_text(" %d / ", count) + common::cp850(block.title) + "\n" + records;
    }
    return out;
}

int count_pictures_of(Editor& editor, int load_case_number) {
    int n = 0;
    // Each match adds one, as the comparison converts to 0 or 1.
    for (const LoadPicture& p : editor.load_model.load_pictures) n += p.load_case == load_case_number;
    return n;
}

}  // namespace editor::core
