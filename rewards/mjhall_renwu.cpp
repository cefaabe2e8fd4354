/*
 * Drives the task dialog from request to rows and from claim to reward. The opening and the tab
 * buttons ask the server for a list by task tag; taskSystemListRsp filters the reply and rebuilds
 * the scroll view. A row's claim press ends up in claim, and drawTaskSystemGiftRsp shows what was
 * won and asks for a fresh list. These paths share one loading overlay whose callback clears
 * claimPending_, so hiding the overlay also touches the claim lock. onCreate has to run first,
 * because it makes the overlay the other methods use without a check.
 */
#include "rewards/mjhall_renwu.h"

#include <map>

#include "common/RewardsUi.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "engine/ui/ScrollView.h"
#include "hall/DrawTaskSystemGiftEvent.h"
#include "hub/DataTransBuilders.h"
#include "rewards/mjhall_renwutiao.h"

namespace rewards {
namespace {

constexpr const char* kDailyTab = "btn_meirirenwu";
constexpr const char* kChallengeTab = "btn_tiaozhanrenwu";
// Raised by the hall controller for every claim reply, refusals included.
constexpr const char* kClaimAnsweredEvent = "DrawTaskSystemGift";

}  // namespace

int mjhall_renwu::taskTagOf(const std::string& tabName) {
    if (tabName == kDailyTab) return 1;
    if (tabName == kChallengeTab) return 4;
    return 0;
}

void mjhall_renwu::onCreate(core::redBag_UIglobal::TaskJumpCallback callback) {
    // Worked out once per dialog, as the channel stands when it is made.
    hiddenPages_ = TaskRowInfo::hiddenTaskPages(true);
    // The touch handlers hold a bare pointer because they sit on widgets below this dialog; an
    // owning pointer there would make a cycle and keep the dialog alive for good.
    auto* self = this;
    for (const char* name : {kDailyTab, kChallengeTab}) {
        auto tab = common::RewardsUi::widget(Image_bg, std::string("menu_area/") + name);
        // A tab the layout lacks is skipped, so tabs_ holds existing widgets only and may have
        // fewer than two entries.
        if (!tab) continue;
        tabs_.push_back(core::TabEntry{tab, nullptr, {}, nullptr});
        core::onCustomTouch(*tab, [self](engine::ui::Widget& pressed) {
            self->areaBtnCallBack(
                std::static_pointer_cast<engine::ui::Widget>(pressed.shared_from_this()));
        });
    }
    common::RewardsUi::setVisible(Image_bg, std::string("menu_area/") + kChallengeTab, false);
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->close(); });
    if (auto list = contentArea()) {
        list->setVisible(true);
        list->setScrollBarEnabled(false);
    }
    common::RewardsUi::setVisible(Image_bg, "tips", false);
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    // Whatever ends the wait (the reply or the time-out) frees the claim.
    loading_->setCallBack([self] { self->claimPending_ = false; });
    // The daily tab starts selected; the list itself is asked for by show,
    // so a new dialog sends one request, not two.
    selectTab(common::RewardsUi::widget(Image_bg, std::string("menu_area/") + kDailyTab));
    callfunc_ = std::move(callback);
}

// These listeners capture a bare pointer, so they may live only while the dialog is on stage:
// onExit drops them and a later onEnter registers them again.
void mjhall_renwu::onEnter() {
    CXUiViewBase::onEnter();
    auto* self = this;
    listeners_.listen(shared_from_this(), mjhall_renwutiao::kJumpEvent,
                      [self](engine::Node&, engine::EventCustom& event) {
                          if (self->callfunc_) self->callfunc_(event);
                      });
    listeners_.listen(shared_from_this(), kClaimAnsweredEvent,
                      [self](engine::Node&, engine::EventCustom& event) {
                          // The pointer form of any_cast gives null instead of throwing when the
                          // event carries some other type, so such an event leaves the wait
                          // untouched.
                          if (!std::any_cast<hall::DrawTaskSystemGiftEvent>(&event.getUserData()))
                              return;
                          // Without a pending claim the overlay may belong to a list request, and
                          // hiding it here would end that wait too early.
                          if (self->claimPending_) self->loading_->hide();
                      });
}

void mjhall_renwu::onExit() {
    listeners_.forgetAll();
    CXUiViewBase::onExit();
}

std::shared_ptr<engine::ui::ScrollView> mjhall_renwu::contentArea() const {
    return common::RewardsUi::find<engine::ui::ScrollView>(Image_bg, "content_area");
}

void mjhall_renwu::show(int taskTag, int clientOs, int appVersionType) {
    setVisible(true);
    core::setEventPage("mjhall_renwu");
    // The opening animation may finish after the dialog is gone, and the weak pointer then lets
    // the callback drop out. The overlay goes up before the request leaves, so the reply always
    // finds it there to hide.
    engine::NodeWeak weak = weak_from_this();
    core::global_show(Image_bg, [weak, taskTag, clientOs, appVersionType] {
        auto self = std::static_pointer_cast<mjhall_renwu>(weak.lock());
        if (!self) return;
        if (self->Panel_Mask) self->Panel_Mask->setVisible(true);
        self->loading_->setText("数据请求中……");
        self->loading_->show();
        hub::DataTransBuilders::get().onSend_TaskSystemListReq(taskTag, clientOs, appVersionType);
    });
}

// Moves the highlight and records the tab's name but sends nothing, which is why onCreate can use
// it; areaBtnCallBack adds the request.
void mjhall_renwu::selectTab(const std::shared_ptr<engine::ui::Widget>& tab) {
    if (!tab) return;
    core::CXUiViewBase::onTouchOneSeleted(tab, tabs_);
    currentlayer_ = tab->getName();
}

void mjhall_renwu::areaBtnCallBack(const std::shared_ptr<engine::ui::Widget>& tab) {
    if (!tab) return;
    selectTab(tab);
    requestList(taskTagOf(tab->getName()));
}

void mjhall_renwu::requestList(int taskTag) {
    hub::DataTransBuilders::get().onSend_TaskSystemListReq(
        taskTag, core::redBag_UIglobal::clientOsCode(), kAppVersionType);
}

void mjhall_renwu::taskSystemListRsp(const std::vector<bs::clientex::TaskSystemItem>& tasks,
                                     std::optional<int64_t> pageId, bool inGame) {
    // The claim lock belongs to the claim's own answer, not to a list.
    const bool pending = claimPending_;
    // Hiding runs the callback that clears claimPending_, so the flag is saved before and put back
    // after. If a list arrives while a claim is unanswered, the flag goes from true to false and
    // back to true, the overlay returns, and a second claim press is still refused.
    loading_->hide();
    claimPending_ = pending;
    if (pending) loading_->show();
    // Filtering comes before building so that the row count and the row numbers refer to shown
    // tasks alone. With the first of three tasks hidden, the count is 2 and number 1 builds the
    // second task.
    std::vector<bs::clientex::TaskSystemItem> shown;
    for (const auto& task : tasks)
        if (!hiddenPages_.count(task.page_id())) shown.push_back(task);
    auto* self = this;
    // Row numbers start at 1, hence the subtraction when indexing. The builder borrows shown by
    // reference, so it is valid only during this call and must not be kept.
    core::redBag_UIglobal::updateScrollView(
        contentArea(), static_cast<int>(shown.size()), 1, kCellWidth, kCellHeight,
        [&shown, pageId, inGame, self](int number) -> engine::NodePtr {
            auto row = core::CXUiViewBase::create<mjhall_renwutiao>();
            // Without this handler the row would send the claim itself and bypass the lock in
            // claim.
            row->setClaimHandler([self](int64_t taskId) { self->claim(taskId); });
            row->setCellInfo(shown[static_cast<size_t>(number - 1)], pageId, inGame);
            return row;
        });
}

std::vector<std::shared_ptr<mjhall_renwutiao>> mjhall_renwu::rows() const {
    std::vector<std::shared_ptr<mjhall_renwutiao>> found;
    auto list = contentArea();
    if (!list) return found;
    // Searches depth first, since rows may sit below container nodes inside the list. A row that
    // is found is not searched further. The lambda is held in a std::function so that it can call
    // itself.
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& node) {
        for (const auto& child : node->getChildren()) {
            if (auto row = std::dynamic_pointer_cast<mjhall_renwutiao>(child))
                found.push_back(row);
            else
                walk(child);
        }
    };
    walk(list);
    return found;
}

// The flag is raised before the request goes out, so a quick second press returns at once. It
// falls again through the overlay's callback.
void mjhall_renwu::claim(int64_t taskId) {
    if (claimPending_) return;
    claimPending_ = true;
    loading_->show();
    hub::DataTransBuilders::get().onSend_DrawTaskSystemGiftReq(taskId);
}

void mjhall_renwu::drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) {
    loading_->hide();
    // A later item of the same fund replaces an earlier one.
    core::GlobalAnimation::AwardMap awards;
    // Maps a fund id to its index in awards, which keeps the order of first appearance. Items 5
    // x10, 6 x1 and 5 x30 become 5 x30 followed by 6 x1.
    std::map<std::string, size_t> at;
    for (const auto& item : reply.fund_items()) {
        const std::string id = std::to_string(item.id());
        const auto found = at.find(id);
        if (found != at.end()) {
            awards[found->second].second = core::Value(item.count());
        } else {
            at[id] = awards.size();
            awards.emplace_back(id, core::Value(item.count()));
        }
    }
    if (!awards.empty()) {
        // Task id 0 is announced under the relief title; for other tasks no name is passed.
        const std::optional<std::string> name =
            reply.task_id() == 0 ? std::optional<std::string>(kReliefName) : std::nullopt;
        core::GlobalAnimation::showGetAwardNewAni(shared_from_this(), awards, kAwardZOrder, {},
                                                  name);
    }
    // Asks for the daily list even when the reply held no items, so the rows' new states come from
    // the server and are not worked out here.
    requestList(1);
}

void mjhall_renwu::close() {
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        auto self = std::static_pointer_cast<mjhall_renwu>(weak.lock());
        if (!self) return;
        if (self->Panel_Mask) self->Panel_Mask->setVisible(false);
        // Still the parent's "redBag_renwu", found and shown again by the next opening.
        self->setVisible(false);
    });
    core::setEventPage("mjhall_landScape");
}

}  // namespace rewards
