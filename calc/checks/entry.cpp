/*
 * Entry points of the design checks. Each entry that touches files first makes the session the one
 * in use through a SessionScope for its own duration, then sets the file prefix from at most the
 * first four characters of the identifier. has_design_checks reads <id>.EIN only once per session
 * and keeps the text there for the later passes. discard_check_temporaries finds the run through
 * the session in use, so it does nothing while no session or run is in progress.
 */
#include "calc/checks/entry.h"

#include <sstream>
#include <string>

#include "calc/checks/check_reader.h"
#include "calc/checks/check_run.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/messages.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/run_files.h"
#include "common/entry.h"
#include "platform/vemowin/entry.h"

namespace calc::checks {

namespace {

namespace vw = platform::vemowin;

constexpr std::size_t kIdentifierLength = 4;
constexpr int kShadowOffset = 4, kShadowWidth = 28;
constexpr int kScreenMargin = 8;

// Fonts, mouse area, property sheets and the colours of the progress sheet.
void prepare_user_interface() {
    vw::Init_RFont_();
    vw::Init_Mouse_Move_Restriction_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
    vw::Init_Prop_Sheets_();
    vw::Set_Prop_Sheet_Shadow_(kShadowOffset, kShadowOffset, vw::_MENUE_SHAD_CI, kShadowWidth);
    vw::Set_Prop_Sheet_Screen_Base_(1, 1, vw::_NPIXEL_X - kScreenMargin, vw::_NPIXEL_Y - kScreenMargin);
    vw::_WHITE_CI = vw::Nearest_Color_Index_(255, 255, 255);
    vw::_BLACK_CI = vw::Nearest_Color_Index_(0, 0, 0);
    vw::_BLUE_CI = vw::Nearest_Color_Index_(0, 0, 255);
}

}  // namespace

void design_checks_entry(CheckSession& session, std::string_view identifier, std::int32_t list_code) {
    const SessionScope use(session);
    // substr clamps to the identifier's length, so a shorter identifier is used whole as the
    // prefix.
    set_file_prefix(identifier.substr(0, kIdentifierLength));
    prepare_user_interface();
    run_design_checks(session, list_code);
}

void discard_check_temporaries() {
    CheckSession* session = session_in_use();
    if (CheckRun* run = session != nullptr ? session->run_in_progress : nullptr) discard_detail_files(*run);
}

bool has_design_checks(CheckSession& session) {
    if (!session.input) {
        const SessionScope use(session);
        auto file = open_prefixed(".EIN", OpenMode::read_text);
        // A missing or unreadable .EIN counts as no design checks.
        if (!file) return false;
        std::ostringstream text;
        text << file->rdbuf();
        file.reset();
        // The text is moved into the session and input is then set to it, so later calls find
        // input set and open no file.
        session.input_read = std::move(text).str();
        session.input = session.input_read;
    }
    common::TextViewStream in(*session.input);
    return lists_design_checks(in);
}

void remove_stale_check_files(CheckSession& session, std::string_view identifier) {
    const SessionScope use(session);
    set_file_prefix(identifier.substr(0, kIdentifierLength));
    remove_message_files();
    remove_detail_list();
    remove_postview_files();
}

}  // namespace calc::checks
