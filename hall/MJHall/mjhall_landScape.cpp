#include "hall/MJHall/mjhall_landScape.h"

#include <algorithm>
#include <any>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunText.h"
#include "core/MailRecord.h"
#include "core/NetSprite.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/HallCommon/common_layer_share.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "hall/MarqueeText.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/PlazaNeighbours.h"
#include "hall/SafeBoxTarget.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

}  // namespace

std::shared_ptr<mjhall_landScape> mjhall_landScape::create() {
    auto screen = core::CXUiViewBase::create<mjhall_landScape>("");
    screen->setName("mjhall_landScape");
    return screen;
}

engine::NodePtr mjhall_landScape::top(const std::string& name) const { return topBar_.top(name); }

void mjhall_landScape::onCreate() {
    mjhall_nodeItem::loadHallSheets();
    PersonalGameList.clear();
    init_touch();
    if (GamePageView) GamePageView->setScrollBarEnabled(false);
    if (GameScrollView) GameScrollView->setScrollBarEnabled(false);
    // Asked right after the screen is built, as a callback of its own: a web
    // request that cannot be made (a build without its web-API settings)
    // must not keep the hall from showing.
    scheduleOnce([](float) { hub::DataTransWeb::getInstance().requestIdentify(); }, 0,
                 "requestIdentify");
    wireTopBar();
    wireLeftColumn();
    wireBottomBar();
    addOverlays();
    panels_.savePositions();
    enableAdaptImageBgFor1024();
    IphoneXSRPos();
    refreshFundInfo();
    ReFrshUserInfo();
    addMarquees();
    checkGameSpecialDeal();
    baiduChannelHide();
    initTanChuKuangUI();
    // App-Store channels sign in to the user centre here: its tokens come
    // from the login reply's account and password (the host's own notice
    // does it on the other channels).
    if (core::IsAppStoreChannel())
        scheduleOnce(
            [](float) {
                const auto extra = user().getMoreUserInfo().extra_info();
                bridge::getAccessToken(extra.account(), extra.login_pass());
            },
            0, "getAccessToken");
}

void mjhall_landScape::addOverlays() {
    loading = core::Loading::create();
    loading->setName("loading");
    loading->setCallBack([this] { unLockTouch(); });
    addChild(loading, 10002);
    mjhall_loading = core::Loading::create();
    mjhall_loading->setName("mjhall_loading");
    addChild(mjhall_loading, 10002);
    bLock = false;
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    // The hall's own share panel unless the assembly gives another.
    engine::NodePtr share = neighbours && neighbours->common_layer_share
                                ? neighbours->common_layer_share()
                                : common_layer_share::create();
    if (share) {
        share->setName("shareLayer");
        share->setVisible(false);
        addChild(share, 99);
    }
    if (neighbours && neighbours->mjhall_activity_pc)
        if (auto panel = neighbours->mjhall_activity_pc()) {
            panel->setName("mjhall_activity_pc");
            panel->setVisible(false);
            addChild(panel);
        }
    isHit = false;
}

// The safe box is a large dialog that most visits never open: it is built
// the first time the player asks for it and then kept, hidden between uses.
engine::NodePtr mjhall_landScape::addSafeBox() {
    if (auto box = engine::Node::getChildByName(kSafeBoxName)) return box;
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_safeBox) return nullptr;
    engine::NodePtr box = neighbours->mjhall_safeBox();
    if (!box) return nullptr;
    box->setName(kSafeBoxName);
    box->setVisible(false);
    addChild(box);
    safeBox_ = box;
    safeBoxNode_ = box.get();
    safeBoxTarget_ = dynamic_cast<SafeBoxTarget*>(box.get());
    // Built after the balances came: it draws them now, later replies redraw it.
    if (auto target = safeBox()) target->refreshSafeBoxGold();
    return box;
}

void mjhall_landScape::addMarquees() { marquees_.addMarquees(*this); }

// Only addSafeBox makes the child "safeBox": the one it made, while it is
// still this screen's child, needs no search of the children.
SafeBoxTarget* mjhall_landScape::safeBox() {
    if (safeBox_.expired()) return nullptr;
    return safeBoxNode_->getParent() == this ? safeBoxTarget_ : nullptr;
}

hub::DataTransHooksTarget::SharePanel* mjhall_landScape::shareView() {
    return dynamic_cast<SharePanel*>(engine::Node::getChildByName("shareLayer").get());
}

engine::NodePtr mjhall_landScape::getChildByName(const std::string& name) const {
    if (name == MatchSignDetailTarget::kName) {
        // The dialog may show over a rooms scene; the hall still owns it.
        if (auto dialog = signDetail_.lock(); dialog && dialog->getParent()) return dialog;
    }
    return engine::Node::getChildByName(name);
}

void mjhall_landScape::onEnter() {
    core::CXUiViewBase::onEnter();
    bridge::updateSingleGame::getInstance().setDelegate(
        std::shared_ptr<bridge::GameUpdateDelegate>(shared_from_this(), this));
    hall_effect("enter");
    listenForStartUp();
    sendStartUpRequests();
    listenWhileOnStage();
    // Raised by a screen over the hall (a match list, a game): heard for the
    // screen's whole life, the task centre opening at the next entry.
    if (!listeners_.listens("Task_Show"))
        listeners_.listen(shared_from_this(), "Task_Show", [](engine::Node& node, auto&) {
            static_cast<mjhall_landScape&>(node).startUp_.showTaskCentreAtEntry();
        });
}

// The hall's listeners of the events it handles while it is the current
// screen: added on each entry, removed on each exit, so that a game or a
// rooms screen pushed over the hall does not have its mail, roll messages
// and red dots handled by the hall underneath.
void mjhall_landScape::listenWhileOnStage() {
    auto self = shared_from_this();
    if (!listeners_.listens(kMailEvent))
        listeners_.listen(self, kMailEvent, [](engine::Node& node, engine::EventCustom& event) {
            const auto* fields = std::any_cast<nlohmann::json>(&event.getUserData());
            nlohmann::json mails = nlohmann::json::array();
            if (fields && fields->is_object() && fields->contains("data"))
                mails = (*fields)["data"];
            static_cast<mjhall_landScape&>(node).onFreshMailData(mails);
        });
    if (!listeners_.listens(kRollEvent))
        listeners_.listen(self, kRollEvent, [](engine::Node& node, engine::EventCustom& event) {
            const auto* fields = std::any_cast<nlohmann::json>(&event.getUserData());
            if (fields) static_cast<mjhall_landScape&>(node).addRollMsgRichText(*fields);
        });
    // No "Fund_Change" here: the balance reply, which raises it, refreshes
    // this screen's balances itself just before.
    if (!listeners_.listens("enter_hall"))
        listeners_.listen(self, "enter_hall", [](engine::Node& node, auto&) {
            static_cast<mjhall_landScape&>(node).hall_effect("enter");
        });
    listenForRedPoints();
}

void mjhall_landScape::forgetStageListeners() {
    for (const char* name : {kHallEvent, "onWxShareSuccess", kRedPointEvent, "WeekCard_Change",
                             kMailEvent, "enter_hall", kRollEvent, "IphoneXSRPos"})
        listeners_.forget(name);
}

void mjhall_landScape::onExit() {
    // Only the updater's delegate ends here; the hub clears it when the
    // player leaves the hall.
    if (PlazaNeighbours* neighbours = PlazaNeighbours::find();
        neighbours && neighbours->DataSpreaderMgr_reset)
        neighbours->DataSpreaderMgr_reset();
    // The panels wait at their start positions for the next entry's slide.
    hall_init_pos();
    closeClockScheduler();
    endRoomsWait();
    forgetStageListeners();
    bridge::help::getInstance().reportLogonInWithType(2, 1);
    core::CXUiViewBase::onExit();
}

// ---- top bar ----

void mjhall_landScape::wireTopBar() {
    topBar_.wireTopBar(
        [this](engine::ui::Widget& widget) { ontouch_event(widget.shared_from_this()); },
        [this] { onSettingClick(); });
}

void mjhall_landScape::refreshVipLevel() { topBar_.refreshVipLevel(); }

void mjhall_landScape::refreshFundInfo() {
    core::UserInfo& ui = user();
    topBar_.showBalances(ui.redBag_coin, ui.rewardPaper);
    if (auto shop = openedShop()) {
        const PlazaNeighbours* neighbours = PlazaNeighbours::find();
        if (neighbours && neighbours->mjhall_shop_refreshFundInfo)
            neighbours->mjhall_shop_refreshFundInfo(shop);
    }
    // The safe box is not redrawn here: the balance reply redraws it once.
    if (allDataList_) showQuickStartGameName(ui);
    if (auto group = gameLayer()) group->refreshFundInfo();
}

void mjhall_landScape::refreshLevel(int vipLevel, int64_t /*expireTime*/, int64_t remainSeconds) {
    topBar_.refreshLevel(vipLevel, remainSeconds, [this] { openShop(); });
}

// ---- faces ----

void mjhall_landScape::UpdateFaceFromWx() {
    const std::string url = user().getMoreUserInfo().base_info().custom_face();
    if (url.empty() || url.find("http") == std::string::npos) return;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    auto sprite = core::NetSprite::create(
        url,
        [weak](const std::string& file, int) {
            auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
            if (!self) return;
            // The file is in place a moment after the callback; the timer
            // belongs to the screen and ends with it.
            self->scheduleOnce(
                [weak, file](float) {
                    if (auto hall = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                        hall->updateFaceTexture(file);
                },
                0.1f, "updateFaceTexture");
        },
        200.0f, 200.0f, true);
    if (sprite && !sprite->getParent()) addChild(sprite);
}

void mjhall_landScape::UpdateFaceFrom_BrimoSDK() {
    const auto info = user().getMoreUserInfo().base_info();
    const auto builders = hub::DataTransBuilders::get();
    if (host::current().getChannelDef("nLoginType").value_or("") == "4") {
        builders.onSend_NewUserSignListReq(core::App::get().globals().global_game_id,
                                           core::getAppChannel());
        UpdateFaceFromWx();
        return;
    }
    builders.onSend_GetSignRewardConfigReq(0, 2);
    const int n = info.face_id() % 13;
    updateFaceTexture((info.gender() == 1 ? "sb_head0_" : "sb_head1_") + std::to_string(n) +
                      ".png");
}

void mjhall_landScape::updateFaceTexture(const std::string& name) {
    topBar_.updateFaceTexture(name);
}

// ---- mail ----

void mjhall_landScape::onFreshMailData(const nlohmann::json& mails) {
    const std::string key =
        std::string(bridge::kReqMailTypeKey) + std::to_string(user().getUserID());
    if (engine::UserDefault::getInstance().getIntegerForKey(key, 1) == 1) {
        const PlazaNeighbours* neighbours = PlazaNeighbours::find();
        auto scene = engine::Director::getInstance().getRunningScene();
        engine::NodePtr open = scene ? scene->getChildByName(kMailLayerName) : nullptr;
        if (open) {
            if (neighbours && neighbours->mjhall_email_refreshData)
                neighbours->mjhall_email_refreshData(open, mails);
        } else if (scene && neighbours && neighbours->mjhall_email) {
            if (engine::NodePtr box = neighbours->mjhall_email(mails)) {
                box->setName(kMailLayerName);
                scene->addChild(box);
            }
        }
    }
    core::getMailShowCount(mails);
}

// ---- what callers probe ----

bool mjhall_landScape::offers(hub::HookOp op) const {
    switch (op) {
        case hub::HookOp::refreshFundInfo:
        case hub::HookOp::onVertifyClick:
        case hub::HookOp::showChiperCard:
        case hub::HookOp::CheckFirstGift:
        case hub::HookOp::onGetPanicBuyingListRsp:
        case hub::HookOp::onPanicBuyVerity:
        case hub::HookOp::ontouch_event:
            return true;
        default:
            return false;
    }
}

bool mjhall_landScape::offers(bridge::GameUpdateOp) const { return true; }

// ---- lists the controller hands over ----

void mjhall_landScape::setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& list,
                                               int tab) {
    std::vector<bs::friends::FriendUser> players = list;
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        return a.online_type() < b.online_type();
    });
    user().friendInfo[std::to_string(tab)] = std::move(players);
}

void mjhall_landScape::GetPersonalGameList(const std::vector<bs::client::PersonalGame>& list) {
    PersonalGameList = list;
}

void mjhall_landScape::showChiperCard(const std::string& cardNumber,
                                      const std::string& cardPassword) {
    // The won card is the player's to keep: shown once in a tip, never logged.
    hub::DataTrans::getInstance().onTip("卡号：" + cardNumber + "\n卡密：" + cardPassword, 1);
}

void mjhall_landScape::showHuodongPocket(const nlohmann::json& record) {
    const std::string name = record.value("name", std::string("粽子碎片"));
    const auto count = record.contains("count") ? record["count"].dump() : std::string("0");
    hub::DataTrans::getInstance().onTipToast("获得" + name + "x" + count);
}

}  // namespace hall
