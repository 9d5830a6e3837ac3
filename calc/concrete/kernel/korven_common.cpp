#include "calc/concrete/kernel/korven_common.h"

#include <algorithm>
#include <string_view>

namespace calc::concrete::kernel {

namespace {

// The kernel's run in progress, as the routines of the kernel (entered through its few entries
// from the engine) find it without the run in their arguments.
KernelRun* active = nullptr;

}  // namespace

KernelRun::KernelRun() : previous_(active) { active = this; }

KernelRun::KernelRun(Idle) : previous_(nullptr) {}

KernelRun::~KernelRun() {
    if (active == this) active = previous_;
}

KernelRun& kernel_run_in_progress() {
    static KernelRun between_runs{KernelRun::Idle{}};  // the run of a part that opens none
    return active ? *active : between_runs;
}

KorvenCommon& korven_common() { return kernel_run_in_progress().common; }

LineParams line_params(const KorvenCommon& c, int line) {
    const int slot = std::clamp(line, 1, kMaxLines) - 1;
    const auto& row = c.line_table[static_cast<std::size_t>(slot)];
    return {row[kBeta], row[kEpsD], row[kEpsU], row[kEpsV], row[kEpsZ], row[kExponent], row[kSlope]};
}

PointRange group_point_range(const KorvenCommon& c, int g) {
    int first = 0;
    for (int k = 0; k < g; ++k) first += c.group_points[static_cast<std::size_t>(k)];
    const int count = c.group_points[static_cast<std::size_t>(g)];
    // The section model keeps every group inside the 256 points; a range beyond is cut off
    // rather than read past the point arrays.
    first = std::clamp(first, 0, kMaxPoints);
    return {first, std::clamp(count, 0, kMaxPoints - first)};
}

bool group_is_concrete(const KorvenCommon& c, int g) {
    const int line = std::clamp(c.group_line[static_cast<std::size_t>(g)], 1, kMaxLines);
    return c.line_is_concrete[static_cast<std::size_t>(line - 1)] != 0;
}

double group_contribution_factor(const KorvenCommon& c, int g) {
    double f = c.group_factor[static_cast<std::size_t>(g)];
    if (c.design_flag[static_cast<std::size_t>(g)] != 0) f *= c.mue;
    return f;
}

std::string kernel_text(std::string_view text) {
    return std::string(text.substr(0, std::min<std::size_t>(text.size(), kTextLength)));
}

}  // namespace calc::concrete::kernel
