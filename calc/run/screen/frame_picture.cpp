/*
 * Keeps one FramePicture, created on first call and shared by every caller.
 */
#include "calc/run/screen/frame_picture.h"

namespace calc::run {

FramePicture& frame_picture() {
    static FramePicture picture;
    return picture;
}

}  // namespace calc::run
