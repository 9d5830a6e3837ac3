#pragma once
// The detail store and the detail print list NWLB.OLI.
//
// The tables of a detail beam point or detail node are written piecemeal while the blocks and
// checks are worked through, so they are collected in the store in sections: a line "#{" + key
// opens a section, a line "#}" + key closes it, and everything between belongs to that key. One
// key may have many sections; at the end of the run the list takes, for every detail beam point
// in ascending detail number and then every detail node, the contents of all sections of its key
// in store order. The bracket lines never reach the list.
//
// The store is text in memory, owned by the run of the checks: it is opened when a run with detail
// points is prepared and closed when the list is written at the run's end. A fatal message of the
// checks writes the list from the sections written so far before the process ends.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calc::checks {

class CheckRun;
struct SystemTables;

// The detail numbers of the run, each list ascending, and whether detail output is on.
struct DetailLists {
    std::vector<std::int32_t> points, nodes;
    bool collected = false;
    bool output_on = false;
};

// The section open for writing: its stream (the store or a check's combination details) and
// key; sub-kind -1 while none is open.
struct OpenSection {
    std::FILE* stream = nullptr;
    std::int32_t object = -1, sub_kind = -1, kind = -1;
};

// A stream that writes into memory (null while closed) and the text it has taken. Closing it
// frees the text.
class MemoryText {
public:
    MemoryText() = default;
    ~MemoryText() { close(); }
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;

    // A new, empty stream; false when none can be had.
    bool open();
    void close();
    std::FILE* stream() const { return stream_; }
    // Everything written so far; false when a write was lost.
    bool text(std::string_view& out);

private:
    std::FILE* stream_ = nullptr;
    char* text_ = nullptr;
    std::size_t size_ = 0;
};

// The state of the store of one run: its text in memory, the open section and the detail lists.
class DetailStore : public MemoryText {
public:
    OpenSection section;
    DetailLists lists;
    bool stopping = false;  // a fatal stop is writing the list
};

// Kinds of detail sections; the sub-kind is always 0.
enum class SectionKind : std::int32_t { beam_point = 100, node = 101 };
inline constexpr std::int32_t kSectionSubKind = 0;

// The forms of section_marker.
enum class MarkerForm : int { number = 0, opening = 1, closing = 2 };

// open_detail_store: the store, positioned at its end when it is open; else a new, empty store, no
// section open. Null when it cannot be opened.
std::FILE* open_detail_store(DetailStore& store);

// section_marker: the bracket text of a key ("%6.6d" of the object alone for
// MarkerForm::number).
std::string section_marker(std::int32_t object, std::int32_t sub_kind, std::int32_t kind, MarkerForm form);

// open_detail_section: makes (stream, object, sub-kind, kind) the open section, closing the
// one open before; opening the open section again writes nothing. 1 on success, 0 otherwise
// (also for a negative sub-kind, which counts as no section).
int open_detail_section(DetailStore& store, std::FILE* stream, std::int32_t object, std::int32_t sub_kind,
                        std::int32_t kind);
// detail_section_for: open_detail_section on the store.
int detail_section_for(DetailStore& store, std::int32_t object, std::int32_t sub_kind, std::int32_t kind);
int detail_section_for(DetailStore& store, std::int32_t object, SectionKind kind);
// close_detail_section: closes the open section in whichever stream it is; 0 only for a null
// argument or a failed write.
int close_detail_section(DetailStore& store, std::FILE* any);
// forget_detail_section: a section open in `stream` counts as closed, without a closing bracket
// (the stream is about to be closed).
void forget_detail_section(DetailStore& store, std::FILE* stream);

// append_to_detail_store: every line of `source` (a line's text up to a NUL in it), from its
// start, written to the store behind `prefix` (null: none). 0 without store or source or on a
// write error.
int append_to_detail_store(DetailStore& store, MemoryText& source, const char* prefix);
// copy_detail_section: the contents of every section of the key, from the store to `target`.
// 0 when the store is not open or a write fails.
int copy_detail_section(DetailStore& store, std::FILE* target, std::int32_t object, std::int32_t sub_kind,
                        std::int32_t kind);
// copy_detail_sections: the same for several keys in one pass over the store, written key after
// key in the order given.
struct DetailKey {
    std::int32_t object, sub_kind, kind;
};
int copy_detail_sections(DetailStore& store, std::FILE* target, std::span<const DetailKey> keys);

// delete_detail_store: closes the store when open, dropping its text.
void delete_detail_store(DetailStore& store);
// close_detail_store: closes the open section and the store; 1, or 0 when the store was not open.
int close_detail_store(DetailStore& store);

// True when the system has detail beam points or detail nodes.
bool has_detail_objects(const SystemTables& tables);
// open_detail_output: for a system with detail objects, opens the store, collects the detail
// numbers of the whole tables (at most as many as the extract announced) and switches detail
// output on. An already open store switches detail output off; a store that cannot be opened
// leaves it off.
void open_detail_output(DetailStore& store, const SystemTables& tables);
// detail_output_on: the store is open and the run has detail objects with output on.
bool detail_output_on(const DetailStore& store);

// write_detail_list: with the store open, NWLB.OLI from the store when the run has detail
// numbers; then the store is closed and the lists are marked not collected.
void write_detail_list(DetailStore& store);
// write_detail_list_at_stop: the same for a run that a fatal message ends: the list as far as the
// disk takes it (a list not complete is removed rather than reported again), then the
// temporaries discarded.
void write_detail_list_at_stop(CheckRun& run);

// remove_detail_list: deletes an NWLB.OLI of an earlier run, so that only a run with detail
// objects leaves one.
void remove_detail_list();

// discard_detail_files: closes the store and drops the combination details without writing the
// list.
void discard_detail_files(CheckRun& run);

}  // namespace calc::checks
