#pragma once
// What the libraries below the run frame announce and hand on while they work: the steps of the
// conversion and analysis screens, the status texts, the memory line, the frame and load
// pictures, the extracts of the first conversion, the model tables and result files of a pass,
// and the end of a run by a fatal stop.
//
// The run frame makes a RunObserver for its run and hands it down: to the conversion as an
// argument, to the analysis inside each pass (kernel::Pass::observer), and to the run in
// progress for a fatal stop (Run::Protocol::observer). A layer announces without knowing who
// listens: a pass or a run made without one (a test of a single library) has the quiet
// observer, whose members do nothing.

#include <array>
#include <cstdint>
#include <string_view>

namespace calc::kernel {
class Pass;  // calc/kernel/pass.h
}

namespace calc::run::conversion {
struct ConversionTables;  // calc/run/conversion/conversion_tables.h
}

namespace calc::run::base {

class WorkArray;  // calc/run/base/work_array.h

// One line-load symbol on a member (window 2): the symbol code (the type t as the real t + 0.1),
// the values, the member length L, the reference length D, the direction cosine and sine of the
// member in the picture's axes and the reference point (the member's middle).
struct LineLoadSymbol {
    float type = 0.0f;
    std::array<float, 4> r{};
    float length = 0.0f;
    float reference = 0.0f;
    float cos = 1.0f, sin = 0.0f;
    float x0 = 0.0f, z0 = 0.0f;
};

// The receiver of one run's announcements. Every member does nothing unless overridden.
class RunObserver {
public:
    virtual ~RunObserver() = default;

    // The screens: the codes of the conversion screen (with the work array the conversion
    // fills, whose size the memory line shows) and of the analysis screen (with the pass, whose
    // model the frame picture shows), the frame picture of a window, the status text and the
    // analysis memory line.
    virtual void conversion_step(const WorkArray& /*work*/, std::int32_t /*code*/) {}
    virtual void analysis_step(kernel::Pass& /*pass*/, std::int32_t /*code*/) {}
    virtual void frame_picture(kernel::Pass& /*pass*/, std::int32_t /*code*/, std::int32_t /*window*/) {}
    virtual void status_text(std::string_view /*utf8_text*/) {}
    virtual void analysis_memory(kernel::Pass& /*pass*/) {}
    // The load picture: one line-load symbol (updating the levels of the member's symbols),
    // the arrows of one node, and the end of the picture.
    virtual void line_load_symbol(const LineLoadSymbol& /*symbol*/, float& /*lowest*/, float& /*highest*/) {}
    virtual void node_load_symbol(float /*x0*/, float /*z0*/, float /*r1*/, float /*r2*/, float /*r3*/) {}
    virtual void picture_done() {}

    // The first conversion's tables, once the kernel input is complete: the system postview
    // file and the system and section extracts are written from them.
    virtual void system_extracts(const conversion::ConversionTables& /*tables*/) {}
    // A pass's model tables of the listing, once the model is built; the result blocks and
    // picture of a load case (lkex_unit, comb: the combination key, 0 for a load case).
    virtual void model_tables(kernel::Pass& /*pass*/) {}
    virtual void results(kernel::Pass& /*pass*/, std::int32_t /*lkex_unit*/, std::int32_t /*comb*/) {}

    // A fatal stop, after STAT 3 and before its console lines (the run frame ends the graphics
    // server and removes the checks' temporary files here).
    virtual void fatal_stop() {}
};

// The observer of a pass or a run made without one: it keeps nothing, and every member does
// nothing.
RunObserver& quiet_observer();

}  // namespace calc::run::base
