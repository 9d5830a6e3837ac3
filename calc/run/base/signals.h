#pragma once
// Signal handling of a calculation run. Abort and floating-point signals stop the run at
// once; interrupt (SIGINT, and SIGTERM and SIGHUP taken as interrupts) and break (SIGQUIT, the
// terminal's second stop key) requests are only counted, and stop_on_request turns a pending
// request into a stop at the next drawing call or step of a phase. A signal stop writes "#NO " with a negative code to
// <id>.ERF and ends the run with STAT 3 (error_stop).

#include <cstdint>
#include <string_view>

namespace calc::run::base {

// Codes of the signal stop.
inline constexpr std::int32_t kAbortCode = -1;
inline constexpr std::int32_t kBreakCode = -2;
inline constexpr std::int32_t kInterruptCode = -3;

// Floating-point sub-codes of the signal handler (the numbering the messages use).
enum class FpeSubCode : int {
    invalid = 129,
    denormal = 130,
    divide_by_zero = 131,
    overflow = 132,
    underflow = 133,
    inexact = 134,
    unemulated = 135,
    square_root = 136,
    stack_overflow = 138,
    stack_underflow = 139,
    explicit_raise = 140,
    integer_overflow = 141,
};

// The signals the handler distinguishes.
enum class RunSignal { abort, interrupt, brk, floating_point };

// SIGHND: installs the signal handling once per run and keeps the first four characters of the
// run identifier; writes "SIGHND(<id>)" to stdout.
void SIGHND(std::string_view run_identifier);

// Counts one interrupt or break request (the handler of SIGINT and SIGQUIT).
void count_signal(int signal_number);

// The stop by signal: "Signal_Handler <signal> <sub-code>" on stdout, then error_stop with
// the code of the signal. The graphics layer calls it as (interrupt, 0).
void signal_handler(RunSignal signal, int sub_code);

// The code that the stop writes for a signal and sub-code.
std::int32_t signal_code(RunSignal signal, int sub_code);

// Pending interrupt and break requests.
std::int32_t interrupt_requests();

// A pending interrupt or break request stops the run as at a drawing call (signal_handler with
// (interrupt, 0)). The drawing calls look at the requests; so do the phases that draw nothing
// (the extracts, the result pictures, the design checks) at their steps, and the run frame
// before it writes the final status.
void stop_on_request();

// Clears pending floating-point exceptions, rounds to nearest and lets division by zero and
// overflow raise the floating-point signal (the other exceptions stay quiet).
void reset_fpu();

// The default handlers again and no floating-point signal (the end of a run that installed its
// handlers, run.h); the flags of the handling belong to the run and end with it.
void restore_default_signals();

}  // namespace calc::run::base
