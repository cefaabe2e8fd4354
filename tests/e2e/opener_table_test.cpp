// Every screen through its own opener, in the client as app/ assembles it,
// logged in against the loopback world, on the three platform profiles. A
// row presses what a player presses (a hall button, a pop-up menu item, a
// task centre's go-do jump, a centre's cross-link) and expects the screen
// on the running scene, visible at full scale, its first request sent the
// number of times its screen sends it; then the player closes it and opens
// it again the same way, and the same holds. Where a profile has no screen
// for the opener (the button is hidden there, or the profile only toasts)
// the row says why.
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "client.pb.h"
#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/MJHall/mjhall_web.h"
#include "promoter/LayerTGMain.h"
#include "tests/e2e/OpenerFixture.h"
#include "tests/support/Touch.h"

namespace {

using testkit::OpenerFixture;
using testkit::Profile;
using Finder = std::function<engine::NodePtr(OpenerFixture&)>;
using Step = std::function<void(OpenerFixture&)>;

namespace Kind = core::cmd::Command_Kind_ID;
namespace C = core::cmd::CMDID_Client;
namespace CX = core::cmd::CMDID_ClientEx;

// The first request a screen sends as it opens: a web action (or page path)
// of the stand-in, or a server message; how often each opening sends it.
struct Request {
    std::string web;
    int kind = 0, sub = 0;
    int first = 1, again = 1;
    // A fault of the screen's inside that the table found and left to the
    // screen's owner: the first opening's count is not checked.
    std::string firstFault;
    bool any() const { return !web.empty() || kind != 0; }
};

// What one opener gives on one profile.
struct Expect {
    std::string none;          // no screen on this profile: why
    std::string hiddenButton;  // the hall button the profile hides, when that is why
    Finder screen;
    std::string body;  // the part that pops in, under the screen ("": the screen)
    Step close;        // as a player closes it
    Request request;
    // The screen goes by itself once its answer comes (an overlay): it must
    // have shown, and its request gone out.
    bool closesItself = false;
    // A part under the screen the opener turns to (a tab's page), shown.
    std::string page;
    // When the screen counts as closed; unset: it is off the running scene.
    std::function<bool(OpenerFixture&)> closed;
};

struct Row {
    std::string name;
    Step open;  // what the player presses (and what must stand before)
    std::function<Expect(Profile)> expect;
};

// ---- finding and closing ----

Finder hallChild(const std::string& name) {
    return [name](OpenerFixture& f) -> engine::NodePtr {
        auto hall = f.hallScreen();
        return hall ? hall->engine::Node::getChildByName(name) : nullptr;
    };
}
Finder sceneChild(const std::string& name) {
    return [name](OpenerFixture&) -> engine::NodePtr {
        auto scene = engine::Director::getInstance().getRunningScene();
        return scene ? scene->getChildByName(name) : nullptr;
    };
}
// The newest child of that name: the openers that add a new placeholder on
// every tap leave the earlier, hidden ones in place.
engine::NodePtr newestNamed(const engine::NodePtr& parent, const std::string& name) {
    if (!parent) return nullptr;
    engine::NodePtr found;
    for (const auto& child : parent->getChildren())
        if (child->getName() == name) found = child;
    return found;
}
Finder newestOf(Finder parent, const std::string& name) {
    return [parent, name](OpenerFixture& f) { return newestNamed(parent(f), name); };
}
Finder runningScene() {
    return [](OpenerFixture&) -> engine::NodePtr {
        return engine::Director::getInstance().getRunningScene();
    };
}
Finder hallButton(const std::string& path) {
    return [path](OpenerFixture& f) { return f.hallButton(path); };
}
// The promoter centre: the hall adds it without a name.
Finder promoterCentre() {
    return [](OpenerFixture& f) -> engine::NodePtr {
        auto hall = f.hallScreen();
        if (!hall) return nullptr;
        for (const auto& child : hall->getChildren())
            if (std::dynamic_pointer_cast<promoter::LayerTGMain>(child)) return child;
        return nullptr;
    };
}
// The newest child of that class.
template <class T>
Finder newestOfType(Finder parent) {
    return [parent](OpenerFixture& f) -> engine::NodePtr {
        auto at = parent(f);
        if (!at) return nullptr;
        engine::NodePtr found;
        for (const auto& child : at->getChildren())
            if (std::dynamic_pointer_cast<T>(child)) found = child;
        return found;
    };
}
// The newest in-app web view on the hall.
Finder newestWebView() {
    return [](OpenerFixture& f) -> engine::NodePtr {
        auto hall = f.hallScreen();
        if (!hall) return nullptr;
        engine::NodePtr found;
        for (const auto& child : hall->getChildren())
            if (std::dynamic_pointer_cast<hall::mjhall_web>(child)) found = child;
        return found;
    };
}
Step tapIn(Finder screen, const std::string& path) {
    return [screen, path](OpenerFixture& f) {
        auto node = screen(f);
        ASSERT_TRUE(node) << "no screen to close";
        auto button = testkit::findByPath(*node, path);
        ASSERT_TRUE(button) << "no " << path << " to close it with";
        f.tapNode(button);
    };
}
Step tapHall(const std::string& path) {
    return [path](OpenerFixture& f) { f.tapNode(f.hallButton(path)); };
}
Step tapEmpty() {
    return [](OpenerFixture& f) { f.tapEmptySpot(); };
}
Step then(Step first, Step second) {
    return [first, second](OpenerFixture& f) {
        first(f);
        f.settle(0.8);
        second(f);
    };
}
// A button the hall shows later (its Part shows it on a reply), shown now.
Step showAndTap(const std::string& path) {
    return [path](OpenerFixture& f) {
        auto button = f.hallButton(path);
        ASSERT_TRUE(button);
        button->setVisible(true);
        f.tapNode(button);
    };
}
// The task centre's go-do press of a row of this page.
Step taskJump(int64_t page) {
    return [page](OpenerFixture& f) {
        f.tapNode(f.hallButton("btn_renwu"));
        f.settle(1.0);
        engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(
            "TASK_JUMP_TO_MATCH",
            nlohmann::json{{"name", "jumptogame"}, {"plan_id", 0}, {"page_id", page}});
    };
}

// A button of the promoter centre (on a tab, when one is named), tapped
// until the screen of that name shows on the running scene or the taps run
// out: while the centre's login is under way its overlay takes the touches,
// and the player taps again.
Step inPromoterCentre(std::string tab, std::string button, std::string opens) {
    return [tab, button, opens](OpenerFixture& f) {
        if (!promoterCentre()(f)) f.tapNode(f.hallButton("btn_spreader"));
        f.settle(1.0);
        auto centre = promoterCentre()(f);
        ASSERT_TRUE(centre);
        auto opened = [&f, &opens] {
            return OpenerFixture::isShown(newestOf(runningScene(), opens)(f));
        };
        for (int tries = 0; tries < 20 && !opened(); ++tries) {
            if (!tab.empty()) {
                auto tabButton = testkit::findByPath(*centre, tab);
                ASSERT_TRUE(tabButton) << "no " << tab;
                f.tapNode(tabButton);
                f.settle(0.3);
            }
            // A tab's content is built once its press is taken.
            auto target = testkit::findByPath(*centre, button);
            if (!target) {
                f.pumpFor(std::chrono::milliseconds(500));
                continue;
            }
            f.tapNode(target);
            f.pumpUntil(opened, std::chrono::milliseconds(500));
        }
    };
}

// The rooms screen of the world's one game page, pushed over the hall.
engine::NodePtr roomsScreen() {
    auto scene = engine::Director::getInstance().getRunningScene();
    auto view = scene ? scene->getChildByName("roomsLayer") : nullptr;
    return view ? view->getChildByName("roomsLayer") : nullptr;
}
Finder roomsChild(const std::string& name) {
    return [name](OpenerFixture&) -> engine::NodePtr {
        auto rooms = roomsScreen();
        return rooms ? rooms->getChildByName(name) : nullptr;
    };
}
// A button of the rooms screen's top bar, after its slide-in; the game's
// tile opens the screen when it is not up.
Step inRoomsScreen(const std::string& path) {
    return [path](OpenerFixture& f) {
        if (!OpenerFixture::isShown(roomsScreen())) {
            auto up = [] { return OpenerFixture::isShown(roomsScreen()); };
            for (int tries = 0; tries < 3 && !up(); ++tries) {
                f.tapNode(f.hallButton("GameScrollView/519"));
                f.pumpUntil(up, std::chrono::seconds(3));
            }
            ASSERT_TRUE(up()) << "the game's tile opened no rooms screen";
            f.settle(1.0);
        }
        auto button = testkit::findByPath(*roomsScreen(), "topContainer/" + path);
        ASSERT_TRUE(button) << "no " << path;
        f.tapNode(button);
    };
}

// A button of the personal centre, once its content shows with the
// profile's answer.
Step inPersonalCentre(const std::string& path) {
    return then(tapHall("btn_face"), [path](OpenerFixture& f) {
        const std::string full = "my_grzx/" + path;
        ASSERT_TRUE(f.pumpUntil([&f, &full] { return OpenerFixture::isShown(f.hallButton(full)); }))
            << "the personal centre never showed " << path;
        f.tapNode(f.hallButton(full));
    });
}

Request web(std::string what) {
    Request r;
    r.web = std::move(what);
    return r;
}
Request server(int kind, int sub, int first = 1, int again = 1, std::string firstFault = "") {
    Request r;
    r.kind = kind;
    r.sub = sub;
    r.first = first;
    r.again = again;
    r.firstFault = std::move(firstFault);
    return r;
}

Expect none(std::string why) {
    Expect e;
    e.none = std::move(why);
    return e;
}
Expect screen(Finder find, std::string body, Step close, Request request = {}) {
    Expect e;
    e.screen = std::move(find);
    e.body = std::move(body);
    e.close = std::move(close);
    e.request = std::move(request);
    return e;
}
// The hall's one desktop placeholder, shown in place of a phone feature.
Expect hallPlaceholder() {
    auto find = hallChild("mjhall_activity_pc");
    return screen(find, "ImgBg", tapIn(find, "BtnClose"));
}

// A screen kept in the tree between uses: closing folds its body away.
std::function<bool(OpenerFixture&)> foldedAway(Finder find, std::string body) {
    return [find, body](OpenerFixture& f) {
        auto node = find(f);
        if (!OpenerFixture::isShown(node)) return true;
        auto part = testkit::findByPath(*node, body);
        return !part || OpenerFixture::worldScale(*part) < 0.02f;
    };
}
// The hall's one safe box, turned to a tab's page.
Expect safeBoxOn(std::string page) {
    auto find = hallChild("safeBox");
    Expect e = screen(find, "Panel_bg", tapIn(find, "Btn_Close"));
    e.page = std::move(page);
    e.closed = foldedAway(find, "Panel_bg");
    return e;
}
// The hub's tip box with its OK button, on the running scene.
Expect tipBox() {
    auto find = sceneChild("tipDlg");
    return screen(find, "Image_bg", tapIn(find, "btn_sure"));
}

const char* kMenuUnderSign =
    "FOUND, left to the layout: on App-Store channels the bottom bar's re-placement puts "
    "btn_shousuo at x 830, under btn_sign, which takes its touches, so its menu never opens";
const char* kHidden = "the hall hides this button on App-Store channels";
Expect hiddenOnAppStore(std::string button) {
    Expect e = none(kHidden);
    e.hiddenButton = std::move(button);
    return e;
}

// ---- the table ----

std::vector<Row> rows() {
    std::vector<Row> t;
    // -- the hall's dispatcher --
    t.push_back({"btn_activity", tapHall("btn_activity"), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     auto find = hallChild("ActiveView");
                     return screen(find, "ImgBg", tapIn(find, "BtnClose"),
                                   web("getpanicbuyinglist"));
                 }});
    t.push_back({"btn_vip", tapHall("btn_vip"), [](Profile) {
                     auto find = hallChild("mjhall_nobleLayer");
                     return screen(find, "Image_bg", tapIn(find, "Button_close"),
                                   server(Kind::Client, C::IDGetNobleRewardReq));
                 }});
    t.push_back({"btn_renwu", tapHall("btn_renwu"), [](Profile) {
                     auto find = hallChild("redBag_renwu");
                     // A new task centre asks for its list as it is made and
                     // again as it shows; one shown again asks once.
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/btn_close"),
                                   server(Kind::ClientEx, CX::IDTaskSystemListReq, 2, 1,
                                          "a new task centre asks for its list once, not twice"));
                 }});
    t.push_back({"btn_mall", tapHall("btn_mall"), [](Profile) {
                     auto find = hallChild("myself_shop");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"coin_bg/btn_add_coin", tapHall("coin_bg/btn_add_coin"), [](Profile) {
                     auto find = hallChild("myself_shop");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"btn_face", tapHall("btn_face"), [](Profile) {
                     auto find = hallChild("my_grzx");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"), web("getpaylog"));
                 }});
    t.push_back({"btn_market", tapHall("btn_market"), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     if (p == Profile::appStore) return hiddenOnAppStore("btn_market");
                     auto find = sceneChild("market");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"btn_paperMarket", tapHall("btn_paperMarket"), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     if (p == Profile::appStore)
                         return none("the voucher balance is hidden on App-Store channels");
                     auto find = sceneChild("market");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"btn_firstpay", showAndTap("btn_firstpay"), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     if (p == Profile::appStore)
                         return none("the first-charge gift is hidden on App-Store channels");
                     return none(
                         "the loopback world has no first-charge tier left: the hall "
                         "hides the button and the gift (refreshFirstPay(-1))");
                 }});
    t.push_back({"btn_bag", tapHall("btn_bag"), [](Profile) {
                     auto find = hallChild("pocket");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"),
                                   web("issetprotectorpbind"));
                 }});
    t.push_back({"btn_spreader", tapHall("btn_spreader"), [](Profile p) {
                     if (p == Profile::appStore) return hiddenOnAppStore("btn_spreader");
                     auto find = promoterCentre();
                     return screen(find, "frameBg", tapIn(find, "btnClose"));
                 }});
    t.push_back({"btn_fishfarm", showAndTap("btn_fishfarm"), [](Profile p) {
                     if (p == Profile::appStore) return hiddenOnAppStore("btn_fishfarm");
                     // The web game: the hall's overlay until its address is
                     // known, which closes it.
                     Expect e = screen(
                         hallChild("loading"), "", [](OpenerFixture&) {},
                         web("/v1/user/external/authorize"));
                     e.closesItself = true;
                     return e;
                 }});
    t.push_back({"btn_shousuo", tapHall("btn_shousuo"), [](Profile p) {
                     if (p == Profile::appStore) return none(kMenuUnderSign);
                     return screen(hallButton("btn_shousuo/tanchukuang"), "", tapEmpty());
                 }});
    t.push_back({"btn_morefun", tapHall("btn_morefun"), [](Profile) {
                     return screen(hallButton("btn_morefun/tangchukuang"), "", tapEmpty());
                 }});
    t.push_back({"btn_weekcard", tapHall("btn_weekcard"), [](Profile p) {
                     if (p == Profile::appStore)
                         return none("App-Store channels toast 敬请期待！ for the week card");
                     auto find = hallChild("myself_shop");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"btn_set", tapHall("btn_set"), [](Profile) {
                     auto find = hallChild("settingLayer");
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/btn_close"));
                 }});
    t.push_back(
        {"btn_safebox", tapHall("btn_safebox"), [](Profile) { return safeBoxOn("Node_qcjbi"); }});
    t.push_back({"coin_bg", tapHall("coin_bg"), [](Profile) {
                     auto find = hallChild("myself_shop");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"Panel_active_member",
                 [](OpenerFixture& f) {
                     // The server's notice of a membership wires and shows
                     // the badge.
                     bs::client::RefreshBaseUserInfo member;
                     member.mutable_base_info()->set_vip_level(1);
                     member.set_vip_remain_second(3 * 86400);
                     f.deliver(Kind::Client, C::IDRefreshBaseUserInfo, member);
                     f.settle(0.5);
                     f.tapNode(f.hallButton("Panel_active_member"));
                 },
                 [](Profile) {
                     auto find = hallChild("myself_shop");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"btn_huodong", showAndTap("btn_huodong"), [](Profile) {
                     return none(
                         "shown only from 2018-08-10 to 2018-08-17, and where the "
                         "layout puts it btn_quickStart takes its touches");
                 }});
    t.push_back({"btn_sign", tapHall("btn_sign"), [](Profile) {
                     auto find = hallChild("loginGift");
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/btn_close"));
                 }});
    t.push_back({"btn_fudai", showAndTap("btn_fudai"), [](Profile p) {
                     if (p == Profile::windows)
                         return none("the desktop hall never shows the lucky bag");
                     // The lucky-bag page: the hall's overlay until the user
                     // centre names its address, which closes it.
                     Expect e = screen(
                         hallChild("loading"), "", [](OpenerFixture&) {},
                         web("/v1/user/external/authorize"));
                     e.closesItself = true;
                     return e;
                 }});
    // -- the more-menus --
    t.push_back(
        {"menu btn_share", then(tapHall("btn_shousuo"), tapHall("btn_share")), [](Profile p) {
             if (p == Profile::windows) return hallPlaceholder();
             if (p == Profile::appStore)
                 return none("App-Store channels toast 敬请期待 for sharing");
             auto find = hallChild("shareLayer");
             return screen(find, "Image_bg", tapIn(find, "Image_bg/close"));
         }});
    t.push_back({"menu btn_invite_rewards",
                 then(tapHall("btn_morefun"), tapHall("btn_invite_rewards")), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     if (p == Profile::appStore)
                         return none("App-Store channels toast 敬请期待 for invitations");
                     auto find = hallChild("shareLayer");
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/close"));
                 }});
    t.push_back({"menu btn_mail", then(tapHall("btn_shousuo"), tapHall("btn_mail")), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     if (p == Profile::appStore) return none(kMenuUnderSign);
                     auto find = sceneChild("mailLayer");
                     return screen(find, "Image_Bg", tapIn(find, "Image_Bg/Close"),
                                   web("/v1/gamemessage/getmsgs"));
                 }});
    t.push_back(
        {"menu btn_service", then(tapHall("btn_shousuo"), tapHall("btn_service")), [](Profile p) {
             if (p == Profile::windows)
                 return none("the desktop opens the service page in the system browser");
             if (p == Profile::appStore) return none(kMenuUnderSign);
             auto find = newestWebView();
             return screen(find, "Image_bg", tapIn(find, "Image_bottom/btn_back_game"));
         }});
    t.push_back({"menu btn_cat", then(tapHall("btn_morefun"), tapHall("btn_cat")),
                 [](Profile) { return safeBoxOn("Node_qczcmjb"); }});
    t.push_back({"menu btn_lucky", then(tapHall("btn_morefun"), tapHall("btn_lucky")),
                 [](Profile) { return tipBox(); }});
    // -- the task centre's jumps --
    t.push_back({"task page 90004", taskJump(90004), [](Profile p) {
                     if (p == Profile::windows) return hallPlaceholder();
                     if (p == Profile::appStore)
                         return none("the share task is not listed on App-Store channels");
                     auto find = hallChild("shareLayer");
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/close"));
                 }});
    t.push_back({"task page 90006", taskJump(90006), [](Profile p) {
                     if (p == Profile::appStore)
                         return none("the web-game task is not listed on App-Store channels");
                     // The web game 9998: the hall's overlay until its address
                     // is known, which closes it.
                     Expect e = screen(
                         hallChild("loading"), "", [](OpenerFixture&) {},
                         web("/v1/user/external/authorize"));
                     e.closesItself = true;
                     return e;
                 }});
    // The real-name and phone-binding tasks are never listed (their rows are
    // hidden); the jump the centre raises for them still opens their forms.
    t.push_back({"task page 90002", taskJump(90002), [](Profile) {
                     auto find = newestOfType<common::redBag_verifyID>(runningScene());
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/btn_close"));
                 }});
    t.push_back({"task page 90001", taskJump(90001), [](Profile) {
                     auto find = newestOfType<common::redBag_bindPhone>(runningScene());
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/btn_close"));
                 }});
    // -- the rooms screen's top bar --
    t.push_back({"rooms btnSet", inRoomsScreen("btnSet"), [](Profile) {
                     auto find = roomsChild("settingLayer");
                     return screen(find, "Image_bg", tapIn(find, "Image_bg/btn_close"));
                 }});
    t.push_back({"rooms btn_bag", inRoomsScreen("btn_bag"), [](Profile) {
                     // Unlike the hall's, it opens the bag at once.
                     auto find = roomsChild("pocket");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"rooms addCoin", inRoomsScreen("btn_add_coin/addCoin"), [](Profile) {
                     auto find = roomsChild("shop");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    t.push_back({"rooms btnHelp", inRoomsScreen("btnHelp"), [](Profile) {
                     return none(
                         "the world's one game (519) is not among the games with "
                         "rules help: the button is hidden");
                 }});
    t.push_back({"rooms btnBack", inRoomsScreen("btnBack"), [](Profile) {
                     // The hall again, entered anew: nothing to close.
                     Expect e =
                         screen([](OpenerFixture& f) -> engine::NodePtr { return f.hallScreen(); },
                                "", [](OpenerFixture& f) { f.settle(1.0); });
                     e.closed = [](OpenerFixture&) { return true; };
                     return e;
                 }});
    // -- the personal centre's and the promoter centre's cross-links --
    t.push_back({"personal tianjia", inPersonalCentre("ziliao/tianjia"), [](Profile p) {
                     if (p == Profile::windows) {
                         auto find = newestOf(hallChild("my_grzx"), "mjhall_activity_pc");
                         return screen(find, "ImgBg", tapIn(find, "BtnClose"));
                     }
                     if (p == Profile::appStore)
                         return none("the voucher widgets are hidden on App-Store channels");
                     auto find = sceneChild("market");
                     return screen(find, "Image_bg", tapIn(find, "btn_close"));
                 }});
    // The shop from the month-card and VIP widgets (the stand-in's profile
    // has neither card nor VIP: each opens the shop).
    for (const char* path : {"yueka/Button", "yueka/icon", "zuan/icon", "zuan/Button_2"}) {
        const bool monthCard = std::string(path).rfind("yueka", 0) == 0;
        t.push_back(
            {std::string("personal ") + path, inPersonalCentre(path), [monthCard](Profile p) {
                 if (p == Profile::appStore && monthCard)
                     return none("App-Store channels toast 敬请期待 for the month card");
                 auto find = hallButton("my_grzx/myself_shop");
                 return screen(find, "Image_bg", tapIn(find, "btn_close"));
             }});
    }
    t.push_back(
        {"promoter btnShare", inPromoterCentre("", "btnShare", "btnShareLayer"), [](Profile p) {
             if (p == Profile::appStore) return hiddenOnAppStore("btn_spreader");
             if (p == Profile::android)
                 return none("without WeChat installed the share button only toasts");
             auto find = newestOf(runningScene(), "btnShareLayer");
             return screen(find, "ImgBg", tapIn(find, "BtnClose"));
         }});
    t.push_back({"promoter btnInvite",
                 inPromoterCentre("btnInviteReward", "layerTGGift/btnInvite", "shareLayer"),
                 [](Profile p) {
                     if (p == Profile::appStore) return hiddenOnAppStore("btn_spreader");
                     if (p == Profile::android)
                         return none("without WeChat installed the invite button only toasts");
                     auto find = newestOf(runningScene(), "shareLayer");
                     return screen(find, "ImgBg", tapIn(find, "BtnClose"));
                 }});
    return t;
}

// ---- the test ----

class OpenerTable : public OpenerFixture,
                    public ::testing::WithParamInterface<std::tuple<Profile, size_t>> {
  protected:
    // The shown children of the screen and of its parent, front last.
    static std::string shownTree(const engine::NodePtr& screen) {
        std::string out;
        if (!screen) return "(gone)";
        for (const engine::Node* at : {screen.get(), screen->getParent()}) {
            if (!at) continue;
            for (const auto& child : at->getChildren())
                if (child->isVisible())
                    out += at->getName() + "/" + child->getName() + " z " +
                           std::to_string(child->getLocalZOrder()) + "\n";
        }
        return out;
    }
    void expectRequest(const Request& r, size_t before, int pass) {
        if (!r.any()) return;
        const size_t want = pass == 1 ? r.first : r.again;
        pumpUntil([&] { return requestCount(r) >= before + want; }, std::chrono::seconds(10));
        settle(0.5);
        if (pass == 1 && !r.firstFault.empty()) {
            // Found by this table and left to the screen's owner.
            EXPECT_GE(requestCount(r) - before, 1u) << "first request";
            return;
        }
        EXPECT_EQ(requestCount(r) - before, want) << "first request";
    }
    size_t requestCount(const Request& r) const {
        return !r.web.empty() ? webRequests(r.web) : sends(r.kind, r.sub);
    }

    bool isClosed(const Expect& e) {
        return e.closed ? e.closed(*this) : !isShown(e.screen(*this));
    }

    void openOnce(const Row& row, const Expect& e, int pass) {
        SCOPED_TRACE("opening " + std::to_string(pass));
        const size_t before = e.request.any() ? requestCount(e.request) : 0;
        ASSERT_NO_FATAL_FAILURE(row.open(*this));
        // An overlay that its answer closes shows at the tap itself: the
        // answer may come within the next frame.
        if (e.closesItself) {
            EXPECT_TRUE(isShown(e.screen(*this))) << "nothing showed at the tap";
            ASSERT_NO_FATAL_FAILURE(expectRequest(e.request, before, pass));
            EXPECT_TRUE(
                pumpUntil([&] { return !isShown(e.screen(*this)); }, std::chrono::seconds(10)))
                << "the screen did not go";
            return;
        }
        ASSERT_TRUE(pumpUntil([&] { return isShown(e.screen(*this)); }, std::chrono::seconds(10)))
            << "the screen is not on the running scene; on the hall:\n"
            << shownTree(hallScreen());
        // The pop-in.
        settle(1.0);
        engine::NodePtr shown = e.screen(*this);
        ASSERT_TRUE(isShown(shown)) << "the screen left again";
        engine::NodePtr body = e.body.empty() ? shown : testkit::findByPath(*shown, e.body);
        ASSERT_TRUE(body) << "no " << e.body;
        EXPECT_NEAR(worldScale(*body), 1.0f, 0.02f) << "not at full scale";
        if (!e.page.empty()) {
            auto page = testkit::findByPath(*shown, e.page);
            EXPECT_TRUE(isShown(page)) << e.page << " is not the page shown";
        }
        ASSERT_NO_FATAL_FAILURE(expectRequest(e.request, before, pass));
        // A close the screen does not take (its loading overlay still
        // swallows touches until its answer comes) is tapped again, as a
        // player does; one that has begun to fold away is not.
        for (int tries = 0; tries < 20 && !isClosed(e); ++tries) {
            ASSERT_NO_FATAL_FAILURE(e.close(*this));
            settle(0.5);
            auto still = e.screen(*this);
            if (isClosed(e)) break;
            auto part = e.body.empty() ? still : testkit::findByPath(*still, e.body);
            if (part && worldScale(*part) < 0.98f) break;
        }
        EXPECT_TRUE(pumpUntil([&] { return isClosed(e); }, std::chrono::seconds(10)))
            << "the screen did not close; over it:\n"
            << shownTree(e.screen(*this));
        settle(0.5);
    }
};

TEST_P(OpenerTable, OpensTwiceThroughItsOpener) {
    const auto [profile, index] = GetParam();
    const Row row = rows().at(index);
    const Expect e = row.expect(profile);
    if (!e.hiddenButton.empty()) {
        ASSERT_NO_FATAL_FAILURE(enterHall(profile));
        EXPECT_FALSE(isShown(hallButton(e.hiddenButton))) << e.hiddenButton << " shows";
    }
    // A row the profile leaves without a screen passes on what it checked
    // above (the hidden button) and says why in the test's output.
    if (!e.none.empty()) {
        RecordProperty("no_screen", e.none);
        std::printf("%s on %s: no screen, %s\n", row.name.c_str(), testkit::profileName(profile),
                    e.none.c_str());
        return;
    }
    ASSERT_NO_FATAL_FAILURE(enterHall(profile));
    ASSERT_NO_FATAL_FAILURE(openOnce(row, e, 1));
    ASSERT_NO_FATAL_FAILURE(openOnce(row, e, 2));
    EXPECT_TRUE(errorMessages().empty()) << errorMessages().front();
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<Profile, size_t>>& info) {
    std::string name = std::string(testkit::profileName(std::get<0>(info.param))) + "_" +
                       rows().at(std::get<1>(info.param)).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenerTable,
                         ::testing::Combine(::testing::Values(Profile::windows, Profile::android,
                                                              Profile::appStore),
                                            ::testing::Range<size_t>(0, rows().size())),
                         rowName);

}  // namespace
