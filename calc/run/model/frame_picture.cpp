#include "calc/run/model/frame_picture.h"

#include "calc/run/base/entry.h"

namespace calc::run::model {

using namespace calc::run::base;

// The picture of the run in progress, kept from its model build for its screens.
FramePicture& frame_picture() { return run_in_progress().kept<FramePicture>(Run::Kept::frame_picture); }

}  // namespace calc::run::model
