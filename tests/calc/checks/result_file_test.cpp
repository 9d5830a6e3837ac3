// Block-wise reading of the result extracts and the views of one entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "calc/checks/check_run.h"
#include "calc/checks/result_file.h"
#include "calc/checks/run_files.h"
#include "calc/extracts/entry.h"
#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/extract_writer.h"

namespace {

using namespace calc::checks;
using check_fixture::CheckScratch;
using check_fixture::FatalEnd;

struct Extract {
    CheckScratch dir;
    ResultFile file;
    explicit Extract(const std::vector<unsigned char>& bytes, EntryLookup lookup = EntryLookup::by_position) {
        set_file_prefix("TEST");
        testsupport::write_bytes(dir / "TESTlast.xtr", bytes);
        file.lookup = lookup;
        file.run = &dir.run();  // the extract of the scratch run
    }
    ~Extract() { close_result_file(file); }
};

TEST(ResultFile, IdentifiersSplitIntoGroupAndNumberAndViewsCheckThem) {
    Extract x(check_fixture::result_extract({3 * 100000 + 12, 5}, 4, 8));
    ASSERT_TRUE(open_extract("last.xtr", x.file));
    EXPECT_EQ(x.file.entry_groups, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(x.file.entry_numbers, (std::vector<std::int32_t>{12, 5}));
    ASSERT_TRUE(load_result_block(8, 1, 2, x.file));
    ResultMatrix m;
    EXPECT_EQ(block_result_view(12, 1, x.file, 2, 8, m), 1);
    EXPECT_EQ(m.rows, 2);
    EXPECT_EQ(m.data[0], 10.0);             // entry 0, item 1, value 0
    EXPECT_EQ(m.data[m.stride + 7], 27.0);  // item 2, value 7
    EXPECT_EQ(point_result_view(5, 2, 1, x.file, 2, 8, m), 1);
    EXPECT_EQ(m.data[3], 1023.0);
    EXPECT_THROW(block_result_view(13, 1, x.file, 2, 8, m), FatalEnd);
    EXPECT_EQ(testsupport::read_text(x.dir / "TESTnw.erf"),
              "\n#TX\nFehler beim Lesen der Lastfallergebnisse (LF 13) !!!\n");
    // Nothing to view in a block without items.
    EXPECT_EQ(block_result_view(99, 7, x.file, 0, 8, m), 1);
    EXPECT_EQ(m.data, nullptr);
}

TEST(ResultFile, AWiderRowThanTheFileIsReadItemByItemWithZerosBehind) {
    Extract x(check_fixture::result_extract({1, 2}, 12, 8));
    ASSERT_TRUE(open_extract("last.xtr", x.file));
    ASSERT_TRUE(load_result_block(11, 2, 10, x.file));
    EXPECT_EQ(x.file.row_width, 11);
    EXPECT_EQ(x.file.entry_stride, 110);
    for (int e = 0; e < 2; ++e) {
        for (int i = 0; i < 10; ++i) {
            const double* row = x.file.window.data() + e * 110 + i * 11;
            EXPECT_EQ(row[0], 1000.0 * e + 10.0 * (i + 2));
            EXPECT_EQ(row[7], 1000.0 * e + 10.0 * (i + 2) + 7);
            EXPECT_EQ(row[8], 0.0);
            EXPECT_EQ(row[10], 0.0);
        }
    }
}

TEST(ResultFile, ALoadCaseTheExtractDoesNotHoldIsLeftOutWithAWarningNamingItInAFirstOrderPassOnly) {
    // Load case 2 is missing: load case 3 lies at position 2 and is found by its number. Only a
    // pass with the first-order analysis (list codes 1, 3, 5) computed load cases; the iterative
    // passes (2, 4, 8) leave the iteration's entries in the extract and no load case is missing.
    for (const std::int32_t code : {1, 3, 5, 2, 4, 8}) {
        SCOPED_TRACE(code);
        Extract x(check_fixture::result_extract({1, 3}, 2, 8), EntryLookup::by_number);
        x.dir.run().list_code = code;
        ASSERT_TRUE(open_extract("last.xtr", x.file));
        ASSERT_TRUE(load_result_block(8, 0, 2, x.file));
        ResultMatrix m;
        EXPECT_EQ(block_result_view(3, 3, x.file, 2, 8, m), 1);
        EXPECT_EQ(m.data[0], 1000.0);
        EXPECT_EQ(block_result_view(2, 2, x.file, 2, 8, m), 0);
        EXPECT_EQ(m.data, nullptr);
        EXPECT_EQ(point_result_view(2, 2, 1, x.file, 2, 8, m), 0);  // warned once only
        if ((code & 1) == 0) {
            EXPECT_FALSE(std::filesystem::exists(x.dir / "TESTnw.erf"));
            EXPECT_FALSE(std::filesystem::exists(x.dir / "TESTnw.rti"));
            continue;
        }
        EXPECT_EQ(testsupport::read_text(x.dir / "TESTnw.erf"),
                  "\n#NO -6996  Lastfall 2: keine Ergebnisse im Lastfallauszug\n");
        EXPECT_EQ(testsupport::read_text(x.dir / "TESTnw.rti"), "STAT 2\n");
    }
}

TEST(ResultFile, DamagedHeadersAreRefusedAndAMissingExtractHasNoEntries) {
    const auto whole = check_fixture::result_extract({1, 2}, 3, 8);
    auto word = [](std::vector<unsigned char> b, int w, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.at(4 * w + i) = static_cast<unsigned char>(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"short header", {whole.begin(), whole.begin() + 20}},
        {"negative item count", word(whole, 2, 0xFFFFFFFF)},
        {"items x values beyond the row length", word(whole, 4, 23)},
        {"items x values beyond 32 bits", word(word(whole, 2, 0x40000000), 3, 0x10)},
        {"more identifiers than the file holds", word(whole, 0, 0x7FFFFFFF)},
        {"data beyond the end", {whole.begin(), whole.end() - 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Extract x(c.bytes);
        EXPECT_FALSE(open_extract("last.xtr", x.file));
        EXPECT_EQ(x.file.source, nullptr);
    }
    CheckScratch dir;
    set_file_prefix("NONE");
    ResultFile missing;
    EXPECT_TRUE(open_extract("last.xtr", missing));
    EXPECT_EQ(missing.entries, 0);
    EXPECT_TRUE(load_result_block(8, 0, 5, missing));
}

TEST(ResultFile, BlockRequestsBeyondTheItemsFail) {
    Extract x(check_fixture::result_extract({1}, 3, 8));
    ASSERT_TRUE(open_extract("last.xtr", x.file));
    EXPECT_FALSE(load_result_block(8, 2, 2, x.file));
    EXPECT_FALSE(load_result_block(8, -1, 1, x.file));
    EXPECT_TRUE(load_result_block(8, 3, 0, x.file));
}

TEST(ResultFile, AnExtractTheRunKeptIsReadFromItsImageAndAnyOtherFromItsFile) {
    // The file holds load case 5, the image load case 12: the image stands for the file.
    Extract x(check_fixture::result_extract({5}, 2, 8));
    const auto kept = check_fixture::result_extract({12, 5}, 2, 8);  // values at byte 32: in place
    calc::extracts::ResultImages images;
    images.replace("TESTlast.xtr", std::as_bytes(std::span(kept.data(), kept.size())));
    ASSERT_TRUE(open_extract("last.xtr", x.file, &images));
    EXPECT_EQ(x.file.entry_numbers, (std::vector<std::int32_t>{12, 5}));
    ASSERT_TRUE(load_result_block(8, 0, 2, x.file));
    ResultMatrix m;
    EXPECT_EQ(block_result_view(12, 1, x.file, 2, 8, m), 1);
    EXPECT_EQ(m.data[m.stride + 7], 17.0);
    EXPECT_TRUE(x.file.window.empty());  // viewed in the image, not copied
    // Rows wider than the extract's are copied, with zeros behind.
    ASSERT_TRUE(load_result_block(11, 1, 1, x.file));
    EXPECT_EQ(x.file.window.size(), 22u);
    EXPECT_EQ(point_result_view(12, 1, 0, x.file, 1, 11, m), 1);
    EXPECT_EQ(m.data[7], 17.0);
    EXPECT_EQ(m.data[10], 0.0);
    // An image cut short is refused as its file would be.
    images.replace("TESTlast.xtr", std::as_bytes(std::span(kept.data(), kept.size() - 8)));
    EXPECT_FALSE(open_extract("last.xtr", x.file, &images));
    // An extract the writers did not keep comes from its file.
    ResultFile other;
    testsupport::write_bytes(x.dir / "TESTlkom.xtr", kept);
    ASSERT_TRUE(open_extract("lkom.xtr", other, &images));
    EXPECT_EQ(other.entry_numbers, (std::vector<std::int32_t>{12, 5}));
    close_result_file(other);
    // A fresh extract without blocks: its data offset lies beyond its end, with nothing to read.
    const auto fresh = calc::extracts::ResultFileHeader::fresh(3, 6).bytes();
    images.replace("TESTklkm.xtr", fresh);
    ResultFile empty;
    ASSERT_TRUE(open_extract("klkm.xtr", empty, &images));
    EXPECT_EQ(empty.entries, 0);
    EXPECT_TRUE(load_result_block(6, 0, 3, empty));
    close_result_file(empty);
}

TEST(ResultFile, AnExtractTheRunKeepsOpenIsReadThroughItsHandleAndNeverByItsName) {
    // The writers keep lkom.xtr open; its name is gone from the folder before the reader comes,
    // so that only the kept handle can give the bytes.
    Extract x(check_fixture::result_extract({5}, 2, 8));
    const auto kept_bytes = check_fixture::result_extract({12, 5}, 2, 8);
    calc::extracts::ResultExtractFiles kept;
    kept.write_kept("TESTlkom.xtr", std::as_bytes(std::span(kept_bytes.data(), kept_bytes.size())));
    ASSERT_TRUE(std::filesystem::remove(x.dir / "TESTlkom.xtr"));
    ResultFile other;
    ASSERT_TRUE(open_extract("lkom.xtr", other, nullptr, &kept));
    EXPECT_EQ(other.file_size, static_cast<std::int64_t>(kept_bytes.size()));
    EXPECT_EQ(other.entry_numbers, (std::vector<std::int32_t>{12, 5}));
    ASSERT_TRUE(load_result_block(8, 0, 2, other));
    ResultMatrix m;
    EXPECT_EQ(block_result_view(12, 1, other, 2, 8, m), 1);
    EXPECT_EQ(m.data[m.stride + 7], 17.0);
    EXPECT_EQ(point_result_view(5, 2, 1, other, 2, 8, m), 1);
    EXPECT_EQ(m.data[3], 1013.0);
    close_result_file(other);
    // An extract the set does not keep still comes from its file.
    ASSERT_TRUE(open_extract("last.xtr", x.file, nullptr, &kept));
    EXPECT_EQ(x.file.entry_numbers, (std::vector<std::int32_t>{5}));
    // A cut-short extract kept open is refused as its file would be.
    kept.write_kept("TESTlkom.xtr", std::as_bytes(std::span(kept_bytes.data(), kept_bytes.size() - 8)));
    EXPECT_FALSE(open_extract("lkom.xtr", other, nullptr, &kept));
    kept.close();
    EXPECT_EQ(kept.slot_of("TESTlkom.xtr"), -1);
}

}  // namespace
