#pragma once
// The hall's shared UI functions, called without an object by the hall, the
// rooms screen, the shop, the voucher mall, the pocket, the task and
// activity screens, the personal centre and the hub: red points bound to
// the user state, the SMS code button, award icons and texts by fund id,
// images by web address, grids in scroll views and the task centre.
//
//     auto info = core::redBag_UIglobal::getGiftAniInfo(9, 120);   // "金豆X120 ", "jindou3.png"
//     if (info && info->play) info->play();                        // the award pop-up
//
// The module keeps no state. Its one service object holds the hooks that
// subsystems above the core fill in (the task centre, filled in
// app/SlotTable.cpp) and the way the SMS request reaches the web API.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RedPoint.h"
#include "core/SmsCodeSender.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace google::protobuf {
class Message;
}

namespace engine::ui {
class ScrollView;
class Text;
class Widget;
}  // namespace engine::ui

namespace core {

class App;

class redBag_UIglobal {
  public:
    // The task centre as ShowTaskView drives it; the rewards subsystem's
    // screen implements it.
    class TaskCentre {
      public:
        virtual ~TaskCentre() = default;
        // Scales the panel in and asks for the task list with these values.
        virtual void show(int taskTag, int clientOs, int appVersionType) = 0;
    };
    // Called with each "TASK_JUMP_TO_MATCH" event the task centre hears.
    using TaskJumpCallback = std::function<void(engine::EventCustom& event)>;

    struct Hooks {
        // Makes the task centre (a node that is also a TaskCentre) with the
        // caller's callback. Unset: ShowTaskView opens nothing.
        std::function<engine::NodePtr(TaskJumpCallback callback)> createTaskCentre;
        // The SMS request's way to the web API; unset: sendMyHttpReq.
        SmsCodeSender::Transport sendWebApi;
    };

    // What an award shows: the player of the pop-up (empty for a task box),
    // the award text and the icon file.
    struct GiftAniInfo {
        std::function<void()> play;
        std::optional<std::string> awardText;
        std::string iconFile;
    };

    static constexpr const char* kTaskCentreName = "redBag_renwu";
    static constexpr int kTaskCentreZOrder = 1000;
    static constexpr const char* kGiftSheet = "animation/get_award.plist";

    // The running App's hooks.
    static Hooks& hooks();
    // The boot chain's factory of the global `redBag_UIglobal`.
    static void createGlobal(App& app);

    static void bindRedPoint(const engine::NodePtr& node, RedPoint::Predicate predicate,
                             bool pulse);
    static void sendMsgCode(const std::string& phone,
                            const std::shared_ptr<engine::ui::Widget>& sendButton,
                            const engine::NodePtr& idleHint,
                            const std::shared_ptr<engine::ui::Text>& countdownText);

    // The fund's name; nothing for an id (number or numeric text) without one.
    static std::optional<std::string> isFundType(const Value& fundId);
    // One fund and its count. A box type with a task icon gives that icon
    // alone. Nothing when a fund has no name.
    static std::optional<GiftAniInfo> getGiftAniInfo(const Value& fundId, const Value& count,
                                                     const Value& boxType = {});
    // Funds and counts in pairs; lists of different lengths give nothing.
    static std::optional<GiftAniInfo> getGiftAniInfo(const std::vector<Value>& fundIds,
                                                     const std::vector<Value>& counts,
                                                     const Value& boxType = {});
    // The used slots (id not 0, count above 0) of fund1..fund3 of a record.
    static std::optional<GiftAniInfo> getAniByFundItem(const google::protobuf::Message& record);
    // With a second argument (whatever its value) only the check: true when
    // every used slot names a fund.
    static bool getAniByFundItem(const google::protobuf::Message& record, bool checkOnly);

    // Fetches the address into the image view (removing the fetcher when
    // done) and loads it 0.1 s after it is there; true when a load started.
    static bool loadImgByURL(const engine::NodePtr& view, const std::string& url,
                             std::function<void()> done = {});

    // Refills the scroll view with `count` cells of the maker (numbers from
    // 1), `perRow` to a row (to a column when horizontal).
    static void updateScrollView(const std::shared_ptr<engine::ui::ScrollView>& view, int count,
                                 int perRow, float cellWidth, float cellHeight,
                                 const std::function<engine::NodePtr(int number)>& maker,
                                 std::optional<float> innerWidth = std::nullopt,
                                 std::optional<float> innerHeight = std::nullopt,
                                 std::optional<engine::Vec2> anchor = std::nullopt,
                                 bool horizontal = false);

    // Opens the task centre on the parent (the running scene without one),
    // once, and asks it for the task list each time.
    static void ShowTaskView(const engine::NodePtr& parent = nullptr,
                             TaskJumpCallback callback = {});

    // 1 Windows, 4 Android, 10 iOS, 0 any other platform.
    static int clientOsCode();

  private:
    Hooks hooks_;
};

}  // namespace core
