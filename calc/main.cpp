// calc, the calculation program: argument 1 is the component identifier.
#include "calc/analysis/result_output.h"
#include "calc/run/main_program.h"
#include "calc/run/screen/status_window.h"

int main(int argc, char** argv) {
    // The analysis screen names the load case in work by the caption the kernel forms.
    calc::run::set_load_caption_source(calc::analysis::status_load_caption);
    return calc::run::run_calculation(argc, argv);
}
