// The hall main screen's buttons: the dispatcher, the left column and the
// bottom bar, the pop-up menus, the channel adaptations and the slide-in;
// the red dots, the sign-in entry, the pocket and settings, and the roll
// messages on the marquee bars.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/PasswordHash.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/WebApiReply.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/protoTrans.h"
#include "core/redBag_UIglobal.h"
#include "core/sendMyHttpReq.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/MJHall/mjhall_set.h"
#include "hall/MJHall/mjhall_web.h"
#include "hall/MarqueeText.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "hall/NobleLayerTarget.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RewardsTargets.h"
#include "hall/SafeBoxTarget.h"
#include "hall/TaskCentreTarget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebForwards.h"
#include "hub/DataTransWebJson.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
bridge::help& help() { return bridge::help::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }

// An exact text comparison: any other logon type, an empty one included, counts as not U8.
bool isU8Logon() { return help().getU8LogonType().toText() == "u8logon"; }
// The global may be unset, so it is tested before it is converted. Unset counts as off, and so
// does any number other than 1.
bool mosaPlaza() {
    const auto& mosa = core::App::get().globals().Global_Use_MosaPlaza;
    return mosa && core::Value(*mosa).toNumber() == 1;
}
bool windows() { return core::App::get().globals().isWindows(); }

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

// Passing null through lets lookups be chained: child(child(bg, item), dot) is null when any level
// of the layout is missing, so one test of the result covers the whole path.
engine::NodePtr child(const engine::NodePtr& parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// Plays a button's looping timeline when its layout ships; without it the
// button simply stands still.
void playLoop(const engine::NodePtr& node, const std::string& file) {
    if (!node) return;
    const std::string path = engine::LayoutLoader::layoutPathFor(file);
    // The existence test uses the resolved layout path, while the loader gets the plain name and
    // resolves it itself.
    if (!engine::FileUtils::getInstance().isFileExist(path)) return;
    auto timeline = engine::LayoutLoader::createTimeline(file);
    if (!timeline) return;
    node->runAction(timeline);
    // The timeline is attached to the node first and then started at frame 0; the true argument
    // makes it loop.
    timeline->gotoFrameAndPlay(0, true);
}

// A relative shift: calling it twice for the same node moves the node twice, so it belongs in code
// that runs once for each loaded layout.
void moveX(const engine::NodePtr& node, float dx) {
    if (node) node->setPositionX(node->getPositionX() + dx);
}

// Whether the share task is still open (neither done nor claimed).
bool shareOpen() { return user().shareState != 2 && user().shareState != 3; }

}  // namespace

// ---- left column and bottom bar ----

void mjhall_landScape::wireLeftColumn() {
    if (!hall_bottom_left) return;
    // ontouch_event goes by the pressed widget's name, so the name in the layout decides what the
    // press does. The callback holds a plain this and therefore relies on these widgets not
    // outliving the hall.
    auto dispatch = [this](engine::ui::Widget& widget) {
        ontouch_event(widget.shared_from_this());
    };
    // Returns the wired widget so that the caller can go on dressing it. The result is null when
    // the column has no child of that name, which is what the conditions below test.
    auto wire = [&](const char* name, const char* event) {
        auto widget = hall_bottom_left->getChildByName<engine::ui::Widget>(name);
        core::onCustomTouch(widget, dispatch, true, record(event));
        return widget;
    };
    if (auto week = hall_bottom_left->getChildByName<engine::ui::Widget>("btn_weekcard")) {
        core::onCustomTouch(
            week,
            [this](engine::ui::Widget&) {
                // One button does two jobs. With weekCardDay 5 and IsReceiveWeekCard 0 the press
                // claims the day's reward; with 5 and 1, or with weekCardDay 0, it opens the week
                // card page instead.
                if (user().weekCardDay != 0 && user().IsReceiveWeekCard == 0)
                    receiveWeekCard();
                else
                    openWeekCardPage();
            },
            true, record("g_event_dt_weekcard"));
        auto items = week->getChildByName("Items");
        playLoop(items, "hall_new/plaza/hall_btn_weekcard.csb");
        // The label carries the same name as the button around it, so the tag is needed to pick it
        // out among the children. The cast hands over null if the matching child is not a Text.
        if (items)
            for (const auto& label : items->getChildren())
                if (label->getName() == "btn_weekcard" && label->getTag() == 236)
                    weekCard_.adoptLabel(std::dynamic_pointer_cast<engine::ui::Text>(label));
        // Hidden only after it has been wired and its label adopted, so weekCard_ has its label on
        // U8 logons as well.
        if (isU8Logon()) week->setVisible(false);
    }
    // The loop plays on the button itself here, not on an "Items" child as for the other two
    // buttons. The button starts hidden, wired all the same.
    if (auto fish = wire("btn_fishfarm", "g_event_dt_yuchang")) {
        playLoop(fish, "hall_new/plaza/hall_btn_fishfarm.csb");
        fish->setVisible(false);
    }
    if (auto spreader = wire("btn_spreader", "g_event_dt_btnSpreader")) {
        // The reminder mark, until the button is pressed.
        auto dot = engine::ui::ImageView::create("comm_remind.png");
        dot->setName("spreaderHD");
        // Places the mark 10 units in from the top right corner, in the button's own coordinates:
        // on a 120 by 100 button it sits at (110, 90).
        dot->setPosition(
            {spreader->getContentSize().width - 10, spreader->getContentSize().height - 10});
        spreader->addChild(dot);
        // Kept so that the press handler can find the mark and take it away. Its test returns true
        // every time, so removing the node is what ends the reminder, not a change of state.
        spreaderHD = dot;
        core::redBag_UIglobal::bindRedPoint(
            dot, [] { return true; }, true);
    }
    if (auto more = wire("btn_morefun", "g_event_dt_morefun")) {
        playLoop(more->getChildByName("Items"), "hall_new/plaza/hall_btn_freejinbi.csb");
        // Hands the pop-up inside the button to menus_. The dispatcher toggles it and
        // initTanChuKuangUI wires its items, both through menus_.fun(), so this has to come before
        // either.
        menus_.adoptFun(more->getChildByName("tangchukuang"));
    }
}

void mjhall_landScape::wireBottomBar() {
    if (!hall_bottom_) return;
    auto dispatch = [this](engine::ui::Widget& widget) {
        ontouch_event(widget.shared_from_this());
    };
    auto button = [this](const char* name) {
        return hall_bottom_->getChildByName<engine::ui::Widget>(name);
    };
    // Like wire in the left column, but each button brings its own action. Those given dispatch
    // are resolved by name in Presses::kByName; the others call their method directly and need no
    // row there.
    auto wireTo = [&](const char* name, const char* event, core::CustomTouchCallback action) {
        auto widget = button(name);
        core::onCustomTouch(widget, std::move(action), true, record(event));
        return widget;
    };
    wireTo("btn_activity", "g_event_dt_dthd", dispatch);
    wireTo("btn_renwu", "g_event_dt_rwzx", dispatch);
    wireTo("btn_market", "g_event_dt_btnMarket", dispatch);
    playLoop(wireTo("btn_mall", "g_event_dt_sd", dispatch),
             "hall_new/plaza/hall_new_button_firstCharge.csb");
    // The press reaches moreMenu through the dispatcher, which toggles menus_.more(), the node
    // adopted here.
    if (auto more = wireTo("btn_shousuo", "g_event_dt_fl", dispatch)) {
        menus_.adoptMore(more->getChildByName("tanchukuang"));
    }
    // Goes straight to onHuodongClick on every platform, unlike "btn_activity", whose handler
    // shows the desktop panel on Windows.
    if (auto dated = wireTo("btn_huodong", "g_event_dt_dthd",
                            [this](engine::ui::Widget&) { onHuodongClick(); })) {
        const core::LocalTime now =
            core::Clock::current().toLocal(core::Clock::current().nowSeconds());
        // Packs the local date into one number that sorts in calendar order: month 3, day 5 adds
        // 305 to the year times 10000. Plain comparisons then work across month ends.
        const int day = now.year * 10000 + now.month * 100 + now.day;
        // Both ends of the range are inclusive. The test runs once, when the bar is wired, so a
        // day that changes while the hall is open does not alter the button.
        dated->setVisible(day >= 20180810 && day <= 20180817);
    }
    if (auto quick =
            wireTo("btn_quickStart", "g_event_dt_btnQuickStart",
                   [this](engine::ui::Widget& widget) { quickStart(widget.shared_from_this()); }))
        playLoop(quick->getChildByName("FileNode_1"), "hall_new/plaza/hall_btn_quickstart.csb");
    if (auto sign =
            wireTo("btn_sign", "g_event_dt_dljl", [this](engine::ui::Widget&) { onSignClick(); })) {
        // The starting state: "mrqd" shown and "newsign" hidden. newsignOrMrqd sets the pair again
        // according to whether the new-user configuration has arrived.
        if (auto mrqd = sign->getChildByName("mrqd")) mrqd->setVisible(true);
        if (auto newsign = sign->getChildByName("newsign")) newsign->setVisible(false);
    }
    // Both conditions must hold. The task button goes, and two of its neighbours shift right by 80
    // and 20; the shifts are relative, so they count on the bar being wired once.
    if (isU8Logon() && core::getU8CheckState() == 1) {
        if (auto task = button("btn_renwu")) task->setVisible(false);
        moveX(button("btn_activity"), 80);
        moveX(button("btn_shousuo"), 20);
    }
    wireTo("btn_safebox", "g_event_dt_bxx", [this](engine::ui::Widget&) { onClickSafeBox(); });
}

// ---- the dispatcher ----

// What each button of the hall does, by the button's name. The dialogs the
// hall opens hand their presses to the dispatcher too, so one name means one
// thing wherever it is pressed.
struct mjhall_landScape::Presses {
    // A press with the slots of the assembly (nullptr without them).
    using Handler = void (*)(mjhall_landScape& hall, PlazaNeighbours* neighbours);

    // Takes a pointer to member, so one test serves slots of different signatures. It is false
    // both when there is no assembly and when the slot is empty, and a handler must ask before it
    // calls a slot.
    static bool has(const PlazaNeighbours* neighbours, auto PlazaNeighbours::*slot) {
        return neighbours && (neighbours->*slot);
    }

    static void activity(mjhall_landScape& hall, PlazaNeighbours*) {
        if (windows()) return hall.showDesktopPanel();
        hall.onHuodongClick();
    }

    // The loading view goes up and the request goes out before the dialog is made. The answer
    // comes back through nobleClick, which hides the loading view and fills the dialog it finds
    // under the name "mjhall_nobleLayer".
    static void noble(mjhall_landScape& hall, PlazaNeighbours* neighbours) {
        hall.mjhall_loading->setText("数据请求中……");
        hall.mjhall_loading->show();
        hub::DataTransBuilders::get().onSend_GetNobleRewardReq();
        if (has(neighbours, &PlazaNeighbours::mjhall_nobleLayer)) {
            // The dialog is a child of the hall and keeps this callback, so a strong pointer would
            // let the child hold its own parent alive. Presses inside the dialog return to the
            // dispatcher while the hall exists.
            std::weak_ptr<engine::Node> weak = hall.shared_from_this();
            hall.openNamed("mjhall_nobleLayer", [&] {
                return neighbours->mjhall_nobleLayer([weak](const engine::NodePtr& pressed) {
                    if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                        self->ontouch_event(pressed);
                });
            });
        }
        // The dialog only hides when it closes: each press shows it again.
        if (auto* layer = dynamic_cast<NobleLayerTarget*>(
                hall.engine::Node::getChildByName(NobleLayerTarget::kName).get()))
            layer->show();
    }

    static void task(mjhall_landScape& hall, PlazaNeighbours*) { hall.onTaskClick(); }

    static void shop(mjhall_landScape& hall, PlazaNeighbours*) { hall.openShop(); }

    static void plutus(mjhall_landScape&, PlazaNeighbours*) { help().showPlutus(); }

    static void market(mjhall_landScape& hall, PlazaNeighbours*) {
        if (windows()) return hall.showDesktopPanel();
        hub::DataTransWebForwards::onMarketClick();
    }

    static void face(mjhall_landScape& hall, PlazaNeighbours* neighbours) {
        // In this state the press on the portrait does nothing, without a message.
        if (isU8Logon() && core::getU8CheckState() == 1) return;
        if (has(neighbours, &PlazaNeighbours::hall_new_grzx))
            hall.openNamed("my_grzx",
                           [&] { return neighbours->hall_new_grzx(hall.shared_from_this()); });
    }

    static void firstPay(mjhall_landScape& hall, PlazaNeighbours*) {
        if (windows()) return hall.showDesktopPanel();
        hall.onFirstPay();
    }

    // Opens the pocket after the phone request is answered. The reply's content is not looked at,
    // so a failed request leads to the pocket too; a hall that has gone by then is left alone.
    static void bag(mjhall_landScape& hall, PlazaNeighbours*) {
        hall.loading->setText("正在加载数据");
        hall.loading->show();
        std::weak_ptr<engine::Node> weak = hall.shared_from_this();
        hub::DataTransWeb::getInstance().requestPhone([weak](const core::WebApiReply&) {
            auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
            if (!self) return;
            self->loading->hide();
            self->onPocketClick();
        });
    }

    static void moreMenu(mjhall_landScape& hall, PlazaNeighbours*) {
        hall.toggleMenu(hall.menus_.more());
    }

    static void funMenu(mjhall_landScape& hall, PlazaNeighbours*) {
        hall.toggleMenu(hall.menus_.fun());
    }

    static void luckyBag(mjhall_landScape& hall, PlazaNeighbours*) { hall.onFuDaiWebRequest(); }

    static void spreader(mjhall_landScape& hall, PlazaNeighbours* neighbours) {
        // Leaves before the reminder mark is touched, so on this channel the mark stays after a
        // press.
        if (core::IsAppStoreChannel()) return hubOf().onTipToast(kComingSoon);
        // Dropping the reference as well as the node makes a later press skip this block, while
        // the centre below can still be opened again.
        if (hall.spreaderHD) {
            hall.spreaderHD->stopAllActions();
            hall.spreaderHD->removeFromParent();
            hall.spreaderHD = nullptr;
        }
        // The centre adds itself to the hall and shows.
        if (has(neighbours, &PlazaNeighbours::LayerTGMain))
            neighbours->LayerTGMain(hall.shared_from_this());
    }

    static void fishFarm(mjhall_landScape& hall, PlazaNeighbours*) { hall.onClickH5Game(777); }

    // Made at load, not on first use: every press reads it.
    static const std::unordered_map<std::string, Handler> kByName;
};

// The keys are node names from the layouts and must match exactly, capitals included, as in
// "btn_Plutus". Several names may share one handler: "btn_mall", "btn_add_coin" and "coin_bg" all
// open the shop. A new dispatched button needs a row here, or its press is ignored.
const std::unordered_map<std::string, mjhall_landScape::Presses::Handler>
    mjhall_landScape::Presses::kByName = {
        {"btn_activity", activity},
        {"btn_huodongguize", activity},
        {"btn_vip", noble},
        {"btn_renwu", task},
        {"btn_mall", shop},
        {"btn_add_coin", shop},
        {"coin_bg", shop},
        {"btn_Plutus", plutus},
        {"btn_paperMarket", market},
        {"btn_market", market},
        {"btn_face", face},
        {"btn_firstpay", firstPay},
        {"btn_bag", bag},
        {"btn_shousuo", moreMenu},
        {"btn_morefun", funMenu},
        {"btn_fudai", luckyBag},
        {"btn_spreader", spreader},
        {"btn_fishfarm", fishFarm},
};

// Looks the button's name up in kByName and runs the handler found there. Both the hall's own
// buttons and the noble dialog's callback arrive here, so the guards below hold for either source.
void mjhall_landScape::ontouch_event(const engine::NodePtr& button) {
    if (!core::App::exists() || !button) return;
    // With the mosa plaza on Windows the whole table is switched off, not single buttons.
    if (windows() && mosaPlaza()) return;
    // "btn_SpringActive", "BtnGoTo" and any other name do nothing.
    const auto row = Presses::kByName.find(button->getName());
    if (row == Presses::kByName.end()) return;
    // find() may yield null, which is passed on as it is; handlers that need a slot check it
    // through has().
    row->second(*this, PlazaNeighbours::find());
}

// Keeps at most one child under each name. The screen is built by make only when it is needed,
// then named and added at the given depth.
void mjhall_landScape::openNamed(const std::string& name,
                                 const std::function<engine::NodePtr()>& make, int zOrder) {
    // An open screen ends the call before make runs, so nothing is built or requested twice. A
    // callback that make would have handed over is then dropped without being run.
    if (engine::Node::getChildByName(name)) return;
    engine::NodePtr screen = make();
    if (!screen) return;
    // Set whatever name the builder gave, because the check above, and lookups elsewhere by the
    // same name, depend on it.
    screen->setName(name);
    addChild(screen, zOrder);
}

// Returns the shop whether it was already open or has just been made, so callers can go on to turn
// its pages. The result is null when no builder is supplied or the builder returns nothing.
engine::NodePtr mjhall_landScape::openShop() {
    // One recharge centre at a time: a second tap while it shows (or while
    // it pops in) would stack a second one over it.
    if (auto open = engine::Node::getChildByName(kShopName)) {
        // Points shop_ at the node found by name, so that openedShop agrees with what hangs in the
        // hall.
        shop_ = open;
        return open;
    }
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_shop) return nullptr;
    engine::NodePtr shop = neighbours->mjhall_shop(shared_from_this());
    if (!shop) return nullptr;
    shop->setName(kShopName);
    addChild(shop);
    // shop_ does not own the shop. The hall's child list does, so removing the shop from the hall
    // is enough to close it.
    shop_ = shop;
    return shop;
}

// Only openShop makes the child "myself_shop": the one it made needs no
// search of the children while it still hangs here under that name. Once
// closed (removed) it is gone, and the next openShop makes another.
engine::NodePtr mjhall_landScape::openedShop() const {
    // Three things can make the remembered shop invalid: it was destroyed, it was detached from
    // this hall, or it no longer has the expected name. Each gives null.
    engine::NodePtr shop = shop_.lock();
    if (!shop || shop->getParent() != this || shop->getName() != kShopName) return nullptr;
    return shop;
}

// Opens the shop first and then asks it to turn to the week card. If the assembly lacks the
// turning slot, the shop still opens on its usual page.
void mjhall_landScape::openWeekCardPage() {
    if (core::IsAppStoreChannel()) return hubOf().onTipToast("敬请期待！");
    auto shop = openShop();
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (shop && neighbours && neighbours->mjhall_shop_onTurnToWeekCard)
        neighbours->mjhall_shop_onTurnToWeekCard(shop);
}

// The panel has to hang in the hall already. If the child is missing or is of another type, the
// call does nothing.
void mjhall_landScape::showDesktopPanel() {
    // show() pops the panel in again after an earlier close left it folded
    // away; making it visible alone would leave it at scale 0 under its mask.
    if (auto* panel = dynamic_cast<ActivityPcTarget*>(
            engine::Node::getChildByName(ActivityPcTarget::kName).get()))
        panel->show();
}

// onClose is moved into the builder, which openNamed runs at most once. If the slot is missing or
// the gift is already open, onClose is not called.
void mjhall_landScape::onFirstPay(std::function<void()> onClose) {
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_firstGift) return;
    openNamed(
        "mjhall_firstGift", [&] { return neighbours->mjhall_firstGift(std::move(onClose)); }, 100);
}

// Level -1 hides the first-pay entry and level 0 or more shows it; any other negative level leaves
// its visibility as it was. The order matters: the U8 case returns early, and the App Store check
// comes last.
void mjhall_landScape::refreshFirstPay(int level) {
    auto firstpay = top("btn_firstpay");
    auto fudai = top("btn_fudai");
    if (isU8Logon()) {
        if (firstpay) firstpay->setVisible(false);
        return;
    }
    // An open gift turns to the tier the new level leaves next.
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    // Done before the level is examined, so an open gift is refreshed at every level; at -1 it is
    // hidden just afterwards.
    if (auto gift = engine::Node::getChildByName("mjhall_firstGift");
        gift && neighbours && neighbours->mjhall_firstGift_updatePageView)
        neighbours->mjhall_firstGift_updatePageView(gift);
    // Does not depend on the level: away from Windows the luckybag entry is shown at -1 as well.
    if (!windows() && fudai) fudai->setVisible(true);
    if (level >= 0 && firstpay) firstpay->setVisible(true);
    if (level == -1) {
        if (auto gift = engine::Node::getChildByName("mjhall_firstGift")) gift->setVisible(false);
        if (firstpay) firstpay->setVisible(false);
        // An absolute position, unlike the shifts elsewhere, so repeated refreshes at level -1 do
        // not make the button drift.
        if (fudai) fudai->setPositionX(380);
    }
    // Must stay after the level checks, since it overrules the line that shows the button for
    // level 0 and above.
    if (core::IsAppStoreChannel() && firstpay) firstpay->setVisible(false);
}

// The second half of the noble press. The loading view is hidden before the dialog is looked up,
// so it also goes away when the player has closed the dialog in the meantime.
void mjhall_landScape::nobleClick(const bs::client::GetNobleRewardRsp& reply) {
    mjhall_loading->hide();
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    auto layer = engine::Node::getChildByName("mjhall_nobleLayer");
    if (layer && neighbours && neighbours->mjhall_nobleLayer_setInfo)
        neighbours->mjhall_nobleLayer_setInfo(layer, reply);
}

// Each name is looked up afresh, not by walking the child list, so removing a layer cannot disturb
// the loop.
void mjhall_landScape::hideAllChargePopLayer() {
    for (const char* name : {"firstCharge", "chargeGift", "monthVIP"})
        if (auto layer = engine::Node::getChildByName(name)) layer->removeFromParent();
}

// Clears bLock even when neither loading view exists, so one call resets all three.
void mjhall_landScape::hideLoadingView() {
    if (loading) loading->hide();
    if (mjhall_loading) mjhall_loading->hide();
    bLock = false;
}

void mjhall_landScape::refreshTargetView(const std::string& name) {
    // The activity dialog is opened on the running scene by the hall
    // controller, or on the hall itself; "monthVIP" has nothing to reload here.
    if (name != RedBagActivityTarget::kName) return;
    // The hall's own children are tried first and the running scene second. There may be no
    // running scene, in which case the dialog stays null and the cast below fails quietly.
    engine::NodePtr dialog = engine::Node::getChildByName(name);
    if (!dialog) {
        if (auto scene = engine::Director::getInstance().getRunningScene())
            dialog = scene->getChildByName(name);
    }
    if (auto* activity = dynamic_cast<RedBagActivityTarget*>(dialog.get())) activity->refreshData();
}

// With the setting empty the press has no effect. Windows opens the page as configured through the
// helper, while other platforms show it in a layer inside the hall with one more parameter.
void mjhall_landScape::openServicePage() {
    const std::string page = core::BuildSettings::get().value(kServicePageSetting);
    if (page.empty()) return;
    if (windows()) {
        help().openCommonWebView(page);
        return;
    }
    // The parameter is joined with "&", so the configured address must already contain a query
    // part.
    auto web = mjhall_web::create("", page + "&s=1");
    addChild(web, 10000);
}

void mjhall_landScape::onClickSafeBox() { openSafeBoxOn(SafeBoxTarget::kWithdrawTab); }

// Makes sure the box exists before selecting the tab, and gives up if it could not be added. The
// caller chooses the tab: the bottom bar asks for withdrawal, the fun menu for the lucky cat.
void mjhall_landScape::openSafeBoxOn(const std::string& tab) {
    if (!addSafeBox()) return;
    if (auto* box = safeBox()) box->openOnTab(tab);
}

void mjhall_landScape::ReFrshUserInfo() { weekCard_.ReFrshUserInfo(); }

void mjhall_landScape::receiveWeekCard() { weekCard_.receiveWeekCard(); }

// Nothing is done until the tip runs its callback. That callback captures nothing, so it does not
// depend on the hall still existing, and it logs the SDK out before leaving for the logon screen.
void mjhall_landScape::onBackClick() {
    hubOf().onTip("您确定离开游戏？", 2, [] {
        if (isU8Logon()) help().logoutSdk();
        hub::DataTrans::getInstance().Quit_To_Logon();
        return true;
    });
}

// ---- pop-up menus ----

void mjhall_landScape::showMenu(const engine::NodePtr& menu, bool open) {
    menus_.showMenu(menu, open);
}

void mjhall_landScape::init_touch() {
    // Seen before every widget and never swallowed, so that a touch anywhere
    // (also on a tile or a button) closes an open menu.
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Without this the listener would claim each touch, and the buttons below it would stop
    // responding.
    listener->setSwallowTouches(false);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    listener->onTouchBegan = [weak](engine::Touch*, engine::Event*) {
        auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
        if (!self) return false;
        self->menus_.touchBegan();
        // Accepting the touch is what makes onTouchEnded arrive for it; after a false the menus
        // would see the beginning of a touch but not its end.
        return true;
    };
    listener->onTouchEnded = [weak](engine::Touch*, engine::Event*) {
        auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
        if (!self) return;
        self->menus_.touchEnded();
    };
    // The negative fixed priority puts this listener ahead of those ordered by the scene graph,
    // which the widgets use.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener, -1, this);
}

void mjhall_landScape::toggleMenu(const engine::NodePtr& menu) { menus_.toggleMenu(menu); }

// Wires the items of both pop-ups according to platform and channel. The menus must have been
// adopted by wireLeftColumn and wireBottomBar beforehand, since an item that is not found is
// skipped. The red dots are bound at the end.
void mjhall_landScape::initTanChuKuangUI() {
    // Finds an item under the menu's "Image_bg" and makes it bright and touchable, whatever the
    // layout says. Null if any step of the path is missing.
    auto item = [](const engine::NodePtr& menu, const char* name) {
        auto bg = child(menu, "Image_bg");
        auto widget = bg ? bg->getChildByName<engine::ui::Widget>(name) : nullptr;
        if (widget) {
            widget->setBright(true);
            widget->setTouchEnabled(true);
        }
        return widget;
    };
    const bool store = core::IsAppStoreChannel();
    const bool baidu = core::IsBaiDuChannel();
    auto share = [this] {
        if (auto* panel = shareView()) panel->show();
    };
    auto tipSoon = [] { hubOf().onTip(kComingSoon, 1); };
    auto toastSoon = [] { hubOf().onTipToast(kComingSoon); };
    // Adapts an action without arguments to the touch callback. A null event name means that no
    // event record is attached to the press.
    auto wire = [&](const std::shared_ptr<engine::ui::Widget>& widget, std::function<void()> fn,
                    const char* event) {
        core::onCustomTouch(
            widget, [fn](engine::ui::Widget&) { fn(); }, true, event ? record(event) : nullptr);
    };
    auto desktop = [this] { showDesktopPanel(); };
    // Windows is tested before the channel, so the desktop panel wins there. Elsewhere the store
    // gets a toast and the rest the share panel; the conversion to std::function gives the two
    // lambdas one common type.
    if (auto w = item(menus_.more(), "btn_share")) {
        if (windows())
            wire(w, desktop, nullptr);
        else
            wire(w, store ? std::function<void()>(toastSoon) : share, "g_event_dt_dtfx");
    }
    // Baidu is treated like the store for mail, though not for sharing just above.
    if (auto w = item(menus_.more(), "btn_mail")) {
        if (windows())
            wire(w, desktop, nullptr);
        else if (store || baidu)
            wire(w, tipSoon, nullptr);
        else
            wire(
                w, [] { bridge::getNewMailList(1); }, "g_event_dt_email");
    }
    // Wired alike on every platform, because openServicePage makes the distinction itself.
    if (auto w = item(menus_.more(), "btn_service"))
        wire(
            w, [this] { openServicePage(); }, "g_event_dt_kfzx");
    if (auto w = item(menus_.fun(), "btn_invite_rewards")) {
        if (windows())
            wire(w, desktop, nullptr);
        else if (store)
            wire(w, toastSoon, nullptr);
        else
            wire(w, share, "g_event_dt_dtfx");
    }
    if (auto w = item(menus_.fun(), "btn_cat"))
        wire(
            w, [this] { openSafeBoxOn(SafeBoxTarget::kLuckyCatTab); }, "g_event_dt_cat");
    if (auto w = item(menus_.fun(), "btn_lucky")) wire(w, tipSoon, "g_event_dt_lucky");
    // The circles come first because that call drops and remakes the red point listener;
    // bindAllPoints then finds it in place and does not add another.
    bindAllCircles();
    bindAllPoints();
}

// ---- adaptation ----

void mjhall_landScape::IphoneXSRPos(std::optional<int> orientation) {
    panels_.IphoneXSRPos(orientation);
}

// Serves both the Baidu and the App Store channels. Everything below hangs on the market button:
// if the layout lacks it, nothing is hidden or moved.
void mjhall_landScape::baiduChannelHide() {
    if (!core::IsBaiDuChannel() && !core::IsAppStoreChannel()) return;
    auto market = child(hall_bottom_, "btn_market");
    if (!market) return;
    market->setVisible(false);
    const float x = market->getPositionX();
    int i = 0;
    // Closes the row up from the market button's place in steps of 150: with the market at x 200
    // the buttons land at 230, 380, 530 and 680. The counter advances only for a button that
    // exists, so a missing one leaves no gap.
    for (const char* name : {"btn_activity", "btn_renwu", "btn_safebox", "btn_shousuo"})
        if (auto button = child(hall_bottom_, name)) button->setPositionX(x + 30 + (i++) * 150);
    if (auto paper = top("coin_bg_1")) paper->setVisible(false);
    if (auto spreader = child(hall_bottom_left, "btn_spreader")) spreader->setVisible(false);
    // A relative move, so a second call would raise the button by another 50.
    if (auto more = child(hall_bottom_left, "btn_morefun"))
        more->setPositionY(more->getPositionY() + 50);
    if (auto fish = child(hall_bottom_left, "btn_fishfarm")) fish->setVisible(false);
}

void mjhall_landScape::checkGameSpecialDeal() {
    const std::string channel = core::getAppChannel();
    // Compares the part of the channel before the first dash, so "236-7" gives "236". Without a
    // dash find returns npos and substr keeps the whole text, so a plain "236" matches too.
    if (channel.substr(0, channel.find('-')) != "236" || !user().myChannelIsCheck) return;
    auto market = child(hall_bottom_, "btn_market");
    if (auto firstpay = top("btn_firstpay")) firstpay->setVisible(false);
    if (auto separator = child(hall_bottom_, "Image_28_1")) separator->setVisible(false);
    // Unlike baiduChannelHide, a missing market button skips just the rearranging of the row; the
    // entries below are still hidden.
    if (market) {
        market->setVisible(false);
        const float x = market->getPositionX();
        int i = 0;
        for (const char* name : {"btn_activity", "btn_renwu", "btn_safebox", "btn_shousuo"}) {
            // Computed before the lookups, and the index advances every time, so a missing button
            // leaves its place empty and the separators keep their pairing with the slots.
            const float at = x + 30 + i * 150;
            if (auto button = child(hall_bottom_, name)) button->setPositionX(at);
            // Separators are numbered from 2 here: slot 0 moves "Image_28_2" and slot 3 moves
            // "Image_28_5". The first one was hidden above.
            if (auto separator = child(hall_bottom_, "Image_28_" + std::to_string(i + 2)))
                separator->setPositionX(at);
            ++i;
        }
    }
    if (auto paper = top("coin_bg_1")) paper->setVisible(false);
    if (auto spreader = child(hall_bottom_left, "btn_spreader")) spreader->setVisible(false);
    if (auto more = child(hall_bottom_left, "btn_morefun"))
        more->setPositionY(more->getPositionY() + 50);
}

// ---- slide-in ----

void mjhall_landScape::hall_init_pos() { panels_.hall_init_pos(); }

void mjhall_landScape::hall_effect(const std::string& mode) { panels_.hall_effect(mode); }

// ---- red dots ----

void mjhall_landScape::bindAllCircles() {
    const bool store = core::IsAppStoreChannel();
    // Pairs a dot with the test that decides whether it shows. The node may be null where a layout
    // lacks it; the loop below skips such rows.
    struct Dot {
        engine::NodePtr node;
        core::RedPoint::Predicate test;
    };
    auto inMenu = [](const engine::NodePtr& menu, const char* item, const char* dot) {
        auto bg = child(menu, "Image_bg");
        return child(child(bg, item), dot);
    };
    // The dots on the two menu buttons sum up what their menus hold: "btn_shousuo" lights for an
    // open share task or new mail, "btn_morefun" for an open share task or the online task. The
    // store channel leaves sharing out. The tests outlive this call, so store is captured by value
    // and user() is read anew each time.
    const std::vector<Dot> dots = {
        {child(child(hall_bottom_left, "btn_morefun"), "Image_more_circle"),
         [store] {
             return store ? user().onlineTaskState : shareOpen() || user().onlineTaskState;
         }},
        {child(child(hall_bottom_, "btn_shousuo"), "Image_shousuo_circle"),
         [store] { return !store && (shareOpen() || user().newMailCount > 0); }},
        {inMenu(menus_.more(), "btn_share", "Image_share_circle"),
         [store] { return !store && shareOpen(); }},
        {inMenu(menus_.fun(), "btn_invite_rewards", "Image_invite_circle"),
         [store] { return !store && shareOpen(); }},
        {child(top("btn_vip"), "Image_vip_circle"), [] { return user().vipTaskState; }},
        {inMenu(menus_.more(), "btn_mail", "Image_mail_circle"),
         [] { return user().newMailCount > 0; }},
    };
    // Emptied before it is rebuilt, so binding again does not list a dot twice.
    redPointNames_.clear();
    for (const auto& dot : dots) {
        if (!dot.node) continue;
        core::redBag_UIglobal::bindRedPoint(dot.node, dot.test, true);
        // The node name doubles as the name of the event that redraws the dot; the red point
        // listener dispatches one event for each name kept here.
        redPointNames_.push_back(dot.node->getName());
    }
    // One listener of this screen; binding again replaces it, and removing
    // it leaves other screens' listeners of the event alone.
    listeners_.forget(kRedPointEvent);
    listenForRedPoints();
}

void mjhall_landScape::bindAllPoints() {
    // The flag is needed because the dot is renamed below: a second search for
    // "Image_renwu_circle" would not find it. It is set before the search, so a layout without the
    // dot is not searched again either.
    if (!taskDotBound_) {
        taskDotBound_ = true;
        auto task = child(hall_bottom_, "btn_renwu");
        if (auto dot = child(task, "Image_renwu_circle")) {
            // Renamed before it is bound, since the kHallEvent listener redraws this dot through
            // the event "task".
            dot->setName("task");
            core::redBag_UIglobal::bindRedPoint(
                dot, [] { return user().taskFlag; }, true);
        }
    }
    listenForRedPoints();
}

// The two events that redraw the red dots, one listener each, however often
// the hall enters; the exit removes them.
void mjhall_landScape::listenForRedPoints() {
    // Testing first makes the method repeatable: bindAllCircles and bindAllPoints both call it,
    // and the second call adds nothing.
    if (!listeners_.listens(kRedPointEvent))
        listeners_.listen(
            shared_from_this(), kRedPointEvent, [](engine::Node& node, engine::EventCustom&) {
                // A copy: a redrawn dot may bind the dots again.
                const auto names = static_cast<mjhall_landScape&>(node).redPointNames_;
                for (const auto& name : names) core::dispatchEventByName(name);
            });
    if (!listeners_.listens(kHallEvent))
        listeners_.listen(shared_from_this(), kHallEvent, [](engine::Node&, engine::EventCustom&) {
            core::dispatchEventByName("task");
        });
}

// ---- sign-in entry, pocket, settings, real-name form ----

void mjhall_landScape::onSignClick() {
    // The new-user configuration takes precedence over the ordinary sign-in. When neither has
    // arrived, onGetSignData gets an empty optional and requests its data, so that press opens no
    // dialog.
    if (const auto& seven = user().getNewUserSevenconfig())
        onNewSevenGift(seven);
    else
        onGetSignData(user().getSignDataRsp(), {});
}

void mjhall_landScape::onGetSignData(const std::optional<bs::client::GetSignRewardConfigRsp>& reply,
                                     std::function<void()> onClose) {
    // Without data this only sends the request: no dialog opens and onClose is not called.
    if (!reply) {
        hub::DataTransBuilders::get().onSend_GetSignRewardConfigReq(0, 2);
        return;
    }
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_loginGift) {
        // With no dialog to close, the callback runs at once, so that whatever the caller has
        // waiting on the close still goes ahead.
        if (onClose) onClose();
        return;
    }
    // The dialog draws the configuration the hall keeps (the reply above).
    openNamed(
        "loginGift",
        [&] {
            engine::NodePtr dialog = neighbours->mjhall_loginGift();
            // The callback is attached before openNamed adds the dialog to the hall. The cast also
            // covers a null dialog, which openNamed then ignores.
            if (auto* target = dynamic_cast<LoginGiftTarget*>(dialog.get()))
                target->setCloseCallback(std::move(onClose));
            return dialog;
        },
        101);
}

void mjhall_landScape::onGetSignData(const bs::client::GetSignRewardConfigRsp& reply,
                                     std::function<void()> after) {
    // The explicit optional selects the other overload. Passing reply as it is would match this
    // one again and recurse without end.
    onGetSignData(std::optional<bs::client::GetSignRewardConfigRsp>(reply), std::move(after));
}

void mjhall_landScape::onNewSevenGift(
    const std::optional<bs::clientex::NewUserSignListRsp>& reply) {
    // No configuration yet: request the list for this game and channel, and open nothing on this
    // call.
    if (!reply) {
        hub::DataTransBuilders::get().onSend_NewUserSignListReq(
            core::App::get().globals().global_game_id, core::getAppChannel());
        return;
    }
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_newUserSevenGift) return;
    openNamed(
        "newUserSevenGift", [&] { return neighbours->mjhall_newUserSevenGift(); }, 101);
}

void mjhall_landScape::onNewSevenGift(const bs::clientex::NewUserSignListRsp& reply) {
    // Wrapped explicitly for the same reason as in onGetSignData: the bare reply would choose this
    // overload again.
    onNewSevenGift(std::optional<bs::clientex::NewUserSignListRsp>(reply));
}

// Shows exactly one of the two pictures on the sign-in button, matching the dialog that
// onSignClick would choose.
void mjhall_landScape::newsignOrMrqd() {
    auto sign = child(hall_bottom_, "btn_sign");
    const bool seven = user().getNewUserSevenconfig().has_value();
    if (auto newsign = child(sign, "newsign")) newsign->setVisible(seven);
    if (auto mrqd = child(sign, "mrqd")) mrqd->setVisible(!seven);
}

// Reached from the bag press once the phone request is answered. The depth of 10001 puts the
// pocket above the settings and the real-name form, which use 10000.
void mjhall_landScape::onPocketClick() {
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_pocket) return;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    openNamed(
        "pocket",
        [&] {
            return neighbours->mjhall_pocket([weak] {
                // The pocket may call back after the hall has gone, so the jump is made only if
                // the hall can still be locked.
                if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                    self->jumptoMatch();
            });
        },
        10001);
}

void mjhall_landScape::onSettingClick() {
    // The same condition that silences ontouch_event, repeated because this method can be called
    // without passing through the dispatcher.
    if (windows() && mosaPlaza()) return;
    if (engine::Node::getChildByName("settingLayer")) return;
    auto settings = mjhall_set::create();
    settings->setName("settingLayer");
    addChild(settings, 10000);
}

void mjhall_landScape::onVertifyClick() {
    // Any one of the three is enough to keep the form closed: the check state is 1, real-name
    // verification is not switched on with 1, or the player is already identified.
    if (help().isPGInCheck() == 1 || user().IsRealVertify != 1 || user().hasIdentified) return;
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->redBag_verifyID) return;
    openNamed(
        "verifyID", [&] { return neighbours->redBag_verifyID(); }, 10000);
}

// ---- league rows ----

void mjhall_landScape::setRedbagRankListInfo(const bs::client::GetLeagueTableRsp& reply) {
    // Results 0 and 2 both go on to the merge; any other shows the reply's own text and leaves the
    // boards as they are.
    if (reply.result() != 0 && reply.result() != 2) {
        hubOf().onTip(reply.result_info(), 1);
        return;
    }
    bs::client::LeagueItem items;
    // The table travels as a serialized message inside the reply. If it cannot be parsed, the
    // boards keep their earlier rows.
    if (!items.ParseFromString(reply.items_buff())) return;
    core::UserInfo& ui = user();
    // The table comes as parallel columns that may differ in length. Past the end of a shorter
    // column this gives a default value, 0 or an empty text, instead of reading out of range;
    // Get(0) serves just to name the type and is not evaluated.
    auto at = [](const auto& column, int i) {
        return i < column.size() ? column.Get(i) : std::decay_t<decltype(column.Get(0))>{};
    };
    // Each board's rows by player: the first row of each player id.
    std::map<std::string, std::unordered_map<int64_t, size_t>> byPlayer;
    auto indexRows = [](const std::vector<nlohmann::json>& rows,
                        std::unordered_map<int64_t, size_t>& index) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const auto id = rows[r].find("userid");
            // Rows without an integer "userid" stay out of the index, so no incoming row can
            // replace them. try_emplace keeps the first position when an id occurs twice.
            if (id != rows[r].end() && (id->is_number_integer() || id->is_number_unsigned()))
                index.try_emplace(id->get<int64_t>(), r);
        }
    };
    // The type column sets the number of rows; entries of other columns beyond its length are
    // ignored.
    for (int i = 0; i < items.type_id_size(); ++i) {
        const std::string type = std::to_string(items.type_id(i));
        nlohmann::json row = {
            {"userid", at(items.user_id(), i)},      {"ranking", at(items.ranking(), i)},
            {"photo", at(items.photo(), i)},         {"nick_name", at(items.nick_name(), i)},
            {"valuesnum", at(items.valuesnum(), i)}, {"typeid", items.type_id(i)},
            {"gameid", at(items.game_id(), i)},      {"addTime", at(items.add_time(), i)}};
        auto& rows = ui.rankInfo[type];
        // The total is recorded when a board is first seen. Later replies for the same type leave
        // it unchanged.
        if (!ui.rankInfoCount.count(type)) ui.rankInfoCount[type] = reply.total_count();
        // A player's row is found by an index of the board's rows, made once
        // a reply, so that a long table is merged in one pass.
        auto [board, fresh] = byPlayer.try_emplace(type);
        // fresh is true the first time this reply touches the board, so rows from earlier replies
        // are indexed once and the index is then kept up to date by the insertion below.
        if (fresh) indexRows(rows, board->second);
        const int64_t player = at(items.user_id(), i);
        // Say the board holds players 7 and 9 in rows 0 and 1, and the reply brings 9 and 12.
        // Player 9 replaces row 1 in place; 12 is appended as row 2 and indexed, so a second 12 in
        // the same reply replaces that row.
        if (const auto same = board->second.find(player); same != board->second.end()) {
            rows[same->second] = std::move(row);
        } else {
            // The index entry has to come before push_back: at this point rows.size() is still the
            // position the new row will take.
            board->second.emplace(player, rows.size());
            rows.push_back(std::move(row));
        }
    }
}

void mjhall_landScape::setRedbagRankUserInfo(const bs::client::GetLeagueUserInfoRsp&) {
    // The reply carries no row of the player's own beyond its result; the
    // league screen that would show it asks again when it opens.
}

// ---- task replies while the hall is the current screen ----

void mjhall_landScape::taskSystemListRsp(const bs::clientex::TaskSystemListRsp& reply) {
    engine::NodePtr centre = engine::Node::getChildByName(TaskCentreTarget::kName);
    // A refused list shows its text whether or not a task centre is open.
    if (reply.result() == 1) {
        hubOf().onTip(reply.result_info(), 1);
        return;
    }
    // A list that arrives after the task centre was closed is dropped, as the cast of a null child
    // fails.
    if (auto* target = dynamic_cast<TaskCentreTarget*>(centre.get()))
        target->taskSystemListRsp(
            core::protoTrans::RepeatedToTable<bs::clientex::TaskSystemItem>(reply.tasksys_items()),
            std::nullopt, false);
}

void mjhall_landScape::drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) {
    // Called before the result is examined, so shareReward_ hears of refusals as well as
    // successes.
    shareReward_.claimAnswered();
    // In the hall a refused claim is a toast.
    if (reply.result() == 1) {
        hubOf().onTipToast(reply.result_info());
        return;
    }
    engine::NodePtr centre = engine::Node::getChildByName(TaskCentreTarget::kName);
    // An open task centre reports the reward itself; the tip stands in for it when there is none.
    // Both ways continue with the steps below.
    if (auto* target = dynamic_cast<TaskCentreTarget*>(centre.get()))
        target->drawTaskSystemGiftRsp(reply);
    else
        hubOf().onTip("领取成功", 1);
    afterShareAward();
    hub::DataTransBuilders::get().onSend_QueryFundReq();
}

// ---- the task centre and its jumps ----

void mjhall_landScape::onTaskClick() {
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The task view belongs to the hall, and its jump event comes back here through a weak
    // pointer, so an event after the hall has gone is ignored.
    core::redBag_UIglobal::ShowTaskView(shared_from_this(), [weak](engine::EventCustom& event) {
        auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
        if (self) self->onTaskJump(event);
    });
}

void mjhall_landScape::onTaskJump(engine::EventCustom& event) {
    // The pointer form of any_cast yields null for a payload of another type instead of throwing,
    // so a foreign or empty payload ends the jump quietly.
    const auto* payload = std::any_cast<nlohmann::json>(&event.getUserData());
    if (!payload || !payload->is_object()) return;
    // Ids arrive as numbers or as their text.
    const int64_t page = hub::DataTransWebJson::integer(*payload, "page_id").value_or(0);
    const int64_t plan = hub::DataTransWebJson::integer(*payload, "plan_id").value_or(0);
    core::UserInfo& user = core::UserInfo::getInstance();
    // Stored before the two jumps, so that code they run already sees the new ids.
    user.task_page_id = page;
    user.task_plan_id = plan;
    // A plan of 0, which also stands for a missing plan_id, is passed on as no plan at all.
    jumpToGameByPageId(page, plan != 0 ? std::optional<int64_t>(plan) : std::nullopt);
    openTaskPage(page);
    // The dialog goes after the event has reached every listener.
    engine::NodeWeak weak = shared_from_this();
    // A delay of 0 puts the removal on a later scheduler tick, outside the event now being
    // delivered. Should the hall vanish first, the weak pointer makes the callback do nothing.
    scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock()) self->removeChildByName(TaskCentreTarget::kName);
        },
        0, "taskCentreJump");
}

// ---- roll messages ----

void mjhall_landScape::addRollMsg(const bs::client::RollMessage& msg) { marquees_.addRollMsg(msg); }

void mjhall_landScape::addRollMsgRichText(const nlohmann::json& payload) {
    marquees_.addRollMsgRichText(payload);
}

std::vector<RollRecord> mjhall_landScape::readRollMsgs(const std::string& text) {
    return HallMarquees::readRollMsgs(text);
}

void mjhall_landScape::loadSavedRollMsgs() { marquees_.loadSavedRollMsgs(); }

}  // namespace hall
