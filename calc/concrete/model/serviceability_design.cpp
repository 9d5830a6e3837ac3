#include "calc/concrete/model/serviceability_design.h"

#include <algorithm>
#include <cmath>

#include "calc/concrete/model/general_crack_check.h"
#include "calc/concrete/model/service_check.h"

namespace calc::concrete::model {

namespace {

constexpr double kTol = 0.001;
constexpr double kMarker = -0.1;
constexpr double kLittleReinforcement = 0.1;  // cm²

bool is_failure(double first_area) { return first_area < kMarker; }

// The fields that every request of one call shares.
ServiceCheckRequest base_request(const KorvenState& s) {
    ServiceCheckRequest q;
    copy_strip_section(s, q);
    q.modus = s.modus;
    q.k0 = s.k0;
    q.zeile = s.zeile;
    q.verbund = s.verbund;
    q.kzt = s.kzt;
    q.wcal = s.wcal;
    q.check_value = s.grenzstab;
    return q;
}

void send_request(const KorvenState& s, ServiceCheckRequest& q) {
    const ServiceCheck seam = service_check_override();
    if (seam != nullptr) {
        seam(s.material.code, q);
    } else {
        korven_service_check(s.material.code, q);
    }
}

// A status in either layer of the answer ends the check; the first one found goes to `As`[0].
bool request_failed(const ServiceCheckRequest& q, std::size_t n, CrackLayers& out) {
    for (std::size_t k = 0; k < n && k < 2; ++k) {
        if (is_failure(q.as_layer[k])) {
            out.As[0] = q.as_layer[k];
            return true;
        }
    }
    return false;
}

// The minimum reinforcement without forces; false when the request failed.
bool minimum_request(KorvenState& s, std::size_t n, CrackLayers& out) {
    // The requests of the layers are alike; one answers for all.
    ServiceCheckRequest q = base_request(s);
    send_request(s, q);
    if (request_failed(q, std::max<std::size_t>(n, 1), out)) return false;
    for (std::size_t k = 0; k < n && k < 2; ++k) out.min_As[k] = q.as_min[k];
    return true;
}

// The answer of the first row sets a layer; a later one replaces it when it needs more
// reinforcement under tension, or, needing the same, when its steel stress is larger.
void merge_row(const ServiceCheckRequest& q, bool first, std::size_t k, KorvenState& s, CrackLayers& out) {
    const auto take_values = [&] {
        out.limit_values[k] = q.check_value[k];
        out.bar_spacing[k] = q.spacing[k];
        s.sigma_max[k] = q.sigma_s[k];
    };
    const double difference = q.as_layer[k] - out.As[k];
    if (first || (difference >= kTol && q.sigma_s[k] > 0.0)) {
        out.As[k] = q.as_layer[k];
        take_values();
    } else if (std::fabs(difference) < kTol && q.sigma_s[k] > s.sigma_max[k]) {
        take_values();
    }
}

// The crack check of every force row; false when a request failed.
bool row_requests(KorvenState& s, std::size_t n, const LayerValues& start, CrackLayers& out) {
    if (s.grenzstab[0] < kTol && s.grenzstab[1] < kTol) return true;
    const bool circle = s.section_type == kCircleOrRing;
    bool first = true;
    for (std::int32_t r = 0; r < s.row_count; ++r) {
        const ForceRow& F = s.rows[static_cast<std::size_t>(r)];
        ServiceCheckRequest q = base_request(s);
        q.n = F.N;
        q.m = circle ? std::fabs(F.M) : F.M;
        q.as_layer = {start[0], start[1]};
        send_request(s, q);
        if (request_failed(q, std::max<std::size_t>(n, 1), out)) return false;
        for (std::size_t k = 0; k < n && k < 2; ++k) merge_row(q, first, k, s, out);
        first = false;
    }
    return true;
}

std::int32_t parametric_path(KorvenState& s, std::size_t n, CrackLayers& out) {
    const LayerValues start = out.As;
    if (s.k0 < kNoRestraint && !minimum_request(s, n, out)) return 1;
    if (!row_requests(s, n, start, out)) return 1;
    return 0;
}

}  // namespace

std::int32_t serviceability_design(KorvenState& s, const ServiceSection& section, std::int32_t layer_count,
                                   CrackLayers& out, DriverVectors& vectors) {
    const auto n = static_cast<std::size_t>(std::clamp(layer_count, 0, 4));
    double total = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        out.limit_values[k] = out.min_As[k] = out.crack_As[k] = 0.0;
        s.sigma_max[k] = 0.0;
        total += out.As[k];
    }
    if (s.k0 >= kNoRestraint && total < kLittleReinforcement) return 0;
    const std::int32_t result = korven_globals().korven_general_section == 1
                                    ? general_crack_check(s, section, n, out, vectors)
                                    : parametric_path(s, n, out);
    if (result != 0) return result;
    for (std::size_t k = 0; k < n; ++k) {
        out.crack_As[k] = out.As[k];
        out.As[k] = std::max(out.As[k], out.min_As[k]);
    }
    return is_failure(out.As[0]) ? 1 : 0;
}

}  // namespace calc::concrete::model
