#pragma once
// All changes of one patch run, so that a failure puts the installation back as it was.
//
// Before a file of the installation is overwritten, a copy of it goes to a backup folder
// below the system's temporary folder (never into the installation, whose size sums must not
// see it); files and folders that the run creates are noted. roll_back removes what was
// created and puts every kept copy back; commit drops the copies. A transaction that ends
// without commit rolls back.

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace patch {

class InstallTransaction {
public:
    InstallTransaction() = default;
    ~InstallTransaction();
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;

    // Call before a file is written: keeps a copy of an existing file (once per file) or
    // notes that the file is new. False when the copy cannot be made; then the file must not
    // be written.
    bool before_writing(const std::filesystem::path& file);

    // Notes a folder that the run has created.
    void created_folder(const std::filesystem::path& folder);

    // Keeps the new state and removes the backup folder.
    void commit();

    // Restores the state before the run. False when something could not be restored; the
    // backup folder then stays (backup_folder() tells where).
    bool roll_back();

    const std::optional<std::filesystem::path>& backup_folder() const { return backup_folder_; }

private:
    struct Change {
        std::filesystem::path file;
        std::optional<std::filesystem::path> backup;  // none: the file is new
    };

    bool ensure_backup_folder();

    std::optional<std::filesystem::path> backup_folder_;
    std::vector<Change> changes_;
    std::map<std::filesystem::path, std::size_t> known_;  // file -> index in changes_
    std::vector<std::filesystem::path> folders_;
    bool finished_ = false;
};

}  // namespace patch
