/*
 * Builds animated nodes under a parent the caller supplies: a clipped scrolling text, two award
 * pop-ups and the card-type effects. The pop-ups and effects share one path: load sprite sheets,
 * build the layout with screenLayout, add it to the parent, then run its timeline. They are
 * removed by a button (closer) or by the timeline's last-frame callback, and sheets leave the
 * shared frame cache at the same time. Callbacks hold nodes weakly, because the nodes own the
 * actions and buttons that own the callbacks. The calls that take a parent do nothing when it is
 * null.
 */
#include "core/GlobalAnimation.h"

#include <cmath>

#include "core/NoticeTargets.h"
#include "core/customWidget.h"
#include "core/fundInfoConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace core {
namespace {

using engine::NodePtr;
using engine::Vec2;

constexpr float kClipOutline = 2;
// Seconds of scrolling per box width; scrollCycle multiplies this by a length measured in boxes.
constexpr double kScrollSecondsPerBox = 5;
// Frames of the award row's timeline: 0 to 130 play once, then 130 to 210 repeat until the pop-up
// closes.
constexpr int kRowIntroEnd = 130;
constexpr int kRowLoopEnd = 210;
const engine::Color3B kRowNameColor{249, 220, 148};

engine::Director& director() { return engine::Director::getInstance(); }

Vec2 screenCentre() {
    const Vec2 origin = director().getVisibleOrigin();
    const engine::Size size = director().getVisibleSize();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

// A full-screen layout: as large as the visible screen, centred on `at`.
NodePtr screenLayout(const std::string& file, Vec2 at) {
    NodePtr root = engine::LayoutLoader::createNode(file);
    root->setContentSize(director().getVisibleSize());
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(at);
    // Runs after the size is set, so the children are laid out for the screen and not for the size
    // stored in the file.
    engine::ui::Helper::doLayout(root.get());
    return root;
}

void stretchMask(const NodePtr& root) {
    if (auto mask = root->getChildByName("Panel_Mask"))
        mask->setContentSize(director().getVisibleSize());
}

// Wires a button of a pop-up with the shared button touch.
void onRelease(const NodePtr& node, std::function<void()> action) {
    auto button = std::dynamic_pointer_cast<engine::ui::Widget>(node);
    onCustomTouch(button, [action = std::move(action)](engine::ui::Widget&) {
        // Callers may pass an empty function; calling it without this test would throw
        // std::bad_function_call.
        if (action) action();
    });
}

// Closes a pop-up from one of its buttons: the caller's function first,
// then every action of the parent stops and the pop-up and its sheet go.
std::function<void()> closer(const NodePtr& parent, const NodePtr& popup, std::function<void()> fn,
                             std::string sheet) {
    // Weak, because the pop-up holds its button and the button holds this function; a strong
    // pointer would close the circle and the pop-up would not be freed.
    std::weak_ptr<engine::Node> weakParent = parent, weakPopup = popup;
    return [weakParent, weakPopup, fn = std::move(fn), sheet = std::move(sheet)] {
        // Runs while the pop-up is still attached. It may itself remove the parent or the pop-up,
        // so the weak pointers are locked only afterwards.
        if (fn) fn();
        if (auto p = weakParent.lock()) p->stopAllActions();
        if (auto popupNode = weakPopup.lock()) popupNode->removeFromParent();
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    };
}

// The callback is set before play starts and is stored in the timeline, which root runs, so atEnd
// must not hold root strongly.
std::shared_ptr<engine::ActionTimeline> playOnce(const NodePtr& root, const std::string& file,
                                                 std::function<void()> atEnd) {
    auto timeline = engine::LayoutLoader::createTimeline(file);
    root->runAction(timeline);
    timeline->setLastFrameCallFunc(std::move(atEnd));
    timeline->gotoFrameAndPlay(0, false);
    return timeline;
}

// Makes the endless movement for a text wider than its box and writes to `start` where it must
// begin. Mode 2 counts on the label being anchored at its left edge. The box width is a divisor
// and must be above zero.
engine::ActionPtr scrollCycle(int mode, float textWidth, float boxWidth, Vec2& start) {
    using namespace engine;
    const float W = textWidth, w = boxWidth;
    const double through = W / w * kScrollSecondsPerBox;
    // Time for the overhang alone: a text of 300 in a box of 200 hangs over by 100, half a box,
    // which gives 2.5 seconds.
    const double swing = (W - w) / w * kScrollSecondsPerBox;
    switch (mode) {
        case 0:
            start = {w, 0};
            return RepeatForever::create(
                Sequence::create(MoveTo::create(through, {-W, 0}), Place::create({w, 0})));
        case 1:
            start = {0, 0};
            return RepeatForever::create(
                Sequence::create(DelayTime::create(1), MoveTo::create(through, {-(W - w), 0}),
                                 DelayTime::create(1), Place::create({0, 0})));
        case 2:
            // The box is centred on 0, so -w / 2 is its left border. With 300 in 200 the left edge
            // goes from -100 to -200, which brings the right edge to the right border at 100;
            // after a pause it returns by the same distance, so no jump is needed.
            start = {-w / 2, 0};
            return RepeatForever::create(
                Sequence::create(DelayTime::create(1), MoveBy::create(swing, {-(W - w), 0}),
                                 DelayTime::create(1), MoveBy::create(swing, {W - w, 0})));
        default:
            // An unknown mode yields no action, and the caller leaves the text standing.
            start = {0, 0};
            return nullptr;
    }
}

// ---- the award row ----

struct RowSlots {
    // The row being filled, the distance between slots and the number added so far. Only shown
    // awards raise `filled`, so skipped ones leave no gap.
    NodePtr row;
    float step = 0;
    int filled = 0;
};

void addRowSlot(RowSlots& slots, const FundInfo& item, double count,
                const std::optional<std::string>& nameText,
                const std::optional<std::string>& countText) {
    auto slot = engine::Sprite::createWithSpriteFrameName(GlobalAnimation::kRowSlotFrame);
    // Raised before use, so the first slot sits one step in from the row's left end and not on it.
    ++slots.filled;
    slot->setPosition(slots.filled * slots.step, slots.row->getContentSize().height / 2);
    slots.row->addChild(slot);
    const engine::Size s = slot->getContentSize();

    auto icon = engine::Sprite::createWithSpriteFrameName(item.picName);
    icon->setPosition(s.width / 2, s.height / 2);
    icon->setScale(0.05f);
    icon->runAction(engine::ScaleTo::create(0.1, 1.0f));
    slot->addChild(icon);

    // A given countText replaces the number in every slot, as nameText replaces the item's own
    // name below.
    auto countLabel = engine::Label::createWithBMFont(
        GlobalAnimation::kRowCountFont, countText.value_or("x" + formatNumber(count)));
    countLabel->setPosition(s.width / 2, 0);
    slot->addChild(countLabel);

    auto name = engine::Label::createWithTTF(nameText.value_or(item.wuPinName),
                                             GlobalAnimation::kRowNameFont, 24);
    name->setTextColor(engine::Color4B(kRowNameColor, 255));
    name->setPosition(s.width / 2, -30);
    slot->addChild(name);
}

void fillRow(const NodePtr& root, const GlobalAnimation::AwardMap& awards,
             const std::optional<std::string>& nameText,
             const std::optional<std::string>& countText) {
    // A row 800 wide with three awards gives a step of 800 / 4 = 200 and slots at 200, 400 and
    // 600; if one award is skipped, the others stand at 200 and 400.
    RowSlots slots;
    slots.row = root->findChildByName("getaward_ani_dikuangbg_4");
    if (!slots.row) return;
    // Every entry takes its share of the row, also those not shown.
    slots.step =
        std::ceil(slots.row->getContentSize().width / static_cast<float>(awards.size() + 1));
    const auto& frames = engine::SpriteFrameCache::instance();
    for (const auto& [id, count] : awards) {
        auto n = count.toNumber();
        // Written as !(n > 0) so that NaN is dropped together with zero and negative counts.
        if (!n || !(*n > 0)) continue;
        const FundInfo* item = fundInfoConfig::get().find(Value(id));
        if (!item) continue;
        // Asked before the slot is built, since its icon is made from this frame. The item sheet
        // must be in the cache by now, which showGetAwardNewAni sees to.
        if (!frames.hasSpriteFrame(item->picName)) {
            callIfOffered(NoticeTargets::get().DataTrans.onTipToast,
                          std::string(GlobalAnimation::kMissingIconToast));
            continue;
        }
        addRowSlot(slots, *item, *n, nameText, countText);
    }
}

// ---- card types ----

struct DdzEffect {
    // The sheet and texture go to the frame cache; the name picks the layout file in ddz_ani/, so
    // "plane" loads ddz_ani/plane.csb.
    const char* sheet;
    const char* texture;
    const char* name;
    // GIVEN takes the caller's position or else the screen centre. ROCKET and CENTRE ignore that
    // position; ROCKET keeps the centre's x but uses a y of 360.
    enum class Place { GIVEN, ROCKET, CENTRE } place;
};

// An empty result makes showDDZAni show nothing. A sheet named here must also stand in ddzSheets,
// or its frames stay cached after the effect ends.
std::optional<DdzEffect> ddzEffectOf(const Value& cardType) {
    using P = DdzEffect::Place;
    if (cardType.isText() && cardType.text() == "spring")
        return DdzEffect{"chuntian.plist", "chuntian.png", "chuntian", P::CENTRE};
    if (!cardType.isNumber()) return std::nullopt;
    // The cast drops a fraction, so 4.7 is handled as 4.
    switch (static_cast<long long>(cardType.number())) {
        case 11:
        case 12:
            return DdzEffect{"feiji.plist", "feiji.png", "plane", P::GIVEN};
        case 14:
        case 15:
        case 17:
            return DdzEffect{"zhadan.plist", "zhadan.png", "zhadan", P::GIVEN};
        case 16:
            return DdzEffect{"wangzha.plist", "wangzhan.png", "wangzha", P::ROCKET};
        case 4:
            return DdzEffect{"lianduishunzi.plist", "lianduishunzi.png", "shunzi", P::GIVEN};
        case 5:
            return DdzEffect{"lianduishunzi.plist", "lianduishunzi.png", "liandui", P::GIVEN};
        case 100:
            return DdzEffect{"chuntian.plist", "chuntian.png", "chuntian", P::CENTRE};
        default:
            return std::nullopt;
    }
}

}  // namespace

// Shows text in a clipped box centred on x, y and scrolls it only when it is wider than the box.
// The box is found again by its node name, so a second call on the same parent replaces the first
// text.
void GlobalAnimation::createClipRoundText(const NodePtr& parent, float x, float y,
                                          const std::string& text, float fontSize,
                                          std::optional<engine::Color3B> color,
                                          std::optional<engine::Color3B> outlineColor,
                                          float boxWidth, float boxHeight, int mode) {
    if (!parent) return;
    if (auto old = parent->getChildByName("ClipNode")) {
        if (auto moving = old->getChildByName("MoveText")) moving->stopAllActions();
        parent->removeChild(old);
    }
    auto stencil = engine::DrawNode::create();
    // Drawn around the clip node's origin, which makes x, y the centre of the box and gives
    // scrollCycle its border at -w / 2.
    stencil->drawSolidRect({-boxWidth / 2, -boxHeight / 2}, {boxWidth / 2, boxHeight / 2},
                           {255, 255, 255, 255});
    auto clip = engine::ClippingNode::create(stencil);
    clip->setPosition(x, y);
    parent->addChild(clip, 0, "ClipNode");

    auto label = engine::Label::createWithTTF(text, kClipFont, fontSize);
    if (color) label->setTextColor(engine::Color4B(*color, 255));
    if (outlineColor) label->enableOutline(engine::Color4B(*outlineColor, 255), kClipOutline);
    label->setPosition(0, 0);
    clip->addChild(label, 0, "MoveText");

    const float width = label->getContentSize().width;
    if (width <= boxWidth) return;
    // The anchor moves to the left edge before the start position from scrollCycle is applied.
    label->setAnchorPoint({0, 0.5f});
    Vec2 start;
    auto cycle = scrollCycle(mode, width, boxWidth, start);
    label->setPosition(start);
    if (cycle) label->runAction(cycle);
}

// Shows one award, in award_image or, when a sheet is given, in award_stuff. With keep the pop-up
// stays until a button closes it; without keep it also goes by itself at the timeline's last
// frame, and that way out calls neither onOk nor onGet.
void GlobalAnimation::showGetAwardAni(const NodePtr& parent, const std::string& image,
                                      engine::ui::TextureResType imageKind,
                                      const std::string& awardName,
                                      const std::optional<std::string>& sheet, bool keep,
                                      std::function<void()> onOk, int buttonMode,
                                      std::function<void()> onGet, bool glow) {
    if (!parent) return;
    auto& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kAwardSheet, kAwardTexture);
    NodePtr root = screenLayout(kAwardLayout, screenCentre());
    parent->addChild(root);
    stretchMask(root);
    if (auto bg = root->getChildByName("Panel_bg")) {
        if (auto name = bg->getChildByName<engine::ui::Text>("award_name"))
            name->setString(awardName);
    }

    NodePtr sure = root->findChildByName("btn_sure");
    NodePtr get = root->findChildByName("btn_get");
    // Mode 1 shows btn_sure and any other value btn_get, so the two are not offered together.
    if (sure) sure->setVisible(buttonMode == 1);
    if (get) get->setVisible(buttonMode != 1);
    onRelease(get, closer(parent, root, std::move(onGet), kAwardSheet));
    onRelease(sure, closer(parent, root, std::move(onOk), kAwardSheet));

    auto awardImage = root->findChildByName<engine::ui::ImageView>("award_image");
    if (!sheet) {
        if (awardImage) awardImage->loadTexture(image, imageKind);
    } else {
        if (awardImage) awardImage->setVisible(false);
        frames.addSpriteFramesWithFile(*sheet);
        if (auto stuff = root->findChildByName<engine::ui::ImageView>("award_stuff")) {
            // The widget takes the frame's original size; a frame missing from the cache leaves
            // the size set by the layout.
            if (const auto* frame = frames.getSpriteFrameByName(image))
                stuff->setContentSize(frame->originalSize);
            stuff->setVisible(true);
            stuff->loadTexture(image, imageKind);
        }
    }

    std::weak_ptr<engine::Node> weakRoot = root;
    playOnce(root, kAwardLayout, [weakRoot, glow, keep] {
        auto popup = weakRoot.lock();
        if (!popup) return;
        // Each light turns once in four seconds, endlessly. Without keep the pop-up is removed in
        // this same call, so the glow is seen only with keep.
        if (glow) {
            for (const char* name : {"houfaguang", "tp_faguang_effect_1"}) {
                if (auto light = popup->findChildByName(name))
                    light->runAction(
                        engine::RepeatForever::create(engine::RotateBy::create(4, 360)));
            }
        }
        if (!keep) {
            popup->removeFromParent();
            engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kAwardSheet);
        }
    });
}

void GlobalAnimation::showGetAwardNewAni(const NodePtr& parent, const AwardMap& awards,
                                         std::optional<int> zOrder, std::function<void()> onOk,
                                         const std::optional<std::string>& nameText,
                                         const std::optional<std::string>& countText) {
    // An empty map opens nothing, but a map whose entries are all skipped by fillRow still opens
    // the pop-up.
    if (!parent || awards.empty()) return;
    auto& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kRowSheet, kRowTexture);
    frames.addSpriteFramesWithFile(kItemSheet, kItemTexture);
    NodePtr root = screenLayout(kRowLayout, screenCentre());
    if (zOrder)
        parent->addChild(root, *zOrder);
    else
        parent->addChild(root);
    stretchMask(root);
    if (auto image = root->findChildByName("award_image")) image->setVisible(false);
    // The button closes this pop-up, since its timeline loops without end. Only the row sheet is
    // released then; the item sheet stays cached.
    onRelease(root->findChildByName("btn_sure"), closer(parent, root, std::move(onOk), kRowSheet));

    fillRow(root, awards, nameText, countText);

    // The opening once, then its last part again and again.
    auto timeline = engine::LayoutLoader::createTimeline(kRowLayout);
    root->runAction(timeline);
    // The timeline stores this callback, so holding the timeline strongly in it would keep both
    // alive.
    std::weak_ptr<engine::ActionTimeline> weakTimeline = timeline;
    timeline->setLastFrameCallFunc([weakTimeline] {
        auto t = weakTimeline.lock();
        if (!t) return;
        // Cleared first, so that the looped part does not trigger this restart at its own last
        // frame.
        t->clearLastFrameCallFunc();
        t->gotoFrameAndPlay(kRowIntroEnd, kRowLoopEnd, true);
    });
    timeline->gotoFrameAndPlay(0, kRowIntroEnd, false);
}

// Released as a whole whenever a card-type effect ends, whichever effect it was.
const std::vector<std::string>& GlobalAnimation::ddzSheets() {
    static const std::vector<std::string> sheets{"feiji.plist", "zhadan.plist", "wangzha.plist",
                                                 "lianduishunzi.plist", "chuntian.plist"};
    return sheets;
}

// Plays one effect and clears it away at the last frame, so the caller keeps no handle. For card
// type 16 on a visible screen 1280 wide with its origin at 0, the layout is centred at 640, 360
// whatever `position` says.
void GlobalAnimation::showDDZAni(const NodePtr& parent, const Value& cardType,
                                 std::optional<Vec2> position) {
    if (!parent) return;
    auto effect = ddzEffectOf(cardType);
    if (!effect) return;
    const Vec2 centre = screenCentre();
    Vec2 at = position.value_or(centre);
    if (effect->place == DdzEffect::Place::ROCKET) at = {centre.x, 360};
    if (effect->place == DdzEffect::Place::CENTRE) at = centre;

    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(effect->sheet, effect->texture);
    const std::string file = std::string("ddz_ani/") + effect->name + ".csb";
    NodePtr root = screenLayout(file, at);
    parent->addChild(root);
    std::weak_ptr<engine::Node> weakRoot = root;
    playOnce(root, file, [weakRoot] {
        if (auto node = weakRoot.lock()) node->removeFromParent();
        for (const auto& sheet : ddzSheets())
            engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    });
}

}  // namespace core
