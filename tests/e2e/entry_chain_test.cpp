// The pop-ups that greet a player as the hall starts, in the client as app/
// assembles it, on the three platform profiles: the loopback world and the
// web stand-in answer as a server with something pending for the player (a
// returning-player reward, the day's sign-in, a new-player package, an
// unverified player, a flash sale), and the hall's start decides what shows. Each pop-up stands on
// the running scene at full scale; the player closes it as he would, the chain goes on where it
// goes on, and the hall takes touches again.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameCmdDefine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "hall/HallCommon/common_activity.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "tests/e2e/OpenerFixture.h"
#include "tests/support/Touch.h"

namespace {

using testkit::OpenerFixture;
using testkit::Profile;
using Finder = std::function<engine::NodePtr(OpenerFixture&)>;

// An item on sale all day, every day of this century.
constexpr const char* kFlashSale =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><head Result=\"10000\"/><list>"
    "<item SysID=\"1\" ActivityID=\"7\" Price=\"6\" ItemType=\"2\" "
    "StartTime=\"2000-01-01 00:00:00\" EndTime=\"2099-12-31 23:59:59\" FormerAmount=\"100\" "
    "Amount=\"200\" Stock=\"10\" Sold=\"3\" State=\"1\"/></list></root>";

// The user centre's answer whether a lucky-bag prize waits.
constexpr const char* kPrizeCheck = "/v1/fudai/reward/goodsrewardstatus";
// The bag goods list with one real prize (fund 901).
constexpr const char* kPrizeGoods =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><head Result=\"10000\"/><list>"
    "<goods Fundid=\"901\" Flag=\"1\" FundType=\"6\" GoodsName=\"宝箱\" Count=\"1\"/>"
    "</list></root>";

struct PopUp {
    std::string name;
    // What the web stand-in answers before the client boots.
    std::function<void(tools::WebStandIn&)> arrange;
    // The world keeps today's sign-in waiting.
    bool signInWaits = false;
    // The world answers the sign-in configuration (which starts the chain)
    // once the web's answers are in.
    bool signConfigLate = false;
    // A pop-up of the chain before this one, closed first by its button.
    Finder before;
    std::string beforeClose;
    Finder screen;
    std::string body;
    std::string close;  // the button that closes it, under the screen
    // A profile on which the pop-up does not show, and why.
    std::function<std::string(Profile)> noneOn = [](Profile) { return std::string(); };
    // The web request the chain sends once the pop-up has closed ("": none).
    std::string next;
    // A web action whose requests are all answered before the player closes
    // the pop-up (each answer may open it), and how many there are.
    std::string settledAction;
    size_t settledCount = 0;
};

Finder hallChild(const std::string& name) {
    return [name](OpenerFixture& f) -> engine::NodePtr {
        auto hall = f.hallScreen();
        return hall ? hall->engine::Node::getChildByName(name) : nullptr;
    };
}

Finder returningReward() {
    return [](OpenerFixture&) -> engine::NodePtr {
        auto scene = engine::Director::getInstance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (std::dynamic_pointer_cast<hall::common_activity>(child)) return child;
        return nullptr;
    };
}

std::vector<PopUp> popUps() {
    std::vector<PopUp> t;
    {
        PopUp p;
        p.name = "returning-player reward";
        p.arrange = [](tools::WebStandIn& web) {
            web.answer("getistakereward", R"({"Result":10000,"Message":"","Istake":1})");
            web.answer(hall::common_activity::kAction,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><head Result=\"10000\"/>"
                       "</root>",
                       "text/xml; charset=utf-8");
        };
        p.screen = returningReward();
        p.body = "Panel_1";
        // Taking the reward closes it.
        p.close = "Panel_1/Button_1";
        t.push_back(std::move(p));
    }
    {
        PopUp p;
        p.name = "daily sign-in";
        p.signInWaits = true;
        p.screen = hallChild("loginGift");
        p.body = "Image_bg";
        p.close = "Image_bg/btn_close";
        // The chain goes on with the day's first entry: the flash sales.
        p.next = "getpanicbuyinglist";
        t.push_back(std::move(p));
    }
    {
        PopUp p;
        p.name = "new-player notice";
        p.arrange = [](tools::WebStandIn& web) {
            web.answer("newregpackage",
                       R"({"Result":10000,"Message":"","IsThreeDayReg":1,"GiftState":0})");
        };
        // The chain reads the package's answer when the sign-in
        // configuration comes.
        p.signConfigLate = true;
        p.screen = hallChild("xinshouGiftLayer");
        p.body = "Image_bg";
        p.close = "Image_bg/btn_close";
        p.noneOn = [](Profile profile) {
            return profile == Profile::windows
                       ? std::string("the desktop shows no new-player notice")
                       : std::string();
        };
        p.next = "getpanicbuyinglist";
        t.push_back(std::move(p));
    }
    {
        // Asked for at the hall's creation and again with the entry's
        // requests; an answer that finds the player unverified, where the
        // server wants verification, opens the form.
        PopUp p;
        p.name = "real-name form";
        p.arrange = [](tools::WebStandIn& web) {
            web.answer("synredpackage",
                       R"({"Result":10000,"Message":"","RedPackage":0,"IsNeedRealVertify":1,)"
                       R"("IsRealVertify":1})");
            web.answer("iscertification", R"({"Result":10000,"Message":"","IsCertification":0})");
        };
        p.settledAction = "iscertification";
        p.settledCount = 2;
        p.screen = hallChild("verifyID");
        p.body = "Image_bg";
        p.close = "Image_bg/btn_close";
        t.push_back(std::move(p));
    }
    {
        PopUp p;
        p.name = "flash sale";
        p.arrange = [](tools::WebStandIn& web) {
            web.answer("getpanicbuyinglist", kFlashSale, "text/xml; charset=utf-8");
        };
        p.screen = hallChild("ActiveView");
        p.body = "ImgBg";
        p.close = "ImgBg/BtnClose";
        // Its close goes on to the lucky-bag prize check.
        p.next = kPrizeCheck;
        t.push_back(std::move(p));
    }
    {
        PopUp p;
        p.name = "lucky-bag prize";
        p.arrange = [](tools::WebStandIn& web) {
            web.answer("getpanicbuyinglist", kFlashSale, "text/xml; charset=utf-8");
            web.answer("getgoodstabs", kPrizeGoods, "text/xml; charset=utf-8");
            web.answer(kPrizeCheck,
                       R"({"code":"10000","msg":"","data":{"status":1,"fundId":"901"}})");
        };
        // The flash sale comes first; the prize once it has closed.
        p.before = hallChild("ActiveView");
        p.beforeClose = "ImgBg/BtnClose";
        p.screen = hallChild("hall_new_fudaiDlg");
        p.body = "Panel_3";
        p.close = "Panel_3/Button_14";
        t.push_back(std::move(p));
    }
    return t;
}

class EntryChain : public OpenerFixture,
                   public ::testing::WithParamInterface<std::tuple<Profile, size_t>> {
  protected:
    // A close its loading overlay does not let through yet is tapped again,
    // as a player does.
    void closeByTapping(const Finder& screen, const std::string& path) {
        auto shown = screen(*this);
        ASSERT_TRUE(shown);
        auto button = testkit::findByPath(*shown, path);
        ASSERT_TRUE(button) << "no " << path;
        auto closed = [&] { return !isShown(screen(*this)); };
        for (int tries = 0; tries < 10 && !closed(); ++tries) {
            tapNode(button);
            pumpUntil(closed, std::chrono::seconds(1));
        }
        EXPECT_TRUE(closed()) << "it did not close";
    }
    tools::LoopbackWorld::Options worldOptions() const override {
        tools::LoopbackWorld::Options options;
        const PopUp p = popUps().at(std::get<1>(GetParam()));
        if (p.signInWaits) options.rewards.claimableDay = 3;
        if (p.signConfigLate) options.rewards.signConfigDelay = std::chrono::milliseconds(1500);
        return options;
    }
};

TEST_P(EntryChain, GreetsThePlayerAndLetsTheHallGoOn) {
    const auto [profile, index] = GetParam();
    const PopUp p = popUps().at(index);
    if (const std::string why = p.noneOn(profile); !why.empty()) {
        RecordProperty("no_screen", why);
        std::printf("%s on %s: no pop-up, %s\n", p.name.c_str(), testkit::profileName(profile),
                    why.c_str());
        return;
    }
    if (p.arrange) p.arrange(*web_);
    // A sign-in that waits holds the rest of the chain until it closes.
    waitForEntryChain = !p.signInWaits;
    ASSERT_NO_FATAL_FAILURE(enterHall(profile));
    if (p.before) {
        ASSERT_TRUE(pumpUntil([&] { return isShown(p.before(*this)); }, std::chrono::seconds(10)))
            << "the pop-up before it never showed";
        settle(1.5);
        ASSERT_NO_FATAL_FAILURE(closeByTapping(p.before, p.beforeClose));
    }
    ASSERT_TRUE(pumpUntil([&] { return isShown(p.screen(*this)); }, std::chrono::seconds(10)))
        << p.name << " never showed:\n"
        << webSummary();
    // The pop-in.
    settle(1.5);
    engine::NodePtr shown = p.screen(*this);
    ASSERT_TRUE(isShown(shown)) << "it left again";
    engine::NodePtr body = testkit::findByPath(*shown, p.body);
    ASSERT_TRUE(body) << "no " << p.body;
    EXPECT_NEAR(worldScale(*body), 1.0f, 0.02f) << "not at full scale";

    if (!p.settledAction.empty()) {
        ASSERT_TRUE(pumpUntil([&] { return webRequests(p.settledAction) >= p.settledCount; }))
            << webSummary();
        // The answers travel in real time; let them land before the close.
        pumpFor(std::chrono::milliseconds(500));
        settle(1.0);
    }
    const size_t before = p.next.empty() ? 0 : webRequests(p.next);
    ASSERT_NO_FATAL_FAILURE(closeByTapping(p.screen, p.close));
    if (!p.next.empty()) {
        EXPECT_TRUE(
            pumpUntil([&] { return webRequests(p.next) > before; }, std::chrono::seconds(10)))
            << "the chain did not go on to " << p.next;
    }
    settle(1.0);

    // Nothing it left behind takes the hall's touches.
    ASSERT_TRUE(tapNode(hallButton("btn_set")));
    EXPECT_TRUE(pumpUntil([&] { return isShown(hallChild("settingLayer")(*this)); },
                          std::chrono::seconds(5)))
        << "the hall takes no touch after the pop-up";
    EXPECT_TRUE(errorMessages().empty()) << errorMessages().front();
}

// The chain counts the day's entries: back from the rooms screen the same
// day, with the time gate closed, the hall greets the player with nothing.
class EntryChainAgain : public OpenerFixture {};

TEST_F(EntryChainAgain, AReturnToTheHallTheSameDayShowsTheFlashSaleNoMore) {
    web_->answer("getpanicbuyinglist", kFlashSale, "text/xml; charset=utf-8");
    ASSERT_NO_FATAL_FAILURE(enterHall(Profile::android));
    const Finder sale = hallChild("ActiveView");
    ASSERT_TRUE(pumpUntil([&] { return isShown(sale(*this)); }, std::chrono::seconds(10)));
    settle(1.5);
    auto close = testkit::findByPath(*sale(*this), "ImgBg/BtnClose");
    ASSERT_TRUE(close);
    for (int tries = 0; tries < 10 && isShown(sale(*this)); ++tries) {
        tapNode(close);
        pumpUntil([&] { return !isShown(sale(*this)); }, std::chrono::seconds(1));
    }
    ASSERT_FALSE(isShown(sale(*this)));
    settle(1.0);

    auto rooms = [] {
        auto scene = engine::Director::getInstance().getRunningScene();
        auto view = scene ? scene->getChildByName("roomsLayer") : nullptr;
        return view ? view->getChildByName("roomsLayer") : nullptr;
    };
    ASSERT_TRUE(tapNode(hallButton("GameScrollView/519")));
    ASSERT_TRUE(pumpUntil([&] { return isShown(rooms()); }));
    settle(1.0);
    const size_t asked = sends(core::cmd::Command_Kind_ID::Client,
                               core::cmd::CMDID_Client::IDGetSignRewardConfigReq);
    ASSERT_TRUE(tapNode(testkit::findByPath(*rooms(), "topContainer/btnBack")));
    ASSERT_TRUE(pumpUntil([&] { return isShown(hallScreen()); }));
    // The entry asks for the sign-in configuration again; its answer runs
    // the chain with the day's second entry.
    const std::string countKey = std::to_string(account_.userId) + "User_Logon_Count";
    ASSERT_TRUE(pumpUntil([&] {
        return engine::UserDefault::getInstance().getIntegerForKey(countKey, 0) >= 3;
    })) << "the chain did not run again";
    EXPECT_GT(sends(core::cmd::Command_Kind_ID::Client,
                    core::cmd::CMDID_Client::IDGetSignRewardConfigReq),
              asked);
    settle(2.0);
    EXPECT_FALSE(isShown(sale(*this))) << "the flash sale greeted the player twice in a day";
}

std::string popUpName(const ::testing::TestParamInfo<std::tuple<Profile, size_t>>& info) {
    std::string name = std::string(testkit::profileName(std::get<0>(info.param))) + "_" +
                       popUps().at(std::get<1>(info.param)).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(PopUps, EntryChain,
                         ::testing::Combine(::testing::Values(Profile::windows, Profile::android,
                                                              Profile::appStore),
                                            ::testing::Range<size_t>(0, popUps().size())),
                         popUpName);

}  // namespace
