#pragma once
// The one working copy of a beam's section fields that every section sheet edits: filled from
// the first target beam when the chooser opens, copied into the beams only when the chooser
// is confirmed.

#include "editor/model/entry.h"

namespace editor::sections {

using model::Beam;
using model::EndPair;
using model::ImportedSection;

// The working copy is a beam record of its own, outside the model; only its section fields
// (from the section heights to the C values) mean anything.
using SectionFields = Beam;

// The editor's working copy.
SectionFields& current_section(model::Editor& editor);

// Every section field of the beam into the working copy.
void load_section_from_beam(SectionFields& copy, const Beam& beam);
// Every section field of the working copy into the beam; the beam then uses the working copy's
// imported section (its use count grows by one).
void store_section_into_beam(const SectionFields& copy, Beam& beam);
// The section heights of the working copy from its kind and shape.
void derive_section_heights(SectionFields& copy);

}  // namespace editor::sections
