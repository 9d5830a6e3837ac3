// calc, the calculation program: argument 1 is the component identifier.
#include "calc/run/main_program.h"
#include "platform/vemowin/entry.h"

int main(int argc, char** argv) {
    // The run's desktop session: the current object, the transcript and the screen its status
    // screens draw on, from here to the program's end.
    platform::vemowin::Session session;
    platform::vemowin::SessionBinding bound(session);
    return calc::run::run_calculation(argc, argv);
}
