/*
 * Holds a whole file as one string with a read position. Each read either takes its value and
 * moves the position past it, or reports failure. find_keyword can move the position to any
 * section, wherever it stands in the text. Numbers are parsed with std::from_chars, and names are
 * bounded by kNameOpen and kNameClose on the current line.
 */
#include "editor/files/model_text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "common/entry.h"
#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    // Binary mode keeps '\r' bytes as they are, and read_line strips them.
    std::ifstream in(common::resolve_for_reading(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<ModelText> ModelText::open(const std::filesystem::path& path) {
    std::optional<std::string> text = read_whole_file(path);
    if (!text) return std::nullopt;
    return ModelText(std::move(*text));
}

bool ModelText::find_keyword(std::string_view keyword) { return find_keyword(keyword, nullptr); }

// Scans from the start on every call, line by line, and any text may follow the keyword on its
// line. If no number can be read there, *number is left unchanged. On a miss the position goes to
// the end, so later reads fail.
bool ModelText::find_keyword(std::string_view keyword, int* number) {
    for (std::size_t start = 0; start < text_.size();) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        if (std::string_view(text_).substr(start, end - start).starts_with(keyword)) {
            if (number) {
                ModelText rest(text_.substr(start + keyword.size(), end - start - keyword.size()));
                rest.read(*number);
            }
            pos_ = end < text_.size() ? end + 1 : end;
            return true;
        }
        start = end + 1;
    }
    pos_ = text_.size();
    return false;
}

void ModelText::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

bool ModelText::read(std::int32_t& value) {
    skip_space();
    std::size_t at = pos_;
    // from_chars accepts no leading '+', so it is stepped over: "+12" reads 12. An absent or
    // out-of-range number fails, with the position left past the skipped whitespace.
    if (at < text_.size() && text_[at] == '+') ++at;
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text_.data() + at, text_.data() + text_.size(), v);
    if (ec != std::errc()) return false;
    pos_ = static_cast<std::size_t>(end - text_.data());
    value = v;
    return true;
}

bool ModelText::read(double& value) {
    skip_space();
    std::size_t at = pos_;
    if (at < text_.size() && text_[at] == '+') ++at;
    double v = 0;
    const auto [end, ec] = std::from_chars(text_.data() + at, text_.data() + text_.size(), v);
    // "nan" and "inf" are no numbers the editor writes: damage, which the drawing must never see.
    if (ec != std::errc() || !std::isfinite(v)) return false;
    pos_ = static_cast<std::size_t>(end - text_.data());
    value = v;
    return true;
}

bool ModelText::read_char(char& c) {
    skip_space();
    if (at_end()) return false;
    c = text_[pos_++];
    return true;
}

void ModelText::skip_line() {
    const std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
}

bool ModelText::read_line(std::string& line) {
    if (at_end()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    // Only one trailing '\r' is removed, so lines ending in CRLF read the same as lines ending in
    // LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = end < text_.size() ? end + 1 : end;
    return true;
}

// Any text between the position and the opening mark is passed over, and a closing mark beyond the
// line end does not count. A name longer than max is cut, but the position still moves past the
// closing mark.
bool ModelText::read_name(std::string& name, std::size_t max) {
    std::size_t line_end = text_.find('\n', pos_);
    if (line_end == std::string::npos) line_end = text_.size();
    const std::size_t open = text_.find(kNameOpen, pos_);
    if (open == std::string::npos || open >= line_end) return false;
    const std::size_t close = text_.find(kNameClose, open + 1);
    if (close == std::string::npos || close >= line_end) return false;
    name = text_.substr(open + 1, std::min(close - open - 1, max));
    pos_ = close + 1;
    return true;
}

bool ModelText::read_next_name(std::string& name, std::size_t max) {
    skip_space();
    if (at_end() || text_[pos_] != kNameOpen) return false;
    return read_name(name, max);
}

std::string ModelText::read_bytes(std::size_t count) {
    // substr stops at the end of the text, and the position moves by the bytes actually taken.
    const std::string out = text_.substr(pos_, count);
    pos_ += out.size();
    return out;
}

}  // namespace editor::files
