// The hall screen opens the screens of later subsystems through the slots
// the assembled client fills: the mailbox for each mail list, the recharge
// centre for the shop button and the one hidden safe box.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/UserCenterRequests.h"
#include "client.pb.h"
#include "common/mjhall_safeBox.h"
#include "common/redBag_verifyID.h"
#include "core/GlobalFunEvents.h"
#include "engine/Event.h"
#include "engine/UserDefault.h"
#include "engine/ui/Widget.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/PlazaView.h"
#include "hall/SafeBoxTarget.h"
#include "hub/DataTrans.h"
#include "personal/mjhall_email.h"
#include "shop/mjhall_shop.h"
#include "tests/personal/PersonalFixture.h"

namespace personaltest {
namespace {

using hall::mjhall_landScape;
using hall::PlazaView;

// These mails carry no attachment, so the new-mail count depends on the status alone.
nlohmann::json mail(int id, int status) {
    return {{"msgId", id},
            {"msgStatus", status},
            {"msgAttachment", ""},
            {"msgAttachmentStatus", 0},
            {"msgAttachmentExptime", "2019-05-09 10:30:00"},
            {"msgAddTime", "2019-05-01 08:05:00"},
            {"msgTitle", "系统邮件" + std::to_string(id)},
            {"msgAuthor", "客服"},
            {"msgContent", "欢迎"}};
}

// The assembled client with the hall's own screen, mjhall_landScape.
class NeighbourScreensTest : public PersonalFixture {
  protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        hub::DataTrans& hub = hub::DataTrans::getInstance();
        hub.setHallControllerFactory([] { return PlazaView::create(); });
        hub.onPlazaStart();
        advance(1.0 / 60);
        // The mailbox's user-centre calls are recorded, not sent.
        auto& calls = personal::mjhall_email::calls();
        calls.operate = [this](int op, const nlohmann::json& m, std::function<void()>,
                               std::function<void(const nlohmann::json&)>) {
            mailCalls.push_back(std::to_string(op) + ":" + m["msgId"].dump());
        };
        calls.list = [this](int mode) { mailCalls.push_back("list:" + std::to_string(mode)); };
    }

    void TearDown() override {
        // The recording functions hold a pointer to this fixture, so they are removed before it
        // goes away; a later call would otherwise write into a destroyed vector.
        personal::mjhall_email::calls() = {};
        PersonalFixture::TearDown();
    }

    // Gives null when the hall controller or its screen is of another type, so a failed cast shows
    // as a null pointer in the test.
    std::shared_ptr<mjhall_landScape> hallScreen() {
        auto plaza = std::dynamic_pointer_cast<PlazaView>(
            hub::DataTrans::getInstance().hallControllerNode());
        return plaza ? std::dynamic_pointer_cast<mjhall_landScape>(plaza->screenNode()) : nullptr;
    }

    // Sends the list the way the hall receives it, as an event with the mails under "data", so the
    // hall's own listener is tested together with the mailbox.
    void raiseMails(const nlohmann::json& mails) {
        engine::EventCustom event("Fresh_Mail_Data", std::any(nlohmann::json{{"data", mails}}));
        core::dispatchEventAndCheck(event);
        advance(0.4);
    }

    // The key ends with the id of the current user. A change of user after this call would leave
    // the mode under the old id.
    void storeMailMode(int mode) {
        engine::UserDefault::getInstance().setIntegerForKey(
            bridge::kReqMailTypeKey + std::to_string(user().getUserID()), mode);
    }

    // A lookup by name yields a single child and would hide a duplicate, so the tests for "only
    // one" count the matches.
    static size_t childrenNamed(const engine::NodePtr& parent, const std::string& name) {
        size_t count = 0;
        for (const auto& child : parent->getChildren())
            if (child->getName() == name) ++count;
        return count;
    }

    // The button is a bare widget with nothing but its name, which is enough for the touch handler
    // to pick the shop.
    void pressShopButton() {
        auto button = engine::ui::Widget::create();
        button->setName("btn_mall");
        hallScreen()->ontouch_event(button);
        advance(0.4);
    }

    std::vector<std::string> mailCalls;
};

TEST_F(NeighbourScreensTest, MailListOpensTheMailboxOnceThenRefreshesIt) {
    ASSERT_NE(hallScreen(), nullptr);
    raiseMails(nlohmann::json::array({mail(1, 0), mail(2, 1)}));
    auto box = scene()->getChildByName<personal::mjhall_email>("mailLayer");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getCurrentData().size(), 2u);
    EXPECT_EQ(user().newMailCount, 1);

    // The hall enters again (back from a game): still one listener.
    hallScreen()->onExit();
    hallScreen()->onEnter();
    // One mail more than before, and again one unread: the open box takes the new data, and the
    // count is set anew, so it stays 1.
    raiseMails(nlohmann::json::array({mail(1, 1), mail(2, 1), mail(3, 0)}));
    EXPECT_EQ(scene()->getChildByName<personal::mjhall_email>("mailLayer"), box);
    EXPECT_EQ(childrenNamed(scene(), "mailLayer"), 1u);
    EXPECT_EQ(box->getCurrentData().size(), 3u);
    EXPECT_EQ(user().newMailCount, 1);
}

TEST_F(NeighbourScreensTest, ACountOnlyListOpensNoMailboxButIsCounted) {
    // With mode 2 the list only feeds the count. The later change to mode 1 needs no new listener,
    // as the mode is looked up when a list arrives.
    storeMailMode(2);
    raiseMails(nlohmann::json::array({mail(1, 0), mail(2, 0)}));
    EXPECT_EQ(scene()->getChildByName("mailLayer"), nullptr);
    EXPECT_EQ(user().newMailCount, 2);

    storeMailMode(1);
    raiseMails(nlohmann::json::array({mail(1, 0)}));
    EXPECT_NE(scene()->getChildByName("mailLayer"), nullptr);
    EXPECT_EQ(user().newMailCount, 1);
}

TEST_F(NeighbourScreensTest, TheShopButtonOpensTheRechargeCentreOnTheHall) {
    auto screen = hallScreen();
    auto other = engine::ui::Widget::create();
    // A name the handler does not know must open nothing, which shows that the shop is not opened
    // by just any touch.
    other->setName("btn_other");
    screen->ontouch_event(other);
    EXPECT_EQ(screen->getChildByName("myself_shop"), nullptr);

    pressShopButton();
    auto shop = screen->getChildByName<shop::mjhall_shop>("myself_shop");
    ASSERT_NE(shop, nullptr);
    // The shop hangs on the hall screen, while the mailbox is a child of the scene.
    EXPECT_EQ(shop->parent.lock(), screen);
    EXPECT_EQ(childrenNamed(screen, "myself_shop"), 1u);
}

TEST_F(NeighbourScreensTest, TheDesktopClientOfTheHostsPlazaHasNoShopButton) {
    globals().platform = "windows";
    globals().Global_Use_MosaPlaza = "1";
    pressShopButton();
    EXPECT_EQ(hallScreen()->getChildByName("myself_shop"), nullptr);

    // The platform stays "windows" and only the plaza setting changes, so it takes both together
    // to suppress the shop.
    globals().Global_Use_MosaPlaza = "0";
    pressShopButton();
    EXPECT_NE(hallScreen()->getChildByName("myself_shop"), nullptr);
}

TEST_F(NeighbourScreensTest, TheHallBuildsOneSafeBoxWhenFirstAskedAndKeepsIt) {
    auto screen = hallScreen();
    // Entering the hall builds no safe box.
    EXPECT_EQ(screen->getChildByName("safeBox"), nullptr);
    EXPECT_EQ(screen->safeBox(), nullptr);

    // The balance is set while no box exists, so the box cannot have learned it from a change
    // event.
    user().setBankGold(5000);
    screen->onClickSafeBox();
    auto box = screen->getChildByName<common::mjhall_safeBox>("safeBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The cast turns the box into the interface type that safeBox() returns, so that both sides
    // compare as the same kind of pointer.
    EXPECT_EQ(screen->safeBox(), static_cast<hall::SafeBoxTarget*>(box.get()));
    // Built after the balances came, it shows them at once.
    EXPECT_EQ(textAt("safeBox/hall_new_baoxianx/Panel_bg/quchu_safebox_gold"), "5000");

    // A hidden box still belongs to the hall, and the next click has to reuse it and not build a
    // second one.
    box->setVisible(false);
    screen->onClickSafeBox();
    EXPECT_EQ(screen->getChildByName<common::mjhall_safeBox>("safeBox"), box);
    EXPECT_EQ(childrenNamed(screen, "safeBox"), 1u);

    // A box taken off the hall is no longer the hall's; the next ask builds one.
    box->removeFromParent();
    // The hall must forget the box as soon as it leaves the tree, although the test still holds
    // it.
    EXPECT_EQ(screen->safeBox(), nullptr);
    screen->onClickSafeBox();
    auto again = screen->getChildByName<common::mjhall_safeBox>("safeBox");
    ASSERT_NE(again, nullptr);
    // The old box is kept alive by the test, so the new one cannot sit at the same address and the
    // comparison is reliable.
    EXPECT_NE(again, box);
    EXPECT_EQ(screen->safeBox(), static_cast<hall::SafeBoxTarget*>(again.get()));
}

TEST_F(NeighbourScreensTest, ABalanceReplyRedrawsTheHallsSafeBoxOnce) {
    auto screen = hallScreen();
    screen->onClickSafeBox();
    auto box = screen->getChildByName<common::mjhall_safeBox>("safeBox");
    ASSERT_NE(box, nullptr);
    // "Fund_Change" alone does not redraw the hall's instance: the reply does.
    box->quchu_number->setString("999");
    core::dispatchEventByName("Fund_Change");
    EXPECT_EQ(box->quchu_number->getString(), "999");

    // The balances changed (another player's reply copies none, but redraws).
    user().setBankGold(500);
    bs::client::QueryFundRsp reply;
    // An id other than the player's own: the reply's balances are not taken over, so the 500 on
    // the label can only come from the value set above.
    reply.set_user_id(user().getUserID() + 1);
    deliver(13, 11, reply);
    EXPECT_EQ(textAt("safeBox/hall_new_baoxianx/Panel_bg/quchu_safebox_gold"), "500");
    EXPECT_EQ(box->quchu_number->getString(), "0");  // above the new bank gold
}

TEST_F(NeighbourScreensTest, TheVerifyButtonOpensTheRealNameFormOnceForAnUnverifiedPlayer) {
    auto screen = hallScreen();
    // The hall looks at this flag together with hasIdentified; the month card's buy is gated
    // through IsNeedRealVertify instead.
    user().IsRealVertify = 1;
    user().hasIdentified = false;
    screen->onVertifyClick();
    screen->onVertifyClick();
    // Counts by name and by type, so a child that merely shares the name is not taken for the
    // form. Two clicks must leave one.
    int forms = 0;
    for (const auto& child : screen->getChildren())
        if (child->getName() == "verifyID" &&
            std::dynamic_pointer_cast<common::redBag_verifyID>(child))
            ++forms;
    EXPECT_EQ(forms, 1);
}

}  // namespace
}  // namespace personaltest
