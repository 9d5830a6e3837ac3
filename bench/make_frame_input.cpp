// Writes a frame calculation input for the run benchmark:
//   make_frame_input FILE [storeys bays segments load_cases mode ground_beams checks]
// (defaults 24 30 1 10 0 0 0). A mode other than 0 gives the frame its 20 load collectives and 2
// imperfection sets; ground_beams 1 stands it on bedded ground beams under tension exclusion;
// checks 1 adds the results-only checks of BM_CalcMode0WithChecks.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/frame_input.h"
#include "tests/support/input/calculation_input.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [storeys bays segments load_cases mode ground_beams checks]\n", argv[0]);
        return 2;
    }
    bench::FrameInput frame;
    if (argc > 2) frame.storeys = std::atoi(argv[2]);
    if (argc > 3) frame.bays = std::atoi(argv[3]);
    if (argc > 4) frame.segments = std::atoi(argv[4]);
    if (argc > 5) frame.load_cases = std::atoi(argv[5]);
    if (argc > 6) frame.mode = std::atoi(argv[6]);
    if (argc > 7) frame.ground_beams = std::atoi(argv[7]) != 0;
    if (argc > 8 && std::atoi(argv[8]) != 0) frame.checks = bench::result_checks();
    if (frame.mode != 0) {
        frame.combinations = 20;
        frame.eigenmode_sets = 2;
    }
    try {
        const std::string text = bench::frame_input_text(frame);
        std::ofstream out(argv[1], std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write the file");
        // The empty user cross sections beside it, as the editor saves them: calc stops without.
        const std::filesystem::path path(argv[1]);
        std::string id = path.stem().string();
        calcinput::write_user_sections(path.parent_path().empty() ? "." : path.parent_path(), id);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    std::printf("%s: %d nodes, %d beams, %d elements, %d load cases\n", argv[1], frame.nodes(), frame.beams(),
                frame.elements(), frame.load_cases);
    return 0;
}
