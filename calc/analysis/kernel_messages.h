// Numbered messages of the frame kernel: "#NO" records in the listing and the message file,
// followed by the run-status call (positive numbers end the run, negative ones count a warning).
#pragma once

#include <cstdint>
#include <string>

namespace calc::analysis {

// The reduced diagonal of an equation is not above 1e-15: the system is singular there.
inline constexpr std::int32_t kPivotFailure = 3659;
// Warning: an equation without stiffness that is not fixed carries load; the load is dropped.
inline constexpr std::int32_t kDroppedLoadWarning = -3660;
// Warning: a pivot below 1e-12 of its diagonal (round-off of a mechanism).
inline constexpr std::int32_t kSmallPivotWarning = -3661;
// An element refers to more load records than its member record holds.
inline constexpr std::int32_t kTooManyLoadRecords = 3662;

// The line "#NO", number (5 columns), equation (5 columns), value (E16.8).
std::string equation_message_line(std::int32_t number, std::int32_t equation, double value);

// Writes the line of equation_message_line to the listing and the message file, then calls the
// run status with the number; a warning's record carries its negative number. A positive
// number does not return.
void report_equation_message(std::int32_t number, std::int32_t equation, double value);

}  // namespace calc::analysis
