// calc, the calculation program: argument 1 is the component identifier.
#include "calc/run/main_program.h"

int main(int argc, char** argv) { return calc::run::run_calculation(argc, argv); }
