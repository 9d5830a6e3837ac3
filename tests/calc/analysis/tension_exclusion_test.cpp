/*
 * Tests how tension-free foundation springs follow a member's deflection. contact_measure turns
 * the deflections at eleven tenth points of an element into a measure of the whole and the pressed
 * part plus an edge. decide_contact turns that measure, the element's state, the input modulus and
 * the current modulus into a code, a new state and a modulus. exclusion_range and exclusion_line
 * give the affected span of a member and its listing line. A member placed by hand then drives the
 * stzufe pass through pressing, lifting off, a settled report and unloading.
 */
#include "calc/analysis/tension_exclusion.h"
#include "calc/kernel/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/calc/analysis/hand_records.h"

namespace calc::analysis {

using namespace calc::kernel;

namespace {

// Eleven values w0, w0 + s, ..., w0 + 10s at the tenth points 0 to 10.
TenthDeflections linear(double w0, double slope_per_tenth) {
    TenthDeflections w{};
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = w0 + slope_per_tenth * static_cast<double>(i);
    return w;
}

TEST(FoundationContact, PressedPartAndEdgeFollowTheDeflection) {
    struct Case {
        const char* what;
        TenthDeflections w;
        double share;  // s2 / s1
        double edge;
    };
    TenthDeflections twice{};  // pressed, lifting off between 2 and 3, pressed again from 7 on
    const double values[] = {2, 1, 0.5, -0.5, -1, -1, -0.5, 0.5, 1, 2, 2};
    for (std::size_t i = 0; i < twice.size(); ++i) twice[i] = values[i];
    // For a straight strip from a to b, the integral of w^2 is h(a^2 + ab + b^2)/3. The common h/3
    // drops out of s2 / s1, so only the bracket is summed.
    double twice_s1 = 0.0, twice_s2 = 0.0;
    for (std::size_t i = 0; i < 10; ++i) {
        const double a = values[i], b = values[i + 1];
        twice_s1 += a * a + a * b + b * b;
        // Strips of one sign count as pressed only when their sum is positive; two zero ends or a
        // negative strip add nothing to s2.
        if (a * b >= 0.0) {
            if (a + b > 0.0) twice_s2 += a * a + a * b + b * b;
        } else {
            twice_s2 += 0.5 * 0.5 * 0.5;  // half a strip, the positive end 0.5
        }
    }
    // A share of -1.0 skips the ratio check. In the twice case the first zero lies midway between
    // points 2 and 3, so the edge is 2.5 / 10 = 0.25; in the linear case w reaches 0 at 4.5
    // tenths, 0.45.
    const Case cases[] = {
        {"pressed everywhere", linear(1.0, 0.1), 1.0, 1.0},
        {"lifting off everywhere", linear(-1.0, -0.1), 0.0, 1.0},
        {"sign change inside the fifth strip", linear(0.45, -0.1), -1.0, 0.45},
        {"two lifted regions: the edge of the first", twice, twice_s2 / twice_s1, 0.25},
    };
    for (const Case& c : cases) {
        const ContactMeasure m = contact_measure(c.w);
        EXPECT_GT(m.s1, 0.0) << c.what;
        if (c.share >= 0.0) {
            EXPECT_NEAR(m.s2 / m.s1, c.share, 1e-12) << c.what;
        }
        EXPECT_NEAR(m.edge, c.edge, 1e-12) << c.what;
    }
    // The linear case is antisymmetric about 0.45 apart from its longer negative end: the pressed
    // integral of w^2 from 0 to 0.45 against the whole, both exact for a straight line.
    const ContactMeasure m = contact_measure(linear(0.45, -0.1));
    // With w = 0.45 - x over the member, the integral from 0 to 0.45 is 0.45^3/3 and over the
    // whole member (0.45^3 + 0.55^3)/3.
    EXPECT_NEAR(m.s2 / m.s1, (0.45 * 0.45 * 0.45) / (0.45 * 0.45 * 0.45 + 0.55 * 0.55 * 0.55), 1e-12);
}

TEST(FoundationContact, ElementStateFollowsItsPressedShare) {
    const double k0 = 10000.0;
    // ContactMeasure is given as whole, pressed part and edge; partly has share 1.5 / 3 = 0.5, and
    // still has no deflection at all.
    const ContactMeasure pressed{3.0, 3.0, 1.0};
    const ContactMeasure lifted{3.0, 0.0, 1.0};
    const ContactMeasure partly{3.0, 1.5, 0.4};
    const ContactMeasure still{0.0, 0.0, 1.0};
    struct Case {
        const char* what;
        ContactMeasure m;
        double state, k;
        ContactCode code;
        bool write;
        double new_state, modulus;
        bool changed;
    };
    // In the 5 % case, the new 0.5 k0 differs from the current 0.53 k0 by 0.03 k0, within 5 % of
    // the input modulus k0. The element is rewritten, but it is not counted as changed.
    const Case cases[] = {
        {"active element lifting off is switched off", lifted, 0.0, k0, ContactCode::off, true, kFoundationOff, 0.0,
         true},
        {"switched-off element still lifting off is left", lifted, kFoundationOff, 0.0, ContactCode::off, false, 0.0,
         0.0, false},
        {"switched-off element pressing again is restored", pressed, kFoundationOff, 0.0, ContactCode::kept, true,
         kFoundationActive, k0, true},
        {"active element pressing is left", pressed, kFoundationActive, k0, ContactCode::kept, false, 0.0, 0.0, false},
        {"partly pressed element gets its share", partly, 0.0, k0, ContactCode::partly, true, kFoundationPartly,
         k0 / 2.0, true},
        {"partly pressed element moving by 5 % or less is written unchanged", partly, kFoundationPartly, 0.53 * k0,
         ContactCode::partly, true, kFoundationPartly, k0 / 2.0, false},
        {"negative input modulus acts with its magnitude", partly, 0.0, k0, ContactCode::partly, true,
         kFoundationPartly, k0 / 2.0, true},
        {"element without deflection keeps its support", still, 0.0, k0, ContactCode::kept, false, 0.0, 0.0, false},
        {"switched-off element without deflection stays off", still, kFoundationOff, 0.0, ContactCode::kept, false, 0.0,
         0.0, false},
    };
    for (const Case& c : cases) {
        // Only the case whose text starts with "negative" hands over -k0 as the input modulus.
        const double input = std::string(c.what).starts_with("negative") ? -k0 : k0;
        const ContactDecision d = decide_contact(c.m, c.state, input, c.k);
        EXPECT_EQ(d.code, c.code) << c.what;
        EXPECT_EQ(d.write, c.write) << c.what;
        EXPECT_EQ(d.changed, c.changed) << c.what;
        // When nothing is to be written, state and modulus carry no meaning and are not checked.
        if (!c.write) continue;
        EXPECT_EQ(d.state, c.new_state) << c.what;
        EXPECT_NEAR(d.modulus, c.modulus, 1e-9) << c.what;
    }
}

TEST(FoundationContact, MemberRangeRunsFromFirstToLastAffectedElement) {
    using C = ContactCode;
    struct Case {
        const char* what;
        std::vector<ContactCode> codes;
        std::vector<double> edges;
        double from, to;
    };
    // Ranges are fractions of the member: elements 3 to 5 of 10 span 2/10 to 5/10. A partly
    // pressed element contributes its own edge, and kept elements between the two ends do not
    // split the range.
    const Case cases[] = {
        {"elements 3 to 5 of 10 off",
         {C::kept, C::kept, C::off, C::off, C::off, C::kept, C::kept, C::kept, C::kept, C::kept},
         std::vector<double>(10, 1.0),
         0.2,
         0.5},
        {"partly active ends inside their elements, active ones between do not split",
         {C::kept, C::partly, C::kept, C::partly},
         {1.0, 0.25, 1.0, 0.5},
         (1 + 0.25) / 4.0,
         (3 + 0.5) / 4.0},
    };
    for (const Case& c : cases) {
        const std::optional<ExclusionRange> r = exclusion_range(c.codes, c.edges);
        ASSERT_TRUE(r) << c.what;
        EXPECT_NEAR(r->from, c.from, 1e-12) << c.what;
        EXPECT_NEAR(r->to, c.to, 1e-12) << c.what;
    }
    const std::vector<ContactCode> none(4, C::kept);
    // No off or partly element gives no range at all.
    EXPECT_FALSE(exclusion_range(none, std::vector<double>(4, 1.0)));
    // The member number is right-aligned in four characters and both xsi values are given to three
    // decimals.
    EXPECT_EQ(exclusion_line(7, {0.2, 0.5}), " Zugfedernausschaltung am Stab   7 von xsi = 0.200 bis xsi = 0.500");
}

}  // namespace
}  // namespace calc::analysis

namespace calc::analysis {
namespace {

// One bedded member (number 5 outside) divided into two elements over nodes 1, 2, 3, placed by
// hand with the displacements w of its three nodes (positive into the ground).
struct BeddedMember : handrecords::HandRecords {
    // Real index of the hand-placed tables; their integer entries start at twice it.
    static constexpr std::int32_t kTables = 52000;  // real index; integer tables at twice it
    static constexpr std::int32_t kRes0 = 53000;

    BeddedMember() : HandRecords(1) {
        KernelState& ks = kernel_state();
        // Three nodes with three equations each.
        ks.nkn = 3, ks.neq = 9;
        const std::int32_t t = 2 * kTables;
        ks.arrays.IEL1 = t, ks.arrays.NELS = t + 1, ks.arrays.STNR = t + 2, ks.arrays.inkno = t + 4;
        // The first element is 2 and there are 2 elements; the member number is 5; the node list
        // follows.
        wa().integer(t) = 2, wa().integer(t + 1) = 2;  // elements 2 and 3
        wa().integer(t + 2) = 5, wa().integer(t + 3) = 0;
        for (std::int32_t p = 0; p < 3; ++p) wa().integer(t + 4 + p) = p + 1;
        ks.arrays.res0 = kRes0;
        MemberRecord m{};
        // The member record flags the tension-free foundation; element records 2 and 3 link nodes
        // 1-2 and 2-3, each with input and current modulus 10000.
        word(m.indn, indn_word::tension_free_foundation) = 1;
        put(1, m);
        for (std::int32_t e = 0; e < 2; ++e) {
            MemberRecord r{};
            word(r.INDA, inda_word::start_node) = e + 1;
            word(r.INDA, inda_word::end_node) = e + 2;
            word(r.INDB, indb_word::input_foundation_modulus) = 10000.0;
            word(r.INDB, indb_word::foundation_modulus) = 10000.0;
            put(2 + e, r);
        }
    }
    void deflect(double w1, double w2, double w3) {
        const double w[3] = {w1, w2, w3};
        // Each node's three results lie in a row from kRes0; the third is w.
        for (std::int32_t p = 0; p < 3; ++p) wa().real(kRes0 + 3 * p + 2) = w[p];
    }
    // Reads the exclusion state back from element record k's slot.
    static double state(std::int32_t k) {
        MemberRecord r;
        load_member_record(wa().reals(kSlot + k * islaen, islaen), r);
        return word(r.INDB, indb_word::exclusion_state);
    }
};

TEST(TensionExclusion, SwitchesOffTheLiftedElementAndReportsItOnceSettled) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    BeddedMember model;
    KernelState& ks = kernel_state();
    std::int32_t changed = -1;
    // Pressed everywhere: nothing changes, nothing is reported.
    model.deflect(1e-3, 1e-3, 1e-3);
    stzufe(pass, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(ks.jfg, 1);
    // The member lifts off from 2/3 of its first element on: that element keeps its pressed
    // part, the second is switched off; both moduli change, nothing is reported while they do.
    model.deflect(2e-3, -1e-3, -2e-3);
    stzufe(pass, changed);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(BeddedMember::state(2), kFoundationPartly);
    EXPECT_EQ(BeddedMember::state(3), kFoundationOff);
    // Settled, with jfg 0: the range is reported once.
    ks.jfg = 0;
    stzufe(pass, changed);
    EXPECT_EQ(changed, 0);
    const std::string listing = model.listing();
    // The listing line has the form of exclusion_line, so " bis" starts 50 characters in: 22 for
    // the keyword, 8 for " am Stab", 4 for the number, 11 for " von xsi = " and 5 for the value.
    const std::size_t p = listing.find(" Zugfedernausschaltung am Stab   5 von xsi =");
    ASSERT_NE(p, std::string::npos) << listing;
    // Searching from just after the first hit must find no second report.
    EXPECT_EQ(listing.find(" Zugfedernausschaltung", p + 1), std::string::npos) << listing;
    EXPECT_EQ(listing.substr(p + 50, 16), " bis xsi = 1.000") << listing;
    // Unloaded: the springs keep their state.
    model.deflect(0.0, 0.0, 0.0);
    stzufe(pass, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(BeddedMember::state(3), kFoundationOff);
}

}  // namespace
}  // namespace calc::analysis
