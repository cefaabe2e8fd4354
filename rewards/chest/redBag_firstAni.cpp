/*
 * Plays the red bag's animation with its amount, then either loops two lights or removes the node.
 * onCreate loads the same layout timeline three times so that the node and each light can run at
 * their own frame, and it must come before setRedBagValue, which uses all three.
 */
#include "rewards/chest/redBag_firstAni.h"

#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "rewards/RewardsUi.h"

namespace rewards {

void redBag_firstAni::onCreate() {
    const char* file = RESOURCE_FILENAME;
    own_ = engine::LayoutLoader::createTimeline(file);
    first_ = engine::LayoutLoader::createTimeline(file);
    second_ = engine::LayoutLoader::createTimeline(file);
    runAction(own_);
    if (light1) light1->runAction(first_);
    if (light2) light2->runAction(second_);
}

// Writes hundredths without trailing zeros: 1200 gives "12", 1250 "12.5", 1205 "12.05" and -50
// "-0.5".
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
    // Set before the play starts, so the last frame cannot be missed. With big at 1 the node
    // stays.
    own_->setLastFrameCallFunc([this, weak, big] {
        auto self = weak.lock();
        if (!self) return;
        own_->clearLastFrameCallFunc();
        if (big == 1) {
            first_->gotoFrameAndPlay(kLightLoopFrame, true);
            second_->gotoFrameAndPlay(kLightLoopFrame, true);
        } else {
            self->removeFromParent();
        }
    });
    own_->gotoFrameAndPlay(0, false);
}

}  // namespace rewards
