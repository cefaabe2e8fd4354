/*
 * Runs the word exchange: it shows how many of each word the player holds, enables the
 * combinations that can be paid for and sends the exchange. check does the arithmetic for both
 * refreshWords, which sets the buttons, and onExchange, which chooses between picker, confirmation
 * and sending at once. These ways all end in send, where pending_ lets one request through at a
 * time. The counts are read from UserInfo at each use, so the events registered in onEnter need
 * only trigger a redraw.
 */
#include "rewards/mjhall_active_SpringDay.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/RewardsUi.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "hub/DataTrans.h"

namespace rewards {
namespace {

struct WordNode {
    int fund;
    const char* node;
};
// Pairs each fund id with its node in the layout. 809 is displayed too, though no combination in
// wordsOf lists it.
constexpr WordNode kWordNodes[] = {{801, "word_chun"}, {802, "word_jie"},  {803, "word_kuai"},
                                   {804, "word_le"},   {805, "word_gong"}, {806, "word_xi"},
                                   {807, "word_fa"},   {808, "word_cai"},  {809, "word_fu"}};

// The number of each word that one exchange costs.
constexpr int64_t kNeed = 10;

// The map is keyed by the id as text, such as "801". A missing word counts as 0, and a negative
// count is raised to 0 so that the sums in check stay valid.
int64_t held(int fund) {
    const auto& words = core::UserInfo::getInstance().userWords;
    const auto it = words.find(std::to_string(fund));
    return it == words.end() ? 0 : std::max<int64_t>(it->second, 0);
}

std::string barPath(int combination) { return "ScrollView/bar" + std::to_string(combination); }

void playLooping(const engine::NodePtr& node, const char* file) {
    if (!node) return;
    if (auto timeline = engine::LayoutLoader::createTimeline(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
}

}  // namespace

void mjhall_active_SpringDay::onCreate(bool rulesFirst) {
    rulesFirst_ = rulesFirst;
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    auto* self = this;
    // Of the methods here only this callback clears pending_; exchangeWordRsp merely hides the
    // overlay. Replacing the callback would keep send blocked after the first request.
    loading_->setCallBack([self] { self->pending_ = false; });
    playLooping(FileNode_Ani, kFireworks);
    playLooping(common::RewardsUi::find(Image_bg, "Image_animate"), kBackground);
    wire();
    refreshWords();
    Image_tip->setVisible(false);
    Image_mask->setVisible(false);
    for (const char* name : {"Image_slider", "Image_gifttip", "Image_gifttip/Panel_kuaile",
                             "Image_gifttip/Panel_facai"})
        common::RewardsUi::setVisible(Image_mask, name, false);
    // Opened for the rules, the screen starts on Image_tip alone, and closeRules then closes all
    // of it.
    if (rulesFirst_) {
        Image_bg->setVisible(false);
        Image_tip->setVisible(true);
    }
}

void mjhall_active_SpringDay::wire() {
    auto* self = this;
    const auto tap = [](const engine::NodePtr& root, const std::string& path,
                        std::function<void()> fn) {
        core::onCustomTouch(common::RewardsUi::widget(root, path),
                            [fn = std::move(fn)](engine::ui::Widget&) { fn(); });
    };
    tap(Image_bg, "btn_close", [self] { self->close(); });
    tap(Image_bg, "btn_help", [self] { self->showRules(); });
    tap(Image_tip, "btn_tip_close", [self] { self->closeRules(); });
    // i is captured by value, so each button keeps its own combination number. Previews exist from
    // 5 up, for the combinations of four words.
    for (int i = 1; i <= kCombinations; ++i) {
        if (auto button = common::RewardsUi::widget(Image_bg, barPath(i) + "/btn_exchange"))
            button->setTag(i);
        tap(Image_bg, barPath(i) + "/btn_exchange", [self, i] { self->onExchange(i); });
        if (i >= 5)
            tap(Image_bg, barPath(i) + "/Image_reward", [self, i] { self->showPreview(i); });
    }
    tap(Image_mask, "Image_slider/Image_Slider/Button_Add", [self] { self->onAdd(); });
    tap(Image_mask, "Image_slider/Image_Slider/Button_Minus", [self] { self->onMinus(); });
    tap(Image_mask, "Image_slider/Button_sure", [self] { self->onSure(); });
    tap(Image_mask, "Image_slider/Button_close", [self] { self->showMain(); });
    tap(Image_mask, "Image_gifttip/Button_close", [self] { self->showMain(); });
    if (auto slider = common::RewardsUi::find<engine::ui::Slider>(
            Image_mask, "Image_slider/Image_Slider/Slider_1"))
        slider->addEventListener([self](engine::ui::Slider* sender, engine::ui::Slider::EventType) {
            self->onSlider(sender->getPercent());
        });
}

void mjhall_active_SpringDay::onEnter() {
    CXUiViewBase::onEnter();
    auto self = shared_from_this();
    // The handler gets the node from the dispatcher and captures nothing, so it does not keep the
    // screen alive.
    const auto refresh = [](engine::Node& node, engine::EventCustom&) {
        if (auto* screen = dynamic_cast<mjhall_active_SpringDay*>(&node)) screen->refreshWords();
    };
    core::registerListenerWithSceneGraph(self, refresh, kRefreshEvent);
    core::registerListenerWithSceneGraph(self, refresh, "Fund_Change");
    core::global_show(rulesFirst_ ? Image_tip : Image_bg);
    // Asked for after the listeners are in place, so the event that follows the answer is not
    // missed.
    hub::DataTransBuilders::get().onSend_QueryFundReq();
}

void mjhall_active_SpringDay::onExit() {
    // Only this screen's listeners go; others of the same names stay.
    core::removeCustomEventListener(shared_from_this());
    CXUiViewBase::onExit();
}

// 5 joins the words of 1 and 2, and 6 those of 3 and 4. An unknown number gives an empty list,
// which check answers with a refusal.
std::vector<int> mjhall_active_SpringDay::wordsOf(int combination) {
    switch (combination) {
        case 1:
            return {801, 802};
        case 2:
            return {803, 804};
        case 3:
            return {805, 806};
        case 4:
            return {807, 808};
        case 5:
            return {801, 802, 803, 804};
        case 6:
            return {805, 806, 807, 808};
        default:
            return {};
    }
}

// Works out what one exchange takes and whether several are possible. Wildcards fill the gaps from
// one stock shared by all words. Take combination 1 with 7 of 801, 10 of 802 and 5 wildcards: 801
// lacks 3, so the entries are 7, 10 and 3 wildcards, and most is 1. With only 2 wildcards the
// result is a refusal.
mjhall_active_SpringDay::Check mjhall_active_SpringDay::check(int combination) {
    Check result;
    const std::vector<int> words = wordsOf(combination);
    if (words.empty()) return result;
    int64_t wildLeft = held(kWildcard);
    int64_t wildUsed = 0;
    int64_t fewest = std::numeric_limits<int64_t>::max();
    for (int fund : words) {
        const int64_t h = held(fund);
        if (h >= kNeed) {
            result.entries.push_back({fund, kNeed});
            // The scarcest word sets the limit: 63 and 51 held give 6 and 5, so fewest is 5.
            fewest = std::min(fewest, h / kNeed);
            continue;
        }
        const int64_t need = kNeed - h;
        // A fresh Check drops the entries gathered so far, so a refusal carries none.
        if (wildLeft < need) return Check{};
        result.entries.push_back({fund, h});
        wildLeft -= need;
        wildUsed += need;
    }
    if (wildUsed > 0) result.entries.push_back({kWildcard, wildUsed});
    result.canExchange = true;
    // Several at once need full stocks without wildcards and at least 5 exchanges, which means 50
    // of each word. With 49 of one word the player gets a single exchange.
    result.several = wildUsed == 0 && fewest >= 5;
    result.most = result.several ? fewest : 1;
    return result;
}

void mjhall_active_SpringDay::refreshWords() {
    for (const WordNode& word : kWordNodes)
        common::RewardsUi::setText(
            common::RewardsUi::find(Image_bg, std::string("Panel/") + word.node + "/Text"),
            std::to_string(held(word.fund)));
    for (int i = 1; i <= kCombinations; ++i)
        if (auto button = common::RewardsUi::widget(Image_bg, barPath(i) + "/btn_exchange"))
            button->setEnabled(check(i).canExchange);
}

// The stock may have changed since the button was enabled, so check runs again at the tap.
// Spending wildcards asks for confirmation first.
void mjhall_active_SpringDay::onExchange(int combination) {
    if (pending_) return;
    const Check result = check(combination);
    if (!result.canExchange) {
        common::RewardsUi::toast(kTooFew);
        return;
    }
    if (result.several && result.most >= 5) {
        openPicker(combination, result);
        return;
    }
    const auto wild = std::find_if(result.entries.begin(), result.entries.end(),
                                   [](const Word& w) { return w.fund_id == kWildcard; });
    if (wild != result.entries.end() && wild->fund_count > 0) {
        engine::NodeWeak weak = weak_from_this();
        // The entries are copied because result is gone by the time the player confirms.
        const auto entries = result.entries;
        hub::DataTrans::getInstance().onTip(
            "本次领取将消耗 " + std::to_string(wild->fund_count) + " 个福字，是否确定？", 2,
            [weak, entries, combination] {
                auto node = weak.lock();
                if (auto* self = static_cast<mjhall_active_SpringDay*>(node.get()))
                    self->send(entries, combination, 1);
                return true;
            });
        return;
    }
    send(result.entries, combination, 1);
}

// entries hold the amounts for one exchange and count says how many: 5 exchanges still send 10 for
// each word. pending_ is tested here again because a confirmation or the picker may come after
// another request has started.
void mjhall_active_SpringDay::send(const std::vector<Word>& entries, int combination,
                                   int64_t count) {
    if (pending_) return;
    pending_ = true;
    loading_->show();
    hub::DataTransBuilders::get().onSend_ExchangeWordReq(entries, combination,
                                                         static_cast<int>(count));
}

void mjhall_active_SpringDay::exchangeWordRsp(const bs::clientex::ExchangeWordRsp&) {
    loading_->hide();
}

// Stores the entries now, and onSure sends these without a new check. The picker starts at the
// maximum, with the slider at 100 to match; kPickerMost caps what the stock would allow.
void mjhall_active_SpringDay::openPicker(int combination, const Check& result) {
    pickerCombination_ = combination;
    pickerEntries_ = result.entries;
    max_ = std::min(result.most, kPickerMost);
    count_ = max_;
    PanelMask->setVisible(false);
    Image_mask->setVisible(true);
    common::RewardsUi::setVisible(Image_mask, "Image_gifttip", false);
    common::RewardsUi::setVisible(Image_mask, "Image_slider", true);
    if (auto slider = common::RewardsUi::find<engine::ui::Slider>(
            Image_mask, "Image_slider/Image_Slider/Slider_1"))
        slider->setPercent(100);
    showPicked();
}

void mjhall_active_SpringDay::showPicked() {
    common::RewardsUi::setText(common::RewardsUi::find(Image_mask, "Image_slider/Text_1/Text_2"),
                               std::to_string(count_));
}

// Rounds down but never below 1: with max_ at 7, 50 percent gives 3, and 10 percent gives 0,
// raised to 1.
void mjhall_active_SpringDay::onSlider(int percent) {
    count_ = std::max<int64_t>(static_cast<int64_t>(percent) * max_ / 100, 1);
    showPicked();
}

void mjhall_active_SpringDay::onAdd() {
    count_ = std::min(count_ + 1, max_);
    if (auto slider = common::RewardsUi::find<engine::ui::Slider>(
            Image_mask, "Image_slider/Image_Slider/Slider_1"))
        slider->setPercent(static_cast<int>(std::min<int64_t>(count_ * 100 / max_, 100)));
    showPicked();
}

void mjhall_active_SpringDay::onMinus() {
    count_ = std::max<int64_t>(count_ - 1, 1);
    // The lowest count puts the slider fully left, although 1 of 7 would come to 14 percent.
    if (auto slider = common::RewardsUi::find<engine::ui::Slider>(
            Image_mask, "Image_slider/Image_Slider/Slider_1"))
        slider->setPercent(count_ == 1 ? 0 : static_cast<int>(count_ * 100 / max_));
    showPicked();
}

// The picker closes even when send does nothing because a request is still running.
void mjhall_active_SpringDay::onSure() {
    send(pickerEntries_, pickerCombination_, count_);
    showMain();
}

// Hides the inner panels along with the mask, so the next picker or preview starts from a clean
// state.
void mjhall_active_SpringDay::showMain() {
    PanelMask->setVisible(true);
    Image_mask->setVisible(false);
    for (const char* name : {"Image_slider", "Image_gifttip", "Image_gifttip/Panel_kuaile",
                             "Image_gifttip/Panel_facai"})
        common::RewardsUi::setVisible(Image_mask, name, false);
}

// Uses the same mask as the picker, so the slider is hidden explicitly. 5 shows Panel_kuaile and 6
// Panel_facai.
void mjhall_active_SpringDay::showPreview(int combination) {
    PanelMask->setVisible(false);
    Image_mask->setVisible(true);
    common::RewardsUi::setVisible(Image_mask, "Image_gifttip", true);
    common::RewardsUi::setVisible(Image_mask, "Image_slider", false);
    common::RewardsUi::setVisible(Image_mask, "Image_gifttip/Panel_kuaile", combination == 5);
    common::RewardsUi::setVisible(Image_mask, "Image_gifttip/Panel_facai", combination == 6);
}

void mjhall_active_SpringDay::showRules() {
    Image_tip->setVisible(true);
    core::global_show(Image_tip);
    // The main panel is made invisible only in the hide callback, and closeRules has to undo this.
    core::global_hide(Image_bg, [weak = std::weak_ptr<engine::Node>(Image_bg)] {
        if (auto node = weak.lock()) node->setVisible(false);
    });
}

void mjhall_active_SpringDay::closeRules() {
    // Here the main panel was never shown, so there is nothing to return to and the whole screen
    // is removed.
    if (rulesFirst_) {
        engine::NodeWeak weak = weak_from_this();
        core::global_hide(Image_tip, [weak] {
            if (auto node = weak.lock()) node->removeFromParent();
        });
        return;
    }
    Image_tip->setVisible(false);
    // Made visible again before global_show, since showRules left the panel invisible.
    Image_bg->setVisible(true);
    core::global_show(Image_bg);
}

// closing_ stays set, so repeated taps start one hide and one removal.
void mjhall_active_SpringDay::close() {
    if (closing_) return;
    closing_ = true;
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto node = weak.lock()) node->removeFromParent();
    });
}

}  // namespace rewards
