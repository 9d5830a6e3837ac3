#include "patch/install_transaction.h"

#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "common/entry.h"
#include "platform/win32/entry.h"

namespace patch {

namespace fs = std::filesystem;
using platform::win32::EntryKind;

namespace {

constexpr const char* kJournal = "JOURNAL";

// Journal lines, one per change, in the order of the changes:
//   "folder <path>"      a folder the run creates
//   "new <path>"         a file the run creates
//   "kept <n> <path>"    a file the run replaces; its old content is the roll-back folder's file <n>
// Paths are relative to the installation folder, with "/" separators.
constexpr std::string_view kFolderLine = "folder ";
constexpr std::string_view kNewLine = "new ";
constexpr std::string_view kKeptLine = "kept ";

// True when `path` is `folder` or lies below it, both made absolute and free of links as far
// as they exist.
bool lies_within(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto b = base.begin();
    auto t = target.begin();
    for (; b != base.end(); ++b, ++t) {
        if (b->empty() && std::next(b) == base.end()) break;  // trailing separator
        if (t == target.end() || *b != *t) return false;
    }
    return true;
}

// The path below the installation as the journal writes it; empty when it is none.
std::string journal_path(const fs::path& installation, const fs::path& path) {
    const fs::path relative = path.lexically_normal().lexically_relative(installation.lexically_normal());
    const std::string text = relative.generic_string();
    if (text.empty() || text == "." || text.find('\n') != std::string::npos) return {};
    return text;
}

struct JournalEntry {
    enum class Kind { folder, created, kept } kind;
    std::string kept;  // the name of the kept copy
    fs::path path;
};

// The complete lines of a journal; a line the run was writing when it was killed has no end
// and names a change that had not begun. nullopt when a line is not one the journal writes.
std::optional<std::vector<JournalEntry>> read_journal(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<JournalEntry> entries;
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1) {
        const std::string_view line = std::string_view(text).substr(pos, end - pos);
        JournalEntry entry{JournalEntry::Kind::folder, {}, {}};
        std::string_view rest;
        if (line.starts_with(kFolderLine)) {
            rest = line.substr(kFolderLine.size());
        } else if (line.starts_with(kNewLine)) {
            entry.kind = JournalEntry::Kind::created;
            rest = line.substr(kNewLine.size());
        } else if (line.starts_with(kKeptLine)) {
            entry.kind = JournalEntry::Kind::kept;
            rest = line.substr(kKeptLine.size());
            const std::size_t blank = rest.find(' ');
            if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
            entry.kept = std::string(rest.substr(0, blank));
            if (entry.kept.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            rest.remove_prefix(blank + 1);
        } else {
            return std::nullopt;
        }
        if (rest.empty()) return std::nullopt;
        entry.path = fs::path(std::string(rest));
        if (entry.path.is_absolute()) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Undoes one change; true when its path is as it was before the run.
bool undo(const fs::path& installation, const fs::path& rollback, const JournalEntry& entry) {
    const fs::path target = installation / entry.path;
    if (!lies_inside_without_links(installation, target)) return false;
    std::error_code ec;
    switch (entry.kind) {
        case JournalEntry::Kind::kept: {
            const fs::path copy = rollback / entry.kept;
            if (!platform::win32::entry_kind(copy)) return true;  // restored by an earlier attempt
            fs::rename(copy, target, ec);
            return !ec;
        }
        case JournalEntry::Kind::created:
            return !platform::win32::entry_kind(target) || platform::win32::remove_entry(target);
        case JournalEntry::Kind::folder:
            if (platform::win32::entry_kind(target) != EntryKind::folder) return true;
            return platform::win32::remove_entry(target);
    }
    return false;
}

}  // namespace

bool lies_inside_without_links(const fs::path& installation, const fs::path& path) {
    const fs::path relative = path.lexically_normal().lexically_relative(installation.lexically_normal());
    if (relative.empty() || relative == ".") return false;
    fs::path at = installation;
    bool first = true;
    for (const auto& part : relative) {
        if (part.empty() || part == ".") continue;
        if (part == "..") return false;
        if (first && common::equal_nocase(part.string(), kRollbackFolder)) return false;
        first = false;
        at /= part;
        const auto kind = platform::win32::entry_kind(at);
        if (!kind) break;
        if (*kind == EntryKind::link) return false;
    }
    return lies_within(installation, path);
}

InstallTransaction::InstallTransaction(fs::path installation) : installation_(std::move(installation)) {}

InstallTransaction::~InstallTransaction() {
    if (!finished_) roll_back();
}

fs::path InstallTransaction::rollback_folder() const { return installation_ / kRollbackFolder; }

bool InstallTransaction::start() {
    if (started_) return true;
    const fs::path folder = rollback_folder();
    if (platform::win32::entry_kind(folder) || !platform::win32::create_folder(folder)) return false;
    journal_.open(folder / kJournal, std::ios::binary | std::ios::app);
    if (!journal_) return false;
    started_ = true;
    return true;
}

bool InstallTransaction::note(const std::string& line) {
    if (!start()) return false;
    // Flushed line by line: once written, the line survives the process being killed.
    journal_ << line << '\n';
    journal_.flush();
    return journal_.good();
}

bool InstallTransaction::before_writing(const fs::path& file) {
    if (known_.count(file)) return true;
    if (!lies_inside_without_links(installation_, file)) return false;
    const std::string path = journal_path(installation_, file);
    if (path.empty()) return false;
    const auto existing = platform::win32::entry_kind(file);
    if (!existing) {
        if (!note(std::string(kNewLine) + path)) return false;
    } else {
        if (*existing != EntryKind::file) return false;
        if (!start()) return false;
        const std::string name = std::to_string(kept_++);
        std::error_code ec;
        if (!fs::copy_file(file, rollback_folder() / name, ec) || ec) return false;
        if (!note(std::string(kKeptLine) + name + " " + path)) return false;
    }
    known_.insert(file);
    return true;
}

bool InstallTransaction::before_creating_folder(const fs::path& folder) {
    if (!lies_inside_without_links(installation_, folder)) return false;
    const std::string path = journal_path(installation_, folder);
    return !path.empty() && note(std::string(kFolderLine) + path);
}

void InstallTransaction::commit() {
    finished_ = true;
    if (!started_) return;
    journal_.close();
    std::error_code ec;
    // Without its journal the folder holds nothing to undo: removing the journal is the commit.
    fs::remove(rollback_folder() / kJournal, ec);
    fs::remove_all(rollback_folder(), ec);
    known_.clear();
}

bool InstallTransaction::roll_back() {
    finished_ = true;
    known_.clear();
    if (!started_) return true;
    journal_.close();
    started_ = false;
    return finish_interrupted_run(installation_) != Recovery::incomplete;
}

Recovery finish_interrupted_run(const fs::path& installation) {
    const fs::path folder = installation / kRollbackFolder;
    const auto kind = platform::win32::entry_kind(folder);
    if (!kind) return Recovery::nothing_to_do;
    if (*kind != EntryKind::folder) return Recovery::incomplete;
    std::error_code ec;
    const fs::path journal = folder / kJournal;
    if (!platform::win32::entry_kind(journal)) {
        // A commit that was stopped after removing its journal: the new state stands.
        fs::remove_all(folder, ec);
        return ec ? Recovery::incomplete : Recovery::nothing_to_do;
    }
    const auto entries = read_journal(journal);
    if (!entries) return Recovery::incomplete;
    bool complete = true;
    for (auto it = entries->rbegin(); it != entries->rend(); ++it)
        if (!undo(installation, folder, *it)) complete = false;
    if (!complete) return Recovery::incomplete;
    fs::remove(journal, ec);
    fs::remove_all(folder, ec);
    return ec ? Recovery::incomplete : Recovery::rolled_back;
}

}  // namespace patch
