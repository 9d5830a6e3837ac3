// The result-block writer on extracts it cannot use: each failure stops the run with its
// numbered message naming the file, STAT 3, and leaves the other extracts without a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/extracts/extract_files.h"
#include "calc/extracts/result_blocks.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/calc/extracts/extract_protocol.h"

namespace {

namespace fs = std::filesystem;
using calc::extracts::ResultBlock;
using extract_fixture::int_at;
using extract_fixture::Protocol;

// One load case of one beam point and one node, behind freshly created extracts.
ResultBlock load_case(std::int32_t number) {
    calc::extracts::create_result_extracts("GOLD", 1, 1);
    ResultBlock b;
    b.id = "GOLD";
    b.iresnr = 1;
    b.lfnr = number;
    b.xlfm = -1;
    b.points.resize(1);
    b.nodes.resize(1);
    return b;
}

std::int32_t stop_of(const ResultBlock& b) {
    return calc::run::base::fatal_stop_number([&] { calc::extracts::write_result_files(b); });
}

// Overwrites the int32 header word `word` of an extract.
void set_header_word(const fs::path& file, std::size_t word, std::int32_t value) {
    std::vector<unsigned char> bytes = testsupport::read_bytes(file);
    std::memcpy(bytes.data() + 4 * word, &value, 4);
    testsupport::write_bytes(file, bytes);
}

TEST(ResultBlockWriter, ExtractsItCannotUseStopTheRunNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void(const Protocol&)> damage;
        std::int32_t number;
        const char* file;
        bool node_block_stays_out;  // the node extract gets no block either
    };
    const Case cases[] = {
        {"beam-point extract missing", [](const Protocol& p) { fs::remove(p.file("last.xtr")); },
         calc::extracts::kMsgResultExtractUnreadable, "GOLDlast.xtr", true},
        {"header cut short",
         [](const Protocol& p) { testsupport::write_bytes(p.file("last.xtr"), std::vector<unsigned char>(10, 0)); },
         calc::extracts::kMsgResultExtractUnreadable, "GOLDlast.xtr", true},
        {"a folder where the extract should be",
         [](const Protocol& p) {
             fs::remove(p.file("last.xtr"));
             fs::create_directory(p.file("last.xtr"));
         },
         calc::extracts::kMsgResultExtractUnreadable, "GOLDlast.xtr", true},
        // Wider node records than the writer fills would have it copy past its record.
        {"node records wider than a node's values",
         [](const Protocol& p) { set_header_word(p.file("klst.xtr"), 3, 7); },
         calc::extracts::kMsgResultExtractUnreadable, "GOLDklst.xtr", true},
        {"data area before the start of the file",
         [](const Protocol& p) { set_header_word(p.file("last.xtr"), 5, -8); },
         calc::extracts::kMsgResultExtractNotWritten, "GOLDlast.xtr", true},
        {"block position beyond the 32-bit range",
         [](const Protocol& p) {
             set_header_word(p.file("last.xtr"), 0, 50);
             set_header_word(p.file("last.xtr"), 4, 100000000);
         },
         calc::extracts::kMsgResultExtractNotWritten, "GOLDlast.xtr", true},
        // The folder holds a file, so that it cannot be removed in the picture's place.
        {"a folder where the picture should be",
         [](const Protocol& p) {
             fs::create_directory(p.file("L001.pvw"));
             testsupport::write_text(p.file("L001.pvw") / "x", "x");
         },
         calc::extracts::kMsgResultPictureNotWritten, "GOLDL001.pvw", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Protocol protocol;
        const ResultBlock b = load_case(1);
        c.damage(protocol);
        EXPECT_EQ(stop_of(b), c.number);
        const std::string messages = protocol.messages();
        EXPECT_EQ(messages.rfind("#NO " + std::to_string(c.number) + "\n#TX\nDatei " + c.file + "\n", 0), 0u)
            << messages;
        EXPECT_EQ(testsupport::read_text(protocol.file(".RTI")).rfind("STAT 3", 0), 0u);
        if (c.node_block_stays_out) {
            EXPECT_EQ(int_at(protocol.bytes("klst.xtr"), 0), 0);
        }
    }
}

TEST(ResultBlockWriter, TheBlockBeyondTheHundredSlotsStopsTheRunNamingFileAndLimit) {
    Protocol protocol;
    ResultBlock b = load_case(1);
    for (std::int32_t n = 1; n <= calc::extracts::kIdSlots; ++n) {
        b.lfnr = n;
        ASSERT_EQ(stop_of(b), 0) << "block " << n << "\n" << protocol.messages();
    }
    EXPECT_EQ(int_at(protocol.bytes("last.xtr"), 0), calc::extracts::kIdSlots);
    b.lfnr = calc::extracts::kIdSlots + 1;
    EXPECT_EQ(stop_of(b), calc::extracts::kMsgIdAreaFull);
    const std::string messages = protocol.messages();
    EXPECT_EQ(messages.rfind("#NO 5503       100\n#TX\nDie Ergebnisdatei GOLDlast.xtr fasst h", 0), 0u) << messages;
    EXPECT_EQ(int_at(protocol.bytes("last.xtr"), 0), calc::extracts::kIdSlots);
    EXPECT_EQ(int_at(protocol.bytes("klst.xtr"), 0), calc::extracts::kIdSlots);
}

// The extracts a run keeps open get, block by block, the bytes that extracts opened anew for each
// block get (the header words, the id slots, the blocks behind the gap), and each block is in the
// file as soon as it is written: the design checks read the files while the run holds them.
TEST(ResultExtractFiles, ExtractsKeptOpenForTheRunGetTheBytesOfExtractsOpenedPerBlock) {
    const auto blocks = [] {
        std::vector<ResultBlock> all;
        for (std::int32_t n : {1, 2, 101, 3}) {
            ResultBlock b;
            b.id = "GOLD";
            b.iresnr = n > 100 ? 101 : 1;
            b.comb = n > 100 ? 7 : 0;
            b.lfnr = n;
            b.xlfm = -1;
            b.points.resize(2);
            for (double& v : b.points[1].values) v = 0.5 * n;
            b.nodes = {{1.0 * n, 2.0, 3.0, 4.0, 5.0, 6.0}};
            all.push_back(b);
        }
        return all;
    }();
    const char* suffixes[] = {"last.xtr", "lkom.xtr", "klst.xtr", "klkm.xtr"};
    std::vector<std::vector<unsigned char>> per_block;
    {
        Protocol protocol;
        calc::extracts::create_result_extracts("GOLD", 2, 1);
        for (const ResultBlock& b : blocks) calc::extracts::write_result_files(b);
        for (const char* suffix : suffixes) per_block.push_back(protocol.bytes(suffix));
    }
    Protocol protocol;
    calc::extracts::ResultExtractFiles kept;
    kept.create("GOLD", 2, 1);
    // The index of each block in its beam-point extract, and that extract's block count after it.
    const std::int32_t index[] = {0, 1, 0, 2}, count[] = {1, 2, 1, 3};
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        EXPECT_EQ(calc::extracts::write_result_files(kept, blocks[k]), index[k]);
        EXPECT_EQ(int_at(protocol.bytes(blocks[k].comb ? "lkom.xtr" : "last.xtr"), 0), count[k])
            << "the block count is in the file at once";
    }
    kept.close();
    for (std::size_t i = 0; i < std::size(suffixes); ++i)
        EXPECT_EQ(protocol.bytes(suffixes[i]), per_block[i]) << suffixes[i];
}

TEST(ResultImages, TheImagesTheWritersKeepAreTheirFilesByteForByte) {
    // Load cases, combinations and a second load case after them: every id slot, header word
    // and block (with the gap before the first data block) the files get, the images get.
    Protocol protocol;
    calc::extracts::ResultImages images;
    const calc::extracts::ResultImagesScope keeping(images);
    ResultBlock b = load_case(1);
    for (double& v : b.points[0].values) v = 1.5;
    b.nodes[0] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    calc::extracts::write_result_files(b);
    b.lfnr = 2;
    calc::extracts::write_result_files(b);
    b.iresnr = 101;
    b.comb = 7;
    b.lfnr = 101;
    calc::extracts::write_result_files(b);
    for (const char* suffix : {"last.xtr", "lkom.xtr", "klst.xtr", "klkm.xtr"}) {
        SCOPED_TRACE(suffix);
        const calc::extracts::ResultImage* image = images.find(std::string("GOLD") + suffix);
        ASSERT_NE(image, nullptr);
        const std::vector<unsigned char> file = protocol.bytes(suffix);
        ASSERT_EQ(image->size(), static_cast<std::int64_t>(file.size()));
        std::vector<std::byte> kept(file.size());
        ASSERT_TRUE(image->read(0, kept));
        EXPECT_EQ(std::memcmp(kept.data(), file.data(), file.size()), 0);
        // A block's values are in place: the first block's at the data offset.
        EXPECT_NE(image->reals_at(calc::extracts::kResultDataOffset, 6), nullptr);
        EXPECT_FALSE(image->read(1, kept));  // one byte beyond the end
    }
    EXPECT_GT(protocol.bytes("lkom.xtr").size(), 424u);
    EXPECT_EQ(images.find("GOLDsyst.xtr"), nullptr);
}

TEST(ResultImage, ReadsAsAFileWrittenTheSameWayWhateverTheStretchesOfItsWrites) {
    // Writes as a file takes them (gaps read as zeros, later bytes over earlier ones), against
    // a plain byte vector: blocks behind a gap, small writes that grow the head, writes across
    // two stretches and inside one, from a fixed sequence of positions and lengths.
    calc::extracts::ResultImage image;
    std::vector<std::byte> file;
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t limit) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % limit;
    };
    const auto write = [&](std::int64_t at, std::size_t length) {
        std::vector<std::byte> bytes(length);
        for (std::byte& b : bytes) b = static_cast<std::byte>(next(256));
        image.write(at, bytes);
        if (file.size() < at + length) file.resize(at + length);
        std::copy(bytes.begin(), bytes.end(), file.begin() + at);
    };
    write(0, 24);
    for (std::int64_t block = 0; block < 5; ++block) {
        write(24 + 4 * block, 4);
        write(424 + 8000 * block, 8000);
    }
    for (int k = 0; k < 40; ++k) write(next(50000), 1 + next(9000));
    ASSERT_EQ(image.size(), static_cast<std::int64_t>(file.size()));
    std::vector<std::byte> read(file.size());
    ASSERT_TRUE(image.read(0, read));
    EXPECT_TRUE(read == file);
    std::vector<std::byte> piece(100);
    ASSERT_TRUE(image.read(30000, piece));
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), file.begin() + 30000));
    // Reals in place, wherever a stretch holds them, are the bytes there; none reach beyond the end.
    int in_place = 0;
    for (std::int64_t at = 0; at + 16 <= image.size(); at += 4) {
        if (const double* reals = image.reals_at(at, 2)) {
            ++in_place;
            EXPECT_EQ(std::memcmp(reals, file.data() + at, 16), 0) << at;
        }
    }
    EXPECT_GT(in_place, 0);
    EXPECT_EQ(image.reals_at(image.size() - 4, 1), nullptr);
}

TEST(ResultImages, ABlockWrittenInPiecesIsWholeInItsFileAndOneStretchOfItsImage) {
    // 2,000 beam points of a load case: 128,000 bytes (8 values a point) per block of last.xtr,
    // written in two pieces; every value differs, so that a piece in the wrong place shows.
    constexpr std::int32_t kPoints = 2000;
    Protocol protocol;
    calc::extracts::ResultImages images;
    const calc::extracts::ResultImagesScope keeping(images);
    ResultBlock b = load_case(1);
    calc::extracts::ResultExtractFiles files;
    files.create("GOLD", kPoints, 1);
    b.points.resize(kPoints);
    for (std::int32_t p = 0; p < kPoints; ++p)
        for (std::size_t v = 0; v < 11; ++v) b.points[static_cast<std::size_t>(p)].values[v] = p * 11.0 + v + 0.5;
    for (std::int32_t block = 0; block < 2; ++block) calc::extracts::write_result_files(files, b);
    files.close();
    const std::vector<unsigned char> file = protocol.bytes("last.xtr");
    const std::size_t block_bytes = std::size_t{8} * 8 * kPoints;
    ASSERT_EQ(file.size(), calc::extracts::kResultDataOffset + 2 * block_bytes);
    const calc::extracts::ResultImage* image = images.find("GOLDlast.xtr");
    ASSERT_NE(image, nullptr);
    for (std::size_t block = 0; block < 2; ++block) {
        const std::size_t at = calc::extracts::kResultDataOffset + block * block_bytes;
        const double* reals = image->reals_at(static_cast<std::int64_t>(at), 8 * kPoints);
        ASSERT_NE(reals, nullptr) << block;
        EXPECT_EQ(std::memcmp(reals, file.data() + at, block_bytes), 0) << block;
        double last = 0.0;
        std::memcpy(&last, file.data() + at + block_bytes - 8, 8);
        EXPECT_EQ(last, (kPoints - 1) * 11.0 + 7.5);
    }
}

TEST(ResultImages, WithoutAScopeTheWritersKeepNothing) {
    Protocol protocol;
    calc::extracts::ResultImages images;
    { const calc::extracts::ResultImagesScope keeping(images); }
    calc::extracts::write_result_files(load_case(1));
    EXPECT_EQ(calc::extracts::result_images_in_use(), nullptr);
    EXPECT_EQ(images.find("GOLDlast.xtr"), nullptr);
}

}  // namespace
