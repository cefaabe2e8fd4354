#pragma once
// The mailbox: the list of the player's mails as the latest user-centre
// mail-list reply holds them, a reading pane for the selected mail with its
// attachment, and buttons to collect the attachment and delete the mail.
// It keeps no mail store of its own: every action (read, collect, delete) is
// a user-centre call after which the whole list is fetched again, and that
// reply comes back through refreshData.
//
// Deleting a mail whose attachment is not collected collects it first, so
// an attachment is never dropped by a delete.
//
//     auto box = core::CXUiViewBase::create<personal::mjhall_email>("", mails);
//     box->setName("mailLayer");
//     scene->addChild(box);
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/RichTextEx.h"
#include "engine/Geometry.h"
#include "engine/ui/ScrollView.h"

namespace personal {

class mjhall_email : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/plaza/email/hall_NewEmail.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_Bg", core::bindVar("Image_Bg", Image_Bg)}};

    static constexpr const char* kRowLayout = "hall_new/plaza/email/hall_NewEmail_button.csb";
    static constexpr const char* kRowName = "mjhall_email_item";
    static constexpr float kRowHeight = 84;
    static constexpr const char* kFundSheet = "commonModule/AwardPlist.plist";
    static constexpr const char* kPropSheet = "commonModule/fishPropIcon.plist";
    enum Operation { kDelete = 1, kRead = 2, kCollect = 3 };

    // The user-centre mail calls; unset ones go to the bridge's requests.
    struct MailCalls {
        std::function<void(int operation, const nlohmann::json& mail, std::function<void()> done,
                           std::function<void(const nlohmann::json& mail)> collect)>
            operate;
        std::function<void(int mode)> list;
    };
    static MailCalls& calls();

    // What the hall does with each "Fresh_Mail_Data" list: in mode 1 (the
    // stored "User_ReqMail_Type") it refreshes the running scene's
    // "mailLayer" or opens a new one; in every mode it recounts the mails
    // that need the player.
    static void onFreshMailData(const nlohmann::json& mails);

    mjhall_email() { isNeedDoLayerOut = true; }
    void onCreate();
    void onCreate(const nlohmann::json& mails);
    void onEnter() override;
    void onExit() override;

    void refreshData(const nlohmann::json& mails);
    const nlohmann::json& getCurrentData() const { return mails_; }
    std::optional<int> selectedIndex() const { return selected_; }

    // A tap on row `index` (from 1).
    void onTouchMsgItem(int index);
    void showContent(const nlohmann::json& mail);
    void onClickLingQu(const nlohmann::json& mail);
    void onClickDelete(const nlohmann::json& mail);
    void updateMailUI();

    std::shared_ptr<engine::Node> Image_Bg;

  private:
    engine::NodePtr at(const char* path) const;
    void buildList();
    engine::NodePtr makeRow(int index, const nlohmann::json& mail);
    void markSelection();
    void setButtons(const nlohmann::json& mail);
    void fillAward(const engine::NodePtr& award, const nlohmann::json& mail);
    void showMailAni(const nlohmann::json& mail);
    void deleteMail(const nlohmann::json& mail);
    void fetchList() const;

    nlohmann::json mails_ = nlohmann::json::array();
    size_t lastCount_ = 0;
    std::optional<int> selected_;
    std::optional<engine::Vec2> scrollOffset_;
    std::shared_ptr<engine::ui::ScrollView> list_;
    std::vector<engine::NodePtr> rows_;
    std::shared_ptr<core::RichTextEx> body_;
    nlohmann::json buttonMail_;
    engine::Vec2 endDatePosition_;
};

}  // namespace personal
