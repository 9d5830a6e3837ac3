#pragma once
// The load records of the steps of one pass (load_case_reader.h): what a step lists per element
// for the member routines of the same step and for the next step of a single load case.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/analysis/load_record_index.h"

namespace calc::analysis {

// What a step leaves for the member routines of the same step, and what the next step of a
// single load case relies on. Heap storage of the pass beside the work array, emptied when a
// PassLoadRecords starts and ends.
struct StepRecords {
    // The records of every element by load case, as the last step that read the whole list found
    // them (element and load case of a record stay as the model build wrote them in a pass).
    LoadRecordIndex index;
    // Per element: the LREC count the step wrote (-1 for an element it did not reach) and the
    // positions of its records that are not idle, in LREC order (places first .. last - 1 of
    // `active`).
    struct Listed {
        std::int32_t count = -1;
        std::int32_t first = 0, last = 0;
    };
    std::vector<Listed> listed;
    std::vector<std::int32_t> active;
    // Every record outside the load cases `prepared_cases` (ascending) holds the values a factor
    // of 0 gives it and is idle, so that a step of one load case prepares only the records of its
    // own case and of these.
    bool others_idle = false;
    std::vector<std::int32_t> prepared_cases;
    // Whether a PassLoadRecords lives: otherwise the lists are not handed out and every step is
    // prepared whole.
    bool kept = false;

    void list(std::int32_t elements) {
        listed.assign(static_cast<std::size_t>(std::max(elements, 0)) + 1, Listed{});
        active.clear();
    }
    void note(std::int32_t element, std::int32_t count, std::size_t first) {
        if (element < 1 || element >= static_cast<std::int32_t>(listed.size())) return;
        listed[static_cast<std::size_t>(element)] = {count, static_cast<std::int32_t>(first),
                                                     static_cast<std::int32_t>(active.size())};
    }
};

}  // namespace calc::analysis
