/*
 * Connects a general section to the concrete kernel through the kernel's shared common block.
 * korven_start opens the kernel, copies the lines into the line table and every group's geometry
 * into one consecutive list of points, then records the section; korven_compute_glue copies lines
 * and switches again, packs the values and control words for the mode, calls the kernel and cuts
 * the results to float range; korven_stop closes it. All kernel entries go through kernel_calls(),
 * so they can be replaced.
 */
#include "calc/concrete/model/kernel_glue.h"

#include <algorithm>
#include <cmath>

#include "calc/concrete/kernel/entry.h"

namespace calc::concrete::model {

namespace {

namespace kernel = calc::concrete::kernel;
using kernel::KorvenCommon;

// Results beyond the range of a 32-bit float are cut to it, tiny ones to 0.
constexpr double kFloatMax = 3.402823466e38;
constexpr double kFloatMin = 1.175494351e-38;

void clear(KernelResults& result) { result.fill(0.0); }

template <typename T>
T* item(const common::PointerArray* list, std::int32_t i) {
    return static_cast<T*>(common::ptr_array_item(list, i));
}

// Writes point `p` of the kernel's list; false past its end.
bool set_point(KorvenCommon& c, std::int32_t p, double area, double y, double z) {
    // Points are 0-based up to kMaxPoints - 1; a group that would run past that makes its copy
    // fail instead of writing out of range.
    if (p < 0 || p >= kernel::kMaxPoints) return false;
    const auto k = static_cast<std::size_t>(p);
    c.point_area[k] = area;
    c.point_y[k] = y;
    c.point_z[k] = z;
    return true;
}

// The switches of the section's groups; false on a missing group.
bool copy_group_switches(KorvenCommon& c, GlueState& glue) {
    // Every computation starts from no design flags, factor 1.0 and the empty design range first 1
    // > last 0, so nothing of an earlier computation is kept.
    std::fill(c.design_flag.begin(), c.design_flag.end(), 0);
    std::fill(c.group_factor.begin(), c.group_factor.end(), 1.0);
    glue.last_design_group = 0;
    glue.first_design_group = 1;
    const common::PointerArray* groups = glue.korven_section->groups;
    const std::int32_t count = std::min(common::ptr_array_size(groups), kernel::kMaxGroups);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* group = item<SectionGroup>(groups, i);
        if (group == nullptr) return false;
        const auto k = static_cast<std::size_t>(i);
        c.group_factor[k] = group->switch_record.factor;
        const auto line = static_cast<std::size_t>(std::clamp(c.group_line[k] - 1, 0, kernel::kMaxLines - 1));
        // Only groups on a non-concrete (steel) line get a design flag; the factor is taken for
        // every group.
        if (c.line_is_concrete[line] == 0) {
            c.design_flag[k] = group->switch_record.design_flag;
            if (group->switch_record.design_flag != 0) {
                // The first flagged group closes the initial empty range and becomes its start;
                // later ones only move the end. With groups 3 and 5 flagged the range is 3 to 5,
                // which also spans group 4.
                if (glue.first_design_group > glue.last_design_group) glue.first_design_group = i + 1;
                glue.last_design_group = i + 1;
            }
        }
    }
    return true;
}

}  // namespace

KernelCalls real_kernel_calls() {
    return KernelCalls{kernel::korven_open, kernel::korven_compute, kernel::korven_error_word, kernel::korven_close,
                       kernel::section_report};
}

std::int32_t korven_start(GeneralSection* section, std::int32_t restart) {
    GlueState& glue = glue_state();
    if (glue.korven_open_flag != 0 && restart != 0) korven_stop();
    if (section == nullptr) return 0;
    glue.korven_unit = -1;
    if (kernel_calls().open("", "", "", glue.korven_unit) != 0) return 0;

    KorvenCommon& c = kernel::korven_common();
    std::fill(c.group_kind.begin(), c.group_kind.end(), 0);
    std::fill(c.line_is_concrete.begin(), c.line_is_concrete.end(), 0);
    c.reference_option = kernel::kReferenceTaken;
    c.ref_y = 0.0;
    c.ref_z = 0.0;
    c.concrete_area = 0.0;

    if (copy_kernel_lines(section) == 0) return 0;
    c.reference_option = kernel::kConcreteCentroid;
    c.group_count = common::ptr_array_size(section->groups);
    if (c.group_count < 1 || c.group_count > kernel::kMaxGroups) return 0;
    std::int32_t first_point = 0;
    for (std::int32_t i = 0; i < c.group_count; ++i) {
        const auto* group = item<SectionGroup>(section->groups, i);
        if (group == nullptr || copy_kernel_group(section, group, i, first_point) == 0) return 0;
        // Groups take consecutive point ranges: a 4-bar group followed by a 6-edge polygon fills
        // points 0 to 3 and 4 to 9.
        first_point += c.group_points[static_cast<std::size_t>(i)];
    }
    kernel_calls().report(-1, 0);

    // The kernel is marked open only after every copy succeeded; an early return leaves the flag
    // at 0, so computations refuse to run.
    glue.korven_section = section;
    glue.first_design_group = 1;
    glue.last_design_group = 0;
    glue.korven_open_flag = 1;
    return 1;
}

std::int32_t copy_kernel_lines(const GeneralSection* section) {
    if (section == nullptr) return 0;
    const std::int32_t n = common::ptr_array_size(section->lines);
    if (n < 1 || n > kernel::kMaxLines) return 0;
    KorvenCommon& c = kernel::korven_common();
    bool have_concrete = false, have_steel = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto* line = item<StressStrainLine>(section->lines, i);
        if (line == nullptr) return 0;
        const auto k = static_cast<std::size_t>(i);
        auto& row = c.line_table[k];
        row[kernel::kBeta] = std::fabs(line->strength_1);
        row[kernel::kEpsD] = line->strain_1;
        row[kernel::kEpsU] = line->limit_strain;
        row[kernel::kEpsV] = line->additional;
        row[kernel::kEpsZ] = line->strain_2;
        row[kernel::kExponent] = line->exponent;
        row[kernel::kSlope] = line->hardening_slope;
        // Concrete lines have the negative peak strain in strain 1 and 0 in strain 2; steel lines
        // minus and plus the yield strain.
        const bool concrete = std::fabs(line->strain_1) > line->strain_2;
        // Strains -2.0 and 0 give 2.0 > 0, concrete; a steel line with -2.0 and 2.0 gives 2.0 >
        // 2.0, false, so steel.
        c.line_is_concrete[k] = concrete ? 1 : 0;
        if (concrete && !have_concrete) {
            have_concrete = true;
            c.concrete_eps_d = line->strain_1;
            c.concrete_eps_u = line->limit_strain;
        }
        if (!concrete && !have_steel) {
            have_steel = true;
            c.steel_eps_u = line->limit_strain;
        }
    }
    // A section with lines of only one kind makes this copy, and with it a start or a computation,
    // fail.
    return have_concrete && have_steel ? 1 : 0;
}

std::int32_t copy_kernel_group(const GeneralSection* section, const SectionGroup* group, std::int32_t i,
                               std::int32_t a) {
    if (group == nullptr || i < 0 || i >= kernel::kMaxGroups) return 0;
    const std::int32_t p = section_line_position(section, group->line);
    if (p < 0) return 0;
    KorvenCommon& c = kernel::korven_common();
    const auto k = static_cast<std::size_t>(i);
    // The kernel numbers lines from 1; copy_group_switches reads this back minus 1.
    c.group_line[k] = p + 1;
    c.design_flag[k] = 0;
    c.group_factor[k] = 1.0;
    switch (group->group_type) {
        case kBarGroup: {
            const std::int32_t n = common::ptr_array_size(group->members);
            if (n < 1) return 0;
            c.group_points[k] = n;
            for (std::int32_t j = 0; j < n; ++j) {
                const auto* entry = item<BarEntry>(group->members, j);
                if (entry == nullptr || !set_point(c, a + j, entry->area, entry->node->y, entry->node->z)) return 0;
            }
            c.group_kind[k] = kernel::kPointGroup;
            return 1;
        }
        case kPolygonGroupType: {
            const std::int32_t n = common::ptr_array_size(group->members);
            if (n < 1) return 0;
            c.group_points[k] = n;
            for (std::int32_t j = 0; j < n; ++j) {
                const auto* edge = item<SectionEdge>(group->members, j);
                if (edge == nullptr || !set_point(c, a + j, 0.0, edge->from->y, edge->from->z)) return 0;
            }
            c.group_kind[k] = kernel::kPolygonGroup;
            return 1;
        }
        case kCircleGroup: {
            constexpr std::int32_t n = circle_divisions;
            c.group_points[k] = n;
            // The angle step is 2π/n, since 8·atan(1) is 2π.
            double alpha = 8.0 * std::atan(1.0) / n;
            // The regular n-gon of the circle's area; a hole runs the other way round.
            double rho = group->radius * std::sqrt(alpha / std::sin(alpha));
            // A negative radius makes rho negative; flipping both signs keeps the distance |rho|
            // and walks the points in the opposite sense.
            if (group->radius < 0.0) {
                rho = -rho;
                alpha = -alpha;
            }
            const SectionNode& centre = *group->centre;
            for (std::int32_t j = 0; j < n; ++j) {
                if (!set_point(c, a + j, 0.0, centre.y + rho * std::cos(j * alpha),
                               centre.z + rho * std::sin(j * alpha))) {
                    return 0;
                }
            }
            c.group_kind[k] = kernel::kPolygonGroup;
            return 1;
        }
        default: return 0;
    }
}

std::int32_t korven_compute_glue(std::int32_t mode, std::span<const double> values, KernelResults& result) {
    GlueState& glue = glue_state();
    // A section that lost its concrete or its steel line since the start fails here.
    if (glue.korven_open_flag == 0 || copy_kernel_lines(glue.korven_section) == 0) {
        clear(result);
        return 0;
    }
    KorvenCommon& c = kernel::korven_common();
    // The first control word is always 1 and the second -1 while the unit is negative; the mode
    // sets the third and fourth.
    std::array<std::int32_t, 4> control{1, glue.korven_unit < 0 ? -1 : 0, 0, 0};
    std::array<double, kKernelValueCount> kernel_values{};
    if (!copy_group_switches(c, glue)) {
        clear(result);
        return 0;
    }
    const auto take = [&](std::size_t n) {
        // At most n given values are copied; the remaining kernel values stay 0.
        std::copy_n(values.begin(), std::min(n, values.size()), kernel_values.begin());
    };
    switch (mode) {
        case kernel::kModeResultants:
            take(3);
            // The fourth value, the fibre choice, is truncated to an integer; when absent the word
            // is 0.
            control[2] = values.size() > 3 ? static_cast<std::int32_t>(values[3]) : 0;
            break;
        case kernel::kModeStrainState:
        case kernel::kModeSafety: take(3); break;
        case kernel::kModeDesign:
            // Design needs at least one flagged steel group; the empty range returns zeros.
            if (glue.last_design_group < glue.first_design_group) {
                clear(result);
                return 0;
            }
            take(6);
            control[2] = glue.first_design_group;
            control[3] = glue.last_design_group;
            break;
        default: clear(result); return 0;
    }
    KernelResults local{};
    // The kernel turns mode 1 into 1 or -1; the caller's mode stays as it was.
    std::int32_t kernel_mode = mode;
    if (kernel_calls().compute(kernel_mode, kernel_values, control, local) != 0) {
        clear(result);
        return 0;
    }
    if (kernel_calls().error_word() != 0) {
        // The callers see a numerical failure through the zero places they test.
        const double ref_y = local[kPlaceRefY], ref_z = local[kPlaceRefZ];
        clear(result);
        result[kPlaceRefY] = ref_y;
        result[kPlaceRefZ] = ref_z;
        return 1;
    }
    for (std::size_t k = 0; k < result.size(); ++k) {
        const double v = local[k];
        // 1e-40 becomes 0 and 5e38 becomes 3.402823466e38; values within float range pass
        // unchanged.
        if (std::fabs(v) < kFloatMin) {
            result[k] = 0.0;
        } else {
            result[k] = std::clamp(v, -kFloatMax, kFloatMax);
        }
    }
    return 1;
}

std::int32_t korven_stop() {
    GlueState& glue = glue_state();
    if (glue.korven_open_flag == 0) return 0;
    // The glue forgets the section before closing, so it counts as stopped even when close fails.
    glue.korven_open_flag = 0;
    glue.korven_section = nullptr;
    return kernel_calls().close() == 0 ? 1 : 0;
}

}  // namespace calc::concrete::model
