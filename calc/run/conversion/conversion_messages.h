#pragma once
// Messages of the model conversion. Each writes its record to the message file <id>.ERF and
// passes its number to run_status: the fatal ones end the run there, the warnings are counted.

#include <cstdint>
#include <string_view>

namespace calc::run::conversion {

// Limits of the beam division.
inline constexpr std::int32_t kMsgTooManyBeams = 1100;
inline constexpr std::int32_t kMsgTooManySegments = 1101;
inline constexpr std::int32_t kMaxBeams = 1500;
inline constexpr std::int32_t kMaxSegments = 7500;

// Refusals of the conversion.
inline constexpr std::int32_t kMsgChapterMissing = 1102;         // NODES or BEAMS missing
inline constexpr std::int32_t kMsgBeamLengthZero = 1103;         // both end nodes at one point
inline constexpr std::int32_t kMsgNodeNumberTooHigh = 1104;      // input node number >= 10001
inline constexpr std::int32_t kMsgSteelGrade = 1105;             // steel grade index outside 0..4
inline constexpr std::int32_t kMsgInputNotOpened = 1106;         // <id>.ein cannot be opened
inline constexpr std::int32_t kMsgKernelInputNotWritten = 1107;  // <id>YYTK.EIN cannot be written
inline constexpr std::int32_t kMsgInputDamaged = 1108;           // a record of <id>.ein is damaged
inline constexpr std::int32_t kMsgHingeCode = 1111;              // hinge code outside 0..6
inline constexpr std::int32_t kMsgChapterRecords = 1112;         // a chapter's records do not end where its counts say
inline constexpr std::int32_t kMsgUnknownCode = 1113;            // a code of <id>.ein outside its table
// Warnings of the group intake.
inline constexpr std::int32_t kMsgGroupUnknownBeam = -1109;  // a group names an unknown beam
inline constexpr std::int32_t kMsgGroupBeamTwice = -1110;    // a beam already in a group

// "#NO" + number in 5 characters + the limit in 10, then the stop (1100, 1101).
[[noreturn]] void stop_at_limit(std::int32_t number, std::int32_t limit);
// "#NO" + number + the values in 10 characters each, then "#TX" + text, then the stop.
[[noreturn]] void stop_conversion(std::int32_t number, std::string_view utf8_text, std::int32_t value1 = 0,
                                  std::int32_t value2 = 0);
// "#NO" + the negative number + the two values, then "#TX" + text; counted as a warning.
void warn_conversion(std::int32_t number, std::string_view utf8_text, std::int32_t value1, std::int32_t value2);

}  // namespace calc::run::conversion
