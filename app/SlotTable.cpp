#include "app/SlotTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "bridge/UserCenterHooks.h"
#include "bridge/help.h"
#include "common/PlatformBusiness.h"
#include "common/mjhall_safeBox.h"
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
#include "shop/ShopNeighbours.h"
#include "shop/ShopOffers.h"
#include "shop/mjhall_shop_web.h"

namespace app {

// The client is assembled from the boot chain's own types and services.
using namespace core;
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

// Each row: the slot, then the subsystem's function that fills it; the line
// above a row names who calls the slot.

void fillHubSlots(App& app) {
    auto* dataTrans = app.find<hub::DataTrans>();
    if (!dataTrans) return;
    hub::LogonLayerParts& logon = hub::LogonLayerParts::get();
    hub::DataTransWeb::Screens& web = hub::DataTransWeb::getInstance().screens;

    // The hub's tips show in its tip dialog: every DataTrans::onTip.
    dataTrans->setTipPresenter(std::make_unique<hub::TipDialogPresenter>());
    // made by DataTrans::onPlazaStart
    dataTrans->setHallControllerFactory(hall::offers::hallController);
    // made by LogonLayer::onCreate
    logon.MarqueeText = hall::offers::MarqueeText;
    // opened by LogonLayer::showUpdate
    logon.common_update_tips = hall::offers::common_update_tips;
    // opened by LogonLayer::wireCustomerService
    logon.mjhall_web = hall::offers::mjhall_web;
    // opened by DataTransWebForwards::onServiceBulletins
    web.serviceBulletins = hall::offers::serviceBulletins;
    // opened by DataTransWeb::getistakereward
    web.returningReward = hall::offers::returningReward;
}

void fillWebViewSlot(App&) { hub::LogonLayerParts::get().mjhall_web = hall::offers::mjhall_web; }

void fillScreenSlots() {
    hall::PlazaNeighbours& plaza = hall::PlazaNeighbours::get();
    NoticeTargets& notices = NoticeTargets::get();

    // ---- the shop ----
    // opened by mjhall_landScape::openShop, the shop buttons of mjhall_gameLayer and
    // mjhall_rooms_layer (ontouch_event), match::GuideDialog::onBuy and
    // MatchRoomNewList::wireControls
    plaza.mjhall_shop = shop::offers::mjhall_shop;
    // called by mjhall_landScape::refreshFundInfo
    plaza.mjhall_shop_refreshFundInfo = shop::offers::mjhall_shop_refreshFundInfo;
    // called by mjhall_landScape::onTurnToWeekCard
    plaza.mjhall_shop_onTurnToWeekCard = shop::offers::mjhall_shop_onTurnToWeekCard;
    // opened by mjhall_landScape::onFirstPay
    plaza.mjhall_firstGift = shop::offers::mjhall_firstGift;
    // called by mjhall_landScape::refreshFirstPay
    plaza.mjhall_firstGift_updatePageView = shop::offers::mjhall_firstGift_updatePageView;
    // opened by PlazaView's openChargeGift (relief replies)
    plaza.redBag_chargeGift = shop::offers::redBag_chargeGift;
    // opened by PlazaView's openShop (relief replies)
    plaza.redBag_shop = shop::offers::redBag_shop;
    // called by mjhall_landScape::hall_requestGoodstabs
    plaza.requestGoodstabs = common::PlatformBusiness::requestGoodstabs;
    // opened by DataTransWebForwards::onMarketClick
    hub::DataTransWeb::getInstance().screens.market = shop::offers::market;

    // ---- the personal centre ----
    // opened by LogonUI::touchEvent and the host notice's forgetPassword (onresult)
    notices.screens.hall_new_login_forgetpassword = personal::offers::hall_new_login_forgetpassword;
    // called by the host notice's h5GameAction (onresult)
    notices.screens.resumeBackgroundMusic = resumeBackgroundMusic;
    // opened by the user centre's checkPopVertify
    bridge::UserCenterHooks::get().openVerifyForm = personal::offers::openVerifyForm;
    // opened by ShopAddressForm::openPicker
    shop::ShopNeighbours::get().redBag_pickerview = personal::offers::redBag_pickerview;
    // opened by mjhall_landScape::onFreshMailData
    plaza.mjhall_email = personal::offers::mjhall_email;
    // called by mjhall_landScape::onFreshMailData
    plaza.mjhall_email_refreshData = personal::offers::mjhall_email_refreshData;
    // made by mjhall_landScape::addSafeBox
    plaza.mjhall_safeBox = personal::offers::mjhall_safeBox;
    // called by PlazaView's showUsedCardIcon
    plaza.myCard_getIcon = personal::offers::myCard_getIcon;
    // opened by mjhall_landScape::ontouch_event
    plaza.hall_new_grzx = personal::offers::hall_new_grzx;
    // opened by mjhall_landScape::onPocketClick, mjhall_rooms_layer::onPocketClick and
    // MatchRoomNewList::openBag
    plaza.mjhall_pocket = personal::offers::mjhall_pocket;
    // opened by mjhall_landScape::checkFudaiRealGift
    plaza.hall_new_fudaiDlg = personal::offers::hall_new_fudaiDlg;
    // opened by mjhall_landScape::onVertifyClick and mjhall_landScape::openTaskPage
    plaza.redBag_verifyID = personal::offers::redBag_verifyID;
    // opened by mjhall_landScape::openTaskPage (task jump 90001)
    plaza.redBag_bindPhone = personal::offers::redBag_bindPhone;

    // ---- the bridge's help, for the personal centre's safe box and SMS button ----
    // called by the host notice's refreshSafebox (onresult)
    notices.help.setSafeboxResult = setSafeboxResult;
    // called by SmsCodeSender::request and the gate list's gateRequest
    notices.help.getModelID = getModelID;

    // ---- the activities and rewards ----
    // opened by mjhall_landScape::onGetPanicBuyingListRsp
    plaza.mjhall_active = rewards::offers::mjhall_active;
    // no caller in this client
    plaza.mjhall_active_SpringDay = rewards::offers::mjhall_active_SpringDay;
    // opened by mjhall_landScape::onGetSignData
    plaza.mjhall_loginGift = rewards::offers::mjhall_loginGift;
    // opened by mjhall_landScape::onNewSevenGift
    plaza.mjhall_newUserSevenGift = rewards::offers::mjhall_newUserSevenGift;
    // no caller in this client
    plaza.mjhall_onlineGift = rewards::offers::mjhall_onlineGift;
    // opened by mjhall_landScape::popXinShou
    plaza.mjhall_xinshouGift = rewards::offers::mjhall_xinshouGift;
    // made by mjhall_landScape::addOverlays, MatchRoomNewList::openVouchers and
    // hall_new_grzx::onClickaddQuan
    plaza.mjhall_activity_pc = rewards::offers::mjhall_activity_pc;
    // opened by mjhall_landScape::ontouch_event
    plaza.mjhall_nobleLayer = rewards::offers::mjhall_nobleLayer;
    // called by mjhall_landScape::nobleClick
    plaza.mjhall_nobleLayer_setInfo = rewards::offers::mjhall_nobleLayer_setInfo;
    // opened by PlazaView's openReviveTasks (relief replies)
    plaza.redBag_activity = rewards::offers::redBag_activity;
    // opened by PromoterOpeners::openShare
    promoter::PromoterNeighbours::get().mjhall_activity_pc = rewards::offers::mjhall_activity_pc;
    // made by redBag_UIglobal::ShowTaskView
    redBag_UIglobal::hooks().createTaskCentre = rewards::offers::createTaskCentre;

    // ---- the promoter centre ----
    // opened by mjhall_landScape::ontouch_event
    plaza.LayerTGMain = promoter::offers::LayerTGMain;
    // called by mjhall_landScape::onExit
    plaza.DataSpreaderMgr_reset = promoter::offers::DataSpreaderMgr_reset;

    // ---- the matches ----
    // made by DataTrans::showGuideDialog
    hub::DataTrans::getInstance().setGuideDialogFactory(match::offers::GuideDialog);
    // asked by mjhall_landScape::onClickRoom and MatchRoomNewList::onClickRoom
    plaza.isCanEnterNormal = match::offers::isCanEnterNormal;
    // asked by mjhall_landScape::onClickRoom and MatchRoomNewList::onClickRoom
    plaza.isCanEnterMatch = match::offers::isCanEnterMatch;
    // opened by mjhall_landScape::pushRoomsScene
    plaza.MatchRoomNewList = match::offers::MatchRoomNewList;
    // opened by mjhall_landScape::showSignDetail
    plaza.redBag_matchSignDetailView = match::offers::redBag_matchSignDetailView;
    // no caller in this client
    plaza.RankLayer = match::offers::RankLayer;
    // no caller in this client
    plaza.redBag_mailLayer = match::offers::redBag_mailLayer;

    // Left empty in this client, so the callers go on without them:
    // plaza.isFirstCharge, plaza.common_layer_share and the rest of
    // notices.help.
}

// ---- screens the hall finds again by child name and talks to through the
// interfaces of hall/*Target.h: the class of each subsystem that answers ----
static_assert(std::is_base_of_v<hall::SafeBoxTarget, common::mjhall_safeBox>);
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

}  // namespace app
