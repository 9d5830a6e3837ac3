/*
 * Finds chapter key lines and reads list-directed records, either from a file's lines or from the
 * kernel input held in memory. Both find_block overloads share one search and differ only in how
 * they fetch a line and echo it. KernelInputCursor is the state they share: searches and
 * KernelRecordReader both advance its `next`, so a record read begins on the line just after the
 * key line that a search stopped on. A record is read by calling begin_record, then one read per
 * target, then end_record, which is the order read_record follows.
 */
#include "calc/run/model/kernel_input.h"

#include <string>

#include "calc/run/base/entry.h"

namespace calc::run::model {

using namespace calc::run::base;
using namespace calc::run::conversion;

namespace {

// The search of find_block over the lines that `next(head)` gives one by one (false at the end),
// each by its first eight characters; `show()` copies the line last given to the listing.
template <typename Next, typename Show>
void search_block(Next next, Show show, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                  std::string_view key) {
    // Both the key and each line head are padded to eight characters, so a key shorter than four
    // characters is still compared over the full four or eight.
    const std::string wanted = common::pad_text(key, 8);
    const std::size_t compared = mode == 100 ? 8 : 4;
    std::string head;
    while (next(head)) {
        // The end line is neither echoed nor compared; it ends the search just as the end of the
        // lines does.
        if (head == "SCHLUSS ") break;
        // An echo line only flips the sign of `echo`; it is never shown or matched as a key.
        if (head.compare(0, 4, "ECHO") == 0) {
            echo = -echo;
            continue;
        }
        // The line is echoed before it is compared, so the key line that is found also reaches the
        // listing.
        if (echo > 0) show();
        if (head.compare(0, compared, wanted, 0, compared) == 0) {
            found = 1;
            return;
        }
    }
    if (mode <= 0 || mode == 100) {
        found = -1;
        return;
    }
    // Any other mode reaches this point only when the key was never found, and it stops the run.
    write_message_line(" #NO 9998 " + common::pad_text(key, 4));
    run_status(9998);
}

}  // namespace

void find_block(common::LineReader& input, bool from_start, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                std::string_view key) {
    if (from_start) input.rewind();
    std::string line;
    search_block(
        [&](std::string& head) {
            if (!input.next_line(line)) return false;
            // The whole line is padded to eight characters, so a line shorter than eight is
            // compared as if it ended in blanks.
            head = common::pad_text(line, 8);
            return true;
        },
        [&] { listing() << line << '\n'; }, echo, found, mode, key);
}

// The cursor advances only when it returns a line; with no input attached it behaves like an empty
// file.
bool KernelInputCursor::next_line(const KernelLine*& line) {
    if (input == nullptr || next >= input->lines().size()) return false;
    line = &input->lines()[next++];
    return true;
}

void find_block(KernelInputCursor& input, bool from_start, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                std::string_view key) {
    if (from_start) input.next = 0;
    const KernelLine* line = nullptr;
    search_block(
        [&](std::string& head) {
            if (!input.next_line(line)) return false;
            // Only key lines start in column 1; a record's line starts with a blank or a number.
            head = common::pad_text(input.input->key(*line), 8);
            return true;
        },
        // The two empty lines before a key line are lines of the search too.
        [&] { listing() << format_kernel_line(*input.input, *line) << '\n'; }, echo, found, mode, key);
}

void KernelRecordReader::begin_record() {
    line_ = nullptr;
    pos_ = 0;
    have_line_ = false;
    ended_ = false;
    status_ = common::RecordStatus::ok;
    error_.clear();
}

// When the record has not touched any line yet, one line is still consumed, so an empty record
// moves past its line. Values left unread on the last line are dropped, because begin_record
// starts the next record on a fresh line.
common::RecordStatus KernelRecordReader::end_record() {
    if (!have_line_ && status_ == common::RecordStatus::ok) {
        if (input_.next_line(line_)) {
            have_line_ = true;
        } else {
            status_ = common::RecordStatus::end_of_file;
            // `next` is already one past the index of the last line read, so it gives that line's
            // number counted from 1.
            error_ = input_.name + ": Dateiende nach Zeile " + std::to_string(input_.next);
        }
    }
    return status_;
}

// Running out of lines here means a record that was already started has not been completed, which
// is why its message differs from the one in end_record.
bool KernelRecordReader::fetch_line() {
    if (!input_.next_line(line_)) {
        status_ = common::RecordStatus::end_of_file;
        error_ =
            input_.name + ": Dateiende nach Zeile " + std::to_string(input_.next) + " in einem unvollstaendigen Satz";
        return false;
    }
    have_line_ = true;
    pos_ = 0;
    return true;
}

// `pos_` counts the fields of the current line already taken. Once the record has failed or has
// reached its end marker, every later read returns nullptr and leaves its target unchanged.
const KernelField* KernelRecordReader::next_field(std::string& token) {
    if (status_ != common::RecordStatus::ok || ended_) return nullptr;
    for (;;) {
        if (!have_line_ && !fetch_line()) return nullptr;
        const KernelInput& input = *input_.input;
        if (line_->is_key()) {
            // A key line holds one value, its key.
            if (pos_ == 0) {
                ++pos_;
                key_field_.form = KernelField::Form::word;
                key_field_.value = line_->key;
                token = input.key(*line_);
                return &key_field_;
            }
        } else if (pos_ < line_->field_count) {
            const KernelField& field = input.fields(*line_)[pos_++];
            // Blank fields are skipped and do not count as values.
            if (field.form == KernelField::Form::blanks) continue;
            token = field_token(input, field);
            return &field;
        } else if (line_->end != KernelRecordEnd::none) {
            ended_ = true;
            return nullptr;
        }
        // The record needs more values: it goes on with the next line.
        if (!fetch_line()) return nullptr;
    }
}

// `pos_` has already moved past the failing field, so the message gives that value's position on
// its line counted from 1.
void KernelRecordReader::fail(std::string_view token, std::string_view expected) {
    status_ = common::RecordStatus::malformed;
    error_ = input_.name + ", Zeile " + std::to_string(input_.next) + ", Wert " + std::to_string(pos_) + ": \"" +
             std::string(token) + "\" ist nicht " + std::string(expected);
}

template <typename T>
bool KernelRecordReader::read_number(T& value) {
    std::string token;
    const KernelField* field = next_field(token);
    if (field == nullptr) return false;
    // Whether the field was quoted is passed on, so a quoted token and an unquoted one with the
    // same characters can convert differently. When conversion fails, the target keeps its old
    // value.
    const common::ListRead<T> read = common::list_read<T>(token, field->form == KernelField::Form::quoted);
    if (read.value) {
        value = *read.value;
        return true;
    }
    fail(token, read.expected);
    return false;
}

bool KernelRecordReader::read(std::int32_t& value) { return read_number(value); }
bool KernelRecordReader::read(float& value) { return read_number(value); }
bool KernelRecordReader::read(double& value) { return read_number(value); }

// Text takes the token just as the field gives it, in any form, so a text read fails only at the
// record's end or after an earlier failure.
bool KernelRecordReader::read(std::string& text) {
    std::string token;
    const KernelField* field = next_field(token);
    if (field == nullptr) return false;
    text = std::move(token);
    return true;
}

}  // namespace calc::run::model
