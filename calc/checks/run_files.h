#pragma once
// The files of a design-check run and the line readers that every reader of the design checks
// shares.
//
// Every file of the design checks lies in the working folder and is named by the run prefix
// (the first four characters of the component identifier) followed by a fixed name:
// "syst.xtr" means <id>syst.xtr. Existing files are found whatever the case of their names.
//
// The text readers work on an open stream as formatted reading does: the values of a record
// may spread over lines, a quoted name is read character by character, and the line readers
// take the rest of the current line. They always read whole lines, however long.

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace calc::checks {

// The prefix keeps at most this many characters.
inline constexpr std::size_t kPrefixLimit = 259;
// A composed name, with its terminator, must fit in this many bytes.
inline constexpr std::size_t kNameBufferSize = 260;

// set_file_prefix: keeps at most 259 characters of `text` and returns the prefix.
const std::string& set_file_prefix(std::string_view text);
const std::string& file_prefix();

// compose_prefixed_name: `out` becomes the prefix followed by `name`, cut to size - 1 bytes; true
// when the whole name and its terminator fit in `size` bytes.
bool compose_prefixed_name(std::string& out, std::string_view name, std::size_t size);

// prefixed_name: the prefix followed by `name`; empty when it does not fit in 260 bytes.
std::string prefixed_name(std::string_view name);

// How a run file is opened, after the modes of the standard streams.
enum class OpenMode { read_text, read_binary, write, append, update };

// open_prefixed: the prefixed file, or null when the name does not fit or the file cannot be
// opened. Reading finds the file whatever the case of its name.
std::unique_ptr<std::fstream> open_prefixed(std::string_view name, OpenMode mode);

// remove_prefixed: deletes the prefixed file; true when the deletion failed (also when there
// was nothing to delete).
bool remove_prefixed(std::string_view name);

// skip_line: drops the rest of the current line with its line end.
void skip_line(std::istream& in);

// find_keyword_line: rewinds first when `rewind_first`; then the first line that begins with
// `key` (case-sensitive, keys compared on at most 100 characters). True with the stream behind
// that line; false at the end of the stream or for an empty key.
bool find_keyword_line(std::istream& in, std::string_view key, bool rewind_first);

// read_int_line: reads the rest of the current line and parses up to values.size() integers
// separated by blanks ("0x.." hexadecimal, "0.." octal); parsing stops at the first field that
// is not a number, and every value not parsed is 0. False at the end of the stream (all 0).
bool read_int_line(std::istream& in, std::span<std::int32_t> values);
// read_double_line: the same for reals.
bool read_double_line(std::istream& in, std::span<double> values);

// trim_text flags.
inline constexpr int kTrimLeading = 1;
inline constexpr int kTrimTrailing = 2;
// trim_text: removes leading and/or trailing white space; returns the new length.
std::size_t trim_text(std::string& text, int flags);

// read_delimited_text: skips white space and reads one character; when it is `open`, keeps the
// characters up to `close` (or the end of the stream), at most size - 1 of them, and returns
// their number; else the text is empty and the result 0 (the character is consumed). -1 for a
// size of 0 or less.
int read_delimited_text(std::istream& in, std::string& text, int size, char open, char close);

// Formatted reading: skips blanks and line ends, then reads one integer or real. False when the
// stream ends or holds no number there (the stream is then failed).
bool read_value(std::istream& in, std::int32_t& value);
bool read_value(std::istream& in, float& value);

}  // namespace calc::checks
