#pragma once
// The copy of a patch medium's folder over the installation.
//
// The copy takes regular files and folders only: a link, or anything else that is no file or
// folder, on the medium refuses the whole copy before anything is changed, and so does a
// destination that is a link, lies behind one or would lie outside the installation folder. Names are matched
// without regard to case, so a medium's "PROG.ID" overwrites an installed "prog.id". The files
// of a folder are copied (in order of their names) before its subfolders.

#include <filesystem>
#include <optional>
#include <vector>

#include "patch/install_transaction.h"

namespace patch {

// One step of a copy, in the order the copy takes them.
struct CopyStep {
    enum class Kind { make_folder, copy_file };
    Kind kind;
    std::filesystem::path from;  // the medium's file (empty for a folder)
    std::filesystem::path to;
};

// The steps that copy `source` over `destination`, after checking the whole medium and every
// destination; nullopt when the copy is refused.
std::optional<std::vector<CopyStep>> plan_copy(const std::filesystem::path& destination,
                                               const std::filesystem::path& source);

// Copies `source` and everything below it over `destination` (created when missing), noting
// every change in the transaction; false when anything was refused or failed to be copied.
// On false the caller rolls the transaction back.
bool copy_tree(InstallTransaction& transaction, const std::filesystem::path& destination,
               const std::filesystem::path& source);

}  // namespace patch
