// The model build of a pass (stb05): the member records from chapter SYST with their codes,
// end nodes, geometry, hinges, section values and equation numbers, the frame picture, the drop
// values and the rules of the member values; the nodes lie in model_nodes.cpp, what the
// materials give a member in member_materials.cpp.

#include "calc/run/model/model_build.h"
#include "calc/kernel/entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/haunched_segments.h"
#include "calc/run/model/load_rows.h"
#include "calc/run/model/model_build_parts.h"

namespace calc::run::model {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::conversion;

namespace {

// The steel factors of chapters $188 and $105: gamma and whether it applies.
std::pair<float, std::int32_t> steel_factor(std::string_view key) {
    if (!find_kernel_chapter(key, false)) return {1.0f, 0};
    KernelRecordReader in(kernel_input());
    float gamma = 0.0f;
    in.read_record(gamma);
    check_kernel_record(in, key);
    if (gamma == 0.0f) return {1.0f, 0};
    return {gamma, 1};
}

// Height of the section from I and the two section moduli (cm units), in 4-byte precision.
double section_height(double inertia, double w_top, double w_bottom) {
    if (w_top == 0.0 || w_bottom == 0.0) return 0.25;
    const float i = static_cast<float>(inertia);
    return static_cast<double>(0.01f * i * (1.0f / static_cast<float>(w_bottom) + 1.0f / static_cast<float>(w_top)));
}

// The two SYST records of a member.
struct SystMember {
    std::array<std::int32_t, 4> head{};  // member number, joint code, start and end node
    MemberRecordOne one;
    MemberRecordTwo two;
};

SystMember read_syst_member(KernelRecordReader& in) {
    SystMember s;
    in.begin_record();
    for (std::int32_t& v : s.head) in.read(v);
    in.read(s.one.shape_class);
    in.read(s.one.field6);
    for (std::size_t k = 1; k <= 21; ++k) {
        // Section value 13 (the foundation modulus) is a 4-byte real of the record.
        if (k == 13) {
            float c = 0.0f;
            in.read(c);
            s.one.q[k] = c;
        } else {
            in.read(s.one.q[k]);
        }
    }
    in.end_record();
    check_kernel_record(in, "SYST");
    MemberRecordTwo& two = s.two;
    in.read_record(two.a_start, two.i_start, two.modulus, two.wt_start, two.wb_start, two.sign_start, two.name_start,
                   two.a_end, two.i_end, two.wt_end, two.wb_end, two.sign_end, two.name_end, two.haunch_type);
    check_kernel_record(in, "SYST");
    return s;
}

void clear_min_max(kernel::MemberRecord& r) {
    for (int p = 1; p <= min_max_word::pair_words / 2; ++p) {
        word(r.min_max, pair_word::first(p)) = -1.0e6;
        word(r.min_max, pair_word::second(p)) = 1.0e6;
    }
    for (int k : min_max_word::cleared) word(r.min_max, k) = 0.0;
}

// Numbers and codes of the first record; the foundation width read with the material moves
// from indn to INDB.
void fill_member_codes(kernel::MemberRecord& r, const SystMember& s) {
    word(r.INDA, inda_word::member_number) = s.head[0];
    word(r.INDA, inda_word::joint_code) = s.head[1];
    word(r.INDA, inda_word::start_node) = s.head[2];
    word(r.INDA, inda_word::end_node) = s.head[3];
    word(r.INDB, indb_word::foundation_modulus) = std::fabs(s.one.q[13]);
    word(r.INDB, indb_word::input_foundation_modulus) = s.one.q[13];
    word(r.INDB, indb_word::foundation_width) = real_word(r.indn, indn_word::foundation_width);
    set_real_word(r.indn, indn_word::foundation_width, 0.0f);
    word(r.IND4, ind4_word::safety_factor_input) = s.one.q[15];
    word(r.INDA, inda_word::section_shape) = s.one.shape_class;
    word(r.INDA, inda_word::steel_section_kind) = s.one.shape_class;
    const ConcreteStrengths strengths = material_constants(r);
    if (word(r.indn, indn_word::material) == material_code::concrete) {
        word(r.INDA, inda_word::concrete_strength) = strengths.design_strength;
        word(r.INDA, inda_word::reinforcement_yield) = strengths.reinforcement_yield;
    }
    word(r.IND5, ind5_word::mean_inertia) = 0.0;
}

// Positions of the member's end nodes in KOOR and FEST; an unknown node stops the run.
struct EndPositions {
    std::int32_t start = 0, end = 0;
};

EndPositions end_positions(kernel::Pass& pass, const kernel::MemberRecord& r, std::int32_t node_count) {
    const std::int32_t pa = node_position(pass, word(r.INDA, inda_word::start_node), node_count);
    const std::int32_t pe = node_position(pass, word(r.INDA, inda_word::end_node), node_count);
    if (pa < 0) stop_with(kStartNodeUnknown, word(r.INDA, inda_word::start_node));
    if (pe < 0) stop_with(kEndNodeUnknown, word(r.INDA, inda_word::end_node));
    return {pa, pe};
}

// Coordinates, support-axis angles (degrees in KOOR, radians in the record) and supports.
void fill_end_nodes(kernel::Pass& pass, kernel::MemberRecord& r, EndPositions ends) {
    const std::int32_t pa = ends.start, pe = ends.end;
    word(r.DLTW, dltw_word::start_x) = koor(pass, pa, 1);
    word(r.DLTW, dltw_word::start_z) = koor(pass, pa, 2);
    word(r.DLTW, dltw_word::end_x) = koor(pass, pe, 1);
    word(r.DLTW, dltw_word::end_z) = koor(pass, pe, 2);
    word(r.end_nodes, end_nodes_word::start_axis_angle) = std::numbers::pi * koor(pass, pa, 3) / 180.0;
    word(r.end_nodes, end_nodes_word::end_axis_angle) = std::numbers::pi * koor(pass, pe, 3) / 180.0;
    for (int d = 1; d <= 3; ++d) {
        word(r.end_nodes, end_nodes_word::start_support(d)) = fest(pass, pa, d);
        word(r.end_nodes, end_nodes_word::end_support(d)) = fest(pass, pe, d);
    }
}

// Projections, length and angle of the member; a member of length 0 stops the run.
void fill_geometry(kernel::MemberRecord& r, std::int32_t number) {
    const double dx = word(r.DLTW, dltw_word::end_x) - word(r.DLTW, dltw_word::start_x);
    const double dz = word(r.DLTW, dltw_word::end_z) - word(r.DLTW, dltw_word::start_z);
    if (dx == 0.0 && dz == 0.0) stop_with(kMemberLengthZero, number);
    const double alpha = member_angle(dx, dz);
    const double length = std::sqrt(dx * dx + dz * dz);
    word(r.DLTW, dltw_word::dx) = dx;
    word(r.DLTW, dltw_word::dz) = dz;
    word(r.DLTW, dltw_word::chord_dx) = dx;
    word(r.DLTW, dltw_word::chord_dz) = dz;
    word(r.IND3, ind3_word::length) = length;
    word(r.IND3, ind3_word::chord_length) = length;
    word(r.IND3, ind3_word::angle) = alpha;
    word(r.IND3, ind3_word::chord_rotation) = 0.0;
}

// The end forces and hinge values start at 0; the span hinge at its distance from the start
// (`hinge_distance`, m) relative to the length.
void fill_hinges(kernel::MemberRecord& r, double hinge_distance) {
    r.INDZ.fill(0.0);
    for (int k = 1; k <= indg_word::last_cleared; ++k) word(r.INDG, k) = 0.0;
    const std::int32_t joint = word(r.INDA, inda_word::joint_code);
    word(r.INDG, indg_word::chord_cos) = 1.0;
    word(r.INDG, indg_word::joint_code) = joint + 0.05;
    const bool internal_hinge = joint == 2 || joint == 3 || joint == 6;
    word(r.INDG, indg_word::span_hinge_lock) = internal_hinge ? 1.0 : 0.0;
    if (internal_hinge) word(r.INDG, indg_word::hinge_position) = hinge_distance / word(r.IND3, ind3_word::length);
    word(r.INDA, inda_word::design_flag) = word(r.indn, indn_word::design_option);
}

// The section values of the second record (kN/cm2, cm units) in the record's units; an end
// without values takes those of the start.
void fill_section_values(kernel::MemberRecord& r, const MemberRecordTwo& two) {
    word(r.IND4, ind4_word::modulus) = two.modulus * 1000.0;
    word(r.IND4, ind4_word::area) = two.a_start * 1.0e-4;
    word(r.IND4, ind4_word::inertia) = two.i_start * 1.0e-8;
    word(r.IND4, ind4_word::uncracked_inertia) = two.i_start * 1.0e-8;
    word(r.IND4, ind4_word::point_area) = word(r.IND4, ind4_word::area);
    word(r.IND4, ind4_word::start_area_cm) = two.a_start;
    word(r.IND4, ind4_word::start_inertia_cm) = two.i_start;
    word(r.IND4, ind4_word::start_w_top_cm) = two.wt_start;
    word(r.IND4, ind4_word::start_w_bottom_cm) = two.wb_start;
    word(r.IND4, ind4_word::end_area_cm) = two.a_end != 0.0 ? two.a_end : two.a_start;
    word(r.IND4, ind4_word::end_inertia_cm) = two.i_end != 0.0 ? two.i_end : two.i_start;
    word(r.IND4, ind4_word::end_w_top_cm) = two.wt_end != 0.0 ? two.wt_end : two.wt_start;
    word(r.IND4, ind4_word::end_w_bottom_cm) = two.wb_end != 0.0 ? two.wb_end : two.wb_start;
    word(r.IND4, ind4_word::shear_factor) = 1.5;
    word(r.IND4, ind4_word::haunch_type) = two.haunch_type + 0.1;
}

// Equation numbers of the end freedoms: three per node position.
void fill_equations(kernel::MemberRecord& r, EndPositions ends) {
    for (int d = 1; d <= 3; ++d) {
        word(r.LM, end_word::at_start(d)) = 3 * ends.start + d;
        word(r.LM, end_word::at_end(d)) = 3 * ends.end + d;
    }
}

// Section depths not given by the shape follow from I and the section moduli.
void fill_section_depths(kernel::MemberRecord& r) {
    auto& ind4 = r.IND4;
    if (word(ind4, ind4_word::start_depth) == 0.0)
        word(ind4, ind4_word::start_depth) =
            section_height(word(ind4, ind4_word::start_inertia_cm), word(ind4, ind4_word::start_w_top_cm),
                           word(ind4, ind4_word::start_w_bottom_cm));
    if (word(ind4, ind4_word::end_depth) == 0.0)
        word(ind4, ind4_word::end_depth) =
            section_height(word(ind4, ind4_word::end_inertia_cm), word(ind4, ind4_word::end_w_top_cm),
                           word(ind4, ind4_word::end_w_bottom_cm));
}

// Member m in the frame picture: its end nodes, their coordinates (z upwards) and its depths.
void draw_member(kernel::Pass& pass, FramePicture& picture, std::int32_t m, EndPositions ends,
                 const kernel::MemberRecord& r) {
    if (m <= kPictureCapacity) {
        picture.member_start[static_cast<std::size_t>(m - 1)] = ends.start + 1;
        picture.member_end[static_cast<std::size_t>(m - 1)] = ends.end + 1;
    }
    for (std::int32_t p : {ends.start, ends.end}) {
        if (p < kPictureCapacity) {
            picture.node_x[static_cast<std::size_t>(p)] = static_cast<float>(koor(pass, p, 1));
            picture.node_z[static_cast<std::size_t>(p)] = static_cast<float>(-koor(pass, p, 2));
        }
    }
    const float h1 = picture_height(word(r.IND4, ind4_word::start_depth));
    const float h2 = picture_height(word(r.IND4, ind4_word::end_depth));
    if (m <= kPictureCapacity) {
        picture.height_start[static_cast<std::size_t>(m - 1)] = h1;
        picture.height_end[static_cast<std::size_t>(m - 1)] = h2;
    }
    picture.HMAX = std::max({picture.HMAX, h1, h2});
}

// The member records from chapter SYST, in the order of its members; covers larger than half
// the section depth stop the run after the loop, once every one of them is reported.
// Each record is filled where it lies: a copy into the working slot and back would move the
// whole record, its design areas too, where only the words below are written. The slot is left
// holding the last member, as those copies left it.
void member_loop(kernel::Pass& pass) {
    FramePicture& picture = frame_picture();
    find_kernel_chapter("SYST", true);
    KernelRecordReader in(kernel_input());
    bool cover_warning = false;
    for (std::int32_t m = 1; m <= pass.ks.nstab; ++m) {
        const SystMember input = read_syst_member(in);
        kernel::MemberRecord& r = pass.member_record(m);
        clear_min_max(r);
        fill_member_codes(r, input);
        const std::int32_t number = std::abs(word(r.INDA, inda_word::member_number));
        const EndPositions ends = end_positions(pass, r, pass.ks.nkn);
        fill_end_nodes(pass, r, ends);
        fill_geometry(r, number);
        fill_hinges(r, input.one.field6);
        fill_section_values(r, input.two);
        switch (word(r.indn, indn_word::material)) {
            case material_code::steel: steel_member(r, input.one, input.two, number); break;
            case material_code::concrete: cover_warning = concrete_member(r, input.one, m) || cover_warning; break;
            case material_code::timber: timber_member(r, input.one); break;
            default: break;
        }
        fill_equations(r, ends);
        kernel::column_heights(pass.wa, pass.ks.arrays.MHT, 6, r.LM);
        fill_section_depths(r);
        draw_member(pass, picture, m, ends, r);
        check_member_stiffness(r, number, run::base::rowmax_get_first(m - 1));
        pass.ISTNR(m) = number;
    }
    if (pass.ks.nstab >= 1) fetch_member(pass, pass.ks.nstab);
    if (cover_warning) {
        NumberRecord(kCoverStop).write();
        run_status(kCoverStop);
    }
}

void read_drop_values(kernel::Pass& pass) {
    std::vector<std::int32_t> codes(2 * static_cast<std::size_t>(pass.ks.nstab), -1);
    std::vector<double> values(2 * static_cast<std::size_t>(pass.ks.nstab), 0.0);
    if (find_kernel_chapter("DROP", false)) {
        KernelRecordReader in(kernel_input());
        for (;;) {
            std::int32_t first = 0, last = 0, step = 0, i4 = 0, i5 = 0;
            double r1 = 0.0, r2 = 0.0;
            in.read_record(first, last, step, i4, i5, r1, r2);
            if (in.status() == common::RecordStatus::end_of_file) break;
            check_kernel_record(in, "DROP");
            if (first <= 0) break;
            if (step == 0) step = 1;
            for (std::int32_t n = first; step > 0 ? n <= last : n >= last; n += step) {
                const std::int32_t k = find_member(pass, n);
                values[static_cast<std::size_t>(k - 1)] = r1;
                values[static_cast<std::size_t>(pass.ks.nstab + k - 1)] = r2;
            }
        }
    }
    // In the members' own records, the slot left holding the last member as the copies left it.
    for (std::int32_t m = 1; m <= pass.ks.nstab; ++m) {
        kernel::MemberRecord& r = pass.member_record(m);
        word(r.INDA, inda_word::member_number) = codes[static_cast<std::size_t>(m - 1)];
        word(r.INDA, inda_word::drop_out) = codes[static_cast<std::size_t>(pass.ks.nstab + m - 1)];
        word(r.IND5, ind5_word::rigid_start) = values[static_cast<std::size_t>(m - 1)];
        word(r.IND5, ind5_word::rigid_end) = values[static_cast<std::size_t>(pass.ks.nstab + m - 1)];
    }
    if (pass.ks.nstab >= 1) fetch_member(pass, pass.ks.nstab);
}

}  // namespace

// The message number and the value in fields of their own, so that a member number from 10001
// on cannot run into the message number.
[[noreturn]] void stop_with(std::int32_t number, std::int32_t value) {
    NumberRecord(number).integer(value, 10).write();
    fatal_stop(number);
}

double member_angle(double dx, double dz) {
    if (dx == 0.0 && dz == 0.0) {
        NumberRecord(kMemberLengthZero).write();
        run_status(kMemberLengthZero);
        return 0.0;
    }
    if (dx == 0.0) return dz > 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    if (dz == 0.0) return dx < 0.0 ? std::numbers::pi : 0.0;
    return -std::atan2(dz, dx);
}

ConcreteStrengths material_constants(const kernel::MemberRecord& r) {
    const std::int32_t code = word(r.indn, indn_word::material);
    if (code < 0 || code > 3) stop_with(kMaterialCodeUnknown, word(r.indn, indn_word::member_number));
    ConcreteStrengths s;
    if (code != 2) return s;
    static constexpr std::array<std::int32_t, 5> design{105, 175, 230, 270, 300};
    static constexpr std::array<std::int32_t, 3> yield{22, 42, 50};
    const std::int32_t grade = static_cast<std::int32_t>(real_word(r.indn, indn_word::grade) + 0.1f);
    const std::int32_t steel = word(r.indn, indn_word::second_grade);
    if (grade >= 1 && grade <= 5) s.design_strength = design[static_cast<std::size_t>(grade - 1)];
    if (steel >= 1 && steel <= 3) s.reinforcement_yield = yield[static_cast<std::size_t>(steel - 1)];
    return s;
}

double steel_design_yield_strength(float grade_word, float gamma) {
    if (grade_word > 10.0f) return static_cast<double>(36000000.0f / gamma);
    if (grade_word > 4.5f) return 360000.0 / gamma;
    return 240000.0 / gamma;
}

double reinforcement_ratio(double q, double concrete_area) {
    if (q >= 0.0) return q * 0.01;
    return concrete_area != 0.0 ? -(q / concrete_area) * 1.0e-4 : 0.0;
}

void check_member_stiffness(const kernel::MemberRecord& r, std::int32_t member_number, std::int32_t beam_number) {
    const double e = word(r.IND4, ind4_word::modulus);
    const double ea = e * word(r.IND4, ind4_word::area);
    const double ei = e * word(r.IND4, ind4_word::inertia);
    // Named by the beam of the input and the member of the kernel input (a divided beam has
    // several), in the form of the conversion's refusals.
    const std::string which =
        "Stab " + std::to_string(beam_number) + " (Element " + std::to_string(member_number) + ")";
    if (!(ea != 0.0 && std::isfinite(ea)))
        stop_conversion(kMemberAreaZero,
                        which + " hat die Dehnsteifigkeit E·A = 0: Querschnittsfläche oder E-Modul fehlt.", beam_number,
                        member_number);
    if (!(ei != 0.0 && std::isfinite(ei)))
        stop_conversion(kMemberInertiaZero,
                        which + " hat die Biegesteifigkeit E·I = 0: Trägheitsmoment oder E-Modul fehlt.", beam_number,
                        member_number);
    // The values as chapter SYST gives them (kN/cm², cm², cm⁴); a 4-byte real below the
    // smallest normal one is a zero of the kernel input that has lost its sign.
    struct Value {
        const char* name;
        double value;
        bool given;
    };
    const Value values[] = {
        {"E-Modul", word(r.IND4, ind4_word::modulus) / 1000.0, true},
        {"Querschnittsfläche A", word(r.IND4, ind4_word::start_area_cm), true},
        {"Trägheitsmoment I", word(r.IND4, ind4_word::start_inertia_cm), true},
        {"Querschnittsfläche A am Stabende", word(r.IND4, ind4_word::end_area_cm), true},
        {"Trägheitsmoment I am Stabende", word(r.IND4, ind4_word::end_inertia_cm), true},
    };
    for (const Value& v : values) {
        const float value = static_cast<float>(v.value);
        if (std::isnormal(value) && value > 0.0f) continue;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.7g", static_cast<double>(value));
        NumberRecord(kSectionValueInvalid, 5)
            .integer(beam_number, 10)
            .integer(member_number, 10)
            .text(" ")
            .text(shown)
            .write();
        write_text_record(which + ": " + v.name + " = " + shown + " ist nicht positiv und endlich.");
        fatal_stop(kSectionValueInvalid);
    }
}

void stb05(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    const kernel::PassArrays& a = pass.ks.arrays;
    kernel::KernelState& ks = pass.ks;
    frame_picture() = FramePicture{};

    read_kernel_nodes(pass);
    read_supports(pass);
    renumber_model_nodes(pass);
    kernel::rebuild_node_table(pass);                      // the node list is final from here on
    std::fill_n(&pass.wa.integer(a.MHT), pass.ks.neq, 0);  // the column heights, raised member by member

    // The steel factors.
    std::tie(b.gamma188, b.has188) = steel_factor("$188");
    std::tie(b.factor105, b.has105) = steel_factor("$105");
    ks.din18800 = find_kernel_chapter("$188", false) ? 1 : 0;

    member_loop(pass);
    stvou(pass, 2);  // the segment elements of haunched and bedded members
    build_load_rows(pass);
    read_drop_values(pass);

    ks.nldst = b.absc_rows;
    ks.nldkn = b.knot_rows;
    ks.nldsv = b.stue_rows;
    // A load case of the input behind the last one with loads (XLFM) is computed too, without loads.
    ks.nlf = std::max(b.largest_load_case, b.xlfm);
    // Record numbers of move_element_record (its layout starts at row_data), not work-array indices.
    ks.arrays.member_loads = b.first_absc_row;
    ks.arrays.node_loads = b.first_knot_row;
    ks.arrays.support_displacements = b.first_stue_row;
}

}  // namespace calc::run::model