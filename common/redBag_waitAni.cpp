/*
 * Plays the waiting stages of a match by switching between two pictures that share one timeline,
 * plus a start sign animated by actions. onCreate must run before setShowMode, which uses the sign
 * made there.
 */
#include "common/redBag_waitAni.h"

#include "engine/ActionInterval.h"
#include "engine/LayoutLoader.h"

namespace common {

std::shared_ptr<redBag_waitAni> redBag_waitAni::create() {
    return core::CXUiViewBase::create<redBag_waitAni>("");
}

void redBag_waitAni::onCreate() {
    if (Panel_Wait) Panel_Wait->setVisible(false);
    if (Image_Success) Image_Success->setVisible(false);
    timeline = engine::LayoutLoader::createTimeline(RESOURCE_FILENAME);
    if (timeline && getResourceNode()) {
        // The timeline advances only while it runs on the layout's node; it stays paused until a
        // mode picks its frames.
        getResourceNode()->runAction(timeline);
        timeline->pause();
    }
    startSign = engine::Sprite::create(kStartSign);
    startSign->setName("game_start");
    startSign->setVisible(false);
    addChild(startSign);
}

void redBag_waitAni::setShowMode(const std::string& mode) {
    mode_ = mode;
    const bool wait = mode == "Wait";
    const bool formed = mode == "PeiZhuo_Success";
    if (Panel_Wait) Panel_Wait->setVisible(wait);
    if (Image_Success) Image_Success->setVisible(formed);
    // Waiting loops over frames 0 to 130, while the formed table plays 0 to 50 once.
    if (wait && timeline) timeline->gotoFrameAndPlay(0, kWaitEnd, true);
    if (formed && timeline) timeline->gotoFrameAndPlay(0, kSuccessEnd, false);
    if (mode != "MatchStart") return;
    // Shown again from scale 1 each time, also while a sign still flies.
    startSign->stopAllActions();
    startSign->setScale(1);
    startSign->setOpacity(0);
    startSign->setVisible(true);
    // Takes 1.4 seconds: 0.2 fading in, 1.0 standing, then 0.2 growing to five times its size
    // while fading out.
    startSign->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2), engine::DelayTime::create(1.0),
        engine::Spawn::create(engine::ScaleTo::create(0.2, 5.0f), engine::FadeOut::create(0.2))));
}

}  // namespace common
