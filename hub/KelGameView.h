#pragma once
// The host's game view: the node that holds the content of the hall, rooms
// and game scenes ("KelHallView", "roomsLayer", "KelGameView").
#include <memory>

#include "engine/Node.h"

namespace hub {

class KelGameView : public engine::Node {
  public:
    static std::shared_ptr<KelGameView> create();
    const char* getDescription() const override { return "KelGameView"; }
};

}  // namespace hub
