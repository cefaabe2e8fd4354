#pragma once
// The mail-send dialog: a title and a text to another player, sent to the
// mail server as a player mail (type 4). The receiver is the rank entry the
// dialog is given (its "userid" and "gameid"); without one it cannot send.
// It closes as soon as a checked mail went out; the hall tips the answer.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/CXUiViewBase.h"
#include "engine/ui/TextField.h"

namespace match {

class redBag_mailLayer : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "tipDlg/redBag_youjiantongzhi.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    static constexpr const char* kDefaultNote = "发送邮件将消耗一定金币/金豆";
    static constexpr const char* kNoReceiver = "请检查网络或重启游戏";
    static constexpr const char* kNoTitle = "请输入邮件标题";
    static constexpr const char* kNoText = "请输入邮件内容";
    static constexpr int kPlayerMail = 4;

    static std::shared_ptr<redBag_mailLayer> create(std::optional<nlohmann::json> receiver);
    redBag_mailLayer() { isNeedDoLayerOut = true; }
    void onCreate(std::optional<nlohmann::json> receiver);

    void onCloseClick();
    void onSubmit();

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::ui::TextField> contentText;
    std::shared_ptr<engine::ui::TextField> titleText;

  private:
    void growTextArea();
    std::optional<nlohmann::json> receiver_;
};

}  // namespace match
