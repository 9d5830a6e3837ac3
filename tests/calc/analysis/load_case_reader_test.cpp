#include "calc/analysis/load_case_reader.h"
#include "calc/kernel/entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/analysis/member_results.h"
#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

using namespace calc;
using namespace calc::analysis;
using namespace calc::kernel;

namespace {

// Two members on the nodes 10, 20, 30: member 1 horizontal (4 m), member 2 rising from 20 to
// 30 (dx 3, dz -4, 5 m). Load records: 0 uniform on member 1 (case 1), 1 vertical uniform on
// member 2 (case 2), 2 an inclination on member 2 (case 1); node load on node 30 (case 2);
// settlement of node 10 (case 1).
// The model is the pass its steps are handed.
class LoadCaseModel : public Pass {
public:
    LoadCaseModel() : Pass(kernel_state(), run::base::work_array()), work_(8 * islaen + 4000) {
        reset_kernel_state();
        KernelState& ks = kernel_state();
        ks.nstab = ks.nel = 2;
        ks.nkn = 3;
        ks.neq = 9;
        ks.nldst = 3;
        ks.nldkn = 1;
        ks.nldsv = 1;
        ks.nfakt = 101;
        PassArrays& a = ks.arrays;
        a.FAKT = 1;
        a.LAST = 102;
        a.STUV = 111;
        a.member_slot = 120;
        const std::int32_t after_records = a.member_slot + 3 * islaen;
        a.inkno = 2 * after_records + 1;
        element_records = {a.inkno + 4, 17};
        a.member_loads = 0;
        a.node_loads = 3;
        a.support_displacements = 4;

        auto& wa = run::base::work_array();
        wa.integer(a.inkno) = 10;
        wa.integer(a.inkno + 1) = 20;
        wa.integer(a.inkno + 2) = 30;
        member(1, 10, 20, 4.0, 0.0);
        member(2, 20, 30, 3.0, -4.0);
        load(0, 1, 1, 1, {10.0, 0, 0, 0}, 1.0);
        load(1, 2, 2, 1, {6.0, 0, 0, 0}, 2.0);
        load(2, 2, 1, 7, {0.003, 0, 0, 0}, 0.0);
        load(3, 2, 2, 0, {5.0, 0.0, 7.0, 0}, 0.0);
        load(4, 0, 1, 0, {0.0, 0.0, 0.01, 0}, 0.0);
        std::fill_n(&wa.real(a.LAST), 9, 99.0);
    }

    MemberRecord record(std::int32_t k) {
        auto& wa = run::base::work_array();
        MemberRecord r;
        load_member_record(wa.reals(kernel_state().arrays.member_slot + islaen * k, islaen), r);
        return r;
    }
    void put(std::int32_t k, const MemberRecord& r) {
        save_member_record(r, run::base::work_array().reals(kernel_state().arrays.member_slot + islaen * k, islaen));
    }
    // Member 1 carries `n` uniform loads of load case 1, and there are no node loads or
    // settlements.
    void crowd_member_1(std::int32_t n) {
        KernelState& ks = kernel_state();
        ks.nldst = n;
        ks.nldkn = ks.nldsv = 0;
        for (std::int32_t k = 0; k < n; ++k) load(k, 1, 1, 1, {1.0, 0, 0, 0}, 1.0);
    }
    kernel::ElementValues load_record(std::int32_t k) {
        kernel::ElementValues v;
        kernel::move_element_record(*this, k, v, 1);
        return v;
    }
    double last(std::int32_t i) { return run::base::work_array().real(kernel_state().arrays.LAST + i - 1); }
    double stuv(std::int32_t i) { return run::base::work_array().real(kernel_state().arrays.STUV + i - 1); }
    double factor(std::int32_t lc) { return run::base::work_array().real(kernel_state().arrays.FAKT + lc - 1); }

private:
    void member(std::int32_t k, std::int32_t na, std::int32_t nb, double dx, double dz) {
        MemberRecord r{};
        const double L = std::hypot(dx, dz);
        word(r.INDA, 1) = 100 + k;
        word(r.INDA, 3) = na;
        word(r.INDA, 4) = nb;
        word(r.INDG, 16) = 2.05;  // joint code 2 kept as a real
        word(r.INDG, 10) = 0.3;
        word(r.INDG, 1) = 0.7;  // left over from the last step
        word(r.DLTW, 1) = dx;
        word(r.DLTW, 2) = dz;
        word(r.DLTW, 7) = dx + 0.1;
        word(r.IND3, 3) = L;
        word(r.IND3, 4) = L + 0.01;
        word(r.IND3, 6) = std::atan2(-dz, dx);
        word(r.IND4, 1) = 0.01;
        word(r.IND4, 2) = 2.1e8;
        word(r.INDZ, 4) = 50.0;
        put(k, r);
    }
    void load(std::int32_t k, std::int32_t object, std::int32_t load_case, std::int32_t type, std::array<double, 4> q,
              double direction) {
        kernel::ElementValues v;
        v.integers = {object, load_case, type};
        v.group1 = q;
        v.real2 = direction;
        kernel::move_element_record(*this, k, v, -1);
    }

    run::base::LocalWorkArray work_;
};

// A combination chapter's records as the conversion hands them on: one record a row, the
// values behind the first of a row integers or reals as written.
struct CombinationInput {
    run::conversion::KernelInput input;
    run::model::KernelInputCursor cursor;
    explicit CombinationInput(const std::vector<std::vector<std::string>>& records) {
        for (const std::vector<std::string>& values : records) {
            run::conversion::KernelRecordBuilder record = input.record();
            for (const std::string& v : values) {
                if (v.find('.') == std::string::npos)
                    record.add(static_cast<std::int32_t>(std::stol(v)));
                else
                    record.add(std::stof(v));
            }
        }
        cursor = {&input, 0, "TESTYYTK.EIN"};
    }
};

// What a step leaves: the load records, the load vector, the lists and counts of both members,
// and the number of loaded records.
struct StepOutcome {
    std::vector<kernel::ElementValues> records;
    std::vector<double> last;
    std::vector<std::int32_t> lists;
    std::int32_t nlst = 0;
};

StepOutcome step_outcome(LoadCaseModel& model) {
    StepOutcome o;
    for (std::int32_t k = 0; k < 5; ++k) o.records.push_back(model.load_record(k));
    for (std::int32_t i = 1; i <= 9; ++i) o.last.push_back(model.last(i));
    for (std::int32_t k = 1; k <= 2; ++k) {
        const MemberRecord r = model.record(k);
        o.lists.push_back(word(r.INDA, inda_word::load_record_count));
        for (std::int32_t i = 1; i <= word(r.INDA, inda_word::load_record_count); ++i)
            o.lists.push_back(word(r.LREC, i));
    }
    o.nlst = kernel_state().nlst;
    return o;
}

template <typename T>
bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

bool same_records(const std::vector<kernel::ElementValues>& a, const std::vector<kernel::ElementValues>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const std::vector<double> x{a[k].real1,     a[k].group1[0], a[k].group1[1], a[k].group1[2], a[k].group1[3],
                                    a[k].group2[0], a[k].group2[1], a[k].group2[2], a[k].group2[3], a[k].real2,
                                    a[k].group3[0], a[k].group3[1], a[k].group3[2], a[k].group3[3]};
        const std::vector<double> y{b[k].real1,     b[k].group1[0], b[k].group1[1], b[k].group1[2], b[k].group1[3],
                                    b[k].group2[0], b[k].group2[1], b[k].group2[2], b[k].group2[3], b[k].real2,
                                    b[k].group3[0], b[k].group3[1], b[k].group3[2], b[k].group3[3]};
        if (a[k].integers != b[k].integers || !same_bits(x, y)) return false;
    }
    return true;
}

// The outcomes of the single load cases `cases`, one step after the other, with the load
// records kept over the steps of a pass or without.
std::vector<StepOutcome> single_case_steps(std::span<const std::int32_t> cases, bool kept) {
    LoadCaseModel model;
    Pass& pass = model;
    std::optional<PassLoadRecords> kept_records;
    if (kept) kept_records.emplace(pass);
    std::vector<StepOutcome> outcomes;
    for (std::int32_t lf : cases) {
        std::int32_t key = 0;
        read_load_cases(pass, lf, key);
        outcomes.push_back(step_outcome(model));
    }
    return outcomes;
}

}  // namespace

TEST(LoadCaseReader, SingleLoadCaseBuildsLoadVectorAndMemberLoads) {
    LoadCaseModel model;
    Pass& pass = model;
    std::int32_t lf = 2, key = -1;
    read_load_cases(pass, lf, key);
    const KernelState& ks = kernel_state();
    EXPECT_EQ(key, 0);
    EXPECT_EQ(ks.lfnr, 2);
    EXPECT_EQ(model.factor(2), 1.0);
    EXPECT_EQ(model.factor(1), 0.0);
    EXPECT_EQ(ks.nlst, 1);
    EXPECT_EQ(ks.nlkn, 1);
    EXPECT_EQ(ks.nlsv, 0);

    // Vertical 6 kN/m per length on member 2 (cos 0.6, sin 0.8): across 3.6, along -4.8; the
    // axial end forces -12 at both ends go in as x -7.2 and z +9.6; the node load on node 30.
    const kernel::ElementValues v = model.load_record(1);
    EXPECT_EQ(v.real1, 1.0);
    EXPECT_NEAR(v.group2[0], 3.6, 1e-6);
    EXPECT_NEAR(v.group3[0], -12.0, 1e-5);
    const double expected[9] = {0, 0, 0, -7.2, 0, 9.6, -7.2 + 5.0, 0, 9.6 + 7.0};
    for (int i = 1; i <= 9; ++i) EXPECT_NEAR(model.last(i), expected[i - 1], 1e-5) << i;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(model.stuv(i), 0.0) << i;

    // Every record of an element is listed, whatever its load case; factor 0 prepares zeros.
    const MemberRecord m1 = model.record(1), m2 = model.record(2);
    EXPECT_EQ(word(m1.INDA, 8), 1);
    EXPECT_EQ(word(m1.LREC, 1), 0);
    EXPECT_EQ(word(m2.INDA, 8), 2);
    EXPECT_EQ(word(m2.LREC, 1), 1);
    EXPECT_EQ(word(m2.LREC, 2), 2);
    EXPECT_EQ(model.load_record(0).group2[0], 0.0);
    const std::vector<MemberLoad> loads = element_loads(pass, m2);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].type, 7);
    EXPECT_NEAR(loads[0].r1, 3.6, 1e-6);

    // The element starts the step afresh.
    EXPECT_EQ(word(m2.INDA, 2), 2);
    EXPECT_EQ(word(m2.INDG, 1), 0.0);
    EXPECT_EQ(word(m2.INDG, 15), 1.0);
    EXPECT_EQ(word(m2.INDG, 12), 1.002);
    EXPECT_EQ(word(m2.INDG, 10), static_cast<double>(0.3f));
    EXPECT_EQ(word(m2.DLTW, 7), 3.0);
    EXPECT_EQ(word(m2.IND3, 4), 5.0);
    EXPECT_EQ(word(m2.INDZ, 4), 0.0);
}

TEST(LoadCaseReader, CombinationTakesItsFactorsAndClosingRecord) {
    LoadCaseModel model;
    Pass& pass = model;
    CombinationInput combination({{"1", "0", "0", "1.35"}, {"2", "2", "0", "1.5"}, {"-3", "12"}, {"-999"}});
    std::int32_t lf = 0, key = 0;
    read_load_cases(pass, lf, key, combination.cursor);
    const KernelState& ks = kernel_state();
    EXPECT_EQ(ks.lfnr, -3);
    EXPECT_EQ(key, 12);
    EXPECT_EQ(ks.kennz, 12);
    EXPECT_EQ(ks.iresnr, 103);
    EXPECT_EQ(ks.kfakt, 1.5f);  // the closing record ended before its factor
    EXPECT_EQ(model.factor(1), 1.35);
    EXPECT_EQ(model.factor(2), 1.5);
    EXPECT_EQ(ks.nlst, 3);
    EXPECT_NEAR(model.stuv(3), 1.35 * 0.01, 1e-9);
    EXPECT_EQ(ks.nlsv, 1);
    EXPECT_NEAR(model.load_record(0).group2[0], 13.5, 1e-5);

    // The next call meets the end of the chapter: nothing is built.
    run::base::work_array().real(ks.arrays.LAST) = 42.0;
    read_load_cases(pass, lf, key, combination.cursor);
    EXPECT_EQ(kernel_state().lfnr, -999);
    EXPECT_EQ(model.last(1), 42.0);

    // A single load case after it: no factor of the combination survives.
    lf = 1;
    read_load_cases(pass, lf, key);
    EXPECT_EQ(model.factor(2), 0.0);
    EXPECT_EQ(model.factor(1), 1.0);
    EXPECT_EQ(kernel_state().iresnr, 103);  // a single load case keeps its caller's result set
}

TEST(LoadCaseReader, OnlyInclinationsLeaveASingleLoadCaseUnloaded) {
    LoadCaseModel model;
    Pass& pass = model;
    kernel::ElementValues uniform = model.load_record(0);
    uniform.integers[1] = 3;  // case 1 keeps only the inclination and the settlement
    kernel::move_element_record(pass, 0, uniform, -1);
    std::int32_t lf = 1, key = 0;
    read_load_cases(pass, lf, key);
    EXPECT_EQ(kernel_state().nlst, 0);
    EXPECT_NEAR(model.load_record(2).group2[0], 0.003, 1e-9);  // prepared all the same
    lf = 3;
    read_load_cases(pass, lf, key);
    EXPECT_EQ(kernel_state().nlst, 1);
}

TEST(LoadCaseReader, RefusesNumbersAndNodesItCannotHold) {
    testsupport::ScratchDir dir(true);
    run::base::ScopedStopHandler handler;
    run::base::set_run_identifier("TEST");
    struct Row {
        std::string name;
        std::int32_t lf;
        std::vector<std::vector<std::string>> combination;
        bool bad_node;
        std::int32_t number;
        std::string erf;
        std::int32_t crowd = 0;  // loads on member 1 in place of the model's
    };
    const Row rows[] = {
        {"single load case beyond the table", 120, {}, false, 3670, "#NO 3670  120  101\n"},
        {"combination beyond the table",
         0,
         {{"90", "130", "20", "1.0"}, {"-1", "1"}},
         false,
         3670,
         "#NO 3670  110  101\n"},
        {"combination without its closing record",
         0,
         {{"1", "0", "0", "1.0"}},
         false,
         3674,
         "#NO 3674\n#TX\nKombination ohne Abschluss: Ende der Kernel-Eingabe\n"},
        {"end node not among the kernel nodes", 1, {}, true, 3671, "#NO 3671  102   77\n"},
        // An element refers to at most 256 load records: member 101 with one more stops.
        {"257 loads on one element", 1, {}, false, 3662, "#NO 3662  101  256\n", 257},
    };
    for (const Row& r : rows) {
        LoadCaseModel model;
        Pass& pass = model;
        if (r.crowd > 0) model.crowd_member_1(r.crowd);
        if (r.bad_node) {
            MemberRecord m2 = model.record(2);
            word(m2.INDA, 4) = 77;
            model.put(2, m2);
        }
        run::base::run_status(run::base::kOpenProtocol);
        CombinationInput combination(r.combination);
        std::int32_t lf = r.lf, key = 0;
        try {
            read_load_cases(pass, lf, key, combination.cursor);
            ADD_FAILURE() << r.name << ": the run did not stop";
        } catch (const run::base::FatalStop& stop) {
            EXPECT_EQ(stop.number, r.number) << r.name;
        }
        EXPECT_EQ(testsupport::read_text(dir / "TEST.ERF"), r.erf) << r.name;
    }
}

TEST(LoadCaseReader, StepsOfSingleLoadCasesInAPassLeaveWhatWholeStepsLeave) {
    // After the first step of the pass only the records of the step's own case and of the case
    // before it are prepared again; records, load vector and lists are those of whole steps, bit
    // for bit (the zeros of factor 0 with their signs).
    const std::int32_t cases[] = {1, 2, 2, 1, 3, 2};
    const std::vector<StepOutcome> kept = single_case_steps(cases, true);
    const std::vector<StepOutcome> whole = single_case_steps(cases, false);
    ASSERT_EQ(kept.size(), whole.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_TRUE(same_records(kept[k].records, whole[k].records)) << "step " << k;
        EXPECT_TRUE(same_bits(kept[k].last, whole[k].last)) << "step " << k;
        EXPECT_EQ(kept[k].lists, whole[k].lists) << "step " << k;
        EXPECT_EQ(kept[k].nlst, whole[k].nlst) << "step " << k;
    }
}

TEST(LoadCaseReader, TheStepHandsOutTheLoadsOfItsOwnFactorsInListOrder) {
    LoadCaseModel model;
    Pass& pass = model;
    {
        const PassLoadRecords kept_records(pass);
        std::int32_t lf = 2, key = 0;
        read_load_cases(pass, lf, key);
        // Member 2: its uniform load of case 2; the inclination of case 1 (factor 0) is idle.
        const std::vector<MemberLoad> own = step_element_loads(pass, model.record(2), 2);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_NEAR(own[0].r1, 3.6, 1e-6);
        EXPECT_TRUE(step_element_loads(pass, model.record(1), 1).empty());
        EXPECT_EQ(element_loads(pass, model.record(2)).size(), 2u);

        lf = 1;
        read_load_cases(pass, lf, key);
        const std::vector<MemberLoad> first = step_element_loads(pass, model.record(2), 2);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].type, kInclinationLoadType);
        EXPECT_EQ(step_element_loads(pass, model.record(1), 1).size(), 1u);

        // A member whose list was changed since the step gets all its loads.
        MemberRecord changed = model.record(2);
        word(changed.INDA, inda_word::load_record_count) = 0;
        EXPECT_TRUE(step_element_loads(pass, changed, 2).empty());
    }
    // Without the pass's records every load is handed out.
    EXPECT_EQ(step_element_loads(pass, model.record(2), 2).size(), 2u);
}

TEST(LoadCaseReader, NormalForcesWithoutTheIdleLoadsAreThoseOfAllLoadsSignOfZeroIncluded) {
    // Member 1 carries only its uniform load of case 1, idle in case 2, whose axial terms are
    // zeros: the points of an end normal force of -0 are the same +0 with and without them.
    const auto normal_forces = [](bool kept, double end_normal) {
        LoadCaseModel model;
        Pass& pass = model;
        std::optional<PassLoadRecords> kept_records;
        if (kept) kept_records.emplace(pass);
        std::int32_t lf = 2, key = 0;
        read_load_cases(pass, lf, key);
        MemberRecord r = model.record(1);
        word(r.INDZ, end_word::end_normal) = end_normal;
        model.put(1, r);
        stb42(pass);
        const MemberRecord after = model.record(1);
        return std::vector<double>(after.PKTN.begin(), after.PKTN.end());
    };
    for (const double end_normal : {-0.0, 0.0, -12.5}) {
        const std::vector<double> kept = normal_forces(true, end_normal);
        EXPECT_TRUE(same_bits(kept, normal_forces(false, end_normal))) << end_normal;
        EXPECT_EQ(kept[0], end_normal) << end_normal;
    }
    EXPECT_FALSE(std::signbit(normal_forces(true, -0.0)[0]));
}
