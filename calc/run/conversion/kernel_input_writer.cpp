/*
 * Writes the frame, node and member chapters of the kernel input from the conversion tables: the
 * header record, ALLG, XLFM, the $188 end chapter, KOOR, FEST, KNOT, STUE, SMAT, SYST and VOUT.
 * write_syst builds the beam list once, in member_order (grouped beams first, then ungrouped
 * ones), and passes over it three times so that SMAT, SYST and VOUT list the members in the same
 * order. Per beam it derives the segment hinge codes, the section values and the name fields. Per
 * 1-based segment j it locates the member record, the SMAT design flag and, for haunched beams,
 * the section point data.
 */
#include "calc/run/conversion/kernel_input_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/conversion_sections.h"
#include "calc/run/conversion/model_intake.h"
#include "common/entry.h"

namespace calc::run::conversion {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

// The -1 end record shared by the chapters of this file.
void write_end_record(KernelInput& out) { out.end_record(-1); }

// Node, load case and the three values of every record of a kind stored in the input order
// X, Z, rotation, written in the kernel order X, rotation, Z.
void write_in_kernel_order(KernelInput& out, WorkArray& work, const LoadTables& loads, std::int32_t kind) {
    for (std::int32_t k = 0; k < loads.records(kind); ++k) {
        const std::int32_t r = loads.first(kind) + k * kLoadRecordLength;
        // Stored X, Z and rotation sit in words 3, 4 and 5, so writing r + 3, r + 5 and r + 4 puts
        // rotation before Z.
        out.record()
            .add(work.integer(r + 1))
            .add(work.integer(r))
            .add(work.real4(r + 3))
            .add(work.real4(r + 5))
            .add(work.real4(r + 4));
    }
}

}  // namespace

// ---- Frame ------------------------------------------------------------------------------------

void write_first_record(KernelInput& out, AnalysisKind analysis_kind) {
    // Three words followed by the analysis kind as an integer.
    out.record().add_word("eingabe").add_word("fuer").add_word("modus").add(static_cast<std::int32_t>(analysis_kind));
}

void write_allg(KernelInput& out, const Globals& globals, std::int32_t members, std::int32_t nodes) {
    out.chapter("ALLG");
    // Five fixed-width fields of five characters, then four free values, ending in " /".
    out.record()
        .add_fixed(globals.mode, 5)
        .add_fixed(members, 5)
        .add_fixed(nodes, 5)
        .add_fixed(0, 5)
        .add_fixed(globals.max_iterations, 5)
        .add(100)
        .add(1)
        .add(1)
        .add(0);
    // The two tolerances use 12-wide exponent fields with 4 decimals; only the first gets a blank
    // before it, and the record ends with a glued slash.
    out.record()
        .add(0)
        .add(0)
        .add(0)
        .add(0)
        .add(1)
        .add(-2)
        .add_exponent(globals.first_tolerance, 12, 4, true)
        .add_exponent(globals.second_tolerance, 12, 4, false)
        .add(5)
        .add(100)
        .add(100)
        .end(KernelRecordEnd::glued_slash);
}

void write_xlfm(KernelInput& out, std::int32_t highest_load_case) {
    out.chapter("XLFM");
    out.record().add_fixed(highest_load_case, 5);
}

void write_end_chapter(KernelInput& out) {
    out.chapter("$188");
    out.record().add_word("1.1");
}

// ---- Nodes ------------------------------------------------------------------------------------

void write_koor(KernelInput& out, const ConversionTables& tables) {
    out.chapter("KOOR");
    for (std::int32_t j = 0; j < tables.model_node_count; ++j) {
        // Two reals per node follow each other in the coordinate table and are written after the
        // node number and two zeros.
        const std::int32_t c = tables.model_node_coordinates + 2 * j;
        out.record()
            .add(tables.model_node_number(j))
            .add(0)
            .add(0)
            .add(tables.work.real4(c))
            .add(tables.work.real4(c + 1));
    }
    write_end_record(out);
}

void write_fest(KernelInput& out, const ConversionTables& tables) {
    out.chapter("FEST");
    for (std::int32_t j = 0; j < tables.node_count; ++j) {
        // Each node's support row has kNodeFreedoms words, written with the second and third
        // swapped, as in write_in_kernel_order.
        const std::int32_t s = tables.supports + kNodeFreedoms * j;
        out.record()
            .add(tables.work.integer(tables.node_numbers + j))
            .add(tables.work.real4(s))
            .add(tables.work.real4(s + 2))
            .add(tables.work.real4(s + 1));
    }
    write_end_record(out);
}

void write_knot(KernelInput& out, WorkArray& work, const LoadTables& loads) {
    out.chapter("KNOT");
    write_in_kernel_order(out, work, loads, 1);
    // Derived node loads are stored in the kernel order already.
    for (std::int32_t k = 0; k < loads.records(11); ++k) {
        const std::int32_t r = loads.first(11) + k * kLoadRecordLength;
        KernelRecordBuilder record = out.record();
        record.add(work.integer(r + 1)).add(work.integer(r));
        for (std::int32_t f = 0; f < kNodeFreedoms; ++f) record.add(work.real4(r + 3 + f));
    }
    write_end_record(out);
}

void write_stue(KernelInput& out, WorkArray& work, const LoadTables& loads) {
    // Unlike KNOT, which is always written, STUE is left out entirely when kind 10 has no records.
    if (loads.records(10) <= 0) return;
    out.chapter("STUE");
    write_in_kernel_order(out, work, loads, 10);
    write_end_record(out);
}

// ---- Members ----------------------------------------------------------------------------------

float SetzeXa(const DivisionRecord& division, std::int32_t j, float length, float start_zone, float end_zone) {
    if (start_zone > 0.0f && SucheAb(division, start_zone) > j) return 1.0e8f;
    if (end_zone > 0.0f && SucheAb(division, length - end_zone) <= j) return 1.0e8f;
    return 1.0f;
}

std::vector<std::int32_t> distribute_hinge_codes(const DivisionRecord& division, std::int32_t hinge_code,
                                                 float hinge_position, float start_zone, float end_zone) {
    // One code per segment, sized from the beam's own segment count (index 0 unused).
    const std::int32_t segments = std::max(division.count - 1, 0);
    std::vector<std::int32_t> codes(static_cast<std::size_t>(segments) + 1, 0);
    // Zero segments give only the unused slot; one segment takes the whole code.
    if (segments == 0) return codes;
    std::int32_t h = hinge_code;
    if (segments == 1) {
        codes[1] = h;
        return codes;
    }
    const float length = division.length;
    // i1 and ie are the first and last segments outside the zones, kept within 1 and segments;
    // at() clamps any index into that range as well.
    const std::int32_t i1 = start_zone > 0.0f ? std::max(SucheAb(division, start_zone), 1) : 1;
    const std::int32_t ie = end_zone > 0.0f ? std::min(SucheAb(division, length - end_zone) - 1, segments) : segments;
    auto at = [&](std::int32_t s) -> std::int32_t& {
        return codes[static_cast<std::size_t>(std::clamp(s, 1, segments))];
    };
    // When the zones leave at most one segment, the whole code goes to segment i1.
    if (i1 >= ie) {
        at(i1) = h;
        return codes;
    }
    // The hinges are set as bits, so that two hinges at one segment end stay one hinge
    // (a joint code holds 4 for the start and 1 for the end, nothing else).
    if (h >= 4) {
        at(i1) |= 4;
        h -= 4;
    }
    if (h >= 2) {
        // Bit 2 becomes a start hinge on the segment SucheAb finds for hinge_position, moved up to
        // i1 if it falls before. For example, code 7 on four segments without zones, with SucheAb
        // giving 3, yields codes 4, 0, 4 and 1 for segments 1 to 4.
        const std::int32_t k = SucheAb(division, hinge_position);
        if (k <= i1) {
            at(i1) |= 4;
        } else if (k <= ie) {
            at(k) |= 4;
        } else {
            // Behind the last segment outside the end zone: a hinge at the end of segment ie.
            at(ie) |= 1;
        }
        h -= 2;
    }
    // Bit 1 becomes an end hinge on segment ie.
    if (h >= 1) at(ie) |= 1;
    return codes;
}

namespace {

// The dimensions of a beam record, counted from 1.
struct BeamDimensions {
    WorkArray& w;
    std::int32_t beam_record;
    // q(1) is the first value word of the beam record.
    float operator()(std::int32_t i) const { return w.real4(beam_record + beam_word::values + i - 1); }
};

// Steel: the areas, lever arms and moduli of the typed shapes, then the yield strength.
void steel_section_values(WorkArray& w, std::int32_t beam_record, std::int32_t type, float s,
                          std::array<float, 21>& v) {
    const BeamDimensions q{w, beam_record};
    // Yield strength in kN/cm²: grade index 4 is the higher steel grade.
    const float fy = w.integer(beam_record + beam_word::grade1) == 4 ? 36.0f : 24.0f;
    const float hw = q(1) - 2.0f * q(4);
    std::vector<float> values;
    switch (type) {
        // Areas scale with s squared, lever arms with s, and the type-1 modulus with s cubed.
        case 1:
            values = {s * s * (2.0f * q(2) * q(4) + hw * q(3)), s * (q(1) - q(4)), s * q(3),
                      s * s * s * (q(2) * q(4) * (hw + q(4)) + q(3) * hw * hw / 4.0f)};
            break;
        case 2: values = {s * s * q(2) * q(4), 0.0f, s * s * (q(1) - q(4)) * q(3), s * (q(1) - q(4) / 2.0f)}; break;
        case 13:
            values = {s * s * q(2) * q(5), s * s * q(3) * q(6), s * s * (q(1) - q(2) - q(3)) * q(4),
                      s * (q(1) - (q(2) + q(3)) / 2.0f)};
            break;
        case 9:
            values = {s * s * q(5) * q(6), s * s * 2.0f * q(1) * q(2), s * s * (q(8) - q(2) - q(6)) * q(7),
                      s * (q(8) - (q(2) + q(6)) / 2.0f)};
            break;
        case 10:
            values = {s * s * q(5) * q(6), s * s * q(2) * (q(1) - q(7) / 2.0f), s * s * (q(8) - q(6)) * q(7),
                      s * (q(8) - (q(2) + q(6)) / 2.0f - q(4))};
            break;
        case 8:
            values = {s * s * (2.0f * q(1) * q(2) + (q(8) - 2.0f * q(2)) * q(7)), s * s * (q(8) - 2.0f * q(2)) * q(7),
                      s * (q(8) - q(2))};
            break;
        case 14: values = {s * s * q(2) * q(3), s * s * (q(1) - 2.0f * q(3)) * q(4), s * q(2)}; break;
        case 7: values = {s * q(1), s * q(3)}; break;
        case 11: values = {s * q(1)}; break;
        case 12: values = {s * q(1) / 2.0f}; break;
        default: break;  // also a rolled profile
    }
    // Rolled profiles keep their table values; only typed shapes use these formulas.
    if (w.integer(beam_record + beam_word::profile) > 0) values.clear();
    values.push_back(fy);
    for (std::size_t i = 0; i < values.size(); ++i) v[i] = values[i];
}

// Timber and concrete: the dimensions of the shape in the kernel's order; concrete adds its
// reinforcement values.
void timber_concrete_section_values(const BeamDimensions& q, Material material, std::int32_t type, float s,
                                    std::array<float, 21>& v) {
    // One-based indexing into v, matching the kernel's value numbers.
    auto set = [&](std::size_t i, float value) { v[i - 1] = value; };
    const bool concrete = material == Material::concrete;
    switch (type) {
        case 1:
            set(1, s * q(2));
            set(2, s * q(1));
            // Concrete adds its reinforcement values unscaled; timber leaves those slots at their
            // defaults.
            if (concrete) {
                set(3, q(5));
                set(4, q(6));
                set(6, q(3));
                set(7, q(4));
            }
            break;
        case 2:
            set(1, s * q(3));
            set(2, s * q(2));
            set(8, s * q(1));
            if (concrete) {
                set(3, q(7));
                set(4, q(8));
                set(6, q(5));
                set(7, q(6));
                set(9, s * (q(2) + q(4)));
            } else {
                set(9, s * q(4));
            }
            break;
        case 3:
            set(1, s * q(6));
            set(2, s * q(5));
            set(8, s * q(2));
            set(9, s * q(1));
            set(10, s * q(4));
            set(11, s * q(3));
            if (concrete) {
                set(3, q(9));
                set(4, q(10));
                set(6, q(7));
                set(7, q(8));
            }
            break;
        case 4:
            set(1, s * q(1) / 2.0f);
            if (concrete) {
                set(2, s * q(2) / 2.0f);
                set(3, q(3));
                set(4, q(4));
                set(6, q(5));
                set(7, q(6));
            } else {
                set(2, 0.0f);
            }
            break;
        // Other types leave v untouched.
        default: break;
    }
}

}  // namespace

std::array<float, 21> fill_syst_section_values(WorkArray& w, std::int32_t beam_record, std::int32_t geometry_record,
                                               float scale) {
    // Words 13 to 20 keep these defaults under every material, because the material branches write
    // only up to word 11.
    std::array<float, 21> v{};
    auto set = [&](std::size_t i, float value) { v[i - 1] = value; };

    set(13, w.real4(geometry_record + geometry_word::foundation_modulus));
    set(14, 1.0f);
    set(16, 10.0f);
    set(17, 1.0f);
    set(18, 1.0f);
    set(19, 1.0f);
    set(20, 420.0f);

    // Any material other than steel, timber or concrete gets only the defaults.
    const auto material = static_cast<Material>(w.integer(beam_record + beam_word::material));
    const std::int32_t type = w.integer(beam_record + beam_word::type);
    if (material == Material::steel) {
        steel_section_values(w, beam_record, type, scale, v);
    } else if (material == Material::timber || material == Material::concrete) {
        timber_concrete_section_values(BeamDimensions{w, beam_record}, material, type, scale, v);
    }
    return v;
}

std::int32_t find_beam_member(WorkArray& work, std::int32_t beam_number, std::int32_t member_table,
                              std::int32_t record_length, std::int32_t count, std::int32_t j) {
    // Finds the beam's first member record; segment j is j - 1 records further on.
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t r = member_table + k * record_length;
        if (work.integer(r + member_word::beam_number) == beam_number) return r + (j - 1) * record_length;
    }
    // Not found gives the position one past the table's end, which syst_beam treats as "no
    // members".
    return member_table + count * record_length;
}

std::vector<std::int32_t> member_order(const ConversionTables& tables) {
    std::vector<std::int32_t> order;
    std::int32_t g = tables.group_table;
    for (std::int32_t k = 0; k < tables.group_count; ++k) {
        const std::int32_t n = tables.work.integer(g + group_word::beam_count);
        for (std::int32_t m = 0; m < n; ++m) {
            const std::int32_t number = tables.work.integer(g + group_word::beams + m);
            // find_in_table counts from 1, so a result below 1 means the number is not in the
            // table and is skipped.
            const std::int32_t position =
                find_in_table(number, tables.beam_table, tables.beam_count, kBeamRecordLength);
            if (position >= 1) order.push_back(position - 1);
        }
        // Each group is a header followed by its n beam numbers, so the next group starts after
        // both.
        g += kGroupHeaderWords + n;
    }
    // Ungrouped beams follow in beam-table order, identified by a zero grouped word.
    if (tables.ungrouped_count > 0) {
        for (std::int32_t i = 0; i < tables.beam_count; ++i) {
            if (tables.work.integer(tables.beam(i) + beam_word::grouped) == 0) order.push_back(i);
        }
    }
    return order;
}

namespace {

// Everything write_syst needs of one beam.
struct SystBeam {
    // Points into the tables' work array, so the SystBeam must not outlive it.
    WorkArray* work = nullptr;
    std::int32_t index = 0;  // 0-based beam table position
    std::int32_t record = 0;
    std::int32_t geometry = 0;
    DivisionRecord division;
    std::int32_t number = 0;
    Material material = Material::other;
    std::int32_t type = 0;
    std::int32_t profile = 0;
    bool haunched = false;
    // Blank sign and a 15-blank name are kept when the beam has no profile and its type is not
    // ±99.
    std::string sign = " ";
    std::string name = std::string(15, ' ');
    // Record of the beam's member of segment 1; those of segments j follow it. A beam without
    // members has the end of the member table for every segment.
    std::int32_t first_member = 0;
    bool has_members = false;

    // Gives the member record of 1-based segment j, or the one-past-end sentinel for a beam
    // without members.
    std::int32_t member_record(std::int32_t j, const ConversionTables& tables) const {
        return has_members ? first_member + (j - 1) * kMemberRecordLength
                           : tables.member_table + tables.member_count * kMemberRecordLength;
    }
    float geo(std::int32_t word) const { return work->real4(geometry + word); }
};

SystBeam syst_beam(const ConversionTables& tables, std::int32_t i) {
    SystBeam beam;
    beam.work = &tables.work;
    beam.index = i;
    beam.record = tables.beam(i);
    beam.geometry = tables.geometry(i);
    beam.number = tables.work.integer(beam.record + beam_word::number);
    std::int32_t start = 0, end = 0;
    // find_record's start and end outputs are unused here; only the division record is kept.
    beam.division = division_record_at(tables.work, find_record(beam.number, tables.division_table, tables.beam_table,
                                                                tables.beam_count, kBeamRecordLength, start, end));
    beam.material = static_cast<Material>(tables.work.integer(beam.record + beam_word::material));
    beam.type = tables.work.integer(beam.record + beam_word::type);
    beam.profile = tables.work.integer(beam.record + beam_word::profile);
    beam.haunched = tables.work.integer(beam.record + beam_word::haunch) > 0;
    beam.first_member =
        find_beam_member(tables.work, beam.number, tables.member_table, kMemberRecordLength, tables.member_count, 1);
    beam.has_members = beam.first_member != tables.member_table + tables.member_count * kMemberRecordLength;
    const std::string name = load_name(tables.work, beam.record + beam_word::name);
    // A profile's stored name holds 15 name characters and then a sign character.
    if (beam.profile > 0) {
        beam.name = name.substr(0, 15);
        beam.sign = name.substr(15, 1);
    } else if (std::abs(beam.type) == 99) {
        beam.name = name.substr(0, 15);
    }
    return beam;
}

std::int32_t smat_material_code(Material material) {
    switch (material) {
        case Material::steel: return 1;
        case Material::concrete: return 2;
        case Material::timber: return 3;
        case Material::other: return 0;
    }
    return 0;
}

void write_smat_record(KernelInput& out, const SystBeam& beam, std::int32_t member, std::int32_t j, std::int32_t mode) {
    WorkArray& w = *beam.work;
    const std::int32_t grade1 = w.integer(beam.record + beam_word::grade1);
    const std::int32_t grade2 = w.integer(beam.record + beam_word::grade2);
    const float xa = beam.geo(geometry_word::start_zone);
    const float xe = beam.geo(geometry_word::end_zone);

    float grade = 0.0f;
    std::int32_t grade_word = 0;
    switch (beam.material) {
        case Material::timber:
        case Material::steel:
            // Grade index plus 1.1: index 2 gives 3.1. Concrete also shifts its second grade by
            // one.
            grade = static_cast<float>(grade1) + 1.1f;
            grade_word = grade2;
            break;
        case Material::concrete:
            grade = static_cast<float>(grade1) + 1.1f;
            grade_word = grade2 + 1;
            break;
        // Other materials put the elastic modulus in the grade field.
        case Material::other: grade = beam.geo(geometry_word::emod); break;
    }

    std::int32_t design = 0;
    // The design flag is considered only for segments that SetzeXa puts outside both zones.
    const bool outside_zones = SetzeXa(beam.division, j, beam.division.length, xa, xe) <= 10.0f;
    if (outside_zones) {
        if (beam.material == Material::steel && (mode == 21 || mode == -21)) design = 1;
        // Mode 2 designs the concrete members after each combination, 22 and -22 follow their
        // cracking: both need the flag.
        const bool concrete_mode = mode == 2 || mode == 22 || mode == -22;
        if (beam.material == Material::concrete && beam.type > 0 && beam.type < 99 && concrete_mode) design = 1;
    }

    // Sixteen values: member, material code, grade, second grade, design flag, three unit factors,
    // then the geometry flags and values.
    out.record()
        .add(member)
        .add(smat_material_code(beam.material))
        .add(grade)
        .add(grade_word)
        .add(design)
        .add(1.0f)
        .add(1.0f)
        .add(1.0f)
        .add(w.integer(beam.geometry + geometry_word::failure_flag))
        .add(beam.geo(geometry_word::utilisation_limit))
        .add(w.integer(beam.geometry + geometry_word::tension_spring_flag))
        .add(0.0f)
        .add(beam.geo(geometry_word::foundation_width))
        .add(0.0f)
        .add(0.0f)
        .add(0.0f);
}

void write_syst_records(KernelInput& out, const ConversionTables& tables, const SystBeam& beam, std::int32_t member,
                        std::int32_t j, const std::vector<std::int32_t>& joints, const std::array<float, 21>& values) {
    WorkArray& w = tables.work;
    const std::int32_t m = beam.member_record(j, tables);
    // A beam with a profile writes shape class 0.
    const std::int32_t shape_class =
        beam.profile > 0 ? 0 : section_shape_class(static_cast<std::int32_t>(beam.material), beam.type);

    KernelRecordBuilder first = out.record();
    // The joint code comes from distribute_hinge_codes by segment, followed by the member's end
    // nodes; the 21 section values close the record.
    first.add(member).add(joints[static_cast<std::size_t>(j)]).add(w.integer(m + member_word::start_node));
    first.add(w.integer(m + member_word::end_node)).add(shape_class).add(0);
    for (const float v : values) first.add(v);

    const std::string& sign = beam.sign;
    const std::string& name = beam.name;
    KernelRecordBuilder second = out.record();
    // Haunched beams with more than one segment use per-segment section points. Both branches
    // write 14 values in the same positions.
    if (beam.haunched && beam.division.count > 2) {
        // Area and moment of inertia of the segment's own start and end (m² and m⁴ to cm² and cm⁴).
        const std::int32_t data =
            find_record_stride(beam.number, tables.section_values, tables.beam_count, kSectionPointWords);
        // Section points come in pairs per segment, start then end, so segment j starts 2(j - 1)
        // points into the beam's data.
        const std::int32_t at_start = data + 2 * (j - 1) * kSectionPointWords;
        const std::int32_t at_end = at_start + kSectionPointWords;
        second.add(w.real4(at_start + 1) * 1.0e4f)
            .add(w.real4(at_start + 2) * 1.0e8f)
            .add(beam.geo(geometry_word::emod));
        second.add(0.0f).add(0.0f).add_quoted(sign).add_quoted(name);
        second.add(w.real4(at_end + 1) * 1.0e4f).add(w.real4(at_end + 2) * 1.0e8f).add(0.0f).add(0.0f);
        second.add_quoted(sign).add_quoted(name).add(0.0f);
    } else {
        second.add(beam.geo(geometry_word::area_start)).add(beam.geo(geometry_word::inertia_start));
        second.add(beam.geo(geometry_word::emod)).add(beam.geo(geometry_word::w_top_start));
        second.add(beam.geo(geometry_word::w_bottom_start)).add_quoted(sign).add_quoted(name);
        second.add(beam.geo(geometry_word::area_end)).add(beam.geo(geometry_word::inertia_end));
        second.add(beam.geo(geometry_word::w_top_end)).add(beam.geo(geometry_word::w_bottom_end));
        second.add_quoted(sign).add_quoted(name).add(0.0f);
    }
}

void write_vout_records(KernelInput& out, const ConversionTables& tables, const SystBeam& beam, std::int32_t member,
                        std::int32_t j) {
    const SegmentShapes shapes = segment_shapes(tables, beam.index, j);
    std::int32_t shape_class = section_shape_class(static_cast<std::int32_t>(beam.material), beam.type);
    // A shape of all zeros (a general section, a rolled profile) has nothing to interpolate:
    // class 0 lets the analysis take the member's own SYST values instead of dividing 0 by 0.
    const auto zero = [](float v) { return v == 0.0f; };
    if (std::all_of(shapes.start.begin(), shapes.start.begin() + 11, zero) &&
        std::all_of(shapes.end.begin(), shapes.end.begin() + 11, zero)) {
        shape_class = 0;
    }
    // One header record, then 11 start values and 11 end values.
    out.record().add(member).add(shape_class).add(1);
    KernelRecordBuilder start = out.record();
    for (std::size_t k = 0; k < 11; ++k) start.add(shapes.start[k]);
    KernelRecordBuilder end = out.record();
    for (std::size_t k = 0; k < 11; ++k) end.add(shapes.end[k]);
}

}  // namespace

void write_syst(KernelInput& out, const ConversionTables& tables) {
    // The beams are built once so that the three chapter passes agree on order and members.
    const std::vector<std::int32_t> order = member_order(tables);
    std::vector<SystBeam> beams;
    beams.reserve(order.size());
    for (const std::int32_t i : order) beams.push_back(syst_beam(tables, i));
    const std::int32_t mode = tables.globals.mode;

    auto member_number = [&](const SystBeam& beam, std::int32_t j) {
        return tables.work.integer(beam.member_record(j, tables) + member_word::number);
    };

    // One rowmax row of three values per SMAT record: beam number plus 0.1, beam length and the
    // segment's relative start.
    run::base::rowmax_define(tables.member_count, 3);
    std::int32_t row = 0;
    out.chapter("SMAT");
    for (const SystBeam& beam : beams) {
        // Segments run from 1 to count - 1, one per member of the beam.
        for (std::int32_t j = 1; j < beam.division.count; ++j) {
            write_smat_record(out, beam, member_number(beam, j), j, mode);
            const float values[3] = {static_cast<float>(beam.number) + 0.1f, beam.division.length,
                                     beam.division.xsi(j)};
            run::base::rowmax_merge_row(row, values, 3);
            ++row;
        }
    }

    out.chapter("SYST");
    for (const SystBeam& beam : beams) {
        const std::vector<std::int32_t> joints =
            distribute_hinge_codes(beam.division, tables.work.integer(beam.geometry + geometry_word::hinge_code),
                                   beam.geo(geometry_word::hinge_position), beam.geo(geometry_word::start_zone),
                                   beam.geo(geometry_word::end_zone));
        // The section values are computed once per beam and shared by all its segments.
        const std::array<float, 21> values = fill_syst_section_values(tables.work, beam.record, beam.geometry);
        for (std::int32_t j = 1; j < beam.division.count; ++j) {
            write_syst_records(out, tables, beam, member_number(beam, j), j, joints, values);
        }
    }

    out.chapter("VOUT");
    for (const SystBeam& beam : beams) {
        // Only haunched beams appear in VOUT. SMAT and SYST have no end record; VOUT closes with
        // -1 even when empty.
        if (!beam.haunched) continue;
        for (std::int32_t j = 1; j < beam.division.count; ++j)
            write_vout_records(out, tables, beam, member_number(beam, j), j);
    }
    write_end_record(out);
}

}  // namespace calc::run::conversion
