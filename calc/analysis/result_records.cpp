#include "calc/analysis/result_records.h"

#include <array>
#include <cmath>

#include "calc/analysis/assembly.h"
#include "calc/analysis/member_element.h"
#include "calc/run/base/kernel_state.h"
#include "calc/run/base/member_record.h"
#include "calc/run/base/row_max_table.h"
#include "calc/analysis/section_values_at_point.h"
#include "calc/run/base/vector_helpers.h"
#include "calc/run/base/listing.h"
#include "calc/run/base/record_file.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/base/work_records.h"
#include "common/records.h"

namespace calc::analysis {

namespace {

constexpr std::int32_t kPassRecordUnit = 10;
constexpr std::int32_t kMaterialSteel = 1;
constexpr std::int32_t kMaterialConcrete = 2;
// asxx word 287 + 2 i: largest, 288 + 2 i: smallest 1000 w of point i so far.
constexpr std::int32_t kEnvelopeBase = 287;

}  // namespace

void stb46(std::int32_t mode, std::int32_t envelope, std::int32_t rec) {
    KernelState& ks = kernel_state();
    ks.remembered_profile = 0;
    if (mode <= -2) return;
    run::WorkArray& wa = run::work_array();
    const std::span<const double> res0 = wa.reals(ks.arrays.res0, ks.neq);
    if (mode >= 1 && rec > 0) {
        run::da_position(kPassRecordUnit, rec);
        run::da_write_words(kPassRecordUnit, rec, 0, res0, kDisplacementRecordKey);
        run::da_position(kPassRecordUnit, rec + 1);
        run::da_write_words(kPassRecordUnit, rec + 1, 0, wa.reals(ks.arrays.LAST, ks.neq), kReactionRecordKey);
    }

    const std::int32_t slot = ks.arrays.member_slot;
    const auto member_in_order = [&](std::int32_t n) {
        return ks.arrays.STNR > 0 ? wa.integer(ks.arrays.STNR + ks.nstab + n - 1) + 1 : n;
    };
    ks.nknick = 0;
    for (std::int32_t n = 1; n <= ks.nstab; ++n) {
        run::fetch_member_record(slot, member_in_order(n));
        const MemberRecord& r = working_slot();
        if (word(r.indn, 9) > 0 && real_word(r.indn, 13) > 0.0f) ++ks.nknick;
    }

    for (std::int32_t n = 1; n <= ks.nstab; ++n) {
        const std::int32_t m = member_in_order(n);
        run::fetch_member_record(slot, m);
        MemberRecord& r = working_slot();
        const bool divided = ks.arrays.IEL1 > 0 && wa.integer(ks.arrays.IEL1 + m - 1) > 0;
        const double alpha = word(r.IND3, 6);
        const double length = word(r.IND3, 4);
        const double wa_ = displacement_in_member_axes(res0, find_index_back(ks.arrays.inkno, 1, ks.nkn, word(r.INDA, 3)),
                                                       alpha, word(r.end_nodes, 1)).z;
        const double we_ = displacement_in_member_axes(res0, find_index_back(ks.arrays.inkno, 1, ks.nkn, word(r.INDA, 4)),
                                                       alpha, word(r.end_nodes, 2)).z;
        const double xa = word(r.IND5, 37) / length, xe = word(r.IND5, 38) / length;
        for (std::int32_t i = 1; i <= 12; ++i) {
            const std::int32_t t = i < 12 ? i : 16;
            const double x = (i < 12 ? xa + (i - 1) * (1.0 - xa - xe) / 10.0 : word(r.INDG, 11)) * length;
            const double w = divided ? word(r.PKTW, t) : wa_ + word(r.PKTW, t) + x * (we_ - wa_) / length;
            word(r.PKTW, t) = w;
            if (mode < 1) continue;
            if (envelope > 0 && i <= 12) {
                const double v = 1000.0 * w;
                double& high = word(r.asxx, kEnvelopeBase + 2 * i);
                double& low = word(r.asxx, kEnvelopeBase + 2 * i + 1);
                if (v > high) high = v;
                if (v < low) low = v;
            }
            if (ks.kmode == 0 || ks.kmode == 1 || ks.kmode == 20 || ks.kmode == 21) {
                std::int32_t entry = 0;
                section_values_at_point(entry, m, x / length);
                const std::int32_t material = word(r.indn, 2);
                if (material != kMaterialConcrete) {
                    word(r.evqs, i) = 0.0;
                    word(r.evqs, 16 + i) = 0.0;
                    if (material == kMaterialSteel && ks.din18800 == 0) {
                        word(r.evri, i) = 0.0;
                        word(r.evri, 16 + i) = 0.0;
                    }
                    word(r.iag, i) = 0.0;
                    if (word(r.iag, 16 + i) < 0.0) word(r.iag, 16 + i) = 0.0;
                    word(r.evxx, 2 * i - 1) = 0.0;
                    word(r.evxx, 2 * i) = 0.0;
                }
            } else if (ks.kmode == 2) {
                word(r.evxx, 2 * i - 1) = std::abs(word(r.evxx, 2 * i - 1));
                word(r.evxx, 2 * i) = std::abs(word(r.evxx, 2 * i));
            }
        }
        run::store_member_record(slot, m);
    }
    if (mode >= 1 && (ks.kmode == 1 || ks.kmode == 21)) print_hinge_points(1, run::listing());
}

void print_hinge_points(std::int32_t mode, std::ostream& out) {
    KernelState& ks = kernel_state();
    run::WorkArray& wa = run::work_array();
    if (mode == 1) ks.nhinge = 0;
    const std::int32_t slot = ks.arrays.member_slot;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(kernel_state(), m);
        const bool divided = range.first != m || (ks.arrays.IEL1 > 0 && wa.integer(ks.arrays.IEL1 + m - 1) > 0);
        const std::int32_t n = divided ? range.count : 1;
        for (std::int32_t d = divided ? 1 : 0; d <= (divided ? n : 0); ++d) {
            run::fetch_member_record(slot, divided ? range.first + d - 1 : m);
            const MemberRecord& r = working_slot();
            std::int32_t h = static_cast<std::int32_t>(word(r.INDG, 13) + 1.0001);
            if (h == 1) continue;
            std::int32_t flags = h - 1;
            if (flags < 1 || flags > 7) flags = 7;
            const double lm = divided ? n * word(r.IND3, 4) : word(r.IND3, 4);
            for (std::int32_t j = 1; j <= 3; ++j) {
                const std::int32_t flag = j == 1 ? 4 : (j == 2 ? 2 : 1);
                if ((flags & flag) == 0) continue;
                double xi = j == 1 ? 0.0 : (j == 2 ? word(r.INDG, 10) : 1.0);
                if (divided) xi = (d - 1 + xi) / n;
                const std::int32_t b = 3 * (j - 1);
                float x = static_cast<float>(lm * xi);
                const float moment = static_cast<float>(word(r.INDG, b + 2));
                const float phi = static_cast<float>(1000.0 * (word(r.INDG, b + 3) - word(r.INDG, b + 1)));
                if (mode == 1) {
                    const std::int32_t number = ks.arrays.STNR > 0 ? wa.integer(ks.arrays.STNR + m - 1) : m;
                    if (moment * phi < 0.0f) {
                        run::NumberRecord(kHingeSignWarning).integer(rowmax_get_first(m - 1), 5).write();
                        run::run_status(kHingeSignWarning);
                    }
                    ++ks.nhinge;
                    run::listing() << ' ' << common::format_i(number, 4) << common::format_f(x, 8, 2)
                                   << common::format_f(moment, 10, 1) << common::format_f(phi, 10, 4) << "\n";
                } else {
                    std::array<float, 3> row{};
                    std::int32_t number = m;
                    if (rowmax_get_row(m - 1, row.data(), 3) == 1) {
                        number = static_cast<std::int32_t>(row[0]);
                        x += row[2] * row[1];
                    }
                    out << common::format_i(number, 5) << common::format_e(x, 13, 5)
                        << common::format_e(moment, 13, 5) << common::format_e(phi, 13, 5) << "\n";
                }
            }
        }
    }
}

}  // namespace calc::analysis
