#include "hall/HallCommon/common_activity.h"

#include <charconv>
#include <string_view>

#include "bridge/help.h"
#include "core/FundId.h"
#include "core/GlobalAnimation.h"
#include "core/PasswordHash.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/sendMyHttpReq.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "hub/TipPresenter.h"

namespace hall {
namespace {

// The fund id of a reward row; nothing for an id this client does not know.
std::optional<std::string> fundOf(const std::string& rewardId, const std::string& value2) {
    if (rewardId == "1") return std::to_string(core::kFundCoins);
    if (rewardId == "2") return std::to_string(core::kFundBond);
    if (rewardId == "3") return std::to_string(core::kFundRewardPaper);
    if (rewardId == "4") {
        if (value2 == "1") return "15";
        if (value2 == "2") return "16";
        if (value2 == "3") return "17";
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<common_activity> common_activity::create() {
    return core::CXUiViewBase::create<common_activity>("");
}

void common_activity::onCreate() {
    loading_ = core::Loading::create();
    loading_->setCallBack([this] { claiming_ = false; });
    addChild(loading_, 100);
    if (Panel_1) {
        Button_1 = Panel_1->getChildByName<engine::ui::Button>("Button_1");
        core::onCustomTouch(Button_1, [this](engine::ui::Widget&) { onClaim(); });
    }
    if (auto timeline = engine::LayoutLoader::createTimeline(RESOURCE_FILENAME)) {
        runAction(timeline);
        std::weak_ptr<engine::ActionTimeline> weak = timeline;
        timeline->setLastFrameCallFunc([weak] {
            auto played = weak.lock();
            if (!played) return;
            played->clearLastFrameCallFunc();
            played->playTimeline("awardAni", true);
        });
        timeline->gotoFrameAndPlay(0, kIntroEnd, false);
    }
}

void common_activity::onClaim() {
    if (claiming_) return;
    claiming_ = true;
    loading_->show();
    core::SignedApiRequest request{{"userid", core::UserInfo::getInstance().getUserID()},
                                   {"password", core::PasswordHash::loginPassword()},
                                   {"guid", bridge::help::getInstance().getModelID()},
                                   {"type", 1}};
    request.sign();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    const std::string root = hub::DataTransWeb::getInstance().apiRoot();
    core::sendMyHttpReqTo(
        root, kAction, request, "POST",
        [weak](const core::WebApiReply& reply) {
            if (auto self = std::static_pointer_cast<common_activity>(weak.lock()))
                self->onClaimReply(reply);
        },
        "xml");
}

std::map<std::string, long long> common_activity::awardsOf(const core::WebApiReply& reply) {
    std::map<std::string, long long> awards;
    pugi::xml_node root = reply.xml();
    pugi::xml_node status = root.first_child();
    if (std::string(status.attribute("Result").value()) != "10000") return awards;
    for (pugi::xml_node row : status.next_sibling().children()) {
        pugi::xml_attribute id = row.attribute("RewardID");
        pugi::xml_attribute value = row.attribute("RewardValue");
        if (!id || !value) continue;
        const auto fund = fundOf(id.value(), row.attribute("RewardValue2").value());
        // Amounts are plain whole decimals; anything else adds nothing.
        const std::string_view text = value.value();
        long long amount = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
        if (!fund || text.empty() || error != std::errc() || end != text.data() + text.size())
            continue;
        awards[*fund] += amount;
    }
    return awards;
}

void common_activity::onClaimReply(const core::WebApiReply& reply) {
    claiming_ = false;
    loading_->hide();
    const bool ok = std::string(reply.xml().first_child().attribute("Result").value()) == "10000";
    if (!ok) {
        std::weak_ptr<engine::Node> weak = shared_from_this();
        hub::TipRequest tip;
        tip.text = kFailedTip;
        tip.mode = 1;
        tip.onOk = [weak] {
            if (auto self = std::static_pointer_cast<common_activity>(weak.lock())) self->close();
            return true;
        };
        hub::DataTrans::getInstance().tipPresenter().onTip(std::move(tip));
        return;
    }
    core::GlobalAnimation::AwardMap awards;
    for (const auto& [fund, amount] : awardsOf(reply))
        awards.emplace_back(fund, core::Value(static_cast<double>(amount)));
    if (auto scene = engine::Director::getInstance().getRunningScene(); scene && !awards.empty())
        core::GlobalAnimation::showGetAwardNewAni(scene, awards);
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    close();
}

void common_activity::close() { removeFromParent(); }

}  // namespace hall
