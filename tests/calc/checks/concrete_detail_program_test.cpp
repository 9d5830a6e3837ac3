// A whole first-order calculation with concrete checks and detail points: the component
// tests/fixtures/checks/concrete_detail holds two reinforced-concrete beams whose sections are
// written as the editor writes them (reinforcement areas negative, in cm²): a simply supported
// 30/50 beam of 6 m under 20 + 13.33 kN/m and a 20/30 cantilever of 2 m under 130 kN at its tip,
// which no reinforcement within 9 % can carry. Its checks are the bending and shear design, the
// crack check and the fatigue check, and one cracked-state check, which a first-order run leaves
// out. Detail points lie at both ends of the span's first half and at the cantilever's clamp;
// the span's right support is the detail node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/calc/checks/postview_records.h"
#include "tests/calc/checks/print_list_reader.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

constexpr const char* kConcreteId = "CONC";

struct ConcreteDetailRun {
    testsupport::ScratchDir dir;
    ConcreteDetailRun() {
        const fs::path component = testsupport::fixtures_dir() / "checks/concrete_detail";
        for (const char* name : {"CONC.EIN", "CONCQUER.EIN"}) fs::copy_file(component / name, dir / name);
        const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' " + kConcreteId + " > out.txt 2>&1";
        EXPECT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "out.txt");
    }
    fs::path file(const std::string& name) const { return dir / (std::string(kConcreteId) + name); }
};

const ConcreteDetailRun& the_run() {
    static const ConcreteDetailRun run;
    return run;
}

// The lines of `lines` from the one equal to `first` up to the next one that begins with `next`
// (or the end).
std::vector<std::string> lines_between(const std::vector<std::string>& lines, const std::string& first,
                                       const std::string& next) {
    const auto from = std::find(lines.begin(), lines.end(), first);
    if (from == lines.end()) return {};
    const auto to = std::find_if(from + 1, lines.end(), [&](const std::string& l) { return l.rfind(next, 0) == 0; });
    return {from, to};
}

std::size_t count_of(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(ConcreteDetailRun, TheDetailListMatchesItsGoldenAndMarksOnlyTheOverloadedPoint) {
    const ConcreteDetailRun& run = the_run();
    ASSERT_TRUE(fs::exists(run.file("NWLB.OLI")));
    EXPECT_FALSE(fs::exists(run.file("NWDP.TMP")));
    EXPECT_FALSE(fs::exists(run.file("NWND.TMP")));
    EXPECT_EQ(read_text(run.file(".RTI")).substr(0, 6), "STAT 1");
    const std::string bytes = read_text(run.file("NWLB.OLI"));
    testsupport::expect_golden("checks/concrete_detail/GOLDNWLB.OLI", bytes);

    const testsupport::PlainList list = testsupport::read_print_list(bytes);
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.contents.size(), 4u);
    EXPECT_EQ(list.contents[0], " Detailnachweispunkt 1:  Stab 1 bei s = 0.00 m");
    EXPECT_EQ(list.contents[1], " Detailnachweispunkt 2:  Stab 1 bei s = 3.00 m");
    EXPECT_EQ(list.contents[2], " Detailnachweispunkt 3:  Stab 2 bei s = 0.00 m");
    EXPECT_EQ(list.contents[3].rfind(" Detailnachweisknoten 2", 0), 0u);

    const auto support = lines_between(list.lines, list.contents[0], " Detailnachweis");
    const auto span = lines_between(list.lines, list.contents[1], " Detailnachweis");
    const auto clamp = lines_between(list.lines, list.contents[2], " Detailnachweis");
    ASSERT_FALSE(support.empty());
    ASSERT_FALSE(span.empty());
    ASSERT_FALSE(clamp.empty());
    // The bending design at mid-span and its base reinforcement, in cm² as the section gives
    // them: the crack and fatigue checks start from the bending check's 13.34 cm².
    EXPECT_EQ(count_of(span, "   Grundbewehrung:  As0o = 6.28 cm2,  As0u = 9.42 cm2"), 1u);
    EXPECT_EQ(count_of(span, "   Grundbewehrung:  As0o = 6.28 cm2,  As0u = 13.34 cm2"), 2u);
    // Only the cantilever's clamp is not determinable: once in its summary text, once in its
    // summary table; the span keeps its values, its shear design included.
    const std::string marker = "Gesamtbewehrung nicht ermittelbar !";
    EXPECT_EQ(count_of(list.lines, marker), 2u);
    EXPECT_EQ(count_of(clamp, marker), 2u);
    EXPECT_EQ(count_of(support, "Schubbereich 2"), 1u);
    // The crack and fatigue checks select the span only; the cracked-state check is no check of
    // a first-order run.
    EXPECT_EQ(count_of(clamp, "Nachweis 2:"), 0u);
    EXPECT_EQ(count_of(clamp, "Nachweis 3:"), 0u);
    EXPECT_EQ(count_of(list.lines, "Nachweis 4:"), 0u);
    EXPECT_FALSE(fs::exists(run.file("A003.PVW")));
}

// The bending reinforcement of a rectangle b x h with its steel at depth d under the service
// moment M (kNm), from the parabola-rectangle diagram of the concrete (strength beta_R, MN/m²)
// with the steel strained to its limit of 5 per mille, which makes the safety factor 1.75: the
// concrete edge strain follows from the moment by bisection, the steel force from the
// compression block. Returns cm².
double bending_reinforcement(double b, double d, double M, double beta_r, double beta_s) {
    constexpr double steel_strain = 5.0, safety = 1.75;
    const auto block = [](double e, double& alpha, double& k) {  // e: concrete strain, per mille
        if (e <= 2.0) {
            alpha = e / 2.0 - e * e / 12.0;
            k = (8.0 - e) / (4.0 * (6.0 - e));
        } else {
            alpha = 1.0 - 2.0 / (3.0 * e);
            k = (e * (3.0 * e - 4.0) + 2.0) / (2.0 * e * (3.0 * e - 2.0));
        }
    };
    const auto compression = [&](double e, double& moment) {  // MN, MNm
        double alpha = 0.0, k = 0.0;
        block(e, alpha, k);
        const double x = e / (e + steel_strain) * d;
        const double force = alpha * b * x * beta_r;
        moment = force * (d - k * x);
        return force;
    };
    const double design = safety * M / 1000.0;
    double low = 0.0, high = 3.5, moment = 0.0;
    compression(high, moment);
    EXPECT_GT(moment, design) << "the steel does not reach its limit strain";
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        compression(mid, moment);
        (moment < design ? low : high) = mid;
    }
    return compression(0.5 * (low + high), moment) / beta_s * 1.0e4;
}

// Columns of the postview rows of a concrete check at the mid-span point: a load-collective row
// holds the 8 forces and the 16 concrete values; an envelope row the 7 minimum forces, the 7
// maximum forces and the 15 largest concrete values.
struct PostviewColumns {
    const char* file;
    std::size_t moment, upper, lower, ratio;
};

TEST(ConcreteDetailRun, TheMidSpanReinforcementOfThePostviewFilesIsTheHandDesign) {
    const ConcreteDetailRun& run = the_run();
    // B 25 and BSt 500 S, 4 cm to the steel: 13.34 cm² at the bottom under 150 kNm; the top
    // keeps its 6.28 cm² of base reinforcement.
    const double lower = bending_reinforcement(0.30, 0.46, 150.0, 17.5, 500.0);
    const double upper = 6.28, area = 0.30 * 0.50;
    EXPECT_NEAR(lower, 13.34, 0.01);
    const PostviewColumns files[] = {
        {"X000.PVW", 12, 14, 15, 16},  // the extremisation of the bending check
        {"N000.PVW", 5, 8, 9, 10},     // its full-load collective
        {"T000.PVW", 12, 14, 15, 16},  // its summary
    };
    for (const PostviewColumns& f : files) {
        SCOPED_TRACE(f.file);
        const auto records = testsupport::postview_item_records(read_text(run.file(f.file)));
        const auto mid_span = std::find_if(records.begin(), records.end(), [&](const std::vector<std::string>& r) {
            return r.size() > f.ratio && std::abs(std::stod(r[f.moment]) - 150.0) < 1e-6;
        });
        ASSERT_NE(mid_span, records.end());
        EXPECT_NEAR(std::stod((*mid_span)[f.lower]), lower, 0.005);
        EXPECT_NEAR(std::stod((*mid_span)[f.upper]), upper, 1e-6);
        EXPECT_NEAR(std::stod((*mid_span)[f.ratio]), (upper + lower) * 0.01 / area, 0.001);
    }
}

}  // namespace
