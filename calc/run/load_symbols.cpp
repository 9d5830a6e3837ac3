/*
 * Holds one load-symbol state shared by every caller; both drawing calls only increment its drawn
 * count.
 */
#include "calc/run/load_symbols.h"

namespace calc::run {

LoadSymbols& load_symbols() {
    // Created on first use and kept for the rest of the program.
    static LoadSymbols symbols;
    return symbols;
}

void draw_symbol_by_type(std::int32_t, float, float, float, float, float, float) { ++load_symbols().drawn; }

void draw_symbol_outlines(float, float) { ++load_symbols().drawn; }

}  // namespace calc::run
