#pragma once
// Result blocks of one load case, combination or buckling pass: one block appended to the
// beam-point extract and one to the node extract (behind the header the system writer created),
// and the result picture <id>L.../K...pvw in the postview text form.
//
// Every file operation is checked: an extract that cannot be opened, whose header cannot be
// read, or that cannot be written completely stops the run with a numbered message naming the
// file, and so does a block beyond the 100 slots of the id area.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/entry.h"

namespace calc::extracts {

// Messages of the result-block writer (fatal; "#NO" number, then "#TX" with the file name).
inline constexpr std::int32_t kMsgResultExtractUnreadable = 5510;  // missing or short header
inline constexpr std::int32_t kMsgResultExtractNotWritten = 5511;  // a write or seek failed
inline constexpr std::int32_t kMsgResultPictureNotWritten = 5512;  // the picture file
// A block beyond the id area's slots stops with the extracts' 5503 (check_result_block_slot).

struct ResultBlock {
    std::string id;           // component identifier
    std::int32_t iresnr = 0;  // result-set number
    std::int32_t lfnr = 0;    // signed current number
    std::int32_t comb = 0;    // combination key (0: none)
    std::string caption;      // the 30-character status caption of the result (code page 850)
    float lamb = 0.0f;        // buckling load factor (title of a buckling pass)
    std::int32_t xlfm = -1;   // XLFM of the kernel input (-1 without the chapter)
    std::int32_t flags = 0;   // 1 buckled members, 2 buckling options, 4 hinge lines

    // One written beam point: the 11 values of the record order (u, w, phi, N, Q, M, pressure,
    // epsilon, the reinforcement pair, F); `twice` for a point inside its member.
    struct Point {
        std::array<double, 11> values{};
        bool twice = false;
    };
    std::vector<Point> points;
    // Every node of the node list: x and z displacement, rotation, reactions x, z and moment.
    std::vector<std::array<double, 6>> nodes;
};

// Which files a result goes to, its result number and whether its picture stays.
bool goes_to_combination_files(const ResultBlock& block);
std::int32_t result_number(const ResultBlock& block);
std::string picture_name(const ResultBlock& block);
bool picture_stays(const ResultBlock& block);

// The picture text (code page 850, CR LF), written into `out` or returned whole.
void write_picture_text(const ResultBlock& block, common::TextBuffer& out);
std::string picture_text(const ResultBlock& block);

// The four result extracts of a run (<id>last.xtr, <id>lkom.xtr, <id>klst.xtr, <id>klkm.xtr),
// each open from its first use to close(): created by the system writer at the first conversion
// and kept open, so that the blocks of all load cases and combinations of the run go through one
// handle each and no extract is opened again. An extract the set did not create is opened once,
// at its first block, and its header read and checked (5510).
class ResultExtractFiles {
public:
    // One open extract with its header as the file holds it.
    struct OpenExtract {
        std::string name;
        std::int16_t slot = -1;
        std::int64_t at = 0;  // the file position
        std::array<std::int32_t, 6> header{};
        // The records of the block in work not yet written: a piece of at most 64 KiB, so that a
        // block of any size costs no more memory than that while it is written.
        std::vector<std::byte> data;

        OpenExtract() = default;
        ~OpenExtract();
        OpenExtract(const OpenExtract&) = delete;
        OpenExtract& operator=(const OpenExtract&) = delete;

        std::int32_t block() const { return header[0]; }
        std::int32_t records_per_block() const { return header[2]; }
        std::int32_t values_per_record() const { return header[3]; }
        // Writes the id word of the next block and positions on its data.
        void begin_block(std::int32_t number, std::int32_t id_word);
        // Records are collected and written in one piece by finish_block.
        void write_record(const double* values);
        void finish_block();

    private:
        void flush_records();
        void seek(std::int64_t at);
        void write(std::span<const std::byte> bytes);
        void write_int(std::int32_t v);
    };

    ResultExtractFiles();
    // Closes what is still open without a check (a fatal stop on the way); close() checks.
    ~ResultExtractFiles();
    ResultExtractFiles(const ResultExtractFiles&) = delete;
    ResultExtractFiles& operator=(const ResultExtractFiles&) = delete;

    // Deletes the extracts of `id` of an earlier run and creates each with its fresh header only
    // (24 bytes): P records per beam-point block, N per node block. They stay open (the kept files
    // too).
    void create(const std::string& id, std::int32_t points, std::int32_t nodes);
    // Extract i of kResultExtracts of `id`, opened at its first use when the set did not create
    // it; `values`: the values of a record the writer has at hand, 0 when it fills any width.
    OpenExtract& extract(const std::string& id, std::size_t i, std::int32_t values);
    // Writes `bytes` as the whole file `name` (the file of an earlier run deleted first, 5501 and
    // 5502 as write_whole_file) and keeps it open for the readers of the run (the system and the
    // section extract); a file of the same name kept before is closed first.
    void write_kept(const std::string& name, std::span<const std::byte> bytes);
    // The record-file slot of the open file `name` (a result extract or a kept file), open for
    // reading and writing, or -1 when the set holds no such file.
    std::int16_t slot_of(std::string_view name) const;
    // The file of such a slot read at byte `at` without moving the writers' position: the bytes
    // read (fewer at its end), or -1; and its size, or -1.
    static std::int32_t read_at(std::int16_t slot, std::int64_t at, std::span<std::byte> out);
    static std::int64_t size_of(std::int16_t slot);
    // Closes the open extracts and kept files; a failed close stops the run with 5511, naming
    // the file.
    void close();

private:
    static void close_one(std::unique_ptr<OpenExtract>& open);
    std::array<std::unique_ptr<OpenExtract>, 4> open_;
    std::vector<std::unique_ptr<OpenExtract>> kept_;
};

// Deletes the result extracts of an earlier run and creates each with its fresh header only
// (24 bytes): P records per beam-point block, N per node block; closed again.
void create_result_extracts(const std::string& id, std::int32_t points, std::int32_t nodes);

// Appends the two blocks through `files` and writes the picture (deleted again unless it stays).
// Returns the index of the block in the beam-point file.
std::int32_t write_result_files(ResultExtractFiles& files, const ResultBlock& block);
// The same on the extracts of block.id as they stand, each opened for this block and closed.
std::int32_t write_result_files(const ResultBlock& block);

// Magnitudes below 1e-15 are written as 0.
double clean_value(double value);

}  // namespace calc::extracts
