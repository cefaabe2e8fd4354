/*
 * Formats an amount into a label and grows the node from small to full size, then either starts an
 * endless pulse on the label or waits and removes the node.
 */
#include "rewards/redBag_firstAni.h"

#include <cstdio>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace rewards {

std::shared_ptr<redBag_firstAni> redBag_firstAni::create() {
    return std::make_shared<redBag_firstAni>();
}

redBag_firstAni::redBag_firstAni() {
    amount = engine::Label::createWithSystemFont("", "", 48);
    amount->setName("amount");
    amount->setColor({252, 222, 140});
    addChild(amount);
}

void redBag_firstAni::setRedBagValue(std::int64_t hundredths, int big) {
    char text[32];
    // Integer division and remainder split the amount, with the remainder padded to two digits:
    // 1205 gives 12 and 5, shown as 12.05元.
    std::snprintf(text, sizeof text, "%lld.%02lld元", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    amount->setString(text);
    setScale(0.3f);
    // Growth takes a third of kPlaySeconds, 0.5 s; the removing path waits the other 1.0 s.
    auto pop = engine::ScaleTo::create(kPlaySeconds / 3, 1.0f);
    if (big == 1) {
        runAction(engine::Sequence::create(
            pop, engine::CallFunc::create([this] {
                amount->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::FadeTo::create(0.5, 160), engine::FadeTo::create(0.5, 255))));
            })));
        return;
    }
    runAction(engine::Sequence::create(pop, engine::DelayTime::create(kPlaySeconds * 2 / 3),
                                       engine::RemoveSelf::create()));
}

}  // namespace rewards
