/*
 * Lists the promoter levels side by side and lets the player apply for the one after their own.
 * onCreate builds an item per level through addLevel, which records the apply buttons by level id,
 * and updateApplyButtons then shows the right one, at once and on each refresh event. A press
 * either sends the details already held or opens the application form. The promoter record is read
 * from the manager each time and not kept here.
 */
#include "promoter/LayerTGUpgradeDetail.h"

#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGApplyUpgrade.h"
#include "promoter/PromoterSign.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

constexpr float kItemsMargin = 15;
constexpr float kTextGap = 10;
constexpr float kWrapWidth = 300;
constexpr const char* kTitleFont = "fzcy.TTF";
constexpr const char* kBodyFont = "fzzyjt.TTF";
constexpr const char* kProfitTitle = "推广收益";
constexpr const char* kProfitIntro = "有效用户收益+充值收益+游戏收益（未开放）";

DataSpreaderMgr& mgr() { return DataSpreaderMgr::getInstance(); }

// An empty result keeps a missing field apart from a real 0, which matters for applyStatus, where
// 0 means under review.
std::optional<long long> numberField(const json& record, const char* name) {
    if (!PromoterUi::has(record, name)) return std::nullopt;
    return core::Value(PromoterUi::field(record, name)).toInteger();
}

// Only this exact spelling is replaced. The search resumes at the same position because the new
// text cannot contain the mark, so two marks in a row become two line breaks.
std::string withLineBreaks(std::string text) {
    const std::string mark = "<br />";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), "\n");
    return text;
}

std::shared_ptr<engine::ui::Text> wrappedText(const std::string& content, bool title) {
    auto text = engine::ui::Text::create(content, title ? kTitleFont : kBodyFont, title ? 22 : 20);
    text->setTextAreaSize({kWrapWidth, 0});
    text->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
    text->setTextVerticalAlignment(engine::TextVAlignment::TOP);
    // Anchored at the top left, so fillTexts can place each text by its top edge.
    text->setAnchorPoint({0, 1});
    text->setTextColor({60, 40, 20, 255});
    return text;
}

// The texts stacked from the top of the scroll area, scrollable when taller.
void fillTexts(engine::ui::ScrollView& area,
               const std::vector<std::shared_ptr<engine::ui::Text>>& texts) {
    // Texts of 100 and 200 need 100 + 10 + 200 + 10 = 320. In a view of 250 the inner height
    // becomes 330 and the area scrolls; in a view of 400 it stays 400.
    float height = 0;
    for (const auto& text : texts) height += text->getContentSize().height + kTextGap;
    const float viewHeight = area.getContentSize().height;
    const float inner = height > viewHeight ? height + kTextGap : viewHeight;
    area.setInnerContainerSize({area.getContentSize().width, inner});
    // Heights are measured from the bottom, so stacking starts at the inner height and goes down:
    // with 330, the tops are at 330 and 220.
    float y = inner;
    for (const auto& text : texts) {
        text->setPosition(0, y);
        area.addChild(text);
        y -= text->getContentSize().height + kTextGap;
    }
    area.jumpToTop();
}

}  // namespace

void LayerTGUpgradeDetail::onCreate() {
    if (!_frameBg) return;
    PromoterUi::loadFrames();
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnClose"),
                        [this](engine::ui::Widget&) { removeFromParent(); });
    listView_ = PromoterUi::find<engine::ui::ListView>(_frameBg, "listView");
    if (listView_) listView_->setItemsMargin(kItemsMargin);
    const auto config = mgr().getSpreaderConfig();
    // A missing configuration gives a null value, which fails the array test below, so no items
    // are added.
    const json levels = config ? config->value("spreaderTypeList", json()) : json();
    const json profitDes = mgr().getProfitDesConfig().value_or(json::array());
    // Profit descriptions are matched to levels by position, so both lists must keep the same
    // order. A level past the end of the descriptions gets a null one.
    if (levels.is_array())
        for (size_t k = 0; k < levels.size(); ++k)
            addLevel(levels[k],
                     profitDes.is_array() && k < profitDes.size() ? profitDes[k] : json());
    // Must follow the loop above, as it works on the buttons addLevel has recorded.
    if (auto info = mgr().getSpreaderInfo()) updateApplyButtons(*info);

    // The event carries no data used here; the handler reads the record afresh. If either field is
    // missing, the buttons keep their last state.
    core::registerListenerWithSceneGraph(
        shared_from_this(),
        [](engine::Node& node, engine::EventCustom&) {
            auto info = mgr().getSpreaderInfo();
            if (info && PromoterUi::has(*info, "spreaderTypeId") &&
                PromoterUi::has(*info, "applyStatus"))
                static_cast<LayerTGUpgradeDetail&>(node).updateApplyButtons(*info);
        },
        DataSpreaderMgr::kRefreshEvent);
}

void LayerTGUpgradeDetail::addLevel(const json& level, const json& profitDes) {
    if (!listView_ || !level.is_object()) return;
    auto layout = engine::createNodeFromLayout(kItemLayout);
    auto item =
        layout ? std::dynamic_pointer_cast<engine::ui::Widget>(layout->getChildByName("itemBg"))
               : nullptr;
    if (!item) return;
    // Taken out of the loaded layout before it joins the list; the shared pointer keeps it alive
    // in between.
    item->removeFromParent();
    listView_->pushBackCustomItem(item);
    const std::string id = PromoterUi::field(level, "spreaderTypeId");
    if (auto icon = PromoterUi::find<engine::Sprite>(item, "titleBg/sprIcon"))
        icon->setSpriteFrame("tg_jibie" + id + ".png");
    PromoterUi::setText(PromoterUi::find(item, "titleBg/lblName"),
                        PromoterUi::field(level, "spreaderTypeName"));

    // Only the first entry is shown. A value that is not an array, or an empty one, gives a null
    // entry.
    const json descriptions = level.value("typeDescription1", json());
    const json first = descriptions.is_array() && !descriptions.empty() ? descriptions[0] : json();
    // The order here is the order on screen. Line breaks are replaced after URL decoding, since a
    // mark that is still encoded would not be found.
    std::vector<std::shared_ptr<engine::ui::Text>> texts = {
        wrappedText(PromoterUi::field(first, "title"), true),
        wrappedText(PromoterUi::urlDecode(PromoterUi::field(first, "description")), false),
        wrappedText(kProfitTitle, true),
        wrappedText(std::string(kProfitIntro) + "\n \n" +
                        withLineBreaks(PromoterUi::urlDecode(PromoterUi::field(profitDes, "des"))),
                    false)};
    if (auto area = PromoterUi::find<engine::ui::ScrollView>(item, "scrollView"))
        fillTexts(*area, texts);

    auto apply = PromoterUi::find<engine::ui::Widget>(item, "btnApply");
    if (!apply) return;
    core::onCustomTouch(
        apply, [this](engine::ui::Widget&) { onPressApplyBtn(); }, true,
        core::eventConfig::get().record("global_EventId_tgy_jjtj"));
    // Keyed by the numeric level id, which updateApplyButtons compares with the next level.
    if (auto key = core::Value(id).toInteger()) applyButtons_[*key] = apply;
}

void LayerTGUpgradeDetail::updateApplyButtons(const json& info) {
    // A promoter of level 1 sees the button of level 2. A missing level counts as 0 and gives
    // level 1. When no item has the next id, every recorded button is hidden.
    const long long next = numberField(info, "spreaderTypeId").value_or(0) + 1;
    // An empty optional does not equal 0, so a missing applyStatus leaves the button open for
    // applying.
    const bool underReview = numberField(info, "applyStatus") == 0;
    for (const auto& [level, button] : applyButtons_) {
        button->setVisible(level == next);
        if (level != next) continue;
        button->setTouchEnabled(!underReview);
        PromoterUi::setText(button, underReview ? kUnderReview : kApply);
    }
}

void LayerTGUpgradeDetail::show() {
    if (listView_) listView_->jumpToLeft();
    setVisible(true);
    if (!_frameBg) return;
    _frameBg->setVisible(true);
    engine::NodeWeak weak = weak_from_this();
    // The list opens at its left end, then scrolls right for a promoter of level 2 or above;
    // levels 0 and 1 stay at the left. The weak pointer covers a screen that is gone when the
    // callback runs.
    core::global_show(_frameBg, [weak] {
        auto self = weak.lock();
        auto info = mgr().getSpreaderInfo();
        if (!self || !info || numberField(*info, "spreaderTypeId").value_or(0) <= 1) return;
        if (auto& list = static_cast<LayerTGUpgradeDetail&>(*self).listView_)
            list->scrollToRight(0.3, true);
    });
}

void LayerTGUpgradeDetail::onPressApplyBtn() {
    // Until the promoter record is held the buttons do nothing.
    const auto info = mgr().getSpreaderInfo();
    if (!info) return;
    // Level 1 and above applies with the details on record; level 0 or no level goes on to the
    // form below.
    if (numberField(*info, "spreaderTypeId").value_or(0) > 0) {
        json fields = json::object();
        // A field missing from the record is sent as an empty string, so the request holds all six
        // keys.
        for (const char* name : {"realName", "phone", "proId", "cityId", "wechat", "idCard"})
            fields[name] = info->value(name, json(""));
        engine::NodeWeak weak = weak_from_this();
        mgr().sendUpgradeSpreaderReq(fields, [weak](bool ok, const json& reply) {
            if (auto self = weak.lock())
                static_cast<LayerTGUpgradeDetail&>(*self).onApplyCallFunc(ok, reply);
        });
        return;
    }
    PromoterUi::openOnScene(kFormName,
                            [] { return core::CXUiViewBase::create<LayerTGApplyUpgrade>(); });
}

void LayerTGUpgradeDetail::onApplyCallFunc(bool success, const json& reply) {
    // The client refreshes the promoter record after a successful application.
    if (!success) return;
    // Status 0 confirms the submission and status 2 shows the refusal text if there is one. Other
    // values, or no status, show nothing.
    const auto status = numberField(reply, "applyStatus");
    if (status == 0) {
        hub::DataTrans::getInstance().onTip(kSubmitted, 1);
    } else if (status == 2 && PromoterUi::has(reply, "refusal")) {
        hub::DataTrans::getInstance().onTip(PromoterUi::field(reply, "refusal"), 1);
    }
}

}  // namespace promoter
