#pragma once
// Bending design of a strip section for one force row: the reinforcement of the two main
// layers, the strain state at failure and the safety factor reached.
//
// Forces at service level (compression negative, M about `axis_level`, positive when it
// stretches the bottom); areas in m², strains plain.

#include <cstdint>

#include "calc/concrete/model/design_result.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// Areas within this of zero count as zero.
inline constexpr double kAreaTolerance = 4.4e-07;

// Forces, moments and safety factors strictly inside ±1e-5 lie in the zero band.
inline bool in_zero_band(double v) { return -1e-05 < v && v < 1e-05; }

// The automatic safety factor from the strain of the tension reinforcement.
double safety_factor_for_strain(double eps);

// A safety factor in the zero band asks for the automatic one.
double required_safety_factor(double given, double tension_strain);

// The ultimate state of the section without extra layers written into the result: its factor,
// edge strains and the strains at the two main layers. Returns the solver's code.
std::int32_t write_unreinforced_state(const StripSection& section, double N, double M, std::int32_t steel_choice,
                                      SectionDesignResult& result);

// The plane of least total reinforcement of the two main layers for a compression between
// them (M >= 0). 0 designed, 1 none found.
std::int32_t search_two_layer_design(const StripSection& section, double N, double M, double safety_factor,
                                     SectionDesignResult& result);

using TwoLayerSearch = std::int32_t (*)(const StripSection&, double, double, double, SectionDesignResult&);

// The two main layers designed independently: closed form for a tension between the layers,
// the search for a compression between them, the kernel's strain iteration otherwise. Sets bits
// 0 and 1 of the section's flags (turned section and kernel tables built).
std::int32_t design_two_layer_section(StripSection& section, double N, double M, double safety_factor,
                                      SectionDesignResult& result, TwoLayerSearch search = search_two_layer_design);

// Raises the designed areas to the minimum ratio of the concrete area (scaled by required over
// reached factor) and analyses the raised reinforcement. `mode` chooses the shares and is the
// steel choice of the analysis.
std::int32_t raise_to_minimum_reinforcement(const StripSection& section, double* areas, const double* levels,
                                            std::int32_t layer_negative, std::int32_t layer_positive, std::int32_t n,
                                            double N, double M, std::int32_t mode, double safety_factor,
                                            SectionDesignResult& result);

// Layers that all receive one area (the law of every layer is `bar_steel`). 0 converged, -1 the
// equal areas of the two-layer design, -2 the best plane after a failed iteration, 1 failed.
std::int32_t design_uniform_layers(StripSection& section, const double* layer_levels, std::int32_t n, double N,
                                   double M, double safety_factor, SectionDesignResult& result);

enum DesignMode : std::int32_t {
    kIndependentLayers = 0,
    kEqualLayers = 1,
    kRingBars = 3,
};

enum DesignCode : std::int32_t {
    kDesigned = 0,
    kEqualAreasFromTwoLayers = -1,
    kMinimumStateNotFound = -4,
    kNoDesign = 1,
    kFactorShort = 3,
};

// The design of one force row.
std::int32_t section_ultimate_design(StripSection& section, double N, double M, double safety_factor, std::int32_t mode,
                                     SectionDesignResult& result);

}  // namespace calc::concrete::model
