/*
 * Runs the opening and closing scale motions of a dialog box as action sequences on the box node.
 */
#include "rewards/RedBagMotion.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace rewards {

void RedBagMotion::popIn(const engine::NodePtr& box) {
    if (!box) return;
    box->setScale(0);
    box->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15, 1.25f),
                                            engine::ScaleTo::create(0.1, 1.0f)));
}

void RedBagMotion::foldAway(const engine::NodePtr& box, std::function<void()> done) {
    // Without a box there is nothing to animate, but `done` still runs, at once, so a caller that
    // closes its dialog there is not left waiting.
    if (!box) {
        if (done) done();
        return;
    }
    box->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 1.0f, 0.01f),
                                            engine::ScaleTo::create(0.1, 0.01f, 0.01f),
                                            engine::CallFunc::create([done = std::move(done)] {
                                                if (done) done();
                                            })));
}

}  // namespace rewards
