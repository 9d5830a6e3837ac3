#pragma once
// The member-load records of every element, by load case. Every element carries the records of
// all load cases, so a step that walked them all would cost more the more load cases the model
// has; the index, built once from the list, gives each step the records of its own load cases
// alone, in the order of the list (the order in which their terms are summed).

#include <cstdint>
#include <span>
#include <vector>

namespace calc::analysis {

class LoadRecordIndex {
public:
    // One record of the list: the element it loads and its load case. A record's number is its
    // place in the list, from 0.
    struct Entry {
        std::int32_t element = 0;
        std::int32_t load_case = 0;
    };

    LoadRecordIndex() = default;
    // Records of elements outside 1..elements belong to no element.
    LoadRecordIndex(std::span<const Entry> list, std::int32_t elements);

    // The numbers of the records of an element, in list order; none outside 1..elements.
    std::span<const std::int32_t> records(std::int32_t element) const;
    // The numbers of the records of an element in one load case, in list order.
    std::span<const std::int32_t> records(std::int32_t element, std::int32_t load_case) const;
    // The numbers of the records of an element in any of `load_cases` (ascending, each once), in
    // list order, into `out` (replacing what it held).
    void records(std::int32_t element, std::span<const std::int32_t> load_cases, std::vector<std::int32_t>& out) const;

    // Whether the index was built from exactly this list.
    bool built_from(std::span<const Entry> list, std::int32_t elements) const;

private:
    std::int32_t elements_ = 0;
    std::vector<Entry> list_;
    // Element e owns places begin_[e - 1] .. begin_[e] - 1 of both arrays below.
    std::vector<std::int32_t> begin_;
    std::vector<std::int32_t> in_list_order_;
    // The same numbers ordered by load case, then by list order, with the load case of each.
    std::vector<std::int32_t> by_case_;
    std::vector<std::int32_t> case_of_;
};

}  // namespace calc::analysis
