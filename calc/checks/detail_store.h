#pragma once
// The detail store NWDP.TMP and the detail print list NWLB.OLI.
//
// The tables of a detail beam point or detail node are written piecemeal while the blocks and
// checks are worked through, so they are collected in the store in sections: a line "#{" + key
// opens a section, a line "#}" + key closes it, and everything between belongs to that key. One
// key may have many sections; at the end of the run the list takes, for every detail beam point
// in ascending detail number and then every detail node, the contents of all sections of its key
// in store order. The bracket lines never reach the list.
//
// The store lives for the whole process: it is opened when a run with detail points is prepared
// and closed (its file removed) when the list is written.

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace calc::checks {

struct SystemTables;

// Kinds of detail sections; the sub-kind is always 0.
enum class SectionKind : std::int32_t { beam_point = 100, node = 101 };
inline constexpr std::int32_t kSectionSubKind = 0;

// The forms of section_marker.
enum class MarkerForm : int { number = 0, opening = 1, closing = 2 };

// open_detail_store: the store, positioned at its end when it is open; else NWDP.TMP opened
// with `mode` ("w+" when null), no section open. Null when it cannot be opened.
std::FILE* open_detail_store(const char* mode = nullptr);
// The store's stream, or null.
std::FILE* detail_store();

// section_marker: the bracket text of a key in one shared buffer ("%6.6d" of the object alone
// for MarkerForm::number).
const char* section_marker(std::int32_t object, std::int32_t sub_kind, std::int32_t kind, MarkerForm form);

// open_detail_section: makes (stream, object, sub-kind, kind) the open section, closing the
// one open before; opening the open section again writes nothing. 1 on success, 0 otherwise
// (also for a negative sub-kind, which counts as no section).
int open_detail_section(std::FILE* stream, std::int32_t object, std::int32_t sub_kind, std::int32_t kind);
// detail_section_for: open_detail_section on the store.
int detail_section_for(std::int32_t object, std::int32_t sub_kind, std::int32_t kind);
int detail_section_for(std::int32_t object, SectionKind kind);
// close_detail_section: closes the open section in whichever stream it is; 0 only for a null
// argument or a failed write.
int close_detail_section(std::FILE* any);
// forget_detail_section: a section open in `stream` counts as closed, without a closing bracket
// (the stream is about to be closed).
void forget_detail_section(std::FILE* stream);

// append_to_detail_store: every line of `source`, from its start, written to the store behind
// `prefix` (null: none). 0 without store or source or on a write error.
int append_to_detail_store(std::FILE* source, const char* prefix);
// copy_detail_section: the contents of every section of the key, from the store to `target`.
// 0 when the store is not open or a write fails.
int copy_detail_section(std::FILE* target, std::int32_t object, std::int32_t sub_kind, std::int32_t kind);
// copy_detail_sections: the same for several keys in one pass over the store, written key after
// key in the order given.
struct DetailKey {
    std::int32_t object, sub_kind, kind;
};
int copy_detail_sections(std::FILE* target, std::span<const DetailKey> keys);

// delete_detail_store: closes the store when open and removes NWDP.TMP.
void delete_detail_store();
// close_detail_store: closes the open section and the store and removes NWDP.TMP; 1, or 0 when
// the store was not open or the file could not be removed.
int close_detail_store();

// The detail numbers of the run, each list ascending, and whether detail output is on.
struct DetailLists {
    std::vector<std::int32_t> points, nodes;
    bool collected = false;
    bool output_on = false;
};
DetailLists& detail_lists();

// True when the system has detail beam points or detail nodes.
bool has_detail_objects(const SystemTables& tables);
// open_detail_output: for a system with detail objects, opens the store, collects the detail
// numbers of the whole tables (at most as many as the extract announced), switches detail output
// on and has the list written when the process ends. An already open store switches detail
// output off; a store that cannot be opened leaves it off.
void open_detail_output(const SystemTables& tables);
// detail_output_on: the store is open and the run has detail objects with output on.
bool detail_output_on();

// write_detail_list: with the store open, NWLB.OLI from the store when the run has detail
// numbers; then the store is closed and removed and the lists are marked not collected.
void write_detail_list();

// remove_detail_list: deletes an NWLB.OLI of an earlier run, so that only a run with detail
// objects leaves one.
void remove_detail_list();

// discard_detail_files: closes and removes the store NWDP.TMP and the combination file
// NWND.TMP without writing the list (a stopped run leaves no temporary file).
void discard_detail_files();

}  // namespace calc::checks
