#include "app/SlotTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "bridge/UserCenterHooks.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunSound.h"
#include "core/NoticeTargets.h"
#include "core/redBag_UIglobal.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "hall/HallOffers.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/NobleLayerTarget.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RewardsTargets.h"
#include "hall/SafeBoxTarget.h"
#include "hall/TaskCentreTarget.h"
#include "hall/WebPageTarget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "hub/LogonLayerParts.h"
#include "hub/TipDialogPresenter.h"
#include "match/MatchOffers.h"
#include "match/MatchRankWeb.h"
#include "match/redBag_matchSignDetailView.h"
#include "personal/PersonalOffers.h"
#include "personal/mjhall_safeBox.h"
#include "promoter/PromoterNeighbours.h"
#include "promoter/PromoterOffers.h"
#include "rewards/RewardsOffers.h"
#include "rewards/mjhall_active.h"
#include "rewards/mjhall_active_SpringDay.h"
#include "rewards/mjhall_activity_pc.h"
#include "rewards/mjhall_loginGift.h"
#include "rewards/mjhall_newUserSevenGift.h"
#include "rewards/mjhall_nobleLayer.h"
#include "rewards/mjhall_onlineGift.h"
#include "rewards/mjhall_renwu.h"
#include "rewards/mjhall_xinshouGift.h"
#include "rewards/redBag_activity.h"
#include "rewards/redBag_renwu.h"
#include "shop/PlatformBusiness.h"
#include "shop/ShopNeighbours.h"
#include "shop/ShopOffers.h"
#include "shop/mjhall_shop_web.h"

namespace core {
namespace {

// The bridge's answers to the brand SDK's safe-box panel and the device id
// of the shared SMS button.
void setSafeboxResult(int code, std::int64_t gameScore, std::int64_t bankScore,
                      const std::string& message) {
    bridge::help::getInstance().setSafeboxResult(code, gameScore, bankScore, message);
}
std::string getModelID() { return bridge::help::getInstance().getModelID(); }

// The hall's background music again, after a web game that stopped it has
// closed.
void resumeBackgroundMusic() {
    constexpr const char* kMusic = "sound/bgmusic.mp3";
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!audio.isBackgroundMusicPlaying() && files.isFileExist(files.fullPathForFilename(kMusic)))
        audio.playBackgroundMusic(kMusic, true);
    refreshMusicSetting();
}

}  // namespace

// Each row: the slot, then the subsystem's function that fills it.

void fillHubSlots(App& app) {
    auto* dataTrans = app.find<hub::DataTrans>();
    if (!dataTrans) return;
    hub::LogonLayerParts& logon = hub::LogonLayerParts::get();
    hub::DataTransWeb::Screens& web = hub::DataTransWeb::getInstance().screens;

    // The hub's tips show in its tip dialog.
    dataTrans->setTipPresenter(std::make_unique<hub::TipDialogPresenter>());
    dataTrans->setHallControllerFactory(hall::offers::hallController);
    logon.MarqueeText = hall::offers::MarqueeText;
    logon.common_update_tips = hall::offers::common_update_tips;
    logon.mjhall_web = hall::offers::mjhall_web;
    web.serviceBulletins = hall::offers::serviceBulletins;
    web.returningReward = hall::offers::returningReward;
}

void fillWebViewSlot(App&) { hub::LogonLayerParts::get().mjhall_web = hall::offers::mjhall_web; }

void fillScreenSlots() {
    hall::PlazaNeighbours& plaza = hall::PlazaNeighbours::get();
    NoticeTargets& notices = NoticeTargets::get();

    // ---- the shop ----
    plaza.mjhall_shop = shop::offers::mjhall_shop;
    plaza.mjhall_shop_refreshFundInfo = shop::offers::mjhall_shop_refreshFundInfo;
    plaza.mjhall_firstGift = shop::offers::mjhall_firstGift;
    plaza.mjhall_firstGift_updatePageView = shop::offers::mjhall_firstGift_updatePageView;
    plaza.redBag_chargeGift = shop::offers::redBag_chargeGift;
    plaza.redBag_shop = shop::offers::redBag_shop;
    plaza.requestGoodstabs = shop::PlatformBusiness::requestGoodstabs;
    hub::DataTransWeb::getInstance().screens.market = shop::offers::market;

    // ---- the personal centre ----
    notices.screens.hall_new_login_forgetpassword = personal::offers::hall_new_login_forgetpassword;
    notices.screens.resumeBackgroundMusic = resumeBackgroundMusic;
    bridge::UserCenterHooks::get().openVerifyForm = personal::offers::openVerifyForm;
    shop::ShopNeighbours::get().redBag_pickerview = personal::offers::redBag_pickerview;
    plaza.mjhall_email = personal::offers::mjhall_email;
    plaza.mjhall_email_refreshData = personal::offers::mjhall_email_refreshData;
    plaza.mjhall_safeBox = personal::offers::mjhall_safeBox;
    plaza.myCard_getIcon = personal::offers::myCard_getIcon;
    plaza.hall_new_grzx = personal::offers::hall_new_grzx;
    plaza.mjhall_pocket = personal::offers::mjhall_pocket;
    plaza.hall_new_fudaiDlg = personal::offers::hall_new_fudaiDlg;
    plaza.redBag_verifyID = personal::offers::redBag_verifyID;
    plaza.redBag_bindPhone = personal::offers::redBag_bindPhone;

    // ---- the bridge's help, for the personal centre's safe box and SMS button ----
    notices.help.setSafeboxResult = setSafeboxResult;
    notices.help.getModelID = getModelID;

    // ---- the activities and rewards ----
    plaza.mjhall_active = rewards::offers::mjhall_active;
    plaza.mjhall_active_SpringDay = rewards::offers::mjhall_active_SpringDay;
    plaza.mjhall_loginGift = rewards::offers::mjhall_loginGift;
    plaza.mjhall_newUserSevenGift = rewards::offers::mjhall_newUserSevenGift;
    plaza.mjhall_onlineGift = rewards::offers::mjhall_onlineGift;
    plaza.mjhall_xinshouGift = rewards::offers::mjhall_xinshouGift;
    plaza.mjhall_activity_pc = rewards::offers::mjhall_activity_pc;
    plaza.mjhall_nobleLayer = rewards::offers::mjhall_nobleLayer;
    plaza.mjhall_nobleLayer_setInfo = rewards::offers::mjhall_nobleLayer_setInfo;
    plaza.redBag_activity = rewards::offers::redBag_activity;
    promoter::PromoterNeighbours::get().mjhall_activity_pc = rewards::offers::mjhall_activity_pc;
    redBag_UIglobal::hooks().createTaskCentre = rewards::offers::createTaskCentre;

    // ---- the promoter centre ----
    plaza.LayerTGMain = promoter::offers::LayerTGMain;
    plaza.DataSpreaderMgr_reset = promoter::offers::DataSpreaderMgr_reset;

    // ---- the matches ----
    hub::DataTrans::getInstance().setGuideDialogFactory(match::offers::GuideDialog);
    plaza.isCanEnterNormal = match::offers::isCanEnterNormal;
    plaza.isCanEnterMatch = match::offers::isCanEnterMatch;
    plaza.MatchRoomNewList = match::offers::MatchRoomNewList;
    plaza.redBag_matchSignDetailView = match::offers::redBag_matchSignDetailView;
    plaza.RankLayer = match::offers::RankLayer;
    plaza.redBag_mailLayer = match::offers::redBag_mailLayer;

    // Left empty in this client, so the callers go on without them:
    // plaza.isFirstCharge, plaza.common_layer_share and the rest of
    // notices.help.
}

// ---- screens the hall finds again by child name and talks to through the
// interfaces of hall/*Target.h: the class of each subsystem that answers ----
static_assert(std::is_base_of_v<hall::SafeBoxTarget, personal::mjhall_safeBox>);
static_assert(std::is_base_of_v<hall::NobleLayerTarget, rewards::mjhall_nobleLayer>);
static_assert(std::is_base_of_v<hall::TaskCentreTarget, rewards::mjhall_renwu>);
static_assert(std::is_base_of_v<hall::TaskCentreTarget, rewards::redBag_renwu>);
static_assert(std::is_base_of_v<hall::LoginGiftTarget, rewards::mjhall_loginGift>);
static_assert(std::is_base_of_v<hall::NewUserSevenGiftTarget, rewards::mjhall_newUserSevenGift>);
static_assert(std::is_base_of_v<hall::OnlineGiftTarget, rewards::mjhall_onlineGift>);
static_assert(std::is_base_of_v<hall::XinshouGiftTarget, rewards::mjhall_xinshouGift>);
static_assert(std::is_base_of_v<hall::ActivityPcTarget, rewards::mjhall_activity_pc>);
static_assert(std::is_base_of_v<hall::SpringDayTarget, rewards::mjhall_active_SpringDay>);
static_assert(std::is_base_of_v<hall::ActiveViewTarget, rewards::mjhall_active>);
static_assert(std::is_base_of_v<hall::RedBagActivityTarget, rewards::redBag_activity>);
static_assert(std::is_base_of_v<hall::MatchSignDetailTarget, match::redBag_matchSignDetailView>);
static_assert(std::is_base_of_v<hall::WebPageTarget, match::MatchRankWeb>);
static_assert(std::is_base_of_v<hall::WebPageTarget, shop::mjhall_shop_web>);
// hall::TaskPushTarget and hall::TarnRoomsLayerTarget are answered by the
// screens of downloaded games.

// Filled by the services themselves as they are created, and emptied as
// they end, so they follow the service's lifetime: the hub's calls of
// core::NoticeTargets::DataTrans, core::TipSink and
// bridge::ScreenShareHooks (hub::DataTrans), and core::NoticeTargets::UCE
// (bridge::UCE).

}  // namespace core
