// The rolled IPE 300 beam of the portal example through the calc program: it converts, and the
// point records of its beam in the section extract carry the profile's values from the profile
// table, the yield strength and the section modulus of its beam input. A profile name the table
// does not hold stops the run instead of computing with the values of the beam's own line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using extract_fixture::float_at;
using extract_fixture::int_at;
using testsupport::read_bytes;
using testsupport::read_text;
using testsupport::ScratchDir;

constexpr std::size_t kRecord = 400;  // bytes of one point record

// Word w (counted from 1) of record r.
std::int32_t word_int(const std::vector<unsigned char>& x, std::size_t r, std::size_t w) {
    return int_at(x, r * kRecord + 4 * (w - 1));
}
float word_real(const std::vector<unsigned char>& x, std::size_t r, std::size_t w) {
    return float_at(x, r * kRecord + 4 * (w - 1));
}

TEST(PortalSteelBeam, PointRecordsOfTheIpe300BeamCarryItsSectionValues) {
    ScratchDir dir;
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN", dir / "PORT.EIN");
    calcinput::write_user_sections(dir.path(), "PORT");
    const fs::path radede = testsupport::fixtures_dir() / "radede";
    const std::string command = "RAZIZIV='" + radede.string() + "' '" PLANEFRAME_CALC_EXE "' PORT > out.txt 2> err.txt";
    ASSERT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "err.txt");
    ASSERT_EQ(read_text(dir / "PORT.RTI").rfind("STAT 1\n", 0), 0u) << read_text(dir / "PORT.ERF");

    // In the kernel input the beam's member is a rolled profile (shape class 0) whose first
    // section value is the yield strength in kN/cm^2, and names the profile and its sign.
    const std::string kernel = read_text(dir / "PORTyytk.ein");
    const std::size_t named = kernel.find(" '+'  'IPE300         ' ");
    ASSERT_NE(named, std::string::npos) << kernel;
    const std::size_t first = kernel.rfind('\n', kernel.rfind('\n', named) - 1) + 1;
    std::istringstream syst(kernel.substr(first, kernel.find('\n', first) - first));
    std::vector<std::string> fields;
    for (std::string f; syst >> f;) fields.push_back(f);
    ASSERT_EQ(fields.size(), 28u);  // 27 values and the end mark
    EXPECT_EQ(fields[4], "0");
    EXPECT_EQ(std::stod(fields[6]), 24.0);

    const std::vector<unsigned char> x = read_bytes(dir / "PORTbem.xtr");
    ASSERT_GT(x.size(), 0u);
    ASSERT_EQ(x.size() % kRecord, 0u);
    const std::size_t records = x.size() / kRecord;

    // The IPE 300 of beam 2 is the example's only steel beam; its points follow each other.
    std::vector<std::size_t> steel;
    for (std::size_t r = 0; r < records; ++r) {
        if (word_int(x, r, 1) == 2) steel.push_back(r);
    }
    ASSERT_GE(steel.size(), 2u);
    EXPECT_EQ(steel.back() - steel.front() + 1, steel.size());

    // Its profile number is the IPE 300's record of the profile table.
    const std::int32_t number = word_int(x, steel.front(), 4);
    ASSERT_GT(number, 0);
    const std::vector<unsigned char> table = read_bytes(radede / "DATA" / "RADEDE");
    ASSERT_GE(table.size(), static_cast<std::size_t>(number) * 160);
    EXPECT_EQ(std::string(table.begin() + (number - 1) * 160, table.begin() + (number - 1) * 160 + 16),
              "IPE300          ");

    // IPE 300 in the table: h 30, b 15, s 0.71, t 1.07 cm, A 53.81 cm^2, W 557.1 cm^3,
    // Wpl 628.4 cm^3. The beam input gives W top 557 cm^3.
    const float h = 30.0f, b = 15.0f, s = 0.71f, t = 1.07f, area = 53.81f, wpl = 628.4f;
    struct Word {
        std::size_t word;
        float value;
        const char* what;
    };
    const Word words[] = {
        {10, area * 1.0e-4f, "A (m^2)"},
        {11, (h - t) * 0.01f, "flange distance h - t (m)"},
        {12, s * 0.01f, "web s (m)"},
        {13, wpl * 1.0e-6f, "plastic modulus (m^3)"},
        {14, 240000.0f, "yield strength 24.0 kN/cm^2 (kN/m^2)"},
        {15, 557.0f, "W top of the beam input (cm^3)"},
        {26, 1.1f, "design property 1 (1 + 0.1)"},
        {27, 0.1f, "design property 2"},
        {28, 0.1f, "design property 3"},
        {29, 0.1f, "design property 4"},
        {30, h * 0.01f, "h (m)"},
        {31, b * 0.01f, "b (m)"},
        {32, s * 0.01f, "s (m)"},
        {33, t * 0.01f, "t (m)"},
        {43, area / ((h - t) * s), "kappa"},
        {44, area * 1.0e-4f, "A (m^2)"},
        {45, wpl * 1.0e-6f, "limited plastic modulus (m^3)"},
    };
    for (const std::size_t r : steel) {
        SCOPED_TRACE("point record " + std::to_string(r + 1));
        EXPECT_EQ(word_int(x, r, 2), 0);       // first grade index
        EXPECT_EQ(word_int(x, r, 4), number);  // every point names the same profile
        EXPECT_EQ(word_int(x, r, 5), 0);       // no haunch
        EXPECT_EQ(word_int(x, r, 6), 0);       // rolled profile
        EXPECT_EQ(word_int(x, r, 7), 1);       // plastic family of an I about its major axis
        for (const Word& w : words) {
            EXPECT_NEAR(word_real(x, r, w.word), w.value, 1e-6 * std::fabs(w.value)) << w.what;
        }
        for (std::size_t w = 8; w <= 95; ++w) {
            const bool written = w == 10 || w == 11 || w == 12 || w == 13 || w == 14 || w == 15 ||
                                 (w >= 26 && w <= 33) || (w >= 43 && w <= 45);
            if (!written) {
                EXPECT_EQ(word_int(x, r, w), 0) << "word " << w;
            }
        }
        const std::string name(x.begin() + static_cast<std::ptrdiff_t>(r * kRecord + 380),
                               x.begin() + static_cast<std::ptrdiff_t>(r * kRecord + 400));
        EXPECT_EQ(name, "+   IPE300          ");
    }
}

TEST(PortalSteelBeam, ARolledProfileMissingFromTheTableStopsTheRunNamingBeamAndProfile) {
    struct Case {
        const char* profile;
        const char* rti_start;
        const char* message;  // the record in PORT.ERF, empty for none
    };
    const Case cases[] = {
        {"HEB999", "STAT 3", "#NO9990 HEB999             2\n"},
        {"HEB240", "STAT 1", ""},
    };
    std::string text = read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN");
    const std::size_t at = text.find("'IPE300'");
    ASSERT_NE(at, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        ScratchDir dir;
        std::string input = text;
        input.replace(at, 8, std::string("'") + c.profile + "'");
        testsupport::write_text(dir / "PORT.EIN", input);
        calcinput::write_user_sections(dir.path(), "PORT");
        const fs::path radede = testsupport::fixtures_dir() / "radede";
        const std::string command =
            "RAZIZIV='" + radede.string() + "' '" PLANEFRAME_CALC_EXE "' PORT > out.txt 2> err.txt";
        testsupport::run_command(command, dir.path());
        EXPECT_EQ(read_text(dir / "PORT.RTI").rfind(c.rti_start, 0), 0u) << read_text(dir / "PORT.RTI");
        const std::string messages = fs::exists(dir / "PORT.ERF") ? read_text(dir / "PORT.ERF") : std::string();
        if (*c.message != 0) {
            EXPECT_EQ(messages, c.message);
        } else {
            EXPECT_EQ(messages.find("9990"), std::string::npos) << messages;
        }
    }
}

}  // namespace
