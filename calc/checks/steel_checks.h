#pragma once
// The steel checks of a beam point (DIN 18800 part 1): per combination row the elastic
// stresses of the section under N, Q and M, the utilisations of normal, shear and comparison
// stress against the design strength with the relaxations for local plastification (El. 747,
// 749, 750) or the plastic interaction (El. 757), and the b/t limits of the plates; and the
// lines that the detail print list shows of them. Sections only: no buckling check is made.
//
// Units: N and Q in kN, M in kNm, stresses in MN/m^2. The section values come from the section
// library's current section, which every call here may replace.

#include <array>
#include <cstdint>
#include <string>

#include "calc/sections/entry.h"
#include "common/entry.h"

namespace calc::checks {

// Switches of one point (steel_check_flags).
using SteelCheckFlags = std::uint32_t;
namespace steel_switch {
inline constexpr SteelCheckFlags plastic = 0x0001;  // plastic interaction after El. 757
inline constexpr SteelCheckFlags sigma = 0x0004;
inline constexpr SteelCheckFlags tau = 0x0008;
inline constexpr SteelCheckFlags sigma_v = 0x0010;
inline constexpr SteelCheckFlags el747 = 0x0020;
inline constexpr SteelCheckFlags el749 = 0x0040;
inline constexpr SteelCheckFlags el750 = 0x0080;
inline constexpr SteelCheckFlags group = 0x0300;            // set with the stress checks as a group
inline constexpr SteelCheckFlags width_thickness = 0x1000;  // b/t limits
inline constexpr SteelCheckFlags relaxations = el747 | el749 | el750;
inline constexpr SteelCheckFlags stress_checks = sigma | tau | sigma_v | group;  // 0x031C
inline constexpr SteelCheckFlags elastic_range = 0x03FC;                         // the bits from sigma to the group
}  // namespace steel_switch

// Bits of the result word of one row.
namespace steel_result {
inline constexpr std::uint32_t stresses = 0x0100;
inline constexpr std::uint32_t shear = 0x0200;
inline constexpr std::uint32_t comparison = 0x0400;
inline constexpr std::uint32_t utilisation = 0x0800;
inline constexpr std::uint32_t width_thickness = 0x1000;
inline constexpr std::uint32_t governing = 0x2000;
inline constexpr std::uint32_t limit_moment = 0x4000;
// A row marked for a warning: 0x8000 with 0x10000000 and the reason in bits 24 to 27.
inline constexpr std::uint32_t interaction_failed = 0x8000 | 0x10000000 | 0x01000000;
inline constexpr std::uint32_t not_determinable = 0x8000 | 0x10000000 | 0x02000000;
}  // namespace steel_result

// The steel result row of a point.
namespace steel_value {
inline constexpr std::size_t upper = 0;  // sigma_o
inline constexpr std::size_t lower = 1;  // sigma_u
inline constexpr std::size_t tau = 2;
inline constexpr std::size_t utilisation = 3;          // with the b/t ratios when they are checked
inline constexpr std::size_t extreme = 4;              // max(|sigma_o|, |sigma_u|)
inline constexpr std::size_t governing = 5;            // utilisation x sigma_R,d
inline constexpr std::size_t comparison = 6;           // sigma_v; the summary's largest utilisation
inline constexpr std::size_t elastic_utilisation = 7;  // without the b/t ratios
inline constexpr std::size_t internal_plates = 8;      // b/t o-o
inline constexpr std::size_t outstands = 9;            // b/t --o
inline constexpr std::size_t limit_moment = 10;        // |M_gr|, kNm
inline constexpr std::size_t count = 11;
}  // namespace steel_value
using SteelValues = std::array<double, steel_value::count>;

SteelCheckFlags steel_check_flags(const sections::PointSectionParts& record);

struct SteelRowInput {
    double n = 0, q = 0, m = 0;  // kN, kN, kNm
    double gamma_m = 1;
    std::int32_t group_part = 0;  // of a load collective's identifier; 0 for extremisation rows
};

struct SteelRowResult {
    std::uint32_t word = 0;
    SteelValues values{};
};

// The check of one combination row: the result row and word, and the row's detail lines
// appended to `detail` when given. A section the library cannot evaluate gives a row marked
// not determinable (values -1).
// The profiles are looked up in `profiles` where given (the run's copy of the table), else in
// the table the section library opens itself; so too below.
SteelRowResult evaluate_steel_row(const SteelRowInput& row, const sections::PointSectionParts& record,
                                  common::LineReader* user_sections, std::string* detail,
                                  sections::RunProfileTable* profiles = nullptr);

// The check heading of a point (print_steel_elastic_check).
std::string steel_check_heading(const sections::PointSectionParts& record, double gamma_m,
                                common::LineReader* user_sections, sections::RunProfileTable* profiles = nullptr);
// The section description of a point: material, section lines, values and interaction
// (print_steel_material).
std::string steel_material_description(const sections::PointSectionParts& record, common::LineReader* user_sections,
                                       sections::RunProfileTable* profiles = nullptr);
// The section lines inside the description (print_steel_section); empty when the section
// library cannot evaluate the section.
std::string steel_section_lines(const sections::PointSectionParts& record, common::LineReader* user_sections,
                                sections::RunProfileTable* profiles = nullptr);

// The result store: the summary's value 6 keeps the largest utilisation of all rows, or the
// mark of a row that was not determinable once one gave it. Returns 0x100.
std::uint32_t store_steel_result(int first, const double* values, double* summary_row);

// The summary table (from the point's summary row) and the summary text (from the largest
// value of each component over the rows, and the point's item word).
std::string steel_summary_table(const double* summary_row);
std::string steel_summary_text(const double* largest, std::uint32_t item_word);

}  // namespace calc::checks
