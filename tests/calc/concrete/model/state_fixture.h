#pragma once
// Design states of the standard forms for the model tests.

#include <array>

#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/materials.h"

namespace modeltest {

using namespace calc::concrete::model;

// Concrete grade indices 0..4 are B15..B55; steel 0..2 BSt 220/340, BSt 420 S, BSt 500 S.
inline KorvenState make_state(std::int32_t type, std::array<double, 6> q, std::array<double, 2> hs,
                              std::int32_t concrete = 1, std::int32_t steel = 2) {
    KorvenState s;
    s.section_type = type;
    s.Q_a = q;
    s.hs = hs;
    s.material.concrete_count = 1;
    s.material.steel_count = 2;
    s.material.concrete_rows.resize(1);
    s.material.steel_rows.resize(2);
    s.material.concrete_rows[0].btg = concrete;
    s.material.steel_rows[0].bstg = steel;
    s.material.steel_rows[1].bstg = steel;
    korven_materials(s.material);
    return s;
}

// Q_a slots: h, t_top, t_bottom, b_web, b_top, b_bottom (cm).
inline KorvenState rectangle(double h, double b, double d = 5.0) {
    return make_state(kRectangle, {h, 0, 0, b, 0, 0}, {d, d});
}
inline KorvenState t_beam(double h, double t, double bw, double bf, double d = 5.0) {
    return make_state(kTBeam, {h, t, 0, bw, bf, 0}, {d, d});
}
inline KorvenState i_beam(double h, double to, double tu, double bw, double bo, double bu, double d = 5.0) {
    return make_state(kIBeam, {h, to, tu, bw, bo, bu}, {d, d});
}
// Radii in cm; ri 0 for a full circle.
inline KorvenState circle(double r, double ri, double d = 5.0) {
    return make_state(kCircleOrRing, {r, ri, 0, 0, 0, 0}, {d, d});
}

}  // namespace modeltest
