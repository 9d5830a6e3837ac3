#pragma once
// Result blocks of one load case, combination or buckling pass: one block appended to the
// beam-point extract and one to the node extract (behind the header the system writer created),
// and the result picture <id>L.../K...pvw in the postview text form.
//
// Every file operation is checked: an extract that cannot be opened, whose header cannot be
// read, or that cannot be written completely stops the run with a numbered message naming the
// file, and so does a block beyond the 100 slots of the id area.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text_buffer.h"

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

// Appends the two blocks and writes the picture (deleted again unless it stays). Returns the
// index of the block in the beam-point file.
std::int32_t write_result_files(const ResultBlock& block);

// Magnitudes below 1e-15 are written as 0.
double clean_value(double value);

}  // namespace calc::extracts
