#include "editor/files/component_files.h"
#include "editor/model/entry.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "common/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::files {

using namespace model;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPrefixLength = 4;

bool write_is_made_to_fail(const fs::path& path) {
    const char* list = std::getenv("PLANEFRAME_EDITOR_FAIL_WRITE");
    if (!list) return false;
    const std::string names(list), name = path.filename().string();
    std::size_t start = 0;
    while (start <= names.size()) {
        const std::size_t end = std::min(names.find(',', start), names.size());
        if (common::equal_nocase(names.substr(start, end - start), name)) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

fs::path component_file(Editor& editor, std::string_view suffix) {
    return fs::path(editor.frame.model_path.substr(0, kPrefixLength) + std::string(suffix));
}

bool write_file_safely(const fs::path& path, std::string_view bytes) {
    const fs::path target = common::resolve_for_writing(path);
    fs::path temporary = target;
    temporary += ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && !write_is_made_to_fail(target);
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temporary, target, ec);
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void show_file_message(std::initializer_list<std::string_view> lines) {
    namespace vw = platform::vemowin;
    vw::Init_Message_();
    for (std::string_view line : lines) vw::Fill_Message_(common::cp850(line).c_str());
    vw::Draw_Message_();
}

}  // namespace editor::files
