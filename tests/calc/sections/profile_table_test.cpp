// The profile table: record format, opening and refusing damaged files, the two bisection
// searches, the library lookup with its cache and the analysis reads with their messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "calc/run/base/entry.h"
#include "calc/sections/profile_search.h"
#include "calc/sections/profile_table.h"
#include "calc/sections/section_messages.h"
#include "tests/calc/sections/section_test_support.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/radede_fixture.h"

namespace {

using namespace calc::sections;

// Gives fixtures_dir/<fixture>/DATA/RADEDE.
std::string table_file(const char* fixture) {
    return (testsupport::fixtures_dir() / fixture / "DATA" / "RADEDE").string();
}

// Any open error is recorded as a non-fatal failure. The pointer is still returned and may be
// null.
std::unique_ptr<ProfileTable> open_fixture(const char* fixture) {
    ProfileTableError error = ProfileTableError::none;
    auto table = ProfileTable::open(table_file(fixture), error);
    EXPECT_EQ(error, ProfileTableError::none);
    return table;
}

// Dereferences the name without a check, so n must lie in 1..count. "IPE200" followed by ten
// blanks gives "IPE200".
std::string name_of(ProfileSource& table, std::int32_t n) {
    const auto name = table.name(n);
    std::string text(name->begin(), name->end());
    return text.substr(0, text.find(' '));
}

// A table in memory that counts the names the searches read.
class CountingSource : public ProfileSource {
public:
    explicit CountingSource(std::vector<ProfileRecord> records) : records_(std::move(records)) {}
    std::int32_t count() const override { return static_cast<std::int32_t>(records_.size()); }
    // Counts every name read, out-of-range ones included, and throws on those. A search that
    // probes outside 1..count then fails the test instead of reading past the records.
    std::optional<std::array<char, 16>> name(std::int32_t n) override {
        ++name_reads;
        if (n < 1 || n > count()) throw std::out_of_range("read outside the table");
        return records_[n - 1].name;
    }
    // Record reads are not counted; only name probes measure the search steps.
    std::optional<ProfileRecord> record(std::int32_t n) override {
        if (n < 1 || n > count()) throw std::out_of_range("read outside the table");
        return records_[n - 1];
    }
    // Public, so tests can reset it after name_of's own read.
    int name_reads = 0;

private:
    std::vector<ProfileRecord> records_;
};

// The checked-in fixtures must match the generator byte for byte. The default set gives the
// 81-record table, and the second holds 2364 records.
TEST(ProfileTable, FixturesAreWhatTheGeneratorWrites) {
    testsupport::expect_golden("radede/DATA/RADEDE",
                               testtools::profile_table_bytes(testtools::profile_table_records()));
    testsupport::expect_golden("radede2364/DATA/RADEDE",
                               testtools::profile_table_bytes(testtools::profile_table_records(2364)));
}

// A record is 160 bytes: a 16-byte blank-padded name, 35 four-byte little-endian floats from byte
// 16, and a 4-byte tag. Slot 35 therefore starts at 16 + 34 · 4 = 152, and the tag's last byte,
// 159, is what family() returns.
TEST(ProfileTable, RecordLayoutIsNameThirtyFiveLittleEndianRealsAndTag) {
    ProfileRecord r;
    r.name = profile_record_name("IPE200");
    r.slot(1) = 20.0f;   // 0x41A00000
    r.slot(35) = -1.5f;  // 0xBFC00000
    r.tag = {' ', ' ', ' ', 'D'};
    const ProfileRecordBytes bytes = encode_profile_record(r);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "IPE200          ");
    EXPECT_EQ((std::vector<unsigned char>(bytes.begin() + 16, bytes.begin() + 20)),
              (std::vector<unsigned char>{0x00, 0x00, 0xA0, 0x41}));
    EXPECT_EQ((std::vector<unsigned char>(bytes.begin() + 152, bytes.begin() + 156)),
              (std::vector<unsigned char>{0x00, 0x00, 0xC0, 0xBF}));
    EXPECT_EQ(bytes[159], 'D');
    const ProfileRecord back = decode_profile_record(bytes);
    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.values, r.values);
    EXPECT_EQ(back.family(), 'D');
}

// The count is the file size divided by the record size. A remainder, or less than one whole
// record, gives truncated; zero bytes give empty; no file gives missing. A table comes back only
// when the error is none.
TEST(ProfileTable, RecordCountComesFromTheFileSizeAndDamagedFilesAreRefused) {
    testsupport::ScratchDir dir;
    const auto good = testsupport::read_bytes(table_file("radede"));
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        ProfileTableError error;
    };
    const Case cases[] = {
        {"whole records", good, ProfileTableError::none},
        {"truncated last record", std::vector<unsigned char>(good.begin(), good.end() - 1),
         ProfileTableError::truncated},
        {"shorter than one record", std::vector<unsigned char>(good.begin(), good.begin() + 100),
         ProfileTableError::truncated},
        {"empty", {}, ProfileTableError::empty},
    };
    for (const Case& c : cases) {
        testsupport::write_bytes(dir / "RADEDE", c.bytes);
        ProfileTableError error = ProfileTableError::none;
        auto table = ProfileTable::open((dir / "RADEDE").string(), error);
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(table != nullptr, c.error == ProfileTableError::none) << c.what;
        if (table) {
            EXPECT_EQ(table->count(), 81);
            // On the 81-record table, record 82 gives an empty optional.
            EXPECT_FALSE(table->record(82));  // nothing is read past the end
        }
    }
    ProfileTableError error = ProfileTableError::none;
    EXPECT_EQ(ProfileTable::open((dir / "NONE").string(), error), nullptr);
    EXPECT_EQ(error, ProfileTableError::missing);
}

// The installation path appends DATA and RADEDE with the root's own separator. The library path
// appends only RADEDE. Opening root/data/radede succeeds although the fixture's directories are
// spelled in upper case.
TEST(ProfileTable, PathsAreFoundWhateverTheirCaseAndSeparators) {
    const std::string root = (testsupport::fixtures_dir() / "radede").string();
    ProfileTableError error = ProfileTableError::none;
    auto table = ProfileTable::open(installation_profile_table_path(root), error);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(installation_profile_table_path("C:\\KVX"), "C:\\KVX\\DATA\\RADEDE");
    EXPECT_EQ(library_profile_table_path("C:\\KVX\\DATA"), "C:\\KVX\\DATA\\RADEDE");
    EXPECT_NE(ProfileTable::open(root + "/data/radede", error), nullptr);
}

TEST(ProfileSearch, FirstMiddleAndLastRecordAreFoundInTheFirstStep) {
    auto file = open_fixture("radede2364");
    ASSERT_EQ(file->count(), 2364);
    std::vector<ProfileRecord> records;
    for (std::int32_t n = 1; n <= file->count(); ++n) records.push_back(*file->record(n));
    // 1182 is 2364 / 2. Each of these three names is settled by the three name reads of the first
    // step, in both searches.
    for (std::int32_t n : {1, 1182, 2364}) {
        CountingSource table(records);
        const std::string name = name_of(table, n);
        // Resets the counter so that name_of's read is not charged to the search.
        table.name_reads = 0;
        EXPECT_EQ(search_profile(name, table).number, n) << name;
        EXPECT_EQ(table.name_reads, 3) << name;
        table.name_reads = 0;
        EXPECT_EQ(profil_bisect(name, table, table.count()).number, n) << name;
        EXPECT_EQ(table.name_reads, 3) << name;
    }
}

// The names lie before the first record, after the last, and between records. Each miss gives
// number 0 and zero values within 43 name reads, and profil_bisect marks its miss with the tag
// "ERR".
TEST(ProfileSearch, NamesOutsideTheTableAreNotFoundAfterElevenSteps) {
    auto file = open_fixture("radede2364");
    std::vector<ProfileRecord> records;
    for (std::int32_t n = 1; n <= file->count(); ++n) records.push_back(*file->record(n));
    for (const char* name : {"AAA", "ZZZ", "HEB2000", "IPE"}) {
        CountingSource table(records);
        const ProfileFound found = search_profile(name, table);
        EXPECT_EQ(found.number, 0) << name;
        EXPECT_EQ(found.record.values, (std::array<float, 35>{})) << name;
        EXPECT_LE(table.name_reads, 43) << name;
        const ProfileFound bisected = profil_bisect(name, table, table.count());
        EXPECT_EQ(bisected.number, 0);
        EXPECT_EQ(std::string(bisected.record.tag.data(), 3), "ERR");
    }
    CountingSource table(records);
    search_profile("ZZZ", table);
    EXPECT_EQ(table.name_reads, 43);  // 11 steps of three probes and ten narrowings
}

// After the full table, every prefix of the first 300 records is searched. This covers sizes 1 to
// 300, odd and even, down to a single record, with "ZZZ" and "A" probing past both ends of each
// prefix.
TEST(ProfileSearch, EveryRecordOfASortedTableIsFoundWhateverItsSize) {
    auto file = open_fixture("radede2364");
    for (std::int32_t n = 1; n <= file->count(); ++n) {
        const std::string name = name_of(*file, n);
        ASSERT_EQ(search_profile(name, *file).number, n) << name;
    }
    std::vector<ProfileRecord> all;
    for (std::int32_t n = 1; n <= 300; ++n) all.push_back(*file->record(n));
    for (std::size_t size = 1; size <= all.size(); ++size) {
        CountingSource table(std::vector<ProfileRecord>(all.begin(), all.begin() + size));
        for (std::int32_t n = 1; n <= static_cast<std::int32_t>(size); ++n) {
            ASSERT_EQ(search_profile(name_of(table, n), table).number, n) << "size " << size;
        }
        ASSERT_EQ(search_profile("ZZZ", table).number, 0);
        ASSERT_EQ(search_profile("A", table).number, 0);
    }
}

// search_profile matches the name exactly, so lower case misses. profil_bisect finds the
// lower-case name, and also the name followed by a blank and more text.
TEST(ProfileSearch, LowerCaseIsFoundByTheLibraryLookupOnly) {
    auto table = open_fixture("radede");
    const ProfileFound exact = search_profile("HEB200", *table);
    ASSERT_GT(exact.number, 0);
    EXPECT_FLOAT_EQ(exact.record.slot(slot_area), 78.08f);
    EXPECT_EQ(search_profile("heb200", *table).number, 0);
    EXPECT_EQ(profil_bisect("heb200", *table, table->count()).number, exact.number);
    EXPECT_EQ(profil_bisect("HEB200 anything", *table, table->count()).number, exact.number);
}

// profil_compare gives 1 when a sorts before or equals b, and 0 otherwise. A prefix sorts first:
// "HEB20" ≤ "HEB200", but not the reverse. Only a is upper-cased, so "heb100" ≤ "HEB200". In the
// last case b stays "heb200", and ASCII upper-case letters sort before lower-case ones.
TEST(ProfileSearch, ComparisonTakesThePrefixFirstAndUpperCasesTheSearchedName) {
    struct Case {
        const char* a;
        const char* b;
        std::int32_t before_or_equal;
    };
    const Case cases[] = {{"HEB200", "HEB200", 1}, {"HEB20", "HEB200", 1},  {"HEB200", "HEB20", 0},
                          {"heb100", "HEB200", 1}, {"heb300", "HEB200", 0}, {"", "A", 1},
                          {"HEB200", "heb200", 1}};
    for (const Case& c : cases) EXPECT_EQ(profil_compare(c.a, c.b), c.before_or_equal) << c.a << " " << c.b;
}

// Points DATA at the fixture's radede/DATA for each test, then restores the old value or unsets
// it. Tests that change DATA therefore do not leak the change into later tests.
class LibraryLookup : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("DATA");
        if (old) saved_ = old;
        had_ = old != nullptr;
        setenv("DATA", (testsupport::fixtures_dir() / "radede" / "DATA").string().c_str(), 1);
    }
    void TearDown() override {
        if (had_)
            setenv("DATA", saved_.c_str(), 1);
        else
            unsetenv("DATA");
    }
    std::string saved_;
    bool had_ = false;
};

TEST_F(LibraryLookup, RepeatedNameIsAnsweredFromTheCacheAlsoAfterAFailedLookup) {
    ProfileLookup lookup;
    std::array<float, 35> values{};
    std::array<char, 5> tag{};
    std::string name = "HEB200 turned";
    const std::int32_t n = lookup.lookup(name, values, tag);
    EXPECT_GT(n, 0);
    // The name is cut in place at its first blank.
    EXPECT_EQ(name, "HEB200");  // ended at its first blank
    EXPECT_FLOAT_EQ(values[slot_area - 1], 78.08f);
    EXPECT_EQ(tag[3], 'D');
    EXPECT_EQ(lookup.opens(), 1);

    std::string unknown = "XYZ123";
    EXPECT_EQ(lookup.lookup(unknown, values, tag), 0);
    EXPECT_EQ(tag[0], 'E');
    EXPECT_EQ(values, (std::array<float, 35>{}));
    // The failed lookup opened the table a second time. Asking HEB200 again then keeps the count
    // at 2, so the earlier answer survived the miss.
    EXPECT_EQ(lookup.opens(), 2);

    std::string again = "HEB200";
    EXPECT_EQ(lookup.lookup(again, values, tag), n);
    EXPECT_FLOAT_EQ(values[slot_area - 1], 78.08f);
    EXPECT_EQ(std::string(tag.data(), 4), "   D");
    EXPECT_EQ(lookup.opens(), 2);

    std::string lower = "hea200";
    EXPECT_GT(lookup.lookup(lower, values, tag), 0);
    EXPECT_FLOAT_EQ(values[slot_area - 1], 53.83f);
}

// An empty name returns 0 without opening anything. With DATA unset, or pointing at a missing
// directory, the lookup returns 0 and leaves the prefilled values and tag untouched.
TEST_F(LibraryLookup, EmptyNameAndMissingTableLeaveTheValuesAlone) {
    ProfileLookup lookup;
    std::array<float, 35> values{};
    std::array<char, 5> tag{};
    std::string empty;
    EXPECT_EQ(lookup.lookup(empty, values, tag), 0);
    EXPECT_EQ(lookup.opens(), 0);

    values.fill(7.0f);
    tag = {'A', 'B', 'C', 'D', '\0'};
    unsetenv("DATA");
    std::string name = "HEB200";
    EXPECT_EQ(lookup.lookup(name, values, tag), 0);
    setenv("DATA", "/nonexistent", 1);
    EXPECT_EQ(lookup.lookup(name, values, tag), 0);
    EXPECT_EQ(values[0], 7.0f);
    EXPECT_EQ(tag[0], 'A');
}

// A ProfileTableImage read once from the file answers the found, lower-case and unknown names
// exactly as the file does, number, values and tag alike, with DATA unset and no opens.
TEST_F(LibraryLookup, TheRunsCopyOfTheTableAnswersAsTheFileWithoutOpeningIt) {
    auto file = open_fixture("radede");
    ASSERT_TRUE(file);
    const std::unique_ptr<ProfileTableImage> image = ProfileTableImage::read(*file);
    ASSERT_TRUE(image);
    std::array<float, 35> from_file{}, from_copy{};
    std::array<char, 5> tag_file{}, tag_copy{};
    for (const char* asked : {"HEB200", "hea200", "XYZ123"}) {
        ProfileLookup by_file, by_copy;
        std::string a = asked, b = asked;
        const std::int32_t n = by_file.lookup(a, from_file, tag_file);
        unsetenv("DATA");  // the copy needs no table file
        EXPECT_EQ(by_copy.lookup(b, from_copy, tag_copy, image.get()), n) << asked;
        // Restores DATA for the next by_file lookup.
        SetUp();
        EXPECT_EQ(from_copy, from_file) << asked;
        EXPECT_EQ(tag_copy, tag_file) << asked;
        EXPECT_EQ(by_copy.opens(), 0) << asked;
    }
}

// The look-up of a run is the run's own: a second run in the process reads the table again
// (here: finds none where DATA now points) instead of answering from the first run's cache.
TEST_F(LibraryLookup, ASecondRunAsksTheTableAgain) {
    // Inside the first Run a repeat name is answered even after DATA points nowhere. The second
    // Run starts without that cache, so it finds nothing and leaves the values at 7.
    std::array<float, 35> values{};
    std::array<char, 5> tag{};
    {
        calc::run::base::Run first;
        std::string name = "HEB200";
        EXPECT_GT(profil_lookup(name, values, tag), 0);
        std::string again = "HEB200";
        setenv("DATA", "/nonexistent", 1);
        EXPECT_GT(profil_lookup(again, values, tag), 0) << "answered from the run's cache";
    }
    calc::run::base::Run second;
    values.fill(7.0f);
    std::string name = "HEB200";
    EXPECT_EQ(profil_lookup(name, values, tag), 0);
    EXPECT_EQ(values[0], 7.0f);
}

// True only when data equals raziziv followed by DATA, with either separator accepted but case
// kept: "/r/data" is false. Either variable unset gives false.
TEST(LibraryTable, IsTheInstallationTableOnlyWhenBothVariablesFormTheSamePath) {
    struct Case {
        const char* data;
        const char* raziziv;
        bool same;
    };
    const Case cases[] = {{"/r/DATA", "/r", true},      {"\\r\\DATA", "/r", true}, {"/r/data", "/r", false},
                          {"/other/DATA", "/r", false}, {nullptr, "/r", false},    {"/r/DATA", nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(library_table_is_installation_table(c.data, c.raziziv), c.same)
            << (c.data ? c.data : "(unset)") << " " << (c.raziziv ? c.raziziv : "(unset)");
}

// A negative number reads record 17 and reports it turned: sign '-', number −17, and the name's
// first 15 characters.
TEST(ProfileRead, ByNegativeNumberReadsTheRecordTurned) {
    const ProfileRead read =
        read_profile_values(*read_profile_table_or_stop(table_file("radede2364")), '+', "", -17, -17, 5);
    auto table = open_fixture("radede2364");
    EXPECT_EQ(read.sign, '-');
    EXPECT_EQ(read.number, -17);
    EXPECT_EQ(read.name, std::string(table->record(17)->name.data(), 15));
    EXPECT_EQ(read.record.values, table->record(17)->values);
}

// The same profile by name gives −n with sign '-' and n with sign '+'.
TEST(ProfileRead, ByNameGivesTheNegativeNumberForATurnedProfile) {
    auto table = open_fixture("radede");
    const std::int32_t n = search_profile("IPE300", *table).number;
    EXPECT_EQ(read_profile_values(*table, '-', "IPE300         -", 1, 0, 3).number, -n);
    EXPECT_EQ(read_profile_values(*table, '+', "IPE300         +", 2, 0, 3).number, n);
}

// Each bad read throws FatalStop with its message number and writes exactly one protocol line. A
// missing table gives #NO9930 with the path padded to 100. An unknown name, or number 82 past the
// 81 records, gives #NO9990. A blank name gives #NO9991 in either mode.
TEST(ProfileRead, MissingTableUnknownAndBlankProfilesStopTheRunWithTheirMessages) {
    struct Case {
        std::string path;
        std::string name;
        std::int32_t mode;
        std::int32_t number;
        std::int32_t message;
        std::string record;
    };
    const std::string missing(testsupport::fixtures_dir().string() + "/none/RADEDE");
    std::string padded_path = missing;
    padded_path.resize(100, ' ');
    const Case cases[] = {
        {missing, "IPE300", 1, 0, msg_profile_table_missing, "#NO9930 " + padded_path},
        {table_file("radede"), "IPE301", 1, 0, msg_profile_not_found, "#NO9990 IPE301            12"},
        {table_file("radede"), "", 1, 0, msg_profile_without_name, "#NO9991   12"},
        {table_file("radede"), "", -1, 0, msg_profile_without_name, "#NO9991   12"},
        {table_file("radede"), "IPE300", -1, 82, msg_profile_not_found, "#NO9990 IPE300            12"},
    };
    for (const Case& c : cases) {
        sectiontest::Protocol protocol;
        try {
            // A missing table stops when the run reads it.
            read_profile_values(*read_profile_table_or_stop(c.path), '+', c.name, c.mode, c.number, -12);
            ADD_FAILURE() << c.name << ": no stop";
        } catch (const calc::run::base::FatalStop& stop) {
            EXPECT_EQ(stop.number, c.message);
        }
        EXPECT_EQ(protocol.messages(), c.record + "\n");
    }
}

// 170 bytes is one 160-byte record plus a remainder. The stop writes a #NO9934 line followed by a
// #TX line.
TEST(ProfileRead, DamagedTableStopsTheRunWithItsOwnMessage) {
    testsupport::ScratchDir dir;
    testsupport::write_bytes(dir / "RADEDE", std::vector<unsigned char>(170, 'x'));
    sectiontest::Protocol protocol;
    try {
        open_profile_table_or_stop((dir / "RADEDE").string());
        ADD_FAILURE() << "no stop";
    } catch (const calc::run::base::FatalStop& stop) {
        EXPECT_EQ(stop.number, msg_profile_table_damaged);
    }
    EXPECT_NE(protocol.messages().find("#NO9934 "), std::string::npos);
    EXPECT_NE(protocol.messages().find("#TX\n"), std::string::npos);
}

// The fixture table with one record damaged as a table on disk can be damaged.
struct DamagedTable {
    testsupport::ScratchDir dir;
    std::vector<unsigned char> bytes = testsupport::read_bytes(table_file("radede"));
    std::string path() const { return (dir / "RADEDE").string(); }
    unsigned char* record(std::size_t n) { return bytes.data() + (n - 1) * profile_record_size; }
    void write() { testsupport::write_bytes(dir / "RADEDE", bytes); }
};

// Each damage must stop the read with #NO9934 followed by the table's path. The cases are a zeroed
// record, a byte pattern, a name out of sort order, a swapped pair, a blank inside a name, a cut
// last record, and 37 trailing bytes that form no whole record.
TEST(ProfileTable, TableWithADamagedNameOrOrderIsRefusedNamingTheTable) {
    const std::vector<std::pair<const char*, void (*)(DamagedTable&)>> cases = {
        {"zeroed record", [](DamagedTable& t) { std::fill_n(t.record(2), profile_record_size, 0); }},
        {"random bytes",
         [](DamagedTable& t) {
             for (std::size_t i = 0; i < profile_record_size; ++i)
                 t.record(2)[i] = static_cast<unsigned char>(i * 37 + 11);
         }},
        {"renamed out of order", [](DamagedTable& t) { std::copy_n("ZZZ             ", 16, t.record(2)); }},
        {"two records swapped",
         [](DamagedTable& t) { std::swap_ranges(t.record(2), t.record(2) + profile_record_size, t.record(3)); }},
        {"embedded blank", [](DamagedTable& t) { t.record(2)[1] = ' '; }},
        {"truncated record", [](DamagedTable& t) { t.bytes.resize(t.bytes.size() - 50); }},
        {"trailing junk", [](DamagedTable& t) { t.bytes.insert(t.bytes.end(), 37, 'x'); }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        DamagedTable table;
        damage(table);
        table.write();
        sectiontest::Protocol protocol;
        try {
            read_profile_table_or_stop(table.path());
            ADD_FAILURE() << "no stop";
        } catch (const calc::run::base::FatalStop& stop) {
            EXPECT_EQ(stop.number, msg_profile_table_damaged);
        }
        EXPECT_TRUE(protocol.messages().starts_with("#NO9934 " + table.path())) << protocol.messages();
    }
}

// Each case damages one value of IPE300 only. The names stay sound, so the table still opens and
// IPE200 is still found. Searching IPE300 then stops with the values message naming that profile.
TEST(ProfileTable, FoundProfileWithValuesNoSectionHasStopsNamingTheProfile) {
    const std::vector<std::pair<const char*, std::pair<std::size_t, float>>> cases = {
        {"zero area", {slot_area, 0.0f}},
        {"negative moment of inertia", {slot_inertia_m, -8356.0f}},
        {"not-a-number minor moment", {slot_inertia_n, std::numeric_limits<float>::quiet_NaN()}},
        {"infinite depth", {slot_depth, std::numeric_limits<float>::infinity()}},
        {"zero web", {slot_web, 0.0f}},
        {"infinite plastic modulus", {slot_wpl_m_first, std::numeric_limits<float>::infinity()}},
        // finite, but beyond what the kernel's 4-byte products and powers of them carry
        {"a depth of 1e-38 cm", {slot_depth, 1e-38f}},
        {"an area of 1e38 cm2", {slot_area, 1e38f}},
        {"an area of 1e-38 cm2", {slot_area, 1e-38f}},
        {"a section modulus of -1e30 cm3", {slot_w_m_first, -1e30f}},
        {"a torsion constant of 1e-30 cm4", {slot_torsion, 1e-30f}},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        DamagedTable table;
        const auto image = read_profile_table_or_stop(table_file("radede"));
        const std::int32_t n = search_profile("IPE300", *image).number;
        ASSERT_GT(n, 0);
        ProfileRecord record = *image->record(n);
        record.slot(damage.first) = damage.second;
        const ProfileRecordBytes bytes = encode_profile_record(record);
        // Overwrites record n in the byte copy only; the fixture file stays unchanged.
        std::copy(bytes.begin(), bytes.end(), table.record(static_cast<std::size_t>(n)));
        table.write();
        sectiontest::Protocol protocol;
        const auto damaged = read_profile_table_or_stop(table.path());  // the names are sound
        EXPECT_GT(search_profile("IPE200", *damaged).number, 0);        // and the others usable
        try {
            search_profile("IPE300", *damaged);
            ADD_FAILURE() << "no stop";
        } catch (const calc::run::base::FatalStop& stop) {
            EXPECT_EQ(stop.number, msg_profile_values_damaged);
        }
        EXPECT_TRUE(protocol.messages().starts_with("#NO9935 IPE300         \n#TX\n")) << protocol.messages();
    }
}

}  // namespace
