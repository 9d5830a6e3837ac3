#pragma once
// A profile table in memory for tests: records sorted by name as the file is.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calc/sections/profile_record.h"
#include "calc/sections/profile_table.h"

namespace sectiontest {

class MemoryProfileTable : public calc::sections::ProfileSource {
public:
    void add(const std::string& name, std::initializer_list<std::pair<std::size_t, float>> slots) {
        calc::sections::ProfileRecord r;
        r.name = calc::sections::profile_record_name(name);
        // The dimensions, the area and the principal moments a test does not give hold 1, so
        // that the record passes the searches' check of a section's values.
        using namespace calc::sections;
        for (std::size_t slot :
             {slot_depth, slot_width, slot_web, slot_flange, slot_area, slot_inertia_m, slot_inertia_n})
            r.slot(slot) = 1.0f;
        for (const auto& [slot, value] : slots) r.slot(slot) = value;
        records_.push_back(r);
        std::sort(records_.begin(), records_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    }
    std::int32_t count() const override { return static_cast<std::int32_t>(records_.size()); }
    std::optional<std::array<char, 16>> name(std::int32_t n) override {
        if (n < 1 || n > count()) return std::nullopt;
        return records_[static_cast<std::size_t>(n - 1)].name;
    }
    std::optional<calc::sections::ProfileRecord> record(std::int32_t n) override {
        if (n < 1 || n > count()) return std::nullopt;
        return records_[static_cast<std::size_t>(n - 1)];
    }

private:
    std::vector<calc::sections::ProfileRecord> records_;
};

}  // namespace sectiontest
