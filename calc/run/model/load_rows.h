#pragma once
// Load rows of the analysis model: the member loads and imperfections of chapter ABSC, split
// onto the elements of segmented members, the rows that the iterative analysis needs for every
// element, and the node loads (KNOT) and support settlements (STUE), in one table of 17-word
// rows.

#include <array>
#include <cstdint>

#include "calc/run/model/kernel_input.h"
#include "common/entry.h"

#include "calc/kernel/entry.h"

namespace calc::run::model {

// One row as it is stored (move_element_record of the run frame).
struct LoadRow {
    std::int32_t object = 0;  // element index, or node position (from 0)
    std::int32_t load_case = 0;
    std::int32_t type = 0;      // load type code, 0 for node rows
    double factor = 0.0;        // 1.0 for rows of the chapters, 0 for generated rows
    std::array<double, 4> r{};  // r1..r4
    std::array<double, 4> words9_12{};
    double direction = 1.1;  // 1.1 W, 2.1 G, 3.1 S
    std::array<double, 4> words14_17{};
};

// Stores row `row` (from 0) of the table; a row at or beyond the capacity stops the run with 400
// (the count asked for and the capacity) before anything is written.
void store_load_row(kernel::Pass& pass, std::int32_t row, const LoadRow& values);
LoadRow fetch_load_row(kernel::Pass& pass, std::int32_t row);

// The line-load rows of ABSC from row `first` (in and out: advances past the rows) and the
// generated rows of every element; `largest` keeps the largest load case, `count` receives the
// number of rows. With `found` <= 0 only the generated rows are added.
void read_line_load_rows(kernel::Pass& pass, KernelRecordReader& in, std::int32_t& largest, std::int32_t& first,
                         std::int32_t& count, std::int32_t found);

// The rows of KNOT or STUE (the reader stands behind the chapter key).
void read_node_load_rows(kernel::Pass& pass, KernelRecordReader& in, std::int32_t& largest, std::int32_t& first,
                         std::int32_t& count);

// Step 9 of the model build: ABSC, KNOT and STUE rows in one sequence.
void build_load_rows(kernel::Pass& pass);

}  // namespace calc::run::model
