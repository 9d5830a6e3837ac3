#pragma once
// Reading the editor's own text files (the saved model and the imported-section store) as the
// editor wrote them: whitespace-separated numbers, single characters, lines read as text and
// names between « and ». The reader works on the whole file in memory and never reads past
// its end; every read says whether it found its value.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace editor::files {

// What a reader of one section of a file found: the section read whole, no section, or a
// section that could not be read whole.
enum class SectionRead { whole, absent, damaged };

// The bytes of a file, found case-insensitively; nullopt when it cannot be opened or read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

class ModelText {
public:
    explicit ModelText(std::string text) : text_(std::move(text)) {}

    // The whole file, found case-insensitively; nullopt when it cannot be opened.
    static std::optional<ModelText> open(const std::filesystem::path& path);

    // From the start of the text, the first line that begins with the keyword; the reader is
    // then on the line after it. Only the starts of real lines count, so a keyword inside a
    // long line is never taken for a section.
    bool find_keyword(std::string_view keyword);
    // As find_keyword, and the integer right behind the keyword on its line.
    bool find_keyword(std::string_view keyword, int* number);

    // Whitespace (line ends included) is skipped before each value. A real must be finite.
    bool read(std::int32_t& value);
    bool read(double& value);
    // The next character that is not whitespace.
    bool read_char(char& c);
    // The rest of the current line is dropped.
    void skip_line();
    // The rest of the current line without its line end; false at the end of the text.
    bool read_line(std::string& line);
    // A name between « and »: the « is searched on the current line; at most `max` bytes are
    // kept. False when the line holds no complete name; the reader then stays where it was.
    bool read_name(std::string& name, std::size_t max);
    // A name that is the next thing in the text, line ends before it skipped; false (the
    // reader then past the blanks) when something else comes first.
    bool read_next_name(std::string& name, std::size_t max);
    // `count` bytes from here, fewer at the end of the text.
    std::string read_bytes(std::size_t count);

    bool at_end() const { return pos_ >= text_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return at_end() ? 0 : text_.size() - pos_; }

private:
    void skip_space();
    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace editor::files
