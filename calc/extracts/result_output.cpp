/*
 * Turns the results of a kernel pass into a ResultBlock and into listing tables.
 * write_result_files takes point values of each member at a step matching the system extract, plus
 * displacement and reaction of each listed node, hands the block to the result-block writer and,
 * for combinations, wraps hinge and buckling lines in a keyed block of the lkex stream. It clears
 * the pass's buckling and hinge counters and the members' Euler-load words, so the lkex lines are
 * built before that. write_model_tables lists nodes, supports and members in ascending number
 * order and then updates member section words.
 */
#include "calc/extracts/result_output.h"

#include <sstream>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/analysis/entry.h"
#include "calc/extracts/entry.h"
#include "calc/extracts/model_tables.h"
#include "calc/extracts/result_blocks.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/model/entry.h"

namespace calc::extracts {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::model;

namespace {

// Characters of a name slot (32 integer words, 128 characters) of LFBZ or LKBZ.
constexpr std::int32_t kNameSlotWords = 32;

std::int32_t node_position(kernel::Pass& pass, std::int32_t number) {
    // A negative result means the number is not in the node list; write_result_files then keeps
    // that node's values at zero.
    return node_list_position(pass, number, pass.ks.nkn);
}

}  // namespace

std::string status_load_caption(kernel::Pass& pass) {
    const KernelState& ks = pass.ks;
    const std::int32_t number = std::abs(ks.lfnr);
    const bool combination = ks.iresnr > 100;
    // A combination set with lfnr -3 starts "LK", then the number in a four-character field and ":
    // ".
    std::string caption = combination ? "LK" : "LF";
    std::string digits(4, ' ');
    run::base::int_to_digits(number, digits, -4);
    caption += digits + ": ";
    // Numbers from 99 up get a fixed title instead of a stored name.
    if (number >= 99) {
        caption += combination ? "Knicklast" : "Kriech-Dauerlast";
    } else {
        const std::int32_t table = combination ? ks.arrays.LKBZ : ks.arrays.LFBZ;
        const std::int32_t slots = combination ? run::model::analysis_blocks().combinations
                                               : run::model::load_case_count(run::model::analysis_blocks());
        std::string name(20, ' ');
        // A name is read only when the table exists and the number lies in 1..slots; slot n starts
        // (n-1)*32 words into the table and its first 20 bytes are taken, otherwise the name stays
        // blank.
        if (table > 0 && number >= 1 && number <= slots)
            std::memcpy(name.data(), pass.wa.integer_bytes(table + (number - 1) * kNameSlotWords), 20);
        caption += name;
    }
    // Padded or cut to exactly 30 characters, the width the picture writer pads captions to.
    caption.resize(30, ' ');
    return caption;
}

std::array<double, 11> member_point_values(kernel::Pass& pass, const MemberRecord& r, std::int32_t kind, std::int32_t i,
                                           bool buckled, std::int32_t start_position, std::int32_t end_position) {
    const KernelState& ks = pass.ks;
    const std::span<const double> res0 = pass.wa.reals(ks.arrays.res0, ks.neq);
    const double alpha = word(r.IND3, ind3_word::angle);
    const analysis::AxisPair a = analysis::displacement_in_member_axes(
        res0, start_position, alpha, word(r.end_nodes, end_nodes_word::start_axis_angle));
    const analysis::AxisPair e = analysis::displacement_in_member_axes(
        res0, end_position, alpha, word(r.end_nodes, end_nodes_word::end_axis_angle));
    const double ua = a.x, da = a.z, ue = e.x, de = e.z;
    // psi is the chord rotation: the difference of transverse end displacements over the length
    // plus the axial elongation.
    const double psi = -(de - da) / (word(r.IND3, ind3_word::length) + ue - ua);
    // With points 1 to 11, t runs 0, 0.1, ... 1; point 6 gives t = 0.5.
    const double t = (i - 1) / 10.0;
    std::array<double, 11> v{};
    v[0] = 1000.0 * (ua + (ue - ua) * t);
    // A buckled member takes w linearly between its ends instead of the stored PKTW value;
    // displacements and rotation are scaled by 1000.
    v[1] = 1000.0 * (buckled ? da + (de - da) * t : word(r.PKTW, i));
    v[2] = 1000.0 * (psi + word(r.PKTP, i));
    v[3] = word(r.PKTN, i);
    v[4] = word(r.PKTQ, i);
    v[5] = word(r.PKTM, i);
    v[6] = word(r.FUND, i);
    // For concrete members of section shape 5 the reinforcement pair is swapped, so values 8 and 9
    // change places; values 7 and 10 are left 0 for the caller.
    const bool swapped = kind == material_code::concrete && word(r.INDA, inda_word::section_shape) == 5;
    const double bottom = word(r.evxx, evxx_word::reinforcement + pair_word::bottom(i));
    const double top = word(r.evxx, evxx_word::reinforcement + pair_word::top(i));
    v[8] = swapped ? bottom : top;
    v[9] = swapped ? top : bottom;
    return v;
}

MemberStiffnessParameters member_stiffness_parameters(kernel::Pass& pass, const MemberRecord& r, std::int32_t k) {
    const KernelState& ks = pass.ks;
    double length = word(r.IND3, ind3_word::chord_length);
    std::array<float, 3> row{};
    // A rowmax row whose second value is positive replaces the chord length.
    if (rowmax_get_row(k - 1, row.data(), 3) == 1 && row[1] > 0.0f) length = row[1];
    MemberStiffnessParameters p;
    // ratio keeps its default unless a combination with |kmode| 22 and a design option has a
    // nonzero uncracked inertia; it is then inertia over uncracked inertia.
    if (ks.iresnr > 100 && std::abs(ks.kmode) == 22 && word(r.indn, indn_word::design_option) > 0 &&
        word(r.IND4, ind4_word::uncracked_inertia) != 0.0)
        p.ratio = word(r.IND4, ind4_word::inertia) / word(r.IND4, ind4_word::uncracked_inertia);
    const double e = word(r.IND4, ind4_word::modulus);
    const auto one_end = [&](double n, double inertia) {
        const double stiffness = e * inertia * p.ratio;
        if (stiffness == 0.0) return 0.0;  // no section values at this end: no parameter
        // L*sqrt(|N|*1e8/|E*I*ratio|), signed like N: L 5, N -100 and E*I*ratio 1e10 give -5.
        const double value = length * std::sqrt(std::abs(n) * 1e8 / std::abs(stiffness));
        return n < 0.0 ? -value : value;
    };
    // The mean of both ends; an end without section values adds 0 but still counts in the halving.
    p.epsilon = (one_end(word(r.PKTN, point_word::start), word(r.IND4, ind4_word::start_inertia_cm)) +
                 one_end(word(r.PKTN, point_word::end), word(r.IND4, ind4_word::end_inertia_cm))) /
                2.0;
    return p;
}

std::int32_t member_point_step(std::int32_t k) {
    // Member k is the k-th segment of the system writer's walk; its step is that segment's step
    // in the conversion's segment table, so that the records fall on the system extract's points.
    const std::vector<std::int16_t>& order = segment_order();
    // Any lookup outside the tables falls back to 10, which with points from 1 keeps only points 1
    // and 11.
    if (k < 1 || static_cast<std::size_t>(k) > order.size()) return 10;
    const std::int32_t segment = order[static_cast<std::size_t>(k - 1)];
    const auto& steps = run::conversion::segment_table().step;
    if (segment < 0 || static_cast<std::size_t>(segment) >= steps.size()) return 10;
    const std::int32_t step = steps[static_cast<std::size_t>(segment)];
    return step > 0 ? step : 10;
}

namespace {

// The lines of a combination's block of lkex.xtr between its opening and closing lines: the
// hinge count and lines, then the buckled members with their normal force, buckling limit
// (share of the Euler load) and Euler load. Built before the result blocks clear the counts.
std::string lkex_block_lines(kernel::Pass& pass, bool buckling_options) {
    const KernelState& ks = pass.ks;
    std::ostringstream out;
    out << common::format_i(ks.nhinge, 5) << '\n';
    if (ks.nhinge > 0) analysis::print_hinge_points(pass, 0, out);
    // Without buckling options the count line reads 0 and no member lines follow.
    const std::int32_t buckled = buckling_options ? ks.nknick : 0;
    out << common::format_i(buckled, 5) << '\n';
    if (buckled <= 0) return out.str();
    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        const MemberRecord& r = pass.member_record(k);
        // Only members with a buckling option and a positive Euler load are listed.
        if (word(r.indn, indn_word::buckling_option) <= 0 || real_word(r.indn, indn_word::euler_load) <= 0.0f) continue;
        const std::int32_t first = rowmax_get_first(k - 1);
        // The number is rowmax's first entry for the member when positive, else the running index
        // k; the admissible share is divided by 100.
        out << common::format_i(first > 0 ? first : k, 5)
            << common::format_e(real_word(r.indn, indn_word::switched_off_compression), 13, 5)
            << common::format_e(real_word(r.indn, indn_word::admissible_share) / 100.0f, 13, 5)
            << common::format_e(real_word(r.indn, indn_word::euler_load), 13, 5) << '\n';
    }
    return out.str();
}

}  // namespace

void write_result_files(kernel::Pass& pass, std::int32_t lkex_unit, std::int32_t comb,
                        ResultExtractFiles* result_files) {
    KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    const run::model::AnalysisBlocks& blocks = run::model::analysis_blocks();
    ResultBlock block;
    // The block id is the first four characters of the run identifier.
    block.id = run::base::run_identifier().substr(0, 4);
    block.iresnr = ks.iresnr;
    block.lfnr = ks.lfnr;
    block.comb = comb;
    block.caption = status_load_caption(pass);
    block.lamb = ks.lamb;
    block.xlfm = blocks.xlfm;
    // nknick 2, member_failure 1 and no hinges give flags 1 + 2 = 3.
    block.flags = (ks.nknick > 0 ? 1 : 0) + (blocks.member_failure > 0 ? 2 : 0) + (ks.nhinge > 0 ? 4 : 0);
    std::ostream* lkex = ks.iresnr > 100 ? analysis::lkex_stream(pass, lkex_unit) : nullptr;
    // Built before nknick and nhinge are zeroed below, because lkex_block_lines reads both.
    const std::string lkex_lines = lkex != nullptr ? lkex_block_lines(pass, blocks.member_failure > 0) : std::string();
    ks.nknick = 0;
    ks.nhinge = 0;

    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        MemberRecord& r = pass.member_record(k);
        const MemberStiffnessParameters sp = member_stiffness_parameters(pass, r, k);
        const bool buckled = real_word(r.indn, indn_word::euler_load) > 0.0f;
        // A positive Euler load marks the member buckled for this block; it is then cleared with
        // its compression word, so a later call sees the member unbuckled.
        if (buckled) {
            word(r.indn, indn_word::euler_load) = 0;
            word(r.indn, indn_word::switched_off_compression) = 0;
        }
        std::int32_t step = member_point_step(k);
        if (step <= 0) step = 10;
        std::int32_t next = 1;
        const std::int32_t start_position = node_position(pass, word(r.INDA, inda_word::start_node));
        const std::int32_t end_position = node_position(pass, word(r.INDA, inda_word::end_node));
        // Only every step-th point is taken: step 3 gives points 1, 4, 7, 10, then 11, since next
        // is capped at 11.
        for (std::int32_t i = point_word::start; i <= point_word::end; ++i) {
            if (i != next) continue;
            ResultBlock::Point point;
            point.values = member_point_values(pass, r, word(r.indn, indn_word::material), i, buckled, start_position,
                                               end_position);
            point.values[7] = sp.epsilon;
            point.values[10] = sp.ratio;
            // Inner points are written twice in the picture; the end points once.
            point.twice = i > point_word::start && i < point_word::end;
            block.points.push_back(point);
            next = std::min(next + step, 11);
        }
    }

    // Nodes of the input node list, in its order.
    const kernel::PassArrays& a = ks.arrays;
    const std::span<const double> res0 = wa.reals(ks.arrays.res0, ks.neq);
    const std::span<const double> last = wa.reals(ks.arrays.LAST, ks.neq);
    for (std::int32_t j = 0; j < blocks.allg_node_count; ++j) {
        const std::int32_t p = node_position(pass, wa.integer(a.KNNR + j));
        std::array<double, 6> node{};
        if (p >= 0) {
            const auto at = [](std::span<const double> v, std::int32_t i) { return v[static_cast<std::size_t>(i)]; };
            // Node p's equations are 3p, 3p+1 and 3p+2; the record puts them in the order 3p,
            // 3p+2, 3p+1, displacements times 1000, reactions as they stand.
            node = {1000.0 * at(res0, 3 * p), 1000.0 * at(res0, 3 * p + 2), 1000.0 * at(res0, 3 * p + 1),
                    at(last, 3 * p),          at(last, 3 * p + 2),          at(last, 3 * p + 1)};
        }
        block.nodes.push_back(node);
    }
    // Without a set, each extract is opened and closed for this block alone.
    const std::int32_t index = result_files ? write_result_files(*result_files, block) : write_result_files(block);
    if (lkex == nullptr) return;
    // The block index in ten columns is the key on both the opening and the closing line.
    const std::string key = common::format_i(index, 10, 10);
    *lkex << "#{" << key << '\n' << lkex_lines << "#}" << key << '\n';
}

void write_model_tables(kernel::Pass& pass) {
    KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    const run::model::AnalysisBlocks& blocks = run::model::analysis_blocks();
    std::ostream& out = run::base::listing();

    // Positions in ascending order of the numbers behind the node and member lists.
    kernel::list_positions(pass.wa, ks.arrays.inkno, ks.arrays.inkno + ks.nkn, ks.nkn);
    kernel::list_positions(pass.wa, ks.arrays.STNR, ks.arrays.STNR + ks.nstab, ks.nstab);
    kernel::announce_analysis_step(pass, 2);

    const std::span<const double> fest = wa.reals(ks.arrays.FEST, ks.neq);
    std::vector<std::int32_t> nodes;
    for (std::int32_t j = 0; j < ks.nkn; ++j) {
        const std::int32_t p = wa.integer(ks.arrays.inkno + ks.nkn + j);
        // Positions out of range and numbers above largest_node_number are skipped; a repeated
        // position is listed once.
        if (p < 0 || p >= ks.nkn) continue;
        const std::int32_t number = wa.integer(ks.arrays.inkno + p);
        if (number < 0 || number > blocks.largest_node_number) continue;
        if (std::find(nodes.begin(), nodes.end(), p) == nodes.end()) nodes.push_back(p);
    }
    for (std::int32_t p : nodes)
        out << node_table_line(wa.integer(ks.arrays.inkno + p), wa.real(ks.arrays.KOOR + 3 * p),
                               wa.real(ks.arrays.KOOR + 3 * p + 1))
            << "\n";
    // A node counts as supported when any of its three FEST values exceeds 1e-5 in magnitude.
    const auto supported = [&](std::int32_t p) {
        for (std::int32_t d = 0; d < 3; ++d)
            if (std::abs(fest[static_cast<std::size_t>(3 * p + d)]) > 1e-5) return true;
        return false;
    };
    for (std::int32_t p : nodes)
        if (supported(p))
            out << support_table_line(wa.integer(ks.arrays.inkno + p), fest[static_cast<std::size_t>(3 * p)],
                                      fest[static_cast<std::size_t>(3 * p + 1)],
                                      fest[static_cast<std::size_t>(3 * p + 2)])
                << "\n";

    for (std::int32_t n = 0; n < ks.nstab; ++n) {
        // The sorted positions are 0-based; m is the 1-based member.
        const std::int32_t m = wa.integer(ks.arrays.STNR + ks.nstab + n) + 1;
        if (m < 1 || m > ks.nstab) continue;
        const std::int32_t number = wa.integer(ks.arrays.STNR + m - 1);
        const analysis::ElementRange range = analysis::member_elements(pass, m);
        float inertia_sum = 0.0f;
        for (std::int32_t e = 0; e < range.count; ++e) {
            const MemberRecord& r = pass.member_record(range.first + e);
            MemberTableLine line;
            line.number = number;
            line.joint_code = word(r.INDA, inda_word::joint_code);
            line.length = word(r.IND3, ind3_word::length);
            // The hinge position is a fraction of the length: 0.25 on length 4 gives an offset of
            // 1.0.
            line.offset = static_cast<float>(word(r.INDG, indg_word::hinge_position) * line.length);
            line.start_node = word(r.INDA, inda_word::start_node);
            line.end_node = word(r.INDA, inda_word::end_node);
            line.area = word(r.IND4, ind4_word::area);
            line.inertia = word(r.IND4, ind4_word::inertia);
            line.e = word(r.IND4, ind4_word::modulus);
            line.foundation = word(r.INDB, indb_word::foundation_modulus);
            line.rigid_start = word(r.IND5, ind5_word::rigid_start);
            line.rigid_end = word(r.IND5, ind5_word::rigid_end);
            MemberPart part = MemberPart::whole;
            // A member made of several elements labels its lines first, middle and last; a single
            // element is whole.
            if (range.count > 1)
                part = e == 0 ? MemberPart::first : (e + 1 == range.count ? MemberPart::last : MemberPart::middle);
            out << member_table_line(line, part) << "\n";
            inertia_sum += static_cast<float>(word(r.IND4, ind4_word::inertia));
        }
        MemberRecord& own = pass.member_record(m);
        // Depths are capped at 2.0, and the mean inertia is the sum over the member's elements
        // divided by their count.
        word(own.IND4, ind4_word::start_depth) = std::min(word(own.IND4, ind4_word::start_depth), 2.0);
        word(own.IND4, ind4_word::end_depth) = std::min(word(own.IND4, ind4_word::end_depth), 2.0);
        word(own.IND5, ind5_word::mean_inertia) = inertia_sum / static_cast<float>(range.count);
    }
    // Runs after the depth and inertia words of every member are set.
    update_member_sections(pass);
}

}  // namespace calc::extracts
