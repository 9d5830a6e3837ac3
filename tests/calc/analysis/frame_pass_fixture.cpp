/*
 * Writes a Frame as kernel input into the scratch folder, runs the linear pass on it and reads
 * back what the pass wrote. The constructor must come first: it writes the input file, resets the
 * kernel state, opens the listing, defines one row-maximum row per member and writes empty headers
 * for the four result extracts. `run` then reads that input file back and analyses it, and the
 * accessors reopen the extracts or the listing on each call. The destructor closes the files and
 * resets the kernel state again.
 */
#include "tests/calc/analysis/frame_pass_fixture.h"

#include <cstring>
#include <sstream>

#include "calc/analysis/entry.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/kernel_input_text.h"

namespace passtest {

namespace {

// The value goes through float first, so the kernel input carries single precision.
std::string real(double v) { return common::format_free(static_cast<float>(v)); }

// Six 32-bit words in native byte order, 24 bytes in all: the record count, the values per record
// and their product sit in words 2 to 4; e.g. 3 members give {0, 0, 6, 8, 48, 424} for "last.xtr".
void put_header(const std::filesystem::path& file, std::int32_t records, std::int32_t values) {
    const std::int32_t words[6] = {0, 0, records, values, records * values, 424};
    std::vector<unsigned char> bytes(24);
    std::memcpy(bytes.data(), words, 24);
    testsupport::write_bytes(file, bytes);
}

}  // namespace

// MPa times 1000 gives kN/m2, and cm4 times 1e-8 gives m4; the defaults give 1e7 * 1.3824e-4 =
// 1382.4 kNm2, and EA = 1e7 * 288e-4 = 288000 kN.
double bending_stiffness(const Member& m) { return m.e_mpa * 1000.0 * m.inertia_cm4 * 1e-8; }
double axial_stiffness(const Member& m) { return m.e_mpa * 1000.0 * m.area_cm2 * 1e-4; }

// Chapters follow in a fixed order, and each list ends with " -1 /".
std::string kernel_input(const Frame& f) {
    std::ostringstream s;
    s << " eingabe fuer modus " << f.mode << " /\n\n\nALLG\n " << f.mode << ' ' << f.members.size() << ' '
      << f.nodes.size() << " 0 10 100 1 1 0 /\n 0 0 0 0 1 -2 0.1000E-03 0.1000E-03 5 100 100/\n";
    // Skipped when xlfm is negative, which is its default.
    if (f.xlfm >= 0) s << "\n\nXLFM\n " << f.xlfm << " /\n";
    s << "\n\nKOOR\n";
    for (const Node& n : f.nodes) s << ' ' << n.number << " 0 0 " << real(n.x) << ' ' << real(n.z) << " /\n";
    s << " -1 /\n\n\nFEST\n";
    for (const Node& n : f.nodes)
        s << ' ' << n.number << ' ' << real(n.support[0]) << ' ' << real(n.support[1]) << ' ' << real(n.support[2])
          << " /\n";
    s << " -1 /\n\n\nSMAT\n";
    for (const Member& m : f.members)
        s << ' ' << m.number << " 3 2.100000 0 0 1.000000 1.000000 1.000000 0 0.0 0 0.0 0.0 0.0 0.0 0.0 /\n";
    s << "\n\nSYST\n";
    for (const Member& m : f.members) {
        // Two lines per member: fixed values with the joint code and end nodes, then area, inertia
        // and E.
        s << ' ' << m.number << ' ' << m.joint_code << ' ' << m.start << ' ' << m.end
          << " 1 0 12.00000 24.00000 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 1.000000 0.0 10.00000 1.000000 "
             "1.000000 1.000000 420.0000 0.0 /\n";
        s << ' ' << real(m.area_cm2) << ' ' << real(m.inertia_cm4) << ' ' << real(m.e_mpa)
          << " 1152.000 1152.000 ' ' '               ' 0.0 0.0 0.0 0.0 ' ' '               ' 0.0 /\n";
    }
    s << "\n\nVOUT\n -1 /\n\n\nABSC\n";
    for (const FrameMemberLoad& l : f.member_loads)
        s << ' ' << l.member << ' ' << l.load_case << ' ' << l.type << ' ' << real(l.q[0]) << ' ' << real(l.q[1]) << ' '
          << real(l.q[2]) << ' ' << real(l.q[3]) << " '" << l.direction << "' /\n";
    s << " -1 /\n\n\nKNOT\n";
    for (const NodeLoad& l : f.node_loads)
        s << ' ' << l.node << ' ' << l.load_case << ' ' << real(l.q[0]) << ' ' << real(l.q[1]) << ' ' << real(l.q[2])
          << " /\n";
    s << " -1 /\n\n\nSTUE\n";
    for (const NodeLoad& l : f.settlements)
        s << ' ' << l.node << ' ' << l.load_case << ' ' << real(l.q[0]) << ' ' << real(l.q[1]) << ' ' << real(l.q[2])
          << " /\n";
    s << " -1 /\n\n\nLFBZ\n";
    // Each name follows its number in five columns, and the chapter ends with the "-1" and "-999"
    // lines.
    for (const auto& [number, name] : f.names) s << common::format_i(number, 5) << name << "\n";
    s << "   -1\n -999\n";
    return s.str();
}

// FramePassRun is the first base, so the scratch folder, observer and stop handler exist before
// Pass is built with the observer.
FramePass::FramePass(const Frame& frame, const std::string& id)
    : Pass(calc::kernel::kernel_state(), calc::run::base::work_array(), observer_),
      work_(400000),
      id_(id),
      frame_(frame) {
    // The identifier is set before any file is written, because every file name starts with it.
    calc::run::base::set_run_identifier(id);
    testsupport::write_text(dir_ / (id + "YYTK.EIN"), kernel_input(frame));
    calc::kernel::reset_kernel_state();
    calc::run::base::run_status(calc::run::base::kOpenProtocol);
    calc::run::base::open_listing(id);
    // One row per member with three values: the member number plus 0.1, then two zeros.
    calc::run::base::rowmax_define(static_cast<std::int32_t>(frame.members.size()), 3);
    for (std::size_t row = 0; row < frame.members.size(); ++row) {
        const float values[3] = {static_cast<float>(frame.members[row].number) + 0.1f, 0.0f, 0.0f};
        calc::run::base::rowmax_merge_row(static_cast<std::int32_t>(row), values, 3);
    }
    // Two records per member for the beam-point extracts and one per node for the node extracts.
    const auto points = static_cast<std::int32_t>(2 * frame.members.size());
    const auto nodes = static_cast<std::int32_t>(frame.nodes.size());
    put_header(dir_ / (id + "last.xtr"), points, 8);
    put_header(dir_ / (id + "lkom.xtr"), points, 11);
    put_header(dir_ / (id + "klst.xtr"), nodes, 6);
    put_header(dir_ / (id + "klkm.xtr"), nodes, 6);
}

// The kernel state is reset last, so the next fixture starts from a fresh state.
FramePass::~FramePass() {
    calc::run::model::close_kernel_files();
    calc::run::base::close_listing();
    calc::run::base::rowmax_release();
    calc::kernel::reset_kernel_state();
}

std::optional<std::int32_t> FramePass::run() {
    calc::kernel::Pass& pass = *this;
    try {
        // The parsed input is stored in a member, so it outlives the call, which passes it as
        // kept.
        kernel_input_ = testsupport::kernel_input_from_file(dir_ / (id_ + "YYTK.EIN"));
        calc::analysis::run_linear_analysis(pass, calc::run::base::work_array().last(), kernel_input_, profiles_,
                                            calc::analysis::KernelInputUse::kept);
    } catch (const calc::run::base::FatalStop& stop) {
        // A fatal stop becomes its number instead of leaving the test through an exception.
        return stop.number;
    }
    return std::nullopt;
}

// The pass is set up, `edit` changes the built model, and only then do the load cases run; a fatal
// stop inside `edit` is caught as well.
std::optional<std::int32_t> FramePass::run(const std::function<void()>& edit) {
    calc::kernel::Pass& pass = *this;
    try {
        kernel_input_ = testsupport::kernel_input_from_file(dir_ / (id_ + "YYTK.EIN"));
        calc::analysis::set_up_linear_pass(pass, calc::run::base::work_array().last(), kernel_input_, profiles_);
        edit();
        calc::analysis::run_linear_load_cases(pass);
    } catch (const calc::run::base::FatalStop& stop) {
        return stop.number;
    }
    return std::nullopt;
}

std::int32_t FramePass::header(const std::string& suffix, int w) const {
    // The file is read again on every call, so it shows what the pass has written by then.
    return extract_fixture::ResultExtractFile(testsupport::read_bytes(dir_ / (id_ + suffix))).header(w);
}

double FramePass::value(const std::string& suffix, int block, int record, int v) const {
    const extract_fixture::ResultExtractFile file(testsupport::read_bytes(dir_ / (id_ + suffix)));
    // A block or record that the file does not hold reads as 0 rather than failing.
    return file.holds(block, record) ? file.value(block, record, v) : 0.0;
}

std::array<double, 6> FramePass::values(const std::string& suffix, int block, int record, int n) const {
    std::array<double, 6> out{};
    // Each value re-reads the file; only the first n of the six entries are filled, the rest stay
    // 0.
    for (int v = 0; v < n; ++v) out[static_cast<std::size_t>(v)] = value(suffix, block, record, v);
    return out;
}

std::array<double, 8> FramePass::point(int block, int record) const {
    std::array<double, 8> out{};
    for (int v = 0; v < 8; ++v) out[static_cast<std::size_t>(v)] = value("last.xtr", block, record, v);
    return out;
}

calc::kernel::MemberRecord FramePass::record(std::int32_t k) const {
    calc::kernel::MemberRecord r;
    const std::int32_t slot = calc::kernel::kernel_state().arrays.member_slot;
    // Record k is islaen reals long, starting at member_slot + k * islaen in the work array.
    calc::kernel::load_member_record(
        calc::run::base::work_array().reals(slot + k * calc::kernel::islaen, calc::kernel::islaen), r);
    return r;
}

std::vector<std::string> FramePass::files_with(const std::string& part) const {
    std::vector<std::string> names;
    // Names come in directory order, which is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        if (entry.path().filename().string().find(part) != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

std::string FramePass::message_file() const {
    const auto file = dir_ / (id_ + ".ERF");
    // Gives an empty string when no message file was written.
    return std::filesystem::exists(file) ? testsupport::read_text(file) : std::string();
}

std::string FramePass::listing() const {
    // Flushing first makes the text read back contain everything written so far.
    calc::run::base::listing().flush();
    return testsupport::read_text(dir_ / (id_ + "xx.dru"));
}

}  // namespace passtest
