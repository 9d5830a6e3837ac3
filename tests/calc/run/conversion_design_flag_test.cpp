// The design flag of the kernel input's member records (SMAT field 5) by calculation mode: the
// modes that design or crack concrete members set it for a concrete beam, the others leave it 0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/convert_model.h"
#include "tests/calc/run/kernel_input_compare.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;

using testsupport::fixtures_dir;
using testsupport::read_text;
using testsupport::ScratchDir;

// Field 5 of every SMAT record of a kernel input.
std::vector<std::string> smat_design_flags(const std::string& kernel_input) {
    std::vector<std::string> flags;
    const std::vector<std::string> lines = kernelinput::lines(kernel_input);
    bool inside = false;
    for (const std::string& line : lines) {
        const std::vector<std::string> t = kernelinput::tokens(line);
        if (!inside) {
            inside = t.size() == 1 && t[0] == "SMAT";
            continue;
        }
        if (t.empty()) break;
        flags.push_back(t.size() > 4 ? t[4] : "?");
    }
    return flags;
}

// The concrete rectangle beam of the conversion fixtures, its GLOBALS mode replaced.
std::vector<std::string> design_flags_in_mode(std::int32_t mode, AnalysisKind kind) {
    std::string text = read_text(fixtures_dir() / "conversion" / "concrete_rectangle" / "BREC.EIN");
    const std::string globals = "GLOBALS\r\n 22 ";
    const std::size_t at = text.find(globals);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return {};
    text.replace(at, globals.size(), "GLOBALS\r\n " + std::to_string(mode) + " ");
    ScratchDir dir(true);
    testsupport::write_text(dir / "BREC.EIN", text);
    ScopedStopHandler stop;
    LocalWorkArray work(200000);
    set_run_identifier("BREC");
    std::int32_t count = 0, success = -1;
    KernelInput kernel_input;
    calc::sections::RunProfileTable profiles;
    try {
        convert_model(work_array(), 0, kind, count, success, kernel_input, profiles);
    } catch (const FatalStop& e) {
        ADD_FAILURE() << "conversion stopped with " << e.number;
        return {};
    }
    return smat_design_flags(read_text(dir / "BRECyytk.ein"));
}

TEST(ConversionDesignFlag, ConcreteMembersAreFlaggedInTheModesThatDesignOrCrackThem) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    struct Case {
        std::int32_t mode;
        AnalysisKind kind;  // the pass that the mode runs (the conversion of -22's second pass)
        const char* flag;
    };
    const Case cases[] = {
        {0, AnalysisKind::linear, "0"},     {2, AnalysisKind::both, "1"},        {20, AnalysisKind::iterative, "0"},
        {21, AnalysisKind::iterative, "0"}, {22, AnalysisKind::iterative, "1"},  {-20, AnalysisKind::both, "0"},
        {-21, AnalysisKind::both, "0"},     {-22, AnalysisKind::iterative, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::vector<std::string> flags = design_flags_in_mode(c.mode, c.kind);
        ASSERT_FALSE(flags.empty());
        for (const std::string& f : flags) EXPECT_EQ(f, c.flag);
    }
}

}  // namespace
