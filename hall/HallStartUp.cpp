/*
 * Does the hall's work at each entry and takes back what must not outlast the stay.
 * sendStartUpRequests is the way in: it resets the user's task ids, starts the music, sends the
 * requests, calls startTimers and last opens a task centre that was asked for earlier.
 * closeClockScheduler and stopMusic undo the two lasting effects, the timers and the music. The
 * flags in the object record what is running, so that a second entry neither restarts the track
 * nor schedules a timer twice.
 */
#include "hall/HallStartUp.h"

#include <functional>
#include <string>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunSound.h"
#include "core/UserInfo.h"
#include "engine/AudioEngine.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
bridge::help& help() { return bridge::help::getInstance(); }
bool windows() { return core::App::get().globals().isWindows(); }

constexpr const char* kOnlineClockKey = "onlineTaskClock";
constexpr const char* kFuDaiClockKey = "FuDaiCountDownTime";
constexpr const char* kBackgroundMusic = "sound/bgmusic.mp3";

}  // namespace

void HallStartUp::sendStartUpRequests() {
    // Both ids go back to 0 before any request below, so that values left from earlier use do not
    // carry over into this entry.
    user().task_page_id = 0;
    user().task_plan_id = 0;
    core::refreshMusicSetting();
    help().setFishGameId(0);
    core::setEventPage("mjhall_landScape");
    // The flag keeps a running track from starting over at a second entry. When the file is
    // missing the flag stays false, so the next entry looks for it again.
    if (!musicStarted_ &&
        engine::FileUtils::getInstance().isFileExist(
            engine::FileUtils::getInstance().fullPathForFilename(kBackgroundMusic))) {
        engine::AudioEngine::getInstance().playBackgroundMusic(kBackgroundMusic, true);
        musicStarted_ = true;
    }
    // Each request is a callback of its own: one that cannot be made (a
    // build without the web API's settings) leaves the others and the
    // hall's entry as they are.
    auto later = [this](const std::string& what, std::function<void(mjhall_landScape&)> fn) {
        // fn is borrowed by reference and the name is a temporary string: both hold only while
        // guarded runs the body before it returns.
        engine::guarded(("mjhall_landScape " + what).c_str(), [this, &fn] { fn(hall_); });
    };
    auto web = []() -> hub::DataTransWeb& { return hub::DataTransWeb::getInstance(); };
    later("getUserInfo", [web](mjhall_landScape&) { web().getUserInfo(); });
    later("getistakereward", [web](mjhall_landScape&) { web().getistakereward(); });
    // These five are left out altogether while the host flag is set; the requests before and after
    // this block do not depend on it.
    if (!core::isHostReviewFlag()) {
        later("redBagFirstGetReq", [web](mjhall_landScape&) { web().redBagFirstGetReq(); });
        later("requestMyInfo", [web](mjhall_landScape&) { web().requestMyInfo(); });
        later("checkXinShouGift", [](mjhall_landScape& hall) { hall.checkXinShouGift(); });
        later("requestFirstPayLevel", [web](mjhall_landScape&) { web().requestFirstPayLevel(); });
        later("requestMatchPackage", [web](mjhall_landScape&) { web().requestMatchPackage(); });
    }
    const auto builders = hub::DataTransBuilders::get();
    builders.getDateGuideStep(726);
    builders.getDateGuideStep(516);
    later("getLoginNum", [](mjhall_landScape&) { bridge::getLoginNum(); });
    builders.onSend_GetNobleRewardReq(0);
    builders.onSend_QueryFundReq();
    hall_.UpdateFaceFrom_BrimoSDK();
    hall_.reqForTaskData();
    // Windows asks for the face here and sends no lucky bag request, which matches startTimers: it
    // starts no lucky bag countdown there either.
    if (windows())
        hall_.UpdateFaceFromWx();
    else
        later("onFuDaiRequest", [](mjhall_landScape& hall) { hall.onFuDaiRequest(); });
    startTimers();
    // The flag is cleared before the click runs, so one wish opens the task centre once, even if
    // the click should lead back here.
    if (taskShowPending) {
        taskShowPending = false;
        hall_.onTaskClick();
    }
    later("default_rollMsg", [](mjhall_landScape& hall) { hall.default_rollMsg(); });
    later("hall_requestGoodstabs", [](mjhall_landScape& hall) { hall.hall_requestGoodstabs(); });
}

// May be called again while the timers run: each flag lets its timer be scheduled only when it is
// not running, and closeClockScheduler is what clears them.
void HallStartUp::startTimers() {
    // Both timers belong to the screen: they end when it leaves the stage
    // and cannot outlive it.
    if (!windows() && !fuDaiCountdownRuns_) {
        fuDaiCountdownRuns_ = true;
        hall_.schedule([this](float) { hall_.fuDaiTick(); }, mjhall_landScape::kFuDaiTickSeconds,
                       kFuDaiClockKey);
    }
    if (!onlineClockRuns_) {
        onlineClockRuns_ = true;
        // With 5 gifts, level 5 keeps the clock and level 6 ends it; with an empty list level 1
        // already ends it. The end goes through closeClockScheduler, so the lucky bag's countdown
        // stops along with this clock.
        hall_.schedule(
            [this](float) {
                // Every online gift taken: nothing is left to count down to.
                if (static_cast<int>(user().getOnlineTaskItems().size()) <
                    user().onlineTaskCurLevel)
                    closeClockScheduler();
            },
            mjhall_landScape::kOnlineTaskSeconds, kOnlineClockKey);
    }
}

// Stops both timers, whichever of them was the reason. The cleared flags let startTimers schedule
// them again; a second call finds them false and unschedules nothing.
void HallStartUp::closeClockScheduler() {
    if (onlineClockRuns_) hall_.unschedule(kOnlineClockKey);
    onlineClockRuns_ = false;
    if (!windows() && fuDaiCountdownRuns_) hall_.unschedule(kFuDaiClockKey);
    fuDaiCountdownRuns_ = false;
}

void HallStartUp::stopMusic() {
    engine::AudioEngine::getInstance().stopBackgroundMusic();
    // Left true, this flag would keep the next entry silent.
    musicStarted_ = false;
}

}  // namespace hall
