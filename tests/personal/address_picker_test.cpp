// The address picker against a loopback region list: level by level, the
// sorted rows, the complete choice handed back, the incomplete close, the
// address bar's names, and the way out when a list never comes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "common/PersonalUi.h"
#include "common/PlatformBusiness.h"
#include "engine/Crypto.h"
#include "hub/DataTrans.h"
#include "hub/TipLog.h"
#include "personal/prizes/redBag_pickerview.h"
#include "tests/personal/PersonalFixture.h"
#include "tests/personal/WaitFor.h"
#include "tests/support/Snapshot.h"

namespace personaltest {
namespace {

using personal::redBag_pickerview;

nlohmann::json regions(const std::string& level, const std::string& parent) {
    using nlohmann::json;
    if (level == "1")
        return json::array({{{"id", 2}, {"name", "北京"}}, {{"id", 1}, {"name", "广东"}}});
    if (parent == "1")
        return json::array({{{"id", 12}, {"name", "广州"}}, {{"id", 11}, {"name", "深圳"}}});
    if (parent == "11") return json::array({{{"id", 111}, {"name", "南山区"}}});
    if (parent == "111") return json::array({{{"id", 1111}, {"name", "粤海街道"}}});
    return json::array();
}

class AddressPickerTest : public PersonalFixture {
  protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        if (HasFatalFailure()) return;
        server.setHandler("/jd.aspx", [this](const testkit::RecordedRequest& r) {
            const std::string level = r.param("level").value_or("");
            const std::string fid = r.param("fid").value_or("");
            {
                std::lock_guard<std::mutex> lock(mutex_);
                asked_.push_back(level + ":" + fid);
                if (r.param("sign") != engine::crypto::md5Hex(fid + level + kSignKey))
                    badSign_ = true;
            }
            if (silent_) return testkit::HttpReply(404);
            return testkit::HttpReply(
                200, nlohmann::json{{"Result", 10000}, {"Data", regions(level, fid)}}.dump(),
                "application/json");
        });
        common::PlatformBusiness::setRoot(server.url("/jd.aspx?"));
    }
    std::shared_ptr<redBag_pickerview> openPicker() {
        opener = engine::Node::create();
        scene()->addChild(opener);
        auto picker = core::CXUiViewBase::create<redBag_pickerview>(
            "", [this](const std::string& text, const redBag_pickerview::Areas& areas) {
                ++calls;
                areaText = text;
                chosen = areas;
            });
        picker->setOnCancel([this] { ++cancels; });
        opener->addChild(picker);
        advance(1.0 / 60);
        return picker;
    }
    size_t asked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return asked_.size();
    }
    // Waits for the level's list on show.
    bool showing(redBag_pickerview& picker, int level, size_t rows) {
        return waitFor(
            [&] {
                return picker.curIndex == level && picker.curViewDataBase.size() == rows &&
                       picker.getParent() != nullptr;
            },
            "level " + std::to_string(level));
    }
    std::string rowName(redBag_pickerview& picker, size_t i) {
        return picker.curViewDataBase.at(i).value("name", "");
    }
    std::vector<std::string> toasts() {
        return dynamic_cast<hub::TipLog&>(hub::DataTrans::getInstance().tipPresenter()).toasts();
    }

    engine::NodePtr opener;
    int calls = 0, cancels = 0;
    std::string areaText;
    redBag_pickerview::Areas chosen;
    std::mutex mutex_;
    std::vector<std::string> asked_;
    bool badSign_ = false;
    std::atomic<bool> silent_{false};
};

TEST_F(AddressPickerTest, AFullChoiceGoesBackJoinedWithItsRecords) {
    auto picker = openPicker();
    ASSERT_TRUE(showing(*picker, 1, 2));
    EXPECT_EQ(rowName(*picker, 0), "广东");  // sorted by id
    EXPECT_FALSE(testkit::snapshot(*scene(), "personal_pickerview").empty());
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 2, 2));
    EXPECT_EQ(rowName(*picker, 0), "深圳");
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 3, 1));
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 4, 1));
    picker->onChoose(0);
    EXPECT_TRUE(picker->flag);
    picker->finishEnter();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(areaText, "广东深圳南山区粤海街道");
    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_EQ(chosen.at(4)["id"], 1111);
    EXPECT_EQ(opener->getChildren().size(), 0u);
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(asked_, (std::vector<std::string>{"1:", "2:1", "3:11", "4:111"}));
    EXPECT_FALSE(badSign_);
}

TEST_F(AddressPickerTest, ACityWithoutCountiesEndsTheChoiceAtOnce) {
    auto picker = openPicker();
    ASSERT_TRUE(showing(*picker, 1, 2));
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 2, 2));
    picker->onChoose(1);  // 广州 has no counties
    ASSERT_TRUE(waitFor([this] { return calls == 1; }, "the choice handed back"));
    EXPECT_EQ(areaText, "广东广州");
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(AddressPickerTest, AnIncompleteChoiceStaysAndTheBarShowsLevelsAgain) {
    auto picker = openPicker();
    ASSERT_TRUE(showing(*picker, 1, 2));
    picker->finishEnter();
    EXPECT_EQ(toasts().back(), "您选择的地区不完整");
    EXPECT_EQ(opener->getChildren().size(), 1u);
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 2, 2));
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 3, 1));
    picker->onChoose(0);
    ASSERT_TRUE(showing(*picker, 4, 1));
    picker->onChoose(0);
    const size_t before = asked();
    // The city again, from memory: no fetch.
    picker->requestGetJDList(2, "", false);
    EXPECT_EQ(picker->curIndex, 2);
    EXPECT_EQ(asked(), before);
    EXPECT_TRUE(picker->flag);
    picker->onChoose(0);  // 深圳 again: the counties anew, the town gone
    ASSERT_TRUE(showing(*picker, 3, 1));
    EXPECT_FALSE(picker->flag);
    EXPECT_EQ(picker->getAreaString().first, "广东深圳");
    picker->finishEnter();
    EXPECT_EQ(calls, 0);
}

TEST_F(AddressPickerTest, AListThatNeverComesLeavesAWayOut) {
    silent_ = true;
    auto picker = openPicker();
    ASSERT_TRUE(waitFor([this] { return asked() == 1; }, "the level-1 request"));
    picker->finishEnter();
    EXPECT_EQ(toasts().back(), "您选择的地区不完整");
    advance(redBag_pickerview::kFetchTimeout + 0.1);
    picker->finishEnter();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(opener->getChildren().size(), 0u);
}

}  // namespace
}  // namespace personaltest
