#pragma once
// The text extract <id>lkex.xtr of the iterative pass: created empty at the start of the pass
// (an older file of the name replaced), one block per combination appended by the result
// writer, closed at the end of the pass. The design checks read it.

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// The unit by which the pass hands the file to the result writer.
inline constexpr std::int32_t kLkexUnit = 117;
// The file cannot be created or written: "#NO" 9913, then "#TX" with the file name (fatal).
inline constexpr std::int32_t kLkexNotWritten = 9913;

// The file of a pass (PassSteps::lkex, pass_steps.h).
struct LkexFile {
    std::string name;
    std::unique_ptr<std::ofstream> stream;
};

// Deletes <id>lkex.xtr and creates it anew; stops with 9913 when it cannot be created.
void open_lkex_file(kernel::Pass& pass);
// Closes the file; stops with 9913 when something written did not reach it.
void close_lkex_file(kernel::Pass& pass);
// The open file of `unit` (kLkexUnit), or nullptr for another unit or a closed file.
std::ostream* lkex_stream(kernel::Pass& pass, std::int32_t unit);
// Checks the file after a block: stops with 9913 when the write failed.
void check_lkex_file(kernel::Pass& pass);

}  // namespace calc::analysis
