#pragma once
// The section library of the design checks: for the section record of one beam point it
// builds the section (a rolled profile from the profile table, a typed steel shape, a user
// section of the cross-section file, a general or a solid section), keeps it as the one
// current section of the process, and gives its values, the stresses of a set of internal
// forces at its stress points, and the width-to-thickness check of its plates.
//
// Units: cm, kN, kNcm and kN/cm^2; z points down the section, so that the bottom fibre of a
// general section is its positive side.

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/sections/point_section_record.h"
#include "calc/sections/profile_table.h"
#include "calc/sections/section_line_model.h"
#include "calc/sections/section_results.h"
#include "common/entry.h"

namespace calc::sections {

// The parts of a point's section record that the library reads.
struct PointSectionParts {
    static constexpr std::int32_t header_words = 9;    // words 1 .. 9
    static constexpr std::int32_t section_words = 86;  // words 10 .. 95
    static constexpr std::size_t text_bytes = 20;      // words 96 .. 100

    std::array<std::int32_t, header_words> header{};
    std::array<float, section_words> section{};
    std::array<char, text_bytes> text{};

    static PointSectionParts of(const PointSectionRecord& record);
};

// Errors of section_values beyond those of the line model (LineModelError 1 .. 7).
inline constexpr std::int32_t section_error_wall_data = 10;  // no stress data for a wall
inline constexpr std::int32_t section_error_plate = 11;      // no plate bears a wall's number

struct StressPoint {
    double y = 0, z = 0, thickness = 0;
    double c_n = 0, c_1 = 0, c_2 = 0, c_omega = 0;  // normal stress per unit force
    double d_y = 0, d_z = 0, d_t = 0, d_omega = 0;  // shear stress per unit force
    double sigma = 0, tau = 0, sigma_v = 0;         // of the last evaluate_section_forces
};

struct PlateEntry {
    std::int32_t support = -2;  // a PlateSupport code
    std::size_t first = 0;      // stress point at the plate's first end
    std::size_t last = 0;       // stress point at its second end
    double ratio = 0;           // c/t
};

struct Extreme {
    double value = 0;
    std::size_t point = 0;
};

struct StressExtremes {
    Extreme sigma_max, sigma_min, tau_max, tau_min, sigma_v_max, sigma_v_min;
    Extreme sigma_abs, tau_abs, sigma_v_abs;
};

// Internal forces in kN and kNcm; B the bimoment.
struct SectionForces {
    double n = 0, v_y = 0, v_z = 0, t = 0, m_y = 0, m_z = 0, b = 0;
};

class SectionLibrary {
public:
    // section_values: builds the section of `parts` unless the request equals the previous
    // one. `mode` (1 .. 6) says how evaluate_section_forces combines the forces; the file is
    // read for user sections only; messages go to `messages` as " text" lines when given.
    // 0 on success, else an error code (the same again for a repeated failed request). A rolled
    // profile is looked up in `profiles` when given (the run's copy of the library's table),
    // else in the library's table file.
    std::int32_t section_values(const PointSectionParts& parts, std::int32_t mode, common::LineReader* section_file,
                                std::ostream* messages, ProfileSource* profiles = nullptr);
    // evaluate_section_forces: the stresses at every stress point and their extremes.
    std::int32_t evaluate_section_forces(const SectionForces& forces, std::ostream* messages);
    // eval_steel_section_b: the largest width-to-thickness utilisations of the internal
    // plates (and tubes) and of the outstands under the stresses of the last evaluation.
    std::int32_t eval_steel_section_b(std::int32_t method, double gamma_m, double f_y, double& internal,
                                      double& outstand, std::ostream* messages) const;
    // reset_section_library: an empty section (the request cache stays).
    void reset_section_library();

    const SectionResults& results() const { return results_; }
    const StressExtremes& extremes() const { return extremes_; }
    const std::vector<StressPoint>& stress_points() const { return stress_points_; }
    const std::vector<PlateEntry>& plates() const { return plates_; }
    const SectionLineModel& model() const { return model_; }
    const std::string& name() const { return name_; }
    std::int32_t mode() const { return mode_; }
    std::uint8_t flags() const { return flags_; }

private:
    // The key of the cache, compared byte for byte.
    struct Request {
        std::int32_t type = 0;
        std::int32_t profile = 0;
        std::array<std::uint32_t, 36> values{};  // the bits of the 4-byte reals
        std::array<char, 24> name{};
        bool operator==(const Request&) const = default;
    };

    std::int32_t build(const Request& request, std::span<const float, 36> v, char sign, std::int32_t mode,
                       common::LineReader* section_file);
    void general_or_solid(std::span<const float, 36> v, std::int32_t mode);
    void centre(char sign);
    void given_profile_values(std::span<const float, 36> s, char sign, double cy, double cz);
    std::int32_t thin_walled_stress_points();
    std::int32_t user_section_plates();

    Request request_{};
    std::int32_t request_error_ = 0;
    std::array<float, 36> profile_values_{};  // of the last rolled profile
    std::int32_t profile_number_ = 0;

    std::string name_ = " ";
    std::uint8_t flags_ = 0;
    SectionLineModel model_;
    std::vector<double> wall_ratios_;  // of a standard shape, per wall
    std::vector<std::int32_t> wall_supports_;
    bool user_section_ = false;
    SectionResults results_;
    std::int32_t mode_ = 0;
    std::vector<PlateEntry> plates_;
    std::vector<StressPoint> stress_points_;
    StressExtremes extremes_;
    double cos_alpha_ = 1.0, sin_alpha_ = 0.0, alpha_ = 0.0;
};

// The current section of the run in progress, which the design checks share (made at its first
// use in the run, ended with it).
SectionLibrary& section_library();

std::int32_t get_section_values(const PointSectionParts& parts, std::int32_t mode, common::LineReader* section_file,
                                std::ostream* messages, ProfileSource* profiles = nullptr);
std::int32_t evaluate_section_forces(const SectionForces& forces, std::ostream* messages);
std::int32_t eval_steel_section_b(std::int32_t method, double gamma_m, double f_y, double& internal, double& outstand,
                                  std::ostream* messages);

// report_message: writes " text" and a line end when there is a stream; returns `code`.
std::int32_t report_message(std::ostream* messages, std::int32_t code, std::string_view text);

// section_type_name: the dimensions of a typed steel section in the order of its line model,
// and the family name (unchanged for a type without family); returns the number of values.
std::int32_t section_type_name(std::int32_t type, std::span<float, 36> values, std::span<const float> dims,
                               std::string& name);

}  // namespace calc::sections
