/*
 * Builds the loads of one analysis step in the work array. A factor table is cleared and filled
 * from a single load case or from combination records of the kernel input. The member-load records
 * are then factored and prepared in member axes, with their axial end forces summed into the load
 * vector. Haunch, node-load and support-displacement records are factored after them. read_step
 * drives the free arithmetic functions. StepRecords, owned through PassLoadRecords, keep an index
 * by element and load case plus each element's non-idle records, so a single-case step after one
 * that left other records idle prepares only the cases it needs.
 */
#include "calc/analysis/load_case_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/analysis/kernel_messages.h"
#include "calc/analysis/load_record_index.h"
#include "calc/analysis/member_element.h"
#include "calc/analysis/pass_steps.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace calc::analysis {

using namespace calc::kernel;

std::int32_t factor_table_size(std::int32_t highest_number_named, std::int32_t nschi) {
    // Example: highest 120 with nschi 3 gives max(120, 103, 101) = 120. Highest 50 with nschi -2
    // gives max(50, 100, 101) = 101, because a negative nschi counts as 0.
    return std::max({highest_number_named, 100 + std::max(nschi, 0), 101});
}

std::optional<std::int32_t> set_factors(std::span<double> factors, const FactorRecord& record) {
    // A first value of 0 or less sets nothing and reports nothing.
    if (record.first <= 0) return std::nullopt;
    const std::int64_t first = record.first;
    // Work is done in 64 bits so that first + (count - 1) * step cannot overflow int32.
    const std::int64_t step = record.step == 0 ? 1 : record.step;
    const std::int64_t last = record.first > record.last ? first : record.last;
    // Trip count of a counted loop: a step against the direction runs no time.
    const std::int64_t count = std::max<std::int64_t>(0, (last - first + step) / step);
    if (count == 0) return std::nullopt;
    const std::int64_t size = static_cast<std::int64_t>(factors.size());
    // A negative step reaches first only (last is at least first): the run goes upwards.
    const std::int64_t highest = first + (count - 1) * std::max<std::int64_t>(step, 0);
    // A highest equal to size still fits, because load case k uses entry k - 1. Example with size
    // 10, first 3, step 4 and last 20: count is 21 / 4 = 5 and highest is 19. The result is k = 3
    // + (7 / 4 + 1) * 4 = 11, the first of 3, 7, 11 past the table.
    if (highest > size) {
        // The first number of the run beyond the table.
        const std::int64_t k = first > size ? first : first + ((size - first) / step + 1) * step;
        return static_cast<std::int32_t>(k);
    }
    // Every run is checked before any entry is written, so a run outside the table leaves the
    // table unchanged.
    for (std::int64_t i = 0, k = first; i < count; ++i, k += step)
        factors[static_cast<std::size_t>(k - 1)] = record.factor;
    return std::nullopt;
}

DirectedValue directed_value(std::int32_t load_type, std::int32_t direction_code, double q, double c, double s) {
    // Codes of 1 or less act across the member and have no axial part.
    if (direction_code <= 1) return {q, 0.0};
    // Example with alpha 30 degrees (c ≈ 0.866, s = 0.5) and q 10: code 2 gives across 8.66 and
    // along -5. Code 3 gives across 7.5 and along -4.33. The extra factor c turns an intensity per
    // horizontal projection into one per member length.
    if (direction_code == 2 || load_type == 4) return {c * q, -s * q};
    return {c * c * q, -c * s * q};
}

MemberLoad prepare_member_load(const GivenMemberLoad& g, double F, const LoadElement& el) {
    // Adding 0.2 before truncation keeps a direction stored slightly below a whole number, such as
    // 1.9999, from falling to the code below it.
    const std::int32_t e = static_cast<std::int32_t>(g.direction + 0.2);
    const double c = std::cos(el.angle);
    const double s = std::sin(el.angle);
    const double L = el.length;
    MemberLoad m;
    m.type = g.type;
    const DirectedValue d1 = directed_value(g.type, e, g.q1, c, s);
    switch (g.type) {
        case 1:
            m.r1 = F * d1.across;
            // Only r1 and the axial terms are factored here; r2 takes q2 unless F is 0, and r3 and
            // r4 keep their given values.
            m.r2 = F == 0.0 ? 0.0 : g.q2;
            m.r3 = g.q3;
            m.r4 = g.q4;
            // The axial resultant is split half to each end: with F 2, along 3 and L 4, s1 = s2 =
            // 12 and s3 = s4 = 6.
            m.s1 = m.s2 = F * d1.along * L / 2.0;
            m.s3 = m.s4 = F * d1.along;
            break;
        case 2:
            m.r1 = F * d1.across;
            // The end shares are L/6 at the start and L/3 at the end, together F * along * L / 2;
            // case 3 mirrors them.
            m.s1 = F * d1.along * L / 6.0;
            m.s2 = F * d1.along * L / 3.0;
            m.s4 = F * d1.along;
            break;
        case 3:
            m.r1 = F * d1.across;
            m.s1 = F * d1.along * L / 3.0;
            m.s2 = F * d1.along * L / 6.0;
            m.s3 = F * d1.along;
            break;
        case 4: {
            const DirectedValue d2 = directed_value(g.type, e, g.q2, c, s);
            // r1 keeps the position q1 unfactored, and the value is q2 in the direction code. The
            // axial force is split by lever: with q1 = L/4, s1 takes 3/4 and s2 takes 1/4.
            m.r1 = g.q1;
            m.r2 = F * d2.across;
            m.s1 = F * d2.along * (1.0 - g.q1 / L);
            m.s2 = F * d2.along * g.q1 / L;
            m.s3 = m.s4 = F * d2.along;
            break;
        }
        case 5:
            m.r1 = g.q1;
            m.r2 = -F * g.q2;
            break;
        case 6: {
            // A zero q4 is taken as 1 so the division below is defined.
            const double depth = g.q4 == 0.0 ? 1.0 : g.q4;
            // r2 is the factored mean of q1 and q2, and r1 is their factored difference times q3
            // over the depth. The force n = r2 * area * modulus * q3 becomes equal and opposite
            // end terms.
            m.r2 = F * (g.q1 + g.q2) / 2.0;
            m.r1 = F * g.q3 * (g.q1 - g.q2) / depth;
            const double n = m.r2 * el.area * el.e * g.q3;
            m.s1 = -n;
            m.s2 = n;
            break;
        }
        case 7: m.r1 = F * g.q1; break;
        case 8: {
            const double b = g.q3;
            // A partial trapezoid starts at q1, has length b = q3 and end values q2 and q4, and
            // rest (clipped at 0) is the stretch after it. t1 and t2 lump the axial load at its
            // two ends and are spread to the member ends by lever arms over L. Example with L 10,
            // q1 2, b 4, along 1 at both ends and F 1: t1 = t2 = 2, s1 = (4*2 + 8*2) / 10 = 2.4
            // and s2 = (2*2 + 6*2) / 10 = 1.6, summing to the load's 4.
            const double rest = std::max(0.0, L - g.q1 - g.q3);
            const DirectedValue d2 = directed_value(g.type, e, g.q2, c, s);
            const DirectedValue d4 = directed_value(g.type, e, g.q4, c, s);
            const double t1 = F * (2.0 * d2.along + d4.along) * b / 6.0;
            const double t2 = F * (d2.along + 2.0 * d4.along) * b / 6.0;
            m.s1 = (rest * t2 + (b + rest) * t1) / L;
            m.s2 = (g.q1 * t1 + (b + g.q1) * t2) / L;
            m.r1 = g.q1;
            m.r2 = F * d2.across;
            m.r3 = b;
            m.r4 = F * d4.across;
            m.s3 = F * d2.along;
            m.s4 = F * d4.along;
            break;
        }
        default: break;
    }
    return m;
}

void add_axial_end_forces(std::span<double> load_vector, std::int32_t na, std::int32_t nb, double sin_alpha,
                          double cos_alpha, double s1, double s2) {
    // Kernel node k (0-based) owns entries 3k to 3k+2 as u, phi, w, so k = 1 selects u and k = 3
    // selects w; node 2 touches entries 6 and 8.
    auto at = [&load_vector](std::int32_t node, int k) -> double& {
        return load_vector[static_cast<std::size_t>(3 * node + k - 1)];
    };
    at(na, 1) += cos_alpha * s1;
    at(na, 3) -= sin_alpha * s1;
    at(nb, 1) += cos_alpha * s2;
    at(nb, 3) -= sin_alpha * s2;
}

}  // namespace calc::analysis

// ---- The step on the work array -----------------------------------------------------------------

namespace calc::analysis {

namespace {

// Reads back the layout prepare_record writes: integer 2 is the type, group 2 holds r1..r4 and
// group 3 holds s1..s4.
MemberLoad to_member_load(const kernel::ElementRecordView& v) {
    MemberLoad m;
    m.type = v.integer(2);
    m.r1 = v.group2(0);
    m.r2 = v.group2(1);
    m.r3 = v.group2(2);
    m.r4 = v.group2(3);
    m.s1 = v.group3(0);
    m.s2 = v.group3(1);
    m.s3 = v.group3(2);
    m.s4 = v.group3(3);
    return m;
}

[[noreturn]] void stop_after(std::int32_t number) { run::base::fatal_stop(number); }

[[noreturn]] void stop_outside_table(std::int32_t load_case, std::int32_t size) {
    run::base::NumberRecord(kLoadCaseOutsideFactorTable).integer(load_case, 5).integer(size, 5).write();
    stop_after(kLoadCaseOutsideFactorTable);
}

[[noreturn]] void stop_node_not_found(std::int32_t member, std::int32_t node) {
    run::base::NumberRecord(kElementNodeNotFound).integer(member, 5).integer(node, 5).write();
    stop_after(kElementNodeNotFound);
}

[[noreturn]] void stop_unreadable(const std::string& why) {
    run::base::NumberRecord(kFactorRecordUnreadable).write();
    // The reason follows the number as a text record.
    run::base::write_text_record(why);
    stop_after(kFactorRecordUnreadable);
}

// The factor table as placed: nfakt entries, or the 101 reals of a pass that does not size it.
std::span<double> factor_table(Pass& pass) {
    const KernelState& ks = pass.ks;
    return pass.wa.reals(ks.arrays.FAKT, ks.nfakt > 0 ? ks.nfakt : 101);
}

double factor_of(std::span<const double> factors, std::int32_t load_case) {
    // Load case k reads entry k - 1; 0, negatives and numbers past the size stop with 3670.
    if (load_case < 1 || load_case > static_cast<std::int32_t>(factors.size()))
        stop_outside_table(load_case, static_cast<std::int32_t>(factors.size()));
    return factors[static_cast<std::size_t>(load_case - 1)];
}

// Node loads and support displacements: factored into a vector of the nodes' equations.
std::int32_t factor_node_records(Pass& pass, std::span<const double> factors, std::int32_t first, std::int32_t count,
                                 std::span<double> target) {
    // Each record gets its factor in real1, and group2 gets factor times group1, which is also
    // summed into the node's three equations of target. Integer 2 and real2 are cleared before the
    // record is written back. Returns how many records had a nonzero factor.
    const KernelState& ks = pass.ks;
    std::int32_t counted = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        kernel::ElementValues v;
        kernel::move_element_record(pass, first + i, v, 1);
        const double F = factor_of(factors, v.integers[1]);
        v.real1 = F;
        if (F != 0.0) ++counted;
        const std::int32_t node = v.integers[0];
        // The node is used as a 0-based kernel index here; one outside 0..nkn-1 stops with 3671
        // and member 0.
        if (node < 0 || node >= ks.nkn) stop_node_not_found(0, node);
        for (std::size_t k = 0; k < 3; ++k) {
            v.group2[k] = F * v.group1[k];
            target[static_cast<std::size_t>(3 * node) + k] += v.group2[k];
        }
        v.integers[2] = 0;
        v.real2 = 0.0;
        kernel::move_element_record(pass, first + i, v, -1);
    }
    return counted;
}

}  // namespace

void reset_element_for_step(MemberRecord& r) {
    word(r.INDA, inda_word::joint_code) = static_cast<std::int32_t>(word(r.INDG, indg_word::joint_code));
    // The hinge position is saved before the clearing loop and is rounded through float when it is
    // restored.
    const float hinge_position = static_cast<float>(word(r.INDG, indg_word::hinge_position));
    for (std::int32_t k = 1; k <= indg_word::last_cleared; ++k) word(r.INDG, k) = 0.0;
    // chord_cos is set after the clearing so it is not overwritten by it.
    word(r.INDG, indg_word::chord_cos) = 1.0;
    const std::int32_t code = word(r.INDA, inda_word::joint_code);
    // Only joint codes 2, 3 and 6 get the lock value and the saved position back.
    if (code == 2 || code == 3 || code == 6) {
        word(r.INDG, indg_word::span_hinge_lock) = 1.002;
        word(r.INDG, indg_word::hinge_position) = hinge_position;
    }
    word(r.DLTW, dltw_word::chord_dx) = word(r.DLTW, dltw_word::dx);
    word(r.DLTW, dltw_word::chord_dz) = word(r.DLTW, dltw_word::dz);
    word(r.IND3, ind3_word::chord_rotation) = 0.0;
    word(r.IND3, ind3_word::chord_length) = word(r.IND3, ind3_word::length);
    r.INDZ = {};
}

std::vector<MemberLoad> element_loads(Pass& pass, const MemberRecord& record, FoundationPressure pressure) {
    std::vector<MemberLoad> loads;
    // The count is capped at lrec_capacity so that no read goes past the LREC slots; a negative
    // count reads nothing.
    const std::int32_t count = std::min(word(record.INDA, inda_word::load_record_count), lrec_capacity);
    loads.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 1; i <= count; ++i) {
        const kernel::ElementRecordView v(pass, word(record.LREC, i));
        // Foundation-pressure records are skipped only when left_out is requested.
        if (pressure == FoundationPressure::left_out && v.integer(1) == kFoundationLoadCase) continue;
        loads.push_back(to_member_load(v));
    }
    return loads;
}

namespace {

void read_step(Pass& pass, std::int32_t& lf, std::int32_t& key, run::model::KernelInputCursor& input);

}  // namespace

// Binds to the pass's StepRecords and resets them with kept set, which allows the shortened
// single-case steps and the kept lists. The destructor resets them again, clearing kept, so later
// steps prepare every record.
PassLoadRecords::PassLoadRecords(Pass& pass) : records_(pass_steps(pass).load_records) {
    records_ = StepRecords{};
    records_.kept = true;
}

PassLoadRecords::~PassLoadRecords() { records_ = StepRecords{}; }

std::vector<MemberLoad> load_term_loads(Pass& pass, const MemberRecord& record, std::int32_t element) {
    const KernelState& ks = pass.ks;
    // Below ktheo 10 the list of non-idle records gives the same first-order sums; otherwise every
    // record is taken, and foundation pressure is left out in both cases.
    return ks.ktheo < 10 ? step_element_loads(pass, record, element, FoundationPressure::left_out)
                         : element_loads(pass, record, FoundationPressure::left_out);
}

std::vector<MemberLoad> step_element_loads(Pass& pass, const MemberRecord& record, std::int32_t element,
                                           FoundationPressure pressure) {
    const StepRecords& step = pass_steps(pass).load_records;
    const std::int32_t count = word(record.INDA, inda_word::load_record_count);
    // Falls back to every record when nothing is kept, when the element is outside the lists, or
    // when its current LREC count differs from the count the step noted.
    if (!step.kept || element < 1 || element >= static_cast<std::int32_t>(step.listed.size()) ||
        step.listed[static_cast<std::size_t>(element)].count != count)
        return element_loads(pass, record, pressure);
    const StepRecords::Listed& own = step.listed[static_cast<std::size_t>(element)];
    std::vector<MemberLoad> loads;
    // active[first, last) holds the element's non-idle record positions, in LREC order.
    loads.reserve(static_cast<std::size_t>(own.last - own.first));
    for (std::int32_t p = own.first; p < own.last; ++p) {
        const kernel::ElementRecordView v(pass, step.active[static_cast<std::size_t>(p)]);
        if (pressure == FoundationPressure::left_out && v.integer(1) == kFoundationLoadCase) continue;
        loads.push_back(to_member_load(v));
    }
    return loads;
}

std::int32_t kernel_node(Pass& pass, std::int32_t member, std::int32_t node) {
    const KernelState& ks = pass.ks;
    // A negative position means the node is not among the nkn kernel nodes.
    const std::int32_t index = node_list_position(pass, node, ks.nkn);
    if (index < 0) stop_node_not_found(member, node);
    return index;
}

TransverseEnds transverse_end_displacements(Pass& pass, std::span<const double> res0, const MemberRecord& element,
                                            std::int32_t member) {
    const double alpha = word(element.IND3, ind3_word::angle);
    const std::int32_t na = kernel_node(pass, member, word(element.INDA, inda_word::start_node));
    const std::int32_t nb = kernel_node(pass, member, word(element.INDA, inda_word::end_node));
    // Each end's displacement is turned by the member angle and that end's axis angle, and only
    // its z part (across the member) is kept.
    return {displacement_in_member_axes(res0, na, alpha, word(element.end_nodes, end_nodes_word::start_axis_angle)).z,
            displacement_in_member_axes(res0, nb, alpha, word(element.end_nodes, end_nodes_word::end_axis_angle)).z};
}

void read_load_cases(Pass& pass, std::int32_t& lf, std::int32_t& key) {
    // Reads from where the analysis readers stand; the second overload takes an explicit cursor.
    read_step(pass, lf, key, run::model::analysis_kernel_input());
}

void read_load_cases(Pass& pass, std::int32_t& lf, std::int32_t& key, run::model::KernelInputCursor& input) {
    read_step(pass, lf, key, input);
}

namespace {

// A record of factor 0 whose prepared values are finite adds only zeros of either sign to the
// first-order load terms and to the normal forces of its element, wherever it lies. The
// foundation-pressure records are written by the member results of the step and never idle.
bool idle(const kernel::ElementValues& v, double factor) {
    // A nonzero factor or the foundation case is never idle, so only records of factor 0 with
    // finite prepared values are dropped.
    if (factor != 0.0 || v.integers[1] == kFoundationLoadCase) return false;
    const auto finite = [](double x) { return std::isfinite(static_cast<float>(x)); };
    return std::all_of(v.group2.begin(), v.group2.end(), finite) &&
           std::all_of(v.group3.begin(), v.group3.end(), finite);
}

// The load cases of a nonzero factor, ascending, with the foundation case.
std::vector<std::int32_t> cases_with_factors(std::span<const double> factors) {
    std::vector<std::int32_t> cases;
    for (std::size_t k = 0; k < factors.size(); ++k) {
        const auto load_case = static_cast<std::int32_t>(k + 1);
        if (factors[k] != 0.0 || load_case == kFoundationLoadCase) cases.push_back(load_case);
    }
    if (factors.size() < static_cast<std::size_t>(kFoundationLoadCase)) cases.push_back(kFoundationLoadCase);
    return cases;
}

// The element geometry that the preparation of its loads reads.
struct PreparedElement {
    std::int32_t member = 0;
    std::int32_t na = 0, nb = 0;
    LoadElement element;
    double c = 1.0, s = 0.0;
};

PreparedElement start_element(Pass& pass, MemberRecord& record, std::int32_t closing_first) {
    const KernelState& ks = pass.ks;
    reset_element_for_step(record);
    // Only a combination closed by -1 under ktheo 22 copies the section inertia of a designed
    // element before the geometry is read; single-case steps pass 0.
    if (ks.ktheo == 22 && closing_first == -1 && word(record.INDA, inda_word::design_flag) > 0)
        word(record.IND4, ind4_word::inertia) = word(record.IND5, ind5_word::section_inertia);
    PreparedElement p;
    p.member = word(record.INDA, inda_word::member_number);
    p.na = kernel_node(pass, p.member, word(record.INDA, inda_word::start_node));
    p.nb = kernel_node(pass, p.member, word(record.INDA, inda_word::end_node));
    p.element = {word(record.IND3, ind3_word::length), word(record.IND3, ind3_word::angle),
                 word(record.IND4, ind4_word::area), word(record.IND4, ind4_word::modulus)};
    p.c = std::cos(p.element.angle);
    p.s = std::sin(p.element.angle);
    return p;
}

// Factors and prepares one record (held in v) of an element and adds its axial end forces to
// the load vector; stores it at list place i.
void prepare_record(Pass& pass, std::span<const double> factors, std::int32_t lf, const PreparedElement& e,
                    std::span<double> last, std::int32_t i, kernel::ElementValues& v) {
    KernelState& ks = pass.ks;
    const std::int32_t load_case = v.integers[1];
    const std::int32_t type = v.integers[2];
    const double F = factor_of(factors, load_case);
    v.real1 = F;
    // In a combination, nlst counts records with a nonzero factor. For a single case it counts
    // records of case lf other than inclination records.
    if (lf <= 0 ? F != 0.0 : (load_case == lf && type != kInclinationLoadType)) ++ks.nlst;
    // real2 carries the direction of the record.
    const GivenMemberLoad given{type, v.group1[0], v.group1[1], v.group1[2], v.group1[3], v.real2};
    const MemberLoad prepared = prepare_member_load(given, F, e.element);
    v.group2 = {prepared.r1, prepared.r2, prepared.r3, prepared.r4};
    v.group3 = {prepared.s1, prepared.s2, prepared.s3, prepared.s4};
    if (has_axial_end_forces(type)) add_axial_end_forces(last, e.na, e.nb, e.s, e.c, prepared.s1, prepared.s2);
    // The prepared values go back to the same position, member_loads + i.
    kernel::move_element_record(pass, ks.arrays.member_loads + i, v, -1);
}

// Every record of every element.
void prepare_all_member_loads(Pass& pass, std::span<const double> factors, std::int32_t lf, std::int32_t closing_first,
                              std::span<double> last, StepRecords& step) {
    KernelState& ks = pass.ks;
    // The member-load records, in list order (one pass over the list).
    std::vector<kernel::ElementValues> records(static_cast<std::size_t>(ks.nldst));
    std::vector<LoadRecordIndex::Entry> list(static_cast<std::size_t>(ks.nldst));
    for (std::int32_t i = 0; i < ks.nldst; ++i) {
        kernel::ElementValues& v = records[static_cast<std::size_t>(i)];
        kernel::move_element_record(pass, ks.arrays.member_loads + i, v, 1);
        list[static_cast<std::size_t>(i)] = {v.integers[0], v.integers[1]};
    }
    const std::int32_t elements = std::max(ks.nel, ks.nstab);
    if (!step.index.built_from(list, elements)) step.index = LoadRecordIndex(list, elements);
    step.list(elements);
    // It starts true and drops when any zero-factor record stays active.
    step.others_idle = true;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const auto [first, count] = member_elements(pass, m);
        for (std::int32_t k = first; k < first + count; ++k) {
            MemberRecord& record = pass.member_record(k);
            const PreparedElement e = start_element(pass, record, closing_first);
            const std::size_t listed_from = step.active.size();
            std::int32_t n_records = 0;
            for (const std::int32_t i : step.index.records(k)) {
                kernel::ElementValues& v = records[static_cast<std::size_t>(i)];
                prepare_record(pass, factors, lf, e, last, i, v);
                // The check follows preparation, so with capacity n the record after the n-th is
                // prepared before the run stops with the member and capacity.
                if (n_records == lrec_capacity) {
                    run::base::NumberRecord(kTooManyLoadRecords).integer(e.member, 5).integer(lrec_capacity, 5).write();
                    stop_after(kTooManyLoadRecords);
                }
                // LREC names every record, idle ones included; only non-idle records go to active.
                word(record.LREC, ++n_records) = ks.arrays.member_loads + i;
                if (idle(v, v.real1)) continue;
                step.active.push_back(ks.arrays.member_loads + i);
                // A zero-factor record that is not idle has a non-finite value. It clears
                // others_idle, which forbids the shortcut in the next step.
                if (v.real1 == 0.0 && v.integers[1] != kFoundationLoadCase) step.others_idle = false;
            }
            word(record.INDA, inda_word::load_record_count) = n_records;
            // Records the LREC count and the start of this element's active range for
            // step_element_loads.
            step.note(k, n_records, listed_from);
        }
    }
}

// A step of the single load case lf after a step that left every other record idle: only the
// records of lf and of the cases the last step prepared with a nonzero factor are prepared
// again. The others hold the values this step would give them and add only zeros to the load
// vector (whose entries, summed from +0, are never -0, so a zero changes none of them); the
// list of every element and its count stay as the full step wrote and checked them.
void prepare_member_loads_of_case(Pass& pass, std::span<const double> factors, std::int32_t lf, std::span<double> last,
                                  StepRecords& step) {
    KernelState& ks = pass.ks;
    // Example: the last step prepared {2, 5, 100} and lf is 3, so cases becomes {2, 3, 5, 100}.
    // Cases 2 and 5 are prepared again so that their factor, now 0, replaces the values of the
    // last step.
    std::vector<std::int32_t> cases = step.prepared_cases;
    if (!std::binary_search(cases.begin(), cases.end(), lf))
        cases.insert(std::upper_bound(cases.begin(), cases.end(), lf), lf);
    step.list(std::max(ks.nel, ks.nstab));
    std::vector<std::int32_t> touched;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const auto [first, count] = member_elements(pass, m);
        for (std::int32_t k = first; k < first + count; ++k) {
            MemberRecord& record = pass.member_record(k);
            const PreparedElement e = start_element(pass, record, 0);
            const std::size_t listed_from = step.active.size();
            // touched receives the element's records of those cases only.
            step.index.records(k, cases, touched);
            for (const std::int32_t i : touched) {
                kernel::ElementValues v;
                kernel::move_element_record(pass, ks.arrays.member_loads + i, v, 1);
                prepare_record(pass, factors, lf, e, last, i, v);
                if (idle(v, v.real1)) continue;
                step.active.push_back(ks.arrays.member_loads + i);
                if (v.real1 == 0.0 && v.integers[1] != kFoundationLoadCase) step.others_idle = false;
            }
            std::int32_t n_records = 0;
            // LREC is rebuilt from the full index, so it still lists every record in the index
            // order used by the full step.
            for (const std::int32_t i : step.index.records(k))
                word(record.LREC, ++n_records) = ks.arrays.member_loads + i;
            word(record.INDA, inda_word::load_record_count) = n_records;
            step.note(k, n_records, listed_from);
        }
    }
}

void read_step(Pass& pass, std::int32_t& lf, std::int32_t& key, run::model::KernelInputCursor& input) {
    KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;

    // 1. Factors. The table is cleared whole, so no factor of an earlier step survives.
    const std::span<double> factors = factor_table(pass);
    std::fill(factors.begin(), factors.end(), 0.0);
    // key stays 0 for a single load case.
    key = 0;
    std::int32_t closing_first = 0;
    if (lf > 0) {
        // A case beyond the table stops with 3670 before any entry is set.
        if (lf > static_cast<std::int32_t>(factors.size()))
            stop_outside_table(lf, static_cast<std::int32_t>(factors.size()));
        factors[static_cast<std::size_t>(lf - 1)] = 1.0;
        ks.lfnr = lf;
    } else {
        // A combination needs an open kernel input; without one the run stops with 3674.
        if (input.input == nullptr) stop_unreadable("Kernel-Eingabe nicht geöffnet");
        run::model::KernelRecordReader in(input);
        FactorRecord r;
        for (;;) {
            const common::RecordStatus status = read_factor_record(in, r);
            if (status != common::RecordStatus::ok)
                stop_unreadable(status == common::RecordStatus::end_of_file
                                    ? "Kombination ohne Abschluss: Ende der Kernel-Eingabe"
                                    : in.error());
            ks.lfnr = r.first;
            key = r.last;
            // Records with first 0 set no factors, but lfnr and key still take their values.
            if (r.first == 0) continue;
            if (r.first < 0) break;
            if (const auto bad = set_factors(factors, r))
                stop_outside_table(*bad, static_cast<std::int32_t>(factors.size()));
        }
        // A closing record of -999 ends the chapter: the factor table is built, but LAST, STUV and
        // the records are left as they were.
        if (r.first == -999) return;
        ks.kfakt = static_cast<float>(r.factor);
        ks.kennz = r.last;
        // The result set of a combination; a single load case keeps the one its caller set.
        ks.iresnr = std::abs(r.first) + 100;
        closing_first = r.first;
    }

    // 2. Clearing.
    const std::span<double> last = wa.reals(ks.arrays.LAST, ks.neq);
    // LAST is cleared every step, so the axial forces and node loads sum from +0.
    std::fill(last.begin(), last.end(), 0.0);
    ks.nlst = ks.nlkn = ks.nlsv = 0;

    // 3. Member loads, element by element in member order.
    StepRecords& step = pass_steps(pass).load_records;
    if (ks.nldst > 0) {
        // The shortcut needs a single case, kept lists and a last step whose zero-factor records
        // were all idle.
        if (lf > 0 && step.kept && step.others_idle)
            prepare_member_loads_of_case(pass, factors, lf, last, step);
        else
            prepare_all_member_loads(pass, factors, lf, closing_first, last, step);
        // The next step's shortcut reads which cases this step factored.
        step.prepared_cases = cases_with_factors(factors);
    } else {
        // Without member loads the lists are still set up for the element count.
        step.list(std::max(ks.nel, ks.nstab));
    }

    // 4. Element load records that the haunch set-up placed behind the member-load list.
    for (std::int32_t p = ks.arrays.member_loads + ks.nldst; p < ks.arrays.node_loads; ++p) {
        kernel::ElementValues v;
        kernel::move_element_record(pass, p, v, 1);
        const double F = factor_of(factors, v.integers[1]);
        v.real1 = F;
        // Only inclination records with a nonzero given value get a factored group2[0]; the others
        // keep their group2 and only store the factor.
        if (v.integers[2] == kInclinationLoadType && v.group1[0] != 0.0) v.group2[0] = F * v.group1[0];
        kernel::move_element_record(pass, p, v, -1);
    }

    // 5. Node loads. 6. Support displacements.
    if (ks.nldkn > 0) ks.nlkn = factor_node_records(pass, factors, ks.arrays.node_loads, ks.nldkn, last);
    // STUV is cleared even when there are no support displacements, so an earlier step's values
    // never remain.
    const std::span<double> stuv = wa.reals(ks.arrays.STUV, ks.neq);
    std::fill(stuv.begin(), stuv.end(), 0.0);
    if (ks.nldsv > 0) ks.nlsv = factor_node_records(pass, factors, ks.arrays.support_displacements, ks.nldsv, stuv);
}

}  // namespace

}  // namespace calc::analysis
