/*
 * Writes the fatal section messages and ends the run. Each function writes a numbered record
 * holding the path or name, cut or padded to a fixed width; some also write a readable text
 * record. Each then calls fatal_stop with the same number, so none of them returns.
 */
#include "calc/sections/section_messages.h"

#include <cstdlib>
#include <string>

#include "calc/run/base/entry.h"

namespace calc::sections {

namespace {

// Cuts text to width, then fills it with blanks to exactly width characters; for example "IPE200"
// at width 15 becomes IPE200 followed by nine blanks.
std::string padded(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

[[noreturn]] void stop(std::int32_t number) { calc::run::base::fatal_stop(number); }

}  // namespace

void stop_profile_table_missing(std::string_view path) {
    calc::run::base::NumberRecord(msg_profile_table_missing, 4).text(" " + padded(path, 100)).write();
    stop(msg_profile_table_missing);
}

void stop_profile_table_damaged(std::string_view path) {
    calc::run::base::NumberRecord(msg_profile_table_damaged, 4).text(" " + padded(path, 100)).write();
    calc::run::base::write_text_record("Profiltabelle unvollständig oder nicht lesbar: " + std::string(path));
    stop(msg_profile_table_damaged);
}

void stop_profile_values_damaged(std::string_view name15) {
    const std::string name = padded(name15, 15);
    calc::run::base::NumberRecord(msg_profile_values_damaged, 4).text(" " + name).write();
    calc::run::base::write_text_record("Profilwerte in der Profiltabelle ungültig: " + name);
    stop(msg_profile_values_damaged);
}

void stop_profile_not_found(std::string_view name15, std::int32_t member) {
    const std::string name = padded(name15, 15);
    // The sign of member is dropped, so -12 and 12 both print as 12 in a five-wide field.
    const std::int32_t number = member < 0 ? -member : member;
    // A name whose first four characters are blank, including an empty name after padding, gives
    // 9991, which carries only the member number.
    if (name.compare(0, 4, "    ") == 0) {
        calc::run::base::NumberRecord(msg_profile_without_name, 4).integer(number, 5).write();
        stop(msg_profile_without_name);
    }
    calc::run::base::NumberRecord(msg_profile_not_found, 4).text(" " + name).integer(number, 5).write();
    stop(msg_profile_not_found);
}

}  // namespace calc::sections
