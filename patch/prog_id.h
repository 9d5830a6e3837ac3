#pragma once
// PROG.ID, the identification file of the desktop, of each program and of a patch medium.
//
// The file holds a list of texts in a scrambled form. The plain form is the total length L
// of the plain form in three characters ("%3d", the three included) followed by the texts,
// each ended by a NUL byte. It is encoded twice, and the file is the little-endian 8-byte
// reals of the first encoding followed by those of the second, one real per three plain
// bytes (the last group may hold one or two):
//   first:  every byte rotated right by 3 bits, r = b1 + b2·256 + b3·65536, stored √r;
//   second: every byte rotated left by 3 bits,  r = b1 + b2·300 + b3·90000, stored r².
// A reader decodes both halves and takes the file only when they agree byte for byte. A file
// holds at most 200 reals, so a plain form has at most 300 bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace patch {

inline constexpr std::size_t kMaxIdRecords = 200;
inline constexpr std::size_t kMaxIdPlainBytes = 300;

// The file bytes of a list of texts; nullopt when a text holds a NUL byte or the plain form
// would exceed 300 bytes.
std::optional<std::vector<std::uint8_t>> encode_id_texts(std::span<const std::string> texts);

// The texts of the file bytes; nullopt for a file that is empty, not a whole number of
// record pairs, longer than 200 records, whose halves disagree, or whose plain form is not
// a length followed by NUL-ended texts.
std::optional<std::vector<std::string>> decode_id_texts(std::span<const std::uint8_t> bytes);

// Reads a PROG.ID (the name found without regard to case); nullopt when it cannot be read
// or is not a valid identification file.
std::optional<std::vector<std::string>> read_id_file(const std::filesystem::path& file);

// Creates the file anew with the texts; when it cannot be created (it is read-only or a link,
// or the texts do not fit), "Can't open File <name>" goes to standard output and false is
// returned.
bool write_id_file(const std::filesystem::path& file, std::span<const std::string> texts);

}  // namespace patch
