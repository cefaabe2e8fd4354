#include "personal/mjhall_email.h"

#include <algorithm>
#include <cstdio>

#include "bridge/UserCenterRequests.h"
#include "common/PersonalUi.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunText.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/MailRecord.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/fundInfoConfig.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "hub/DataTransBuilders.h"

namespace personal {
namespace {

constexpr float kAwardStep = 95;
constexpr float kBodyWidth = 450;
constexpr float kBodyHeight = 110;
constexpr float kBodyHeightAlone = 140;

long long number(const nlohmann::json& mail, const char* key, long long fallback = 0) {
    auto it = mail.find(key);
    if (it == mail.end()) return fallback;
    if (it->is_number()) return it->get<long long>();
    if (it->is_string()) {
        auto n = core::Value(it->get<std::string>()).toNumber();
        return n ? static_cast<long long>(*n) : fallback;
    }
    return fallback;
}

std::string text(const nlohmann::json& mail, const char* key) {
    auto it = mail.find(key);
    if (it == mail.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// A local time of the form the mail texts use, printed by the pattern.
std::string formatTime(long long seconds, const char* pattern) {
    const core::LocalTime t = core::Clock::current().toLocal(seconds);
    char out[40];
    if (std::string(pattern) == "%m-%d %H:%M")
        std::snprintf(out, sizeof out, "%02d-%02d %02d:%02d", t.month, t.day, t.hour, t.minute);
    else
        std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute);
    return out;
}

// Mail with an attachment: 1 read and waiting, 2 read and collected, 3 unread.
std::string iconFrame(const nlohmann::json& mail) {
    const bool read = number(mail, "msgStatus") != 0;
    if (!read) return "hall_email_icon3.png";
    if (core::IsHaveStuff(mail) && number(mail, "msgAttachmentStatus") == 0)
        return "hall_email_icon1.png";
    return "hall_email_icon2.png";
}

}  // namespace

mjhall_email::MailCalls& mjhall_email::calls() { return core::App::get().lazy<MailCalls>(); }

void mjhall_email::onFreshMailData(const nlohmann::json& mails) {
    const std::string key = std::string(bridge::kReqMailTypeKey) +
                            std::to_string(core::UserInfo::getInstance().getUserID());
    if (engine::UserDefault::getInstance().getIntegerForKey(key, 1) == 1) {
        auto scene = common::PersonalUi::runningScene();
        auto open = scene ? scene->getChildByName<mjhall_email>("mailLayer") : nullptr;
        if (open) {
            open->refreshData(mails);
        } else if (scene) {
            auto box = core::CXUiViewBase::create<mjhall_email>("", mails);
            box->setName("mailLayer");
            scene->addChild(box);
        }
    }
    core::getMailShowCount(mails);
}

void mjhall_email::onCreate() { onCreate(nlohmann::json::array()); }

void mjhall_email::onCreate(const nlohmann::json& mails) {
    if (mails.is_array()) mails_ = mails;
    lastCount_ = mails_.size();
    auto& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kFundSheet);
    frames.addSpriteFramesWithFile(kPropSheet);

    auto placeholder = at("haveMsg/Button_list");
    list_ = engine::ui::ScrollView::create();
    list_->setName("mailList");
    list_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list_->setScrollBarEnabled(false);
    if (placeholder) {
        list_->setContentSize(placeholder->getContentSize());
        placeholder->addChild(list_);
    }
    if (auto date = at("haveMsg/Content/EndDate")) endDatePosition_ = date->getPosition();

    auto* self = this;
    core::onCustomTouch(common::PersonalUi::find<engine::ui::Widget>(Image_Bg, "Close"),
                        [self](engine::ui::Widget&) {
                            engine::NodeWeak weak = self->weak_from_this();
                            core::global_hide(self->Image_Bg, [weak] {
                                if (auto node = weak.lock()) node->removeFromParent();
                            });
                        });
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Image_Bg, "Panel/Button_Receive"),
        [self](engine::ui::Widget&) { self->onClickLingQu(self->buttonMail_); });
    core::onCustomTouch(
        common::PersonalUi::find<engine::ui::Widget>(Image_Bg, "Panel/Button_Delete"),
        [self](engine::ui::Widget&) { self->onClickDelete(self->buttonMail_); });
    updateMailUI();
    if (!mails_.empty()) onTouchMsgItem(1);
}

void mjhall_email::onEnter() {
    CXUiViewBase::onEnter();
    core::global_show(Image_Bg);
}

void mjhall_email::onExit() {
    auto& frames = engine::SpriteFrameCache::instance();
    frames.removeSpriteFramesFromFile(kFundSheet);
    frames.removeSpriteFramesFromFile(kPropSheet);
    CXUiViewBase::onExit();
}

engine::NodePtr mjhall_email::at(const char* path) const {
    return common::PersonalUi::find(Image_Bg, path);
}

void mjhall_email::fetchList() const {
    if (calls().list)
        calls().list(1);
    else
        bridge::getNewMailList(1);
}

void mjhall_email::refreshData(const nlohmann::json& mails) {
    mails_ = mails.is_array() ? mails : nlohmann::json::array();
    updateMailUI();
}

void mjhall_email::updateMailUI() {
    const size_t n = mails_.size();
    if (auto p = at("noMsg")) p->setVisible(n == 0);
    if (auto p = at("haveMsg")) p->setVisible(n != 0);
    if (n == 0) {
        if (auto b = at("Panel/Button_Delete")) b->setVisible(false);
        if (auto b = at("Panel/Button_Receive")) b->setVisible(false);
    }
    buildList();
    if (n != lastCount_) {
        lastCount_ = n;
        if (n > 0) onTouchMsgItem(1);
    } else if (scrollOffset_) {
        list_->setInnerContainerPosition(*scrollOffset_);
    }
}

void mjhall_email::buildList() {
    list_->removeAllChildren();
    rows_.clear();
    const engine::Size view = list_->getContentSize();
    const float inner = std::max(view.height, kRowHeight * static_cast<float>(mails_.size()));
    list_->setInnerContainerSize({view.width, inner});
    for (size_t i = 0; i < mails_.size(); ++i) {
        auto row = makeRow(static_cast<int>(i) + 1, mails_[i]);
        row->setPosition(0, inner - kRowHeight * static_cast<float>(i + 1));
        list_->addChild(row);
        rows_.push_back(row);
    }
    list_->jumpToTop();
    markSelection();
    // A rebuilt selected row refreshes the buttons and the pane from its mail.
    if (selected_ && *selected_ <= static_cast<int>(mails_.size())) {
        const nlohmann::json& mail = mails_[*selected_ - 1];
        setButtons(mail);
        showContent(mail);
    }
}

engine::NodePtr mjhall_email::makeRow(int index, const nlohmann::json& mail) {
    auto row = engine::createNodeFromLayout(kRowLayout);
    row->setName(kRowName);
    if (auto icon = common::PersonalUi::find<engine::Sprite>(row, "Panel/icon"))
        icon->setSpriteFrame(iconFrame(mail));
    for (const char* variant : {"Panel/Select", "Panel/noSelect"}) {
        auto part = common::PersonalUi::find(row, variant);
        common::PersonalUi::setTextOf(
            common::PersonalUi::find(part, "date"),
            formatTime(core::DateToTime(text(mail, "msgAddTime")), "%m-%d %H:%M"));
        common::PersonalUi::setTextOf(common::PersonalUi::find(part, "title"),
                                      core::subUTF8String(text(mail, "msgTitle"), 20));
        common::PersonalUi::setTextOf(common::PersonalUi::find(part, "type"),
                                      text(mail, "msgAuthor"));
    }
    auto* self = this;
    if (auto panel = common::PersonalUi::find<engine::ui::Widget>(row, "Panel"))
        panel->addClickEventListener(
            [self, index](engine::ui::Widget*) { self->onTouchMsgItem(index); });
    return row;
}

void mjhall_email::markSelection() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool chosen = selected_ && *selected_ == static_cast<int>(i) + 1;
        if (auto p = common::PersonalUi::find(rows_[i], "Panel/Select")) p->setVisible(chosen);
        if (auto p = common::PersonalUi::find(rows_[i], "Panel/noSelect")) p->setVisible(!chosen);
    }
}

void mjhall_email::onTouchMsgItem(int index) {
    if (index < 1 || index > static_cast<int>(mails_.size())) return;
    const nlohmann::json mail = mails_[index - 1];
    selected_ = index;
    markSelection();
    setButtons(mail);
    showContent(mail);
    if (number(mail, "msgStatus") == 0) {
        engine::NodeWeak weak = weak_from_this();
        const auto done = [weak] {
            if (auto node = weak.lock()) static_cast<mjhall_email&>(*node).fetchList();
        };
        if (calls().operate)
            calls().operate(kRead, mail, done, {});
        else
            bridge::operationNewMail(kRead, mail, done);
    }
    scrollOffset_ = list_->getInnerContainerPosition();
}

void mjhall_email::setButtons(const nlohmann::json& mail) {
    buttonMail_ = mail;
    if (auto receive = at("Panel/Button_Receive"))
        receive->setVisible(core::IsHaveStuff(mail) && number(mail, "msgAttachmentStatus") == 0);
    if (auto remove = at("Panel/Button_Delete")) remove->setVisible(true);
}

void mjhall_email::showContent(const nlohmann::json& mail) {
    auto content = at("haveMsg/Content");
    if (!content) return;
    content->setVisible(true);
    const std::string title = text(mail, "msgTitle");
    auto titleText = common::PersonalUi::find<engine::ui::Text>(content, "Title_Bg/Title");
    if (titleText) titleText->setString(title);
    if (auto titleBg = common::PersonalUi::find(content, "Title_Bg"); titleBg && titleText) {
        engine::Size size = titleBg->getContentSize();
        size.width = titleText->getContentSize().width + 100;
        titleBg->setContentSize(size);
        titleText->setPosition(size.width / 2, titleText->getPosition().y);
    }

    const bool hasStuff = core::IsHaveStuff(mail);
    const std::string expiry = text(mail, "msgAttachmentExptime");
    const long long when =
        expiry.empty() ? core::Clock::current().nowSeconds() : core::DateToTime(expiry);
    auto endDate = common::PersonalUi::find(content, "EndDate");
    common::PersonalUi::setTextOf(endDate, formatTime(when, "%Y-%m-%d %H:%M") + "过期");
    auto award = common::PersonalUi::find(content, "Award");
    if (endDate) {
        engine::Vec2 place = endDatePosition_;
        if (!hasStuff && award)
            place.y = award->getPosition().y + award->getContentSize().height / 2;
        endDate->setPosition(place);
    }

    auto scroll = common::PersonalUi::find<engine::ui::ScrollView>(content, "ScrollView");
    if (scroll) {
        scroll->setContentSize({kBodyWidth, hasStuff ? kBodyHeight : kBodyHeightAlone});
        if (body_) body_->removeFromParent();
        body_ = core::RichTextEx::create(core::RichTextEx::Options{});
        body_->setDefaultFont("fzzyjt.TTF");
        body_->setMultiLineMode(true);
        body_->setContentSize({kBodyWidth, 0});
        body_->setText(text(mail, "msgContent"));
        scroll->addChild(body_);
        // The laid-out height is known a frame later.
        std::weak_ptr<engine::ui::ScrollView> weakScroll = scroll;
        std::weak_ptr<core::RichTextEx> weakBody = body_;
        scroll->scheduleOnce(
            [weakScroll, weakBody](float) {
                auto view = weakScroll.lock();
                auto label = weakBody.lock();
                if (!view || !label) return;
                label->formatText();
                const float height =
                    std::max(view->getContentSize().height, label->getContentSize().height);
                view->setInnerContainerSize({view->getContentSize().width, height});
                label->setAnchorPoint({0, 1});
                label->setPosition(0, height);
                view->jumpToTop();
            },
            0, "layoutBody");
    }
    if (award) {
        award->setVisible(hasStuff);
        if (hasStuff) fillAward(award, mail);
    }
}

void mjhall_email::fillAward(const engine::NodePtr& award, const nlohmann::json& mail) {
    const int status = static_cast<int>(number(mail, "msgAttachmentStatus"));
    if (auto stamp = award->getChildByName("haveReceive")) stamp->setVisible(status == 1);
    if (auto receive = at("Panel/Button_Receive")) receive->setVisible(status == 0);
    std::vector<engine::NodePtr> old;
    for (const auto& child : award->getChildren())
        if (child->getName().rfind("award_bg", 0) == 0) old.push_back(child);
    for (const auto& child : old) child->removeFromParent();

    auto entries = nlohmann::json::parse(text(mail, "msgAttachment"), nullptr, false);
    if (!entries.is_array()) return;
    const float middle = award->getContentSize().height / 2;
    auto& frames = engine::SpriteFrameCache::instance();
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        auto bg = engine::Sprite::createWithSpriteFrameName("hall_email_iconbg.png");
        if (!bg) bg = engine::Sprite::create();
        bg->setName("award_bg" + std::to_string(i + 1));
        bg->setAnchorPoint({0, 0.5f});
        bg->setPosition(kAwardStep * static_cast<float>(i), middle);
        award->addChild(bg);
        const long long count = number(entry, "prizeNum");
        auto label = engine::ui::TextBMFont::create("x" + std::to_string(count),
                                                    "hall_new/res/fnt/hall_email_num.fnt");
        label->setName("count");
        bg->addChild(label);
        const long long fund = number(entry, "fundId");
        std::string frame;
        float scale = 0.7f;
        if (fund != 0 && count > 0) {
            if (const auto* info = core::fundInfoConfig::get().find(core::Value(fund)))
                frame = info->picName;
        } else if (entry.contains("prizeId")) {
            frame = "PropIcon_" +
                    core::Value(entry["prizeId"].is_string()
                                    ? core::Value(entry["prizeId"].get<std::string>())
                                    : core::Value(number(entry, "prizeId")))
                        .toText() +
                    ".png";
            scale = 0.6f;
        }
        if (frame.empty() || !frames.hasSpriteFrame(frame)) continue;
        auto icon = engine::Sprite::createWithSpriteFrameName(frame);
        icon->setName("icon");
        icon->setScale(scale);
        bg->addChild(icon);
    }
}

void mjhall_email::showMailAni(const nlohmann::json& mail) {
    core::GlobalAnimation::AwardMap awards;
    for (const auto& [fund, count] : core::getFundInfo(nlohmann::json::array({mail})))
        awards.emplace_back(fund, core::Value(count));
    core::GlobalAnimation::showGetAwardNewAni(shared_from_this(), awards);
    const hub::DataTransBuilders builders = hub::DataTransBuilders::get();
    builders.onSend_QueryFundReq();
    builders.onSend_GetReliveCardListReq();
    builders.onSend_RefreshBaseUserInfo();
}

void mjhall_email::onClickLingQu(const nlohmann::json& mail) {
    engine::NodeWeak weak = weak_from_this();
    const auto done = [weak] {
        if (auto node = weak.lock()) static_cast<mjhall_email&>(*node).fetchList();
    };
    const auto collect = [weak](const nlohmann::json& collected) {
        if (auto node = weak.lock()) static_cast<mjhall_email&>(*node).showMailAni(collected);
    };
    if (calls().operate)
        calls().operate(kCollect, mail, done, collect);
    else
        bridge::operationNewMail(kCollect, mail, done, collect);
}

void mjhall_email::onClickDelete(const nlohmann::json& mail) {
    if (number(mail, "msgAttachmentStatus") != 0) return deleteMail(mail);
    engine::NodeWeak weak = weak_from_this();
    const auto done = [weak] {
        if (auto node = weak.lock()) static_cast<mjhall_email&>(*node).fetchList();
    };
    const auto collect = [weak](const nlohmann::json& collected) {
        auto node = weak.lock();
        if (!node) return;
        auto& box = static_cast<mjhall_email&>(*node);
        box.showMailAni(collected);
        box.deleteMail(collected);
    };
    if (calls().operate)
        calls().operate(kCollect, mail, done, collect);
    else
        bridge::operationNewMail(kCollect, mail, done, collect);
}

void mjhall_email::deleteMail(const nlohmann::json& mail) {
    engine::NodeWeak weak = weak_from_this();
    const auto done = [weak] {
        auto node = weak.lock();
        if (!node) return;
        auto& box = static_cast<mjhall_email&>(*node);
        box.selected_.reset();
        box.fetchList();
        if (auto content = box.at("haveMsg/Content")) content->setVisible(false);
    };
    if (calls().operate)
        calls().operate(kDelete, mail, done, {});
    else
        bridge::operationNewMail(kDelete, mail, done);
}

}  // namespace personal
