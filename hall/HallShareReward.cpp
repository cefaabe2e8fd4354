/*
 * Carries a share from the host's report to its award. setSharePercent decides beforehand whether
 * the next share counts, onWxShareSuccess gives the result a second later and claims the task's
 * award, and afterShareAward closes the panel and plays the gold animation. The decision lives in
 * the App's ShareChance and the last share's date in UserDefault, while two pending flags hold
 * back repeated reports and claims.
 */
#include "hall/HallShareReward.h"

#include <cstdio>
#include <optional>
#include <string>

#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/FundId.h"
#include "core/GlobalAnimation.h"
#include "core/Random.h"
#include "core/UserInfo.h"
#include "core/eventConfig.h"
#include "engine/UserDefault.h"
#include "hall/HallCommon/common_layer_share.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
bridge::help& help() { return bridge::help::getInstance(); }

// The cast is unchecked, so the pointer passed in must have been taken from the hall screen; null
// once that is gone.
std::shared_ptr<mjhall_landScape> lockHall(const std::weak_ptr<engine::Node>& weak) {
    return std::static_pointer_cast<mjhall_landScape>(weak.lock());
}

// Whether the next reported share counts; drawn at each app configuration.
struct ShareChance {
    bool g_is_share_successed = true;
};
ShareChance& shareChance() { return core::App::get().lazy<ShareChance>(); }

// The format has to take three ints: year, month, day. "%04d-%02d-%02d" fills ten characters and
// the terminator, well within the 16.
std::string today(const char* format) {
    const core::LocalTime t = core::Clock::current().toLocal(core::Clock::current().nowSeconds());
    char text[16];
    std::snprintf(text, sizeof text, format, t.year, t.month, t.day);
    return text;
}

// The user's id is part of the key, so accounts on one device keep separate dates.
std::string lastShareKey() {
    return mjhall_landScape::kLastShareKey + std::to_string(user().getUserID());
}

}  // namespace

bool HallShareReward::shareCounts() { return shareChance().g_is_share_successed; }

void HallShareReward::setSharePercent() {
    ShareChance& chance = shareChance();
    const std::string last = engine::UserDefault::getInstance().getStringForKey(lastShareKey(), "");
    // A share already reported today, whatever its result, makes the next one count without a
    // draw.
    if (last == today("%04d-%02d-%02d")) {
        chance.g_is_share_successed = true;
        return;
    }
    // From 0.01 to 100.00 in steps of a hundredth, to compare with a percentage.
    const double draw = static_cast<double>(core::Random::current().between(1, 10000)) / 100.0;
    const auto configured = user().appConfig.find("brimogameshare");
    const std::optional<double> percent = configured == user().appConfig.end()
                                              ? std::nullopt
                                              : core::Value(configured->second).toNumber();
    // The setting is the chance that a share does not count: at 30 a draw of 25.00 fails and one
    // of 45.00 counts. At 0 no draw is low enough to fail, and a missing or unreadable setting
    // lets the share count.
    chance.g_is_share_successed = !(percent && draw <= *percent);
}

// A report counts only while the share panel is open; without a panel the cast gives null and the
// report is ignored.
void HallShareReward::onWxShareSuccess() {
    auto* panel = dynamic_cast<common_layer_share*>(hall_.shareView());
    if (!panel || !panel->isShowShare) return;
    panel->setBtnVis(true, true);
    // The host may report one share twice; it is one share.
    if (shareResultPending_) return;
    shareResultPending_ = true;
    hall_.scheduleOnce(
        [this](float) {
            // Cleared first, because the failed branch returns early and would otherwise block
            // later reports.
            shareResultPending_ = false;
            engine::UserDefault::getInstance().setStringForKey(lastShareKey(),
                                                               today("%04d-%02d-%02d"));
            const auto* events = core::eventConfig::get().record("global_EventId_fx_failed");
            if (!shareChance().g_is_share_successed) {
                help().eventWithId_Ex(events);
                // A failed draw costs one share only; the next counts until setSharePercent draws
                // again.
                shareChance().g_is_share_successed = true;
                hub::DataTrans::getInstance().onTipToast(mjhall_landScape::kShareFailedToast);
                return;
            }
            help().eventWithId_Ex(core::eventConfig::get().record("global_EventId_fx_successed"));
            hub::DataTrans::getInstance().onTipToast(mjhall_landScape::kShareDoneToast);
            // Without a share task there is nothing to claim, and the toast is all the player
            // gets.
            if (user().shareTaskID > 0) claimShareAward();
        },
        1, "shareResult");
}

void HallShareReward::claimShareAward() {
    // One claim until its answer: the award is the share task's, once.
    if (shareClaimPending_) return;
    shareClaimPending_ = true;
    hub::DataTransBuilders::get().onSend_DrawTaskSystemGiftReq(user().shareTaskID);
    // Frees the claim after the delay, so that a request without an answer does not block later
    // claims for good.
    hall_.scheduleOnce([this](float) { shareClaimPending_ = false; }, core::Loading::kDelaySeconds,
                       "shareClaimTimeOut");
}

void HallShareReward::afterShareAward() {
    auto* panel = dynamic_cast<common_layer_share*>(hall_.shareView());
    if (!panel || !panel->isShowShare) return;
    panel->hide();
    const std::string key =
        std::to_string(user().getUserID()) + mjhall_landScape::kFirstShareAwardKey;
    // The amount is read from the user's own key; with none stored or 0 the panel just closes,
    // with no animation.
    const int gold = engine::UserDefault::getInstance().getIntegerForKey(key, 0);
    if (gold <= 0) return;
    std::weak_ptr<engine::Node> weak = hall_.shared_from_this();
    core::GlobalAnimation::showGetAwardNewAni(
        hall_.shared_from_this(), {{std::to_string(core::kFundCoins), core::Value(gold)}},
        std::nullopt, [weak] {
            // The hall may be gone by the time this runs, so it is locked anew before it asks for
            // its task data.
            if (auto self = lockHall(weak)) self->reqForTaskData();
        });
}

}  // namespace hall
