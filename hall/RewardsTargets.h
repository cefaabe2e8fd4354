#pragma once
// The dialogs of the activities and rewards that the hall controller and
// the hall screen talk to once they are open, found again by their child
// names on the hall screen. The dialogs themselves are made through the
// "activities and rewards" slots of hall::PlazaNeighbours; each node those
// slots give implements the interface of the same dialog here.
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "client.pb.h"
#include "clientex.pb.h"
#include "core/Value.h"
#include "hub/DataTransWebPanicBuying.h"

namespace hall {

// The daily sign-in dialog "loginGift".
class LoginGiftTarget {
  public:
    static constexpr const char* kName = "loginGift";
    // What a granted claim leaves in the stored record's result_info.
    static constexpr const char* kSignedToday = "今日已签到";
    virtual ~LoginGiftTarget() = default;
    // Runs first when the dialog closes.
    virtual void setCloseCallback(std::function<void()> fn) = 0;
    // The server's answer to the claim (SignInRsp, Client 97).
    virtual void signInRsp(const bs::client::SignInRsp& reply) = 0;
};

// The new-user seven-day gift "newUserSevenGift".
class NewUserSevenGiftTarget {
  public:
    static constexpr const char* kName = "newUserSevenGift";
    virtual ~NewUserSevenGiftTarget() = default;
    // The server's answer to opening today's envelope (ClientEx 30).
    virtual void newUserSignActionRsp(const bs::clientex::NewUserSignActionRsp& reply) = 0;
};

// The online-time gift list "onlineGift".
class OnlineGiftTarget {
  public:
    static constexpr const char* kName = "onlineGift";
    virtual ~OnlineGiftTarget() = default;
    virtual void setInfo(const std::vector<bs::clientex::OnlineTaskItem>& levels,
                         int currentLevel) = 0;
    // A successful claim of that level (DrawOnlineTaskGiftRsp with result 0).
    virtual void drawOnlineGiftRsp(int taskLevel) = 0;
    // A refused claim (any other result): the list may take the next claim.
    virtual void drawOnlineGiftRefused() {}
};

// The new-player notice "xinshouGiftLayer".
class XinshouGiftTarget {
  public:
    static constexpr const char* kName = "xinshouGiftLayer";
    virtual ~XinshouGiftTarget() = default;
    // The kept "newregpackage" reply; its "Wechat" is shown.
    virtual void refreshData(const nlohmann::json& reply) = 0;
    virtual void setCloseCallback(std::function<void()> fn) = 0;
};

// The desktop placeholder "mjhall_activity_pc".
class ActivityPcTarget {
  public:
    static constexpr const char* kName = "mjhall_activity_pc";
    virtual ~ActivityPcTarget() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// The lucky-word exchange "active_SpringDay".
class SpringDayTarget {
  public:
    static constexpr const char* kName = "active_SpringDay";
    virtual ~SpringDayTarget() = default;
    virtual void refreshWords() = 0;
    // The server's answer to an exchange (ExchangeWordRsp, ClientEx 32).
    virtual void exchangeWordRsp(const bs::clientex::ExchangeWordRsp& reply) = 0;
};

// The activity and notice centre "ActiveView".
class ActiveViewTarget {
  public:
    static constexpr const char* kName = "ActiveView";
    virtual ~ActiveViewTarget() = default;
    // Opens the rooms screen of the match lobby.
    virtual void setJumpToDDZMatch(std::function<void()> fn) = 0;
    // Launches the game whose tile lists the page id.
    virtual void setGotoGameByPageid(std::function<void(int64_t pageId)> fn) = 0;
    virtual void setCloseCallBack(std::function<void()> fn) = 0;
    virtual void setAutoPop(bool flag) = 0;
    virtual void show() = 0;
    virtual void hideLoading() = 0;
    virtual void setActiveItems(const std::vector<hub::PanicBuyingRow>& rows) = 0;
    virtual void onPanicBuyVerity(const core::Value& itemType, const core::Value& price,
                                  const core::Value& sysId, const core::Value& gold) = 0;
};

// The red-envelope activity dialog "activity" (on the running scene or the
// hall screen): its relive tasks are redrawn after every relief reply.
class RedBagActivityTarget {
  public:
    static constexpr const char* kName = "activity";
    virtual ~RedBagActivityTarget() = default;
    virtual void refreshData() = 0;
};

}  // namespace hall
