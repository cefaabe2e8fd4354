#pragma once
// The bargain share of the month card: a WeChat link share, or a QR code
// of the share page drawn into the dialog and shared as a screenshot. A tap
// anywhere on the dialog closes it and runs the opener's function.
#include <functional>
#include <memory>

#include "core/CXUiViewBase.h"

namespace engine {
struct HttpResponse;
}

namespace rewards {

class redBag_share_kanjia : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "redBag_kanjiafenxiang.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};
    static constexpr int kShareType = 329;
    static constexpr const char* kCaptureFailed = "分享失败，请您稍后再试。";

    void onCreate();
    void setCallBack(std::function<void()> function) { callback_ = std::move(function); }
    void close();
    void onQrAnswer(const engine::HttpResponse& response);

    std::shared_ptr<engine::Node> Image_bg;

  private:
    std::function<void()> callback_;
};

}  // namespace rewards
