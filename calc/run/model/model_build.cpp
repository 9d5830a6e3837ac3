#include "calc/run/model/model_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calc/run/base/kernel_state.h"
#include "calc/run/base/phase_trace.h"
#include "calc/run/base/row_max_table.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/vector_helpers.h"
#include "calc/run/base/work_array.h"
#include "calc/run/base/work_records.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/haunched_segments.h"
#include "calc/run/model/load_rows.h"
#include "calc/run/model/renumbering.h"
#include "calc/sections/haunch.h"
#include "calc/sections/plastic_profile_values.h"
#include "calc/sections/profile_search.h"
#include "calc/sections/standard_shapes.h"

namespace calc::run {

namespace {

using analysis::real_word;
using analysis::set_real_word;
using analysis::word;

ProfileValuesHook& profile_hook() {
    static ProfileValuesHook hook = nullptr;
    return hook;
}

double& koor(std::int32_t p, std::int32_t w) { return work_array().real(pass_layout().arrays.KOOR + 3 * p + w - 1); }
double& fest(std::int32_t p, std::int32_t w) { return work_array().real(pass_layout().arrays.FEST + 3 * p + w - 1); }

// "#NO" with two numbers in 4 columns; a member number of the converted model (10001 ...) takes
// its five digits rather than asterisks.
[[noreturn]] void stop_with(std::int32_t number, std::int32_t value) {
    const std::int32_t digits = static_cast<std::int32_t>(std::to_string(value).size());
    NumberRecord(number, 4).integer(value, std::max(4, digits)).write();
    run_status(number);
    throw_fatal_stop(number);  // not reached: run_status does not return for a fatal number
}

// The steel factors of chapters $188 and $105: gamma and whether it applies.
std::pair<float, std::int32_t> steel_factor(std::string_view key) {
    if (!find_kernel_chapter(key, false)) return {1.0f, 0};
    common::RecordReader in(kernel_input());
    float gamma = 0.0f;
    in.read_record(gamma);
    check_kernel_record(in, key);
    if (gamma == 0.0f) return {1.0f, 0};
    return {gamma, 1};
}

void read_supports() {
    std::fill_n(&work_array().real(pass_layout().arrays.FEST), pass_layout().neq, 0.0);
    find_kernel_chapter("FEST", true);
    common::RecordReader in(kernel_input());
    for (;;) {
        std::int32_t node = -1;
        double x = 0.0, rotation = 0.0, z = 0.0;
        in.read_record(node, x, rotation, z);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "FEST");
        if (node < 0) break;
        const std::int32_t p = node_position(node, pass_layout().nknot);
        if (p < 0) continue;
        fest(p, 1) = x;
        fest(p, 2) = rotation;
        fest(p, 3) = z;
    }
}

struct MemberRecordOne {
    std::int32_t shape_class = 0;
    double field6 = 0.0;
    std::array<double, 22> q{};  // section values 1..21 at [1..21]
};

struct MemberRecordTwo {
    double a_start = 0, i_start = 0, modulus = 0, wt_start = 0, wb_start = 0;
    std::string sign_start, name_start;
    double a_end = 0, i_end = 0, wt_end = 0, wb_end = 0;
    std::string sign_end, name_end;
    double haunch_type = 0;
};

bool blank(const std::string& text) { return common::trim_right(text).empty(); }

// What a rolled profile found by name gives the member: limit moduli, h, b, s, t, the depth in
// the bending plane and the shear factor in IND4, the plastic block in IND5 words 1 to 4, and
// its plastic family in INDA word 15.
void apply_plastic_values(analysis::MemberRecord& r, const sections::ProfileRead& profile, char sign,
                          std::int32_t mode) {
    const char first_letter = profile.name.empty() ? ' ' : profile.name[0];
    const sections::PlasticValues values = sections::plastic_values(profile.record, sign, first_letter);
    word(r.INDA, 15) = sections::fill_member_plastic_values(values, sign, mode, std::span<double>(r.IND4),
                                                            std::span<double, 4>(r.IND5.data(), 4));
}

void steel_member(analysis::MemberRecord& r, const MemberRecordOne& one, const MemberRecordTwo& two,
                  std::int32_t member_number) {
    const AnalysisBlocks& b = analysis_blocks();
    const auto& q = one.q;
    auto read_profile = [&](const std::string& sign, const std::string& name, std::int32_t mode) {
        const std::string table(common::trim_right(b.profile_path));
        const sections::ProfileRead profile =
            sections::read_profile_values(table, sign.empty() ? ' ' : sign[0], name, mode, 0, member_number);
        apply_plastic_values(r, profile, sign.empty() ? ' ' : sign[0], mode);
        if (ProfileValuesHook hook = profile_hook()) hook(r, profile, mode);
        return profile.number;
    };
    // 1-2. Rolled profiles, the end first; the shear factors of both ends averaged.
    if (!blank(two.sign_end)) word(r.INDA, kEndProfileWord) = read_profile(two.sign_end, two.name_end, 2);
    const double s1 = word(r.IND4, 34);
    if (!blank(two.sign_start)) {
        word(r.INDA, kStartProfileWord) = read_profile(two.sign_start, two.name_start, 1);
        const double s2 = word(r.IND4, 34);
        if (s2 != 0.0) word(r.IND4, 34) = (s1 + s2) / 2.0;
    }
    // 3. One end without values takes the other's.
    if (word(r.IND4, 11) == 0.0) {
        for (int w = 6; w <= 10; ++w) word(r.IND4, w + 5) = word(r.IND4, w);
        word(r.IND4, 20) = word(r.IND4, 18);
        word(r.IND4, 21) = word(r.IND4, 19);
    } else if (word(r.IND4, 6) == 0.0) {
        for (int w = 6; w <= 10; ++w) word(r.IND4, w) = word(r.IND4, w + 5);
        word(r.IND4, 18) = word(r.IND4, 20);
        word(r.IND4, 19) = word(r.IND4, 21);
    }
    // 4. The working point.
    const double xi = word(r.IND4, 8) < word(r.IND4, 13) ? 0.666 : 0.333;
    sections::haunch_section_values(std::span<double>(r.IND4), xi,
                                    std::max(1, static_cast<std::int32_t>(word(r.IND4, 32))));
    // 5. Typed shapes.
    if (blank(two.sign_end)) {
        const double W = word(r.IND4, 9);
        // The smaller value in 4-byte precision.
        auto fmin = [](double a, double c) {
            return static_cast<double>(std::min(static_cast<float>(a), static_cast<float>(c)));
        };
        switch (one.shape_class) {
            case 1: {
                const double w = fmin(1.25 * W, q[4]);
                word(r.IND5, 1) = q[1] * 1.0e-4;
                word(r.IND5, 2) = q[2] * 0.01;
                word(r.IND5, 3) = q[3] * 0.01;
                word(r.IND5, 4) = w * 1.0e-6;
                for (int k = 18; k <= 21; ++k) word(r.IND4, k) = w;
                word(r.IND4, 29) = q[2] * 0.01;
                break;
            }
            case 2:
                word(r.IND5, 1) = q[1] * 1.0e-4;
                word(r.IND5, 2) = q[2] * 1.0e-4;
                word(r.IND5, 3) = q[3] * 1.0e-4;
                word(r.IND5, 4) = q[4] * 0.01;
                word(r.IND4, 29) = q[4] * 0.01;
                word(r.IND4, 33) = 1.25 * W * 1.0e-6;
                break;
            case 3:
            case 4: {
                const double w = one.shape_class == 3 ? fmin(1.25 * W, (q[2] / 4.0 + q[1]) * q[3])
                                                      : fmin(1.25 * W, q[1] * q[3] / 2.0);
                word(r.IND5, 1) = q[1] * 1.0e-4;
                word(r.IND5, 2) = q[2] * 1.0e-4;
                word(r.IND5, 3) = q[3] * 0.01;
                word(r.IND5, 4) = w * 1.0e-6;
                word(r.IND4, 29) = q[3] * 0.01;
                break;
            }
            case 5: {
                const double w = fmin(1.25 * W, q[2] * q[1] * q[1]);
                word(r.IND5, 1) = q[1] * 0.01;
                word(r.IND5, 2) = q[2] * 0.01;
                word(r.IND5, 3) = 0.0;
                word(r.IND5, 4) = w * 1.0e-6;
                word(r.IND4, 29) = q[1] * 0.01;
                word(r.IND4, 34) = 1.9;
                break;
            }
            default: break;
        }
    }
    // 6. Design yield strength.
    word(r.IND5, 5) = steel_design_yield_strength(real_word(r.indn, 3), b.gamma188);
}

// Returns true when a cover warning was written.
bool concrete_member(analysis::MemberRecord& r, const MemberRecordOne& one, std::int32_t m) {
    const auto& q = one.q;
    word(r.IND5, 40) = 0.0;
    if (one.shape_class == 0) return false;
    std::array<double, 11> p{};
    for (std::size_t j = 0; j < 11; ++j) p[j] = q[j + 1];
    const double ac = sections::stbqu(-one.shape_class, p).area;
    auto rho = [&](double v) { return reinforcement_ratio(v, ac); };
    const std::int32_t cls = (one.shape_class >= 2 && one.shape_class <= 5) ? one.shape_class : 1;
    word(r.IND5, 1) = q[1] * 0.01;
    word(r.IND5, 2) = q[2] * 0.01;
    word(r.IND5, 3) = rho(q[3]);
    word(r.IND5, 4) = rho(q[6]);
    word(r.IND5, 5) = q[4] * 0.01;
    word(r.IND5, 6) = q[7] * 0.01;
    word(r.IND5, 32) = word(r.IND4, 3);
    double h = 0.0;
    switch (cls) {
        case 1:
            word(r.IND5, 40) = rho(q[8]);
            word(r.IND5, 42) = q[9];
            h = q[2] * 0.01;
            break;
        case 2:
        case 3:
            word(r.IND5, 33) = q[8] * 0.01;
            word(r.IND5, 34) = q[9] * 0.01;
            word(r.IND5, 42) = q[10];
            h = q[9] * 0.01;
            break;
        case 4:
            for (int j = 8; j <= 11; ++j) word(r.IND5, 25 + j) = q[static_cast<std::size_t>(j)] * 0.01;
            word(r.IND5, 42) = q[12];
            h = (q[2] + q[9] + q[11]) * 0.01;
            break;
        default:
            word(r.IND5, 42) = q[8];
            h = 2.0 * q[1] * 0.01;
            break;
    }
    word(r.IND4, 29) = h;
    // Covers larger than half the height: a warning per side, the run stops after the loop.
    bool warned = false;
    const double c1 = q[4] * 0.01, c2 = q[7] * 0.01;
    auto warn = [&](std::int32_t number, double cover) {
        NumberRecord(number, 7)
            .integer(analysis::rowmax_get_first(m - 1), 7)
            .real(cover, 6, 2)
            .real(h / 2.0, 6, 2)
            .write();
        run_status(number);
        warned = true;
    };
    if (h / 2.0 < c1) warn(kTopCoverWarning, c1);
    if (h / 2.0 < c2) warn(kBottomCoverWarning, c2);
    for (int j = 22; j <= 25; ++j) word(r.IND4, j) = q[static_cast<std::size_t>(j - 6)];
    word(r.IND4, 25) = real_word(r.indn, 12);
    set_real_word(r.indn, 13, 0.0f);
    word(r.IND4, 26) = q[20] != 0.0 ? q[20] : static_cast<double>(word(r.INDA, kReinforcementYieldWord));
    word(r.IND4, 27) = q[21];
    return warned;
}

void timber_member(analysis::MemberRecord& r, const MemberRecordOne& one) {
    const auto& q = one.q;
    word(r.IND5, 40) = 0.0;
    if (one.shape_class == 0) return;
    const std::int32_t cls = (one.shape_class >= 2 && one.shape_class <= 5) ? one.shape_class : 1;
    word(r.IND5, 1) = q[1] * 0.01;
    word(r.IND5, 2) = q[2] * 0.01;
    word(r.IND5, 32) = word(r.IND4, 3);
    word(r.IND4, 34) = 1.5;
    if (cls == 1) word(r.IND4, 29) = q[2] * 0.01;
    if (cls == 5) word(r.IND4, 29) = 2.0 * q[1] * 0.01;
}

// Height of the section from I and the two section moduli (cm units), in 4-byte precision.
double section_height(double inertia, double w_top, double w_bottom) {
    if (w_top == 0.0 || w_bottom == 0.0) return 0.25;
    const float i = static_cast<float>(inertia);
    return static_cast<double>(0.01f * i * (1.0f / static_cast<float>(w_bottom) + 1.0f / static_cast<float>(w_top)));
}

void member_loop() {
    FramePicture& picture = frame_picture();
    find_kernel_chapter("SYST", true);
    common::RecordReader in(kernel_input());
    bool cover_warning = false;
    for (std::int32_t m = 1; m <= pass_layout().nstab; ++m) {
        fetch_member(m);
        analysis::MemberRecord& r = analysis::working_slot();
        // 1. Minimum/maximum area.
        for (int k = 1; k <= 24; ++k) word(r.min_max, k) = (k % 2 == 1) ? -1.0e6 : 1.0e6;
        for (int k : {7, 8, 9, 10, 21, 22, 23, 24}) word(r.min_max, k) = 0.0;

        // 2. The first SYST record.
        MemberRecordOne one;
        in.begin_record();
        for (int k = 1; k <= 4; ++k) in.read(word(r.INDA, k));
        in.read(one.shape_class);
        in.read(one.field6);
        for (std::size_t k = 1; k <= 21; ++k) {
            if (k == 13) {
                float c = 0.0f;
                in.read(c);
                one.q[k] = c;
            } else {
                in.read(one.q[k]);
            }
        }
        in.end_record();
        check_kernel_record(in, "SYST");

        // 3. Foundation.
        word(r.INDB, 2) = std::fabs(one.q[13]);
        word(r.INDB, 3) = one.q[13];
        word(r.INDB, 6) = real_word(r.indn, 13);
        set_real_word(r.indn, 13, 0.0f);
        word(r.IND4, 31) = one.q[15];

        // 4-5.
        const std::int32_t number = std::abs(word(r.INDA, 1));
        word(r.INDA, 6) = one.shape_class;
        word(r.INDA, 15) = one.shape_class;
        const ConcreteStrengths strengths = material_constants(r);
        if (word(r.indn, 2) == 2) {
            word(r.INDA, kConcreteStrengthWord) = strengths.design_strength;
            word(r.INDA, kReinforcementYieldWord) = strengths.reinforcement_yield;
        }
        word(r.IND5, 31) = 0.0;

        // 6-8. End nodes.
        const std::int32_t pa = node_position(word(r.INDA, 3), pass_layout().nkn);
        const std::int32_t pe = node_position(word(r.INDA, 4), pass_layout().nkn);
        if (pa < 0) stop_with(kStartNodeUnknown, word(r.INDA, 3));
        if (pe < 0) stop_with(kEndNodeUnknown, word(r.INDA, 4));
        word(r.DLTW, 3) = koor(pa, 1);
        word(r.DLTW, 4) = koor(pa, 2);
        word(r.DLTW, 5) = koor(pe, 1);
        word(r.DLTW, 6) = koor(pe, 2);
        if (m <= kPictureCapacity) {
            picture.member_start[static_cast<std::size_t>(m - 1)] = pa + 1;
            picture.member_end[static_cast<std::size_t>(m - 1)] = pe + 1;
        }
        for (std::int32_t p : {pa, pe}) {
            if (p < kPictureCapacity) {
                picture.node_x[static_cast<std::size_t>(p)] = static_cast<float>(koor(p, 1));
                picture.node_z[static_cast<std::size_t>(p)] = static_cast<float>(-koor(p, 2));
            }
        }
        word(r.end_nodes, 1) = std::numbers::pi * koor(pa, 3) / 180.0;
        word(r.end_nodes, 2) = std::numbers::pi * koor(pe, 3) / 180.0;
        for (int d = 1; d <= 3; ++d) {
            word(r.end_nodes, 2 + d) = fest(pa, d);
            word(r.end_nodes, 5 + d) = fest(pe, d);
        }

        // 9. Geometry.
        const double dx = word(r.DLTW, 5) - word(r.DLTW, 3);
        const double dz = word(r.DLTW, 6) - word(r.DLTW, 4);
        if (dx == 0.0 && dz == 0.0) stop_with(kMemberLengthZero, number);
        const double alpha = member_angle(dx, dz);
        const double length = std::sqrt(dx * dx + dz * dz);
        word(r.DLTW, 1) = dx;
        word(r.DLTW, 2) = dz;
        word(r.DLTW, 7) = dx;
        word(r.DLTW, 8) = dz;
        word(r.IND3, 3) = length;
        word(r.IND3, 4) = length;
        word(r.IND3, 6) = alpha;
        word(r.IND3, 7) = 0.0;

        // 10-11. Hinges.
        r.INDZ.fill(0.0);
        for (int k = 1; k <= 15; ++k) word(r.INDG, k) = 0.0;
        const std::int32_t joint = word(r.INDA, 2);
        word(r.INDG, 15) = 1.0;
        word(r.INDG, 16) = joint + 0.05;
        const bool internal_hinge = joint == 2 || joint == 3 || joint == 6;
        word(r.INDG, 12) = internal_hinge ? 1.0 : 0.0;
        if (internal_hinge) word(r.INDG, 10) = one.field6 / length;
        word(r.INDA, 14) = word(r.indn, 5);

        // 12. The second SYST record.
        MemberRecordTwo two;
        in.read_record(two.a_start, two.i_start, two.modulus, two.wt_start, two.wb_start, two.sign_start,
                       two.name_start, two.a_end, two.i_end, two.wt_end, two.wb_end, two.sign_end, two.name_end,
                       two.haunch_type);
        check_kernel_record(in, "SYST");
        word(r.IND4, 2) = two.modulus * 1000.0;
        word(r.IND4, 1) = two.a_start * 1.0e-4;
        word(r.IND4, 3) = two.i_start * 1.0e-8;
        word(r.IND4, 4) = two.i_start * 1.0e-8;
        word(r.IND4, 5) = word(r.IND4, 1);
        word(r.IND4, 6) = two.a_start;
        word(r.IND4, 8) = two.i_start;
        word(r.IND4, 9) = two.wt_start;
        word(r.IND4, 10) = two.wb_start;
        word(r.IND4, 11) = two.a_end != 0.0 ? two.a_end : two.a_start;
        word(r.IND4, 13) = two.i_end != 0.0 ? two.i_end : two.i_start;
        word(r.IND4, 14) = two.wt_end != 0.0 ? two.wt_end : two.wt_start;
        word(r.IND4, 15) = two.wb_end != 0.0 ? two.wb_end : two.wb_start;
        word(r.IND4, 34) = 1.5;
        word(r.IND4, 32) = two.haunch_type + 0.1;

        // 13. By material.
        switch (word(r.indn, 2)) {
            case 1: steel_member(r, one, two, number); break;
            case 2: cover_warning = concrete_member(r, one, m) || cover_warning; break;
            case 3: timber_member(r, one); break;
            default: break;
        }

        // 14. Equations and column heights.
        for (int d = 1; d <= 3; ++d) {
            word(r.LM, d) = 3 * pa + d;
            word(r.LM, 3 + d) = 3 * pe + d;
        }
        analysis::column_heights(pass_layout().arrays.MHT, 6, r.LM);

        // 15-16. Section heights.
        auto& ind4 = r.IND4;
        if (word(ind4, 29) == 0.0) word(ind4, 29) = section_height(word(ind4, 8), word(ind4, 9), word(ind4, 10));
        if (word(ind4, 30) == 0.0) word(ind4, 30) = section_height(word(ind4, 13), word(ind4, 14), word(ind4, 15));
        const float h1 = picture_height(word(r.IND4, 29));
        const float h2 = picture_height(word(r.IND4, 30));
        if (m <= kPictureCapacity) {
            picture.height_start[static_cast<std::size_t>(m - 1)] = h1;
            picture.height_end[static_cast<std::size_t>(m - 1)] = h2;
        }
        picture.HMAX = std::max({picture.HMAX, h1, h2});

        check_member_stiffness(r, number, analysis::rowmax_get_first(m - 1));

        // 17.
        ISTNR(m) = number;
        store_member(m);
    }
    if (cover_warning) {
        NumberRecord(kCoverStop).write();
        run_status(kCoverStop);
    }
}

void read_drop_values() {
    std::vector<std::int32_t> codes(2 * static_cast<std::size_t>(pass_layout().nstab), -1);
    std::vector<double> values(2 * static_cast<std::size_t>(pass_layout().nstab), 0.0);
    if (find_kernel_chapter("DROP", false)) {
        common::RecordReader in(kernel_input());
        for (;;) {
            std::int32_t first = 0, last = 0, step = 0, i4 = 0, i5 = 0;
            double r1 = 0.0, r2 = 0.0;
            in.read_record(first, last, step, i4, i5, r1, r2);
            if (in.status() == common::RecordStatus::end_of_file) break;
            check_kernel_record(in, "DROP");
            if (first <= 0) break;
            if (step == 0) step = 1;
            for (std::int32_t n = first; step > 0 ? n <= last : n >= last; n += step) {
                const std::int32_t k = find_member(n);
                values[static_cast<std::size_t>(k - 1)] = r1;
                values[static_cast<std::size_t>(pass_layout().nstab + k - 1)] = r2;
            }
        }
    }
    for (std::int32_t m = 1; m <= pass_layout().nstab; ++m) {
        fetch_member(m);
        analysis::MemberRecord& r = analysis::working_slot();
        word(r.INDA, 1) = codes[static_cast<std::size_t>(m - 1)];
        word(r.INDA, 11) = codes[static_cast<std::size_t>(pass_layout().nstab + m - 1)];
        word(r.IND5, 37) = values[static_cast<std::size_t>(m - 1)];
        word(r.IND5, 38) = values[static_cast<std::size_t>(pass_layout().nstab + m - 1)];
        store_member(m);
    }
}

}  // namespace

void set_profile_values_hook(ProfileValuesHook hook) { profile_hook() = hook; }

double member_angle(double dx, double dz) {
    if (dx == 0.0 && dz == 0.0) {
        NumberRecord(kMemberLengthZero, 4).write();
        run_status(kMemberLengthZero);
        return 0.0;
    }
    if (dx == 0.0) return dz > 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    if (dz == 0.0) return dx < 0.0 ? std::numbers::pi : 0.0;
    return -std::atan2(dz, dx);
}

ConcreteStrengths material_constants(const analysis::MemberRecord& r) {
    const std::int32_t code = word(r.indn, 2);
    if (code < 0 || code > 3) stop_with(kMaterialCodeUnknown, word(r.indn, 1));
    ConcreteStrengths s;
    if (code != 2) return s;
    static constexpr std::array<std::int32_t, 5> design{105, 175, 230, 270, 300};
    static constexpr std::array<std::int32_t, 3> yield{22, 42, 50};
    const std::int32_t grade = static_cast<std::int32_t>(real_word(r.indn, 3) + 0.1f);
    const std::int32_t steel = word(r.indn, 4);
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

void check_member_stiffness(const analysis::MemberRecord& r, std::int32_t member_number, std::int32_t beam_number) {
    const double e = word(r.IND4, 2);
    const double ea = e * word(r.IND4, 1);
    const double ei = e * word(r.IND4, 3);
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
        {"E-Modul", word(r.IND4, 2) / 1000.0, true},
        {"Querschnittsfläche A", word(r.IND4, 6), true},
        {"Trägheitsmoment I", word(r.IND4, 8), true},
        {"Querschnittsfläche A am Stabende", word(r.IND4, 11), true},
        {"Trägheitsmoment I am Stabende", word(r.IND4, 13), true},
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

void read_kernel_nodes() {
    AnalysisBlocks& b = analysis_blocks();
    const analysis::PassArrays& a = pass_layout().arrays;
    std::fill_n(&work_array().real(a.KOOR), 3 * pass_layout().nkn, 0.0);
    b.largest_node_number = 0;
    find_kernel_chapter("KOOR", true);
    common::RecordReader in(kernel_input());
    std::int32_t entered = 0;
    for (;;) {
        std::int32_t first = -1, last = 0, step = 0;
        double x = 0.0, z = 0.0, ddx = 0.0, ddz = 0.0;
        in.read_record(first, last, step, x, z, ddx, ddz);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "KOOR");
        if (first < 0) break;
        for (std::int32_t n = first;;) {
            if (entered >= b.allg_node_count) {
                // KNNR holds the node count of ALLG; more nodes would overwrite the lists behind it.
                NumberRecord(kTooManyNodes, 4).integer(n, 6).integer(b.allg_node_count, 6).write();
                run_status(kTooManyNodes);
            }
            work_array().integer(a.KNNR + entered++) = n;
            const std::int32_t p = node_position(n, pass_layout().nknot);
            if (p >= 0) {
                koor(p, 1) = x;
                koor(p, 2) = z;
            }
            b.largest_node_number = std::max(b.largest_node_number, n);
            x += ddx;
            z += ddz;
            if (step == 0) break;
            n += step;
            if (step > 0 ? n > last : n < last) break;
        }
    }
}

void renumber_model_nodes() {
    AnalysisBlocks& b = analysis_blocks();
    WorkArray& wa = work_array();
    // 1. The member pairs of positions.
    find_kernel_chapter("SYST", true);
    common::RecordReader in(kernel_input());
    std::vector<std::int32_t> pairs;
    pairs.reserve(2 * static_cast<std::size_t>(pass_layout().nel));
    std::int32_t largest_position = -1, largest_node = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> ends(static_cast<std::size_t>(pass_layout().nstab) + 1);
    for (std::int32_t i = 1; i <= pass_layout().nstab; ++i) {
        std::int32_t n1 = 0, n2 = 0, na = 0, nb = 0;
        in.read_record(n1, n2, na, nb);
        check_kernel_record(in, "SYST");
        in.begin_record();
        in.end_record();
        check_kernel_record(in, "SYST");
        const std::int32_t pa = node_position(na, pass_layout().nknot);
        const std::int32_t pb = node_position(nb, pass_layout().nknot);
        if (pa < 0) stop_with(kStartNodeUnknown, na);
        if (pb < 0) stop_with(kEndNodeUnknown, nb);
        largest_position = std::max({largest_position, pa, pb});
        largest_node = std::max({largest_node, na, nb});
        pairs.push_back(pa);
        pairs.push_back(pb);
        ends[static_cast<std::size_t>(i)] = {pa, pb};
    }
    b.input_node_count = pass_layout().nknot;
    b.largest_member_node = largest_node;

    // 3. Intermediate nodes and the segment pairs, in the order of the segment elements.
    if (b.haunched_members + b.bedded_members > 0) {
        for (std::int32_t p = pass_layout().nknot; p < pass_layout().nkn; ++p)
            inkno(p) = largest_node + (p - pass_layout().nknot) + 1;
        std::vector<std::pair<std::int32_t, std::int32_t>> segmented;  // (first element, member)
        for (std::int32_t k = 1; k <= pass_layout().nstab; ++k) {
            if (ISEG(k) > 0) segmented.emplace_back(ISEG(k), k);
        }
        std::sort(segmented.begin(), segmented.end());
        std::int32_t counter = largest_position;
        for (const auto& [first, k] : segmented) {
            const std::int32_t n = NSEG(k);
            std::int32_t from = ends[static_cast<std::size_t>(k)].first;
            for (std::int32_t s = 1; s <= n; ++s) {
                const std::int32_t to = s == n ? ends[static_cast<std::size_t>(k)].second : ++counter;
                if (from < 0) stop_with(kSegmentStartNegative, from);
                if (to < 0) stop_with(kSegmentEndNegative, to);
                pairs.push_back(from);
                pairs.push_back(to);
                from = to;
            }
        }
    }

    // 4. The new order.
    const std::int32_t nodes = pass_layout().nkn;
    const std::int32_t elements = static_cast<std::int32_t>(pairs.size() / 2);
    analysis::NodeAdjacency adjacency;
    analysis::build_node_adjacency(nodes, pairs, elements, 2, adjacency);
    const analysis::NodeNumbering numbering =
        analysis::renumber_nodes(adjacency, nodes, static_cast<std::int32_t>(analysis::RenumberCriterion::profile), 0);
    if (phase_trace_enabled()) {
        std::vector<std::int32_t> incoming(static_cast<std::size_t>(nodes));
        for (std::int32_t p = 0; p < nodes; ++p) incoming[static_cast<std::size_t>(p)] = p;
        phase_count("nwk_incoming", analysis::skyline_size(pairs, incoming));
    }

    // 5. Move the node numbers, coordinates and supports to their new positions.
    if (static_cast<std::int32_t>(numbering.old_by_new.size()) != nodes) return;
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(nodes));
    std::vector<double> coords(3 * static_cast<std::size_t>(nodes)), supports(3 * static_cast<std::size_t>(nodes));
    for (std::int32_t p = 0; p < nodes; ++p) {
        numbers[static_cast<std::size_t>(p)] = inkno(p);
        for (int w = 1; w <= 3; ++w) {
            coords[static_cast<std::size_t>(3 * p + w - 1)] = koor(p, w);
            supports[static_cast<std::size_t>(3 * p + w - 1)] = fest(p, w);
        }
    }
    for (std::int32_t i = 0; i < nodes; ++i) {
        const std::int32_t old = numbering.old_by_new[static_cast<std::size_t>(i)];
        inkno(i) = numbers[static_cast<std::size_t>(old)];
        for (int w = 1; w <= 3; ++w) {
            koor(i, w) = coords[static_cast<std::size_t>(3 * old + w - 1)];
            fest(i, w) = supports[static_cast<std::size_t>(3 * old + w - 1)];
        }
    }
    (void)wa;
}

void stb05() {
    AnalysisBlocks& b = analysis_blocks();
    const analysis::PassArrays& a = pass_layout().arrays;
    analysis::KernelState& ks = analysis::kernel_state();
    frame_picture() = FramePicture{};

    read_kernel_nodes();                                              // 1
    read_supports();                                                  // 2
    renumber_model_nodes();                                           // 3
    std::fill_n(&work_array().integer(a.MHT), pass_layout().neq, 0);  // 4

    // 5. Steel factors.
    std::tie(b.gamma188, b.has188) = steel_factor("$188");
    std::tie(b.factor105, b.has105) = steel_factor("$105");
    ks.din18800 = find_kernel_chapter("$188", false) ? 1 : 0;

    member_loop();       // 6-7
    stvou(2);            // 8
    build_load_rows();   // 9
    read_drop_values();  // 10

    ks.nldst = b.absc_rows;
    ks.nldkn = b.knot_rows;
    ks.nldsv = b.stue_rows;
    ks.nlf = b.largest_load_case;
    // Record numbers of move_element_record (its layout starts at row_data), not work-array indices.
    ks.arrays.member_loads = b.first_absc_row;
    ks.arrays.node_loads = b.first_knot_row;
    ks.arrays.support_displacements = b.first_stue_row;
}

}  // namespace calc::run
