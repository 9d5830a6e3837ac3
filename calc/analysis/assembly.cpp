#include "calc/analysis/assembly.h"

#include <array>
#include <cmath>
#include <vector>

#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/member_element.h"
#include "calc/analysis/skyline.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::solver;

namespace {

// The upper triangle of a symmetric 6 x 6 matrix, row by row, as the skyline adds it.
std::array<double, 21> packed(const Matrix6& m) {
    std::array<double, 21> p{};
    pack_upper_triangle(m.values, p, 6);
    return p;
}

}  // namespace

std::span<double> assembled_matrices(const PassVectors& v, const KernelState& ks) {
    return ks.geometric_matrix != 0 ? v.skym : v.skym.first(static_cast<std::size_t>(ks.nwk));
}

void stb20(Pass& pass, const PassVectors& v, std::int32_t kind) {
    const bool matrices = kind != kLoadTermsOnly;
    KernelState& ks = pass.ks;
    const auto nwk = static_cast<std::size_t>(ks.nwk);
    const std::span<double> k_matrix = v.skym.first(nwk);
    const std::span<double> kg_matrix = v.skym.subspan(nwk, nwk);
    const std::span<const std::int32_t> maxa = v.maxa;
    const std::span<double> last = v.last;
    const bool add_nodal_loads = ks.ktheo <= kSecondOrderTheory || ks.iter <= 1;
    // Only the buckling analysis assembles geometric terms; otherwise the second matrix stays
    // as it is (assembled_matrices: the linear pass leaves it untouched).
    const bool geometric_active = ks.geometric_matrix != 0;

    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(pass, m);
        for (std::int32_t k = range.first; k < range.first + range.count; ++k) {
            MemberRecord& r = pass.member_record(k);
            if (ks.iter == 1 || ks.ibett > 0) {
                member_load_terms(r, ks, load_term_loads(pass, r, k));
            }
            // The equivalent nodal loads (the negated fixed-end forces stay in the record, in
            // global axes; at a turned support they enter its equations in its axes).
            if (add_nodal_loads) {
                Vector6 nodal{};
                for (std::int32_t i = 1; i <= end_word::count; ++i) {
                    double& force = word(r.INDF, indf_word::fixed_end_forces + i - 1);
                    force = -force;
                    nodal[static_cast<std::size_t>(i - 1)] = force;
                }
                end_vector_to_support_axes(r, nodal);
                for (std::int32_t i = 1; i <= end_word::count; ++i)
                    last[static_cast<std::size_t>(word(r.LM, i) - 1)] += nodal[static_cast<std::size_t>(i - 1)];
            }
            if (!matrices) {
                continue;
            }
            const Matrix6 t = chord_rotation_matrix(r);
            Matrix6 stiffness = transform_to_global(element_stiffness(r, ks), t);
            Matrix6 geometric = geometric_active ? transform_to_global(member_geometric_matrix(r, true), t) : Matrix6{};

            // Inclined supports: both matrices refer to the support axes of the element's end
            // nodes, as its nodal loads above and the equations there do.
            const double alpha_a = word(r.end_nodes, end_nodes_word::start_axis_angle);
            const double alpha_b = word(r.end_nodes, end_nodes_word::end_axis_angle);
            if (alpha_a != 0.0 || alpha_b != 0.0) {
                const Matrix6 turn = member_rotation_matrix(std::cos(-alpha_a), std::sin(-alpha_a), std::cos(-alpha_b),
                                                            std::sin(-alpha_b), 1.0);
                stiffness = transform_to_global(stiffness, turn);
                if (geometric_active) geometric = transform_to_global(geometric, turn);
            }
            add_member_to_skyline(k_matrix, maxa, packed(stiffness), r.LM);
            if (geometric_active) add_member_to_skyline(kg_matrix, maxa, packed(geometric), r.LM);
        }
    }

    if (!matrices) return;

    // Prescribed support displacements: LAST -= K . STUV with K before the supports.
    if (ks.nldsv != 0 && ks.iter <= 1) {
        std::vector<double> scratch(static_cast<std::size_t>(ks.neq), 0.0);
        sky_multiply(k_matrix, v.stuv, scratch, maxa, ks.neq, ks.nwk);
        for (std::int32_t i = 0; i < ks.neq; ++i)
            last[static_cast<std::size_t>(i)] -= scratch[static_cast<std::size_t>(i)];
    }

    apply_supports(k_matrix, v.fest, maxa, ks.neq);
    if (geometric_active) apply_supports(kg_matrix, v.fest, maxa, -ks.neq);
}

}  // namespace calc::analysis
