/*
 * Golden-file tests for the printed check and section descriptions of a concrete point. SetUp
 * routes record reads to the test store, the stored maxima to a fixed table and the list output
 * into a temporary capture file, then writes a 30 × 60 rectangle with base reinforcement. Each
 * case restores that default, along with the factors and options, applies its own setup, opens a
 * new capture and compares the printed text with its golden file. TearDown puts back the default
 * services.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "calc/concrete/model/print_descriptions.h"
#include "record_store.h"
#include "tests/support/golden.h"

namespace {

using namespace modeltest;

// Ignores the point and fills n values from six fixed ones, with 2.5 at index 2 and 12.75 at index
// 3, and zero beyond index 5. It always reports success.
std::int32_t stored_maxima(std::int32_t, double* out, std::int32_t n) {
    const double values[6] = {0, 0, 2.5, 12.75, 0, 0};
    for (std::int32_t i = 0; i < n; ++i) out[i] = i < 6 ? values[i] : 0.0;
    return 1;
}

// Writes a circular form with a 30 outer dimension. An inner value of 0 is used for the plain
// circle case, and 20 for the ring case.
void ring(float inner) {
    store.header(kConcretePoint, kFormCircle);
    store.value(kDimension0, 30.0f);
    store.value(kDimension1, inner);
    store.value(kEdgeDistanceA, 5.0f);
    store.value(kEdgeDistanceB, 4.0f);
    store.value(kBaseReinforcementA, -6.0f);
    store.value(kBaseReinforcementB, -3.0f);
}

// The web value is the only input that changes: 120 is above and 30 is below the first dimension
// of 100.
void describe_t_beam(float web) {
    store.header(kConcretePoint, kFormTBeam);
    store.value(kDimension0, 100.0f);
    store.value(kDimension1, 60.0f);
    store.value(kDimension2, web);
    store.value(kDimension3, 15.0f);
    store.value(kEdgeDistanceA, 5.0f);
    store.value(kEdgeDistanceB, 6.0f);
}

class PrintDescriptions : public ::testing::Test {
public:
    void SetUp() override {
        check_services().read_point_design_record = read_record;
        check_services().fetch_point_values = stored_maxima;
        // The services keep the address of capture.file, so a file reopened by fresh_capture is
        // picked up without installing the hook again.
        check_services().print_list_file = &capture.file;
        store.readable = true;
        store.rectangle(30, 60);
        store.value(kBaseReinforcementA, 0.1f);  // 1.8 cm²
        store.value(kBaseReinforcementB, -4.5f);
    }
    void TearDown() override { check_services() = CheckServices{}; }

    std::string design(std::int32_t type) {
        // params points into the fixture's factors and options, which stay alive for the whole
        // print call.
        const CheckKindParams params{type, factors.data(), options.data()};
        print_concrete_design(1, params);
        return capture.text();
    }
    void fresh_capture() {
        std::fclose(capture.file);
        // Each case writes to a new empty file, so the captured text holds only that case's
        // output.
        capture.file = std::tmpfile();
    }
    std::string section() {
        print_concrete_section(1);
        return capture.text();
    }

    Capture capture;
    std::array<double, 2> factors{0.0, 1.75};
    std::array<std::int32_t, 4> options{0, 0, 0, 0};
};

TEST_F(PrintDescriptions, CheckDescriptionsMatchTheirGoldenFiles) {
    struct Case {
        const char* name;
        std::function<void(PrintDescriptions&)> setup;
        std::int32_t type;
    };
    const Case cases[] = {
        {"bending_variable_factor_without_shear", [](PrintDescriptions&) {}, 1},
        {"bending_negative_factor_with_shear",
         [](PrintDescriptions& t) {
             t.factors = {-1.75, 1.5};
             t.options = {1, 1, 1, 0};
             store.value(kMemberKind, 1.0f);
         },
         1},
        {"bending_shear_heft400_symmetric_compression_member",
         [](PrintDescriptions& t) {
             t.factors = {2.1, 0.0};
             t.options = {1, 0, 1, 0};
             store.value(kArrangement, 1.0f);
             store.value(kMemberKind, 2.0f);
         },
         1},
        {"bending_ring", [](PrintDescriptions&) { ring(20.0f); }, 1},
        {"state_two_base_ring", [](PrintDescriptions&) { ring(20.0f); }, 5},
        {"crack_without_method", [](PrintDescriptions&) {}, 2},
        {"crack_table",
         [](PrintDescriptions& t) {
             t.options[0] = 1;
             store.value(kCrackTableRow, 3.0f);
         },
         2},
        {"crack_heft400",
         [](PrintDescriptions& t) {
             t.options[0] = 2;
             store.value(kCrackWidthMethod2, 0.35f);
         },
         2},
        {"crack_noakowski_ring",
         [](PrintDescriptions& t) {
             ring(0.0f);
             t.options[0] = 3;
             store.value(kCrackWidthMethod3, 0.25f);
         },
         2},
        {"fatigue", [](PrintDescriptions&) { store.value(kFatigueStressRange, 180.1f); }, 3},
        {"state_two", [](PrintDescriptions&) {}, 4},
    };
    // The store keeps its values from case to case, so each case first rewrites the rectangle, the
    // base reinforcement, the factors and the options.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.rectangle(30, 60);
        store.value(kBaseReinforcementA, 0.1f);
        store.value(kBaseReinforcementB, -4.5f);
        factors = {0.0, 1.75};
        options = {0, 0, 0, 0};
        c.setup(*this);
        fresh_capture();
        testsupport::expect_golden(std::string("concrete/print/") + c.name + ".txt", design(c.type));
    }
}

TEST_F(PrintDescriptions, SectionDescriptionsMatchTheirGoldenFiles) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"rectangle", [] {}},
        {"t_beam_over", [] { describe_t_beam(120.0f); }},
        {"t_beam_under", [] { describe_t_beam(30.0f); }},
        {"i_beam",
         [] {
             store.header(kConcretePoint, kFormIBeam, 3, 1);
             for (auto [o, v] : {std::pair{kDimension0, 12.0f},
                                 {kDimension1, 80.0f},
                                 {kDimension2, 50.0f},
                                 {kDimension3, 20.0f},
                                 {kDimension4, 10.0f},
                                 {kDimension5, 40.0f}})
                 store.value(o, v);
         }},
        {"circle", [] { ring(0.0f); }},
        {"ring", [] { ring(20.0f); }},
        {"general_section", [] { store.header(kConcretePoint, -1); }},
        {"user_section", [] { store.header(kConcretePoint, 99); }},
        {"reinforcement_angles_only",
         [] {
             store.value(kHaunchTopLayer, 0.1f);
             store.value(kHaunchBottomLayer, -0.05f);
             store.value(kHaunchTopEdge, 0.1f);
             store.value(kHaunchBottomEdge, -0.05f);
         }},
        {"concrete_angles_only", [] { store.value(kHaunchBottomEdge, 1.0f); }},
        {"both_angles",
         [] {
             store.value(kHaunchTopLayer, 0.1f);
             store.value(kHaunchTopEdge, 0.2f);
         }},
        {"grades_outside_the_tables", [] { store.word(kConcreteGradeOffset, 7), store.word(kSteelGradeOffset, -2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.rectangle(30, 60);
        c.setup();
        fresh_capture();
        testsupport::expect_golden(std::string("concrete/print/section_") + c.name + ".txt", section());
    }
}

TEST_F(PrintDescriptions, GeneralSectionsHaveNoCheckDescription) {
    // Forms -1 and 99 print nothing for every check type from 1 to 5.
    for (std::int32_t form : {-1, 99}) {
        store.header(kConcretePoint, form);
        for (std::int32_t type = 1; type <= 5; ++type) EXPECT_EQ(design(type), "") << form << " " << type;
    }
}

TEST_F(PrintDescriptions, ServiceReinforcementIsTheStoredMaximumAtLeastTheBase) {
    double out[2] = {};
    EXPECT_EQ(point_reinforcement_for_print(1, out), 1);
    // Each value is the larger of the stored maximum and the base. For out[1]: max(12.75, 4.5) =
    // 12.75, and after the base is set to -20 it becomes 20.
    EXPECT_NEAR(out[0], 2.5, 1e-9);  // stored 2.5 over a base of 1.8
    EXPECT_NEAR(out[1], 12.75, 1e-9);
    store.value(kBaseReinforcementB, -20.0f);
    point_reinforcement_for_print(1, out);
    EXPECT_NEAR(out[1], 20.0, 1e-9);
    // For a steel point the stored maxima are returned unchanged.
    store.header(kSteelPoint, kFormRectangle);  // no concrete record: the stored values as they are
    point_reinforcement_for_print(1, out);
    EXPECT_NEAR(out[1], 12.75, 1e-9);
    // A null output array is refused with 0.
    EXPECT_EQ(point_reinforcement_for_print(1, nullptr), 0);
}

}  // namespace
