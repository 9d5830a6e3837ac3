/*
 * Manages the pass's extract file, held in its PassSteps. Opening recreates the file, writers get
 * the stream by unit, checks after blocks test the flush, and closing reports a failed write.
 */
#include "calc/analysis/lkex_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calc/analysis/pass_steps.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;

namespace {

[[noreturn]] void stop_not_written(LkexFile& f) {
    run::base::NumberRecord(kLkexNotWritten).write();
    run::base::write_text_record(f.name);
    f.stream.reset();
    run::base::fatal_stop(kLkexNotWritten);
}

}  // namespace

void open_lkex_file(Pass& pass) {
    LkexFile& f = pass_steps(pass).lkex;
    // The name is the first four characters of the run identifier plus lkex.xtr; substr takes
    // fewer when the identifier is shorter.
    f.name = run::base::run_identifier().substr(0, 4) + "lkex.xtr";
    f.stream.reset();
    std::error_code ignored;
    // A failed removal is ignored; the truncating open below decides success.
    std::filesystem::remove(f.name, ignored);
    f.stream = std::make_unique<std::ofstream>(f.name, std::ios::binary | std::ios::trunc);
    if (!*f.stream) stop_not_written(f);
}

void close_lkex_file(Pass& pass) {
    LkexFile& f = pass_steps(pass).lkex;
    if (!f.stream) return;
    f.stream->close();
    // fail() is read before reset, because the stream is gone afterwards.
    const bool failed = f.stream->fail();
    f.stream.reset();
    if (failed) stop_not_written(f);
}

std::ostream* lkex_stream(Pass& pass, std::int32_t unit) {
    LkexFile& f = pass_steps(pass).lkex;
    if (unit != kLkexUnit || !f.stream) return nullptr;
    return f.stream.get();
}

void check_lkex_file(Pass& pass) {
    LkexFile& f = pass_steps(pass).lkex;
    if (f.stream && !f.stream->flush()) stop_not_written(f);
}

}  // namespace calc::analysis
