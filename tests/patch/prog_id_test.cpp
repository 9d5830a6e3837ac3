/*
 * Checks the PROG.ID format on both sides. encode_id_texts builds a plain form: a three-character
 * right-aligned total length, then each text ended by NUL, zero-padded to a multiple of three
 * bytes. It turns each three-byte group into two doubles, one for each half of the file, and
 * decode_id_texts accepts data only when both halves agree and the plain form is well formed.
 * read_id_file and write_id_file wrap the codec with file access that ignores the case of the
 * name.
 */
#include "patch/prog_id.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// prog_id_tiko.bin was written by a separate script from the layout alone (rotation by 3,
// √(b1 + 256·b2 + 65536·b3) and (b1 + 300·b2 + 90000·b3)², little-endian reals).
const Texts kTikoTexts = {"vemo Tragwerk 3.2", "TIKO:3/2-5a", "1234"};

// Reads the fixture bytes fresh on each call, so callers can change their copy freely.
Bytes golden() { return testsupport::read_bytes(testsupport::fixtures_dir() / "patch" / "prog_id_tiko.bin"); }

// The writer must reproduce the fixture byte for byte, and the reader must get the original three
// texts back from it.
TEST(ProgId, WriterMatchesTheGoldenFileAndReaderRestoresItsTexts) {
    const auto encoded = patch::encode_id_texts(kTikoTexts);
    ASSERT_TRUE(encoded.has_value());
    testsupport::expect_golden("patch/prog_id_tiko.bin", *encoded);
    EXPECT_EQ(patch::decode_id_texts(golden()), kTikoTexts);
}

// The cases cover empty texts, bytes above 0x7F, and the largest plain form allowed. A 296-byte
// text plus the 3-byte length and its NUL gives 300 bytes: 100 groups, so 100 doubles in each
// half.
TEST(ProgId, TextsSurviveTheRoundTrip) {
    const std::vector<Texts> cases = {
        {"4.1"},
        {"", "x", ""},
        {"Prüfung \xE4\xF6\xFC\xDF \x80\xFF", "TIKO:3/2-5`"},
        {std::string(296, 'A')},  // a plain form of exactly 300 bytes
        {std::string(95, 'a'), std::string(96, 'b'), std::string(97, 'c')},
    };
    for (const Texts& texts : cases) {
        const auto encoded = patch::encode_id_texts(texts);
        ASSERT_TRUE(encoded.has_value()) << texts.front();
        // Every encoding must fit within kMaxIdRecords records of 8 bytes each.
        EXPECT_LE(encoded->size(), patch::kMaxIdRecords * 8);
        EXPECT_EQ(patch::decode_id_texts(*encoded), texts) << texts.front();
    }
}

// 297 letters make a 301-byte plain form, one past the limit. A text with an inner NUL could not
// be split back into the same texts.
TEST(ProgId, WriterRefusesWhatTheFormatCannotHold) {
    EXPECT_FALSE(patch::encode_id_texts(Texts{std::string(297, 'A')}).has_value());
    EXPECT_FALSE(patch::encode_id_texts(Texts{std::string("a\0b", 3)}).has_value());
}

TEST(ProgId, MalformedFilesAreRejected) {
    const Bytes good = golden();
    // Byte offset where the second half of the doubles begins.
    const std::size_t half = good.size() / 2;
    struct Case {
        const char* what;
        std::function<Bytes()> make;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }},
        {"half a record pair", [&] { return Bytes(good.begin(), good.begin() + 8); }},
        {"cut off", [&] { return Bytes(good.begin(), good.end() - 3); }},
        {"second half missing", [&] { return Bytes(good.begin(), good.begin() + 16 * 6); }},
        {"halves disagree",
         [&] {
             Bytes b = good;
             // Flipping a bit in a second-half value breaks the agreement between the halves.
             b[half + 6] ^= 0x04;
             return b;
         }},
        {"first half changed",
         [&] {
             Bytes b = good;
             // Only a first-half value is changed, and this must not decode either.
             b[5] ^= 0x10;
             return b;
         }},
        {"more than 200 records",
         [&] {
             // Starts from the largest valid encoding and repeats the first record of each half.
             // Both halves stay alike but now hold one record too many.
             Bytes b = *patch::encode_id_texts(Texts{std::string(296, 'A')});
             Bytes longer(b.begin(), b.begin() + b.size() / 2);
             longer.insert(longer.end(), b.begin(), b.begin() + 8);
             longer.insert(longer.end(), b.begin() + b.size() / 2, b.end());
             longer.insert(longer.end(), b.begin() + b.size() / 2, b.begin() + b.size() / 2 + 8);
             return longer;
         }},
        {"not a number",
         [] {
             // Four records of zero bytes, the first replaced by a NaN, which no group of bytes
             // can encode.
             Bytes b(32, 0);
             const double nan = std::numeric_limits<double>::quiet_NaN();
             std::memcpy(b.data(), &nan, 8);
             return b;
         }},
    };
    for (const Case& c : cases) EXPECT_FALSE(patch::decode_id_texts(c.make()).has_value()) << c.what;
}

// Both encodings of any plain form, halves in agreement, as the layout gives them.
Bytes encode_plain(const std::string& plain) {
    // Rotate an 8-bit value right (rr) or left (rl) by three bits.
    auto rr = [](unsigned b) { return ((b >> 3) | (b << 5)) & 0xFFu; };
    auto rl = [](unsigned b) { return ((b << 3) | (b >> 5)) & 0xFFu; };
    std::vector<double> first, second;
    // Walks the plain form in groups of three. A short last group is padded with zeros.
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        unsigned g[3] = {0, 0, 0};
        for (std::size_t k = 0; k < 3 && i + k < plain.size(); ++k) g[k] = static_cast<unsigned char>(plain[i + k]);
        first.push_back(std::sqrt(rr(g[0]) + rr(g[1]) * 256.0 + rr(g[2]) * 65536.0));
        const double v = rl(g[0]) + rl(g[1]) * 300.0 + rl(g[2]) * 90000.0;
        second.push_back(v * v);
    }
    // The file holds all first-half values, then all second-half values.
    first.insert(first.end(), second.begin(), second.end());
    Bytes bytes(first.size() * 8);
    std::memcpy(bytes.data(), first.data(), bytes.size());  // the test machine is little-endian
    return bytes;
}

// "  9abc\0d\0" is nine bytes in all, the length field included, and yields "abc" and "d". In the
// failing cases, "  6ab\0cdefg" declares 6 and so leaves five bytes unclaimed, and "  5a\0x" puts
// a nonzero byte where the last group's padding must be zero.
TEST(ProgId, PlainFormMustBeALengthAndNulEndedTexts) {
    using namespace std::string_literals;
    ASSERT_EQ(patch::decode_id_texts(encode_plain("  9abc\0"s + "d\0"s)), (Texts{"abc", "d"}));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"length beyond the data", " 99abc\0"s},
        {"length not a number", " 8xabc\0d\0"s},
        {"length of nothing", "  3"s},
        {"last text without NUL", "  7abcd"s},
        {"bytes after the length", "  6ab\0cdefg"s},
        {"padding not zero", "  5a\0x"s},
    };
    for (const auto& [what, plain] : cases)
        EXPECT_FALSE(patch::decode_id_texts(encode_plain(plain)).has_value()) << what;
}

// The file exists only as prog.id. Writing to PROG.ID rewrites that existing file under its own
// name, so no PROG.ID appears beside it.
TEST(ProgId, FileIsReadWhateverTheCaseOfItsNameAndRewrittenAnew) {
    testsupport::ScratchDir dir;
    testsupport::write_bytes(dir / "prog.id", golden());
    EXPECT_EQ(patch::read_id_file(dir / "PROG.ID"), kTikoTexts);
    ASSERT_TRUE(patch::write_id_file(dir / "PROG.ID", Texts{"4.2"}));
    EXPECT_EQ(patch::read_id_file(dir / "prog.id"), Texts{"4.2"});
    EXPECT_FALSE(std::filesystem::exists(dir / "PROG.ID"));
    EXPECT_FALSE(patch::read_id_file(dir / "MISSING.ID").has_value());
}

// With the file read-only, the write fails and prints the path to stdout. The fixture bytes stay
// untouched.
TEST(ProgId, ReadOnlyFileIsNotRewrittenAndTheFailureIsPrinted) {
    testsupport::ScratchDir dir;
    testsupport::write_bytes(dir / "PROG.ID", golden());
    std::filesystem::permissions(dir / "PROG.ID", std::filesystem::perms::owner_read);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(patch::write_id_file(dir / "PROG.ID", Texts{"4.2"}));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Can't open File " + (dir / "PROG.ID").string() + "\n");
    EXPECT_EQ(testsupport::read_bytes(dir / "PROG.ID"), golden());
}

}  // namespace
