#pragma once
// The hub's WeChat share: the download page as a link, a picture by path,
// and a capture of the running scene shared as a picture. The target of the
// last share (0 chat, 1 moments) is the hub's field shareType.
//
// Owned by DataTrans, whose share wrappers it carries out.
#include <optional>
#include <string>

namespace hub {

class DataTrans;

class WxShare {
  public:
    static constexpr const char* kCaptureFile = "capScreen.png";
    static constexpr const char* kShareFailed = "分享失败，请您稍后再试。";

    explicit WxShare(DataTrans& hub) : hub_(hub) {}

    // Missing arguments take the download page's defaults (scene 0, a chat).
    void webPage(std::optional<std::string> title, std::optional<std::string> description,
                 std::optional<std::string> url, std::optional<int> scene);
    // Nothing without a path; the share type becomes the scene (default 0).
    void image(const std::optional<std::string>& path, std::optional<int> scene);
    // Captures the screen into kCaptureFile of the writable folder and shares
    // it; a tip when the capture fails.
    void capture(std::optional<int> scene);

  private:
    DataTrans& hub_;
};

}  // namespace hub
