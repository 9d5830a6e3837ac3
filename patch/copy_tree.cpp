/*
 * Copies a source folder tree over an installation folder in two phases. plan walks the source
 * recursively and builds a flat list of make-folder and copy-file steps. Any entry it cannot
 * accept refuses the whole copy before the disk changes. copy_tree then runs the steps in order,
 * telling the InstallTransaction before each change.
 */
#include "patch/copy_tree.h"

#include <optional>
#include <system_error>
#include <vector>

#include "common/entry.h"
#include "platform/win32/entry.h"

namespace patch {

namespace fs = std::filesystem;
using platform::win32::EntryKind;

namespace {

using Step = CopyStep;

// Lists the steps that copy `source` over `destination`, checking everything before the
// first change; false on anything the copy refuses.
bool plan(const fs::path& installation, const fs::path& destination, const fs::path& source, bool destination_exists,
          std::vector<Step>& steps) {
    const auto entries = platform::win32::list_folder(source);
    // A source folder that cannot be listed refuses the whole copy.
    if (!entries) return false;
    // A new folder's make_folder step always comes before the steps for its contents.
    if (!destination_exists) steps.push_back({Step::Kind::make_folder, {}, destination});

    // Subfolders are held back, so a folder's files are planned before the recursion descends.
    std::vector<const platform::win32::FolderEntry*> folders;
    for (const auto& entry : *entries) {
        if (entry.kind == EntryKind::folder) {
            folders.push_back(&entry);
            continue;
        }
        // Any entry kind other than file or folder refuses the copy.
        if (entry.kind != EntryKind::file) return false;
        // In an existing folder the target goes through resolve_for_writing; in a new folder the
        // source name is used as it is.
        const fs::path to =
            destination_exists ? common::resolve_for_writing(destination / entry.name) : destination / entry.name;
        const auto existing = platform::win32::entry_kind(to);
        if (existing && *existing != EntryKind::file) return false;
        // Every target, file or folder, is checked against the installation root.
        if (!lies_inside_without_links(installation, to)) return false;
        steps.push_back({Step::Kind::copy_file, source / entry.name, to});
    }
    for (const auto* entry : folders) {
        fs::path to = destination / entry->name;
        bool exists = false;
        if (destination_exists) {
            // An existing subfolder is matched without regard to case, and its existing spelling
            // becomes the target.
            if (const auto found = common::find_existing_nocase(to)) {
                if (platform::win32::entry_kind(*found) != EntryKind::folder) return false;
                to = *found;
                exists = true;
            }
        }
        if (!lies_inside_without_links(installation, to)) return false;
        // A refusal at any depth refuses the whole plan.
        if (!plan(installation, to, source / entry->name, exists, steps)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<CopyStep>> plan_copy(const fs::path& destination, const fs::path& source) {
    const auto existing = platform::win32::entry_kind(destination);
    if (existing && *existing != EntryKind::folder) {
        // The installation folder itself may be reached through a link; below it, nothing may.
        std::error_code ec;
        // is_directory follows a link, so only the root may be a link to a folder.
        if (!fs::is_directory(destination, ec)) return std::nullopt;
    }
    if (platform::win32::entry_kind(source) != EntryKind::folder) return std::nullopt;
    std::vector<Step> steps;
    if (!plan(destination, destination, source, existing.has_value(), steps)) return std::nullopt;
    return steps;
}

bool copy_tree(InstallTransaction& transaction, const fs::path& destination, const fs::path& source) {
    const auto steps = plan_copy(destination, source);
    if (!steps) return false;
    // Steps run in plan order, so each folder exists before its files. The first failure returns
    // false, and the steps already done stay done.
    for (const Step& step : *steps) {
        if (step.kind == Step::Kind::make_folder) {
            if (!transaction.before_creating_folder(step.to) || !platform::win32::create_folder(step.to)) return false;
        } else {
            if (!transaction.before_writing(step.to)) return false;
            if (!platform::win32::copy_file_over(step.from, step.to)) return false;
        }
    }
    return true;
}

}  // namespace patch
