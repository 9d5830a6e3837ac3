/*
 * Indexes a list of (element, load case) records so that each element's record numbers come back
 * as a span, without a walk of the list. A counting sort fills one run per element in list order.
 * A stable sort of each run by load case, with case_of_ beside it for binary search, serves the
 * per-case lookups.
 */
#include "calc/analysis/load_record_index.h"

#include <algorithm>

namespace calc::analysis {

LoadRecordIndex::LoadRecordIndex(std::span<const Entry> list, std::int32_t elements)
    : elements_(std::max(elements, 0)), list_(list.begin(), list.end()) {
    // Records naming an element outside 1..elements_ are left out of every run. A negative count
    // becomes 0, so then no record is kept.
    const auto owned = [this](const Entry& e) { return e.element >= 1 && e.element <= elements_; };
    begin_.assign(static_cast<std::size_t>(elements_) + 1, 0);
    for (const Entry& e : list_)
        if (owned(e)) ++begin_[static_cast<std::size_t>(e.element)];
    // Counts sit at begin_[e], and the running sum turns begin_[e] into the end of element e's
    // run. Example: elements [2,1,2] with 2 elements give counts [0,1,2] and sums [0,1,3].
    for (std::size_t e = 1; e < begin_.size(); ++e) begin_[e] += begin_[e - 1];
    in_list_order_.resize(static_cast<std::size_t>(begin_.back()));
    // next[e - 1] is the next free place of element e. Walking the list in order keeps each run
    // ascending; the list above gives [1 | 0,2].
    std::vector<std::int32_t> next(begin_.begin(), begin_.end() - 1);
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (owned(list_[i]))
            in_list_order_[static_cast<std::size_t>(next[static_cast<std::size_t>(list_[i].element - 1)]++)] =
                static_cast<std::int32_t>(i);

    by_case_ = in_list_order_;
    for (std::int32_t e = 1; e <= elements_; ++e) {
        const auto first = by_case_.begin() + begin_[static_cast<std::size_t>(e - 1)];
        const auto last = by_case_.begin() + begin_[static_cast<std::size_t>(e)];
        // Stable, so the records of one load case stay in list order.
        std::stable_sort(first, last, [this](std::int32_t a, std::int32_t b) {
            return list_[static_cast<std::size_t>(a)].load_case < list_[static_cast<std::size_t>(b)].load_case;
        });
    }
    case_of_.resize(by_case_.size());
    for (std::size_t k = 0; k < by_case_.size(); ++k)
        case_of_[k] = list_[static_cast<std::size_t>(by_case_[k])].load_case;
}

std::span<const std::int32_t> LoadRecordIndex::records(std::int32_t element) const {
    if (element < 1 || element > elements_) return {};
    const auto first = static_cast<std::size_t>(begin_[static_cast<std::size_t>(element - 1)]);
    const auto last = static_cast<std::size_t>(begin_[static_cast<std::size_t>(element)]);
    return std::span<const std::int32_t>(in_list_order_).subspan(first, last - first);
}

std::span<const std::int32_t> LoadRecordIndex::records(std::int32_t element, std::int32_t load_case) const {
    if (element < 1 || element > elements_) return {};
    const auto first = case_of_.begin() + begin_[static_cast<std::size_t>(element - 1)];
    const auto last = case_of_.begin() + begin_[static_cast<std::size_t>(element)];
    // case_of_ ascends within the element's run, so equal_range finds the slice of the load case;
    // the same offsets cut by_case_.
    const auto [from, to] = std::equal_range(first, last, load_case);
    return std::span<const std::int32_t>(by_case_).subspan(static_cast<std::size_t>(from - case_of_.begin()),
                                                           static_cast<std::size_t>(to - from));
}

void LoadRecordIndex::records(std::int32_t element, std::span<const std::int32_t> load_cases,
                              std::vector<std::int32_t>& out) const {
    out.clear();
    std::size_t runs = 0;
    for (const std::int32_t load_case : load_cases) {
        const std::span<const std::int32_t> own = records(element, load_case);
        if (own.empty()) continue;
        out.insert(out.end(), own.begin(), own.end());
        ++runs;
    }
    // Each run is in list order already; several are merged back into it.
    if (runs > 1) std::sort(out.begin(), out.end());
}

bool LoadRecordIndex::built_from(std::span<const Entry> list, std::int32_t elements) const {
    // A default-built index has an empty begin_ and never matches. The four-iterator equal also
    // requires equal lengths.
    return !begin_.empty() && elements == elements_ &&
           std::equal(list.begin(), list.end(), list_.begin(), list_.end(), [](const Entry& a, const Entry& b) {
               return a.element == b.element && a.load_case == b.load_case;
           });
}

}  // namespace calc::analysis
