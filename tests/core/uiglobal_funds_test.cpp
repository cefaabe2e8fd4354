// Fund names, award texts and icons by fund id, and the award pop-up they play.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/redBag_UIglobal.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/core/uiglobal_fixture.h"

namespace {

using core::redBag_UIglobal;
using core::Value;

TEST(FundNames, OnlyTheFundsOfTheTableHaveANameAndIdsMayBeText) {
    EXPECT_EQ(redBag_UIglobal::isFundType(8), "话费券");
    EXPECT_EQ(redBag_UIglobal::isFundType("9"), "金豆");
    EXPECT_EQ(redBag_UIglobal::isFundType(94), "参赛门票");
    EXPECT_EQ(redBag_UIglobal::isFundType(901), "宝箱");
    EXPECT_EQ(redBag_UIglobal::isFundType(13), std::nullopt);
    EXPECT_EQ(redBag_UIglobal::isFundType("coins"), std::nullopt);
    EXPECT_EQ(redBag_UIglobal::isFundType(Value()), std::nullopt);
}

struct GiftCase {
    std::vector<Value> ids;
    std::vector<Value> counts;
    Value boxType;
    bool found;
    std::optional<std::string> text;
    std::string icon;
};

TEST(GiftAniInfo, TextsAndIconsByFund) {
    const GiftCase cases[] = {
        {{9}, {120}, {}, true, "金豆X120 ", "jindou3.png"},
        {{9}, {49}, {}, true, "金豆X49 ", "jindou1.png"},
        {{9}, {50}, {}, true, "金豆X50 ", "jindou2.png"},
        {{9}, {300}, {}, true, "金豆X300 ", "jindou6.png"},
        {{9}, {100000}, {}, true, "金豆X100000 ", "jindou6.png"},
        // Vouchers are counted in hundredths.
        {{8}, {250}, {}, true, "话费券X2.5 ", "hall_btn_shuijing.png"},
        {{8}, {500}, {}, true, "话费券X5 ", "hall_btn_shuijing.png"},
        {{10}, {"5000"}, {}, true, "金币X5000 ", "hhall_wupin_coins.png"},
        {{95}, {2}, {}, true, "托管卡X2 ", "tb_tuoguanka.png"},
        // A named fund without an icon, and two or more funds, show the gift.
        {{94}, {1}, {}, true, "参赛门票X1 ", "hhall_jllibao.png"},
        {{10, 8}, {5000, 300}, {}, true, "金币X5000 话费券X3 ", "hhall_jllibao.png"},
        {{13}, {1}, {}, false, std::nullopt, ""},
        {{10, 13}, {1, 1}, {}, false, std::nullopt, ""},
        {{10, 8}, {5000}, {}, false, std::nullopt, ""},
        {{}, {}, {}, false, std::nullopt, ""},
        {{"coins"}, {1}, {}, false, std::nullopt, ""},
        // A task box with its own icon shows that alone.
        {{10}, {5}, 1002, true, std::nullopt, "task_icon1002.png"},
        {{10}, {5}, 3, true, std::nullopt, "task_iconmjqwb.png"},
        {{10}, {5}, 90004, true, std::nullopt, "task_iconshare.png"},
        {{}, {}, 7, true, std::nullopt, "task_icon7.png"},
        {{10}, {5}, 6, true, "金币X5 ", "hhall_wupin_coins.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("-") + " " + c.icon + " box " + c.boxType.toText());
        auto info = redBag_UIglobal::getGiftAniInfo(c.ids, c.counts, c.boxType);
        ASSERT_EQ(info.has_value(), c.found);
        if (!info) continue;
        EXPECT_EQ(info->awardText, c.text);
        EXPECT_EQ(info->iconFile, c.icon);
        EXPECT_EQ(static_cast<bool>(info->play), c.text.has_value());
    }
    auto single = redBag_UIglobal::getGiftAniInfo(9, 120);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->iconFile, "jindou3.png");
}

// A record with the three fund slots, as the server's messages carry them.
class FundRecord {
  public:
    FundRecord() {
        google::protobuf::FileDescriptorProto file;
        file.set_name("fund_record_test.proto");
        file.set_syntax("proto3");
        auto* message = file.add_message_type();
        message->set_name("FundRecord");
        int number = 1;
        for (int slot = 1; slot <= 3; ++slot) {
            for (const char* part : {"_id", "_count"}) {
                auto* field = message->add_field();
                field->set_name("fund" + std::to_string(slot) + part);
                field->set_number(number++);
                field->set_type(std::string(part) == "_id"
                                    ? google::protobuf::FieldDescriptorProto::TYPE_INT32
                                    : google::protobuf::FieldDescriptorProto::TYPE_INT64);
                field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
            }
        }
        descriptor_ = pool_.BuildFile(file)->message_type(0);
        message_.reset(factory_.GetPrototype(descriptor_)->New());
    }
    FundRecord& slot(int n, int id, long long count) {
        const auto* r = message_->GetReflection();
        const std::string p = "fund" + std::to_string(n);
        r->SetInt32(message_.get(), descriptor_->FindFieldByName(p + "_id"), id);
        r->SetInt64(message_.get(), descriptor_->FindFieldByName(p + "_count"), count);
        return *this;
    }
    const google::protobuf::Message& message() const { return *message_; }

  private:
    google::protobuf::DescriptorPool pool_;
    google::protobuf::DynamicMessageFactory factory_;
    const google::protobuf::Descriptor* descriptor_ = nullptr;
    std::unique_ptr<google::protobuf::Message> message_;
};

TEST(GiftAniInfo, AFundRecordUsesTheSlotsWithAnIdAndACount) {
    FundRecord record;
    record.slot(1, 10, 5000).slot(2, 8, 0).slot(3, 8, 300);
    auto info = redBag_UIglobal::getAniByFundItem(record.message());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->awardText, "金币X5000 话费券X3 ");
    EXPECT_EQ(info->iconFile, "hhall_jllibao.png");
    EXPECT_TRUE(redBag_UIglobal::getAniByFundItem(record.message(), false));

    FundRecord unnamed;
    unnamed.slot(1, 10, 1).slot(2, 13, 1);
    EXPECT_FALSE(redBag_UIglobal::getAniByFundItem(unnamed.message()));
    EXPECT_FALSE(redBag_UIglobal::getAniByFundItem(unnamed.message(), true));

    // A slot without a count is not used, whatever its id.
    FundRecord unused;
    unused.slot(1, 9, 60).slot(2, 13, 0);
    EXPECT_EQ(redBag_UIglobal::getAniByFundItem(unused.message())->iconFile, "jindou2.png");

    FundRecord empty;
    EXPECT_FALSE(redBag_UIglobal::getAniByFundItem(empty.message()));
    EXPECT_TRUE(redBag_UIglobal::getAniByFundItem(empty.message(), true));
}

class GiftPlayTest : public uitest::UiFixture {};

TEST_F(GiftPlayTest, ThePlayerShowsTheAwardPopUpOnTheRunningScene) {
    auto info = redBag_UIglobal::getGiftAniInfo(9, 120);
    ASSERT_TRUE(info && info->play);
    info->play();
    auto popup = scene->getChildByName("hall_getAwardAni2");
    ASSERT_TRUE(popup);
    auto stuff = popup->findChildByName<engine::ui::ImageView>("award_stuff");
    ASSERT_TRUE(stuff);
    EXPECT_TRUE(stuff->isVisible());
    EXPECT_EQ(stuff->getTextureName(), "jindou3.png");
    EXPECT_EQ(stuff->getTextureResType(), engine::ui::TextureResType::PLIST);
    EXPECT_FALSE(popup->findChildByName("award_image")->isVisible());
    EXPECT_EQ(popup->findChildByName<engine::ui::Text>("award_name")->getString(), "金豆X120 ");
}

}  // namespace
