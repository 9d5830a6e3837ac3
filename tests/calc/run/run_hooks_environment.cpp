// The tests of this folder run passes as the program does: with the status screens, the
// result writers and the end of the graphics on a fatal stop registered by the run frame.
#include <gtest/gtest.h>

#include "calc/run/main_program.h"

namespace {

class RunHooks : public ::testing::Environment {
public:
    void SetUp() override { calc::run::install_run_hooks(); }
};

[[maybe_unused]] ::testing::Environment* const run_hooks = ::testing::AddGlobalTestEnvironment(new RunHooks);

}  // namespace
