/*
 * Shows a won amount as text and plays the layout's animation once over it. onCreate must run
 * before setRedBagValue, which uses the timelines made there: one for the node itself and one for
 * each light, so the lights can loop after the node's own timeline has ended.
 */
#include "common/chest/redBag_firstAni.h"

#include "common/RewardsUi.h"
#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"

namespace common {

void redBag_firstAni::onCreate() {
    const char* file = RESOURCE_FILENAME;
    own_ = engine::LayoutLoader::createTimeline(file);
    first_ = engine::LayoutLoader::createTimeline(file);
    second_ = engine::LayoutLoader::createTimeline(file);
    runAction(own_);
    if (light1) light1->runAction(first_);
    if (light2) light2->runAction(second_);
}

// Splits the magnitude into whole yuan and cents and adds the sign last, so -1205 gives 12 and 5,
// then "12.05", then "-12.05". Whole amounts carry no point.
std::string redBag_firstAni::yuan(int64_t hundredths) {
    const bool negative = hundredths < 0;
    const int64_t magnitude = negative ? -hundredths : hundredths;
    std::string text = std::to_string(magnitude / 100);
    const int64_t cents = magnitude % 100;
    if (cents != 0) {
        text += "." + std::to_string(cents / 10);
        if (cents % 10 != 0) text += std::to_string(cents % 10);
    }
    return negative ? "-" + text : text;
}

void redBag_firstAni::setRedBagValue(int64_t count, int big) {
    RewardsUi::setText(AtlasLabel_Value, yuan(count));
    engine::NodeWeak weak = weak_from_this();
    // The node's own timeline plays once, so this runs once; the handle
    // keeps the node (and its timelines) alive while it removes itself.
    own_->setLastFrameCallFunc([weak, big] {
        auto self = std::static_pointer_cast<redBag_firstAni>(weak.lock());
        if (!self) return;
        if (big == 1) {
            self->first_->gotoFrameAndPlay(kLightLoopFrame, true);
            self->second_->gotoFrameAndPlay(kLightLoopFrame, true);
        } else {
            self->removeFromParent();
        }
    });
    own_->gotoFrameAndPlay(0, false);
}

}  // namespace common
