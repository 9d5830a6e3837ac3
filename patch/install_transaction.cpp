#include "patch/install_transaction.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/win32/files.h"

namespace patch {

namespace fs = std::filesystem;

InstallTransaction::~InstallTransaction() {
    if (!finished_) roll_back();
}

bool InstallTransaction::ensure_backup_folder() {
    if (backup_folder_) return true;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "patch-backup-XXXXXX").string();
    if (ec) return false;
    if (!::mkdtemp(pattern.data())) return false;
    backup_folder_ = fs::path(pattern);
    return true;
}

bool InstallTransaction::before_writing(const fs::path& file) {
    if (known_.count(file)) return true;
    Change change{file, std::nullopt};
    if (platform::win32::entry_kind(file)) {
        if (!ensure_backup_folder()) return false;
        const fs::path backup = *backup_folder_ / std::to_string(changes_.size());
        std::error_code ec;
        if (!fs::copy_file(file, backup, ec) || ec) return false;
        change.backup = backup;
    }
    known_.emplace(file, changes_.size());
    changes_.push_back(std::move(change));
    return true;
}

void InstallTransaction::created_folder(const fs::path& folder) { folders_.push_back(folder); }

void InstallTransaction::commit() {
    finished_ = true;
    if (backup_folder_) {
        std::error_code ec;
        fs::remove_all(*backup_folder_, ec);
    }
    changes_.clear();
    known_.clear();
    folders_.clear();
}

bool InstallTransaction::roll_back() {
    finished_ = true;
    bool complete = true;
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        // The file goes first, so that a copy that came read-only from the medium does not
        // stand in the way of the kept one.
        if (platform::win32::entry_kind(it->file) && !platform::win32::remove_entry(it->file)) {
            complete = false;
            continue;
        }
        if (it->backup) {
            std::error_code ec;
            if (!fs::copy_file(*it->backup, it->file, ec) || ec) complete = false;
        }
    }
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
        if (!platform::win32::remove_entry(*it)) complete = false;
    if (complete && backup_folder_) {
        std::error_code ec;
        fs::remove_all(*backup_folder_, ec);
        backup_folder_.reset();
    }
    changes_.clear();
    known_.clear();
    folders_.clear();
    return complete;
}

}  // namespace patch
