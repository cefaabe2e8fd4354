/*
 * Wires the two share buttons and turns the web service's answer into a scannable picture. The
 * link button leaves the whole job to hub::DataTransWeb, while the friend button passes a handler
 * that brings the reply back into onQrAnswer. That method adds the code to Image_bg before it
 * starts the platform's share, so the picture is already in place.
 */
#include "rewards/month/redBag_share_kanjia.h"

#include <nlohmann/json.hpp>

#include "bridge/help.h"
#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/customWidget.h"
#include "engine/HttpResponse.h"
#include "engine/QrCodeSprite.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"

namespace rewards {

void redBag_share_kanjia::onCreate() {
    auto* self = this;
    if (auto background = std::dynamic_pointer_cast<engine::ui::Widget>(Image_bg))
        core::onCustomTouch(
            *background, [self](engine::ui::Widget&) { self->close(); }, false);
    if (auto wx = common::RewardsUi::widget(Image_bg, "btn_wxshare"))
        core::onCustomTouch(*wx, [](engine::ui::Widget&) {
            hub::DataTransWeb::getInstance().GetWXShare(0, false, kShareType);
        });
    engine::NodeWeak weak = weak_from_this();
    if (auto friends = common::RewardsUi::widget(Image_bg, "btn_friendshare"))
        core::onCustomTouch(*friends, [weak](engine::ui::Widget&) {
            hub::DataTransWeb::getInstance().GetWXShare(
                1, true, kShareType, [weak](const engine::HttpResponse& response) {
                    // The reply may come after the dialog has gone, so the handler holds it weakly
                    // and drops the answer when the lock fails.
                    auto self = std::dynamic_pointer_cast<redBag_share_kanjia>(weak.lock());
                    if (self) self->onQrAnswer(response);
                });
        });
}

void redBag_share_kanjia::close() {
    // The callback may release the last outside reference; this one keeps the dialog alive until
    // removeFromParent has returned.
    auto keep = shared_from_this();
    if (auto function = std::move(callback_)) function();
    removeFromParent();
}

void redBag_share_kanjia::onQrAnswer(const engine::HttpResponse& response) {
    if (!response.succeed || response.responseCode != 200) return;
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    // With exceptions off, a broken body parses to a discarded value, which is not an object and
    // ends here.
    if (!answer.is_object()) return;
    const auto result = answer.value("Result", nlohmann::json());
    // The code 10000 counts as success both as a number and as text.
    const bool ok = (result.is_number() && result.get<double>() == 10000) ||
                    (result.is_string() && result.get<std::string>() == "10000");
    if (!ok) {
        common::RewardsUi::tip(answer.value("Message", std::string()));
        return;
    }
    const std::string url = answer.value("ShareURL", std::string());
    if (url.empty() || !Image_bg) return;
    // A repeated request replaces the earlier code instead of stacking another on top.
    Image_bg->removeChildByName("QRCode");
    auto code = engine::QrCodeSprite::create(url, 200);
    code->setName("QRCode");
    code->setPosition(400, 300);
    Image_bg->addChild(code);
    const auto& globals = core::App::get().globals();
    if (globals.isIOS()) {
        hub::DataTrans::getInstance().captureShare(1);
    } else if (globals.isAndroid()) {
        bridge::help::getInstance().shareBrimoImage(3, "", "");
    }
}

}  // namespace rewards
