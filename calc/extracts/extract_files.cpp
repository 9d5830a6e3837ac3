#include "calc/extracts/extract_files.h"

#include <algorithm>
#include <bit>

#include "calc/run/base/record_file.h"
#include "calc/run/base/run_status.h"

namespace calc::extracts {

void ByteBuffer::int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::byte>((u >> shift) & 0xFFu));
}

void ByteBuffer::float32(float value) { int32(std::bit_cast<std::int32_t>(value)); }

void ByteBuffer::text(std::string_view chars) {
    for (const char c : chars) bytes_.push_back(static_cast<std::byte>(c));
}

namespace {

ResultImages* g_images_in_use = nullptr;

[[noreturn]] void stop_with(std::int32_t number, const std::string& utf8_text) {
    run::NumberRecord(number, 5).write();
    run::write_text_record(utf8_text);
    run::fatal_stop(number);
}

}  // namespace

void stop_file_not_created(const std::string& name) {
    stop_with(kMsgFileNotCreated, "Die Datei " + name + " kann nicht angelegt werden.");
}

void stop_file_not_written(const std::string& name) {
    stop_with(kMsgFileNotWritten, "Die Datei " + name + " kann nicht vollständig geschrieben werden.");
}

void stop_table_inconsistent(std::string_view utf8_text, std::int32_t value) {
    run::NumberRecord(kMsgTableInconsistent, 5).integer(value, 10).write();
    run::write_text_record(utf8_text);
    run::run_status(kMsgTableInconsistent);
    run::throw_fatal_stop(kMsgTableInconsistent);
}

void write_whole_file(const std::string& name, std::span<const std::byte> data) {
    run::rf_delete(name);  // a missing file is no error
    const std::int16_t slot = run::rf_create(name, 0);
    if (slot < 0) stop_file_not_created(name);
    const std::int32_t written = run::rf_write(slot, data);
    const std::int32_t closed = run::rf_close(slot);
    if (written != static_cast<std::int32_t>(data.size()) || closed != 0) stop_file_not_written(name);
}

void write_whole_file(const std::string& name, std::string_view data) {
    write_whole_file(name, std::as_bytes(std::span(data.data(), data.size())));
}

ResultFileHeader ResultFileHeader::fresh(std::int32_t records, std::int32_t values) {
    ResultFileHeader h;
    h.records_per_block = records;
    h.values_per_record = values;
    h.values_per_block = records * values;
    return h;
}

std::vector<std::byte> ResultFileHeader::bytes() const {
    ByteBuffer b;
    for (const std::int32_t w :
         {blocks, highest_result, records_per_block, values_per_record, values_per_block, data_offset})
        b.int32(w);
    return {b.view().begin(), b.view().end()};
}

void create_result_extracts(const std::string& id, std::int32_t points, std::int32_t nodes) {
    for (const ResultExtract& file : kResultExtracts) {
        const auto header = ResultFileHeader::fresh(file.per_beam_point ? points : nodes, file.values);
        write_whole_file(id + file.suffix, header.bytes());
        if (ResultImages* images = result_images_in_use()) images->replace(id + file.suffix, header.bytes());
    }
}

void check_result_block_slot(const std::string& file, std::int32_t block) {
    if (block < kIdSlots) return;
    run::NumberRecord(kMsgIdAreaFull, 5).integer(kIdSlots, 10).write();
    run::write_text_record("Die Ergebnisdatei " + file + " fasst höchstens " + std::to_string(kIdSlots) +
                           " Ergebnisblöcke; weitere Lastfälle oder Kombinationen können nicht gespeichert werden.");
    run::fatal_stop(kMsgIdAreaFull);
}

void ResultImages::replace(const std::string& name, std::span<const std::byte> bytes) {
    images_[name].assign(bytes.begin(), bytes.end());
}

void ResultImages::write(const std::string& name, std::int64_t at, std::span<const std::byte> bytes) {
    std::vector<std::byte>& image = images_[name];
    const auto start = static_cast<std::size_t>(at);
    if (image.size() < start + bytes.size()) image.resize(start + bytes.size());
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(start));
}

const std::vector<std::byte>* ResultImages::find(std::string_view name) const {
    const auto found = images_.find(name);
    return found == images_.end() ? nullptr : &found->second;
}

ResultImagesScope::ResultImagesScope(ResultImages& images) : previous_(g_images_in_use) { g_images_in_use = &images; }

ResultImagesScope::~ResultImagesScope() { g_images_in_use = previous_; }

ResultImages* result_images_in_use() { return g_images_in_use; }

}  // namespace calc::extracts
