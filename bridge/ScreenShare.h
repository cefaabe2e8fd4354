#pragma once
// `CapScreenShare`, the screenshot-share overlay. A screen adds it over
// itself (z-order 1000) and calls GetScreenImgToShare: the overlay asks the
// hub for the player's share address, lets the host draw that address as a
// QR code on its panel, captures the running scene with the overlay on it
// into "capScreen.png" of the writable folder, hands the picture to the
// WeChat share and fades away. It stays a child of that screen, hidden
// between shares, and is reused for the next one.
//
// It is a screen of the screen base, but builds itself: it loads its layout
// as a child and binds nothing by name, so it is made with create() below
// rather than with the base's create<T>().
//
// The hub's share-link request and picture share are reached through
// ScreenShareHooks; without them no share starts.
#include <functional>
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"

namespace engine {
struct HttpResponse;
}

namespace bridge {

// What the host's getQRCode(node, url, x, y) gives: a child "QRCode" of the
// node at (x, y), 200 pixels square, holding the code of the URL, drawn
// upside down as the host's render target is; its users turn it with a
// negative y scale. Nothing (false) when the host makes no code.
bool addHostQrCode(engine::Node& parent, const std::string& url, float x, float y);

class CapScreenShare : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/CapScreenShare.csb";
    // The picture every screenshot share of the client writes.
    static constexpr const char* kCaptureFile = "capScreen.png";
    static constexpr const char* kCaptureFailed = "截屏失败";
    static constexpr double kFadeSeconds = 0.5;

    // Loads the layout as its child; throws engine::LayoutError when the
    // layout is missing.
    static std::shared_ptr<CapScreenShare> create();
    CapScreenShare();
    const char* getDescription() const override { return "CapScreenShare"; }

    // Starts one share; `done` (may be empty) runs once the capture has
    // finished, before the overlay fades. A share that gets no address
    // captures nothing and never calls `done`. A second share replaces the
    // done function of one still running.
    void GetScreenImgToShare(std::function<void()> done);

    // The layout's root, its panel "Panel_Bg", the panel's width when built,
    // and the QR-code node of the last share (null before one is drawn).
    const engine::NodePtr& capnode() const { return capnode_; }
    const engine::NodePtr& panelBg() const { return Panel_Bg_; }
    float bgWidth() const { return bgWidth_; }
    engine::NodePtr QRCode() const { return QRCode_.lock(); }

  private:
    void init();
    void callbackQrcode(const engine::HttpResponse& response);
    void drawQrCode(const std::string& url);
    void gotoShare();
    bool captureScreen(const std::string& path) const;
    void fadeAway();

    engine::NodePtr capnode_;
    engine::NodePtr Panel_Bg_;
    float bgWidth_ = 0;
    engine::NodeWeak QRCode_;
    std::function<void()> cbfunc_;
};

}  // namespace bridge
