#include "calc/run/base/signals.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <string>

#include "calc/run/base/run.h"
#include "calc/run/base/run_status.h"

namespace calc::run::base {

namespace {

// The flags of the run in progress (run.h). A signal handler may run at any moment and has no
// argument to reach the run by: it finds it as every service of the run frame does and touches
// only its flags of sig_atomic_t and the copy of the identifier that SIGHND made before any
// signal could come.
Run::Signals& flags() { return run_in_progress().signals; }

constexpr int kBreakSignal = SIGQUIT;

// Termination (SIGTERM, what a shutdown or `kill` sends) and hang-up (SIGHUP, the terminal
// gone) requests are counted as interrupt requests: the run then ends at the next drawing call
// with its status written instead of being killed with empty files.
constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

int signal_number(RunSignal s) {
    switch (s) {
        case RunSignal::abort: return SIGABRT;
        case RunSignal::interrupt: return SIGINT;
        case RunSignal::brk: return kBreakSignal;
        case RunSignal::floating_point: return SIGFPE;
    }
    return 0;
}

// The sub-code of a floating-point signal from the kernel's reason.
int fpe_sub_code(int si_code) {
    switch (si_code) {
        case FPE_FLTINV: return static_cast<int>(FpeSubCode::invalid);
        case FPE_FLTDIV: return static_cast<int>(FpeSubCode::divide_by_zero);
        case FPE_INTDIV: return static_cast<int>(FpeSubCode::divide_by_zero);
        case FPE_FLTOVF: return static_cast<int>(FpeSubCode::overflow);
        case FPE_FLTUND: return static_cast<int>(FpeSubCode::underflow);
        case FPE_FLTRES: return static_cast<int>(FpeSubCode::inexact);
        case FPE_INTOVF: return static_cast<int>(FpeSubCode::integer_overflow);
        default: return 0;
    }
}

void on_abort(int) { signal_handler(RunSignal::abort, 0); }

void on_fpe(int, siginfo_t* info, void*) {
    signal_handler(RunSignal::floating_point, info ? fpe_sub_code(info->si_code) : 0);
}

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

}  // namespace

std::int32_t signal_code(RunSignal signal, int sub_code) {
    switch (signal) {
        case RunSignal::abort: return kAbortCode;
        case RunSignal::brk: return kBreakCode;
        case RunSignal::interrupt: return kInterruptCode;
        case RunSignal::floating_point:
            // 129..136 give -4..-11, 138..141 give -12..-15.
            if (sub_code >= 129 && sub_code <= 136) return -(sub_code - 125);
            if (sub_code >= 138 && sub_code <= 141) return -(sub_code - 126);
            return 0;
    }
    return 0;
}

void SIGHND(std::string_view run_identifier) {
    Run::Signals& run = flags();
    if (run.installed) return;
    const std::string id(run_identifier.substr(0, 4));
    std::snprintf(run.identifier, sizeof run.identifier, "%s", id.c_str());
    run.installed = true;
    run.requests = 0;
    std::printf("SIGHND(%s)\n", run.identifier);
    std::fflush(stdout);
    install(SIGABRT, on_abort);
    struct sigaction fpe {};
    fpe.sa_sigaction = on_fpe;
    fpe.sa_flags = SA_SIGINFO;
    sigemptyset(&fpe.sa_mask);
    sigaction(SIGFPE, &fpe, nullptr);
    for (int sig : kInterruptSignals) install(sig, count_signal);
    install(kBreakSignal, count_signal);
    reset_fpu();
}

void count_signal(int signal_number) {
    // sigaction keeps the handler installed; re-arming is only needed where it does not.
    (void)signal_number;
    Run::Signals& run = flags();
    run.requests = run.requests + 1;
}

std::int32_t interrupt_requests() { return flags().requests; }

void stop_on_request() {
    if (flags().requests != 0) signal_handler(RunSignal::interrupt, 0);
}

void signal_handler(RunSignal signal, int sub_code) {
    Run::Signals& run = flags();
    if (run.stop_begun) return;
    run.stop_begun = 1;
    std::signal(SIGABRT, SIG_IGN);
    std::signal(SIGFPE, SIG_IGN);
    for (int sig : kInterruptSignals) std::signal(sig, SIG_IGN);
    std::signal(kBreakSignal, SIG_IGN);
    if (signal == RunSignal::floating_point) reset_fpu();
    std::printf("Signal_Handler %#x %#x\n", static_cast<unsigned>(signal_number(signal)),
                static_cast<unsigned>(sub_code));
    std::fflush(stdout);
    error_stop(signal_code(signal, sub_code));
}

void reset_fpu() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_DIVBYZERO | FE_OVERFLOW);
#endif
}

void restore_default_signals() {
    for (int sig : {SIGABRT, SIGFPE, SIGINT, SIGTERM, SIGHUP, kBreakSignal}) std::signal(sig, SIG_DFL);
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace calc::run::base
