// Pictures of the user-interface layer: button strips and RPC pictures with their colour set.

#include <gtest/gtest.h>

#include "platform/screen/screen.h"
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

TEST(ButtonPictures, TheFrameOfAChoiceMovesToTheButtonPressed) {
    SmallScreen screen;
    int choice = 1;
    vw::Define_Prop_Sheet_(0, 0, 39, 19, "");
    vw::Add_Alternativ_Button_to_PS_({0, 0, 5, 5}, {"", "", -1, "eins"}, &choice, 1, 0, 1);
    vw::Add_Alternativ_Button_to_PS_({10, 0, 15, 5}, {"", "", -1, "zwei"}, &choice, 2, 0, 1);
    vw::Add_Single_Button_to_PS_({20, 0, 25, 5}, {"OK", "", -1, ""}, 7, 1);
    vw::Activate_Prop_Sheet_();
    EXPECT_EQ(scr::pixel(0, 0), kBlack);
    EXPECT_NE(scr::pixel(10, 0), kBlack);
    vw::load_script("press zwei\npress OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 7);
    EXPECT_EQ(choice, 2);
    EXPECT_NE(scr::pixel(0, 0), kBlack);  // the old choice lost its frame
    EXPECT_EQ(scr::pixel(10, 0), kBlack);
    vw::load_script("");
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

}  // namespace
