#include "calc/analysis/lkex_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calc/run/base/run_status.h"

namespace calc::analysis {

namespace {

struct LkexFile {
    std::string name;
    std::unique_ptr<std::ofstream> stream;
};

LkexFile& lkex() {
    static LkexFile file;
    return file;
}

[[noreturn]] void stop_not_written() {
    run::NumberRecord(kLkexNotWritten).write();
    run::write_text_record(lkex().name);
    lkex().stream.reset();
    run::fatal_stop(kLkexNotWritten);
}

}  // namespace

void open_lkex_file() {
    LkexFile& f = lkex();
    f.name = run::run_identifier().substr(0, 4) + "lkex.xtr";
    f.stream.reset();
    std::error_code ignored;
    std::filesystem::remove(f.name, ignored);
    f.stream = std::make_unique<std::ofstream>(f.name, std::ios::binary | std::ios::trunc);
    if (!*f.stream) stop_not_written();
}

void close_lkex_file() {
    LkexFile& f = lkex();
    if (!f.stream) return;
    f.stream->close();
    const bool failed = f.stream->fail();
    f.stream.reset();
    if (failed) stop_not_written();
}

std::ostream* lkex_stream(std::int32_t unit) {
    if (unit != kLkexUnit || !lkex().stream) return nullptr;
    return lkex().stream.get();
}

void check_lkex_file() {
    LkexFile& f = lkex();
    if (f.stream && !f.stream->flush()) stop_not_written();
}

}  // namespace calc::analysis
