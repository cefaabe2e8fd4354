/*
 * Finds the named parts of the hall's top bar, wires their presses and redraws their texts and
 * pictures. Parts are looked up through top() at the time of use, so a layout without some part
 * loses that part alone. wireTopBar does the wiring and the first texts; the other methods refresh
 * one part each and can come in any order after it. The two balance labels are the exception to
 * the repeated lookup: they are held in HeldText between updates.
 */
#include "hall/HallTopBar.h"

#include <algorithm>

#include "bridge/help.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunText.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

// The noble levels the client knows (their privileges are "noble_1" to
// "noble_7"); a level from the server outside them shows as the nearest.
constexpr int kTopNobleLevel = 7;

// Clamped at both ends: level 9 shows as "贵族7" and level -1 as "贵族0".
std::string nobleGrade(int64_t level) {
    return "贵族" + std::to_string(std::clamp<int64_t>(level, 0, kTopNobleLevel));
}

// The short money text of a balance.
std::string money(int64_t value) {
    // The balance passes through a double, which is exact for whole numbers up to 2^53. When
    // format_number gives no text, "0" is shown.
    return core::format_number(core::Value(static_cast<double>(value))).value_or("0");
}

}  // namespace

// The left panel is asked first, so a name that stands on both panels gives the left one.
engine::NodePtr HallTopBar::top(const std::string& name) const {
    if (!hall_top) return nullptr;
    static const std::string kParts[] = {"hall_top_left", "hall_top_right"};
    for (const std::string& part : kParts)
        if (auto panel = hall_top->getChildByName(part))
            if (auto child = panel->getChildByName(name)) return child;
    return nullptr;
}

void HallTopBar::wireTopBar(const std::function<void(engine::ui::Widget&)>& dispatch,
                            const std::function<void()>& onSetting) {
    if (!hall_top) return;
    const auto info = user().getMoreUserInfo();
    // The cast turns a null node or one that is no widget into null, which is skipped, so callers
    // below pass lookups on without a check of their own.
    auto wire = [&](const engine::NodePtr& node, const char* record, bool scale = true) {
        if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(node))
            core::onCustomTouch(widget, dispatch, scale, core::eventConfig::get().record(record));
    };
    const bool u8 = bridge::help::getInstance().getU8LogonType().toText() == "u8logon";
    // Wired now but left hidden, as is btn_fudai below; no method of this class makes either of
    // them visible again.
    if (auto firstpay = top("btn_firstpay")) {
        wire(firstpay, "g_event_dt_czan");
        firstpay->setVisible(false);
    }
    // With isPGInCheck() at 1 the face still shows but takes no touch.
    if (auto face = std::dynamic_pointer_cast<engine::ui::Widget>(top("btn_face"))) {
        wire(face, "g_event_dt_grzx");
        if (bridge::help::getInstance().isPGInCheck() == 1) face->setTouchEnabled(false);
    }
    if (auto nick = std::dynamic_pointer_cast<engine::ui::Text>(top("label_nick")))
        nick->setString(core::subUTF8String(info.base_info().nick_name(), 12));
    // The plus button and the whole panel around it both lead to dispatch, which gets the widget
    // that was pressed. The panel is wired without the scaling and without an event record.
    if (auto coin = top("coin_bg")) {
        wire(coin->getChildByName("btn_add_coin"), "g_event_dt_btnShop");
        if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(coin))
            core::onCustomTouch(widget, dispatch, false);
    }
    if (auto paper = top("coin_bg_1"))
        if (auto add = paper->getChildByName("btn_add_coin")) {
            // Both plus buttons carry the name "btn_add_coin" in the layout. The new name lets
            // dispatch tell this one from the gold one, and it must be kept in step with whatever
            // name dispatch compares. A second call finds no "btn_add_coin" here and leaves the
            // first wiring in place.
            add->setName("btn_paperMarket");
            wire(add, "g_event_dt_btnMarket");
        }
    if (auto bag = top("btn_bag")) {
        wire(bag, "g_event_dt_wpl");
        // Hidden only when both hold: the "u8logon" login type and check state 1.
        if (u8 && core::getU8CheckState() == 1) bag->setVisible(false);
    }
    if (auto fudai = top("btn_fudai")) {
        wire(fudai, "g_event_dt_btnFudai");
        fudai->setVisible(false);
    }
    if (auto set = std::dynamic_pointer_cast<engine::ui::Widget>(top("btn_set")))
        core::onCustomTouch(
            set, [onSetting](engine::ui::Widget&) { onSetting(); }, true,
            core::eventConfig::get().record("g_event_dt_sz"));
    if (auto vip = top("btn_vip")) {
        wire(vip, "g_event_dt_vip");
        if (auto grade = vip->getChildByName<engine::ui::Text>("vip_grade"))
            grade->setString(nobleGrade(info.base_info().noble_level()));
    }
}

// Reads the level from UserInfo anew, so the stored level has to be updated before this is called.
void HallTopBar::refreshVipLevel() {
    if (auto vip = top("btn_vip"))
        if (auto grade = vip->getChildByName<engine::ui::Text>("vip_grade"))
            grade->setString(nobleGrade(user().getMoreUserInfo().base_info().noble_level()));
}

// The label under the top bar's panel, held: this runs on every balance reply.
void HallTopBar::showBalance(HeldText& held, const char* panel, const char* name, int64_t value) {
    // 3 is the number of steps from the label up to hall_top: its panel, then the left or right
    // panel, then the bar. If the layout nests the label differently this number must follow, or
    // the held label fails its check and is searched for on every update.
    auto label = held.get(hall_top.get(), 3, [&]() -> std::shared_ptr<engine::ui::Text> {
        auto holder = top(panel);
        return holder ? holder->getChildByName<engine::ui::Text>(name) : nullptr;
    });
    if (!label) return;
    // A balance that did not move leaves its label as it is: comparing is
    // cheaper than copying the text again.
    const std::string& text = held.textOf(value, money);
    // The label's own string is compared, not just the number: a label found anew may still carry
    // the layout's text while the balance is unchanged.
    if (label->getString() != text) label->setString(text);
}

void HallTopBar::showBalances(int64_t coin, int64_t paper) {
    showBalance(coinText_, "coin_bg", "label_coin", coin);
    showBalance(paperText_, "coin_bg_1", "jinbishuliang", paper);
}

// The badge is wired before the level is looked at, so its press is set for level 0 as well. A
// level of 0 or less then leaves the badge's visibility, picture and text as they were.
void HallTopBar::refreshLevel(int vipLevel, int64_t remainSeconds,
                              const std::function<void()>& onBadge) {
    if (!hall_top) return;
    auto left = hall_top->getChildByName("hall_top_left");
    if (!left) return;
    left->setVisible(true);
    auto badge = left->getChildByName<engine::ui::Widget>("Panel_active_member");
    if (!badge) return;
    // A panel of the layout takes no touch by itself: the badge is pressed.
    badge->setTouchEnabled(true);
    core::onCustomTouch(
        badge, [onBadge](engine::ui::Widget&) { onBadge(); }, true,
        core::eventConfig::get().record("g_event_dt_active_member"));
    if (vipLevel <= 0) return;
    badge->setVisible(true);
    auto diamond = badge->getChildByName<engine::ui::ImageView>("zuanshi_0");
    if (!diamond) return;
    const std::string frame = "comm_zs" + std::to_string(vipLevel) + ".png";
    // Level 3 asks for "comm_zs3.png". A level without a frame keeps the present picture, and the
    // remaining time is still written.
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(frame))
        diamond->loadTexture(frame, engine::ui::TextureResType::PLIST);
    auto text = diamond->getChildByName<engine::ui::Text>("Text_1");
    if (!text) return;
    // Each value is the whole time in its unit, not a remainder, and the largest one that is not
    // zero is shown. 90000 seconds are 1 day, 25 hours or 1500 minutes and show "剩余1天"; 7200 show
    // "剩余2小时"; 59 or a negative time show nothing.
    const int64_t days = remainSeconds / 86400, hours = remainSeconds / 3600,
                  minutes = remainSeconds / 60;
    if (days > 0)
        text->setString("剩余" + std::to_string(days) + "天");
    else if (hours > 0)
        text->setString("剩余" + std::to_string(hours) + "小时");
    else if (minutes > 0)
        text->setString("剩余" + std::to_string(minutes) + "分钟");
    else
        text->setString("");
}

// The name is stored with the user before the button is looked up, so it is kept even when the bar
// has no face button. An empty name changes nothing.
void HallTopBar::updateFaceTexture(const std::string& name) {
    if (name.empty()) return;
    user().SetCustomFace(name);
    auto face = std::dynamic_pointer_cast<engine::ui::Button>(top("btn_face"));
    if (!face) return;
    face->setVisible(true);
    // ".png" anywhere in the name marks a sheet frame. If the frame is not loaded the old picture
    // stays, and no file is tried in its place.
    if (name.find(".png") != std::string::npos) {
        if (engine::SpriteFrameCache::instance().hasSpriteFrame(name))
            face->loadTextureNormal(name, engine::ui::TextureResType::PLIST);
        return;
    }
    // A name without the ending is a file in the writable folder: "face12" loads "face12.png" from
    // there.
    face->loadTextureNormal(engine::FileUtils::getInstance().getWritablePath() + name + ".png");
}

}  // namespace hall
