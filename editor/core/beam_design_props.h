#pragma once
// The per-beam design parameters: their defaults, the chapter #BEAMBEM_PROPS of the
// calculation input and the concrete data of the saved model.

#include <string>

#include "editor/core/model_store.h"
#include "editor/core/model_text.h"

namespace editor::core {

void init_beam_design_options(Beam& beam);

std::string write_beam_design_props();
// The section #STBBEM_OPTIONS of the saved model.
std::string write_concrete_options();
// Without the section (an older file) every beam's options are derived from its old options.
void read_concrete_options(ModelText& text);

}  // namespace editor::core
