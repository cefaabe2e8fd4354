/*
 * Runs a tabbed task list: a tab press requests that tab's tasks, and the reply rebuilds the
 * scroll view with one row per task left after filtering. Rows hand their claims back to this
 * dialog, which lets one through at a time and shows the loading view while it waits. A claim's
 * reply presents the award and requests the list again. The portrait hall changes the motions, the
 * row size and the version code sent with tab requests.
 */
#include "rewards/redBag_renwu.h"

#include "common/RewardsUi.h"
#include "core/Clock.h"
#include "core/GlobalAnimation.h"
#include "core/customWidget.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ui/ScrollView.h"
#include "hall/DrawTaskSystemGiftEvent.h"
#include "hub/DataTransBuilders.h"
#include "rewards/RedBagMotion.h"
#include "rewards/mjhall_renwutiao.h"
#include "rewards/redBag_renwutiao.h"

namespace rewards {
namespace {

// A tab's position decides its request tag: taskTagOf returns the index plus 1, so btn_sanrirenwu
// at index 1 gives 2. Reordering the names changes which list is requested.
constexpr const char* kTabs[] = {"btn_meirirenwu", "btn_sanrirenwu", "btn_duanwuqiandao",
                                 "btn_tiaozhanrenwu"};
constexpr const char* kClaimAnsweredEvent = "DrawTaskSystemGift";

// Packs the local day into one number that compares in calendar order: 15 August 2018 becomes
// 20180815.
int localDate() {
    const core::Clock& clock = core::Clock::current();
    const core::LocalTime now = clock.toLocal(static_cast<long long>(clock.nowMs() / 1000));
    return now.year * 10000 + now.month * 100 + now.day;
}

}  // namespace

int redBag_renwu::appVersionType() { return redBag_renwutiao::portraitHall() ? 2 : 0; }

int redBag_renwu::taskTagOf(const std::string& tabName) {
    for (int i = 0; i < 4; ++i)
        if (tabName == kTabs[i]) return i + 1;
    return 0;
}

bool redBag_renwu::festivalOn(int date) {
    // Both ends count: 20180810 and 20180817 are inside, 20180818 is not.
    return date >= kFestivalFirstDay && date <= kFestivalLastDay;
}

void redBag_renwu::onCreate(core::redBag_UIglobal::TaskJumpCallback callback) {
    // Read once here; the filter in taskSystemListRsp uses this set for each reply.
    hiddenPages_ = TaskRowInfo::hiddenTaskPages(false);
    const bool portrait = redBag_renwutiao::portraitHall();
    auto* self = this;
    for (const char* name : kTabs) {
        auto tab = common::RewardsUi::widget(Image_bg, std::string("menu_area/") + name);
        // A tab absent from the layout is skipped, so selectTab can use the entries of tabs_
        // without a null check.
        if (!tab) continue;
        tabs_.push_back(tab);
        core::onCustomTouch(*tab, [self](engine::ui::Widget& pressed) {
            self->areaBtnCallBack(
                std::static_pointer_cast<engine::ui::Widget>(pressed.shared_from_this()));
        });
    }
    common::RewardsUi::setVisible(Image_bg, "menu_area/btn_tiaozhanrenwu", false);
    common::RewardsUi::setVisible(Image_bg, "menu_area/btn_duanwuqiandao", festivalOn(localDate()));
    if (portrait) {
        common::RewardsUi::setVisible(Image_bg, "menu_area/btn_sanrirenwu", false);
        enableIphoneXView();
    }
    core::onCustomTouch(common::RewardsUi::widget(Image_bg, "btn_close"),
                        [self](engine::ui::Widget&) { self->close(); });
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    // This callback is what frees the claim flag; drawTaskSystemGiftRsp only hides the loading
    // view and does not touch the flag itself.
    loading_->setCallBack([self] { self->claimPending_ = false; });
    // Marks the first tab as current but sends nothing; the first request comes from show or a tab
    // press.
    selectTab(common::RewardsUi::widget(Image_bg, "menu_area/btn_meirirenwu"));
    callfunc_ = std::move(callback);
}

void redBag_renwu::onEnter() {
    CXUiViewBase::onEnter();
    auto* self = this;
    listeners_.listen(shared_from_this(), mjhall_renwutiao::kJumpEvent,
                      [self](engine::Node&, engine::EventCustom& event) {
                          if (self->callfunc_) self->callfunc_(event);
                      });
    // The event may concern a claim made elsewhere, so the loading view is hidden only if the
    // payload has the expected type and a claim from this dialog is waiting.
    listeners_.listen(shared_from_this(), kClaimAnsweredEvent,
                      [self](engine::Node&, engine::EventCustom& event) {
                          if (!std::any_cast<hall::DrawTaskSystemGiftEvent>(&event.getUserData()))
                              return;
                          if (self->claimPending_) self->loading_->hide();
                      });
}

void redBag_renwu::onExit() {
    // onEnter registers the listeners again, so dropping them here keeps a dialog that is added a
    // second time from handling an event twice.
    listeners_.forgetAll();
    CXUiViewBase::onExit();
}

std::shared_ptr<engine::ui::ScrollView> redBag_renwu::contentArea() const {
    return common::RewardsUi::find<engine::ui::ScrollView>(Image_bg, "content_area");
}

void redBag_renwu::show(int taskTag, int clientOs, int appv) {
    loading_->setText("数据请求中……");
    loading_->show();
    // The request runs after the opening motion, when the dialog may already be gone; the weak
    // reference then stops it from being sent.
    engine::NodeWeak weak = weak_from_this();
    auto request = [weak, taskTag, clientOs, appv] {
        if (weak.lock())
            hub::DataTransBuilders::get().onSend_TaskSystemListReq(taskTag, clientOs, appv);
    };
    if (!Image_bg) return;
    if (redBag_renwutiao::portraitHall()) {
        const engine::Size screen = engine::Director::getInstance().getVisibleSize();
        // The portrait panel starts at height 0 and travels to the screen's full height in 0.2 s;
        // the request follows in the same sequence.
        Image_bg->setPosition(screen.width / 2, 0);
        Image_bg->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.2, {screen.width / 2, screen.height}),
                                     engine::CallFunc::create(request)));
        return;
    }
    RedBagMotion::popIn(Image_bg);
    // The 0.25 s delay gives the pop-in a head start before the request goes out.
    Image_bg->runAction(engine::Sequence::create(engine::DelayTime::create(0.25),
                                                 engine::CallFunc::create(request)));
}

void redBag_renwu::selectTab(const std::shared_ptr<engine::ui::Widget>& tab) {
    if (!tab) return;
    // The current tab is disabled and the others enabled, so pressing it again cannot repeat its
    // request.
    for (const auto& each : tabs_) each->setEnabled(each != tab);
    currentlayer_ = tab->getName();
    common::RewardsUi::setVisible(Image_bg, "tips", currentlayer_ == "btn_sanrirenwu");
}

void redBag_renwu::areaBtnCallBack(const std::shared_ptr<engine::ui::Widget>& tab) {
    if (!tab) return;
    selectTab(tab);
    requestList(taskTagOf(tab->getName()), appVersionType());
}

void redBag_renwu::requestList(int taskTag, int appv) {
    hub::DataTransBuilders::get().onSend_TaskSystemListReq(
        taskTag, core::redBag_UIglobal::clientOsCode(), appv);
}

void redBag_renwu::taskSystemListRsp(const std::vector<bs::clientex::TaskSystemItem>& tasks,
                                     std::optional<int64_t> pageId, bool inGame) {
    // A list reply can arrive while a claim is still waiting. The flag is saved before the loading
    // view is hidden, because that view's callback clears it, then put back and the view shown
    // again, so a second claim stays blocked.
    const bool pending = claimPending_;
    loading_->hide();
    claimPending_ = pending;
    if (pending) loading_->show();
    // Filtering comes before the rows are laid out, so the row count and the row numbers both
    // refer to this shorter list.
    std::vector<bs::clientex::TaskSystemItem> shown;
    for (const auto& task : tasks)
        if (!hiddenPages_.count(task.page_id())) shown.push_back(task);
    const bool portrait = redBag_renwutiao::portraitHall();
    auto* self = this;
    // The row builder holds the filtered list by reference, so it is valid only during this call.
    // Row numbers start at 1: row 1 takes shown[0].
    core::redBag_UIglobal::updateScrollView(
        contentArea(), static_cast<int>(shown.size()), 1, portrait ? 640.f : 645.f,
        portrait ? 150.f : 100.f,
        [&shown, pageId, inGame, self](int number) -> engine::NodePtr {
            auto row = core::CXUiViewBase::create<redBag_renwutiao>();
            row->setClaimHandler([self](int64_t taskId) { self->claim(taskId); });
            row->setCellInfo(shown[static_cast<size_t>(number - 1)], pageId, inGame);
            return row;
        },
        std::nullopt, std::nullopt,
        portrait ? std::optional<engine::Vec2>(engine::Vec2(0, 0)) : std::nullopt);
}

std::vector<std::shared_ptr<redBag_renwutiao>> redBag_renwu::rows() const {
    std::vector<std::shared_ptr<redBag_renwutiao>> found;
    auto list = contentArea();
    if (!list) return found;
    // Searches the scroll view depth first, since rows may sit below container nodes, and does not
    // descend into a row once found.
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& node) {
        for (const auto& child : node->getChildren()) {
            if (auto row = std::dynamic_pointer_cast<redBag_renwutiao>(child))
                found.push_back(row);
            else
                walk(child);
        }
    };
    walk(list);
    return found;
}

void redBag_renwu::claim(int64_t taskId) {
    // A claim made while another is waiting is dropped, not queued.
    if (claimPending_) return;
    claimPending_ = true;
    loading_->show();
    hub::DataTransBuilders::get().onSend_DrawTaskSystemGiftReq(taskId);
}

void redBag_renwu::drawTaskSystemGiftRsp(const bs::clientex::DrawTaskSystemGiftRsp& reply) {
    loading_->hide();
    // The two lists run in parallel: entry i of each comes from the same fund item. A reply
    // without items gives no award, yet the task list is still requested again.
    std::vector<core::Value> ids, counts;
    for (const auto& item : reply.fund_items()) {
        ids.emplace_back(item.id());
        counts.emplace_back(item.count());
    }
    const auto award =
        ids.empty() ? std::nullopt : core::redBag_UIglobal::getGiftAniInfo(ids, counts);
    // Portrait shows the award as a text tip and reloads tag 1 with version code 2; otherwise the
    // award's animation plays and the current tab is reloaded.
    if (redBag_renwutiao::portraitHall()) {
        if (award && award->awardText) common::RewardsUi::tip("恭喜获得奖励：" + *award->awardText);
        requestList(1, 2);
        return;
    }
    if (award && award->play) award->play();
    requestList(taskTagOf(currentlayer_), 0);
}

void redBag_renwu::close() {
    if (!redBag_renwutiao::portraitHall()) {
        removeFromParent();
        return;
    }
    // The portrait dialog slides one screen width to the right in 0.2 s before it is removed; the
    // weak reference covers a dialog that goes away earlier.
    engine::NodeWeak weak = weak_from_this();
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    runAction(engine::Sequence::create(engine::MoveTo::create(0.2, {screen.width, 0}),
                                       engine::CallFunc::create([weak] {
                                           if (auto self = weak.lock()) self->removeFromParent();
                                       })));
}

}  // namespace rewards
