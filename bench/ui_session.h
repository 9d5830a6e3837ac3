#pragma once
// The main of the benchmarks that work through the user-interface layer: they run in one
// session of the layer that the program makes and binds for its whole run.

#include <benchmark/benchmark.h>

#include "platform/vemowin/entry.h"

namespace bench {

inline int run_benchmarks_in_session(int argc, char** argv) {
    platform::vemowin::Session session;
    platform::vemowin::SessionBinding bound(session);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
