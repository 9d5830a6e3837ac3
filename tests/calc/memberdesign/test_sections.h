#pragma once
// The sections of the member-design tests: the beam rectangle 0.3 x 0.6 m with 0.05 m covers,
// concrete of class 25 and steel of grade 420, and a circle of radius 0.3 m.

#include "calc/memberdesign/section_core.h"

namespace mdtest {

using calc::memberdesign::RcMaterials;
using calc::memberdesign::RcSection;
using calc::memberdesign::SectionCoreState;

inline RcSection beam_section() {
    RcSection s;
    s.type = calc::memberdesign::kRectangle;
    s.nstrips = 1;
    s.strips[0] = {0.0f, 0.6f, 0.3f, 0.3f};
    s.a_o = 0.05f;
    s.a_u = 0.05f;
    return s;
}

inline RcMaterials beam_materials() { return {210000.0f, 17500.0f, 420000.0f}; }

// Ac, I and E/1000 (E = 30000 MN/m²) of the beam rectangle.
inline SectionCoreState beam_core() {
    SectionCoreState core;
    core.Ac = 0.18f;
    core.I = 0.3f * 0.6f * 0.6f * 0.6f / 12.0f;
    core.E_per_mille = 30000.0f;
    return core;
}

inline RcSection circle_section(float R, float Ri, float a_u, float a_o) {
    RcSection s;
    s.type = calc::memberdesign::kCircle;
    s.nstrips = 0;
    s.radius = R;
    s.inner_radius = Ri;
    s.a_u = a_u;
    s.a_o = a_o;
    return s;
}

inline SectionCoreState circle_core(float R, float Ri) {
    const float pi = 3.14159265f;
    SectionCoreState core;
    core.Ac = pi * (R * R - Ri * Ri);
    core.I = pi * (R * R * R * R - Ri * Ri * Ri * Ri) / 4.0f;
    core.E_per_mille = 30000.0f;
    return core;
}

}  // namespace mdtest
