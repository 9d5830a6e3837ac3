#pragma once
// Readers of the postview files the design checks leave for the result viewer: the index file
// of a check (<pfx>Annn.PVW: the check's number and name and the files of its extremisations,
// load collectives and summary) and a result file (<pfx>Xnnn.PVW, Nnnn, Tnnn, BEMS.PVW: the
// number and name of what it holds, then a row per beam-point row of the system with the point's
// item word and its values). Lines end in LF; names stand between the bytes 0xAE and 0xAF. A
// short, truncated or malformed file is refused with a CheckPostviewError that names the file
// and the line.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace check_postview {

struct CheckPostviewError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Section { extremisation, collective, summary };

struct IndexEntry {
    Section section = Section::summary;
    std::string file;  // code page 850
};

struct CheckIndex {
    std::int32_t number = 0;
    std::string name;  // code page 850, trailing blanks removed
    std::vector<IndexEntry> files;
};

CheckIndex read_check_index(std::string_view bytes, const std::string& name);

struct ResultRow {
    std::uint32_t item = 0;  // the point's result flags
    std::vector<double> values;
};

struct CheckResult {
    std::int32_t number = 0;  // of the extremisation or load collective; 0 for a summary
    std::string name;         // code page 850, trailing blanks removed
    std::vector<ResultRow> rows;
    std::size_t width() const { return rows.empty() ? 0 : rows.front().values.size(); }
};

// A result file with `rows` beam-point rows (the rows of the system's pictures), all of one
// width; what follows them (node lines, the iteration's section) is not read.
CheckResult read_check_result(std::string_view bytes, std::size_t rows, const std::string& name);

// The check family a row width stands for, and the column of its utilisation.
enum class Family { steel, timber, other };
struct Layout {
    Family family = Family::other;
    std::optional<std::size_t> utilisation;  // none for a family without one (concrete, results only)
};
// `envelope`: an extremisation or summary file (minimum and maximum rows), else a collective's.
Layout layout_of(std::size_t width, bool envelope);

}  // namespace check_postview
