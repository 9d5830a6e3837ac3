/*
 * Turns a built thin-walled model into the nine section values and writes into qwerte the ones the
 * mode asks for. h0011 builds the shared model from a shape name and its dimensions, runs the
 * computation, and turns each failure status into a message record and a run status. The steps run
 * in a fixed order: area and moments first, then the principal axes, which need the centroid, then
 * the cell routines, then the shear correction values.
 */
#include "calc/sections/thin_walled_values.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "calc/run/base/entry.h"
#include "calc/sections/section_properties.h"
#include "calc/sections/shear_flow.h"

namespace calc::sections {

ThinWalledStatus thin_walled_section_values(ThinWalledModel& model, char kind, std::span<float> qwerte, int mode) {
    if (qwerte.size() < 9) {
        throw std::invalid_argument("thin-walled section values need 9 elements");
    }
    if (model.nw == 0) {
        return ThinWalledStatus::no_walls;
    }
    compute_area_and_moments(model);
    // The negated comparison also catches a NaN area, not only zero or negative ones.
    if (!(model.area > 0.0f)) {
        // Zero dimensions: no centroid, no axes. Keep the caller's values rather than fill
        // them with the quotients of zeros.
        return ThinWalledStatus::no_area;
    }
    compute_principal_axes(model, kind);

    CellMatrix matrix{};
    // Both cell routines work on the same matrix, with schu3 first; if schu3 fails, the || stops
    // schu1 from being called.
    if (!schu3(model, matrix) || !schu1(model, matrix)) {
        return ThinWalledStatus::singular_cells;
    }
    schu4(model, model.km, model.kn);

    // Mode 1 with qwerte[3] = 0.0025 on entry keeps 0.0025, while mode 0 overwrites it with
    // model.it. Any other mode number writes only elements 8 and 9.
    if (mode == static_cast<int>(ThinWalledMode::all)) {
        qwerte[0] = model.area;
        qwerte[1] = model.i1;
        qwerte[2] = model.i2;
        qwerte[3] = model.it;
        // Section heights are the spread of the points along each principal axis: xi from -0.1 to
        // 0.1 gives 0.2.
        qwerte[4] = model.xi_max - model.xi_min;
        qwerte[5] = model.eta_max - model.eta_min;
        qwerte[6] = model.alpha_deg;
    } else if (mode == static_cast<int>(ThinWalledMode::shear_and_missing_torsion) && qwerte[3] == 0.0f) {
        qwerte[3] = model.it;
    }
    qwerte[7] = model.km;
    qwerte[8] = model.kn;
    return ThinWalledStatus::ok;
}

namespace {

void warn_no_thin_walled_values(std::string_view name) {
    // The name as the profile table writes it: 15 characters, blank-padded.
    std::string padded(name.substr(0, std::min<std::size_t>(name.size(), 15)));
    // A name of 6 characters gets 9 trailing blanks, and a longer name is cut at 15.
    padded.resize(15, ' ');
    run::base::write_message_line(run::base::NumberRecord(kNoThinWalledShape).line() + " " + padded);
    run::base::run_status(kNoThinWalledShape);
}

}  // namespace

void h0011(char kind, std::string_view name, std::span<const float> dims, std::span<float> qwerte, int mode) {
    ThinWalledModel& model = thin_walled_model();
    if (thin_walled_profile_model(model, kind, name, dims) == ThinWalledShape::none) {
        warn_no_thin_walled_values(name);
        return;
    }
    switch (thin_walled_section_values(model, kind, qwerte, mode)) {
        case ThinWalledStatus::ok:
        // An empty model passes without any message.
        case ThinWalledStatus::no_walls: break;
        case ThinWalledStatus::no_area: warn_no_thin_walled_values(name); break;
        case ThinWalledStatus::singular_cells:
            run::base::NumberRecord(kSingularCellSystem).write();
            run::base::run_status(kSingularCellSystem);
            break;
    }
}

void h0011(char kind, std::string_view name, std::span<const float> dims, std::span<float> qwerte,
           ThinWalledMode mode) {
    h0011(kind, name, dims, qwerte, static_cast<int>(mode));
}

}  // namespace calc::sections
