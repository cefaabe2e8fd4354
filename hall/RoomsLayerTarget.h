#pragma once
// The rooms screen (the child "roomsLayer" of the view "roomsLayer" on the
// running scene) as the hall controller hands it task replies while it is
// the current screen. Not every rooms screen has them (the match lobby used
// as rooms screen has neither); a screen without them does nothing.
#include "clientex.pb.h"

namespace hall {

class RoomsLayerTarget {
  public:
    static constexpr const char* kName = "roomsLayer";

    virtual ~RoomsLayerTarget() = default;
    virtual void taskSystemListRsp(const bs::clientex::TaskSystemListRsp& /*reply*/) {}
    virtual void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& /*reply*/) {}
};

}  // namespace hall
