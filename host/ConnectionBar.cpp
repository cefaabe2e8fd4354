/*
 * Keeps a text strip in step with the connection status. An update that finds the status or the
 * scene changed removes the old strip and builds a new one instead of editing it. The bar holds
 * the strip only by a weak reference, so one destroyed with its scene reads as absent.
 */
#include "host/ConnectionBar.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"

namespace host {
namespace {

constexpr float kHeight = 36;
constexpr int kOnTop = 1 << 30;
constexpr const char* kTextName = "text";

}  // namespace

std::string ConnectionBar::textOf(const ConnectionStatus& status) {
    switch (status.kind) {
        case ConnectionStatus::Kind::Online:
            return "";
        case ConnectionStatus::Kind::Reconnecting:
            return std::string(kReconnecting) + "（" + std::to_string(status.attempt) + "/" +
                   std::to_string(status.attempts) + "）";
        case ConnectionStatus::Kind::Lost:
            return kLost;
        case ConnectionStatus::Kind::LoginFailed:
            return status.reason.empty() ? kLoginFailed
                                         : std::string(kLoginFailed) + "：" + status.reason;
    }
    return "";
}

void ConnectionBar::update(engine::Director& director, const ConnectionStatus& status) {
    const engine::ScenePtr& scene = director.getRunningScene();
    // shown_ stays as it was, so a change is still noticed once a scene runs.
    if (!scene) return;
    std::shared_ptr<engine::Node> bar = bar_.lock();
    const bool moved = bar && bar->getParent() != scene.get();
    // Without a strip only Online may be skipped; another status must be drawn again after its
    // scene went. Going from attempt 1/5 to 2/5 counts as a change.
    if (status == shown_ && !moved && (bar || status.kind == ConnectionStatus::Kind::Online))
        return;
    shown_ = status;
    if (bar) bar->removeFromParent();
    bar_.reset();
    const std::string text = textOf(status);
    if (text.empty()) return;
    const engine::Size win = director.getWinSize();
    auto strip = engine::LayerColor::create({0, 0, 0, 170}, win.width, kHeight);
    // y grows upwards: in a window 720 high the strip starts at 684.
    strip->setPosition(0, win.height - kHeight);
    auto label = engine::Label::createWithSystemFont(text, "", 20);
    label->setName(kTextName);
    label->setPosition(win.width / 2, kHeight / 2);
    strip->addChild(label);
    scene->addChild(strip, kOnTop, kName);
    bar_ = strip;
}

}  // namespace host
