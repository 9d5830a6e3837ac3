/*
 * Sets up a kernel pass in a scratch folder for tests and reads back what the set-up and model
 * build leave in the work array. The constructor writes the kernel input file, resets the kernel
 * state, opens the protocol and fills a row-maximum table. set_up reads the file back and opens
 * the kernel files, and build adds stb05 on top of that. record, row and dump can then decode the
 * member records, load rows and layout. The destructor undoes the constructor in reverse: it
 * closes the files, releases the table, resets the state and ends the graphics server.
 */
#include "tests/calc/run/analysis_pass_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "calc/kernel/entry.h"
#include "calc/run/base/record_file.h"
#include "calc/run/base/row_max_table.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/model_build.h"
#include "calc/run/screen/graphics.h"
#include "calc/run/screen/status_window.h"
#include "tests/support/kernel_input_text.h"

namespace setuptest {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::model;
using namespace calc::run::screen;

using calc::kernel::word;

std::string fixture_text(const std::string& file) {
    return testsupport::read_text(testsupport::fixtures_dir() / "setup" / file);
}

// Only the first occurrence is replaced. If the text is missing, the test is marked failed but
// goes on with the text unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture text lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The private base AnalysisPassRun is listed first, so the scratch folder, observer and stop
// handler exist before Pass is handed observer_.
AnalysisPass::AnalysisPass(const std::string& kernel_input, const std::string& id, std::int32_t items)
    : Pass(calc::kernel::kernel_state(), calc::run::base::work_array(), observer_), work_(items), id_(id) {
    set_run_identifier(id);
    testsupport::write_text(dir_ / (id + "YYTK.EIN"), kernel_input);
    // The state is cleared before the protocol opens, so nothing from an earlier pass in the
    // process leaks into this run.
    calc::kernel::reset_kernel_state();
    run_status(kOpenProtocol);
    // The conversion defines the row-maximum table; one row per member names its beam.
    calc::run::base::rowmax_define(100, 3);
    for (std::int32_t row = 0; row < 100; ++row) {
        const float values[3] = {static_cast<float>(row + 1) + 0.1f, 1.0f, 0.0f};
        calc::run::base::rowmax_merge_row(row, values, 3);
    }
}

// The steps run in the reverse order of the constructor. The kernel state is reset again so the
// next test starts clean.
AnalysisPass::~AnalysisPass() {
    close_kernel_files();
    calc::run::base::rowmax_release();
    calc::kernel::reset_kernel_state();
    // The iterative pass starts the graphics for its status screen; the program ends them at
    // the end of the run.
    end_graphics_server();
}

void AnalysisPass::set_up() {
    // Binding to the base Pass picks the overload of open_kernel_files that takes the kernel pass
    // itself.
    calc::kernel::Pass& pass = *this;
    kernel_input_ = testsupport::kernel_input_from_file(id_ + "YYTK.EIN");
    open_kernel_files(pass, kernel_input_, profiles_);
}

void AnalysisPass::build() {
    set_up();
    // stb05 works on the files and arrays that set_up has just opened, so it cannot run first.
    stb05(*this);
}

// Only FatalStop is caught. Any other exception still propagates to the test, and a step that
// returns normally yields nullopt.
std::optional<std::int32_t> AnalysisPass::fatal_of(const std::function<void()>& step) {
    try {
        step();
    } catch (const FatalStop& stop) {
        return stop.number;
    }
    return std::nullopt;
}

calc::kernel::MemberRecord AnalysisPass::record(std::int32_t k) const {
    // The kernel state is reached through the non-const pass, so the const accessors cast the
    // const away.
    auto& pass = const_cast<AnalysisPass&>(*this);
    calc::kernel::MemberRecord r;
    const calc::kernel::PassArrays& a = pass.ks.arrays;
    // Record k takes islaen reals from member_slot + k * islaen. With member_slot 5, for example,
    // record 2 starts at 5 + 2 * islaen.
    calc::kernel::load_member_record(work_array().reals(a.member_slot + k * calc::kernel::islaen, calc::kernel::islaen),
                                     r);
    return r;
}

LoadRow AnalysisPass::row(std::int32_t r) const {
    auto& pass = const_cast<AnalysisPass&>(*this);
    return fetch_load_row(pass, r);
}

std::string AnalysisPass::message_file() const { return testsupport::read_text(dir_ / (id_ + ".ERF")); }

namespace {

// Output longer than 63 characters is cut by snprintf, which always writes the terminating null.
std::string format(const char* fmt, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, v);
    return buffer;
}

}  // namespace

// The numbers written before each value in BLOCKS and the short names in LAYOUT are labels, fixed
// so that dumps can be compared as text.
std::string AnalysisPass::dump() const {
    auto& pass = const_cast<AnalysisPass&>(*this);
    const AnalysisBlocks& b = analysis_blocks();
    const calc::kernel::PassArrays& a = pass.ks.arrays;
    WorkArray& wa = work_array();
    std::ostringstream out;
    out << "BLOCKS\n"
        << " GPB 1 " << pass.ks.ndfs << " 2 " << pass.ks.ndfk << " 3 " << pass.ks.neq << " 5 " << b.maxit_as_read
        << " 10 " << calc::kernel::kernel_state().kmode << " 12 " << b.allg_value6 << " 15 " << b.largest_load_case
        << " 16 " << pass.ks.nstab << " 17 " << pass.ks.nknot << " 36 " << pass.ks.arrays.RFA << " 38 "
        << calc::kernel::kernel_state().maxit0 << " 51 " << calc::kernel::kernel_state().kmodein << " 57 "
        << b.absc_rows << " 58 " << b.knot_rows << " 59 " << b.stue_rows << " 71 " << calc::kernel::kernel_state().tol1
        << " 73 " << calc::kernel::kernel_state().tol2 << " 75 " << calc::kernel::kernel_state().tol3 << " 76 "
        << b.design_key << "\n"
        << " UB 1-3 " << b.units[0] << ' ' << b.units[1] << ' ' << b.units[2] << " 5 " << b.record_unit << " 11 "
        << b.next_record << " 23-25 " << b.first_absc_row << ' ' << b.first_knot_row << ' ' << b.first_stue_row
        << " 74 " << b.member_failure << " 80 " << b.gamma188 << " 81 " << b.has188 << "\n"
        << " CB 11 " << b.scanned_load_case << " 12 " << b.extremisation_sets << " 13 " << b.has_lfkd << " 14 "
        << b.has_eule << " 15 " << b.combinations << "\n"
        << " AIB 23 " << b.load_row_capacity << " 42 " << b.haunched_members << " 44 " << b.bedded_members << " 51 "
        << calc::kernel::kernel_state().ibett << " 63 " << pass.ks.nkn << " 64 " << pass.ks.nel << " 65 "
        << b.largest_node_number << " 66 " << b.input_node_count << " 81 " << calc::kernel::islaen << " 82 "
        << b.member_area_size << "\n"
        << " XLFM " << b.xlfm << " SCHI " << b.imperfection_sets << "\n";
    out << "LAYOUT\n"
        << " iprona " << a.iprona << " LFNAM " << a.LFBZ << " LKNAM " << a.LKBZ << " KNNR " << a.KNNR << " IVOUT "
        << a.IVOUT << " NSEG " << a.NELS << " IBETT " << a.IBETT << " ISEG " << a.IEL1 << " IVNR " << a.IVOU
        << " ISTNR " << a.STNR << " inkno " << a.inkno << " A " << a.list_a << " B " << a.list_b << "\n"
        << " ind0 " << a.member_slot << " INDA " << a.INDA << " records " << a.member_records << " inzufr " << a.inzufr
        << " pairs " << a.element_pairs << " VWERT " << a.VWERT << " STE1 " << a.STE1 << " IGEO " << a.IGEO << "\n"
        << " MAXA " << a.MAXA << " MHT " << a.MHT << " DREH " << a.DREH << " rese " << a.rese << " FEST " << a.FEST
        << " res0 " << a.res0 << " RES2 " << a.RES2 << " DVEK " << a.DVEK << " LAST " << a.LAST << " STUV " << a.STUV
        << " KOOR " << a.KOOR << " rows " << a.row_table << " data " << a.row_data << " RFA " << a.RFA << "\n";
    out << "NODES\n";
    // Nodes are 0-based. Each node has three reals at KOOR, of which the first two are written as
    // x and z. FEST holds three reals per node and MHT three integers per node.
    for (std::int32_t p = 0; p < pass.ks.nkn; ++p) {
        out << ' ' << p << ": " << pass.inkno(p) << format(" x %.4f", wa.real(a.KOOR + 3 * p))
            << format(" z %.4f", wa.real(a.KOOR + 3 * p + 1)) << " FEST";
        for (int d = 0; d < 3; ++d) out << format(" %.4g", wa.real(a.FEST + 3 * p + d));
        out << " MHT";
        for (int d = 0; d < 3; ++d) out << ' ' << wa.integer(a.MHT + 3 * p + d);
        out << "\n";
    }
    out << "MEMBERS\n";
    // Members run from 1 to nstab, and elements from 1 to nel; record 0 is never dumped.
    for (std::int32_t m = 1; m <= pass.ks.nstab; ++m) {
        out << ' ' << m << ": ISTNR " << pass.ISTNR(m) << " IVOUT " << pass.IVOUT(m) << " IBETT " << pass.IBETT(m)
            << " ISEG " << pass.ISEG(m) << " NSEG " << pass.NSEG(m) << " IVNR " << pass.IVNR(m) << "\n";
    }
    out << "ELEMENTS\n";
    for (std::int32_t e = 1; e <= pass.ks.nel; ++e) {
        const calc::kernel::MemberRecord r = record(e);
        out << ' ' << e << ": INDA";
        for (int w : {1, 2, 3, 4, 6, 11, 12, 13, 14, 15}) out << ' ' << word(r.INDA, w);
        out << " indn2 " << word(r.indn, 2) << " LM";
        for (int w = 1; w <= 6; ++w) out << ' ' << word(r.LM, w);
        out << format(" L %.4f", word(r.IND3, 3)) << format(" alpha %.4f", word(r.IND3, 6))
            << format(" A %.6g", word(r.IND4, 1)) << format(" E %.6g", word(r.IND4, 2))
            << format(" I %.6g", word(r.IND4, 3)) << format(" h %.4g", word(r.IND4, 29))
            << format("/%.4g", word(r.IND4, 30)) << format(" kappa %.4g", word(r.IND4, 34))
            << format(" cb %.6g", word(r.INDB, 3)) << format(" INDG10 %.4g", word(r.INDG, 10))
            << format(" INDG12 %.4g", word(r.INDG, 12)) << format(" INDG16 %.4g", word(r.INDG, 16)) << "\n";
        out << "    IND5";
        for (int w : {1, 2, 3, 4, 5, 6, 32, 40, 42}) out << format(" %.6g", word(r.IND5, w));
        out << "\n";
    }
    out << "LOAD ROWS\n";
    // The three row counts are added together, so the abscissa, node and support rows are fetched
    // as one 0-based sequence.
    const std::int32_t rows = b.absc_rows + b.knot_rows + b.stue_rows;
    for (std::int32_t k = 0; k < rows; ++k) {
        const LoadRow v = fetch_load_row(pass, k);
        out << ' ' << k << ": " << v.object << ' ' << v.load_case << ' ' << v.type << format(" f %.3g", v.factor);
        for (double x : v.r) out << format(" %.6g", x);
        out << format(" dir %.2g", v.direction) << "\n";
    }
    return out.str();
}

}  // namespace setuptest
