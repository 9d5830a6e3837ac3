/*
 * Reads the nodes, beams, beam design options and groups of the calculation input into tables of
 * the work array, and builds the converted model's nodes and members from the beam division.
 * ModelInput wraps the line reader. find names the chapter for every refusal, and begin_record and
 * end_record keep a record on its own line with exactly, at least, or freely many values.
 * end_chapter refuses a surplus record, and each refusal goes through stop_conversion. The readers
 * depend on their order: read_beams writes the geometry that the general section reads,
 * read_design_options and read_groups look beams up in the beam table, and build_member_table
 * reads the node tables and the division table.
 */
#include "calc/run/conversion/model_intake.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "calc/kernel/entry.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/sections/entry.h"

namespace calc::run::conversion {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

// Steel section type codes by input type 0..10.
constexpr std::array<std::int32_t, 11> kSteelTypeCodes{0, 1, 2, 13, 9, 10, 8, 14, 7, 11, 12};
// Hinge codes run from 0 to this value; read_beams refuses any higher code.
constexpr std::int32_t kLastHingeCode = 6;

}  // namespace

// ---- ModelInput ------------------------------------------------------------------------------

ModelInput::ModelInput(common::LineReader& lines, std::string file_name)
    : lines_(lines), reader_(lines), file_name_(std::move(file_name)) {}

// The chapter name is remembered for refuse's message. Each search starts at the beginning of the
// file, so the order of the chapters in the file does not matter.
bool ModelInput::find(ChapterKey key) {
    chapter_ = key.name;
    return find_chapter(lines_, key, ChapterSearch::from_start);
}

// Both the end of the file and a malformed value are refused as damaged input, which reports the
// current line.
void ModelInput::check() {
    switch (reader_.status()) {
        case common::RecordStatus::ok: return;
        case common::RecordStatus::end_of_file: damaged("Datei endet vorzeitig"); break;
        case common::RecordStatus::malformed: damaged(reader_.error()); break;
    }
}

// A negative count is refused; a count of 0 gives empty tables.
std::int32_t ModelInput::count() {
    std::int32_t n = 0;
    record(n);
    if (n < 0) damaged("Anzahl " + std::to_string(n) + " ist negativ");
    return n;
}

void ModelInput::record_values(std::span<float> values) { values_record(values, RecordLength::exact); }

void ModelInput::leading_values(std::span<float> values) { values_record(values, RecordLength::leading); }

// Reads exactly values.size() values, and then the record's end is checked by the given length
// rule.
void ModelInput::values_record(std::span<float> values, RecordLength length) {
    begin_record();
    for (float& value : values) reader_.read(value);
    end_record(length);
}

// Before reading, it checks that a next line exists and does not close the chapter, so a missing
// record is reported at the line where it was due.
void ModelInput::begin_record() {
    const std::int64_t line = lines_.line_number() + 1;
    std::string next;
    if (!lines_.peek_line(next)) {
        refuse(kMsgChapterRecords, line, "die Datei endet vor den Datensätzen, die die Anzahlen des Kapitels angeben");
    }
    if (ends_chapter(next)) {
        refuse(kMsgChapterRecords, line, "das Kapitel endet vor den Datensätzen, die seine Anzahlen angeben");
    }
    reader_.begin_record();
    // record_line_ is kept for end_record and unknown_code, which report the line where the record
    // began.
    record_line_ = line;
}

// A free record may span lines and only its status is checked. Any other record must end on the
// line where it began. An exact record is also refused when values are left over, while a leading
// record may carry more values.
void ModelInput::end_record(RecordLength length) {
    reader_.end_record();
    if (length == RecordLength::free) {
        check();
        return;
    }
    // A record that goes on into the next line lacks values and its slash: a line lost or run
    // together, not a record the writer makes.
    if (reader_.status() == common::RecordStatus::end_of_file || lines_.line_number() != record_line_) {
        refuse(kMsgChapterRecords, record_line_, "der Datensatz hat weniger Werte, als er haben muss, und kein \" /\"");
    }
    check();
    if (length == RecordLength::exact && reader_.more_values()) {
        refuse(kMsgChapterRecords, record_line_, "der Datensatz hat mehr Werte, als er haben darf");
    }
}

// Passes silently when no line follows or the next line closes the chapter.
void ModelInput::end_chapter() {
    std::string next;
    if (!lines_.peek_line(next) || ends_chapter(next)) return;
    refuse(kMsgChapterRecords, lines_.line_number() + 1,
           "die Zeile ist ein Datensatz mehr, als die Anzahlen des Kapitels angeben");
}

void ModelInput::damaged(std::string_view what) { refuse(kMsgInputDamaged, lines_.line_number(), what); }

void ModelInput::unknown_code(std::string_view what) { refuse(kMsgUnknownCode, record_line_, what); }

// Damaged input passes 0 as the message value; every other refusal passes the line number.
void ModelInput::refuse(std::int32_t number, std::int64_t line, std::string_view what) {
    stop_conversion(number,
                    "Lesefehler in " + file_name_ + ", Kapitel " + std::string(chapter_) + ", Zeile " +
                        std::to_string(line) + ": " + std::string(what),
                    number == kMsgInputDamaged ? 0 : static_cast<std::int32_t>(line));
}

// ---- GLOBALS, NODES ---------------------------------------------------------------------------

Globals read_globals(ModelInput& input) {
    // The fields keep their defaults when the chapter is missing.
    Globals globals;
    if (input.find(kGlobals)) {
        input.record(globals.mode, globals.max_iterations, globals.first_tolerance, globals.second_tolerance);
        input.end_chapter();
    }
    return globals;
}

// Returns false when the chapter is missing, and then places no tables.
bool read_nodes(ModelInput& input, ConversionTables& tables) {
    if (!input.find(kNodes)) return false;
    const std::int32_t count = input.count();
    tables.node_count = count;
    tables.node_numbers = place_table(tables, count, 1);
    tables.node_coordinates = place_table(tables, count, 2);
    // The support table has one more row than there are nodes. All of it is cleared, so the extra
    // row and every unread freedom stay zero.
    tables.supports = place_table(tables, std::int64_t{count} + 1, kNodeFreedoms);
    clear_words(tables.work, tables.supports, kNodeFreedoms * (count + 1));

    for (std::int32_t j = 0; j < count; ++j) {
        std::int32_t number = 0;
        float x = 0, z = 0, support_x = 0, support_z = 0, support_rotation = 0;
        input.record(number, x, z, support_x, support_z, support_rotation);
        // Numbers from kFirstGeneratedNumber on are refused because build_member_table numbers the
        // generated nodes from there.
        if (number >= kFirstGeneratedNumber) {
            stop_conversion(kMsgNodeNumberTooHigh,
                            "Knoten " + std::to_string(number) + ": Knotennummern ab " +
                                std::to_string(kFirstGeneratedNumber) +
                                " sind den Teilungsknoten der Stäbe vorbehalten.",
                            number, kFirstGeneratedNumber);
        }
        tables.work.integer(tables.node_numbers + j) = number;
        // Two words per node: x, then z.
        tables.work.real4(tables.node_coordinates + 2 * j) = x;
        tables.work.real4(tables.node_coordinates + 2 * j + 1) = z;
        // Only the first three words of the node's kNodeFreedoms-word support row are written.
        const std::int32_t s = tables.supports + kNodeFreedoms * j;
        tables.work.real4(s) = support_x;
        tables.work.real4(s + 1) = support_z;
        tables.work.real4(s + 2) = support_rotation;
    }
    input.end_chapter();
    return true;
}

// ---- BEAMS ------------------------------------------------------------------------------------

std::int32_t steel_type_code(std::int32_t input_type) {
    // Types outside 0 to 10 pass through unchanged, so -1 stays -1. Input type 3 maps to code 13.
    if (input_type < 0 || input_type > 10) return input_type;
    return kSteelTypeCodes[static_cast<std::size_t>(input_type)];
}

// Uses the absolute type, so a negated type gives the same class; type 99 gives class 0 for every
// material. Steel code 13 (input type 3) gives class 2.
std::int32_t section_shape_class(std::int32_t material, std::int32_t type) {
    const std::int32_t t = std::abs(type);
    if (t == 99) return 0;
    switch (static_cast<Material>(material)) {
        case Material::steel:
            switch (t) {
                case 1: return 1;
                case 2:
                case 3:
                case 4:
                case 5:
                case 9:
                case 10:
                case 13: return 2;
                case 8: return 3;
                case 14: return 4;
                case 7: return 5;
                default: return 0;
            }
        case Material::timber:
        case Material::concrete:
            switch (t) {
                case 1: return 1;
                case 2: return 2;
                case 3: return 4;
                case 4: return 5;
                default: return 0;
            }
        case Material::other: return 0;
    }
    return 0;
}

namespace {

// What the section readers give a beam.
struct BeamSectionIntake {
    std::int32_t profile = 0;
    std::int32_t type = 0;
    sections::SectionVector values{};
    sections::SectionName name{};
};

// The section lines of a beam, read as the chapter's other records are. The section readers
// take the leading values of a line (a round timber line holds two diameters, its reader takes
// one).
class ChapterSectionLines final : public sections::SectionRecords {
public:
    explicit ChapterSectionLines(ModelInput& input) : input_(input) {}
    std::vector<float> reals(std::size_t count) override {
        // The vector is zero-filled and then read as leading values, so extra values on the line
        // are left unread.
        std::vector<float> values(count, 0.0f);
        input_.leading_values(values);
        return values;
    }
    std::int32_t integer() override {
        std::int32_t value = 0;
        input_.record(value);
        return value;
    }
    sections::ProfileLine profile_line() override {
        sections::ProfileLine line;
        input_.record(line.axis_flag, line.name);
        return line;
    }

private:
    ModelInput& input_;
};

// The section types of a material (the input type of a steel beam before its mapping).
bool known_section_type(std::int32_t material, std::int32_t type) {
    // The general and user section types are accepted for every material, even other.
    if (type == sections::general_section_type || type == sections::user_section_type) return true;
    switch (static_cast<Material>(material)) {
        case Material::steel: return type >= 0 && type <= 10;
        case Material::timber:
        case Material::concrete: return type >= 1 && type <= 4;
        case Material::other: return false;
    }
    return false;
}

// This accepts the enum range from timber to other, which the messages give as 1 to 4.
bool known_material(std::int32_t material) {
    return material >= static_cast<std::int32_t>(Material::timber) &&
           material <= static_cast<std::int32_t>(Material::other);
}

// Line (e) of a beam: the section lines of its kind.
BeamSectionIntake read_section(ModelInput& input, WorkArray& work, sections::ProfileSource& profiles, std::int32_t beam,
                               std::int32_t material, std::int32_t type, std::int32_t haunch, std::int32_t geometry) {
    BeamSectionIntake section;
    section.type = type;
    section.name.fill(' ');
    // A general section is computed from inertia and area at both ends, taken from the geometry
    // words read_beams has already written.
    if (type == sections::general_section_type) {
        section.values = sections::init_general_section(
            work.real4(geometry + geometry_word::inertia_start), work.real4(geometry + geometry_word::area_start),
            work.real4(geometry + geometry_word::inertia_end), work.real4(geometry + geometry_word::area_end));
        section.profile = -1;
        return section;
    }
    if (type == sections::user_section_type) {
        std::int32_t code = 0;
        input.record(code);
        // Import codes are 0 to 2. Any nonzero code reads a name record and keeps at most its
        // first 8 characters, and the blanks from the fill stay behind them.
        if (code < 0 || code > 2) {
            input.unknown_code("Stab " + std::to_string(beam) + ": Importcode " + std::to_string(code) +
                               " unbekannt (erlaubt 0 bis 2)");
        }
        if (code != 0) {
            std::string name;
            input.record(name);
            std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 8), section.name.begin());
        }
        // Code 2 is marked by negating the user section type.
        if (code == 2) section.type = -sections::user_section_type;
        return section;
    }

    ChapterSectionLines records(input);
    switch (static_cast<Material>(material)) {
        case Material::steel: {
            // The steel input type is mapped to its code before querst reads the section lines;
            // the beam table stores the mapped code.
            section.type = steel_type_code(type);
            const sections::SteelSection steel = sections::querst(profiles, records, section.type, haunch, beam);
            section.profile = steel.profile_number;
            section.values = steel.values;
            section.name = steel.name;
            // A rolled profile the table does not hold has no section values to compute with:
            // the values of the beam's own line would stand in for it unnoticed.
            if (steel.profile_number == 0)
                sections::stop_profile_not_found(std::string_view(steel.name.data(), 15), beam);
            break;
        }
        case Material::concrete:
            sections::querbe(records, type, haunch, section.values, section.name);
            section.profile = -1;
            break;
        case Material::timber:
            sections::querho(records, type, haunch, section.values, section.name);
            section.profile = -1;
            break;
        // A beam of material other reads no section lines and keeps zero values.
        case Material::other: break;
    }
    return section;
}

}  // namespace

bool read_beams(ModelInput& input, ConversionTables& tables, sections::ProfileSource& profiles) {
    if (!input.find(kBeams)) return false;
    const std::int32_t count = input.count();
    // The beam division takes at most kMaxBeams beams: a larger count is refused before it
    // sizes a table.
    if (count > kMaxBeams) stop_at_limit(kMsgTooManyBeams, kMaxBeams);
    tables.beam_count = count;
    tables.beam_table = place_table(tables, count, kBeamRecordLength);
    tables.beam_geometry = place_table(tables, count, kBeamGeometryLength);

    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t b = tables.beam(i);
        const std::int32_t g = tables.geometry(i);
        // Both records are cleared, because only some of their words are written below.
        clear_words(tables.work, b, kBeamRecordLength);
        clear_words(tables.work, g, kBeamGeometryLength);

        std::int32_t number = 0, start_node = 0, end_node = 0;
        float start_zone = 0, end_zone = 0, modulus = 0, width = 0;
        // Each beam has four fixed records, read in this order before its section lines.
        input.record(number, start_node, end_node, start_zone, end_zone, modulus, width);
        std::int32_t hinge = 0, failure = 0, tension = 0;
        float hinge_position = 0, limit = 0;
        input.record(hinge, hinge_position, failure, limit, tension);
        std::int32_t haunch = 0;
        float emod = 0, iya = 0, aa = 0, woa = 0, wua = 0, iye = 0, ae = 0, woe = 0, wue = 0;
        input.record(haunch, emod, iya, aa, woa, wua, iye, ae, woe, wue);
        std::int32_t material = 0, type = 0, grade1 = 0, grade2 = 0;
        input.record(material, type, grade1, grade2);

        // The extracts mark a point by its beam number and its sign: a number below 1 has no sign
        // to carry (and the lowest integer has no negative).
        if (number < 1) input.damaged("Stabnummer " + std::to_string(number) + " ist nicht positiv");
        if (!known_material(material)) {
            input.unknown_code("Stab " + std::to_string(number) + ": Werkstoff " + std::to_string(material) +
                               " unbekannt (erlaubt 1 bis 4)");
        }
        if (!known_section_type(material, type)) {
            input.unknown_code("Stab " + std::to_string(number) + ": Querschnittstyp " + std::to_string(type) +
                               " unbekannt für den Werkstoff " + std::to_string(material));
        }
        if (haunch != 0 && haunch != 1) {
            input.unknown_code("Stab " + std::to_string(number) + ": Vouten-Kennung " + std::to_string(haunch) +
                               " unbekannt (erlaubt 0 und 1)");
        }
        // The editor writes 7 for a hinge situation it does not know (a damaged saved model).
        if (hinge < 0 || hinge > kLastHingeCode) {
            stop_conversion(kMsgHingeCode,
                            "Stab " + std::to_string(number) + ": Gelenkcode " + std::to_string(hinge) +
                                " unbekannt (erlaubt 0 bis 6).",
                            number, hinge);
        }
        // The position belongs to an internal hinge only (codes 2, 3 and 6).
        const std::int32_t internal = hinge >= 4 ? hinge - 4 : hinge;
        if (internal < 2) hinge_position = 0;

        // The first grade is checked for steel beams only.
        if (material == static_cast<std::int32_t>(Material::steel) && (grade1 < 0 || grade1 > 4)) {
            stop_conversion(kMsgSteelGrade,
                            "Stab " + std::to_string(number) + ": Stahlsorte " + std::to_string(grade1) +
                                " unbekannt (erlaubt 0 bis 4).",
                            number, grade1);
        }

        WorkArray& w = tables.work;
        w.real4(g + geometry_word::start_zone) = start_zone;
        w.real4(g + geometry_word::end_zone) = end_zone;
        w.real4(g + geometry_word::foundation_modulus) = modulus;
        w.real4(g + geometry_word::foundation_width) = width;
        w.real4(g + geometry_word::emod) = emod;
        w.real4(g + geometry_word::inertia_start) = iya;
        w.real4(g + geometry_word::area_start) = aa;
        w.real4(g + geometry_word::w_top_start) = woa;
        w.real4(g + geometry_word::w_bottom_start) = wua;
        w.real4(g + geometry_word::inertia_end) = iye;
        w.real4(g + geometry_word::area_end) = ae;
        w.real4(g + geometry_word::w_top_end) = woe;
        w.real4(g + geometry_word::w_bottom_end) = wue;
        w.integer(g + geometry_word::hinge_code) = hinge;
        w.real4(g + geometry_word::hinge_position) = hinge_position;
        w.integer(g + geometry_word::failure_flag) = failure;
        w.real4(g + geometry_word::utilisation_limit) = limit;
        w.integer(g + geometry_word::tension_spring_flag) = tension;

        // Called after the geometry words are written, because a general section reads them.
        const BeamSectionIntake section = read_section(input, tables.work, profiles, number, material, type, haunch, g);

        w.integer(b + beam_word::number) = number;
        w.integer(b + beam_word::start_node) = start_node;
        w.integer(b + beam_word::end_node) = end_node;
        w.integer(b + beam_word::material) = material;
        w.integer(b + beam_word::grade1) = grade1;
        w.integer(b + beam_word::grade2) = grade2;
        w.integer(b + beam_word::profile) = section.profile;
        w.integer(b + beam_word::haunch) = haunch;
        w.integer(b + beam_word::type) = section.type;
        // Sections that set no name store the blanks of the fill.
        store_name(tables.work, b + beam_word::name, std::string_view(section.name.data(), section.name.size()));
        for (std::int32_t k = 0; k < kSectionValueCount; ++k) {
            w.real4(b + beam_word::values + k) = section.values[static_cast<std::size_t>(k)];
        }
    }
    input.end_chapter();
    return true;
}

// ---- #BEAMBEM_PROPS ---------------------------------------------------------------------------

void read_design_options(ModelInput& input, ConversionTables& tables) {
    // The table is placed and cleared even without the chapter, so every beam has a zeroed option
    // row.
    tables.design_options = place_table(tables, tables.beam_count, kDesignOptionLength);
    clear_words(tables.work, tables.design_options, kDesignOptionLength * tables.beam_count);
    if (!input.find(kBeamDesignOptions)) return;

    // The chapter is read as exactly beam_count entries, one per beam.
    for (std::int32_t entry = 0; entry < tables.beam_count; ++entry) {
        std::int32_t beam = 0, material = 0;
        input.record(beam, material);
        if (!known_material(material)) {
            input.unknown_code("Stab " + std::to_string(beam) + ": Werkstoff " + std::to_string(material) +
                               " unbekannt (erlaubt 1 bis 4)");
        }
        std::array<float, kDesignOptionLength> values{};
        std::int32_t n = 0;
        // Materials 1, 2 and 3 carry 2, 4 and 16 values. Any other material reads no value record.
        switch (material) {
            case 1: n = 2; break;
            case 2: n = 4; break;
            case 3: n = 16; break;
            default: break;
        }
        if (n > 0) input.record_values(std::span<float>(values.data(), static_cast<std::size_t>(n)));
        // find_in_table gives a 1-based position, and less than 1 means the beam is missing.
        const std::int32_t position = find_in_table(beam, tables.beam_table, tables.beam_count, kBeamRecordLength);
        if (position < 1) continue;  // an entry for a beam the model lacks is dropped
        const std::int32_t d = tables.design_option(position - 1);
        // Each value is stored with 0.1 added, so 2 is stored as 2.1.
        for (std::int32_t k = 0; k < n; ++k) tables.work.real4(d + k) = values[static_cast<std::size_t>(k)] + 0.1f;
    }
    input.end_chapter();
}

// ---- GROUPS -----------------------------------------------------------------------------------

void read_groups(ModelInput& input, ConversionTables& tables) {
    // Groups are laid out one after another from the next free index, each a header followed by
    // its kept beams.
    tables.group_table = tables.next_free;
    tables.group_count = 0;
    if (input.find(kGroups)) {
        std::int32_t count = 0;
        input.record(count);
        for (std::int32_t g = 0; g < count; ++g) {
            std::int32_t number = 0, listed = 0, kind = 0;
            std::string name;
            input.record(number, listed, kind, name);
            // A negative listed count reads no beams.
            listed = std::max(listed, 0);
            // Room is reserved for every listed beam; next_free is later set just behind the kept
            // beams, so the room of skipped beams goes to the next group.
            const std::int32_t start = place_table(tables, std::int64_t{kGroupHeaderWords} + listed);
            clear_words(tables.work, start, kGroupHeaderWords);
            tables.work.integer(start + group_word::number) = number;
            tables.work.integer(start + group_word::kind) = kind;
            std::string text = name.substr(0, 20);
            text.resize(20, ' ');
            std::int32_t used = 0;
            pack_text(start + group_word::name, text, used, 0);

            std::int32_t kept = 0;
            for (std::int32_t k = 0; k < listed; ++k) {
                std::int32_t beam = 0;
                input.record(beam);
                const std::int32_t position =
                    find_in_table(beam, tables.beam_table, tables.beam_count, kBeamRecordLength);
                if (position < 1) {
                    warn_conversion(kMsgGroupUnknownBeam,
                                    "Gruppe " + std::to_string(number) + ": Stab " + std::to_string(beam) +
                                        " existiert nicht und wird übergangen.",
                                    number, beam);
                    continue;
                }
                // The grouped word marks membership: a beam listed in two groups stays only in the
                // first.
                std::int32_t& mark = tables.work.integer(tables.beam(position - 1) + beam_word::grouped);
                if (mark != 0) {
                    warn_conversion(kMsgGroupBeamTwice,
                                    "Gruppe " + std::to_string(number) + ": Stab " + std::to_string(beam) +
                                        " gehört schon zu einer Gruppe und wird hier übergangen.",
                                    number, beam);
                    continue;
                }
                mark = 1;
                tables.work.integer(start + group_word::beams + kept) = beam;
                ++kept;
            }
            tables.work.integer(start + group_word::beam_count) = kept;
            // The next group follows the beams kept.
            tables.next_free = start + kGroupHeaderWords + kept;
            ++tables.group_count;
        }
        input.end_chapter();
    }
    // Counts the beams that no group marked.
    tables.ungrouped_count = 0;
    for (std::int32_t i = 0; i < tables.beam_count; ++i) {
        if (tables.work.integer(tables.beam(i) + beam_word::grouped) == 0) ++tables.ungrouped_count;
    }
}

// ---- Converted model --------------------------------------------------------------------------

void build_member_table(ConversionTables& tables) {
    WorkArray& w = tables.work;
    std::int32_t segments = 0;
    // Each division entry is n followed by n + 1 words, and it gives n - 1 segments. An entry with
    // n = 3 takes 5 words and gives 2 members.
    for (std::int32_t i = 0, d = tables.division_table; i < tables.beam_count; ++i) {
        const std::int32_t n = w.integer(d);
        segments += n - 1;
        d += n + 2;
    }

    // There is room for every input node plus one per segment, which is more than the n - 2
    // generated nodes per beam need.
    const std::int32_t room = tables.node_count + segments;
    tables.model_node_coordinates = place_table(tables, room, 2);
    // The input nodes' coordinates are copied first, so generated nodes follow them at index
    // node_count onward.
    for (std::int32_t k = 0; k < 2 * tables.node_count; ++k) {
        w.real4(tables.model_node_coordinates + k) = w.real4(tables.node_coordinates + k);
    }
    tables.member_table = place_table(tables, segments, kMemberRecordLength);
    clear_words(tables.work, tables.member_table, kMemberRecordLength * segments);

    std::int32_t nodes = tables.node_count;
    std::int32_t members = 0;
    for (std::int32_t i = 0, d = tables.division_table; i < tables.beam_count; ++i) {
        const std::int32_t b = tables.beam(i);
        const std::int32_t number = w.integer(b + beam_word::number);
        const std::int32_t start_node = w.integer(b + beam_word::start_node);
        const std::int32_t end_node = w.integer(b + beam_word::end_node);
        const NodePair ends =
            dxdydz(tables.node_numbers, tables.node_coordinates, tables.node_count, start_node, end_node);
        const std::int32_t n = w.integer(d);
        std::int32_t previous = start_node;
        // The last segment ends at the beam's end node. Every earlier segment ends at a new node
        // placed at xsi along the line between the beam's end nodes.
        for (std::int32_t s = 1; s <= n - 1; ++s) {
            std::int32_t to = end_node;
            if (s < n - 1) {
                const float xsi = w.real4(d + 2 + s);  // xsi(s + 1)
                w.real4(tables.model_node_coordinates + 2 * nodes) = ends.xa + xsi * ends.dx;
                w.real4(tables.model_node_coordinates + 2 * nodes + 1) = ends.za + xsi * ends.dz;
                ++nodes;
                // The first generated node gets kFirstGeneratedNumber, the next one that number
                // plus 1, and so on.
                to = kFirstGeneratedNumber + (nodes - tables.node_count - 1);
            }
            const std::int32_t m = tables.member(members);
            // Members are numbered from kFirstGeneratedNumber as well, in their own sequence.
            w.integer(m + member_word::number) = kFirstGeneratedNumber + members;
            w.integer(m + member_word::start_node) = previous;
            w.integer(m + member_word::end_node) = to;
            // The beam's table position is stored 1-based, next to its input number.
            w.integer(m + member_word::beam_position) = i + 1;
            w.integer(m + member_word::beam_number) = number;
            ++members;
            previous = to;
        }
        d += n + 2;
    }
    tables.model_node_count = nodes;
    tables.member_count = members;
}

}  // namespace calc::run::conversion
