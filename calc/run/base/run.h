#pragma once
// One calculation run as an object: what the run frame's services keep from the run's start to
// its end (the protocol with the message file and the warning count, the identifier and title,
// the listing, the run and phase traces, the lock of the component, how a fatal stop ends, the
// row-maximum table and the point maxima that the passes of the run share).
//
// The run frame makes one Run for its run; a test makes one for each run it plays through
// (ScopedStopHandler makes one). While a Run lives it is the run in progress, which the free
// functions of run_status.h, listing.h, run_trace.h, phase_trace.h and component_lock.h act on;
// the one before it is the run in progress again at its end, and nothing of it is left behind.
// Without one (a test of a library that writes no protocol) they act on a run that stays
// between the runs of the process.

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "calc/run/base/memory.h"
#include "calc/run/base/phase_trace.h"
#include "calc/run/base/point_maxima_store.h"
#include "calc/run/base/progress.h"
#include "calc/run/base/row_max_table.h"
#include "calc/run/base/work_array.h"

namespace calc::run::base {

class Run {
public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The protocol (run_status.h). The message file stays open between 99 and -99; the status
    // file is written whole each time it changes, so that it never stands empty or half written.
    struct Protocol {
        bool open = false;
        // Where this run's "STAT 3" stands (absolute; empty before it was written): a later
        // rewrite that fails keeps it.
        std::filesystem::path failed_status;
        std::int32_t warnings = 0;
        std::FILE* message_file = nullptr;  // <id>.ERF
        std::filesystem::path message_path;
        std::string identifier;
        std::string title = "Berechnung";
        // Called once a fatal stop has written its files; nullptr ends the process.
        void (*stop_handler)(std::int32_t number) = nullptr;
        // Told of a fatal stop before its console lines (the run frame's observer), or nobody.
        RunObserver* observer = nullptr;
    };

    // The listing <id>xx.dru (listing.h); what is written while it is closed goes nowhere.
    struct Listing {
        class NullBuffer : public std::streambuf {
        protected:
            int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
        };
        std::ofstream file;
        NullBuffer null_buffer;
        std::ostream null_stream{&null_buffer};
    };

    // The run trace (run_trace.h): its file, opened at the first line when named.
    struct Trace {
        std::FILE* file = nullptr;
        bool checked = false;
    };

    // The phase trace (phase_trace.h): the run's clock and what each phase took.
    struct Phases {
        using Clock = std::chrono::steady_clock;
        bool checked = false;
        std::string file;
        bool written = false;
        Clock::time_point run_start;
        Clock::time_point mark;
        double cpu_start = 0.0, cpu_mark = 0.0;
        std::array<double, static_cast<std::size_t>(Phase::count)> seconds{}, cpu{};
        std::vector<Phase> open;  // the innermost phase last
        std::vector<std::pair<std::string, std::int64_t>> counts;
    };

    // The reinforcement maxima per beam point (point_maxima_store.h), kept from the first-order
    // pass's checks for the cracked-state pass of the same run.
    struct PointMaxima {
        PointStoreState state = PointStoreState::not_set_up;
        std::int32_t width = 0;
        std::int32_t rows = 0;
        bool has_map = false;
        std::vector<std::int32_t> beam_map;
        std::vector<double> values;  // rows x width, allocated at the first use
    };

    // The row-maximum table (row_max_table.h) that the conversion defines and the passes fill.
    struct RowMaxima {
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        RowMaxState state = RowMaxState::undefined;
        std::unique_ptr<float[]> data;
        bool refuse_storage = false;
    };

    // The storage of the run: the work array (work_array.h) and the memory manager whose blocks
    // hold it (memory.h), made at its first use in the run and ended, with its blocks, at the
    // run's end. The kernel's state of the passes lies in a kept slot (calc/kernel/kernel_state.h).
    struct Storage {
        WorkArray work;
        double single_item = 0.0;  // the one item of a work array that lies nowhere
        std::unique_ptr<MemoryManager> memory;
    };

    // The signal handling of the run (signals.h): whether its handlers are installed, the
    // pending interrupt and break requests and whether a stop has begun. The handlers reach
    // them through the run in progress; the flags they touch are of sig_atomic_t. A run that
    // installed the handlers puts the defaults back at its end.
    struct Signals {
        bool installed = false;
        volatile std::sig_atomic_t requests = 0;
        volatile std::sig_atomic_t stop_begun = 0;
        char identifier[5] = {};
    };

    // What a library above the run frame keeps for one run, one slot per kind: the kernel's state
    // of the passes, the set-up's
    // blocks, files and listing echo of the analysis, the frame picture of the screens, the
    // hook a test puts into the model build, the system writer's segment order for the result
    // writers, the record files (record_file.h), the sections' current section, thin-walled
    // model and profile look-up, and the status screens' windows, buttons and picture copies.
    // Made at its first use in the run (the default value of its type, or what `make` returns)
    // and ended with the run.
    enum class Kept : std::size_t {
        kernel_state,
        analysis_blocks,
        pass_files,
        kernel_echo,
        frame_picture,
        profile_values_hook,
        system_walk,
        record_files,
        section_library,
        thin_walled_model,
        profile_lookup,
        status_graphics,
        count
    };
    template <typename State>
    State& kept(Kept slot) {
        return kept<State>(slot, [] { return State{}; });
    }
    template <typename State, typename Make>
    State& kept(Kept slot, Make make) {
        std::shared_ptr<void>& held = kept_[static_cast<std::size_t>(slot)];
        if (!held) held = std::make_shared<State>(make());
        return *static_cast<State*>(held.get());
    }

    Protocol protocol;
    Listing listing;
    Trace trace;
    Phases phases;
    PointMaxima point_maxima;
    RowMaxima row_maxima;
    Storage storage;
    Signals signals;
    // The descriptor of the component's lock file (component_lock.h), -1 while none is held.
    int lock = -1;

private:
    std::array<std::shared_ptr<void>, static_cast<std::size_t>(Kept::count)> kept_;
    friend Run& run_in_progress();
    struct BetweenRuns {};
    explicit Run(BetweenRuns);
    Run* previous_;
};

// The run in progress.
Run& run_in_progress();

}  // namespace calc::run::base
