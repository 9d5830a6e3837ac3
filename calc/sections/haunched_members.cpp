#include "calc/sections/haunched_members.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/run/base/row_max_table.h"
#include "calc/run/base/vector_helpers.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/screen/frame_picture.h"
#include "calc/run/model/model_build.h"
#include "calc/run/base/work_array.h"
#include "calc/run/base/work_records.h"
#include "calc/sections/haunch.h"
#include "calc/sections/standard_shapes.h"

namespace calc::sections {

namespace {

using analysis::word;
using run::analysis_blocks;

constexpr std::int32_t kVoutBlock = 12;

// Reads the 11 shape values of one VOUT record.
void read_shape(common::RecordReader& in, ShapeValues& values) {
    in.begin_record();
    for (double& v : values) in.read(v);
    in.end_record();
    run::check_kernel_record(in, "VOUT");
}

// One VOUT entry: member number, shape class, segment count, shape values at both ends.
struct VoutEntry {
    std::int32_t member = 0;
    std::int32_t shape_class = 0;
    std::int32_t segments = 0;
    ShapeValues start{}, end{};
};

// Calls `take` for every entry of chapter VOUT in file order (none without the chapter); the
// chapter ends at a member number of 0 or less.
template <typename Take>
void for_each_vout_entry(Take take) {
    if (!run::find_kernel_chapter("VOUT", false)) return;
    common::RecordReader in(run::kernel_input());
    for (;;) {
        VoutEntry entry;
        in.read_record(entry.member, entry.shape_class, entry.segments);
        if (in.status() == common::RecordStatus::end_of_file) return;
        run::check_kernel_record(in, "VOUT");
        if (entry.member <= 0) return;
        read_shape(in, entry.start);
        read_shape(in, entry.end);
        take(entry);
    }
}

// The segment elements of member k.
void build_segments(std::int32_t k, std::int32_t shape_class, bool haunched, const ShapeValues& S,
                    const ShapeValues& E, std::int32_t& q) {
    run::AnalysisBlocks& b = analysis_blocks();
    const std::int32_t n = run::NSEG(k);
    const std::int32_t first = run::ISEG(k);
    const HaunchContext context = current_haunch_context();
    std::int32_t previous_end = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        run::fetch_member(k);
        analysis::MemberRecord& r = run::member_slot();
        const double xsi = (i - 0.5) / n;
        if (haunched) {
            word(r.INDA, 6) = shape_class;
            word(r.INDA, 15) = shape_class;
            stvou2(r, S, E, word(r.indn, 2) == 1 ? shape_class : -shape_class, xsi, context);
        }

        const double xa = word(r.DLTW, 3), za = word(r.DLTW, 4);
        const double dx = (word(r.DLTW, 5) - xa) / n;
        const double dz = (word(r.DLTW, 6) - za) / n;
        word(r.DLTW, 3) = xa + (i - 1) * dx;
        word(r.DLTW, 4) = za + (i - 1) * dz;
        word(r.DLTW, 5) = xa + i * dx;
        word(r.DLTW, 6) = za + i * dz;
        word(r.DLTW, 1) = dx;
        word(r.DLTW, 2) = dz;
        word(r.DLTW, 7) = dx;
        word(r.DLTW, 8) = dz;
        const double l = std::sqrt(dx * dx + dz * dz);
        word(r.IND3, 3) = l;
        word(r.IND3, 4) = l;

        if (n > 1) {
            const double a = l * n * word(r.INDG, 10);
            double position = 0.0;
            const std::int32_t code = segment_joint_code(word(r.INDA, 2), i, n, l, a, position);
            word(r.INDA, 2) = code;
            const bool hinge = code == 2 || code == 3 || code == 6;
            word(r.INDG, 10) = hinge ? position : 0.0;
            word(r.INDG, 12) = hinge ? 1.0 : 0.0;
        }
        word(r.INDG, 16) = word(r.INDA, 2) + 0.05;

        const std::int32_t member_end = word(r.INDA, 4);
        if (i > 1) word(r.INDA, 3) = previous_end;
        if (i < n) word(r.INDA, 4) = ++q;
        else word(r.INDA, 4) = member_end;
        previous_end = word(r.INDA, 4);

        const std::int32_t pa = run::node_position(word(r.INDA, 3), b.node_count);
        const std::int32_t pe = run::node_position(word(r.INDA, 4), b.node_count);
        for (std::int32_t d = 1; d <= 3; ++d) {
            word(r.LM, d) = 3 * pa + d;
            word(r.LM, 3 + d) = 3 * pe + d;
        }
        analysis::column_heights(run::analysis_arrays().MHT, 6, r.LM);
        run::check_member_stiffness(r, run::ISTNR(k), analysis::rowmax_get_first(k - 1));
        run::store_member(first + i - 1);
    }
}

}  // namespace

HaunchContext current_haunch_context() {
    const run::AnalysisBlocks& b = analysis_blocks();
    return {b.mode_abs == 22 && b.cracked_steps > 0};
}

void stvou1() {
    run::AnalysisBlocks& b = analysis_blocks();
    b.node_count = b.iakn;
    b.element_count = b.iast;
    b.haunched_members = 0;
    for (std::int32_t k = 1; k <= b.iast; ++k) {
        run::IVOUT(k) = run::IBETT(k) = run::ISEG(k) = run::IVNR(k) = 0;
        run::NSEG(k) = 4;
    }
    std::int32_t e = b.iast;
    for_each_vout_entry([&](const VoutEntry& entry) {
        b.haunched_members += 1;
        const std::int32_t k = run::find_member(entry.member);
        // A second entry of a member would leave the segments of the first without values.
        if (run::IVOUT(k) != 0) run::reject_kernel_input("VOUT", "Stab " + std::to_string(entry.member) + " zweimal");
        run::IVOUT(k) = run::ISEG(k) = e + 1;
        run::IVNR(k) = b.haunched_members;
        if (entry.segments > 0) run::NSEG(k) = entry.segments;
        e += run::NSEG(k);
        b.node_count += run::NSEG(k) - 1;
        b.element_count += run::NSEG(k);
    });

    run::find_kernel_chapter("SYST", true);
    b.bedded_members = 0;
    b.foundation = 0;
    common::RecordReader in(run::kernel_input());
    for (std::int32_t i = 1; i <= b.iast; ++i) {
        std::array<std::int32_t, 5> ints{};
        std::array<float, 20> values{};  // field 6, then section values 1..19
        in.begin_record();
        for (auto& v : ints) in.read(v);
        for (auto& v : values) in.read(v);
        in.end_record();
        run::check_kernel_record(in, "SYST");
        float first = 0.0f;
        in.read_record(first);
        run::check_kernel_record(in, "SYST");
        const float c = values[13];
        const std::int32_t m = static_cast<std::int32_t>(values[14] + 0.2f);
        if (c > 0.001f) b.foundation = 1;
        if (std::fabs(c) > 0.001f && run::IVOUT(i) == 0) {
            b.bedded_members += 1;
            run::IBETT(i) = run::ISEG(i) = e + 1;
            if (m > 0) run::NSEG(i) = m;
            e += run::NSEG(i);
            b.node_count += run::NSEG(i) - 1;
            b.element_count += run::NSEG(i);
        }
    }
}

void stvou(std::int32_t izw) {
    if (izw != 2) {
        stvou1();
        return;
    }
    run::AnalysisBlocks& b = analysis_blocks();
    run::WorkArray& wa = run::work_array();
    std::int32_t q = b.largest_member_node;
    std::int32_t h = 0;
    for_each_vout_entry([&](const VoutEntry& entry) {
        const std::int32_t k = run::find_member(entry.member);
        if (k <= run::kPictureCapacity) {
            run::FramePicture& picture = run::frame_picture();
            picture.height_start[static_cast<std::size_t>(k - 1)] = run::picture_height(0.01 * entry.start[1]);
            picture.height_end[static_cast<std::size_t>(k - 1)] = run::picture_height(0.01 * entry.end[1]);
        }
        ++h;
        const std::int32_t start = run::analysis_arrays().VWERT + kVoutBlock * (2 * h - 2);
        for (std::int32_t j = 0; j < 11; ++j) {
            wa.real(start + j) = entry.start[static_cast<std::size_t>(j)];
            wa.real(start + kVoutBlock + j) = entry.end[static_cast<std::size_t>(j)];
        }
        wa.real(start + 11) = entry.shape_class + 0.1;
        wa.real(start + kVoutBlock + 11) = entry.shape_class + 0.1;
        build_segments(k, entry.shape_class, true, entry.start, entry.end, q);
    });
    if (b.bedded_members > 0) {
        const ShapeValues none{};
        for (std::int32_t k = 1; k <= b.iast; ++k) {
            if (run::IBETT(k) > 0) build_segments(k, 0, false, none, none, q);
        }
    }
}

void stvou2(analysis::MemberRecord& r, const ShapeValues& S, const ShapeValues& E, std::int32_t izw, double xsi,
            const HaunchContext& context) {
    const double t = std::clamp(xsi, 0.0, 1.0);
    std::int32_t c = std::abs(izw);
    // An entry without shape values (rolled profiles, general sections) has nothing to
    // interpolate: the member's own start and end blocks serve, as for shape class 0.
    const bool no_shape = std::all_of(S.begin(), S.end(), [](double v) { return v == 0.0; }) &&
                          std::all_of(E.begin(), E.end(), [](double v) { return v == 0.0; });
    if (no_shape) c = 0;
    const bool steel = izw > 0;
    std::array<double, 11> x{}, p{};
    for (std::size_t j = 0; j < 11; ++j) x[j] = S[j] + (E[j] - S[j]) * t;
    auto P = [&](int j) -> double& { return p[static_cast<std::size_t>(j - 1)]; };
    auto X = [&](int j) { return x[static_cast<std::size_t>(j - 1)]; };
    auto Sv = [&](int j) { return S[static_cast<std::size_t>(j - 1)]; };
    auto Ev = [&](int j) { return E[static_cast<std::size_t>(j - 1)]; };
    const std::int32_t type = std::max(1, static_cast<std::int32_t>(word(r.IND4, 32)));

    if (c == 0) {
        haunch_section_values(std::span<double>(r.IND4), t, type);
        return;
    }

    enum class Rule { plain, t_beam, i_shape } rule = Rule::plain;
    if (steel) rule = (c >= 1 && c <= 4) ? Rule::i_shape : Rule::plain;
    else if (c == 2 || c == 3) rule = Rule::t_beam;
    else if (c == 4) rule = Rule::i_shape;

    if (rule == Rule::plain) {
        P(1) = X(1);
        P(2) = X(2);
        if (c == 1) {
            word(r.IND4, 29) = 0.01 * Sv(2);
            word(r.IND4, 30) = 0.01 * Ev(2);
        } else if (c == 5) {
            word(r.IND4, 29) = 0.02 * Sv(1);
            word(r.IND4, 30) = 0.02 * Ev(1);
        }
    } else if (rule == Rule::t_beam) {
        for (int j : {1, 2, 8, 9}) P(j) = X(j);
        word(r.IND4, 29) = 0.01 * Sv(9);
        word(r.IND4, 30) = 0.01 * Ev(9);
    } else {
        const std::int32_t u = static_cast<std::int32_t>(Sv(3) + 0.1);
        if (steel) {
            P(3) = Sv(3);
            P(4) = Sv(4);
            P(5) = u == 4 ? X(5) : Sv(5);
        }
        std::array<double, 12> s{}, e{};
        for (int j : {1, 2, 8, 9, 10, 11}) {
            s[static_cast<std::size_t>(j)] = Sv(j);
            e[static_cast<std::size_t>(j)] = Ev(j);
        }
        if (steel && c == 2 && (u == 3 || u == 4)) {
            for (int j : {1, 10}) {
                s[static_cast<std::size_t>(j)] *= 2.0;
                e[static_cast<std::size_t>(j)] *= 2.0;
            }
        }
        if (steel && c == 3 && u == 1) {
            s[10] *= 2.0;
            e[10] *= 2.0;
        }
        if (steel && c == 4) {
            s[11] -= 2.0 * s[2];
            e[11] -= 2.0 * e[2];
        }
        if (c != 2) {
            if (s[8] == 0.0) s[8] = s[1];
            if (e[8] == 0.0) e[8] = e[1];
            if (s[9] == 0.0) s[9] = s[2];
            if (e[9] == 0.0) e[9] = e[2];
        }
        for (int j : {1, 2, 8, 9, 10, 11}) {
            const auto k = static_cast<std::size_t>(j);
            P(j) = s[k] + (e[k] - s[k]) * t;
        }
        if (!steel) {
            word(r.IND4, 29) = 0.01 * (Sv(2) + Sv(9) + Sv(11));
            word(r.IND4, 30) = 0.01 * (Ev(2) + Ev(9) + Ev(11));
        }
    }

    const MemberShapeValues v = stbqu(izw, p);
    const double A = v.area;

    if (word(r.indn, 2) == 2) {
        auto rho = [&](int j) {
            if (Sv(j) < 0.0 && Ev(j) < 0.0 && A != 0.0) return -X(j) / A * 1.0e-4;
            return 0.01 * X(j);
        };
        word(r.IND5, 3) = rho(3);
        word(r.IND5, 4) = rho(6);
        word(r.IND5, 5) = 0.01 * X(4);
        word(r.IND5, 6) = 0.01 * X(7);
        if (c == 1) {
            double v40 = Sv(8) == 0.0 ? 0.01 * Ev(8) : 0.01 * Sv(8);
            if (A != 0.0) {
                if (Ev(8) < 0.0) v40 = -Ev(8) / A * 1.0e-4;
                if (Sv(8) < 0.0) v40 = -Sv(8) / A * 1.0e-4;
            }
            word(r.IND5, 40) = v40;
        }
    }

    word(r.IND4, 1) = A;
    word(r.IND4, 3) = (!steel && context.use_kept_inertia) ? word(r.IND4, 28) : v.inertia;
    word(r.IND4, 4) = v.inertia;
    word(r.IND4, 5) = A;
    word(r.IND5, 1) = 0.01 * P(1);
    word(r.IND5, 2) = 0.01 * P(2);
    word(r.IND5, 32) = word(r.IND4, 3);
    for (int j = 8; j <= 11; ++j) word(r.IND5, 25 + j) = 0.01 * P(j);
    if (!steel) return;

    word(r.IND4, 6) = A * 1.0e4;
    word(r.IND4, 8) = v.inertia * 1.0e8;
    word(r.IND4, 9) = v.w_top * 1.0e6;
    word(r.IND4, 10) = v.w_bottom * 1.0e6;
    const double w_limit = std::min({1.25 * v.w_top, 1.25 * v.w_bottom, v.w_plastic});
    word(r.IND4, 18) = w_limit * 1.0e6;
    word(r.IND4, 19) = w_limit * 1.0e6;
    for (int j = 6; j <= 10; ++j) word(r.IND4, j + 5) = word(r.IND4, j);
    word(r.IND4, 20) = word(r.IND4, 18);
    word(r.IND4, 21) = word(r.IND4, 19);

    haunch_section_values(std::span<double>(r.IND4), t, type);

    // The plastic block and the shear factor; a quotient whose divisor is 0 (a shape without
    // web) keeps the default shear factor 1.5.
    const double hf = P(11) - (P(2) + P(9)) / 2.0;
    auto ratio = [](double num, double den) { return den != 0.0 ? num / den : 1.5; };
    switch (c) {
        case 1:
            word(r.IND5, 1) = A;
            word(r.IND5, 2) = 0.01 * hf;
            word(r.IND5, 3) = 0.01 * P(10);
            word(r.IND5, 4) = w_limit;
            word(r.IND4, 34) = ratio(A, 1.0e-4 * P(11) * P(10));
            break;
        case 2: {
            const std::int32_t u = static_cast<std::int32_t>(Sv(3) + 0.1);
            word(r.IND5, 1) = u == 4 ? 1.0e-4 * (P(8) + 2.0 * P(4)) * P(9) : 1.0e-4 * P(8) * P(9);
            word(r.IND5, 2) = 1.0e-4 * P(1) * P(2);
            word(r.IND5, 3) = 1.0e-4 * P(10) * hf;
            word(r.IND5, 4) = 0.01 * hf;
            word(r.IND4, 34) = ratio(word(r.IND5, 1) + word(r.IND5, 2) + word(r.IND5, 3), word(r.IND5, 3));
            break;
        }
        case 3:
            word(r.IND5, 1) = A;
            word(r.IND5, 2) = 1.0e-4 * P(10) * hf;
            word(r.IND5, 3) = 0.01 * hf;
            word(r.IND4, 34) = ratio(word(r.IND5, 1), word(r.IND5, 2));
            break;
        case 4:
            word(r.IND5, 1) = 1.0e-4 * P(1) * P(2);
            word(r.IND5, 2) = 1.0e-4 * P(10) * P(11);
            word(r.IND5, 3) = 0.01 * P(1);
            word(r.IND4, 34) = 1.5;
            break;
        case 5:
            word(r.IND5, 1) = 0.01 * (P(1) + P(2));
            word(r.IND5, 2) = 0.01 * (P(1) - P(2));
            word(r.IND5, 3) = 0.0;
            word(r.IND5, 4) = 0.0;
            word(r.IND4, 34) = static_cast<double>(1.9f);
            break;
        default:
            break;
    }
}

SegmentLoad split_segment_load(std::int32_t n, double l0, std::int32_t iz, std::int32_t lb,
                               const std::array<double, 4>& a) {
    SegmentLoad out{lb, a};
    const double x0 = (iz - 1) * l0;
    const double x1 = iz * l0;
    constexpr double eps = 0.001;
    switch (lb) {
        case 2: {
            const double q = a[0];
            out = {8, {0.0, q * (iz - 1) / n, l0, q * iz / n}};
            break;
        }
        case 3: {
            const double q = a[0];
            out = {8, {0.0, q * (n - iz + 1) / n, l0, q * (n - iz) / n}};
            break;
        }
        case 4:
        case 5: {
            const double r1 = a[0];
            if (x0 <= r1 && r1 <= x1) {
                out.values = {std::max(r1 - x0 - 0.01, 0.0), a[1], a[2], a[3]};
            } else {
                out.type = -1;
            }
            break;
        }
        case 8: {
            const double start = a[0], qa = a[1], c = a[2], qe = a[3];
            if (start + c < x0 + eps || start > x1 - eps || c < eps) {
                out.type = -1;
                break;
            }
            const double s = (qe - qa) / c;
            const bool before = start < x0;
            const bool after = start + c > x1;
            if (before && after) out.values = {0.0, qa + (x0 - start) * s, l0, qa + (x1 - start) * s};
            else if (before) out.values = {0.0, qa + (x0 - start) * s, start + c - x0, qe};
            else if (after) out.values = {start - x0, qa, x1 - start, qa + (x1 - start) * s};
            else out.values = {start - x0, qa, c, qe};
            break;
        }
        default:
            break;  // 1, 6, 7 and codes outside 1..8 pass unchanged
    }
    return out;
}

SegmentLoad stvou3(std::int32_t member, double l0, std::int32_t iz, std::int32_t lb, const std::array<double, 4>& a) {
    const run::AnalysisBlocks& b = analysis_blocks();
    if ((b.haunched_members == 0 && b.bedded_members == 0) || (run::IVOUT(member) <= 0 && run::IBETT(member) <= 0)) {
        return {lb, a};
    }
    return split_segment_load(run::NSEG(member), l0, iz, lb, a);
}

std::int32_t segment_joint_code(std::int32_t j, std::int32_t i, std::int32_t n, double l, double a,
                                double& hinge_position) {
    const double eps = 1.0e-9 * std::max(l, 1.0);
    auto le = [&](double x, double y) { return x <= y + eps; };
    const bool first = i == 1;
    const bool last = i == n;
    const bool on = le((i - 1) * l, a) && le(a, i * l);
    std::int32_t code = 0;
    switch (j) {
        case 1: code = last ? 1 : 0; break;
        case 2: code = on ? 2 : 0; break;
        case 3:
            if (first) code = le(a, l) ? 2 : 0;
            else if (last) code = le((n - 1) * l, a) ? 3 : 1;
            else code = on ? 2 : 0;
            break;
        case 4: code = first ? 4 : 0; break;
        case 5: code = first ? 4 : (last ? 1 : 0); break;
        case 6:
            if (first) code = le(a, l) ? 6 : 4;
            else if (last) code = le((n - 1) * l, a) ? 2 : 0;
            else code = on ? 2 : 0;
            break;
        default: code = 0; break;
    }
    const bool hinge = code == 2 || code == 3 || code == 6;
    hinge_position = hinge && l > 0.0 ? (a - (i - 1) * l) / l : 0.0;
    return code;
}

}  // namespace calc::sections
