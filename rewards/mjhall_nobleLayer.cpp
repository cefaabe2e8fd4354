/*
 * Fills the noble dialog from the server's reply and turns page moves and button touches into
 * updates of one shared gift area. setInfo stores the reply in config_ and the level fields, draws
 * the level and the progress, then builds the pages; from then on the page view's listener calls
 * showLevel for whichever page is current. Pages count from 0 and levels from 1, so code crossing
 * between them adds or subtracts 1. A claim goes out from the claim image and is settled by
 * setBtnEnable or by a fresh setInfo, both of which release the claim lock.
 */
#include "rewards/mjhall_nobleLayer.h"

#include <algorithm>
#include <cstdint>

#include "common/RewardsUi.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/RichTextEx.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "hub/DataTransBuilders.h"
#include "rewards/RewardsProgress.h"

namespace rewards {
namespace {

constexpr const char* kBenefitPrefix = "noble_";
constexpr const char* kPageName = "PageView";
constexpr const char* kLabelName = "RichTextEx";
constexpr const char* kClaimImage = "Image_btlingqu";
// A claim with no answer frees the claim image after the loading time-out.
constexpr double kClaimTimeout = 10;
const engine::Color3B kBenefitColour{0xA8, 0x57, 0x10};

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: an empty one matches at every
// position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Gives the number inside the picture name: prop 52 gives "2" and so "comm_zs2.png". Prop 0, which
// is also what an unset field reads as, shares picture 1 with prop 51. An empty result tells
// showLevel to load nothing.
std::string propSuffix(int propId) {
    switch (propId) {
        case 0:
        case 51:
            return "1";
        case 52:
            return "2";
        case 53:
            return "3";
        default:
            return "";
    }
}

// State 0 is claimable, 1 claimed and 2 not reached. Another value gives no frame, so the image
// keeps the one it has, while claimCaption words it like state 2.
const char* claimFrame(int isReceived) {
    switch (isReceived) {
        case 0:
            return "noble_btn_btlq.png";
        case 1:
            return "noble_btn_btylq.png";
        case 2:
            return "noble_btn_btwdb.png";
        default:
            return nullptr;
    }
}

const char* claimCaption(int isReceived) {
    switch (isReceived) {
        case 0:
            return "领取礼包";
        case 1:
            return "已领取";
        default:
            return "未达到";
    }
}

}  // namespace

// Must run before the first setInfo, because the box positions read here are the ones placeBoxes
// later restores. The layer starts hidden and appears when show is called.
void mjhall_nobleLayer::onCreate(Dispatcher callback) {
    callback_ = std::move(callback);
    // The layout's own positions are those of the arrangement with three boxes; they are saved
    // before placeBoxes can move anything.
    if (auto ticketsless = common::RewardsUi::find(Image_bg, "Image_jpbg1"))
        goldBoxX_ = ticketsless->getPositionX();
    if (auto prop = common::RewardsUi::find(Image_bg, "Image_jpbg2"))
        propBoxX_ = prop->getPositionX();
    common::RewardsUi::setVisible(Image_bg, "Image_1", false);
    if (Panel_Mask_Tip) Panel_Mask_Tip->setVisible(false);
    bindButtons();
    if (auto pages = pageView()) {
        auto* self = this;
        pages->addEventListener(
            [self](engine::ui::PageView* view, engine::ui::PageView::EventType) {
                // Page index 0 is level 1, so a move to index 2 redraws the gift area for level 3.
                self->showLevel(static_cast<int>(view->getCurrentPageIndex()) + 1);
            });
    }
    setVisible(false);
}

// Each button is found by its layout name and some are then renamed, so later lookups need the new
// name. A button the layout lacks is skipped. The actions hold a plain pointer to the layer and
// must not outlive it.
void mjhall_nobleLayer::bindButtons() {
    auto* self = this;
    auto bind = [&](const engine::NodePtr& root, const char* path, const char* newName,
                    std::function<void()> action, const char* recordName) {
        auto button = common::RewardsUi::widget(root, path);
        if (!button) return;
        if (newName) button->setName(newName);
        core::onCustomTouch(
            *button, [action](engine::ui::Widget&) { action(); }, true,
            recordName ? record(recordName) : nullptr);
    };
    bind(
        Image_bg, "Button_1", "tip_btn",
        [self] {
            if (!self->Panel_Mask_Tip || !self->Image_bg) return;
            // The tip takes an order one above the dialog's background, otherwise it could be
            // drawn beneath it.
            self->Panel_Mask_Tip->setLocalZOrder(self->Image_bg->getLocalZOrder() + 1);
            self->Panel_Mask_Tip->setVisible(true);
        },
        "g_event_noble_detail");
    bind(
        Panel_Mask_Tip, "Image_bg/Button_4", "tip_closebtn",
        [self] {
            if (self->Panel_Mask_Tip) self->Panel_Mask_Tip->setVisible(false);
        },
        nullptr);
    bind(
        Image_bg, "Button_close", nullptr, [self] { self->hide(); }, "g_event_noble_close");
    bind(
        Image_bg, "Button_qucz", "btn_mall",
        [self] {
            // The lookup uses "btn_mall" because bind has already renamed "Button_qucz". The node
            // itself is handed to the dispatcher given to onCreate, which decides what happens
            // next.
            auto button = common::RewardsUi::find(self->Image_bg, "btn_mall");
            if (self->callback_ && button) self->callback_(button);
        },
        "g_event_noble_qucz");
    bind(
        Image_bg, "btn_left", nullptr,
        [self] {
            auto pages = self->pageView();
            if (pages && pages->getCurrentPageIndex() > 0)
                pages->scrollToPage(pages->getCurrentPageIndex() - 1);
        },
        "g_event_noble_left");
    bind(
        Image_bg, "btn_right", nullptr,
        [self] {
            auto pages = self->pageView();
            // The limit is the number of pages really built, not max_level_: with 5 pages the last
            // move is from index 3 to index 4.
            if (pages &&
                pages->getCurrentPageIndex() + 1 < static_cast<long>(pages->getItems().size()))
                pages->scrollToPage(pages->getCurrentPageIndex() + 1);
        },
        "g_event_noble_right");
    bind(
        Image_bg, kClaimImage, nullptr,
        [self] {
            auto pages = self->pageView();
            // The claim is for the level on the current page, not the player's own level: index 3
            // claims level 4. Without a page view it falls back to level 1, the same lowest level
            // shownLevel uses.
            const int level = pages ? static_cast<int>(pages->getCurrentPageIndex()) + 1 : 1;
            // One claim until the server's answer or the time-out.
            if (self->isScheduled("nobleClaim")) return;
            // The timer does no work of its own; being scheduled is what marks a claim as waiting.
            // Under the same key, setInfo and setBtnEnable cancel it when the server answers, so
            // the name must match in all of these places.
            self->scheduleOnce([](float) {}, kClaimTimeout, "nobleClaim");
            hub::DataTransBuilders::get().onSend_GiftReceiveReq(0, level);
        },
        "g_event_noble_lingqu");
    if (auto other = common::RewardsUi::find(Image_bg, "Button_2")) {
        other->setName("btn_other");
        other->setVisible(false);
    }
}

void mjhall_nobleLayer::onEnter() { CXUiViewBase::onEnter(); }

std::shared_ptr<engine::ui::PageView> mjhall_nobleLayer::pageView() const {
    return common::RewardsUi::find<engine::ui::PageView>(Image_bg, "PageView");
}

// The pointer leads into config_ and dies when setInfo clears the map, so use it at once and do
// not store it.
const bs::client::NobleRewardCfg* mjhall_nobleLayer::entry(int level) const {
    const auto it = config_.find(level);
    return it == config_.end() ? nullptr : &it->second;
}

// The frame must already be in the sprite cache, since no sheet is loaded here. With an unknown
// frame name or a missing image, the current picture stays.
void mjhall_nobleLayer::loadFrame(const char* path, const std::string& frame) {
    auto image = common::RewardsUi::find<engine::ui::ImageView>(Image_bg, path);
    if (!image || !engine::SpriteFrameCache::instance().hasSpriteFrame(frame)) return;
    image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

// Touch is enabled in state 0 alone, which is what keeps claimed and unreached gifts from sending
// a request. The caption sits inside the claim image, so it is searched for from there.
void mjhall_nobleLayer::showClaimImage(int isReceived) {
    auto image = common::RewardsUi::widget(Image_bg, kClaimImage);
    if (!image) return;
    if (const char* frame = claimFrame(isReceived)) loadFrame(kClaimImage, frame);
    image->setTouchEnabled(isReceived == 0);
    common::RewardsUi::setText(common::RewardsUi::find(image, "Text_lingqu"),
                               claimCaption(isReceived));
}

// Without tickets the third box is hidden and the other two move to the fixed positions 260 and
// 383. With tickets they return to the saved layout positions, so paging back and forth does not
// make them drift.
void mjhall_nobleLayer::placeBoxes(bool withTickets) {
    common::RewardsUi::setVisible(Image_bg, "Image_jpbg3", withTickets);
    auto gold = common::RewardsUi::find(Image_bg, "Image_jpbg1");
    auto prop = common::RewardsUi::find(Image_bg, "Image_jpbg2");
    if (gold) gold->setPositionX(withTickets ? goldBoxX_ : kGoldBoxX);
    if (prop) prop->setPositionX(withTickets ? propBoxX_ : kPropBoxX);
}

// Redraws everything outside the pages that depends on the level. It reads config_ and max_level_,
// so setInfo has to store both before calling it.
void mjhall_nobleLayer::showLevel(int level) {
    loadFrame("Image_guiz", "noble_title" + std::to_string(level) + ".png");
    // A level the reply has not given shows an empty gift that cannot be claimed.
    static const bs::client::NobleRewardCfg kUnknown = [] {
        bs::client::NobleRewardCfg none;
        none.set_is_received(2);
        return none;
    }();
    const bs::client::NobleRewardCfg* cfg = entry(level);
    const bs::client::NobleRewardCfg& shown = cfg ? *cfg : kUnknown;
    const std::string suffix = propSuffix(shown.propid());
    if (!suffix.empty()) loadFrame("Image_jpbg2/Image_12", "comm_zs" + suffix + ".png");
    showClaimImage(shown.is_received());
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Image_jpbg1/Text_3"),
                               std::to_string(shown.gold()));
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Image_jpbg2/Text_5"),
                               std::to_string(shown.propcount()) + "天");
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Image_jpbg3/Text_5_0"),
                               std::to_string(shown.ticket()));
    placeBoxes(shown.ticket() != 0);
    // With a top level of 7, level 1 has no left arrow, level 7 no right one, and the levels
    // between have both.
    common::RewardsUi::setVisible(Image_bg, "btn_left", level > 1);
    common::RewardsUi::setVisible(Image_bg, "btn_right", level < max_level_);
}

// Each reply replaces the whole state. The fields come first because showLevel and showProgress
// read them, and the pages must exist before one can be selected.
void mjhall_nobleLayer::setInfo(const bs::client::GetNobleRewardRsp& reply) {
    unschedule("nobleClaim");
    noble_level_ = reply.noble_level();
    max_level_ = reply.max_cfglevel();
    config_.clear();
    // An entry's position in the reply is the level it is looked up by: position 3 serves level 3,
    // and position 0 belongs to no page, since pages start at level 1.
    for (int i = 0; i < reply.rewardcfg_size(); ++i) config_[i] = reply.rewardcfg(i);
    const int shown = shownLevel();
    showLevel(shown);
    showProgress(reply);
    buildPages();
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Image_vipicon/AtlasLabel_1_0"),
                               std::to_string(noble_level_));
    // A player at level 0 is shown level 1, which is index 0; level 5 goes to index 4.
    if (auto pages = pageView()) pages->setCurrentPageIndex(shown - 1);
}

// Reads noble_level_ through shownLevel, so setInfo must have stored the new level first. At level
// 3 of 7 the target is level 4; at level 7 it stays 7.
void mjhall_nobleLayer::showProgress(const bs::client::GetNobleRewardRsp& reply) {
    // Worked out wide: a level at the end of its range has no level above.
    const int next = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{reply.noble_level()} + 1, reply.max_cfglevel()));
    const bs::client::NobleRewardCfg* target = entry(next);
    // The sum is taken from the target level's entry, not the current level's. If that entry is
    // absent, the text ends in "/0" and the bar is empty.
    const int64_t sum = target ? target->nextlevelpaysum() : 0;
    if (auto bar = common::RewardsUi::find<engine::ui::LoadingBar>(Image_bg,
                                                                   "Image_czjindubg/LoadingBar_1"))
        bar->setPercent(target ? RewardsProgress::percent(static_cast<double>(reply.pay_sum()),
                                                          static_cast<double>(sum))
                               : 0.f);
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Image_czjindubg/label_per"),
                               std::to_string(reply.pay_sum()) + "/" + std::to_string(sum));
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Text_yuan"),
                               std::to_string(reply.recharge_diff()) + "元");
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, "Image_5/AtlasLabel_1"),
                               std::to_string(next));
    // The comparison uses the shown level, so a player at level 0 counts as level 1. At the top
    // the next-level captions give way to "Image_1".
    const bool top = shownLevel() == reply.max_cfglevel();
    for (const char* caption : {"Image_5", "Text_sjd", "Text_yuan", "Text_zcz"})
        common::RewardsUi::setVisible(Image_bg, caption, !top);
    common::RewardsUi::setVisible(Image_bg, "Image_1", top);
}

// Counting stops at the first gap: with noble_1, noble_2 and noble_4 configured the result is 2,
// and noble_4 gets no page.
int mjhall_nobleLayer::benefitLevels() {
    const auto& texts = core::UserInfo::getInstance().appConfig;
    int n = 0;
    while (texts.count(kBenefitPrefix + std::to_string(n + 1))) ++n;
    return n;
}

// May run again for each reply: pages and labels are found by name and reused, and their text is
// set anew. New pages are appended in level order, which keeps page index i - 1 equal to level i.
void mjhall_nobleLayer::buildPages() {
    auto pages = pageView();
    if (!pages) return;
    const auto& texts = core::UserInfo::getInstance().appConfig;
    const engine::Size size = pages->getContentSize();
    const int n = benefitLevels();
    for (int i = 1; i <= n; ++i) {
        const std::string name = kPageName + std::to_string(i);
        auto page = std::dynamic_pointer_cast<engine::ui::ScrollView>(pages->getChildByName(name));
        if (!page) {
            // A second search goes through the page view's own item list, so a page the child
            // lookup does not return is still reused instead of being added twice.
            for (const auto& item : pages->getItems())
                if (item->getName() == name)
                    page = std::dynamic_pointer_cast<engine::ui::ScrollView>(item);
        }
        if (!page) {
            page = engine::ui::ScrollView::create();
            page->setName(name);
            page->setTag(i);
            page->setContentSize(size);
            page->setScrollBarEnabled(false);
            pages->addPage(page);
        }
        auto label = std::dynamic_pointer_cast<core::RichTextEx>(page->getChildByName(kLabelName));
        if (!label) {
            label = core::RichTextEx::create(kBenefitColour, 22);
            label->setName(kLabelName);
            label->setMultiLineMode(true);
            label->setContentSize(size);
            label->setAnchorPoint({0, 1});
            page->addChild(label);
        }
        // #A85710 is the same colour as kBenefitColour, the label's default. Markup in that colour
        // is changed to #1D70B7, so it stands apart from the plain text. The match is
        // case-sensitive.
        const auto text = texts.find(kBenefitPrefix + std::to_string(i));
        // Unknown tags in the server's markup show nothing (no callback of ours).
        label->setText(
            replaceAll(text == texts.end() ? std::string() : text->second, "#A85710", "#1D70B7"));
        // Layout is put off to a scheduled call with no delay. The weak pointers let a page or
        // label that has gone by then be skipped, and keep the stored callback from holding its
        // own page alive.
        std::weak_ptr<engine::ui::ScrollView> weakPage = page;
        std::weak_ptr<core::RichTextEx> weakLabel = label;
        page->scheduleOnce(
            [weakPage, weakLabel](float) {
                auto view = weakPage.lock();
                auto body = weakLabel.lock();
                if (!view || !body) return;
                body->formatText();
                // The scroll area is never lower than the view. In a view 300 high, a text of 500
                // gives an area of 500 and a text of 120 gives 300. As the label's anchor is its
                // top left corner, placing it at that height starts the text at the top.
                const float height =
                    std::max(view->getContentSize().height, body->getContentSize().height);
                view->setInnerContainerSize({view->getContentSize().width, height});
                body->setPosition(0, height);
            },
            0, "layoutBenefits");
    }
}

// Records the claim in config_ as well as on screen. If level 2 is confirmed while level 4 is
// showing, the image stays as it is, and paging back to level 2 then shows it as claimed.
void mjhall_nobleLayer::setBtnEnable(int nobleLevel) {
    unschedule("nobleClaim");
    auto it = config_.find(nobleLevel);
    if (it != config_.end()) it->second.set_is_received(1);
    auto pages = pageView();
    if (pages && pages->getCurrentPageIndex() + 1 == nobleLevel) showClaimImage(1);
}

void mjhall_nobleLayer::show() {
    setVisible(true);
    core::global_show(Image_bg);
    core::setEventPage("mjhall_nobleLayer");
}

// The layer becomes invisible in the callback given to global_hide, not before it, and stays in
// the tree so that show can use it again. The weak pointer covers a layer destroyed before the
// callback runs.
void mjhall_nobleLayer::hide() {
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto self = weak.lock()) self->setVisible(false);
    });
    core::setEventPage("mjhall_landScape");
}

}  // namespace rewards
