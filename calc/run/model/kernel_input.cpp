#include "calc/run/model/kernel_input.h"

#include <map>
#include <string>

#include "calc/run/base/listing.h"
#include "calc/run/base/run_status.h"

namespace calc::run {

namespace {

std::map<std::int32_t, common::LineReader*>& units() {
    static std::map<std::int32_t, common::LineReader*> table;
    return table;
}

}  // namespace

void attach_text_unit(std::int32_t unit, common::LineReader* reader) { units()[unit] = reader; }
void detach_text_unit(std::int32_t unit) { units().erase(unit); }

common::LineReader* text_unit(std::int32_t unit) {
    auto it = units().find(unit);
    return it == units().end() ? nullptr : it->second;
}

void find_block(common::LineReader& input, bool from_start, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                std::string_view key) {
    if (from_start) input.rewind();
    const std::string wanted = common::pad_text(key, 8);
    const std::size_t compared = mode == 100 ? 8 : 4;
    std::string line;
    while (input.next_line(line)) {
        const std::string head = common::pad_text(line, 8);
        if (head == "SCHLUSS ") break;
        if (head.compare(0, 4, "ECHO") == 0) {
            echo = -echo;
            continue;
        }
        if (echo > 0) listing() << line << '\n';
        if (head.compare(0, compared, wanted, 0, compared) == 0) {
            found = 1;
            return;
        }
    }
    if (mode <= 0 || mode == 100) {
        found = -1;
        return;
    }
    write_message_line(" #NO 9998 " + common::pad_text(key, 4));
    run_status(9998);
}

void find_block(std::int32_t unit, std::int32_t& echo, std::int32_t& found, std::int32_t mode, std::string_view key) {
    common::LineReader* input = text_unit(unit < 0 ? -unit : unit);
    if (!input) {
        // A unit that was never opened holds no chapter.
        write_text_record("Einheit " + std::to_string(unit < 0 ? -unit : unit) + " ist nicht geöffnet");
        write_message_line(" #NO 9998 " + common::pad_text(key, 4));
        run_status(9998);
        found = -1;
        return;
    }
    find_block(*input, unit > 0, echo, found, mode, key);
}

}  // namespace calc::run
