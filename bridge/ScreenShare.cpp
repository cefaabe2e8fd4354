#include "bridge/ScreenShare.h"

#include <nlohmann/json.hpp>

#include "bridge/ScreenShareHooks.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/NoticeTargets.h"
#include "core/TipSink.h"
#include "core/Value.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/HttpResponse.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/QrCodeSprite.h"
#include "engine/Scene.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Renderer.h"
#include "host/Host.h"

namespace bridge {
namespace {

constexpr const char* kQrCodeName = "QRCode";
// The side of the host's QR picture, before the overlay scales it.
constexpr float kQrSide = 200.f;
constexpr float kQrOffsetX = 320.f;
constexpr float kQrY = 180.f;
constexpr float kQrScale = 0.8f;
constexpr double kShareSuccess = 10000;

// `Result` of the share server: a number, or a numeral as text.
std::optional<double> resultOf(const nlohmann::json& reply) {
    const auto it = reply.find("Result");
    if (it == reply.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return core::parseNumeral(it->get<std::string>());
    return std::nullopt;
}

std::string textOf(const nlohmann::json& reply, const char* key) {
    const auto it = reply.find(key);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

bool addHostQrCode(engine::Node& parent, const std::string& url, float x, float y) {
    if (host::current().getQRCode(url).empty()) return false;
    auto holder = engine::Node::create();
    holder->setName(kQrCodeName);
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setContentSize({kQrSide, kQrSide});
    holder->setPosition(x, y);
    auto picture = engine::QrCodeSprite::create(url, kQrSide);
    picture->setPosition(kQrSide / 2, kQrSide / 2);
    picture->setScaleY(-1.f);
    holder->addChild(picture);
    parent.addChild(holder);
    return true;
}

std::shared_ptr<CapScreenShare> CapScreenShare::create() {
    auto overlay = std::make_shared<CapScreenShare>();
    overlay->init();
    return overlay;
}

CapScreenShare::CapScreenShare() = default;

void CapScreenShare::init() {
    const core::Globals& g = core::App::get().globals();
    // On App-Store builds the overlay stays out of sight until it captures.
    setVisible(!(g.isIOS() && core::IsAppStoreChannel()));
    capnode_ = engine::createNodeFromLayout(RESOURCE_FILENAME);
    // The fade acts on the whole overlay, not on its root alone.
    capnode_->setCascadeOpacityEnabled(true);
    capnode_->setPositionX(engine::Director::getInstance().getWinSize().width / 2);
    addChild(capnode_);
    Panel_Bg_ = capnode_->getChildByName("Panel_Bg");
    if (!Panel_Bg_) return;
    if (auto tip = Panel_Bg_->getChildByName("Image_3")) tip->setVisible(false);
    bgWidth_ = Panel_Bg_->getContentSize().width;
}

void CapScreenShare::GetScreenImgToShare(std::function<void()> done) {
    cbfunc_ = std::move(done);
    std::weak_ptr<CapScreenShare> self =
        std::static_pointer_cast<CapScreenShare>(shared_from_this());
    auto onReply = [self](const engine::HttpResponse& response) {
        if (auto overlay = self.lock()) overlay->callbackQrcode(response);
    };
    core::callIfOffered(ScreenShareHooks::get().GetWXShare, 0, true, std::optional<int>(2),
                        ScreenShareHooks::HttpCallback(onReply));
}

void CapScreenShare::callbackQrcode(const engine::HttpResponse& response) {
    if (!response.succeed || response.responseCode != 200) return;
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object()) return;
    if (resultOf(reply) != kShareSuccess) {
        core::TipSink::get().tip(textOf(reply, "Message"), 1);
        return;
    }
    drawQrCode(textOf(reply, "ShareURL"));
    gotoShare();
}

void CapScreenShare::drawQrCode(const std::string& url) {
    if (!Panel_Bg_) return;
    Panel_Bg_->removeChildByName(kQrCodeName);
    addHostQrCode(*Panel_Bg_, url, bgWidth_ / 2 + kQrOffsetX, kQrY);
    engine::NodePtr code = Panel_Bg_->getChildByName(kQrCodeName);
    QRCode_ = code;
    if (code) code->setScale(kQrScale, -kQrScale);
}

void CapScreenShare::gotoShare() {
    engine::render::ImageCache::shared().remove(kCaptureFile);
    capnode_->stopAllActions();
    capnode_->setOpacity(255);
    setVisible(true);
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kCaptureFile;
    if (captureScreen(path)) {
        core::callIfOffered(ScreenShareHooks::get().ShareImageToWx, path, 0);
    } else {
        engine::logText(kCaptureFailed);
    }
    // A copy: the done function may start the next share, which replaces it.
    if (auto done = cbfunc_) engine::guarded("CapScreenShare.done", done);
    fadeAway();
}

bool CapScreenShare::captureScreen(const std::string& path) const {
    engine::Director& director = engine::Director::getInstance();
    const engine::ScenePtr& scene = director.getRunningScene();
    if (!scene) return false;
    const engine::Size size = director.getWinSize();
    return engine::render::renderToPng(*scene, path, static_cast<int>(size.width),
                                       static_cast<int>(size.height));
}

void CapScreenShare::fadeAway() {
    std::weak_ptr<engine::Node> self = shared_from_this();
    capnode_->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                 engine::CallFunc::create([self] {
                                                     if (auto overlay = self.lock()) {
                                                         overlay->setVisible(false);
                                                     }
                                                 })));
}

}  // namespace bridge
