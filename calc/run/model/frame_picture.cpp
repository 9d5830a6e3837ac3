#include "calc/run/model/frame_picture.h"

namespace calc::run {

FramePicture& frame_picture() {
    static FramePicture picture;
    return picture;
}

}  // namespace calc::run
