#include "calc/analysis/linear_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "calc/analysis/assembly.h"
#include "calc/analysis/bottom_top_values.h"
#include "calc/analysis/entry.h"
#include "calc/analysis/kept_factors.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/member_results.h"
#include "calc/analysis/pass_steps.h"
#include "calc/analysis/result_records.h"
#include "calc/analysis/skyline.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::model;

namespace {

constexpr std::int32_t kNameSlotWords = 32;
constexpr std::size_t kNameLength = 32;  // characters of a load-case name, the first of its slot
constexpr std::int32_t kEndOfNames = -999;

[[noreturn]] void stop_after(std::int32_t number) { run::base::fatal_stop(number); }

// Theory code of a linear step inside a pass: 20 and 21 become 0, 22 becomes 2.
std::int32_t linear_theory(std::int32_t ktheo) {
    if (ktheo == 20 || ktheo == 21) return 0;
    if (ktheo == 22) return 2;
    return ktheo;
}

void zero(std::span<double> v) { std::fill(v.begin(), v.end(), 0.0); }

// Whether load case lf has an inclination among its member load records.
bool has_inclinations(Pass& pass, std::int32_t lf) {
    const KernelState& ks = pass.ks;
    for (std::int32_t i = 0; i < ks.nldst; ++i) {
        kernel::ElementValues v;
        kernel::move_element_record(pass, ks.arrays.member_loads + i, v, 1);
        if (v.integers[1] == lf && v.integers[2] == kInclinationLoadType) return true;
    }
    return false;
}

}  // namespace

void read_load_case_names(Pass& pass, NameTables tables) {
    if (!run::model::find_analysis_chapter("LFBZ")) return;
    run::model::KernelInputCursor& input = run::model::analysis_kernel_input();
    KernelState& ks = pass.ks;
    std::int32_t table = ks.arrays.LFBZ;
    bool naming_load_cases = true;
    const run::model::AnalysisBlocks& b = run::model::analysis_blocks();
    std::int32_t slots = run::model::load_case_count(b);
    // One line of the names; false when it ends them.
    const auto take = [&](std::string_view line) {
        // (I5,A32): the number in columns 1 to 5, the name in the 32 columns behind it; a
        // record that holds no number ends the names as the closing number does.
        const std::optional<std::int32_t> read = common::read_fixed_integer(line, 1, 5);
        if (!read) return false;
        const std::int32_t number = *read;
        if (number <= 0) {
            if (tables == NameTables::load_cases || number == kEndOfNames) return false;
            table = ks.arrays.LKBZ;
            slots = b.combinations;
            naming_load_cases = false;
            return true;
        }
        // A load case behind the last one that carries loads has its slot and is computed with
        // zero results; the warning tells the user that its loads are missing.
        const std::int32_t last = naming_load_cases ? b.scanned_load_case : slots;
        if (number > last) {
            run::base::NumberRecord(kNameBehindLastCase).integer(number, 5).integer(last, 5).write();
            run::base::run_status(kNameBehindLastCase);
        }
        if (number > slots) return true;
        const std::string name = common::read_fixed_text(line, 6, kNameLength);
        std::memcpy(pass.wa.integer_bytes(table + (number - 1) * kNameSlotWords), name.data(), name.size());
        return true;
    };
    const run::conversion::KernelLine* line = nullptr;
    while (input.next_line(line)) {
        // The names are fixed columns: each line is read as the file holds it, a key line as
        // its two empty lines and the key.
        const std::string text = run::conversion::format_kernel_line(*input.input, *line);
        std::string_view rest = text;
        for (;;) {
            const std::size_t end = rest.find('\n');
            if (!take(rest.substr(0, end))) return;
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
}

void place_factor_table_and_matrices(Pass& pass) {
    KernelState& ks = pass.ks;
    const run::model::AnalysisBlocks& b = run::model::analysis_blocks();
    ks.nfakt = factor_table_size(std::max({b.scanned_load_case, b.largest_load_case, ks.nlf}), b.imperfection_sets);
    ks.arrays.FAKT = ks.ifree;
    ks.arrays.SKYM = ks.arrays.FAKT + ks.nfakt;
    const std::int64_t next = static_cast<std::int64_t>(ks.arrays.SKYM) + 2 * static_cast<std::int64_t>(ks.nwk);
    if (next + ks.neq > ks.iwend) {
        run::base::NumberRecord(kPassSpaceMessage)
            .integer(std::min<std::int64_t>(next, 2147483647), 10)
            .integer(ks.iwend, 10)
            .write();
        stop_after(kPassSpaceStop);
    }
    ks.ifree = static_cast<std::int32_t>(next);
}

void check_members_for_mode_20(Pass& pass) {
    KernelState& ks = pass.ks;
    if (std::abs(ks.kmodein) != 20) return;
    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        const MemberRecord& r = pass.member_record(k);
        std::int32_t refused = 0;
        if (word(r.indn, indn_word::material) == material_code::concrete && word(r.indn, indn_word::design_option) > 0)
            refused = kConcreteDesignInMode20;
        else if (word(r.INDB, indb_word::foundation_modulus) > 0.0)
            refused = kFoundationInMode20;
        if (refused != 0) {
            run::base::NumberRecord(refused).write();
            stop_after(refused);
        }
    }
}

void init_result_extremes(Pass& pass) {
    KernelState& ks = pass.ks;
    for (std::int32_t k = 1; k <= ks.nstab; ++k) {
        MemberRecord& r = pass.member_record(k);
        for (std::int32_t m = 1; m <= evxx_word::last_extremes; ++m)
            for (std::int32_t p = 1; p <= pair_word::design_points; ++p) {
                word(r.evxx, evxx_word::extremes(m) + pair_word::maximum(p)) = -1.0e10;
                word(r.evxx, evxx_word::extremes(m) + pair_word::minimum(p)) = 1.0e10;
            }
        if (word(r.indn, indn_word::material) == material_code::concrete) {
            for (std::int32_t w = 1; w <= pair_word::design_words; ++w)
                word(r.iag, iag_word::maxima + w) = word(r.iag, iag_word::start_reinforcement + w);
        } else {
            for (std::int32_t w = 1; w <= pair_word::design_words; ++w)
                word(r.evxx, evxx_word::reinforcement + w) = 0.0;
        }
    }
}

void run_load_cases(Pass& pass) {
    KernelState& ks = pass.ks;
    const std::int32_t kept_theory = ks.ktheo, kept_mode = ks.kmode;
    ks.ktheo = linear_theory(ks.ktheo);
    ks.kmode = ks.ktheo;

    const PassVectors v = pass.vectors();
    const std::span<double> last = v.last;
    const std::span<double> res0 = v.res0;
    const std::span<double> res2 = v.res2;
    const std::span<const double> stuv = v.stuv;

    // The stiffness of the linear pass is the same for every load case: it is factorised once and
    // kept while no load case prescribes support displacements (they need K before the supports).
    bool factorised = false;
    const std::int32_t r0 = run::base::da_next_record(kPassRecordUnit);
    // Between the steps only the member results write load records (the foundation pressure).
    const PassLoadRecords kept_load_records(pass);
    for (std::int32_t k = 1; k <= ks.nlf; ++k) {
        ks.iresnr = k;
        ks.lfnr = k;
        ks.kennz = 0;
        std::optional<run::base::PhaseScope> timing(std::in_place, run::base::Phase::loads_and_solution);
        kernel::announce_analysis_step(pass, 18);
        kernel::announce_analysis_step(pass, 3);
        update_member_sections(pass);
        ks.iter = 1;
        ks.iphase = 1;
        std::int32_t lf = k, key = 0;
        read_load_cases(pass, lf, key);
        kernel::announce_analysis_step(pass, -3);
        zero(res0);
        zero(res2.first(static_cast<std::size_t>(std::max(ks.nel, 0))));
        const std::int32_t rec = r0 + 2 * (k - 1);

        // A load case without loads is computed like any other: its results are zero, and its
        // records and result blocks are written, so that every load case of the input has them.
        // A case of inclinations alone (a manual imperfection) is no load case of the first
        // order: it keeps its zero records only.
        if (ks.nlst + ks.nlkn + ks.nlsv == 0 && has_inclinations(pass, k)) {
            run::base::da_write_words(kPassRecordUnit, rec, 0, res0, kDisplacementRecordKey);
            run::base::da_write_words(kPassRecordUnit, rec + 1, 0, last, kReactionRecordKey);
            continue;
        }
        std::copy(last.begin(), last.end(), v.rese.begin());
        kernel::announce_analysis_step(pass, 4);
        draw_load_picture(pass, k);
        kernel::announce_analysis_step(pass, -4);
        kernel::announce_analysis_step(pass, 5);
        const bool displaced = std::any_of(stuv.begin(), stuv.end(), [](double v) { return v != 0.0; });
        std::int32_t error = 0;
        if (factorised && !displaced) {
            stb20(pass, v, kLoadTermsOnly);
            sky_solve(v.skym, v.maxa, last, ks.neq, -1, error, v.fest);
        } else {
            zero(assembled_matrices(v, ks));
            stb20(pass, v, 1);
            sky_solve(v.skym, v.maxa, last, ks.neq, 1, error, v.fest);
            factorised = true;
            run::base::phase_count("factorisations", 1);
        }
        kernel::announce_analysis_step(pass, -5);

        timing.emplace(run::base::Phase::end_forces_and_values);
        kernel::announce_analysis_step(pass, 6);
        stb40(pass, v);
        stb42(pass);
        kernel::announce_analysis_step(pass, -6);
        member_results(pass);
        timing.emplace(run::base::Phase::extracts);
        kernel::announce_analysis_step(pass, 7);
        stb46(pass, v, 1, 0, rec);
        kernel::announce_analysis_step(pass, -7);
        kernel::announce_results(pass, 0, key);
    }

    ks.ktheo = kept_theory;
    ks.kmode = kept_mode;
    init_result_extremes(pass);
    if (ks.kmodein == -22) spread_bottom_top_values(pass);
}

void stbli1(Pass& pass) {
    KernelState& ks = pass.ks;
    const std::int32_t kept_theory = ks.ktheo, kept_mode = ks.kmode;
    ks.ktheo = linear_theory(ks.ktheo);
    ks.kmode = ks.ktheo;
    update_member_sections(pass);
    ks.iter = 1;
    ks.iphase = 1;
    const PassVectors v = pass.vectors();
    const std::span<double> last = v.last;
    const std::span<double> rese = v.rese;
    const std::span<double> res0 = v.res0;
    const std::span<double> res2 = v.res2;
    const auto n = static_cast<std::size_t>(ks.neq);
    zero(assembled_matrices(v, ks));
    zero(res0);
    zero(res2.first(static_cast<std::size_t>(std::max(ks.nel, 0))));
    std::copy(last.begin(), last.end(), rese.begin());
    std::copy(last.begin(), last.end(), rese.begin() + static_cast<std::ptrdiff_t>(n));
    stb20(pass, v, 1);
    std::int32_t error = 0;
    if (pass_steps(pass).first_order_factors.solve(v.skym.first(static_cast<std::size_t>(ks.nwk)), v.maxa, last, ks.neq,
                                                   error, v.fest))
        run::base::phase_count("factorisations", 1);
    stb40(pass, v);
    ks.ktheo = kept_theory;
    ks.kmode = kept_mode;
    std::copy(last.begin(), last.end(), res0.begin());
    std::copy(rese.begin() + static_cast<std::ptrdiff_t>(n), rese.end(), last.begin());
    std::copy(res0.begin(), res0.end(), rese.begin() + static_cast<std::ptrdiff_t>(n));
    zero(res0);
    zero(res2.first(static_cast<std::size_t>(std::max(ks.nel, 0))));
    ks.iter = 1;
}

namespace {

// The symbol of a member load: its code (type + 0.1) and values, by load type 1..8 from the
// load's given values q1..q4; none for another type.
struct MemberLoadSymbol {
    float code = 0.0f;
    std::array<float, 4> values{};
};

std::optional<MemberLoadSymbol> member_load_symbol(std::int32_t load_type, const std::array<float, 4>& q) {
    MemberLoadSymbol s;
    switch (load_type) {
        case 1:
            // A bow imperfection (amplitude second) draws the arc in place of the rectangle.
            s.code = q[1] != 0.0f ? 2.1f : 1.1f;
            s.values = {q[0], q[1], 0.0f, 0.0f};
            break;
        case 2: s = {3.1f, {q[0], 0.0f, 0.0f, 0.0f}}; break;
        case 3: s = {4.1f, {q[0], 0.0f, 0.0f, 0.0f}}; break;
        case 4: s = {5.1f, {q[0], q[1], 0.0f, 0.0f}}; break;
        case 5: s = {6.1f, {q[0], q[1], 0.0f, 0.0f}}; break;
        case 6: s = {7.1f, q}; break;
        case 7: s = {8.1f, {q[0], 0.0f, 0.0f, 0.0f}}; break;
        case 8: s = {9.1f, q}; break;
        default: return std::nullopt;
    }
    return s;
}

}  // namespace

void draw_load_picture(Pass& pass, std::int32_t lc) {
    KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    const std::span<const double> factors = wa.reals(ks.arrays.FAKT, ks.nfakt > 0 ? ks.nfakt : 101);
    const auto belongs = [&](std::int32_t load_case) {
        if (lc > 0) return load_case == lc;
        return load_case >= 1 && load_case <= static_cast<std::int32_t>(factors.size()) &&
               factors[static_cast<std::size_t>(load_case - 1)] != 0.0;
    };
    const auto values_of = [](const kernel::ElementValues& v) {
        std::array<float, 4> q{};
        for (std::size_t k = 0; k < q.size(); ++k) q[k] = static_cast<float>(v.group1[k]);
        return q;
    };
    if (ks.nldst > 0) {
        for (std::int32_t m = 1; m <= ks.nel; ++m) {
            const MemberRecord& r = pass.member_record(m);
            // Picture axes: x, and z' = -z of the model.
            const float dx = static_cast<float>(word(r.DLTW, dltw_word::dx));
            const float dz = -static_cast<float>(word(r.DLTW, dltw_word::dz));
            const float x0 = static_cast<float>(word(r.DLTW, dltw_word::start_x));
            const float z0 = static_cast<float>(word(r.DLTW, dltw_word::start_z));
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length == 0.0f) continue;  // no direction to draw along
            run::base::LineLoadSymbol symbol;
            symbol.length = length;
            symbol.reference = length;
            symbol.cos = dx / length;
            symbol.sin = dz / length;
            symbol.x0 = x0 + dx / 2.0f;
            symbol.z0 = dz / 2.0f - z0;
            // The symbols of one element stack away from its axis.
            float lowest = 0.0f, highest = 0.0f;
            const std::int32_t own = std::min(word(r.INDA, inda_word::load_record_count), lrec_capacity);
            for (std::int32_t i = 1; i <= own; ++i) {
                kernel::ElementValues v;
                kernel::move_element_record(pass, word(r.LREC, i), v, 1);
                if (!belongs(v.integers[1])) continue;
                const std::optional<MemberLoadSymbol> s = member_load_symbol(v.integers[2], values_of(v));
                if (!s) continue;
                symbol.type = s->code;
                symbol.r = s->values;
                kernel::announce_line_load_symbol(pass, symbol, lowest, highest);
            }
        }
    }
    // Node loads and support displacements draw the same arrows at the node.
    const auto node_symbols = [&](std::int32_t first, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) {
            kernel::ElementValues v;
            kernel::move_element_record(pass, first + i, v, 1);
            if (!belongs(v.integers[1])) continue;
            const std::int32_t p = v.integers[0];
            if (p < 0 || p >= ks.nkn) continue;
            const std::array<float, 4> q = values_of(v);
            kernel::announce_node_load_symbol(pass, static_cast<float>(wa.real(ks.arrays.KOOR + 3 * p)),
                                              -static_cast<float>(wa.real(ks.arrays.KOOR + 3 * p + 1)), q[0], q[1],
                                              q[2]);
        }
    };
    if (ks.nldkn > 0) node_symbols(ks.arrays.node_loads, ks.nldkn);
    if (ks.nldsv > 0) node_symbols(ks.arrays.support_displacements, ks.nldsv);
    kernel::announce_picture_done(pass);
}

}  // namespace calc::analysis
