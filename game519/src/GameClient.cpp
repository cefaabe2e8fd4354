// The game client's construction, the hub's contract, seats and sub-views.
#include "game519/src/GameClient.h"

#include <cstdio>

#include "client.pb.h"
#include "common/chest/redBag_node.h"
#include "common/redBag_waitAni.h"
#include "core/Clock.h"
#include "core/FundId.h"
#include "core/GlobalFunChannel.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/protoTrans.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/ImageInfo.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game519/src/GameEndView.h"
#include "game519/src/MatchInfo.h"
#include "game519/src/OneTurnEvent.h"
#include "game519/src/Player.h"
#include "game519/src/PrivateRoom2DDZ.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TableDraw.h"
#include "game519/src/TuoguanView.h"
#include "game519/src/WaitStartView.h"
#include "game519/src/WarningAnimation.h"
#include "game519/src/gameDef.h"
#include "hall/MarqueeText.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "host/Host.h"
#include "hub/DataTrans.h"

namespace game519 {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
engine::Director& director() { return engine::Director::getInstance(); }

// The sheets the game's pictures come from: list file and texture. The
// older shared sheet of the table's pictures is not asked for: every
// picture the table draws is in the game's own sheet.
const std::pair<const char*, const char*> kAtlases[] = {
    {"game519/res/twoddz_res.plist", "game519/res/twoddz_res.png"},
    {"game_ddz/poker.plist", "game_ddz/poker.png"},
    {"match/match2.plist", "match/match2.png"},
};

void addTablePicture(engine::Node& background, const engine::Size& win) {
    // The game's table picture over the felt, centred and stretched to wide
    // and tall screens; the felt stays where the picture is missing.
    const std::string file = "game519/res/background.png";
    if (!engine::FileUtils::getInstance().isFileExist(file)) return;
    auto picture = engine::Sprite::create(file);
    picture->setPosition(win.width / 2, win.height / 2);
    const float aspect = win.width / win.height;
    // The width factor never drops below 1: a screen 1420 wide gives 1.25, one 1024 wide gives 1.
    const float sx = win.width > 1136 ? win.width / 1136 : 1;
    float sy = win.height > 640 ? win.height / 640 : 1;
    // On screens narrower in shape than 1136 x 640 the height factor comes from the aspect
    // instead: 1136 x 852 has an aspect of about 1.333, and 1.775 / 1.333 is about 1.33, the same
    // as 852 / 640.
    if (aspect < 1.775f) sy = 1.775f / aspect;
    picture->setScale(sx, sy);
    background.addChild(picture, 0, "background.png");
}

constexpr float kRaisedBar = 150;
constexpr float kHandBottom = 10;
constexpr float kTrusteeBarRise = 90;
constexpr float kWaitAniRise = 110;
// The warning has no member of its own: this name is how it is removed and how isWarningShown()
// finds it.
constexpr const char* kWarningNode = "warningAni";
const char* const kMarqueeNames[] = {"MarqueeText", "MarqueeText2", "MarqueeText3"};

// A match-configuration item of the current match as a number.
std::optional<double> configNumber(int itemId) {
    // An absent item and a text that is no number both come back empty, so callers treat the two
    // alike.
    const std::optional<std::string> value = user().getMatchConfigById(itemId);
    if (!value) return std::nullopt;
    return core::Value(*value).toNumber();
}

// Either kind of review hides the red envelope chest and makes AddRollMsg() drop its texts.
bool isReview() { return core::isStoreReview() || core::isChannelReview(); }

}  // namespace

std::shared_ptr<GameClient> GameClient::create(std::shared_ptr<int> matchState) {
    auto client = std::make_shared<GameClient>(std::move(matchState));
    // init() cannot be part of the constructor: it calls shared_from_this(), which works only once
    // a shared_ptr owns the object.
    client->init();
    return client;
}

// A state handed in is shared, so what showWaitView() writes is seen by its other holders too.
// Without one the client makes its own, starting at kNoMatch.
GameClient::GameClient(std::shared_ptr<int> matchState)
    : matchState_(matchState ? std::move(matchState) : std::make_shared<int>(kNoMatch)),
      round_(*this) {
    setName("GameClient");
}

GameClient::~GameClient() = default;

// ---- construction ----

void GameClient::init() {
    // The order of the steps matters: the sheets are loaded before the views are built,
    // readPlanConfig() looks for the prize button that init_view() adds, and startFreeMatch() uses
    // the gameview made there.
    myUserID = host::current().getUserID();
    loadAtlases();
    addBackground();
    installListeners();
    round_.init_value();
    init_view();
    readPlanConfig();
    startFreeMatch();
}

void GameClient::loadAtlases() {
    for (const auto& [list, texture] : kAtlases) {
        // onExit() walks the same table to remove the frames, so a sheet added to kAtlases is also
        // released there.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(list, texture);
    }
}

void GameClient::addBackground() {
    // The felt of the table, drawn: a green gradient over the whole screen.
    const engine::Size win = director().getWinSize();
    auto background = engine::ui::Layout::create();
    background->setName("background");
    background->setContentSize(win);
    background->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::GRADIENT);
    background->setBackGroundColor({20, 110, 70}, {10, 70, 45});
    addChild(background);
    addTablePicture(*background, win);
}

void GameClient::installListeners() {
    engine::EventDispatcher& events = director().getEventDispatcher();
    // The table takes every touch that reaches it, so nothing under the
    // game scene reacts.
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    events.addEventListenerWithSceneGraphPriority(touches, this);

    auto keys = engine::EventListenerKeyboard::create();
    // The key listener holds a weak handle, so it does not keep the client alive, and a key
    // released after the client is gone finds nothing to call. The handle is typed as a plain
    // node, hence the cast back.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    keys->onKeyReleased = [weak](engine::KeyCode key, engine::Event*) {
        if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock()))
            self->onKeyReleased(key);
    };
    events.addEventListenerWithSceneGraphPriority(keys, this);
}

void GameClient::init_view() {
    const gameDef def = gameDef::forScreen(director().getWinSize());
    // Chairs count from 1 and the arrays from 0, so chair 1 uses index 0 of both player_pt555 and
    // player.
    for (int chair : {1, 2}) {
        auto panel = Player::create(chair);
        panel->setPosition(def.player_pt555[static_cast<size_t>(chair - 1)]);
        player[static_cast<size_t>(chair - 1)] = panel;
        addChild(panel);
    }
    std::weak_ptr<engine::Node> weak = shared_from_this();
    gameview = GameView::create([weak](const std::string& control, int event) {
        if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock()))
            self->onTouch_btn(control, event);
    });
    addChild(gameview);
    for (size_t i = 0; i < marquee_.size(); ++i) {
        auto bar = engine::Node::create();
        bar->setName(kMarqueeNames[i]);
        bar->setPosition(def.win.width / 2, def.win.height - 60);
        // Each holder stays hidden until AddRollMsg() brings a text for it.
        bar->setVisible(false);
        marquee_[i] = bar;
        addChild(bar);
    }
    // The scrolling bars themselves: full-screen layers kept in screen space
    // under their holders, so that raising a holder raises its band.
    marqueeText_ = hall::MarqueeText::create();
    marqueeText2_ = hall::MarqueeText2::create();
    marqueeText3_ = hall::MarqueeText3::create();
    const std::array<engine::NodePtr, 3> bars{marqueeText_, marqueeText2_, marqueeText3_};
    for (size_t i = 0; i < bars.size(); ++i) {
        // The offset cancels the holder's position: with a 1136 x 640 window the holder is at
        // (568, 580) and the bar at (-568, -580), which puts the bar's origin at (0, 0) of the
        // screen.
        bars[i]->setPosition(-def.win.width / 2, -(def.win.height - 60));
        marquee_[i]->addChild(bars[i], 0, "bar");
    }
    addChest();
    addButtons();
    // Nothing is shown yet; the call arms the sound for the first warning.
    showWarningAnimation(false);
    startClock();
    gameview->headview.setMatchTotalRound(-1);
}

void GameClient::addChest() {
    const engine::Size win = director().getWinSize();
    redBag = core::CXUiViewBase::create<common::redBag_node>();
    redBag->setName("redBag");
    redBag->setPosition(win.width - 65, win.height / 2 - 45);
    addChild(redBag, kZDialog);
    const std::optional<double> kind = configNumber(10010);
    // Only the last two digits count: 201 and 1 both give 1. An absent item gives -1, which
    // matches neither of the two kinds tested below.
    const int kindMod = kind ? static_cast<int>(static_cast<long long>(*kind) % 100) : -1;
    const bool redEnvelopeMatch = kindMod == 1 || kindMod == 2;
    redBag->setVisible(redEnvelopeMatch && !isReview());
    // Decided by the match kind and not by the chest's visibility: a red envelope match under
    // review shows neither the chest nor the prize button.
    if (redEnvelopeMatch) return;
    auto prize = draw::TableButton::create("btn_prize", "奖励", {190, 120, 30}, {90, 50});
    prize->setPosition(win.width - 60, win.height / 2 + 80);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    prize->addTouchEventListener([weak](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
        auto self = std::dynamic_pointer_cast<GameClient>(weak.lock());
        if (self && t == engine::ui::Widget::TouchEventType::ENDED) self->onPrizeButton();
    });
    addChild(prize, kZButtons);
}

void GameClient::addButtons() {
    const engine::Size win = director().getWinSize();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // Both buttons are built the same way and differ in name, text, place and handler. The handler
    // is a member pointer, called when the touch ends and only while the client is alive. The
    // parameter called frame holds the text on the button, not a picture.
    const auto add = [&](const char* name, const char* frame, engine::Vec2 at,
                         void (GameClient::*press)()) {
        auto button = draw::TableButton::create(name, frame, {40, 90, 140}, {90, 50});
        button->setPosition(at);
        button->addTouchEventListener(
            [weak, press](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
                auto self = std::dynamic_pointer_cast<GameClient>(weak.lock());
                if (self && t == engine::ui::Widget::TouchEventType::ENDED) ((*self).*press)();
            });
        addChild(button, kZButtons);
    };
    // The rule button stands in the right-hand column between the
    // opponent's head frame and the prize button: at the top right corner
    // it would cover the top of the frame on a screen 1136 wide.
    add("btn_rule", "规则", {win.width - 60, win.height - 177}, &GameClient::onRuleButton);
    // Measured from the middle of the screen: at a width of 1136 the button stands at x = 88.
    add("btn_quit", "退出", {win.width / 2 - 480, win.height - 40}, &GameClient::onQuitButton);
}

void GameClient::startClock() {
    const engine::Size win = director().getWinSize();
    clock_ = engine::Label::createWithSystemFont("", "Arial", 20);
    clock_->setName("clock");
    clock_->setPosition(win.width - 60, 20);
    // A full hand reaches under the clock: its white text stands on a dark
    // plate, readable over a white card.
    auto plate = draw::panel(70, 28, 8, {0, 0, 0, 170});
    plate->setPosition(win.width - 95, 6);
    addChild(plate, 0, "clock_bg");
    addChild(clock_);
    // The first text is drawn with the colon. Clearing the flag afterwards makes the first tick, a
    // second later, draw the blank, and from then on each tick flips it.
    clockColon_ = true;
    onCurTime();
    clockColon_ = false;
    // The callback uses a plain this, so onExit() cancels the timer through clockTimer_.
    clockTimer_ = director().getScheduler().scheduleForTarget(
        [this](float) {
            onCurTime();
            clockColon_ = !clockColon_;
        },
        this, "onCurTime", 1.0, engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
}

void GameClient::onCurTime() {
    core::Clock& clock = core::Clock::current();
    const core::LocalTime now = clock.toLocal(clock.nowSeconds());
    // Hour and minute of two digits each need five characters and the end mark, as in 09:05.
    char text[16];
    // The separator blinks: a colon and a blank in turn.
    std::snprintf(text, sizeof text, "%02d%c%02d", now.hour, clockColon_ ? ':' : ' ', now.minute);
    clock_->setString(text);
}

void GameClient::readPlanConfig() {
    // Cleared first, so a missing or unreadable match detail leaves it false.
    isPersonal = false;
    const auto& detail = user().getCurMatchDetail();
    if (!detail) return;
    const auto title = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
    if (!title) return;
    for (const auto& item : title->match_config()) {
        // A value that is no number is an empty optional, which never equals 1.0, so it does not
        // make the match personal.
        if (item.item_id() == 10012 && core::Value(item.item_value()).toNumber() == 1.0) {
            isPersonal = true;
            auto lobby = PrivateRoom2DDZ::create();
            lobby->setMatchState(2);
            privateRoom = lobby;
            addChild(privateRoom, kZPrivateRoom);
            // The button is looked up by name because addChest() adds none in a red envelope
            // match.
            if (auto prize = getChildByName("btn_prize")) prize->setVisible(false);
        } else if (item.item_id() == 10001) {
            // Kept as raw text: CarryDialog takes the sit-down amount in this form and reads the
            // number itself.
            sitDownMoney = item.item_value();
        }
    }
}

void GameClient::startFreeMatch() {
    // An unknown plan type is an empty optional; it differs from 10 and returns here as well.
    if (currentPlanType() != 10) return;
    const std::optional<double> entry = configNumber(10001);
    // From kManualStartEntry upwards the player starts by button and the wait animation's mode is
    // left blank. An absent or unreadable entry amount counts as cheap and goes on to the
    // automatic ready below.
    if (entry && *entry >= kManualStartEntry) {
        gameview->operview.showBtnRuleAndStart(true);
        setWaitAniMode("");
        return;
    }
    // A cheap free match sits the player down by itself.
    director().getScheduler().scheduleForTarget(
        [](float) { hub::DataTrans::getInstance().SendPlayerReady(); }, this, "autoReady", 0, 0,
        kReadyDelay, false, life_);
}

// ---- the hub's contract ----

bool GameClient::offers(hub::GameOp op) const {
    // There is no default case, so a compiler can warn when an operation is added without an
    // answer here; a value outside the list gets false at the end.
    switch (op) {
        case hub::GameOp::initTaskNotifyBtn:
        case hub::GameOp::requestGameData:
            return false;
        case hub::GameOp::getMyTag:
        case hub::GameOp::getMatchState:
            return true;
    }
    return false;
}

std::int64_t GameClient::getMyTag() {
    // An unset tag is reported as a tip through the hub and answered with -1, so the caller gets a
    // number either way.
    if (getTag() == engine::Node::INVALID_TAG) {
        hub::DataTrans::getInstance().onTip(kTagUnreadable, 1);
        return -1;
    }
    return getTag();
}

void GameClient::showWaitView(bool waiting, std::optional<bool> second) {
    if (waiting) {
        // waitStartView() creates the view on first use, so showing needs no earlier setup.
        waitStartView()->show(true);
        *matchState_ = kWaiting;
        return;
    }
    // Looked up without creating: hiding a view that was never made must not bring one into being.
    if (auto view = findSelf_view(kWaitStartView)) view->setVisible(false);
    *matchState_ = kPlaying;
    const std::optional<int> planType = currentPlanType();
    // An unknown plan type and the types 1 and 5 get no wait animation from here.
    if (!planType || *planType == 1 || *planType == 5) return;
    // An absent second counts as true. The entry amount then decides: at kManualStartEntry or more
    // the animation's mode is left as it is. With false the amount is not looked at and the
    // animation is set.
    if (second.value_or(true)) {
        const std::optional<double> entry = configNumber(10001);
        if (!entry || *entry < kManualStartEntry) setWaitAniMode("Wait");
    } else {
        setWaitAniMode("Wait");
    }
}

void GameClient::dealWithEnterMatchRsp(const bs::matchclient::EnterMatchRsp& reply) {
    // isPersonal comes from readPlanConfig(), so a reply handled before that has run would be
    // ignored.
    if (!isPersonal) return;
    totalHealth = healthSum(reply.my_health(), reply.my_saved_health());
    if (auto lobby = std::dynamic_pointer_cast<PrivateRoom2DDZ>(privateRoom))
        lobby->setTotalHealth(totalHealth);
    const std::int64_t flag = reply.ring_flag();
    if (flag > 0) {
        // Room number * 100 + owner flag * 10 (+ a units digit not read).
        isOwner = (flag / 10) % 10 == 1;
        privateRoomNo = flag / 100;
        setPrivateRoomID(*privateRoomNo);
    }
    // Only a player who already sits in a room skips the lobby; without a
    // room the lobby is how one is created or joined.
    if (privateRoom && flag > 0) {
        // The node tree holds the lobby too, so dropping the handle alone would leave it on the
        // screen.
        privateRoom->removeFromParent();
        privateRoom.reset();
        gameview->showXiaoHaoAni(reply.service_fee());
    }
}

void GameClient::showBtnRuleAndStart(bool show) {
    // The request is followed when the plan type is unknown or 10. For other types the buttons are
    // hidden, whatever show says.
    const std::optional<int> planType = currentPlanType();
    if (!planType) {
        gameview->operview.showBtnRuleAndStart(show);
    } else if (*planType == 10) {
        gameview->operview.showBtnRuleAndStart(show);
        // Showing these buttons puts the free match's ready button away; hiding them does not
        // bring it back.
        if (show) gameview->ShowBtnReadyForFreeMatch(false);
    } else {
        gameview->operview.showBtnRuleAndStart(false);
    }
}

void GameClient::onMessagePrompt(const std::string& data) {
    const auto prompt = core::protoTrans::parseAs<bs::client::MessagePrompt>(data);
    // Kind 0 is accepted beside this game's own 519, and prompts for other games are dropped. The
    // text goes to the second bar.
    if (prompt.game_kind() == 519 || prompt.game_kind() == 0) AddRollMsg(2, prompt.tips());
}

void GameClient::onMyUserInfoUpdate(const std::string& data) {
    const auto funds = core::protoTrans::parseAs<bs::client::QueryFundRsp>(data);
    // Compared as text, so the two ids are matched by their digits even if their integer types
    // differ in width or sign.
    if (std::to_string(funds.user_id()) != std::to_string(myUserID)) return;
    for (const auto& item : funds.fund_items()) {
        // The check above leaves only the player's own funds, and these are shown at chair 1.
        // Items with other ids are skipped.
        if (item.id() == core::kFundBond) playerAt(1).updateRedBagValue(item.count());
        if (item.id() == core::kFundBeans) OnUpdateUserGold(1, item.count());
    }
}

void GameClient::OnUpdateUserGold(int chair, std::int64_t amount) {
    // Chairs count from 1; a number outside the table is dropped before playerAt() is asked for
    // it.
    if (chair < 1 || chair > GameProtocol::MAX_USERS) return;
    playerAt(chair).updateScore(amount);
}

void GameClient::AddRollMsg(int kind, const std::string& text) {
    if (isReview() || kind < 1 || kind > 3) return;
    // The range check above keeps the index from 0 to 2.
    const engine::NodePtr& bar = marquee_[static_cast<size_t>(kind - 1)];
    rollMessages_[static_cast<size_t>(kind - 1)].push_back(text);
    bar->setVisible(true);
    if (kind == 1) marqueeText_->addRollMsg(text);
    if (kind == 2) marqueeText2_->AddRollMsg(text);
    if (kind == 3) marqueeText3_->AddRollMsg(text);
    // Kinds 1 and 2 raise their holder: on a height of 640 it goes from 580 to 730. The position
    // is set outright and not added to, so further messages do not push it higher.
    if (kind != 3) bar->setPositionY(director().getWinSize().height - 60 + kRaisedBar);
}

void GameClient::HideMarqueeText(int kind) {
    for (int k = 1; k <= 3; ++k) {
        // A kind of 0 or less hides all three bars, 1 to 3 hides that one, and a larger number
        // matches none.
        if (kind > 0 && kind != k) continue;
        marquee_[static_cast<size_t>(k - 1)]->setVisible(false);
        if (k == 1 && marqueeText_) marqueeText_->hide();
        if (k == 2 && marqueeText2_) marqueeText2_->hide();
        if (k == 3 && marqueeText3_) marqueeText3_->hide();
    }
}

const std::vector<std::string>& GameClient::rollMessages(int kind) const {
    // The method returns a reference, so the empty list for a bad kind has to outlive the call.
    static const std::vector<std::string> none;
    if (kind < 1 || kind > 3) return none;
    return rollMessages_[static_cast<size_t>(kind - 1)];
}

engine::NodePtr GameClient::marqueeBar(int kind) const {
    if (kind < 1 || kind > 3) return nullptr;
    return marquee_[static_cast<size_t>(kind - 1)];
}

void GameClient::killTimer() { round_.killTimer(); }

// ---- seats ----

std::optional<int> GameClient::currentPlanType() const {
    // The title match is parsed from the detail at each call and nothing is cached, so a change of
    // the current match shows at once.
    const auto& detail = user().getCurMatchDetail();
    if (!detail) return std::nullopt;
    const auto title = core::protoTrans::tryHallclient_TitleMatchItem(detail->detail_titlematch());
    if (!title) return std::nullopt;
    return title->plan_type();
}

// ---- sub-views ----

engine::NodePtr GameClient::getSelf_view(int id) {
    // A kept view counts only while it is still a child of this client. One that has left the tree
    // is forgotten here, and the switch below makes a fresh one in its place.
    if (auto it = subViews_.find(id); it != subViews_.end()) {
        if (it->second->getParent() == this) return it->second;
        subViews_.erase(it);
    }
    const engine::Size win = director().getWinSize();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    engine::NodePtr view;
    switch (id) {
        case kGameEndView:
            view = GameEndView::create();
            break;
        case kWaitStartView: {
            auto wait = WaitStartView::create();
            wait->setCallBack([weak](const std::string& control, int event) {
                if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock()))
                    self->touch_event_waitview(control, event);
            });
            view = wait;
            break;
        }
        case kOneTurnEvent:
            view = OneTurnEvent::create();
            break;
        case kMatchInfo:
            view = MatchInfo::create();
            break;
        case kTuoguanView: {
            auto bar = TuoguanView::create([weak](int event) {
                if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock()))
                    self->touch_event_tuoguan(event);
            });
            // 10 + 90 puts the bar at a height of 100.
            bar->setPosY(kHandBottom + kTrusteeBarRise);
            // isTuoguanShown() goes by visibility, so merely creating the bar must not make it
            // count as shown.
            bar->setVisible(false);
            view = bar;
            break;
        }
        case kWaitAni:
            view = common::redBag_waitAni::create();
            view->setName("redBag_waitAni");
            view->setPosition(win.width / 2, win.height / 2 + kWaitAniRise);
            break;
        default:
            // An unknown id leaves before anything is added or stored, so callers must expect a
            // null handle.
            return nullptr;
    }
    // The id doubles as the z-order: renumbering the ids also changes which view covers which.
    addChild(view, id);
    subViews_[id] = view;
    return view;
}

// Looks without creating or erasing. The pointer leads into subViews_ and holds only until that
// entry is replaced or erased; code that keeps the view longer needs the copy findSelf_view()
// gives.
const engine::NodePtr* GameClient::keptSelf_view(int id) const {
    const auto it = subViews_.find(id);
    if (it == subViews_.end() || it->second->getParent() != this) return nullptr;
    return &it->second;
}

engine::NodePtr GameClient::findSelf_view(int id) const {
    const engine::NodePtr* view = keptSelf_view(id);
    return view ? *view : nullptr;
}

// Like the two getters after it, this creates the view when it is not there, which
// isTuoguanShown() does not.
std::shared_ptr<TuoguanView> GameClient::tuoguanView() {
    return std::dynamic_pointer_cast<TuoguanView>(getSelf_view(kTuoguanView));
}

std::shared_ptr<WaitStartView> GameClient::waitStartView() {
    return std::dynamic_pointer_cast<WaitStartView>(getSelf_view(kWaitStartView));
}

std::shared_ptr<GameEndView> GameClient::gameEndView() {
    return std::dynamic_pointer_cast<GameEndView>(getSelf_view(kGameEndView));
}

bool GameClient::isTuoguanShown() const {
    // Asked at every turn of play: the bar is looked at where it is kept,
    // without a copy of its handle.
    const engine::NodePtr* bar = keptSelf_view(kTuoguanView);
    return bar && (*bar)->isVisible();
}

void GameClient::setWaitAniMode(const std::string& mode) {
    // The mode is remembered even if no animation can be had. An empty mode also goes through
    // getSelf_view(), so it too creates the animation when there is none.
    waitAniMode_ = mode;
    if (auto ani = std::dynamic_pointer_cast<common::redBag_waitAni>(getSelf_view(kWaitAni)))
        ani->setShowMode(mode);
}

void GameClient::setPrivateRoomID(std::int64_t room) { gameview->setPrivateRoomID(room); }

void GameClient::showWarningAnimation(bool show) {
    // Removed in both cases, so repeated calls with true replace the warning and never stack two.
    removeChildByName(kWarningNode);
    if (!show) {
        warningArmed_ = true;
        return;
    }
    const engine::Size win = director().getWinSize();
    auto warning = WarningAnimation::create(kWarningNode);
    warning->setPosition(win.width / 2, win.height - 150);
    addChild(warning);
    // The sound plays once for each run of shows. For show, show, hide, show it plays at the first
    // and the last call, since only hiding arms it again.
    if (warningArmed_) {
        SoundMangerDDZ::getInstance().playWarning();
        warningArmed_ = false;
    }
}

bool GameClient::isWarningShown() const { return getChildByName(kWarningNode) != nullptr; }

// ---- enter and exit ----

void GameClient::onEnter() {
    engine::Layer::onEnter();
    SoundMangerDDZ::getInstance().playBackGround();
}

void GameClient::onExit() {
    // The round's timer and the clock are stopped before the base class handles the exit, so
    // neither ticks on a table that has left the stage.
    killTimer();
    if (clockTimer_) director().getScheduler().unschedule(*clockTimer_);
    // With the handle cleared, a second exit does not unschedule the same timer again.
    clockTimer_.reset();
    SoundMangerDDZ::getInstance().stopBackGround();
    for (const auto& [list, texture] : kAtlases) {
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(list);
    }
    engine::Layer::onExit();
}

}  // namespace game519
