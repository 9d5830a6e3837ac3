// The list-directed record reader and the fixed-format writers of common/records.
//
// The first byte of an input chooses the targets of every record, two bits per value (integer,
// 4-byte real, 8-byte real, text); the rest is the text the records are read from. Every value
// read goes through the writers that the files of calc use for it.

#include <cstdint>
#include <sstream>
#include <string>

#include "common/entry.h"

namespace {

void write_integer(std::int32_t value, common::RecordWriter& record) {
    (void)common::format_i(value, 8);
    (void)common::format_i(value, 5, 3);
    record.add(value);
}

void write_real(double value, common::RecordWriter& record) {
    (void)common::format_f(value, 10, 3);
    (void)common::format_f(value, 4, 3);
    (void)common::format_e(value, 12, 4);
    (void)common::format_g(value, 14, 5);
    (void)common::format_free(static_cast<float>(value));
    record.add(static_cast<float>(value));
}

void write_text(const std::string& text, common::RecordWriter& record) {
    (void)common::trim_right(common::pad_text(text, 20));
    if (text.find('\'') == std::string::npos) record.add_quoted(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned plan = data[0];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    common::LineReader lines(in, "fuzz");
    common::RecordReader reader(lines);
    for (int r = 0; r < 256; ++r) {
        common::RecordWriter record;
        reader.begin_record();
        for (unsigned v = 0; v < 4; ++v) {
            switch ((plan >> (2 * v)) & 3u) {
                case 0: {
                    std::int32_t value = 0;
                    if (reader.read(value)) write_integer(value, record);
                    break;
                }
                case 1: {
                    float value = 0;
                    if (reader.read(value)) write_real(value, record);
                    break;
                }
                case 2: {
                    double value = 0;
                    if (reader.read(value)) write_real(value, record);
                    break;
                }
                default: {
                    std::string value;
                    if (reader.read(value)) write_text(value, record);
                    break;
                }
            }
        }
        (void)record.finish();
        (void)reader.more_values();
        if (reader.end_record() == common::RecordStatus::end_of_file) break;
        // The line after the record, looked at before the next one takes it.
        std::string next;
        if (lines.peek_line(next)) (void)next.size();
    }
    return 0;
}
