/*
 * Finishes a result of one pass. stb46 optionally writes the displacement and reaction records,
 * counts the buckling members and turns the local deflections at the result points into total
 * transverse displacements. With mode >= 1 it also keeps their envelope and settles the design
 * words by kernel mode. print_hinge_points walks every member, or each element record of a divided
 * member, and writes one line per plastic hinge. The lines go to the listing in mode 1, where they
 * are also counted and sign-checked, and to the given stream otherwise; stb46 calls it in mode 1
 * for kernel modes 1 and 21.
 */
#include "calc/analysis/result_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/analysis/assembly.h"
#include "calc/analysis/member_element.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::model;

namespace {

// Material number of steel in the indn material word, beside material_code::concrete.
constexpr std::int32_t kMaterialSteel = 1;

// Sets a word to +0.0, storing only when it holds other bits: the design words of a record that
// are still the zeros of fresh memory are then only read, so that their pages (which nothing
// else writes in a run without design) stay the shared page of zeros instead of taking memory.
void clear_word(double& w) {
    // Comparing the bits rather than the value also rewrites -0.0, which compares equal to 0.0 but
    // has its sign bit set.
    if (std::bit_cast<std::uint64_t>(w) != 0) w = 0.0;
}

}  // namespace

void stb46(Pass& pass, const PassVectors& v, std::int32_t mode, std::int32_t envelope, std::int32_t rec) {
    KernelState& ks = pass.ks;
    // Forgets the profile read last, so the first section lookup of this step starts from none;
    // this happens even when the mode asks for nothing else.
    ks.remembered_profile = 0;
    if (mode <= -2) return;
    run::base::WorkArray& wa = pass.wa;
    const std::span<const double> res0 = v.res0;
    // Record rec takes the displacements res0 and record rec + 1 the vector last; both are written
    // only with mode >= 1 and a positive record number.
    if (mode >= 1 && rec > 0) {
        run::base::da_position(kPassRecordUnit, rec);
        run::base::da_write_words(kPassRecordUnit, rec, 0, res0, kDisplacementRecordKey);
        run::base::da_position(kPassRecordUnit, rec + 1);
        run::base::da_write_words(kPassRecordUnit, rec + 1, 0, v.last, kReactionRecordKey);
    }

    // Counted afresh each call: members with a buckling option above 0 and a positive Euler load.
    ks.nknick = 0;
    for (std::int32_t n = 1; n <= ks.nstab; ++n) {
        const MemberRecord& r = pass.member_record(pass.member_in_order(n));
        if (word(r.indn, indn_word::buckling_option) > 0 && real_word(r.indn, indn_word::euler_load) > 0.0f)
            ++ks.nknick;
    }

    for (std::int32_t n = 1; n <= ks.nstab; ++n) {
        const std::int32_t m = pass.member_in_order(n);
        MemberRecord& r = pass.member_record(m);
        // A divided member is one whose IEL1 entry is positive, read only when the IEL1 array
        // exists.
        const bool divided = ks.arrays.IEL1 > 0 && wa.integer(ks.arrays.IEL1 + m - 1) > 0;
        const double alpha = word(r.IND3, ind3_word::angle);
        const double length = word(r.IND3, ind3_word::chord_length);
        const auto node = [&](std::int32_t number) { return node_list_position(pass, number, ks.nkn); };
        // Transverse (z) displacement of each end node in member axes, from the member angle and
        // that end's own axis angle.
        const double wa_ = displacement_in_member_axes(res0, node(word(r.INDA, inda_word::start_node)), alpha,
                                                       word(r.end_nodes, end_nodes_word::start_axis_angle))
                               .z;
        const double we_ = displacement_in_member_axes(res0, node(word(r.INDA, inda_word::end_node)), alpha,
                                                       word(r.end_nodes, end_nodes_word::end_axis_angle))
                               .z;
        // Rigid end lengths as fractions of the chord; the result points lie between them.
        const double xa = word(r.IND5, ind5_word::rigid_start) / length;
        const double xe = word(r.IND5, ind5_word::rigid_end) / length;
        // The tenth points between the rigid ends, then the point of the field extreme.
        for (std::int32_t i = point_word::start; i <= point_word::end + 1; ++i) {
            const bool tenth = i <= point_word::end;
            const std::int32_t t = tenth ? i : point_word::field_extreme;
            // Example: xa = xe = 0.1 and i - 1 = 5 give 0.1 + 5 * 0.8 / 10 = 0.5, the middle of
            // the chord; the last pass uses the relative position of the field extreme instead.
            const double x =
                (tenth ? xa + (i - 1) * (1.0 - xa - xe) / 10.0 : word(r.INDG, indg_word::extreme_position)) * length;
            // For an undivided member the chord line between the end displacements is added to the
            // local deflection, e.g. wa_ = 2, we_ = 4 at x = length/2 adds 3; a divided member
            // keeps its word as it is. The total replaces the word.
            const double w = divided ? word(r.PKTW, t) : wa_ + word(r.PKTW, t) + x * (we_ - wa_) / length;
            word(r.PKTW, t) = w;
            // Modes -1 and 0 end here, with only the point displacements updated.
            if (mode < 1) continue;
            if (envelope > 0) {
                // The largest and the smallest 1000 w of the point so far.
                const double v = 1000.0 * w;
                double& high = word(r.asxx, asxx_word::displacement_envelope + pair_word::maximum(i));
                double& low = word(r.asxx, asxx_word::displacement_envelope + pair_word::minimum(i));
                if (v > high) high = v;
                if (v < low) low = v;
            }
            // Kernel modes 0, 1, 20 and 21 clear the design words of members that are not
            // concrete. Steel loses its evri words only when din18800 is 0, and a negative second
            // iag word is set to 0 while a positive one stays.
            if (ks.kmode == 0 || ks.kmode == 1 || ks.kmode == 20 || ks.kmode == 21) {
                std::int32_t entry = 0;
                section_values_at_point(pass, r, entry, m, x / length);
                const std::int32_t material = word(r.indn, indn_word::material);
                if (material != material_code::concrete) {
                    clear_word(word(r.evqs, i));
                    clear_word(word(r.evqs, np + i));
                    if (material == kMaterialSteel && ks.din18800 == 0) {
                        clear_word(word(r.evri, i));
                        clear_word(word(r.evri, np + i));
                    }
                    clear_word(word(r.iag, i));
                    if (word(r.iag, np + i) < 0.0) word(r.iag, np + i) = 0.0;
                    clear_word(word(r.evxx, evxx_word::reinforcement + pair_word::bottom(i)));
                    clear_word(word(r.evxx, evxx_word::reinforcement + pair_word::top(i)));
                }
            } else if (ks.kmode == 2) {
                // Kernel mode 2 leaves only the magnitudes of the bottom and top reinforcement.
                double& bottom = word(r.evxx, evxx_word::reinforcement + pair_word::bottom(i));
                double& top = word(r.evxx, evxx_word::reinforcement + pair_word::top(i));
                bottom = std::abs(bottom);
                top = std::abs(top);
            }
        }
    }
    if (mode >= 1 && (ks.kmode == 1 || ks.kmode == 21)) print_hinge_points(pass, 1, run::base::listing());
}

void print_hinge_points(Pass& pass, std::int32_t mode, std::ostream& out) {
    KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    // Only mode 1 recounts nhinge from zero; the other modes leave the count as it is.
    if (mode == 1) ks.nhinge = 0;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(pass, m);
        // A divided member visits its range.count element records with d = 1..n; an undivided one
        // visits its own record once with d = 0.
        const bool divided = range.first != m || (ks.arrays.IEL1 > 0 && wa.integer(ks.arrays.IEL1 + m - 1) > 0);
        const std::int32_t n = divided ? range.count : 1;
        for (std::int32_t d = divided ? 1 : 0; d <= (divided ? n : 0); ++d) {
            const MemberRecord& r = pass.member_record(divided ? range.first + d - 1 : m);
            // The code is stored as a real; adding 1.0001 and truncating gives code + 1, so h = 1
            // means no plastic hinge.
            std::int32_t h = static_cast<std::int32_t>(word(r.INDG, indg_word::plastic_hinge_code) + 1.0001);
            if (h == 1) continue;
            std::int32_t flags = h - 1;
            // A code outside 1..7 is listed as hinges at all three places.
            if (flags < 1 || flags > 7) flags = 7;
            const double chord = word(r.IND3, ind3_word::chord_length);
            const double lm = divided ? n * chord : chord;
            for (std::int32_t j = 1; j <= 3; ++j) {
                // The same bits as the joint code: 4 the start, 2 the span, 1 the end.
                const std::int32_t flag = j == 1 ? 4 : (j == 2 ? 2 : 1);
                if ((flags & flag) == 0) continue;
                double xi = j == 1 ? 0.0 : (j == 2 ? word(r.INDG, indg_word::hinge_position) : 1.0);
                // Maps the element position onto the member, e.g. a span hinge at 0.5 of element d
                // = 2 of n = 4 lies at (1 + 0.5) / 4 = 0.375.
                if (divided) xi = (d - 1 + xi) / n;
                // The hinge triple j (start, span, end): rotation before, moment, rotation after.
                const std::int32_t b = indg_word::triple * (j - 1);
                float x = static_cast<float>(lm * xi);
                const float moment = static_cast<float>(word(r.INDG, b + indg_word::hinge_moment_start));
                // The rotation is listed in thousandths: 1000 times the hinge rotation less the
                // end rotation of the same triple.
                const float phi = static_cast<float>(1000.0 * (word(r.INDG, b + indg_word::hinge_rotation_start) -
                                                               word(r.INDG, b + indg_word::end_rotation_start)));
                if (mode == 1) {
                    const std::int32_t number = pass.external_member(m);
                    // The warning carries the first rowmax value of the member and is also passed
                    // to the run status.
                    if (moment * phi < 0.0f) {
                        run::base::NumberRecord(kHingeSignWarning).integer(rowmax_get_first(m - 1), 5).write();
                        run::base::run_status(kHingeSignWarning);
                    }
                    ++ks.nhinge;
                    // The member numbers of the converted model (10001 ...) take five digits,
                    // which four columns would lose to asterisks.
                    const int width = std::max(4, static_cast<int>(std::to_string(number).size()));
                    run::base::listing() << ' ' << common::format_i(number, width) << common::format_f(x, 8, 2)
                                         << common::format_f(moment, 10, 1) << common::format_f(phi, 10, 4) << "\n";
                } else {
                    std::array<float, 3> row{};
                    std::int32_t number = m;
                    // When a row is found, its first value replaces the member number and x is
                    // shifted by the product of its third and second values.
                    if (rowmax_get_row(m - 1, row.data(), 3) == 1) {
                        number = static_cast<std::int32_t>(row[0]);
                        x += row[2] * row[1];
                    }
                    out << common::format_i(number, 5) << common::format_e(x, 13, 5) << common::format_e(moment, 13, 5)
                        << common::format_e(phi, 13, 5) << "\n";
                }
            }
        }
    }
}

}  // namespace calc::analysis
