#include "tests/platform/sdl/portal_component.h"

#include "tests/support/golden.h"

namespace sdltest {

namespace fs = std::filesystem;

PortalComponent::PortalComponent(bool with_portal) {
    for (const fs::path& p : {folder(), dir_ / "exec", dir_ / "temp", dir_ / "curob"}) fs::create_directories(p);
    fs::copy_file(fs::path(PLANEFRAME_SOURCE_DIR) / "editor" / "data" / "nachweis.def",
                  dir_ / "curob" / "nachweis.def");
    if (with_portal) fs::copy_file(testsupport::golden_file("sdl/portal/rahmXXTK.EIN"), folder() / "rahmXXTK.EIN");
}

std::vector<std::string> PortalComponent::environment() const {
    return {"DATA=" + (testsupport::fixtures_dir() / "radede" / "DATA").string(), "EXEC=" + (dir_ / "exec").string(),
            "TEMP=" + (dir_ / "temp").string(),
            "PLANEFRAME_CUROB_DATAPATH=../curob"};  // relative: the transcript names it
}

}  // namespace sdltest
