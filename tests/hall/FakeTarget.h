#pragma once
// A node that stands for any dialog or screen of a later subsystem the hall
// controller finds by name: it implements every target interface and writes
// each call, prefixed by the node's name, into a shared log. The test names
// it and adds it where the real one would be.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/NobleLayerTarget.h"
#include "hall/RoomsLayerTarget.h"
#include "hall/SafeBoxTarget.h"
#include "hall/TarnRoomsLayerTarget.h"
#include "hall/TaskCentreTarget.h"
#include "hall/TaskPushTarget.h"
#include "hall/WebPageTarget.h"
#include "hub/DataTransHooksTarget.h"

namespace hall {

class FakeTarget : public engine::Node,
                   public NobleLayerTarget,
                   public MatchSignDetailTarget,
                   public WebPageTarget,
                   public RoomsLayerTarget,
                   public TaskCentreTarget,
                   public TarnRoomsLayerTarget,
                   public TaskPushTarget,
                   public SafeBoxTarget,
                   public hub::DataTransHooksTarget {
  public:
    using Log = std::vector<std::string>;

    static std::shared_ptr<FakeTarget> make(const std::string& name, std::shared_ptr<Log> log) {
        auto node = std::make_shared<FakeTarget>(std::move(log));
        node->setName(name);
        return node;
    }
    explicit FakeTarget(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    bool offers(hub::HookOp op) const override {
        return offering &&
               (op == hub::HookOp::refreshFundInfo || op == hub::HookOp::CheckFirstGift);
    }

    void setBtnEnable(int level) override { note("setBtnEnable(" + std::to_string(level) + ")"); }
    int64_t getPlanId() const override { return planId; }
    void setSignedCnt(int64_t count, int64_t fixed) override {
        note("setSignedCnt(" + std::to_string(count) + "," + std::to_string(fixed) + ")");
    }
    void setMatchStartTime(std::optional<int64_t> time) override {
        note("setMatchStartTime(" + (time ? std::to_string(*time) : std::string("none")) + ")");
    }
    void onCloseClick() override { note("onCloseClick"); }
    void taskSystemListRsp(const bs::clientex::TaskSystemListRsp&) override {
        noteIfOffered("taskSystemListRsp(reply)");
    }
    void taskSystemListRsp(const std::vector<bs::clientex::TaskSystemItem>& tasks,
                           std::optional<int64_t> page, bool inGame) override {
        note("taskSystemListRsp(" + std::to_string(tasks.size()) + "," +
             (page ? std::to_string(*page) : std::string("none")) + "," +
             (inGame ? "true" : "false") + ")");
    }
    void drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp&) override {
        noteIfOffered("drawTaskSystemGiftRsp");
    }
    void refreshTargetView(const std::string& name) override {
        noteIfOffered("refreshTargetView(" + name + ")");
    }
    void setRedbagRankListInfo(const bs::client::GetLeagueTableRsp&) override {
        noteIfOffered("setRedbagRankListInfo");
    }
    void showTaskPushNotify(const Notice& notice) override {
        note("showTaskPushNotify(" + notice.Text_task + "," + std::to_string(notice.Percent_task) +
             "," + notice.Textbar_task + ")");
    }
    void refreshSafeBoxGold() override { note("refreshSafeBoxGold"); }
    void openOnTab(const std::string& tab) override { note("openOnTab(" + tab + ")"); }
    void refreshFundInfo() override { note("refreshFundInfo"); }
    void CheckFirstGift(const FirstGiftRecord&) override { note("CheckFirstGift"); }

    // False: the node stands for a screen without the optional operations;
    // the probed hooks are not offered and the plain ones do nothing.
    bool offering = true;
    int64_t planId = 0;

  private:
    void note(const std::string& call) { log_->push_back(getName() + "." + call); }
    void noteIfOffered(const std::string& call) {
        if (offering) note(call);
    }
    std::shared_ptr<Log> log_;
};

}  // namespace hall
