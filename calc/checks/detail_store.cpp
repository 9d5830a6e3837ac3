#include "calc/checks/detail_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/checks/check_run.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/messages.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "calc/run/base/entry.h"

namespace calc::checks {

namespace {

constexpr const char* kListName = "NWLB.OLI";
constexpr std::int32_t kNoSection = -1;

void forget_section(DetailStore& s) { s.section = OpenSection{}; }

bool section_is_open(const DetailStore& s) { return s.section.sub_kind != kNoSection; }

bool same_section(const OpenSection& s, std::FILE* stream, std::int32_t object, std::int32_t sub_kind,
                  std::int32_t kind) {
    return s.stream == stream && s.object == object && s.sub_kind == sub_kind && s.kind == kind;
}

bool write_marker_line(std::FILE* stream, const OpenSection& s, MarkerForm form) {
    return std::fprintf(stream, "%s\n", section_marker(s.object, s.sub_kind, s.kind, form).c_str()) > 0;
}

// A stream of the store that lost a write (a full disk, no memory) ends the checks before it is
// read back: the details would be cut short without a word. While a fatal stop writes the list it
// only answers false.
bool require_written(const DetailStore& s, std::FILE* stream, std::string_view file) {
    if (std::fflush(stream) == 0 && std::ferror(stream) == 0) return true;
    if (!s.stopping) stop_file_not_written(file);
    return false;
}

// The next whole line of `text` from `at` without its line end; false at its end.
bool next_line(std::string_view text, std::size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

// The detail numbers of 0 or more among `numbers`, at most `announced` of them, ascending.
std::vector<std::int32_t> collect_numbers(std::span<const std::int32_t> numbers, std::int32_t announced) {
    std::vector<std::int32_t> found;
    for (std::int32_t number : numbers) {
        if (static_cast<std::int32_t>(found.size()) >= announced) break;
        if (number >= 0) found.push_back(number);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The sections of the detail points, then of the detail nodes, in the order of their lists.
std::vector<DetailKey> list_keys(const DetailLists& lists) {
    std::vector<DetailKey> keys;
    const auto add = [&](const std::vector<std::int32_t>& numbers, SectionKind kind) {
        for (std::int32_t number : numbers)
            if (number >= 0) keys.push_back({number, kSectionSubKind, static_cast<std::int32_t>(kind)});
    };
    add(lists.points, SectionKind::beam_point);
    add(lists.nodes, SectionKind::node);
    return keys;
}

// At a fatal stop of the checks the list is written as far as the disk takes it; a list that is
// not complete is removed rather than reported again.
void write_list_file(DetailStore& s, bool at_stop) {
    const DetailLists& lists = s.lists;
    if (lists.points.empty() && lists.nodes.empty()) return;
    const std::string name = prefixed_name(kListName);
    if (name.empty()) return;
    std::FILE* list = std::fopen(name.c_str(), "w");
    // A list cut short is no list: the checks end as failed, never with a short list in place.
    const bool copied = list != nullptr && copy_detail_sections(s, list, list_keys(lists)) == 1;
    if (run::base::close_output(list) && copied) return;
    if (!at_stop) stop_file_not_written(name);
    std::remove(name.c_str());
}

}  // namespace

bool MemoryText::open() {
    close();
    stream_ = open_memstream(&text_, &size_);
    return stream_ != nullptr;
}

void MemoryText::close() {
    if (stream_) std::fclose(stream_);
    std::free(text_);
    stream_ = nullptr;
    text_ = nullptr;
    size_ = 0;
}

bool MemoryText::text(std::string_view& out) {
    out = {};
    if (!stream_) return false;
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) return false;
    out = std::string_view(text_ != nullptr ? text_ : "", size_);
    return true;
}

std::FILE* open_detail_store(DetailStore& s) {
    if (s.stream()) {
        std::fseek(s.stream(), 0, SEEK_END);
        return s.stream();
    }
    if (!s.open()) return nullptr;
    forget_section(s);
    return s.stream();
}

std::string section_marker(std::int32_t object, std::int32_t sub_kind, std::int32_t kind, MarkerForm form) {
    char text[64];
    switch (form) {
        case MarkerForm::opening:
            std::snprintf(text, sizeof text, "#{%6.6d-%2.2d-%4.4d", object, sub_kind, kind);
            break;
        case MarkerForm::closing:
            std::snprintf(text, sizeof text, "#}%6.6d-%2.2d-%4.4d", object, sub_kind, kind);
            break;
        case MarkerForm::number: std::snprintf(text, sizeof text, "%6.6d", object); break;
    }
    return text;
}

int open_detail_section(DetailStore& s, std::FILE* stream, std::int32_t object, std::int32_t sub_kind,
                        std::int32_t kind) {
    if (!stream) return 0;
    OpenSection& open = s.section;
    if (section_is_open(s)) {
        if (same_section(open, stream, object, sub_kind, kind)) return 1;
        if (open.stream && !close_detail_section(s, open.stream)) return 0;
    }
    open = OpenSection{stream, object, sub_kind, kind};
    if (sub_kind < 0) return 0;
    return write_marker_line(stream, open, MarkerForm::opening) ? 1 : 0;
}

int detail_section_for(DetailStore& s, std::int32_t object, std::int32_t sub_kind, std::int32_t kind) {
    return open_detail_section(s, s.stream(), object, sub_kind, kind);
}

int detail_section_for(DetailStore& s, std::int32_t object, SectionKind kind) {
    return detail_section_for(s, object, kSectionSubKind, static_cast<std::int32_t>(kind));
}

int close_detail_section(DetailStore& s, std::FILE* any) {
    if (!any) return 0;
    const OpenSection open = s.section;
    if (!section_is_open(s) || !open.stream) return 1;
    const bool written = write_marker_line(open.stream, open, MarkerForm::closing);
    forget_section(s);
    return written ? 1 : 0;
}

void forget_detail_section(DetailStore& s, std::FILE* stream) {
    if (stream && s.section.stream == stream) forget_section(s);
}

int append_to_detail_store(DetailStore& s, MemoryText& source, const char* prefix) {
    std::FILE* target = s.stream();
    if (!target || !source.stream()) return 0;
    std::string_view text;
    if (!source.text(text)) {
        if (!s.stopping) stop_file_not_written(prefixed_name(kListName));
        return 0;
    }
    std::string_view line;
    for (std::size_t at = 0; next_line(text, at, line);) {
        // A line is text: it ends at a NUL in it, as the printers never write one.
        const std::string_view shown = line.substr(0, line.find('\0'));
        if (std::fprintf(target, "%s%.*s\n", prefix ? prefix : "", static_cast<int>(shown.size()), shown.data()) < 0)
            break;
    }
    return require_written(s, target, prefixed_name(kListName)) ? 1 : 0;
}

int copy_detail_sections(DetailStore& s, std::FILE* target, std::span<const DetailKey> keys) {
    if (!s.stream()) return 0;
    // One pass over the store: each key's sections are found (in store order), then written in
    // the order of the keys, so that a list of many points does not reread the store per point.
    // A section's contents are the whole lines between its brackets, written from the store's
    // text as they stand there.
    struct Contents {
        std::size_t begin = 0, end = 0;
    };
    std::vector<std::vector<Contents>> contents(keys.size());
    std::unordered_map<std::string, std::size_t> openings;  // marker, the first key with it
    std::vector<std::size_t> marker_sizes;                  // a marker widens beyond six digits
    std::vector<std::size_t> gathered_in(keys.size());      // a repeated key shares the first's
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string marker = section_marker(keys[k].object, keys[k].sub_kind, keys[k].kind, MarkerForm::opening);
        gathered_in[k] = openings.try_emplace(marker, k).first->second;
        if (std::find(marker_sizes.begin(), marker_sizes.end(), marker.size()) == marker_sizes.end())
            marker_sizes.push_back(marker.size());
    }
    std::string_view text;
    if (!s.text(text)) {
        if (!s.stopping) stop_file_not_written(prefixed_name(kListName));
        return 0;
    }
    std::string closing;
    std::string_view line;
    std::vector<Contents>* copying = nullptr;
    std::size_t first_line = 0;
    for (std::size_t begin = 0, at = 0; next_line(text, at, line); begin = at) {
        if (!copying) {
            for (std::size_t size : marker_sizes) {
                const auto key =
                    line.size() >= size ? openings.find(std::string(line.substr(0, size))) : openings.end();
                if (key == openings.end()) continue;
                const DetailKey& d = keys[key->second];
                copying = &contents[key->second];
                closing = section_marker(d.object, d.sub_kind, d.kind, MarkerForm::closing);
                first_line = std::min(at, text.size());
                break;
            }
        } else if (line.starts_with(closing)) {
            copying->push_back({first_line, begin});
            copying = nullptr;
        }
    }
    if (copying) copying->push_back({first_line, text.size()});  // a section never closed
    // The last line of a store that does not end with a line end gets one, as every line does.
    const bool last_line_open = !text.empty() && text.back() != '\n';
    for (std::size_t k = 0; k < keys.size(); ++k) {
        for (const Contents& c : contents[gathered_in[k]]) {
            const std::size_t size = c.end - c.begin;
            if (size > 0 && std::fwrite(text.data() + c.begin, 1, size, target) != size) return 0;
            if (size > 0 && c.end == text.size() && last_line_open && std::fputc('\n', target) == EOF) return 0;
        }
    }
    return 1;
}

int copy_detail_section(DetailStore& s, std::FILE* target, std::int32_t object, std::int32_t sub_kind,
                        std::int32_t kind) {
    const DetailKey key{object, sub_kind, kind};
    return copy_detail_sections(s, target, std::span<const DetailKey>(&key, 1));
}

void delete_detail_store(DetailStore& s) {
    s.close();
    forget_section(s);
}

int close_detail_store(DetailStore& s) {
    if (!s.stream()) return 0;
    if (section_is_open(s)) close_detail_section(s, s.stream());
    s.close();
    forget_section(s);
    return 1;
}

bool has_detail_objects(const SystemTables& tables) { return tables.detail_points > 0 || tables.detail_nodes > 0; }

void open_detail_output(DetailStore& s, const SystemTables& tables) {
    if (!has_detail_objects(tables)) return;
    DetailLists& lists = s.lists;
    if (s.stream()) {
        lists.output_on = false;
        return;
    }
    if (!open_detail_store(s)) return;
    lists.points = collect_numbers(tables.point_detail, tables.detail_points);
    lists.nodes = collect_numbers(tables.node_detail, tables.detail_nodes);
    lists.collected = true;
    lists.output_on = true;
}

bool detail_output_on(const DetailStore& s) {
    const DetailLists& lists = s.lists;
    return s.stream() && lists.output_on && (!lists.points.empty() || !lists.nodes.empty());
}

void write_detail_list(DetailStore& s) {
    if (!s.stream()) return;
    DetailLists& lists = s.lists;
    if (lists.collected) write_list_file(s, false);
    close_detail_store(s);
    lists.collected = false;
    lists.output_on = false;
}

void write_detail_list_at_stop(CheckRun& run) {
    DetailStore& s = run.details;
    s.stopping = true;
    if (s.stream() && s.lists.collected) write_list_file(s, true);
    discard_detail_files(run);
    s.stopping = false;
}

void remove_detail_list() { remove_prefixed(kListName); }

void discard_detail_files(CheckRun& run) {
    discard_combination_details(run);
    delete_detail_store(run.details);
    DetailLists& lists = run.details.lists;
    lists.collected = false;
    lists.output_on = false;
}

}  // namespace calc::checks
