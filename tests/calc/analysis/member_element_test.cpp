/*
 * Tests the element layer that reads a MemberRecord's words and writes its results back.
 * horizontal_record fills the words of a 5 m horizontal element of member 12. The stiffness read
 * from the record must equal element_stiffness_matrix given the same values directly.
 * member_load_terms runs before member_field_values, after its fixed-end forces and hinge
 * rotations are copied into the end-force and hinge words. An unusable element must raise
 * FatalStop with its number and write one line to the run's error file.
 */
#include "calc/analysis/member_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

using namespace calc;
using namespace calc::analysis;
using namespace calc::kernel;

namespace {

// A horizontal element of member 12, 5 m long, first order.
MemberRecord horizontal_record(std::int32_t joint_code) {
    // From the rows below: INDA 1 holds the member number and INDA 2 the joint code. IND3 3 and 4
    // hold the length and the chord. IND4 1, 2 and 3 hold the area, modulus and inertia, and INDG
    // 10 the hinge position.
    MemberRecord r{};
    word(r.INDA, 1) = 12;
    word(r.INDA, 2) = joint_code;
    word(r.DLTW, 1) = word(r.DLTW, 7) = 5.0;
    word(r.IND3, 3) = word(r.IND3, 4) = 5.0;
    word(r.IND4, 1) = 0.02;
    word(r.IND4, 2) = 3.0e7;
    word(r.IND4, 3) = 4.0e-4;
    word(r.INDG, 10) = 0.5;
    word(r.INDG, 15) = 1.0;
    return r;
}

}  // namespace

TEST(MemberElement, StiffnessReadsTheRecordWordsAndTheFoundation) {
    // Joint code 1 corresponds to JointCode::hinge_b in the expected input.
    MemberRecord r = horizontal_record(1);
    word(r.INDB, 2) = 5000.0;  // bedding modulus
    word(r.INDB, 6) = 0.4;     // width
    KernelState state;
    const Matrix6 k = element_stiffness(r, state);

    ElementStiffnessInput in;
    in.joint_code = JointCode::hinge_b;
    in.initial_length = in.chord_length = 5.0;
    in.e = 3.0e7;
    in.area = 0.02;
    in.inertia = 4.0e-4;
    in.hinge_position = 0.5;
    // The foundation term is bedding modulus times width: 5000 * 0.4 = 2000.
    in.foundation = 2000.0;
    const Matrix6 expected = element_stiffness_matrix(in);
    for (std::size_t i = 0; i < 36; ++i) EXPECT_DOUBLE_EQ(k.values[i], expected.values[i]) << i;

    // Second order: the normal force of the last evaluation enters; a switched-off member in
    // mode 21 from the second iteration on keeps 1e-5 of its axial stiffness.
    word(r.INDZ, 4) = -300.0;
    state.kmode = 21;
    state.iter = 2;
    set_real_word(r.indn, 14, 1.0f);
    // The axial term EA/L = 3e7 * 0.02 / 5 = 1.2e5 shrinks to 1.2, while the rotational term stays
    // as in first order.
    EXPECT_DOUBLE_EQ(element_stiffness(r, state)(dof::u_a, dof::u_a), 1e-5 * 3.0e7 * 0.02 / 5.0);
    EXPECT_DOUBLE_EQ(element_stiffness(r, state)(dof::phi_a, dof::phi_a), expected(dof::phi_a, dof::phi_a));
}

TEST(MemberElement, LoadTermsAndFieldValuesFillTheirWords) {
    const double q = 10.0, L = 5.0;
    MemberRecord r = horizontal_record(0);
    MemberLoad uniform;
    uniform.type = 1;
    uniform.r1 = q;
    const MemberLoad loads[] = {uniform};
    KernelState state;
    member_load_terms(r, state, loads);
    // For q = 10 and L = 5, word 2 gets qL²/12 ≈ 20.83, word 3 gets -qL/2 = -25, and word 5 gets
    // -20.83.
    EXPECT_NEAR(word(r.INDF, 2), q * L * L / 12, 1e-9);
    EXPECT_NEAR(word(r.INDF, 3), -q * L / 2, 1e-9);
    EXPECT_NEAR(word(r.INDF, 5), -q * L * L / 12, 1e-9);

    // All ends held: the end forces are the fixed-end forces; the hinge rotations as stb40
    // passes them on.
    r.INDZ = {word(r.INDF, 1), word(r.INDF, 2), word(r.INDF, 3), word(r.INDF, 4), word(r.INDF, 5), word(r.INDF, 6)};
    // The hinge rotations of INDF words 7 and 8 go into INDG words 3 and 7.
    word(r.INDG, 3) = word(r.INDF, 7);
    word(r.INDG, 7) = word(r.INDF, 8);
    member_field_values(r, state, loads);
    // PKTM 6 holds qL²/24 ≈ 10.42 and PKTW 6 holds qL⁴/(384EI), the midspan values of a
    // fixed-fixed beam; PKTM 16 holds the end moment's size.
    EXPECT_NEAR(word(r.PKTM, 6), q * L * L / 24, 1e-9);
    EXPECT_NEAR(word(r.PKTW, 6), q * std::pow(L, 4) / (384 * 3.0e7 * 4.0e-4), 1e-12);
    EXPECT_NEAR(word(r.PKTQ, 1), q * L / 2, 1e-9);
    EXPECT_NEAR(std::fabs(word(r.PKTM, 16)), q * L * L / 12, 1e-9);
}

TEST(MemberElement, UnusableElementsStopTheRunNamingTheMember) {
    // The scratch directory and the run identifier TEST make each stop write TEST.ERF there.
    testsupport::ScratchDir dir(true);
    run::base::ScopedStopHandler handler;
    run::base::set_run_identifier("TEST");
    struct Row {
        std::string name;
        std::function<void(MemberRecord&)> spoil;
        std::int32_t number;
        std::string line;
    };
    // The four spoiled values stop with 3672 and member 12; joint code 7 stops with 3673 and adds
    // the code to the line.
    const Row rows[] = {
        {"zero moment of inertia", [](MemberRecord& r) { word(r.IND4, 3) = 0.0; }, 3672, "#NO 3672   12"},
        {"zero length", [](MemberRecord& r) { word(r.IND3, 3) = 0.0; }, 3672, "#NO 3672   12"},
        {"zero chord", [](MemberRecord& r) { word(r.IND3, 4) = 0.0; }, 3672, "#NO 3672   12"},
        {"modulus not a number", [](MemberRecord& r) { word(r.IND4, 2) = std::nan(""); }, 3672, "#NO 3672   12"},
        {"joint code 7", [](MemberRecord& r) { word(r.INDA, 2) = 7; }, 3673, "#NO 3673   12    7"},
    };
    for (const Row& row : rows) {
        run::base::run_status(run::base::kOpenProtocol);  // a fatal stop closes it
        MemberRecord r = horizontal_record(0);
        row.spoil(r);
        try {
            element_stiffness(r, KernelState{});
            ADD_FAILURE() << row.name << ": the run did not stop";
        } catch (const run::base::FatalStop& stop) {
            EXPECT_EQ(stop.number, row.number) << row.name;
        }
        // After each stop the file holds only that row's line, not the lines of earlier rows.
        EXPECT_EQ(testsupport::read_text(dir / "TEST.ERF"), row.line + "\n") << row.name;
    }
}
