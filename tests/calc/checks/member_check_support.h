#pragma once
// Helpers of the member-check tests: design records of beam points built field by field, and
// the code-page-850 lines of the checks read back as UTF-8.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "calc/checks/design_record_fields.h"
#include "calc/sections/entry.h"
#include "common/entry.h"
#include "tests/support/scratch_dir.h"

namespace member_check {

class Record {
public:
    Record& material(std::int32_t m) { return header(calc::checks::design_byte::material, m); }
    Record& grade(std::int32_t g) { return header(calc::checks::design_byte::grade, g); }
    Record& moisture(std::int32_t m) { return header(calc::checks::design_byte::moisture, m); }
    Record& profile(std::int32_t p) { return header(calc::checks::design_byte::rolled_profile, p); }
    Record& type(std::int32_t t) { return header(calc::checks::design_byte::section_type, t); }
    Record& condition(std::int32_t c) { return header(calc::checks::design_byte::interaction, c); }
    // Reals from a byte offset of the section part on.
    Record& reals(int offset, std::initializer_list<double> values) {
        for (const double v : values) {
            parts_.section[static_cast<std::size_t>(offset / 4)] = static_cast<float>(v);
            offset += 4;
        }
        return *this;
    }
    Record& dimensions(std::initializer_list<double> values) {
        return reals(calc::checks::design_section::dimensions, values);
    }
    Record& name(const std::string& text) {
        parts_.text.fill(' ');
        for (std::size_t i = 0; i < text.size() && i < parts_.text.size(); ++i) parts_.text[i] = text[i];
        return *this;
    }
    const calc::sections::PointSectionParts& parts() const { return parts_; }
    operator const calc::sections::PointSectionParts&() const { return parts_; }

private:
    Record& header(int byte, std::int32_t value) {
        parts_.header[static_cast<std::size_t>(byte / 4)] = value;
        return *this;
    }
    calc::sections::PointSectionParts parts_ = [] {
        calc::sections::PointSectionParts p;
        p.text.fill(' ');
        return p;
    }();
};

inline std::string utf8(const std::string& cp850) { return common::to_utf8(cp850, common::CodePage::cp850); }

// The profile table of the fixtures, which the section library finds through DATA.
inline void use_fixture_profiles() {
    const std::string data = (testsupport::fixtures_dir() / "radede" / "DATA").string();
    ::setenv("DATA", data.c_str(), 1);
}

}  // namespace member_check
