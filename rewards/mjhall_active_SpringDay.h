#pragma once
// The lucky-word exchange: how many of each of nine word cards (funds 801
// to 809, 809 the wildcard) the player holds, six combinations to exchange,
// a count picker when several exchanges at once are possible, and the
// exchange request ExchangeWordReq. The hall names it "active_SpringDay".
//
// The counts and the buttons are redrawn on "LISTENER_mjhall_active_SpringDay"
// and whenever the balances are stored ("Fund_Change"), so an exchange shows
// its new counts once the server's fund answer is in. One exchange is sent at
// a time: the next waits for the server's answer or the overlay's time-out.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "hall/RewardsTargets.h"
#include "hub/DataTransBuilders.h"

namespace rewards {

class mjhall_active_SpringDay : public core::CXUiViewBase, public hall::SpringDayTarget {
  public:
    using Word = hub::DataTransBuilders::WordCount;
    struct Check {
        bool canExchange = false;
        std::vector<Word> entries;
        bool several = false;
        int64_t most = 0;
    };
    static constexpr int kWildcard = 809;
    static constexpr int kCombinations = 6;
    static constexpr int64_t kPickerMost = 20;
    static constexpr const char* kRefreshEvent = "LISTENER_mjhall_active_SpringDay";
    static constexpr const char* kTooFew = "您的福字不足";
    static constexpr const char* kFireworks =
        "hall_new/Activity/SpringDay/Activity_Spring_fireworksAn.csb";
    static constexpr const char* kBackground = "hall_new/Activity/SpringDay/SpringBGAnimation.csb";
    const char* RESOURCE_FILENAME = "hall_new/Activity/SpringDay/hall_new_Activity_SpringDay.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"Image_bg", core::bindVar("Image_bg", Image_bg)},
        {"Image_tip", core::bindVar("Image_tip", Image_tip)},
        {"Image_mask", core::bindVar("Image_mask", Image_mask)},
        {"PanelMask", core::bindVar("PanelMask", PanelMask)},
        {"FileNode_Ani", core::bindVar("FileNode_Ani", FileNode_Ani)}};

    mjhall_active_SpringDay() { isNeedDoLayerOut = true; }
    void onCreate(bool rulesFirst);
    void onEnter() override;
    void onExit() override;

    void refreshWords() override;
    void exchangeWordRsp(const bs::clientex::ExchangeWordRsp& reply) override;

    // The words a combination (1 to 6) needs, ten of each.
    static std::vector<int> wordsOf(int combination);
    // The exchange check of a combination against the player's words.
    static Check check(int combination);
    void onExchange(int combination);
    // The count picker.
    int64_t pickedCount() const { return count_; }
    void onSlider(int percent);
    void onAdd();
    void onMinus();
    void onSure();
    void showMain();
    void showPreview(int combination);
    void showRules();
    void closeRules();
    bool exchangePending() const { return pending_; }

    std::shared_ptr<engine::Node> Image_bg;
    std::shared_ptr<engine::Node> Image_tip;
    std::shared_ptr<engine::Node> Image_mask;
    std::shared_ptr<engine::Node> PanelMask;
    std::shared_ptr<engine::Node> FileNode_Ani;

  private:
    void wire();
    void openPicker(int combination, const Check& result);
    void showPicked();
    void send(const std::vector<Word>& entries, int combination, int64_t count);
    void close();

    std::shared_ptr<core::Loading> loading_;
    bool rulesFirst_ = false;
    bool pending_ = false;
    bool closing_ = false;
    int pickerCombination_ = 0;
    std::vector<Word> pickerEntries_;
    int64_t max_ = 1;
    int64_t count_ = 1;
};

}  // namespace rewards
