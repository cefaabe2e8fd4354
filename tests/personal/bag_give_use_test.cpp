// The give and use dialogs over a stack of super relive cards: strict
// counts and ids, one send per tap, the look-up, the confirmation panel and
// the gift that carries the count the player chose.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>

#include "common/bag/CardCreator.h"
#include "common/bag/redBag_giveStuff.h"
#include "common/bag/redBag_useStuff.h"
#include "core/GameCmdDefine.h"
#include "core/GlobalFunEvents.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "tests/personal/BagFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Touch.h"

namespace personaltest {
namespace {

namespace CL = core::cmd::CMDID_Client;
using common::redBag_giveStuff;
using common::redBag_useStuff;

// Each test builds a card group with superCards, puts a dialog in the scene with openOn, then
// drives it through type and tap on paths from layoutPath. What went out is read back with
// sendsSinceMark, and refreshed counts how often the dialog's confirm listener ran.
class BagGiveUseTest : public BagFixture {
  protected:
    std::shared_ptr<common::Relive_Card> superCards(int64_t count) {
        return common::CardCreator::create(common::stuff_data(countedCard(99, count)).get());
    }
    // T must offer addConfirmListener(card, callback). The name set here is the first part of the
    // paths layoutPath builds, so it must stay "stuffDialog". The listener captures the fixture
    // itself, so it may run only while the test lives.
    template <class T>
    std::shared_ptr<T> openOn(const std::shared_ptr<common::Relive_Card>& card) {
        auto dialog = core::CXUiViewBase::create<T>();
        dialog->addConfirmListener(card, [this] { ++refreshed; });
        dialog->setName("stuffDialog");
        scene()->addChild(dialog);
        advance(1.0 / 60);
        return dialog;
    }
    // At least one tip must have been shown before, because back() on an empty list is undefined.
    // The cast to a reference throws std::bad_cast if the presenter is not a TipLog.
    const hub::TipRequest& lastTip() {
        auto& log = dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter());
        return log.requests().back();
    }
    // For example, "redBag_useStuff" and "btn_confirm" give
    // "stuffDialog/redBag_useStuff/Image_bg/btn_confirm". The give dialog's root is
    // "redBag_zengsong", which differs from its class name.
    std::string layoutPath(const char* root, const char* child) {
        return std::string("stuffDialog/") + root + "/Image_bg/" + child;
    }
    int refreshed = 0;
};

TEST_F(BagGiveUseTest, UseCountsOutsideTheStackAreRefused) {
    auto card = superCards(3);
    openOn<redBag_useStuff>(card);
    // With 3 cards, "0" and "-1" fall below the range and "4" is one above it. The rest are not
    // plain digits: a lenient parser would take " 2" and "2.0" as 2 and "1e1" as 10, so the entry
    // must be checked strictly as text.
    for (const char* entry : {"0", "-1", "4", "abc", " 2", "2.0", "1e1", ""}) {
        type(layoutPath("redBag_useStuff", "Image_count/count"), entry);
        ASSERT_TRUE(tap(layoutPath("redBag_useStuff", "btn_confirm")));
        EXPECT_EQ(tips().back(), "请输入正确的数量") << entry;
    }
    // Checked after the loop, so it covers all eight entries together.
    EXPECT_TRUE(sendsSinceMark().empty());
}

TEST_F(BagGiveUseTest, UseAsksOnceAndSendsTheChosenCountOnce) {
    auto card = superCards(3);
    openOn<redBag_useStuff>(card);
    // 3 is the whole stack and is accepted, so the upper bound is inclusive.
    type(layoutPath("redBag_useStuff", "Image_count/count"), "3");
    ASSERT_TRUE(tap(layoutPath("redBag_useStuff", "btn_confirm")));
    // The second tap comes while the question is open; the list of tips below must still hold a
    // single entry.
    ASSERT_TRUE(tap(layoutPath("redBag_useStuff", "btn_confirm")));
    EXPECT_EQ(tips(), (std::vector<std::string>{"确定使用超级复活卡×3吗?"}));
    const hub::TipRequest question = lastTip();
    EXPECT_EQ(question.mode, 2);
    EXPECT_FALSE(question.onOk());  // the box waits for the server's answer
    // A second press on OK before the answer; the single send below shows that it adds no request.
    EXPECT_FALSE(question.onOk());
    // The dialog is already gone before the reply arrives, so the card update and the listener
    // further down cannot depend on it being on screen.
    EXPECT_EQ(scene()->getChildByName("stuffDialog"), nullptr);
    const auto sends = sendsSinceMark();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].sub_id, CL::IDUseFund99ReliveCardReq);
    bs::client::UseFund99ReliveCardReq use;
    ASSERT_TRUE(use.ParseFromString(sends[0].buff));
    EXPECT_EQ(use.use_count(), 3);

    bs::client::UseFund99ReliveCardRsp done;
    done.set_result(0);
    done.set_use_count(3);
    reply(CL::IDUseFund99ReliveCardRsp, done);
    // 3 cards less the 3 confirmed by the reply leave 0.
    EXPECT_EQ(card->getCount(), 0);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(BagGiveUseTest, TheCountIsCheckedBeforeTheReceiver) {
    openOn<redBag_giveStuff>(superCards(2));
    const std::string id = layoutPath("redBag_zengsong", "Image_ID/userid");
    const std::string count = layoutPath("redBag_zengsong", "Image_count/count");
    const std::string confirm = layoutPath("redBag_zengsong", "btn_confirm");
    type(id, "abc");
    // Both entries are wrong here: 3 exceeds the stack of 2 and "abc" is no id. Only the count tip
    // may appear, which fixes the order of the checks.
    type(count, "3");
    ASSERT_TRUE(tap(confirm));
    // The count is now valid, so the same "abc" gets as far as the id check.
    type(count, "2");
    ASSERT_TRUE(tap(confirm));
    // A negative number reads as an integer but is still refused as an id.
    type(id, "-5");
    ASSERT_TRUE(tap(confirm));
    EXPECT_EQ(tips(), (std::vector<std::string>{"请输入正确的数量", "请输入正确的玩家ID",
                                                "请输入正确的玩家ID"}));
    EXPECT_TRUE(sendsSinceMark().empty());
}

TEST_F(BagGiveUseTest, AGiftCarriesTheChosenCountToTheReceiverTheServerFound) {
    auto card = superCards(5);
    openOn<redBag_giveStuff>(card);
    type(layoutPath("redBag_zengsong", "Image_ID/userid"), "123456");
    type(layoutPath("redBag_zengsong", "Image_count/count"), "2");
    ASSERT_TRUE(tap(layoutPath("redBag_zengsong", "btn_confirm")));
    // This tap falls while the look-up is unanswered.
    ASSERT_TRUE(tap(layoutPath("redBag_zengsong", "btn_confirm")));
    auto sends = sendsSinceMark();
    ASSERT_EQ(sends.size(), 1u);  // one look-up per answer
    EXPECT_EQ(sends[0].sub_id, CL::IDGetPlayerNickNameReq);
    bs::client::GetPlayerNickNameReq lookUp;
    ASSERT_TRUE(lookUp.ParseFromString(sends[0].buff));
    EXPECT_EQ(lookUp.to_game_id(), 123456);
    EXPECT_EQ(lookUp.give_count(), 2);

    // The server echoes another count; the gift keeps the chosen one.
    bs::client::GetPlayerNickNameRsp found;
    found.set_result(0);
    // Differs from the typed 123456 on purpose: the gift must be addressed with the id from this
    // answer.
    found.set_to_user_id(880001);
    found.set_to_nick_name("小明");
    found.set_give_count(4);
    reply(CL::IDGetPlayerNickNameRsp, found);
    // The answer replaces the dialog with the confirmation panel, which has a name of its own, so
    // the paths below no longer start with "stuffDialog".
    EXPECT_EQ(scene()->getChildByName("stuffDialog"), nullptr);
    const std::string panel = "redBag_zengsongqueren/Image_bg/";
    EXPECT_EQ(textAt(panel + "nickname"), "小明");
    auto face = std::dynamic_pointer_cast<engine::ui::ImageView>(
        testkit::findInRunningScene(panel + "Image_Face"));
    ASSERT_NE(face, nullptr);
    // The answer above sets no picture, so the panel falls back to the default face.
    EXPECT_EQ(face->getTextureName(), redBag_giveStuff::kDefaultFace);
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_giveConfirm").empty());

    // Starts a new count of sends; without it the look-up would be counted with the gift.
    markSends();
    ASSERT_TRUE(tap(panel + "btn_confirm"));
    ASSERT_TRUE(tap(panel + "btn_confirm"));
    sends = sendsSinceMark();
    ASSERT_EQ(sends.size(), 1u);
    bs::client::GiveFund99ReliveCardReq gift;
    ASSERT_TRUE(gift.ParseFromString(sends[0].buff));
    EXPECT_EQ(gift.to_user_id(), 880001);
    // 2 is the typed count; a gift built from the echoed count would carry 4.
    EXPECT_EQ(gift.give_count(), 2);

    bs::client::GiveFund99ReliveCardRsp given;
    given.set_result(0);
    given.set_give_count(2);
    reply(CL::IDGiveFund99ReliveCardRsp, given);
    // 5 cards less the 2 given leave 3.
    EXPECT_EQ(card->getCount(), 3);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(testkit::findInRunningScene("redBag_zengsongqueren"), nullptr);
}

TEST_F(BagGiveUseTest, ARefusedLookUpLetsThePlayerAskAgain) {
    openOn<redBag_giveStuff>(superCards(5));
    type(layoutPath("redBag_zengsong", "Image_ID/userid"), "42");
    type(layoutPath("redBag_zengsong", "Image_count/count"), "1");
    ASSERT_TRUE(tap(layoutPath("redBag_zengsong", "btn_confirm")));
    bs::client::GetPlayerNickNameRsp refused;
    // Any result but 0 is tested as a refusal here, and the server's own text becomes the tip.
    refused.set_result(2);
    refused.set_result_info("玩家不存在");
    reply(CL::IDGetPlayerNickNameRsp, refused);
    EXPECT_EQ(tips().back(), "玩家不存在");
    // The dialog stays open with its entries, so the next tap can ask again without typing.
    EXPECT_NE(scene()->getChildByName("stuffDialog"), nullptr);
    ASSERT_TRUE(tap(layoutPath("redBag_zengsong", "btn_confirm")));
    // One refused look-up and one new one: the refusal has ended the first wait.
    EXPECT_EQ(sendsSinceMark().size(), 2u);
    // Unanswered, the look-up may go again after its time-out.
    ASSERT_TRUE(tap(layoutPath("redBag_zengsong", "btn_confirm")));
    EXPECT_EQ(sendsSinceMark().size(), 2u);
    // The extra 0.1 puts the time past the limit and not exactly on it.
    advance(redBag_giveStuff::kLookUpTimeout + 0.1);
    ASSERT_TRUE(tap(layoutPath("redBag_zengsong", "btn_confirm")));
    EXPECT_EQ(sendsSinceMark().size(), 3u);
}

TEST_F(BagGiveUseTest, TheDialogsDraw) {
    auto card = superCards(5);
    openOn<redBag_useStuff>(card);
    const std::string use = testkit::snapshot(*scene(), "personal_useStuff");
    ASSERT_FALSE(use.empty());
    EXPECT_TRUE(testkit::SnapshotImage::load(use).hasDetail(300, 170, 520, 300));
    // Both dialogs are added under the same name, so the first must go before the second is
    // opened.
    scene()->removeChildByName("stuffDialog");
    openOn<redBag_giveStuff>(card);
    const std::string give = testkit::snapshot(*scene(), "personal_giveStuff");
    ASSERT_FALSE(give.empty());
    EXPECT_TRUE(testkit::SnapshotImage::load(give).hasDetail(300, 140, 540, 360));
}

}  // namespace
}  // namespace personaltest
