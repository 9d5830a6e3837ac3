// Pictures of the user-interface layer: button strips and RPC pictures with their colour set.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/screen/entry.h"
#include "platform/vemowin/script.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace {

namespace vw = platform::vemowin;
namespace scr = platform::screen;

const scr::Rgb kMenu{1, 2, 3}, kButton{4, 5, 6}, kBlack{0, 0, 0};

struct SmallScreen {
    SmallScreen() {
        scr::set_size(40, 20);
        vw::pxSCR_(vw::_BLACK_CI, 0, 0, 0);
        vw::pxSCR_(vw::_MENUE_CI, kMenu.r, kMenu.g, kMenu.b);
        vw::pxSCR_(vw::_BUTTON_CI, kButton.r, kButton.g, kButton.b);
    }
    ~SmallScreen() {
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        scr::set_size(scr::kDefaultWidth, scr::kDefaultHeight);
    }
};

TEST(ButtonPictures, ButtonShowsItsPictureOfTheStripOrAFrameWhenThereIsNone) {
    SmallScreen screen;
    const std::string strip = PLANEFRAME_FIXTURES_DIR "/pictures/strip.bmp";
    vw::Define_Prop_Sheet_(0, 0, 39, 19, "");
    vw::Add_Single_Button_to_PS_({0, 0, 3, 3}, {"", strip, 1, "zweites"}, 1, 1);
    vw::Add_Single_Button_to_PS_({10, 0, 13, 3}, {"", strip, 2, "fehlt"}, 2, 1);
    vw::Add_Single_Button_to_PS_({20, 0, 23, 3}, {"", "nirgends.bmp", 0, "fehlt"}, 3, 1);
    vw::Activate_Prop_Sheet_();
    EXPECT_EQ(scr::pixel(0, 0), kButton);  // transparent: the button's colour shows
    EXPECT_EQ(scr::pixel(1, 0), (scr::Rgb{0, 255, 0}));
    EXPECT_EQ(scr::pixel(3, 3), (scr::Rgb{0, 255, 0}));
    for (int x : {10, 13, 20, 23}) {
        EXPECT_EQ(scr::pixel(x, 0), kBlack) << x;
        EXPECT_EQ(scr::pixel(x, 3), kBlack) << x;
    }
    EXPECT_EQ(scr::pixel(5, 5), kMenu);
}

TEST(RpcPictures, FirstColoursTakeTheColourSetAndAMissingFileDrawsAFrame) {
    SmallScreen screen;
    vw::pxSCR_(20, 200, 0, 0);
    vw::pxSCR_(21, 0, 200, 0);
    vw::Set_RPC_Color_(0, 20);
    vw::Set_RPC_Color_(2, 21);
    vw::Draw_RPC_File_(PLANEFRAME_FIXTURES_DIR "/pictures/four.png", 1, 1);
    EXPECT_EQ(scr::pixel(1, 1), (scr::Rgb{200, 0, 0}));
    EXPECT_EQ(scr::pixel(2, 1), (scr::Rgb{20, 20, 20}));  // no colour set for index 1: its own
    EXPECT_EQ(scr::pixel(3, 1), (scr::Rgb{0, 200, 0}));
    EXPECT_EQ(scr::pixel(4, 1), (scr::Rgb{40, 40, 40}));

    vw::pxFgc_(vw::_BLACK_CI);
    vw::pxRect_(0, 0, 39, 19);
    vw::pxSCR_(22, 255, 255, 255);
    vw::pxFgc_(22);
    vw::Draw_RPC_File_("fehlt.RPC", 0, 0);
    EXPECT_EQ(scr::pixel(0, 0), (scr::Rgb{255, 255, 255}));
    EXPECT_EQ(scr::pixel(39, 0), (scr::Rgb{255, 255, 255}));
}

// A static picture lies cut to its rectangle without its transparent colour; a strip that the
// sheet's buttons take their pictures from and a place the program draws on itself (a name
// without an extension) draw nothing of their own.
TEST(StaticPictures, DrawnCutToTheirRectangleWithoutTheirTransparentColour) {
    SmallScreen screen;
    const std::string strip = PLANEFRAME_FIXTURES_DIR "/pictures/strip.bmp";  // red, green; magenta top left of each
    const int missing_before = scr::missing_picture_count();
    vw::Define_Prop_Sheet_(0, 0, 39, 19, "");
    vw::Add_Picture_to_PS_({0, 0, 5, 3}, strip.c_str());
    vw::Add_Picture_to_PS_({10, 10, 17, 13}, strip.c_str(), 0x00FF00);
    vw::Add_Picture_to_PS_({20, 0, 25, 3}, "door");
    vw::Activate_Prop_Sheet_();
    const scr::Rgb red{255, 0, 0}, green{0, 255, 0}, magenta{255, 0, 255};
    const struct {
        int x, y;
        scr::Rgb shown;
        const char* why;
    } cases[] = {{0, 0, kMenu, "magenta is transparent"},         {1, 0, red, "the picture"},
                 {5, 0, green, "the picture's last column"},      {6, 0, kMenu, "cut to the rectangle"},
                 {10, 10, magenta, "another transparent colour"}, {15, 10, kMenu, "green left out"},
                 {20, 0, kMenu, "the program's own place"}};
    for (const auto& c : cases) EXPECT_EQ(scr::pixel(c.x, c.y), c.shown) << c.why;
    EXPECT_EQ(scr::missing_picture_count(), missing_before);
    vw::Undefine_Prop_Sheet_();

    vw::Define_Prop_Sheet_(0, 0, 39, 19, "");
    vw::Add_Picture_to_PS_({30, 0, 37, 3}, strip.c_str());
    vw::Add_Single_Button_to_PS_({30, 0, 33, 3}, {"", strip, 1, "zweites"}, 1, 1);
    vw::Activate_Prop_Sheet_();
    EXPECT_EQ(scr::pixel(31, 1), green) << "the button's own picture";
    EXPECT_EQ(scr::pixel(35, 1), kMenu) << "the buttons show the strip";
}

// A scrollable area draws itself through its callback, over the sheet, when the sheet is shown
// and when asked again, at its scroll position; an inactive one is not drawn.
TEST(ScrollAreaDrawing, DrawnWhenTheSheetIsShownAndWhenAsked) {
    SmallScreen screen;
    std::vector<std::array<int, 3>> calls;
    vw::Define_Prop_Sheet_(0, 0, 39, 19, "");
    const int area = vw::Add_Scrollable_Area_to_PS_(
        {5, 5, 14, 14}, 100, 100,
        [&](int only_redraw, int ox, int oy, vw::Rect r) {
            calls.push_back({only_redraw, ox, oy});
            vw::pxFgc_(vw::_BLACK_CI);
            vw::pxRect_(r.x1, r.y1, r.x2, r.y2);
        },
        1);
    vw::Set_Scrollable_Area_PS_(area, 3, 4);
    vw::Activate_Prop_Sheet_();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::array<int, 3>{1, 3, 4}));
    EXPECT_EQ(scr::pixel(5, 5), kBlack);
    vw::Redraw_Scrollable_Area_PS_(area);
    EXPECT_EQ(calls.size(), 2u);
    vw::Change_Activity_PS_(area, -1);
    vw::Redraw_Scrollable_Area_PS_(area);
    EXPECT_EQ(calls.size(), 2u);
}

// A choice in an alternative group moves the chosen button's frame at once.
TEST(AlternativeButtons, AChoiceDrawsTheGroupAgain) {
    SmallScreen screen;
    int variable = 1;
    vw::Define_Prop_Sheet_(0, 0, 39, 19, "");
    vw::Add_Alternativ_Button_to_PS_({0, 0, 9, 9}, {"", "", -1, "eins"}, &variable, 1, 5, 1);
    vw::Add_Alternativ_Button_to_PS_({20, 0, 29, 9}, {"", "", -1, "zwei"}, &variable, 2, 5, 1);
    vw::Activate_Prop_Sheet_();
    EXPECT_EQ(scr::pixel(0, 0), kBlack);
    EXPECT_EQ(scr::pixel(20, 0), kButton);
    vw::load_script("press zwei\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 5);
    vw::load_script("");
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(scr::pixel(20, 0), kBlack);
    EXPECT_EQ(scr::pixel(0, 0), kButton);
}

// A notice's busy texts are drawn onto the screen, over whatever a sheet below shows there
// (the main window's labels along its top): the next text brings back what the previous one
// covered, and the notice's end all of it.
TEST(BusyTexts, WhatTheTextsCoveredComesBackWithEachTextAndAtTheNoticesEnd) {
    SmallScreen screen;
    scr::set_size(240, 24);
    vw::Define_Prop_Sheet_(0, 0, 239, 23, "");
    vw::Draw_Funny_Text_to_PS_(4, 10, "DATENZUSTAND");
    vw::Draw_Funny_Text_to_PS_(150, 10, "GRUPPEN");
    vw::Activate_Prop_Sheet_();
    const std::vector<scr::Rgb> sheet = scr::pixels();
    vw::Init_Message_();
    vw::Fill_Message_("Moment bitte");
    vw::Show_Message_();
    vw::Show_Busy_Text_(0, 0, "generierte Lastkollektive 12");
    EXPECT_NE(scr::pixels(), sheet);
    // A shorter text after a longer one: beyond it the labels show again.
    vw::Show_Busy_Text_(0, 0, "1");
    bool labels_back = true;
    for (int y = 0; y < 24; ++y)
        for (int x = 20; x < 240; ++x) labels_back = labels_back && scr::pixel(x, y) == sheet[240 * y + x];
    EXPECT_TRUE(labels_back);
    vw::Quit_Message_();
    EXPECT_EQ(scr::pixels(), sheet);
}

}  // namespace
