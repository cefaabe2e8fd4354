/*
 * Shows the invitation QR code and, on a button press, renders the running scene to a PNG and
 * hands it to the WeChat share. share hides the buttons and sends a web request; capture follows
 * only when that exchange succeeds. The scene number set by the button, 0 or 1, travels unchanged
 * through both steps.
 */
#include "promoter/LayerTGShare.h"

#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Renderer.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterUi.h"

namespace promoter {

void LayerTGShare::onCreate() {
    if (!_shareBg) return;
    auto qrcodeBg = PromoterUi::find(_shareBg, "qrcodeBg");
    const bool tarn = PromoterUi::tarnEdition();
    // Without a shareUrl the screen opens with no QR code, and the touch handlers below are still
    // wired.
    if (auto entry = DataSpreaderMgr::getInstance().getPlatformConfig();
        entry && PromoterUi::has(*entry, "shareUrl")) {
        PromoterUi::addHostQrCode(qrcodeBg, PromoterUi::field(*entry, "shareUrl"),
                                  tarn ? 128.f : 122.f, tarn ? 211.f : 205.f);
        PromoterUi::finishQrCode(qrcodeBg, tarn ? 0.86f : 0.9f, 0.6f);
    }
    PromoterUi::onTouch(
        _shareBg, [this] { closeLayer(); }, false);
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_shareBg, "btnWX"),
                        [this](engine::ui::Widget&) { onPressWXShareBtn(); });
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_shareBg, "btnFriend"),
                        [this](engine::ui::Widget&) { onPressFriendShareBtn(); });
}

void LayerTGShare::share(int scene) {
    // Done before the request, so neither button can be pressed again while the reply is pending.
    for (const char* name : {"btnWX", "btnFriend"})
        if (auto button = PromoterUi::find(_shareBg, name)) button->setVisible(false);
    // A tap can close the screen before the reply comes; the lock then fails and nothing is
    // captured.
    engine::NodeWeak weak = weak_from_this();
    hub::DataTransWeb::getInstance().GetWXShare(
        scene, false, kShareType, [weak, scene](const engine::HttpResponse& response) {
            // Whatever the reply says, once the exchange completed.
            auto self = weak.lock();
            if (!self || !response.succeed) return;
            static_cast<LayerTGShare&>(*self).capture(scene);
        });
}

void LayerTGShare::capture(int scene) {
    // The cache must not hand out the picture of an earlier share.
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kCaptureFile;
    // Dropped under both the bare name and the full path, so neither key can return old pixels.
    engine::render::ImageCache::shared().remove(kCaptureFile);
    engine::render::ImageCache::shared().remove(path);
    engine::Director& director = engine::Director::getInstance();
    const auto& running = director.getRunningScene();
    const engine::Size size = director.getWinSize();
    // The test for a running scene comes first, as it is dereferenced for rendering. If either
    // part fails, the toast is shown and nothing is shared.
    if (!running || !engine::render::renderToPng(*running, path, static_cast<int>(size.width),
                                                 static_cast<int>(size.height))) {
        hub::DataTrans::getInstance().onTipToast(kShareFailed);
        return;
    }
    hub::DataTrans::getInstance().ShareImageToWx(path, scene);
}

}  // namespace promoter
