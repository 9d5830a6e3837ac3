#include "calc/extracts/result_blocks.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "calc/extracts/extract_files.h"
#include "calc/run/base/record_file.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/signals.h"
#include "common/records.h"
#include "common/text_buffer.h"

namespace calc::extracts {

namespace {

constexpr char kOpenName = '\xAE';         // « in code page 850
constexpr char kCloseName = '\xAF';        // »
constexpr std::int32_t kNodeValues = 6;    // values of a node record, as the writer fills them
constexpr std::size_t kPictureValues = 7;  // u, w, phi, N, Q, M and the foundation pressure of a point

[[noreturn]] void stop(std::int32_t number, const std::string& file) {
    run::NumberRecord(number).write();
    run::write_text_record("Datei " + file);
    run::fatal_stop(number);
}

// One result extract opened for appending a block.
class ExtractFile {
public:
    // `values`: the values of a record the writer has at hand, 0 when it fills any width.
    ExtractFile(std::string name, std::int32_t values) : name_(std::move(name)), images_(result_images_in_use()) {
        if (run::rf_exists(name_) == 0) stop(kMsgResultExtractUnreadable, name_);
        slot_ = run::rf_open(name_, 2);
        if (slot_ < 0) stop(kMsgResultExtractUnreadable, name_);
        std::array<std::byte, 4 * kResultHeaderWords> raw{};
        if (run::rf_seek(slot_, 0, 0) != 0 || run::rf_read(slot_, raw) != static_cast<std::int32_t>(raw.size()))
            stop(kMsgResultExtractUnreadable, name_);
        for (std::size_t i = 0; i < header_.size(); ++i) std::memcpy(&header_[i], raw.data() + 4 * i, 4);
        const std::int64_t per_block = std::int64_t{header_[2]} * header_[3];
        if (header_[0] < 0 || header_[2] < 0 || header_[3] < 0 || header_[4] < per_block ||
            (values > 0 && header_[3] != values))
            stop(kMsgResultExtractUnreadable, name_);
    }
    ~ExtractFile() {
        if (slot_ >= 0) run::rf_close(slot_);
    }
    ExtractFile(const ExtractFile&) = delete;
    ExtractFile& operator=(const ExtractFile&) = delete;

    std::int32_t block() const { return header_[0]; }
    std::int32_t records_per_block() const { return header_[2]; }
    std::int32_t values_per_record() const { return header_[3]; }

    // Writes the id word of the next block and positions on its data.
    void begin_block(std::int32_t number, std::int32_t id_word) {
        check_result_block_slot(name_, header_[0]);
        if (number > header_[1]) header_[1] = number;
        seek(4 * (kResultHeaderWords + header_[0]));
        write_int(id_word);
        seek(std::int64_t{header_[5]} + std::int64_t{8} * header_[4] * header_[0]);
    }
    // Records are collected and written in one piece.
    void write_record(const double* values) {
        const std::size_t n = static_cast<std::size_t>(8 * header_[3]);
        const std::size_t at = data_.size();
        data_.resize(at + n);
        std::memcpy(data_.data() + at, values, n);
    }
    void finish_block() {
        write(data_);
        seek(0);
        write_int(header_[0] + 1);
        write_int(header_[1]);
        if (run::rf_close(slot_) != 0) {
            slot_ = -1;
            stop(kMsgResultExtractNotWritten, name_);
        }
        slot_ = -1;
    }

private:
    // A position beyond the 32-bit range of the record files cannot be reached either.
    void seek(std::int64_t at) {
        if (at < 0 || at > std::numeric_limits<std::int32_t>::max() ||
            run::rf_seek(slot_, static_cast<std::int32_t>(at), 0) != at)
            stop(kMsgResultExtractNotWritten, name_);
        at_ = at;
    }
    void write_int(std::int32_t v) {
        std::array<std::byte, 4> b{};
        std::memcpy(b.data(), &v, 4);
        write(b);
    }
    void write(std::span<const std::byte> bytes) {
        if (run::rf_write(slot_, bytes) != static_cast<std::int32_t>(bytes.size()))
            stop(kMsgResultExtractNotWritten, name_);
        if (images_) images_->write(name_, at_, bytes);
        at_ += static_cast<std::int64_t>(bytes.size());
    }

    std::string name_;
    ResultImages* images_ = nullptr;  // what the run keeps of the file, beside it
    std::int64_t at_ = 0;             // the file position
    std::int16_t slot_ = -1;
    std::array<std::int32_t, kResultHeaderWords> header_{};
    std::vector<std::byte> data_;
};

std::string named(std::string_view text) { return std::string(1, kOpenName) + std::string(text) + kCloseName; }

// F10.2 without its leading blanks.
std::string trimmed_f10_2(float value) {
    const std::string f = common::format_f(value, 10, 2);
    return f.substr(std::min(f.find_first_not_of(' '), f.size()));
}

}  // namespace

double clean_value(double value) { return std::abs(value) < 1e-15 ? 0.0 : value; }

bool goes_to_combination_files(const ResultBlock& b) { return !(b.iresnr <= 100 || b.comb < 1); }

std::int32_t result_number(const ResultBlock& b) { return goes_to_combination_files(b) ? b.comb : std::abs(b.lfnr); }

std::string picture_name(const ResultBlock& b) {
    return b.id + (b.iresnr <= 100 ? "L" : "K") + common::format_i(std::abs(b.lfnr), 3, 3) + ".pvw";
}

bool picture_stays(const ResultBlock& b) {
    const std::int32_t n = std::abs(b.lfnr);
    if (b.iresnr <= 100) return b.iresnr == 99 || b.xlfm < 0 || n <= b.xlfm;
    return n >= 100;
}

void write_picture_text(const ResultBlock& b, common::TextBuffer& out) {
    out.text("POSTVIEW 200\r\n");
    const std::int32_t n = std::abs(b.lfnr);
    out.text(named(common::format_i(n, 3))).text("\r\n");
    if (n < 100 || b.iresnr <= 100) {
        const std::string caption = common::pad_text(b.caption, 30);
        out.text(named(caption.substr(8, 22))).text("\r\n");
    } else {
        out.text(named("Knicklast " + trimmed_f10_2(b.lamb) + "*N (LF" + common::format_i(n, 3) + ")")).text("\r\n");
    }
    out.text(named(" ")).text("\r\n");
    std::int32_t row = 0;
    for (const ResultBlock::Point& p : b.points) {
        for (int k = 0; k < (p.twice ? 2 : 1); ++k) {
            out.field_i(++row, 5).text(" 0");
            for (std::size_t v = 0; v < kPictureValues; ++v) out.field_e(clean_value(p.values[v]), 13, 5);
            out.text("\r\n");
        }
    }
    for (const auto& node : b.nodes) {
        for (double v : node) out.field_e(clean_value(v), 13, 5);
        out.text("\r\n");
    }
}

std::string picture_text(const ResultBlock& b) {
    common::TextBuffer out;
    write_picture_text(b, out);
    return std::string(out.view());
}

std::int32_t write_result_files(const ResultBlock& b) {
    run::stop_on_request();
    const bool combination = goes_to_combination_files(b);
    const std::int32_t number = result_number(b);

    // Beam points.
    std::int32_t block = 0;
    {
        ExtractFile file(b.id + (combination ? "lkom.xtr" : "last.xtr"), 0);
        block = file.block();
        file.begin_block(number, b.flags * 100000 + number);
        const std::int32_t width = file.values_per_record();
        std::vector<double> values(static_cast<std::size_t>(std::max(width, 0)));
        std::int32_t written = 0;
        for (const ResultBlock::Point& p : b.points) {
            if (written == file.records_per_block()) break;
            for (std::int32_t v = 0; v < width; ++v)
                values[static_cast<std::size_t>(v)] = v < 11 ? clean_value(p.values[static_cast<std::size_t>(v)]) : 0.0;
            file.write_record(values.data());
            ++written;
        }
        file.finish_block();
    }

    // Nodes: the records of the first w2 nodes of the list.
    {
        ExtractFile file(b.id + (combination ? "klkm.xtr" : "klst.xtr"), kNodeValues);
        file.begin_block(number, number);
        std::int32_t written = 0;
        std::array<double, kNodeValues> values{};
        for (const auto& node : b.nodes) {
            if (written == file.records_per_block()) break;
            for (std::size_t v = 0; v < values.size(); ++v) values[v] = clean_value(node[v]);
            file.write_record(values.data());
            ++written;
        }
        file.finish_block();
    }

    // The picture.
    const std::string name = picture_name(b);
    const std::int16_t slot = run::rf_create(name, 0);
    if (slot < 0) stop(kMsgResultPictureNotWritten, name);
    common::TextBuffer text(run::rf_sink(slot));
    write_picture_text(b, text);
    const bool written = text.flush();
    if (run::rf_close(slot) != 0 || !written) stop(kMsgResultPictureNotWritten, name);
    if (!picture_stays(b)) run::rf_delete(name);
    return block;
}

}  // namespace calc::extracts
