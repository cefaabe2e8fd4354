/*
 * Shows on the game table how far the player's points are from the next chest level and opens the
 * chest dialog on a press. create loads the level table before start reads it; start either hides
 * the node when there are no levels, or wires the press, draws once and sets the one-second timer
 * that redraws. Leaving the table stops the timer, removes the sprite frames and drops the shared
 * level table.
 */
#include "rewards/treasure/TreasureEntry.h"

#include <cmath>
#include <cstdio>

#include "common/RewardsUi.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hub/DataTransBuilders.h"
#include "rewards/treasure/DataTreasureMgr.h"
#include "rewards/treasure/TreasureLayer.h"

namespace rewards {
namespace {

constexpr const char* kTimerKey = "TreasureEntry.updateScoreInfo";

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

std::string withoutPointZero(std::string text) {
    // Meant for a number with one decimal and a unit: "2.0万" becomes "2万", while "1.6万" stays as
    // it is.
    for (size_t at = text.find(".0"); at != std::string::npos; at = text.find(".0"))
        text.erase(at, 2);
    return text;
}

std::string oneDecimal(double value, const char* unit) {
    // Even the largest int64_t gives only 92233720368.5 and the unit, well within the buffer.
    char text[48];
    std::snprintf(text, sizeof text, "%.1f%s", value, unit);
    return text;
}

}  // namespace

void TreasureEntry::loadModule() {
    if (DataTreasureMgr::isLoaded()) return;
    DataTreasureMgr::setTreasurePath(DataTreasureMgr::kTreasurePath);
    // Called for its side effect: it builds the table, which makes isLoaded true and later calls
    // of loadModule do nothing.
    DataTreasureMgr::getInstance();
}

std::shared_ptr<TreasureEntry> TreasureEntry::create(const engine::NodePtr& layout) {
    loadModule();
    auto entry = std::make_shared<TreasureEntry>();
    entry->setName("TreasureEntry");
    entry->layout_ = layout;
    if (layout) entry->addChild(layout);
    entry->start();
    return entry;
}

std::string TreasureEntry::numberToString(int64_t n) {
    if (n >= 100000000)
        return withoutPointZero(
            oneDecimal(std::floor(static_cast<double>(n) / 10000000) / 10, "亿"));
    // The floor is taken with one decimal digit still in the whole part, so "%.1f" has nothing
    // left to round up: 16999 gives 16, then 1.6, and 99999999 gives "9999.9万".
    if (n >= 10000)
        return withoutPointZero(oneDecimal(std::floor(static_cast<double>(n) / 1000) / 10, "万"));
    return std::to_string(n);
}

float TreasureEntry::progressPercent(int64_t points, int64_t score) {
    // Also keeps the division below from a zero score. Otherwise 150 points of 200 give 75,
    // negative points count as 0, and the result stops at 100.
    if (score <= 0) return 100;
    const double percent = static_cast<double>(std::max<int64_t>(points, 0)) / score * 100;
    return static_cast<float>(std::min(percent, 100.0));
}

engine::NodePtr TreasureEntry::child(const char* path) const {
    return common::RewardsUi::find(layout_, path);
}

void TreasureEntry::start() {
    const DataTreasureMgr& table = DataTreasureMgr::getInstance();
    if (table.levelCount() == 0) {
        setVisible(false);
        return;
    }
    active_ = true;
    if (auto panel = std::dynamic_pointer_cast<engine::ui::Widget>(child("panel"))) {
        panel->setTouchEnabled(true);
        auto* self = this;
        panel->addClickEventListener([self](engine::ui::Widget*) { self->onPressBtn(); });
    }
    updateScoreInfo();
    // The timer callback holds a plain pointer. life_ dies with the entry, so the expired weak
    // pointer tells the callback not to touch it.
    std::weak_ptr<int> alive = life_;
    auto* self = this;
    scheduler().scheduleForTarget(
        [self, alive](float) {
            if (!alive.expired()) self->updateScoreInfo();
        },
        this, kTimerKey, 1.0, engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
    hub::DataTransBuilders::get().onSend_GetNobleRewardReq(0);
}

bool TreasureEntry::timerRunning() const { return scheduler().isScheduled(kTimerKey, this); }

void TreasureEntry::updateScoreInfo() {
    // Without this check getInstance would build the table anew after unload had dropped it.
    if (!DataTreasureMgr::isLoaded()) return;
    const DataTreasureMgr& table = DataTreasureMgr::getInstance();
    const int n = table.levelCount();
    if (n == 0) return;
    // The entry shows the level to reach next: with three levels and level 1 reached it is 2, and
    // at the top it stays 3.
    const int next = std::min(table.getCurLevel() + 1, n);
    const TreasureConfig& level = *table.getConfigByIndex(next);
    common::RewardsUi::setText(child("panel/textName"), level.name);
    if (auto icon = std::dynamic_pointer_cast<engine::ui::ImageView>(child("panel/imgBoxIcon")))
        icon->loadTexture("TreasureIconBox" + std::to_string(next - 1) + ".png",
                          engine::ui::TextureResType::PLIST);
    // Points beyond the top level are cut off: with a top score of 5000, 7000 points show as 5000
    // of 5000.
    const int64_t points =
        std::min(core::UserInfo::getInstance().getIntegralFlow(), table.getMaxScore());
    common::RewardsUi::setText(child("panel/progressBg/textProScore"),
                               numberToString(points) + "/" + numberToString(level.score));
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(
            child("panel/progressBg/progressBar")))
        bar->setPercent(progressPercent(points, level.score));
}

void TreasureEntry::onPressBtn() {
    auto scene = common::RewardsUi::runningScene();
    auto games = scene ? scene->getChildByName("KelGameView") : nullptr;
    auto game =
        games ? games->getChildByTag(core::UserInfo::getInstance().cur_att_sessionid) : nullptr;
    if (!game) return;
    // The game client is found by the current session id as its tag; this name check keeps a
    // second press from stacking another dialog on it.
    if (game->getChildByName("treasureView")) return;
    game->addChild(TreasureLayer::create());
}

void TreasureEntry::onExit() {
    scheduler().unschedule(kTimerKey, this);
    active_ = false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    // The folder must be copied before unload, which clears the string this reference points to,
    // because the frame names below are built from it.
    const std::string folder = DataTreasureMgr::G_TreasurePath();
    for (const char* sheet : kSheets) frames.removeSpriteFramesFromFile(folder + sheet + ".plist");
    frames.removeSpriteFrameByName(folder + kNobleDigits);
    frames.removeSpriteFrameByName(kNobleDigits);
    DataTreasureMgr::unload();
    engine::Node::onExit();
}

}  // namespace rewards
