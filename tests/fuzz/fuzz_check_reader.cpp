// The design checks' reader of the calculation input: the load model (actions, load-case
// groups, load cases) and the check definitions with their parameters, extremisations and load
// collectives. The input is the text of the calculation input; the checks may name beams 1 to 3.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "calc/checks/entry.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::int32_t kBeams[] = {1, 2, 3};

// A constant: every kind's descriptor knows the same three beams.
const calc::checks::CheckKindDescriptors* descriptors_with_beams() {
    static const calc::checks::CheckKindDescriptors d = [] {
        calc::checks::CheckKindDescriptor built;
        built.beam_numbers = kBeams;
        built.beam_count = 3;
        return calc::checks::CheckKindDescriptors{built, built, built, built};
    }();
    return &d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's failures are shown as message boxes: into a file of the scratch folder.
    setenv("PLANEFRAME_MESSAGE_BOXES", "boxes.txt", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InScratchFolder in_scratch;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    calc::checks::ActionTree* actions = nullptr;
    calc::checks::CheckTree* checks = nullptr;
    if (calc::checks::read_check_definitions(in, actions, checks, descriptors_with_beams())) {
        calc::checks::release_check_params(checks);
        calc::checks::release_check_tree(checks);
        calc::checks::release_action_tree(actions);
    }
    return 0;
}
