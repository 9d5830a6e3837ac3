#pragma once
// The one section of the concrete kernel and everything computed on it.
//
// The section model fills the section part (points, groups, stress-strain lines, design flags
// and factors), section_report() derives the section values, and every computation through
// korven_compute() leaves its strain state and its result vector here. One section at a time;
// a new section set-up replaces the old one.
//
// Storage is 0-based, but the numbers the caller and the report see are 1-based: group g is
// slot g - 1, `group_line` holds a 1-based line number, and result k is `result[k - 1]`
// (use result_at()). Units: m, m², kN, kNm, kN/m², strains in per mille.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace calc::concrete::kernel {

inline constexpr int kMaxPoints = 256;
inline constexpr int kMaxGroups = 50;
inline constexpr int kMaxLines = 50;
inline constexpr int kResultCount = 535;
inline constexpr int kTextLength = 65;

// Marks a fibre-2 strain that a computation has not been given (`eps2b` before the plane).
inline constexpr double kNotGiven = 1.0e9;

// Columns of one row of `line_table`.
enum LineColumn : int {
    kBeta = 0,      // strength, stored as its absolute value
    kEpsD = 1,      // strain at the compressive strength
    kEpsU = 2,      // limit strain
    kEpsV = 3,      // pre-strain
    kEpsZ = 4,      // strain at the tensile strength
    kExponent = 5,  // exponent of the curved branch
    kSlope = 6,     // stress per per mille beyond the peak strain
};

enum GroupKind : std::int32_t { kPointGroup = 0, kPolygonGroup = 1, kLineGroup = 2 };

// Reference point choice before section_report() consumes it.
enum ReferenceOption : std::int32_t {
    kReferenceTaken = 0,
    kConcreteCentroid = 1,
    kIdealCentroid = 2,
    kOrigin = 3,
};

// Reference values of the normalised force space of the safety-factor search.
struct Norm {
    double myn = 0, mzn = 0, nn = 0, yn = 0, zn = 0;
};

// Law parameters of the group being integrated.
struct LawState {
    double beta = 0, beta_z = 0, eps_d = 0, eps_v = 0, eps_z = 0;
};

struct KorvenCommon {
    // Control block.
    std::string input_name;
    std::string output_name;
    std::int32_t output_unit = 0;
    std::int32_t input_unit = 0;
    std::int32_t trace_level = 0;
    std::int32_t line_count = 0;
    std::string project_name;

    // Strain state.
    double eps0 = 0, eps1b = 0, eps2b = 0, eps2s = 0, deps_dy = 0, deps_dz = 0;

    // Points, groups and stress-strain lines.
    std::array<double, kMaxPoints> point_area{};
    std::array<std::int32_t, kMaxLines> line_is_concrete{};
    std::array<std::int32_t, kMaxGroups> group_kind{};
    std::array<std::int32_t, kMaxGroups> group_line{};  // 1-based line number
    std::array<std::int32_t, kMaxGroups> group_points{};
    std::int32_t group_count = 0;
    std::array<std::array<double, 7>, kMaxLines> line_table{};
    std::array<double, kMaxPoints> point_y{};
    std::array<double, kMaxPoints> point_z{};

    // Section values.
    double max_abs_y = 0, max_abs_z = 0;
    double concrete_height = 0, concrete_width = 0, concrete_area = 0;
    std::array<double, kMaxGroups> group_area{};

    // Design block.
    std::array<std::int32_t, kMaxGroups> design_flag{};
    double mue = 0;
    std::int32_t first_design_group = 0, last_design_group = 0;  // 1-based group numbers
    std::array<double, kMaxGroups> group_factor{};

    // Limit strains of the first concrete-like and the first steel-like line.
    double concrete_eps_u = 0, concrete_eps_d = 0, steel_eps_u = 0;

    // Reference point of the stress resultants.
    std::int32_t reference_option = 0;
    double ref_y = 0, ref_z = 0;

    std::array<double, kResultCount> result{};

    std::int32_t eval_count = 0;
    Norm norm;
    LawState law_state;

    double& result_at(int k) { return result[static_cast<std::size_t>(k - 1)]; }
    double result_at(int k) const { return result[static_cast<std::size_t>(k - 1)]; }
};

// One run of the kernel: its storage and the channels its report opened (report.cpp keeps
// them here, made at their first use). While a KernelRun lives it is the kernel's run in
// progress, which korven_common() and the report act on; the one before it is again at its
// end, and nothing of it is left behind. Without one (a test of a single routine) they act on a
// run that stays between the runs of the process.
class KernelRun {
public:
    KernelRun();
    // A run that never becomes the run in progress (of an object that only stands by).
    struct Idle {};
    explicit KernelRun(Idle);
    ~KernelRun();
    KernelRun(const KernelRun&) = delete;
    KernelRun& operator=(const KernelRun&) = delete;

    KorvenCommon common{};
    std::int32_t error_word = 0;  // of the entries (entries.cpp)
    std::shared_ptr<void> channels;

private:
    KernelRun* previous_;
};

KernelRun& kernel_run_in_progress();

// The storage of the kernel's run in progress; starts zeroed.
KorvenCommon& korven_common();

// The parameters of stress-strain line `line` (1-based), by name.
struct LineParams {
    double beta, eps_d, eps_u, eps_v, eps_z, exponent, slope;
};
LineParams line_params(const KorvenCommon& c, int line);

// Point slots [first, first + count) of group slot g (0-based), numbered through the groups.
struct PointRange {
    int first = 0;
    int count = 0;
    int end() const { return first + count; }
};
PointRange group_point_range(const KorvenCommon& c, int g);

// True when the stress-strain line of group slot g is concrete-like.
bool group_is_concrete(const KorvenCommon& c, int g);

// The group's contribution factor: `group_factor`, times `mue` for a design group.
double group_contribution_factor(const KorvenCommon& c, int g);

// Plane strain (without pre-strain) at a point.
inline double plane_strain(const KorvenCommon& c, double y, double z) { return c.eps0 + c.deps_dy * y + c.deps_dz * z; }

// A kernel text field: cut to 65 characters (blanks at its end carry no meaning).
std::string kernel_text(std::string_view text);

}  // namespace calc::concrete::kernel
