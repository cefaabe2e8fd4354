/*
 * Sizes a new layer from the Director's window when it is constructed; later changes are not
 * followed.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

}  // namespace engine
