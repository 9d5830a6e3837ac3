#pragma once
// A first-order pass on a frame written as kernel input by the test: nodes, supports, members
// (timber rectangles 12/24 of E = 10000 N/mm2 unless given otherwise), member loads, node loads
// and settlements per load case. The pass runs in a scratch folder with empty result extracts,
// and the blocks it appends are read back.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/main_program.h"
#include "calc/sections/entry.h"
#include "tests/support/scratch_dir.h"

namespace passtest {

struct Node {
    std::int32_t number = 0;
    double x = 0.0, z = 0.0;
    std::array<double, 3> support{};  // x, rotation, z: -1 fixed, > 0 spring, 0 free
};
// The support value of a held freedom.
constexpr double kFixed = -1.0;
struct Member {
    std::int32_t number = 0;
    std::int32_t joint_code = 0;
    std::int32_t start = 0, end = 0;
    double area_cm2 = 288.0, inertia_cm4 = 13824.0, e_mpa = 10000.0;
};
struct FrameMemberLoad {
    std::int32_t member = 0, load_case = 1, type = 1;
    std::array<double, 4> q{};
    char direction = 'W';
};
struct NodeLoad {
    std::int32_t node = 0, load_case = 1;
    std::array<double, 3> q{};  // x force, moment, z force (settlements: x, rotation, z)
};

struct Frame {
    std::vector<Node> nodes;
    std::vector<Member> members;
    std::vector<FrameMemberLoad> member_loads;
    std::vector<NodeLoad> node_loads;
    std::vector<NodeLoad> settlements;
    std::vector<std::pair<std::int32_t, std::string>> names;
    std::int32_t xlfm = -1;  // no chapter when negative
    std::int32_t mode = 0;
};

// The kernel input of the frame.
std::string kernel_input(const Frame& frame);

// EI and EA of a member in kNm2 and kN.
double bending_stiffness(const Member& m);
double axial_stiffness(const Member& m);

// The frame's pass, over the fresh state and a work array of its own.
// The scratch folder and the run of a pass, made before the pass takes the run's kernel state
// and work array. The pass runs as in the program: with its screens, its result writers and the
// end of the graphics on a fatal stop (the pass and its run announce to the observer).
struct FramePassRun {
    testsupport::ScratchDir dir_{true};
    calc::run::CalculationObserver observer_;
    calc::run::base::ScopedStopHandler stop_{observer_};
};

class FramePass : private FramePassRun, public calc::kernel::Pass {
public:
    explicit FramePass(const Frame& frame, const std::string& id = "TEST");
    ~FramePass();

    // Runs the linear pass; the number of a fatal stop, or nothing.
    std::optional<std::int32_t> run();
    // The same with `edit` run on the built model before the first load case (for kernel states
    // that no kernel input gives).
    std::optional<std::int32_t> run(const std::function<void()>& edit);

    // Header word of a result extract (suffix "last.xtr" ...).
    std::int32_t header(const std::string& suffix, int word) const;
    // Value v (0-based) of record r of block b.
    double value(const std::string& suffix, int block, int record, int v) const;
    // Node block values of the node at list position p: x, z displacement (mm), rotation (mrad),
    // reactions x, z (kN), moment (kNm).
    std::array<double, 6> node(int block, int p) const { return values("klst.xtr", block, p, 6); }
    // Beam-point record: u, w, phi, N, Q, M, pressure, epsilon.
    std::array<double, 8> point(int block, int record) const;

    // Member record k after the pass.
    calc::kernel::MemberRecord record(std::int32_t k) const;
    // Files of the scratch folder whose names contain `part`.
    std::vector<std::string> files_with(const std::string& part) const;

    std::string message_file() const;
    std::string listing() const;
    const testsupport::ScratchDir& dir() const { return dir_; }
    std::string id() const { return id_; }

private:
    std::array<double, 6> values(const std::string& suffix, int block, int record, int n) const;

    calc::run::base::LocalWorkArray work_;

    std::string id_;
    calc::run::conversion::KernelInput kernel_input_;
    calc::sections::RunProfileTable profiles_;
    Frame frame_;
};

}  // namespace passtest
