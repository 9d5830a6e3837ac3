/*
 * Calls the concrete check routines directly. They mark the failed parts of a 16-value row, fold a
 * point's reinforcement into a summary and the maxima store, fill the cracked-state row, and print
 * summary and cracked-state text. Services supplies the engine's callbacks through static fields
 * that the plain function pointers read, so one Services at a time decides what they return and
 * collects what is stored. Printed text goes to a temporary file and comes back through written,
 * so the German strings are compared after conversion from code page 850.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/concrete_checks.h"
#include "common/entry.h"

namespace {

using namespace calc::checks;
using ConcreteRow = std::array<double, 16>;

// Reads from the start to EOF and then closes the file, so the caller must not use the FILE
// afterwards.
std::string written(std::FILE* out) {
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return common::to_utf8(text, common::CodePage::cp850);
}

// Values i + 0.5 are never -1, so any -1 shows a marked entry; the others are checked against a
// fresh copy.
ConcreteRow numbered_row() {
    ConcreteRow row{};
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<double>(i) + 0.5;
    return row;
}

struct FailureCase {
    std::uint32_t flags;
    std::vector<int> marked;  // values that become -1
};

TEST(ConcreteChecks, AFailedRowMarksTheValuesOfItsFailedPart) {
    // Every case but the last sets 0x80, and only the last marks nothing; every case expects a
    // return of 0.
    const FailureCase cases[] = {
        {0x80 | 0x10000000 | 0x02, {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14}},  // nibble 0 with shear design
        {0x80 | 0x04, {0, 1, 2, 3, 4, 5, 6, 7, 8}},                         // crack check
        {0x80 | 0x08, {0, 1, 2, 3, 4, 5, 6, 9, 10}},                        // fatigue check
        {0x80 | 0x02000000 | 0x02, {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14}},  // compression failed
        {0x80 | 0x04000000 | 0x02, {11, 12, 13}},                           // shear failed
        {0x80 | 0x08000000, {0, 1, 2}},                                     // total failed
        {0x02 | 0x04000000, {}},                                            // not failed
    };
    for (const FailureCase& c : cases) {
        ConcreteRow row = numbered_row();
        EXPECT_EQ(mark_concrete_failures(c.flags, row.data()), 0u);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), static_cast<int>(i)) != c.marked.end();
            EXPECT_EQ(row[i], marked ? -1.0 : numbered_row()[i]) << std::hex << c.flags << " value " << std::dec << i;
        }
    }
}

// Doubles of the engine's base values and of the maxima store.
struct Services {
    // Static because the callbacks are plain functions with no object to reach. Each constructor
    // overwrites these fields and clears kept, so two Services must not be alive together.
    static inline ConcreteBase base{};
    static inline bool has_base = false;
    static inline std::array<double, 6> stored{};
    static inline std::vector<std::array<double, 6>> kept;

    Services(ConcreteBase b, bool known, std::array<double, 6> s) {
        base = b;
        has_base = known;
        stored = s;
        kept.clear();
        // Set in the body, once run has been built; the fourth field stays null.
        run.concrete = {base_values, fetch, store, nullptr, &run.tables};
    }
    CheckSession session;
    // Declared after session, which therefore already exists when run's initializer takes it.
    CheckRun run{session, 0};

    // Writes the first `mode` of area, upper and lower; with no base known it returns 0 and writes
    // nothing.
    static int base_values(std::int32_t, double* out, int mode) {
        if (!has_base) return 0;
        const double v[3] = {base.area, base.upper, base.lower};
        for (int i = 0; i < mode; ++i) out[i] = v[i];
        return 1;
    }
    // Hands back the first `count` values given to the constructor, whatever the point.
    static int fetch(const SystemTables&, std::int32_t, double* out, int count) {
        for (int i = 0; i < count; ++i) out[i] = stored[static_cast<std::size_t>(i)];
        return 1;
    }
    // Records each call as one row, zero past `count`.
    static int store(const SystemTables&, std::int32_t, const double* values, int count) {
        std::array<double, 6> row{};
        for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = values[i];
        kept.push_back(row);
        return 1;
    }
};

// Only the kind is set; every other parameter keeps its default.
CheckKindParams params_of(std::int32_t kind) {
    CheckKindParams p;
    p.kind = kind;
    return p;
}

std::string summary_table(std::uint32_t word, const double* summary) {
    std::FILE* out = std::tmpfile();
    print_concrete_summary_table(out, 1, word, summary);
    return written(out);
}

TEST(ConcreteChecks, AReinforcementThatIsNotDeterminableSticksAndIsNeverRaised) {
    // A_c 0.25 m²: (-1 + -1) x 0.01 / 0.25 would lift μ_s above -0.1 and lose its marker.
    Services services({0.25, 0.0, 0.0}, true, {});
    const CheckKindParams params = params_of(1);
    double summary[6] = {};
    ConcreteRow failed{};
    failed[0] = failed[1] = failed[2] = -1.0;
    ConcreteRow larger{};
    larger[0] = 12.0;
    larger[1] = 3.0;
    larger[2] = 0.6;
    // The -1 markers of the first point reach summary entries 2 to 4, and the second point's
    // larger values leave them there.
    EXPECT_EQ(store_cracked_reinforcement(services.run, 0, &params, 0, failed.data(), summary, nullptr, nullptr), 1u);
    store_cracked_reinforcement(services.run, 1, &params, 0, larger.data(), summary, nullptr, nullptr);
    EXPECT_EQ(summary[2], -1.0);
    EXPECT_EQ(summary[3], -1.0);
    EXPECT_EQ(summary[4], -1.0);
    EXPECT_EQ(summary_table(0x02, summary), "  Gesamtbewehrung nicht ermittelbar !\n");
    // Only A_so lost: the total is still not determinable.
    const double one_edge[6] = {0, 0, -1.0, 3.0, 0.5, 1.0};
    EXPECT_EQ(summary_table(0, one_edge), "  Gesamtbewehrung nicht ermittelbar !\n");
    // With entries 2 to 5 all determinable, the table prints them as A_so, A_su, the ratio in %
    // and a_sbü.
    const double fine[6] = {0, 0, 4.0, 3.0, 0.5, 1.25};
    EXPECT_EQ(summary_table(0x02, fine),
              "  Gesamtbewehrung:  A╬\\so╬r = 4.00 cm╬/2╬r,  A╬\\su╬r = 3.00 cm╬/2╬r,  ã╬\\s╬r = 0.50 %,  a╬\\sbü╬r = "
              "1.25 cm╬/2╬r/m\n");
}

TEST(ConcreteChecks, TheRatioIsAtLeastTheTotalOverTheConcreteArea) {
    Services services({0.25, 0.0, 0.0}, true, {});
    const CheckKindParams params = params_of(2);
    double summary[6] = {};
    ConcreteRow row{};
    row[0] = 10.0;
    row[1] = 15.0;
    // The row's own ratio of 0.01 lies below the 1.0 from the totals, so the ratio is raised to
    // 1.0.
    row[2] = 0.01;
    store_cracked_reinforcement(services.run, 0, &params, 0, row.data(), summary, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(summary[4], 1.0);  // (10 + 15) x 0.01 / 0.25
}

TEST(ConcreteChecks, StateOneMaximaAreKeptNeverBelowZeroAndBendingAtLeastTheBase) {
    struct Case {
        std::int32_t kind;
        std::array<double, 6> kept;  // A_so, A_su, bending upper, lower, μ_s, a_sbü
    };
    ConcreteRow row{};
    row[0] = 6.0;
    row[1] = -1.0;
    row[2] = 0.4;
    row[3] = 1.0;  // bending upper below the base 2.0
    row[4] = 5.0;  // bending lower above the base 3.0
    row[11] = 2.5;
    for (const Case& c :
         {Case{1, {6.0, 0.0, 2.0, 5.0, 0.4, 2.5}}, Case{2, {6.0, 0.0, 0.0, 0.0, 0.4, 2.5}}, Case{4, {}}}) {
        Services services({0.3, 2.0, 3.0}, true, {});
        const CheckKindParams params = params_of(c.kind);
        double summary[6] = {};
        store_cracked_reinforcement(services.run, 0, &params, 0, row.data(), summary, nullptr, nullptr);
        if (c.kind == 4) {
            EXPECT_TRUE(Services::kept.empty());
            continue;
        }
        ASSERT_EQ(Services::kept.size(), 1u) << c.kind;
        EXPECT_EQ(Services::kept[0], c.kept) << c.kind;
    }
}

TEST(ConcreteChecks, APointWithoutBaseValuesHasNoAreaAndNoBaseReinforcement) {
    Services services({0.25, 9.0, 9.0}, false, {1.0, 2.0, 0, 0, 0.1, 0.0});
    const CheckKindParams params = params_of(4);
    // Starting at -7, an entry the call fails to write cannot pass for a stored value.
    double summary[6] = {-7, -7, -7, -7, -7, -7};
    ConcreteRow row{};
    store_cracked_reinforcement(services.run, 0, &params, 0, row.data(), summary, nullptr, nullptr);
    EXPECT_EQ(summary[0], 1.0);  // the stored values, not raised to a base
    EXPECT_EQ(summary[1], 2.0);
    EXPECT_EQ(summary[4], 0.1);  // no area: μ_s not raised
}

TEST(ConcreteChecks, ACrackedStatePointWithStoredShearReinforcementAsksForTheShearItems) {
    // The result is 3 when the stored value at index 5 is 0.5 and 1 when it is 0.0. Summary 0 is
    // the larger of stored 3.0 and base 4.0; summary 1 the larger of stored 2.0 and base 1.0.
    for (const double shear : {0.5, 0.0}) {
        Services services({0.25, 4.0, 1.0}, true, {3.0, 2.0, 0, 0, 0.2, shear});
        const CheckKindParams params = params_of(4);
        double summary[6] = {};
        ConcreteRow row{};
        const std::uint32_t result =
            store_cracked_reinforcement(services.run, 0, &params, 0, row.data(), summary, nullptr, nullptr);
        EXPECT_EQ(result, shear != 0.0 ? 3u : 1u);
        EXPECT_EQ(summary[0], 4.0);  // existing: the larger of stored and base
        EXPECT_EQ(summary[1], 2.0);
    }
}

TEST(ConcreteChecks, TheCrackedStateCountsTinyAdditionsAsNone) {
    struct Case {
        double required_upper;
        double addition;
        bool addition_line;
    };
    // Required upper 5.5 against the existing 5.0 adds 0.5 and prints its line. 5.00005 exceeds
    // 5.0 so little that it counts as none, and 4.0 leaves nothing to add.
    for (const Case& c : {Case{5.00005, 0.0, false}, Case{5.5, 0.5, true}, Case{4.0, 0.0, false}}) {
        const CrackedState state{c.required_upper, 2.0, 0.75, 5.0, 2.0, 0.04};
        ConcreteRow row{};
        fill_cracked_row(state, row.data());
        EXPECT_NEAR(row[3], c.addition, 1e-12) << c.required_upper;
        EXPECT_EQ(row[4], 0.0);
        EXPECT_EQ(row[15], 0.75);
        std::FILE* out = std::tmpfile();
        // The last three arguments come out as N, Q and M in the section-forces line.
        print_cracked_lines(out, state, row.data(), -10.0, 2.0, 30.0);
        const std::string text = written(out);
        EXPECT_EQ(text.find("úAs (Zustand II)") != std::string::npos, c.addition_line) << text;
        EXPECT_NE(text.find("   Schnittgrößen:  N = -10.00 kN,  Q = 2.00 kN,  M = 30.00 kNm\n"), std::string::npos);
    }
}

TEST(ConcreteChecks, TheShearRangeIsRoundedUpOnlyByATenth) {
    // 1.95 is raised to range 2, but 2.85 is not raised to 3, so both print range 2.
    for (const double range : {1.95, 2.85}) {
        std::vector<double> block(16 * 16, 0.0);
        const int stride = 17;
        // Value k of the point is placed at k × stride.
        block[0 * stride] = 4.0;
        block[1 * stride] = 3.0;
        block[12 * stride] = range;
        block[11 * stride] = 1.0;
        std::FILE* out = std::tmpfile();
        print_concrete_summary_text(out, 1, 0x02, {nullptr, block.data(), 16, stride});
        const std::string text = written(out);
        EXPECT_NE(text.find("Schubbereich 2\n"), std::string::npos) << range << "\n" << text;
    }
}

TEST(ConcreteChecks, TheAdditionsOfARingNameTheirOuterAndInnerBars) {
    std::vector<double> block(16 * 16, 0.0);
    const int stride = 17;
    // Values 7 and 8 print as the crack check's outer and inner bars, and 9 and 10 as the fatigue
    // check's, under kind 4 with word 0x04 | 0x08.
    block[7 * stride] = 1.5;
    block[8 * stride] = 0.5;
    block[9 * stride] = 2.25;
    block[10 * stride] = 0.75;
    std::FILE* out = std::tmpfile();
    print_concrete_summary_text(out, 4, 0x04 | 0x08, {nullptr, block.data(), 16, stride});
    const std::string text = written(out);
    EXPECT_NE(text.find("úA╬\\s╬r aus Rissnachweis:  úA╬\\sra╬r = 1.50 cm╬/2╬r  (úA╬\\sri╬r = 0.50 cm╬/2╬r)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("úA╬\\s╬r aus Schwingbreitennachweis:  úA╬\\ssa╬r = 2.25 cm╬/2╬r  (úA╬\\ssi╬r = 0.75 "
                        "cm╬/2╬r)\n"),
              std::string::npos)
        << text;
}

}  // namespace
