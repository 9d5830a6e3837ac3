#include "calc/analysis/load_case_reader.h"

#include <algorithm>
#include <cmath>

namespace calc::analysis {

std::int32_t factor_table_size(std::int32_t highest_number_named, std::int32_t nschi) {
    return std::max({highest_number_named, 100 + std::max(nschi, 0), 101});
}

common::RecordStatus read_factor_record(common::RecordReader& in, FactorRecord& record) {
    return in.read_record(record.first, record.last, record.step, record.factor);
}

std::optional<std::int32_t> set_factors(std::span<double> factors, const FactorRecord& record) {
    if (record.first <= 0) return std::nullopt;
    const std::int64_t first = record.first;
    const std::int64_t step = record.step == 0 ? 1 : record.step;
    const std::int64_t last = record.first > record.last ? first : record.last;
    // Trip count of a counted loop: a step against the direction runs no time.
    const std::int64_t count = std::max<std::int64_t>(0, (last - first + step) / step);
    if (count == 0) return std::nullopt;
    const std::int64_t size = static_cast<std::int64_t>(factors.size());
    const std::int64_t highest = step > 0 ? first + (count - 1) * step : first;
    const std::int64_t lowest = step > 0 ? first : first + (count - 1) * step;
    if (highest > size) return static_cast<std::int32_t>(highest);
    if (lowest < 1) return static_cast<std::int32_t>(lowest);
    for (std::int64_t i = 0, k = first; i < count; ++i, k += step)
        factors[static_cast<std::size_t>(k - 1)] = record.factor;
    return std::nullopt;
}

std::int32_t highest_factor_record_number(common::RecordReader& in, bool one_set) {
    FactorRecord r;
    std::int32_t highest = 0;
    while (read_factor_record(in, r) == common::RecordStatus::ok) {
        if (r.first > 0) {
            highest = std::max({highest, r.first, r.last});
        } else if (r.first < 0 && (one_set || r.first == -999)) {
            break;
        }
    }
    return highest;
}

DirectedValue directed_value(std::int32_t load_type, std::int32_t direction_code, double q,
                             double c, double s) {
    if (direction_code <= 1) return {q, 0.0};
    if (direction_code == 2 || load_type == 4) return {c * q, -s * q};
    return {c * c * q, -c * s * q};
}

MemberLoad prepare_member_load(const GivenMemberLoad& g, double F, const LoadElement& el) {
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
        m.r2 = F == 0.0 ? 0.0 : g.q2;
        m.r3 = g.q3;
        m.r4 = g.q4;
        m.s1 = m.s2 = F * d1.along * L / 2.0;
        m.s3 = m.s4 = F * d1.along;
        break;
    case 2:
        m.r1 = F * d1.across;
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
        const double depth = g.q4 == 0.0 ? 1.0 : g.q4;
        m.r2 = F * (g.q1 + g.q2) / 2.0;
        m.r1 = F * g.q3 * (g.q1 - g.q2) / depth;
        const double n = m.r2 * el.area * el.e * g.q3;
        m.s1 = -n;
        m.s2 = n;
        break;
    }
    case 7:
        m.r1 = F * g.q1;
        break;
    case 8: {
        const double b = g.q3;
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
    default:
        break;
    }
    return m;
}

void add_axial_end_forces(std::span<double> load_vector, std::int32_t na, std::int32_t nb,
                          double sin_alpha, double cos_alpha, double s1, double s2) {
    auto at = [&load_vector](std::int32_t node, int k) -> double& {
        return load_vector[static_cast<std::size_t>(3 * node + k - 1)];
    };
    at(na, 1) += cos_alpha * s1;
    at(na, 3) -= sin_alpha * s1;
    at(nb, 1) += cos_alpha * s2;
    at(nb, 3) -= sin_alpha * s2;
}

}  // namespace calc::analysis
