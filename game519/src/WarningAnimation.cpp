/*
 * Cuts one wide picture into equal frames, registers them in the shared sprite frame cache and
 * loops them on a new sprite. The frame names are fixed, so a later call registers the same names
 * again.
 */
#include "game519/src/WarningAnimation.h"

#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ImageInfo.h"
#include "engine/SpriteFrameCache.h"

namespace game519 {

std::shared_ptr<engine::Sprite> WarningAnimation::create(const std::string& name) {
    auto sprite = engine::Sprite::create();
    sprite->setName(name);
    const std::optional<engine::Size> size = engine::ImageInfo::fileSize(kPicture);
    if (!size) return sprite;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const float width = size->width / kFrames;
    std::vector<engine::FiniteTimeActionPtr> steps;
    for (int i = 0; i < kFrames; ++i) {
        engine::SpriteFrame frame;
        frame.name = "game519_warning_" + std::to_string(i);
        frame.textureName = kPicture;
        // A picture 400 wide gives frames 100 wide, starting at x 0, 100, 200 and 300.
        frame.rect = engine::Rect(width * static_cast<float>(i), 0, width, size->height);
        frame.originalSize = engine::Size(width, size->height);
        frames.addSpriteFrame(frame);
        // Held weakly because the sprite runs these actions itself: a shared pointer in them would
        // let the sprite keep itself alive.
        std::weak_ptr<engine::Sprite> target = sprite;
        steps.push_back(engine::CallFunc::create([target, frameName = frame.name] {
            if (auto s = target.lock()) s->setSpriteFrame(frameName);
        }));
        steps.push_back(engine::DelayTime::create(kFrameSeconds));
    }
    sprite->setSpriteFrame("game519_warning_0");
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    return sprite;
}

}  // namespace game519
