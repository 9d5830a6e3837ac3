#pragma once
// All changes of one patch run, so that a failure, or a run that was killed, puts the
// installation back as it was.
//
// The changes are kept in a roll-back folder at the top of the installation (ROLLBACK_FOLDER),
// on the installation's own file system but outside every program folder, so that no size sum
// sees it. Before a file is overwritten, a copy of it goes there; before a file or folder is
// created, a line of the journal there says so. The journal line is on disk before the change
// begins, so a run killed at any point leaves a journal that tells what to undo; each restore
// is then a rename. The next patch run finishes such a roll-back before it checks versions
// (finish_interrupted_run). A transaction that ends without commit rolls back.
//
// Every path handed in must lie inside the installation and be reached without following a
// link (the installation folder itself may be one); anything else is refused.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace patch {

// The folder of the roll-back copies and the journal, below the installation folder.
inline constexpr const char* kRollbackFolder = ".patch-rollback";

// True when `path` lies inside `installation` (also after resolving links) and no existing
// entry between the installation folder and the path, the path itself included, is a link.
bool lies_inside_without_links(const std::filesystem::path& installation, const std::filesystem::path& path);

class InstallTransaction {
public:
    explicit InstallTransaction(std::filesystem::path installation);
    ~InstallTransaction();
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;

    // Call before a file is written: keeps a copy of an existing file (once per file) or
    // notes that the file is new. False when the path is refused or the note cannot be
    // made; then the file must not be written.
    bool before_writing(const std::filesystem::path& file);

    // Call before a folder is created; false as for before_writing.
    bool before_creating_folder(const std::filesystem::path& folder);

    // Keeps the new state and removes the roll-back folder.
    void commit();

    // Restores the state before the run. False when something could not be restored; the
    // roll-back folder then stays (rollback_folder() tells where) and the next run tries again.
    bool roll_back();

    std::filesystem::path rollback_folder() const;

private:
    bool start();  // makes the roll-back folder and opens the journal
    bool note(const std::string& line);

    std::filesystem::path installation_;
    std::ofstream journal_;
    std::set<std::filesystem::path> known_;
    int kept_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

// What finish_interrupted_run found.
enum class Recovery { nothing_to_do, rolled_back, incomplete };

// Rolls back the changes a killed run left in the installation's journal, and removes the
// roll-back folder when everything was restored.
Recovery finish_interrupted_run(const std::filesystem::path& installation);

}  // namespace patch
