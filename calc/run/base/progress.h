#pragma once
// What the libraries below the run frame announce and hand on while they work: the steps of the
// conversion and analysis screens, the status texts, the memory line, the frame and load
// pictures, the extracts of the first conversion, the model tables and result files of a pass,
// and the end of a run by a fatal stop.
//
// The run frame makes a RunObserver for its run and opens an ObservedRun with it; the
// announcements of the layers below reach that observer while the ObservedRun lives. A layer
// announces without knowing who listens: with no run observed (a test of a single library),
// every announcement does nothing, as the quiet default members of RunObserver do.

#include <array>
#include <cstdint>
#include <string_view>

namespace calc::analysis {
class Pass;  // calc/run/base/pass.h
}

namespace calc::run {

struct ConversionTables;  // calc/run/conversion/conversion_tables.h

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

    // The screens: the codes of the conversion screen and of the analysis screen, the frame
    // picture of a window, the status text and the analysis memory line.
    virtual void conversion_step(std::int32_t /*code*/) {}
    virtual void analysis_step(std::int32_t /*code*/) {}
    virtual void frame_picture(std::int32_t /*code*/, std::int32_t /*window*/) {}
    virtual void status_text(std::string_view /*utf8_text*/) {}
    virtual void analysis_memory() {}
    // The load picture: one line-load symbol (updating the levels of the member's symbols),
    // the arrows of one node, and the end of the picture.
    virtual void line_load_symbol(const LineLoadSymbol& /*symbol*/, float& /*lowest*/, float& /*highest*/) {}
    virtual void node_load_symbol(float /*x0*/, float /*z0*/, float /*r1*/, float /*r2*/, float /*r3*/) {}
    virtual void picture_done() {}

    // The first conversion's tables, once the kernel input is complete: the system postview
    // file and the system and section extracts are written from them.
    virtual void system_extracts(const ConversionTables& /*tables*/) {}
    // A pass's model tables of the listing, once the model is built; the result blocks and
    // picture of a load case (lkex_unit, comb: the combination key, 0 for a load case).
    virtual void model_tables(analysis::Pass& /*pass*/) {}
    virtual void results(analysis::Pass& /*pass*/, std::int32_t /*lkex_unit*/, std::int32_t /*comb*/) {}

    // A fatal stop, after STAT 3 and before its console lines (the run frame ends the graphics
    // server and removes the checks' temporary files here).
    virtual void fatal_stop() {}
};

// Makes `observer` the receiver of the announcements for its lifetime; the receiver before it
// (or none) is the receiver again at its end. The run frame keeps one for the whole run, since
// a fatal stop and a signal may come from anywhere inside it.
class ObservedRun {
public:
    explicit ObservedRun(RunObserver& observer);
    ~ObservedRun();
    ObservedRun(const ObservedRun&) = delete;
    ObservedRun& operator=(const ObservedRun&) = delete;

private:
    RunObserver* previous_;
};

void announce_conversion_step(std::int32_t code);
void announce_analysis_step(std::int32_t code);
void announce_frame_picture(std::int32_t code, std::int32_t window);
void announce_status_text(std::string_view utf8_text);
void announce_analysis_memory();
void announce_line_load_symbol(const LineLoadSymbol& symbol, float& lowest, float& highest);
void announce_node_load_symbol(float x0, float z0, float r1, float r2, float r3);
void announce_picture_done();
void announce_system_extracts(const ConversionTables& tables);
void announce_model_tables(analysis::Pass& pass);
void announce_results(analysis::Pass& pass, std::int32_t lkex_unit, std::int32_t comb);
void announce_fatal_stop();

}  // namespace calc::run
