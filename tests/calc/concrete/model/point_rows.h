#pragma once
// The rows of one point for one check as the design checks hand them to the bridge: a point
// buffer whose rows hold the given N, Q, M and write their results into `results`.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "calc/concrete/model/check_rows.h"

namespace modeltest {

struct Rows {
    static constexpr int kForces = 8;
    std::vector<std::array<double, kForces>> forces;
    std::vector<calc::concrete::model::CheckRowResult> results;
    std::vector<std::array<std::uint32_t, 2>> words;
    calc::concrete::model::PointBuffer list;

    Rows(std::initializer_list<calc::concrete::model::CheckRowForces> loads,
         std::int32_t component = calc::concrete::model::kCollectiveRow) {
        using namespace calc::concrete::model;
        forces.assign(loads.size(), {});
        results.assign(loads.size(), CheckRowResult{});
        words.assign(loads.size(), {1u, 0u});
        std::size_t i = 0;
        for (const CheckRowForces& f : loads) {
            forces[i][kForceN] = f.N;
            forces[i][kForceQ] = f.Q;
            forces[i][kForceM] = f.M;
            ++i;
        }
        for (i = 0; i < loads.size(); ++i) {
            const std::int32_t bound = component == kCollectiveRow ? -1 : 1;
            list.rows.push_back(BufferRow{component, bound, -1, -1, words[i].data(), forces[i].data(),
                                          results[i].value.data(), nullptr});
        }
        list.row_count = static_cast<std::int32_t>(loads.size());
    }
    std::int32_t bits(std::size_t row) const { return static_cast<std::int32_t>(words[row][1]); }
    void set_active(std::size_t row, bool active) { words[row][0] = active ? 1u : 0u; }
};

}  // namespace modeltest
