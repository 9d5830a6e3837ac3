#pragma once
// The patch installer's run: from the options of the medium through the checks of the
// installed versions and the confirmation to the copy and the version stamps.

#include <filesystem>

namespace patch {

// Works in `medium` (the folder of the running program): reads its options.def, finds the
// desktop through the registry, checks that the patch fits, asks for confirmation, copies
// the medium's VEMO-WIN over the desktop folder and stamps the new versions. Every outcome
// is told in one message box; a refusal or a failure leaves the installation as it was.
void run_installer(const std::filesystem::path& medium);

}  // namespace patch
