#include "calc/analysis/design_messages.h"

#include <algorithm>
#include <streambuf>

#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace calc::analysis {

namespace {

class DiscardBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// A constant sink, shared by every pass: it drops every character and never fails, so nothing
// written to it reaches a file or a result, and what a writer may leave on the stream (its
// format flags) shapes only text that is dropped. It cannot change a result or carry anything
// from one pass to the next.
std::ostream& discard() {
    static DiscardBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

void warn(std::int32_t number, std::int32_t member, std::int32_t point, bool with_point) {
    run::base::NumberRecord record(number, 7);
    record.integer(member, 7);
    if (with_point) record.integer(point, 7);
    record.write();
    run::base::run_status(number);
}

}  // namespace

std::ostream& design_trace() {
    const auto& flags = run::model::analysis_blocks().dump_flags;
    const bool dumping = std::ranges::any_of(flags, [](std::uint8_t f) { return f != 0; });
    return dumping ? run::base::listing() : discard();
}

void warn_design_not_settled(std::int32_t member_number, std::int32_t point) {
    warn(kDesignNotSettled, member_number, point, true);
}
void warn_no_strain_state(std::int32_t member_number, std::int32_t point) {
    warn(kNoStrainState, member_number, point, true);
}
void warn_no_cracked_inertia(std::int32_t member_number) { warn(kNoCrackedInertia, member_number, 0, false); }

}  // namespace calc::analysis
