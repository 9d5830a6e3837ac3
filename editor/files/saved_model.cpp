/*
 * Writes and reads the saved model: a body under the keyword DRAKO with nodes, beams, load
 * pictures, settings and per-beam tails, then sections written by functions from the other file
 * headers, closed by a LASTWINSIZE line. Most lines are described once as a Line of Value
 * references into the editor's fields. The writer prints and the reader fills the same list in the
 * same order, so changing one changes the format both ways. Reading records, for each SavedPart,
 * whether it was whole, damaged or absent. A damaged file is reported with its lost parts and
 * given a copy name, and the next write_saved_model copies the old file there before writing over
 * it.
 */
#include "editor/files/saved_model.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/entry.h"

#include "editor/files/beam_design_files.h"
#include "editor/files/component_files.h"
#include "editor/files/design_check_files.h"
#include "editor/files/group_files.h"
#include "editor/files/imported_store.h"
#include "editor/files/load_model_files.h"
#include "editor/files/save.h"
#include "editor/files/settings_files.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::files {

using namespace model;

namespace fs = std::filesystem;

namespace {

// A timber grade is written plus this offset, so a stored value of 10 or more is a current grade.
// Smaller values are old codes that map_old_type_code translates.
constexpr std::int32_t kStoredGradeOffset = 10;
constexpr int kNumbersPerLine = 20;  // of the per-beam lists behind the version
// The reader stops at the first effect character equal to this.
constexpr char kEndOfLoadPictures = '*';
constexpr char kBlankEffect = '.';
// The shortest a node's line and a beam's twenty-three lines can be: a blank and a digit per
// number.
constexpr std::size_t kLeastNodeBytes = 6 * 2, kLeastBeamBytes = 100 * 2;
// The name the damaged file is kept under at the first save: the model's name with this suffix,
// a number behind it when that name is taken.
constexpr const char* kDamagedSuffix = ".DEFEKT";
// After the bare suffix, the suffixes 2 up to this number are tried in turn.
constexpr int kDamagedCopies = 99;

// One number of a line of the body, an integer or a real.
struct Value {
    // Exactly one pointer is set, by the constructor matching the field's type, and writer and
    // reader test i first. A Line points into the fields it names, so it must not outlive the beam
    // or local variable it was built from.
    std::int32_t* i = nullptr;
    double* r = nullptr;
    Value(std::int32_t& v) : i(&v) {}
    Value(double& v) : r(&v) {}
};
using Line = std::vector<Value>;

// Every number is preceded by one blank; reals use %f, which gives six decimals.
std::string write_line(const char* lead, const Line& values) {
    std::string out = lead;
    for (const Value& v : values) out += v.i ? format_text(" %d", *v.i) : format_text(" %f", *v.r);
    return out + "\n";
}

// Values are read in order and reading stops at the first failure, so the fields before it are
// already overwritten and those after it keep their values.
bool read_line_values(ModelText& text, const Line& values) {
    for (const Value& v : values)
        if (v.i ? !text.read(*v.i) : !text.read(*v.r)) return false;
    return true;
}

// Appends the pairs from first to last inclusive, start before end: first 0 and last 2 give six
// numbers.
template <std::size_t N>
void add_pairs(Line& line, std::array<EndPair, N>& pairs, std::size_t first, std::size_t last) {
    for (std::size_t k = first; k <= last; ++k) {
        line.emplace_back(pairs[k].start);
        line.emplace_back(pairs[k].end);
    }
}

// Lines 6 to 23 of a beam in the body (after the profile line), as numbers.
std::vector<Line> beam_tail_lines(Beam& b, std::int32_t& fifth_of_last_line) {
    // Lines are built in file order: the option line, one line per two shape_dims pairs, rebar
    // pairs 0 to 2, the absolute rebar pairs, distances, two lines of section values, four lines
    // of three steel_dims pairs each, and a last line of options.
    std::vector<Line> lines;
    lines.push_back({b.haunched, b.section_opt1, b.section_opt2, b.section_opt3, b.typed_shape});
    for (std::size_t k = 0; k < b.shape_dims.size(); k += 2) {
        Line l;
        add_pairs(l, b.shape_dims, k, k + 1);
        lines.push_back(l);
    }
    Line rebar;
    add_pairs(rebar, b.rebar, 0, 2);
    lines.push_back(rebar);
    Line absolute;
    for (IntEndPair& p : b.rebar_absolute) absolute.emplace_back(p.start), absolute.emplace_back(p.end);
    lines.push_back(absolute);
    lines.push_back({b.rebar_dist1_start, b.rebar_dist1_end, b.rebar_dist2_start, b.rebar_dist2_end, b.concrete_opt});
    lines.push_back({b.section_int4, b.section_int5, b.section_vals_a[0], b.section_vals_a[1], b.section_vals_a[2],
                     b.section_vals_a[3]});
    lines.push_back(
        {b.section_vals_b[0], b.section_vals_b[1], b.section_vals_b[2], b.section_vals_b[3], b.section_vals_b[4]});
    for (std::size_t j = 0; j < 12; j += 3) {
        Line l;
        add_pairs(l, b.steel_dims, j, j + 2);
        lines.push_back(l);
    }
    // The fifth number is the field the caller binds: the moisture class when writing and
    // legacy_int_options[3] when reading. design_flags[1] also sits in the end profile line, which
    // is read later, so that value stands.
    lines.push_back({b.legacy_int_options[0], b.legacy_int_options[1], b.legacy_int_options[2], b.design_flags[1],
                     fifth_of_last_line, b.legacy_real_options[0], b.legacy_real_options[1], b.legacy_real_options[2]});
    return lines;
}

Line beam_head_line(Beam& b) {
    // read_beams reads this line alone to decide whether a beam exists at all.
    return {b.number, b.reserved_int, b.start_node_number, b.end_node_number, b.hinge_case};
}
Line beam_geometry_line(Beam& b) {
    return {b.ecc_start, b.ecc_end, b.bedding_modulus, b.hinge_distance, b.section_height_start, b.section_height_end};
}
Line beam_material_line(Beam& b, std::int32_t& stored_grade) {
    // The second number is the caller's stored grade, not b.timber_grade, so write_beam can add
    // the offset and read_beam can map it back.
    return {b.material, stored_grade, b.steel_grade, b.concrete_grade, b.rebar_grade, b.section_kind, b.emod_other};
}
Line beam_values_line(Beam& b) {
    return {b.area_start,  b.area_end,  b.inertia_start,  b.inertia_end,
            b.w_top_start, b.w_top_end, b.w_bottom_start, b.w_bottom_end};
}
Line beam_profile_numbers(Beam& b) { return {b.bending_axis, b.profile_found, b.profile_height, b.profile_width}; }
Line beam_end_profile_numbers(Beam& b) {
    // write_end_profile_line formats this list by position and type, so changing its order or
    // types means changing that format too.
    return {b.section_aux_int,        b.section_aux[0],  b.section_aux[1],    b.design_flags[0],  b.design_flags[1],
            b.design_flags[2],        b.design_flags[3], b.design_flags[4],   b.design_flags[5],  b.compression_failure,
            b.tension_spring_failure, b.utilisation,     b.section_vals_c[0], b.section_vals_c[1]};
}
Line beam_steel_tail_line(Beam& b) {
    // Takes steel_dims pairs 12 to 14, after the twelve pairs of the tail lines.
    Line l = {b.steel_shape, b.legacy_int_options[4], b.bedding_width};
    add_pairs(l, b.steel_dims, 12, 14);
    return l;
}

Line globals_line(Editor& editor) {
    GlobalSettings& g = editor.settings;
    PassThrough& p = editor.pass_through;
    return {g.deformation_tolerance, g.equilibrium_tolerance, p.reserve_real_2,
            g.max_iterations,        p.reserve_real_4,        p.reserve_real_5};
}

template <std::size_t N>
void set_name(std::array<char, N>& field, std::string_view text) {
    // The text is brought to N - 1 characters by padded, and the last element is always set to the
    // terminator.
    const std::string value = padded(text, N - 1);
    std::copy(value.begin(), value.end(), field.begin());
    field[N - 1] = '\0';
}

// A list of per-beam numbers, twenty to a line.
template <class Number>
std::string per_beam_numbers(Editor& editor, Number number) {
    // With 45 beams this gives lines of 20, 20 and 5 numbers and then an empty line. With 40 beams
    // the second full line already ends, so only the empty line follows. With no beams only the
    // empty line is written.
    std::string out;
    int on_line = 0;
    for (const Beam& b : editor.model.beams) {
        out += format_text(" %d", number(b));
        if (++on_line == kNumbersPerLine) out += "\n", on_line = 0;
    }
    if (on_line) out += "\n";
    return out + "\n";
}

std::string write_beam(Beam& b) {
    // Grade 3 is written as 13 and an unset -1 as 9, and map_old_type_code turns both back on
    // reading. moisture is a copy so that the tail's fifth number is the moisture class.
    std::int32_t stored_grade = b.timber_grade + kStoredGradeOffset;
    std::int32_t moisture = b.moisture_class;
    std::string out = write_line("", beam_head_line(b));
    out += write_line("  ", beam_geometry_line(b));
    out += write_line("  ", beam_material_line(b, stored_grade));
    out += write_line("  ", beam_values_line(b));
    // read_profile_line cuts this line at these positions: 3 blanks, then the padded name, then
    // the numbers on the same line.
    out += "   " + padded(b.profile_name.data(), kProfileNameLength);
    out += write_line("", beam_profile_numbers(b));
    for (const Line& l : beam_tail_lines(b, moisture)) out += write_line("  ", l);
    return out;
}

std::string write_end_profile_line(Beam& b) {
    const Line v = beam_end_profile_numbers(b);
    // The formats must match the types of beam_end_profile_numbers: 0 integer, 1 and 2 real, 3 to
    // 10 integer, 11 to 13 real. The grouping only sets the spacing.
    return padded(b.profile_name_end.data(), kProfileNameLength) + format_text(" %d %f %f", *v[0].i, *v[1].r, *v[2].r) +
           format_text("  %d %d %d", *v[3].i, *v[4].i, *v[5].i) + format_text("  %d %d %d", *v[6].i, *v[7].i, *v[8].i) +
           format_text("  %d %d %f", *v[9].i, *v[10].i, *v[11].r) + format_text("  %f %f\n", *v[12].r, *v[13].r);
}

std::string write_load_picture_lines(Editor& editor) {
    std::string out;
    for (LoadPicture& p : editor.load_model.load_pictures) {
        // This also changes the load picture in the model, so a blank effect stays '.' after
        // saving.
        if (p.effect[0] == ' ') p.effect[0] = kBlankEffect;
        out += format_text(" %c %d %d %d %f %f %f %f\n", p.effect[0], p.kind, p.object, p.load_case, p.values[0],
                           p.values[1], p.values[2], p.values[3]);
    }
    return out;
}

std::string write_pass_through_and_globals(Editor& editor) {
    PassThrough& p = editor.pass_through;
    std::string out = format_text(" %d %d %d %d %f %f\n", p.a_ints[0], p.a_ints[1], p.a_ints[2], p.a_ints[3],
                                  p.a_reals[0], p.a_reals[1]);
    Line twelve;
    for (std::int32_t& v : p.ints_b) twelve.emplace_back(v);
    for (std::int32_t& v : p.ints_c) twelve.emplace_back(v);
    // ints_b and ints_c must together hold at least six numbers: the first six go on one line and
    // the rest on the next.
    out += write_line("", Line(twelve.begin(), twelve.begin() + 6)) +
           write_line("", Line(twelve.begin() + 6, twelve.end()));
    out += write_line("", globals_line(editor)) + "\n";
    out += format_text(" %d\n", editor.settings.mode_index);
    // The first flag is followed by two blanks; the reader sets it back to 0.
    out += format_text(" %d  ", p.flags[0]);
    for (std::size_t i = 1; i < p.flags.size(); ++i) out += format_text(" %d", p.flags[i]);
    return out + "\n";
}

std::string write_beam_tails(Editor& editor) {
    const PrintOptions& o = editor.print_options;
    std::string out;
    for (Beam& b : editor.model.beams) out += write_end_profile_line(b);
    out +=
        "\n" + format_text(" %d %d %f\n\n", o.print_with_explanations, o.print_with_graphics, o.graphics_size_factor);
    // This 1 takes the place the reader reads into aux_lead and does not keep.
    out += " 1\n";
    for (const Beam& b : editor.model.beams) out += format_text("   %f %f\n", b.aux_value1, b.aux_value2);
    out += format_text(" \n\n%d\n", editor.pass_through.reserve_int) +
           format_text(" %f\n", editor.pass_through.reserve_real_6);
    for (Beam& b : editor.model.beams) out += write_line("", beam_steel_tail_line(b));
    out += "\n";
    // The table has no count before it; the reader fills as many pairs as the editor's table
    // holds.
    for (const PassThrough::Pair& pair : editor.pass_through.table) out += format_text(" %d %f\n", pair.i, pair.r);
    return out;
}

// --- reading --------------------------------------------------------------------------------

// A count of records of which each takes at least `least_bytes` of the text: false when it is
// negative or more than the rest of the text can hold, so that it sizes nothing.
bool read_count(ModelText& text, std::int32_t& count, std::size_t least_bytes) {
    // With 100 bytes left and 12 bytes per node, at most 8 nodes are accepted; a count of 9 fails
    // before any node is made.
    return text.read(count) && count >= 0 && static_cast<std::size_t>(count) <= text.remaining() / least_bytes;
}

bool read_nodes(Editor& editor, ModelText& text) {
    std::int32_t count = 0;
    if (!read_count(text, count, kLeastNodeBytes)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        // Each node is read into a local first and added only when its line is whole; nodes read
        // before a failure stay in the model.
        Node n;
        if (!read_line_values(text, {n.number, n.x, n.z, n.support_x, n.support_z, n.support_rot})) return false;
        copy_node(new_node(editor), n);
    }
    return true;
}

// The profile line: three blanks, sixteen characters of name, then four numbers.
bool read_profile_line(ModelText& text, Beam& b) {
    // skip_line passes the end of the values line before this one, so that read_line takes the
    // profile line whole.
    text.skip_line();
    std::string line;
    if (!text.read_line(line)) return false;
    constexpr std::size_t kLead = 3;
    // A line of three characters or fewer gives an empty name. The numbers start at position 19,
    // after the 3 blanks and the 16 name characters.
    set_name(b.profile_name, line.size() > kLead ? std::string_view(line).substr(kLead, kProfileNameLength) : "");
    ModelText numbers(line.size() > kLead + kProfileNameLength ? line.substr(kLead + kProfileNameLength) : "");
    return read_line_values(numbers, beam_profile_numbers(b));
}

// The lines after the first.
bool read_beam(ModelText& text, Beam& b) {
    std::int32_t stored_grade = 0;
    if (!read_line_values(text, beam_geometry_line(b)) ||
        !read_line_values(text, beam_material_line(b, stored_grade)) || !read_line_values(text, beam_values_line(b)) ||
        !read_profile_line(text, b))
        return false;
    // The fifth number of the last line is the moisture class, which the design options'
    // section hands on.
    for (const Line& l : beam_tail_lines(b, b.legacy_int_options[3]))
        if (!read_line_values(text, l)) return false;
    // The grade is set only after every line was read, so a beam that fails part way keeps its
    // timber_grade unchanged.
    b.timber_grade = stored_grade;
    map_old_type_code(&b.timber_grade);
    return true;
}

bool read_beams(Editor& editor, ModelText& text) {
    std::int32_t count = 0;
    if (!read_count(text, count, kLeastBeamBytes)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        Beam* b = new_beam(editor);
        // A beam of which not even the first line is left is no beam.
        if (!read_line_values(text, beam_head_line(*b))) {
            delete_beam_record(editor, b);
            return false;
        }
        // Node pointers are resolved even when later lines failed, so a partly read beam stays in
        // the model linked to its nodes before false is returned.
        const bool complete = read_beam(text, *b);
        b->start_node = find_node_by_number(editor, b->start_node_number);
        b->end_node = find_node_by_number(editor, b->end_node_number);
        if (!complete) return false;
    }
    return true;
}

// The list ends with its star; a text that ends before it is short.
bool read_load_picture_lines(Editor& editor, ModelText& text) {
    // Any character other than the star starts a load picture, so a '.' written for a blank effect
    // is read back as '.'.
    for (char effect = 0; text.read_char(effect);) {
        if (effect == kEndOfLoadPictures) return true;
        LoadPicture* p = new_load_picture(editor);
        p->effect[0] = effect;
        if (!read_line_values(
                text, {p->kind, p->object, p->load_case, p->values[0], p->values[1], p->values[2], p->values[3]}))
            return false;
    }
    return false;
}

// A list of an older format: entries of an integer, an integer and a real, ended by 0.
int skip_old_entries(ModelText& text) {
    int n = 0;
    // For example, 5 1 2.0 7 3 1.5 0 counts two entries. An entry cut short ends the count without
    // being counted. read_beam_tails passes over that many integers later.
    for (std::int32_t lead = 0; text.read(lead) && lead != 0; ++n) {
        std::int32_t skipped_int = 0;
        double skipped_real = 0;
        if (!text.read(skipped_int) || !text.read(skipped_real)) break;
    }
    return n;
}

bool read_pass_through_and_globals(Editor& editor, ModelText& text) {
    PassThrough& p = editor.pass_through;
    Line twelve;
    for (std::int32_t& v : p.ints_b) twelve.emplace_back(v);
    for (std::int32_t& v : p.ints_c) twelve.emplace_back(v);
    Line flags;
    for (std::int32_t& v : p.flags) flags.emplace_back(v);
    const bool complete =
        read_line_values(text, {p.a_ints[0], p.a_ints[1], p.a_ints[2], p.a_ints[3], p.a_reals[0], p.a_reals[1]}) &&
        read_line_values(text, twelve) && read_line_values(text, globals_line(editor)) &&
        text.read(editor.settings.mode_index) && read_line_values(text, flags);
    // The first flag is cleared even when reading failed part way.
    p.flags[0] = 0;
    return complete;
}

bool read_end_profile_lines(Editor& editor, ModelText& text) {
    // Leaves the line the settings ended on; then one line per beam follows, in model order.
    text.skip_line();
    for (Beam& b : editor.model.beams) {
        std::string line;
        if (!text.read_line(line)) return false;
        // substr takes fewer characters when the line is shorter than a name.
        set_name(b.profile_name_end, std::string_view(line).substr(0, kProfileNameLength));
        ModelText numbers(line.size() > kProfileNameLength ? line.substr(kProfileNameLength) : "");
        if (!read_line_values(numbers, beam_end_profile_numbers(b))) return false;
    }
    return true;
}

bool read_beam_tails(Editor& editor, ModelText& text, int skipped_entries) {
    PrintOptions& o = editor.print_options;
    std::int32_t aux_lead = 0;
    if (!read_line_values(text, {o.print_with_explanations, o.print_with_graphics, o.graphics_size_factor}))
        return false;
    // aux_lead is read only to get past it.
    if (!text.read(aux_lead)) return false;
    for (Beam& b : editor.model.beams)
        if (!read_line_values(text, {b.aux_value1, b.aux_value2})) return false;
    if (!read_line_values(text, {editor.pass_through.reserve_int, editor.pass_through.reserve_real_6})) return false;
    for (Beam& b : editor.model.beams)
        if (!read_line_values(text, beam_steel_tail_line(b))) return false;
    // As many integers as skip_old_entries counted are passed over before the table.
    for (int i = 0; i < skipped_entries; ++i) {
        std::int32_t skipped = 0;
        if (!text.read(skipped)) return false;
    }
    for (PassThrough::Pair& pair : editor.pass_through.table)
        if (!read_line_values(text, {pair.i, pair.r})) return false;
    return true;
}

bool read_version(ModelText& text) {
    char v = 0, dot = 0;
    std::int32_t major = 0, minor = 0;
    // Any V<integer>.<integer> is accepted and the numbers are not compared. A failure here is how
    // read_body tells an old file.
    return text.read_char(v) && v == 'V' && text.read(major) && text.read_char(dot) && dot == '.' && text.read(minor);
}

bool read_beam_references(Editor& editor, ModelText& text, ImportedStoreRead& store) {
    // The store is read here so that beam indices resolve into its sections, and the highest index
    // used is kept in store.highest_reference.
    store = read_section_store(editor);
    for (Beam& b : editor.model.beams) {
        std::int32_t index = 0;
        if (!text.read(index)) return false;
        b.imported_section = imported_section_at(editor, index);
        add_section_use(b.imported_section, 1);
        store.highest_reference = std::max(store.highest_reference, index);
    }
    for (Beam& b : editor.model.beams) {
        std::int32_t number = 0;
        if (!text.read(number)) return false;
        // Group 0 means none. When find_group finds nothing the beam stays without a group and no
        // count changes.
        b.group = number ? find_group(editor, number) : nullptr;
        if (b.group) ++b.group->member_count;
    }
    return true;
}

void set_up_new_model(Editor& editor) {
    editor.view.extents = Extents{};
    ensure_default_action(editor);
    editor.model_is_new = 1;
}

// Before the first save after a damaged file was read, the file is copied to the name its
// message gave; without the copy nothing is saved over it.
bool keep_damaged_file(std::string& copy, const std::string& path) {
    // An empty name means there is nothing to keep. If the old file cannot be read, no copy is
    // made and the name is cleared all the same. If the copy cannot be written, the name stays, so
    // the next save tries again, and this save stops.
    if (copy.empty()) return true;
    const std::optional<std::string> bytes = read_whole_file(path);
    if (bytes && !write_file_safely(copy, *bytes)) {
        show_file_message({"Die beschädigte Datei", path, "kann nicht erhalten werden als", copy,
                           "Die aktuellen Informationen", "können nicht gesichert werden!"});
        return false;
    }
    copy.clear();
    return true;
}

// The parts of the saved model in the order the writer writes them, named as the message of a
// damaged file names them.
enum class SavedPart : std::size_t {
    // The order must match kPartNames; the static_assert below only checks that the counts agree.
    nodes,
    beams,
    load_pictures,
    settings,
    beam_tails,
    beam_references,
    concrete_options,
    groups,
    chains,
    actions,
    load_cases,
    alt_groups,
    eigenmode_values,
    design_checks,
    special_points,
    graphic_props,
    window_size,
};
constexpr const char* kPartNames[] = {
    "die Knoten",
    "die Stäbe",
    "die Lastbilder",
    "die Systemangaben mit dem Berechnungsmodus",
    "die Stabangaben",
    "die Querschnitts- und Gruppennummern der Stäbe",
    "die Bemessungsparameter der Stäbe",
    "die Stabgruppen",
    "die Stabketten",
    "die Einwirkungen",
    "die Lastfälle",
    "die Alternativgruppen",
    "die Imperfektionen nach Eigenform",
    "die Nachweise",
    "die Sondernachweispunkte",
    "die Darstellungseigenschaften",
    "die Fenstergröße",
};
constexpr std::size_t kPartCount = std::size(kPartNames);
static_assert(static_cast<std::size_t>(SavedPart::window_size) + 1 == kPartCount);

// What became of each part in one reading.
struct PartsRead {
    std::array<SectionRead, kPartCount> parts{};
    void set(SavedPart part, SectionRead read) { parts[static_cast<std::size_t>(part)] = read; }
    // A file is whole when no part is damaged and it has its end; a part that is missing from a
    // damaged file was lost with the rest.
    std::vector<std::string> lost(bool has_its_end) const {
        // A missing end counts as damage even when every part was read. Then every part not whole,
        // damaged or absent, is listed by its name.
        const bool damaged = std::find(parts.begin(), parts.end(), SectionRead::damaged) != parts.end() || !has_its_end;
        std::vector<std::string> out;
        if (!damaged) return out;
        for (std::size_t i = 0; i < kPartCount; ++i)
            if (parts[i] != SectionRead::whole) out.emplace_back(kPartNames[i]);
        return out;
    }
};

// The body in its one pass: the first of its parts that could not be read, nullopt when it was
// read whole. A body without its version is an old file's, which ends there.
std::optional<SavedPart> read_body(Editor& editor, ModelText& text, SavedModelRead& result) {
    using P = SavedPart;
    // The parts depend on each other in this order: beams look up nodes, and the tails walk the
    // beams. So the first failure ends the body.
    if (!read_nodes(editor, text)) return P::nodes;
    if (!read_beams(editor, text)) return P::beams;
    if (!read_load_picture_lines(editor, text)) return P::load_pictures;
    // Its result is not checked, so it never ends the body.
    read_old_load_cases(editor, text);
    const int skipped_entries = skip_old_entries(text);
    if (!read_pass_through_and_globals(editor, text)) return P::settings;
    if (!read_end_profile_lines(editor, text) || !read_beam_tails(editor, text, skipped_entries)) return P::beam_tails;
    if (!read_version(text)) {
        // Files without imported sections and groups per beam.
        editor.print_options.graphics_size_factor = 1.0;
        result.old_format = true;
        return std::nullopt;
    }
    if (!read_beam_references(editor, text, result.store)) return P::beam_references;
    return std::nullopt;
}

// The body's parts from the one its reading ended at on are lost.
void set_body_parts(PartsRead& read, std::optional<SavedPart> failed) {
    using P = SavedPart;
    bool lost = false;
    // With failed = load_pictures, nodes and beams are whole and load_pictures through
    // beam_references are damaged. nullopt marks all of them whole, also for an old file without
    // references.
    for (P part : {P::nodes, P::beams, P::load_pictures, P::settings, P::beam_tails, P::beam_references}) {
        lost = lost || part == failed;
        read.set(part, lost ? SectionRead::damaged : SectionRead::whole);
    }
}

}  // namespace

void map_old_type_code(std::int32_t* timber_grade) {
    constexpr std::int32_t kUnsetStored = 9;
    std::int32_t& g = *timber_grade;
    // 13 becomes 3, old code 5 becomes 13, 7 becomes 8 and 9 becomes the unset -1. 0, negative
    // values and any other code become 1.
    if (g >= kStoredGradeOffset) {
        g -= kStoredGradeOffset;
        return;
    }
    switch (g) {
        case 1:
        case 2:
        case 3: return;
        case 4: g = 12; return;
        case 5: g = 13; return;
        case 6: g = 14; return;
        case 7: g = 8; return;
        case 8: g = 9; return;
        // An unset grade (-1) is stored as 9.
        case kUnsetStored: g = -1; return;
        default: g = 1; return;
    }
}

std::string write_model_body(Editor& editor) {
    // read_saved_model_text searches for this keyword. A count comes before the nodes and before
    // the beams.
    std::string out = format_text("\nDRAKO\n%d\n", editor.model.nodes.count());
    for (const Node& n : editor.model.nodes)
        out += format_text(" %d %f %f %f %f %f\n", n.number, n.x, n.z, n.support_x, n.support_z, n.support_rot);
    out += format_text("\n%d\n", editor.model.beams.count());
    for (Beam& b : editor.model.beams) out += write_beam(b);
    out += "\n" + write_load_picture_lines(editor);
    // The star ends the load pictures; the two zeros sit where the reader calls
    // read_old_load_cases and skip_old_entries.
    out += " *\n\n 0\n\n 0\n\n";
    out += write_pass_through_and_globals(editor);
    out += write_beam_tails(editor);
    // The version line tells the reader that per-beam section indices and group numbers follow; a
    // file without it is read as the old format.
    out += "\nV2.0\n\n";
    out += per_beam_numbers(editor,
                            [&editor](const Beam& b) { return imported_section_index(editor, b.imported_section); });
    out += per_beam_numbers(editor, [](const Beam& b) { return b.group ? b.group->number : 0; });
    return out;
}

std::string saved_model_text(Editor& editor) {
    // Renumbering comes before anything is written, so the body's per-beam group numbers and every
    // section written after it see the same numbering.
    renumber_actions(editor);
    renumber_groups(editor);
    std::string out = write_model_body(editor);
    out += write_concrete_options(editor);
    out += write_groups_saved(editor);
    out += write_action_sections_saved(editor);
    out += write_design_checks_saved(editor);
    out += write_special_points_saved(editor);
    out += write_graphic_props(editor);
    // Written last, because the reader takes a whole LASTWINSIZE entry as proof that the file
    // reached its end.
    out += format_text("\nLASTWINSIZE\n %d %d\n\n", platform::vemowin::_NPIXEL_X, platform::vemowin::_NPIXEL_Y);
    return out;
}

bool write_saved_model(Editor& editor) {
    const std::string path = editor.frame.model_path;
    // The damaged files are copied aside first; if either copy fails, nothing is written.
    if (!keep_damaged_file(editor.damaged_model_copy, path) ||
        !keep_damaged_file(editor.damaged_store_copy, component_file(editor, ".DKS").string()))
        return false;
    if (!write_file_safely(path, saved_model_text(editor))) {
        show_file_message(
            {"Dateieröffnungsfehler:", path, "", "Die aktuellen Informationen", "können nicht gesichert werden!"});
        return false;
    }
    // The store follows the model it belongs to; a failure has its own message.
    write_section_store(editor);
    return true;
}

SavedModelRead read_saved_model_text(Editor& editor, ModelText& text) {
    using P = SavedPart;
    SavedModelRead result;
    PartsRead read;
    editor.model_is_new = 0;
    // Groups are read before the body so that read_beam_references can find them by number; the
    // old groups are deleted first.
    delete_all_groups(editor);
    read.set(P::groups, read_groups(editor, text));
    if (!text.find_keyword("DRAKO")) {
        set_up_new_model(editor);
        // Only this part is named; the groups' result is not reported.
        result.lost = {"der Abschnitt DRAKO"};
        return result;
    }
    set_body_parts(read, read_body(editor, text, result));
    read.set(P::concrete_options, read_concrete_options(editor, text));
    read.set(P::chains, read_special_groups(editor, text));
    const ActionSectionsRead actions = read_action_sections(editor, text);
    read.set(P::actions, actions.actions);
    read.set(P::load_cases, actions.load_cases);
    read.set(P::alt_groups, actions.alt_groups);
    read.set(P::eigenmode_values, actions.eigenmode_values);
    read.set(P::design_checks, read_design_checks(editor, text));
    read.set(P::special_points, read_special_points(editor, text));
    read.set(P::graphic_props, read_graphic_props(editor, text));
    set_mode_mask_from_settings(editor);
    // The window size is absent unless its keyword is found; a keyword with short numbers makes it
    // damaged.
    read.set(P::window_size, SectionRead::absent);
    if (text.find_keyword("LASTWINSIZE")) {
        Frame& f = editor.frame;
        // The size is marked known as soon as the keyword is found, even if its numbers then fail.
        f.last_window_size_known = 1;
        const bool whole = text.read(f.last_window_width) && text.read(f.last_window_height);
        read.set(P::window_size, whole ? SectionRead::whole : SectionRead::damaged);
    }
    compute_model_extents(editor);
    // Old files (before the version) may end without the window size; the editor writes it last
    // into every file of the version, so without it the file was cut.
    result.lost =
        read.lost(result.old_format || read.parts[static_cast<std::size_t>(P::window_size)] == SectionRead::whole);
    return result;
}

std::string damaged_copy_name(const std::string& model_path) {
    std::string name = model_path + kDamagedSuffix;
    // Tries the name with .DEFEKT, then .DEFEKT2 up to .DEFEKT99. When all are taken, the loop
    // ends on the 99 name and returns it.
    for (int n = 2; n <= kDamagedCopies && fs::exists(common::resolve_for_reading(name)); ++n)
        name = model_path + kDamagedSuffix + std::to_string(n);
    return name;
}

namespace {

// The parts as the message lists them: "a, b und c".
std::string lost_parts_text(const std::vector<std::string>& lost) {
    std::string out;
    for (std::size_t i = 0; i < lost.size(); ++i)
        out += (i == 0 ? "" : i + 1 == lost.size() ? " und " : ", ") + lost[i];
    return out;
}

void report_damaged_model(Editor& editor, const std::string& path, const std::vector<std::string>& lost) {
    // Setting this name makes the next write_saved_model copy the damaged file there first.
    editor.damaged_model_copy = damaged_copy_name(path);
    show_file_message({"Der Datenbestand", path,
                       "ist beschädigt; nicht gelesen werden konnten " + lost_parts_text(lost) + ".",
                       editor.model_is_new ? "Es wird ein neues Modell angelegt."
                                           : "Das Modell ist geöffnet, soweit es gelesen wurde.",
                       "Beim ersten Sichern bleibt die Datei erhalten als", editor.damaged_model_copy});
}

// A store that could not be read whole, or none while the beams refer to its sections.
void report_damaged_store(Editor& editor, const ImportedStoreRead& store) {
    const std::string path = component_file(editor, ".DKS").string();
    // A missing store gets a message but no copy name, since there is no file to keep.
    if (store.read == SectionRead::absent) {
        show_file_message({"Die Datei der aus Q7-SEKA importierten Querschnitte", path,
                           "fehlt; die Stäbe mit diesen Querschnitten haben keinen mehr."});
        return;
    }
    editor.damaged_store_copy = damaged_copy_name(path);
    show_file_message({"Die Datei der aus Q7-SEKA importierten Querschnitte", path,
                       "ist beschädigt und konnte nur zum Teil gelesen werden.",
                       "Beim ersten Sichern bleibt die Datei erhalten als", editor.damaged_store_copy});
}

}  // namespace

void read_saved_model(Editor& editor) {
    const std::string path = editor.frame.model_path;
    // Copy names from an earlier model are cleared, so they cannot make this model's first save
    // copy files.
    editor.damaged_model_copy.clear();
    editor.damaged_store_copy.clear();
    std::optional<ModelText> text = ModelText::open(path);
    // A file that cannot be opened gives a new model without any message.
    if (!text) {
        set_up_new_model(editor);
        return;
    }
    const SavedModelRead read = read_saved_model_text(editor, *text);
    if (!read.lost.empty()) report_damaged_model(editor, path, read.lost);
    if (read.store.damaged()) report_damaged_store(editor, read.store);
}

}  // namespace editor::files
