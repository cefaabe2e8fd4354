// The mail-send dialog: its checks in order, and the mail read back from
// the sent records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "client.pb.h"
#include "match/redBag_mailLayer.h"
#include "tests/match/MatchFixture.h"

namespace match {
namespace {

// Submits the mail dialog with missing and complete fields and compares the tips shown with the
// messages sent. Each test opens a dialog on a booted hall, writes into its title and text fields,
// and calls onSubmit directly. A refusal is seen as a tip with the dialog still attached to the
// hall; a success is seen as one decoded request with the dialog detached. This pair of numbers
// selects the mail requests among the recorded sends.
constexpr int kClient = 13, kSendMailReq = 33;

class MailLayerTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
    }
    // An empty optional means no receiver at all, which differs from an empty JSON object.
    std::shared_ptr<redBag_mailLayer> open(std::optional<nlohmann::json> receiver) {
        auto view = redBag_mailLayer::create(std::move(receiver));
        hall()->addChild(view, 200);
        advance(0.2);
        return view;
    }
    std::vector<bs::client::SendMailReq> mails() {
        return sentMessages<bs::client::SendMailReq>(kClient, kSendMailReq);
    }
    // Calling back() on an empty list is undefined, so no tips yields an empty string.
    std::string lastTip() { return tips().requests().empty() ? "" : tips().requests().back().text; }
};

TEST_F(MailLayerTest, ChecksReceiverThenTitleThenText) {
    auto lost = open(std::nullopt);
    // Title and text are filled in, so the receiver check is the one that can refuse.
    lost->titleText->setString("t");
    lost->contentText->setString("c");
    lost->onSubmit();
    EXPECT_EQ(lastTip(), redBag_mailLayer::kNoReceiver);
    EXPECT_NE(lost->getParent(), nullptr);

    auto view = open(nlohmann::json{{"userid", 777}, {"gameid", 123456}});
    view->onSubmit();
    EXPECT_EQ(lastTip(), redBag_mailLayer::kNoTitle) << "only the title tip for both empty";
    // Spaces count as a title, so the submit gets past that check and stops at the empty text.
    view->titleText->setString("   ");
    view->onSubmit();
    EXPECT_EQ(lastTip(), redBag_mailLayer::kNoText);
    EXPECT_TRUE(mails().empty());
    EXPECT_NE(view->getParent(), nullptr);
}

TEST_F(MailLayerTest, ASpacesTitleIsSentAsTypedAndTheDialogCloses) {
    // This test sets no config entry for the note, so the default text is expected even with an
    // empty receiver object.
    EXPECT_EQ(textOf(open(nlohmann::json::object())->Image_bg->getChildByName("Text_1_0_0")),
              redBag_mailLayer::kDefaultNote);
    // Drops earlier sends so that the count below covers this submit alone.
    clearSends();
    auto view = open(nlohmann::json{{"userid", 777}, {"gameid", 123456}});
    view->titleText->setString("   ");
    view->contentText->setString("你好 朋友");
    view->onSubmit();
    auto sent = mails();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mail_type(), 4);
    EXPECT_EQ(sent[0].item().mail_title(), "   ");
    EXPECT_EQ(sent[0].item().mail_text(), "你好 朋友");
    EXPECT_EQ(sent[0].item().receiver_id(), 777);
    EXPECT_EQ(sent[0].item().receiver_game_id(), 123456);
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(MailLayerTest, Snapshot) {
    // Set before opening, since the note is checked without any later refresh.
    user().appConfig["10000"] = "发送邮件将消耗100金币";
    auto view = open(nlohmann::json{{"userid", 1}, {"gameid", 2}});
    EXPECT_EQ(textOf(view->Image_bg->getChildByName("Text_1_0_0")), "发送邮件将消耗100金币");
    advance(1);
    ASSERT_NO_FATAL_FAILURE(snap("match_mail_send"));
}

TEST_F(MailLayerTest, TheFieldsShowTheCursorAndTheTitleIsCentred) {
    auto view = open(nlohmann::json{{"userid", 1}, {"gameid", 2}});
    ASSERT_NE(view->titleText, nullptr);
    ASSERT_NE(view->contentText, nullptr);
    EXPECT_TRUE(view->titleText->isCursorEnabled());
    EXPECT_TRUE(view->contentText->isCursorEnabled());
    EXPECT_EQ(view->titleText->getStyle().hAlign, engine::TextHAlignment::CENTER);
    // A tap gives the title the focus; the later tap on the text field must take it away again.
    tapNode(view->titleText);
    EXPECT_TRUE(view->titleText->showsCursor());
    view->titleText->insertText("比赛邀请");
    ASSERT_NO_FATAL_FAILURE(snap("match_mail_typing_title"));
    tapNode(view->contentText);
    EXPECT_FALSE(view->titleText->showsCursor()) << "the keyboard moved on";
    EXPECT_TRUE(view->contentText->showsCursor());
}

}  // namespace
}  // namespace match
