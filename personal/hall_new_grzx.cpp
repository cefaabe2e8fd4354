/*
 * Runs the personal centre panel, from the first loading overlay to its closing animation.
 * onCreate hides the content and wires the buttons; onEnter then starts the head image, the
 * recharge log and, through the callback of the opening animation, the profile request. The
 * content appears only when ReFrshUserInfo has filled it from a complete reply. That method also
 * sets state_yueka, which later decides whether the month-card button claims gold or opens the
 * shop. Replies can arrive after the panel has gone, so callbacks that touch it hold a weak
 * pointer and lock it first.
 */
#include "personal/hall_new_grzx.h"

#include <algorithm>

#include "common/PersonalUi.h"
#include "common/PhoneWebApi.h"
#include "common/redBag_verifyID.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/NetSprite.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/olvOtherConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hall/PlazaNeighbours.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebBody.h"
#include "hub/DataTransWebCommon.h"
#include "hub/DataTransWebForwards.h"
#include "hub/DataTransWebJson.h"
#include "personal/FaceName.h"
#include "personal/hall_new_grzx_ChangePwd.h"
#include "personal/hall_new_grzx_RechargeHistory.h"
#include "personal/hall_new_grzx_ZhangHaoFuWu.h"
#include "personal/hall_new_grzx_bindPhone.h"
#include "shop/mjhall_shop.h"

namespace personal {
namespace {

using Json = hub::DataTransWebJson;
using Widget = engine::ui::Widget;

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

void showNode(const engine::NodePtr& node, bool on) {
    if (node) node->setVisible(on);
}

void setPercent(const engine::NodePtr& node, double percent) {
    // The clamp matters for long memberships: 45 days on a 30-day scale would be 150 percent and
    // is drawn as a full bar. A node that is missing or is not a loading bar is skipped.
    if (auto bar = std::dynamic_pointer_cast<engine::ui::LoadingBar>(node))
        bar->setPercent(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
}

std::string fieldText(const nlohmann::json& reply, const char* name) {
    return Json::text(reply, name).value_or("");
}

bool onPlatform(const char* name) { return core::App::get().globals().platform == name; }

// The union id of the channel is 236 and the channel is checked.
bool checkedChannel236() {
    return hub::DataTransWebCommon::unionId() == "236" &&
           core::UserInfo::getInstance().myChannelIsCheck;
}

bool wechatLogin() {
    // Without a current host, or without an nLoginType entry, the answer is no, and the head image
    // is then chosen by gender and face id.
    if (!host::hasCurrent()) return false;
    auto kind = host::current().getChannelDef("nLoginType");
    return kind && core::Value(*kind).toNumber() == 4.0;
}

}  // namespace

// Only the presence of each field is tested, not its value. An empty Monthcarddate passes, and
// ReFrshUserInfo takes it to mean that there is no card.
bool hall_new_grzx::hasProfileFields(const nlohmann::json& reply) {
    static constexpr const char* kFields[] = {
        "Nickname", "Gameid",        "GoldEgg",        "GamePoint",
        "Level",    "Experience",    "ExperienceNext", "IsReceivemonthcard",
        "Vip",      "Monthcarddate", "MemberOverdate"};
    if (!reply.is_object()) return false;
    for (const char* field : kFields)
        if (!reply.contains(field)) return false;
    return true;
}

engine::NodePtr hall_new_grzx::content(const std::string& path) const {
    return common::PersonalUi::find(Image_bg, "Panel_2/" + path);
}

void hall_new_grzx::onCreate() {
    // The content stays hidden until ReFrshUserInfo has filled it, so the layout's own sample
    // texts are not shown as if they were the player's.
    showNode(common::PersonalUi::find(Image_bg, "Panel_2"), false);
    loading_ = core::Loading::create();
    addChild(loading_, 1000);
    loading_->setText(kLoadingText);
    loading_->show();
    // All four icons start hidden because ReFrshUserInfo only ever shows the one that matches Vip
    // and hides none of the others.
    for (const char* icon : {"red", "blue", "yellow", "hui"})
        showNode(content(std::string("zuan/icon/") + icon), false);
    decideLooks();
    wireControls();
}

void hall_new_grzx::decideLooks() {
    const bool verified = core::UserInfo::getInstance().hasIdentified;
    // The layout holds a button for each state of the identity check, and hiding one leaves the
    // other.
    showNode(content(verified ? "ziliao/button_weishiming" : "ziliao/button_shiming"), false);
    if (core::IsBaiDuChannel() || core::IsAppStoreChannel() || checkedChannel236()) {
        for (const char* path : {"ziliao/quandi", "ziliao/quan", "ziliao/tianjia"})
            showNode(content(path), false);
    }
    auto account = content("anniuxilie/zhanghaofuwu");
    auto password = content("anniuxilie/xiugaimima");
    // The account service and the password change take turns in the row. When the setting is 1 the
    // platform decides which of the two is shown, and a platform other than these two keeps what
    // the layout has; with any other setting the password change is shown.
    if (core::olvOtherConfig::get().g_third_visible == 1) {
        if (onPlatform("android")) {
            showNode(account, true);
            showNode(password, false);
        } else if (onPlatform("IOS")) {
            showNode(account, false);
            showNode(password, true);
        }
    } else {
        showNode(account, false);
        showNode(password, true);
    }
}

void hall_new_grzx::wireControls() {
    auto* self = this;
    auto wire = [this](const std::string& path, std::function<void()> action,
                       const char* click = nullptr) {
        // A path that begins with btn_close is looked up from Image_bg, because that button lies
        // outside Panel_2 while content() searches inside it. The close button can therefore be
        // used while the content is still hidden.
        core::onCustomTouch(
            std::dynamic_pointer_cast<Widget>(path.rfind("btn_close", 0) == 0
                                                  ? common::PersonalUi::find(Image_bg, path)
                                                  : content(path)),
            [action](Widget&) { action(); }, true, click ? record(click) : nullptr);
    };
    // In this and the other dialog rows the dialog is created inside the action, so each click
    // opens a new one and nothing is built before it is needed.
    wire(
        "anniuxilie/congzhijilu",
        [self] {
            self->openRow("congzhijilu", "my_chongzhijilu",
                          core::CXUiViewBase::create<hall_new_grzx_RechargeHistory>());
        },
        "global_EventId_grzx_czjl");
    wire(
        "anniuxilie/bangdingshouji",
        [self] {
            self->openRow("bangdingshouji", "my_BindPhone",
                          core::CXUiViewBase::create<hall_new_grzx_bindPhone>());
        },
        "global_EventId_grzx_bdsj");
    wire("anniuxilie/zhanghaofuwu", [self] {
        self->openRow("zhanghaofuwu", "my_Zhanghaofuwu",
                      core::CXUiViewBase::create<hall_new_grzx_ZhangHaoFuWu>());
    });
    wire(
        "anniuxilie/xiugaimima",
        [self] {
            self->openRow("xiugaimima", "my_xiugaiPWD",
                          core::CXUiViewBase::create<hall_new_grzx_ChangePwd>());
        },
        "global_EventId_grzx_xgmm");
    wire(
        "anniuxilie/shimingrenzhen", [self] { self->onClickverifyID(); },
        "global_EventId_grzx_smrz");
    wire("ziliao/button_weishiming", [self] { self->onClickverifyID(); });
    wire("ziliao/button_shiming", [self] { self->onClickverifyID(); });
    wire(
        "yueka/Button", [self] { self->receiveMonthCardFun(); }, "global_EventId_grzx_ykgz_djhq");
    wire("yueka/icon", [self] { self->onClickShopMonth(); });
    wire("zuan/icon", [self] { self->onClickShopVip(); });
    wire(
        "zuan/Button_2", [self] { self->onClickShopVip(); }, "global_EventId_grzx_vip_djhq");
    wire(
        "ziliao/tianjia", [self] { self->onClickaddQuan(); }, "global_EventId_grzx_lpsc");
    wire(
        "btn_close", [self] { self->onTouchClose(); }, "global_EventId_grzx_close");
}

void hall_new_grzx::openRow(const char*, const char* child, engine::NodePtr dialog) {
    dialog->setName(child);
    addChild(dialog);
}

void hall_new_grzx::onEnter() {
    CXUiViewBase::onEnter();
    engine::NodeWeak weak = weak_from_this();
    // The profile request waits for the callback of the opening animation. The panel may be gone
    // by then, hence the weak pointer, while the calls below start right away.
    core::global_show(Image_bg, [weak] {
        if (auto self = weak.lock()) static_cast<hall_new_grzx*>(self.get())->getUserIfo();
    });
    UpdateFaceFrom_BrimoSDK();
    // On Windows this runs in addition to the call above, and a picture it downloads replaces the
    // one already shown.
    if (common::PersonalUi::onWindows()) UpdateFaceFromWx();
    getPayInfo();
    core::setEventPage("hall_new_grzx");
}

// ---- the profile ----

void hall_new_grzx::getUserIfo() {
    loading_->setText(kLoadingText);
    loading_->show();
    hub::DataTransWebBody body;
    body.addUserIdentity().sign();
    engine::NodeWeak weak = weak_from_this();
    const bool sent = hub::DataTransWebCommon::post(
        hub::DataTransWeb::getInstance().siteRoot() + "userInfo.aspx", "userInfo.aspx", body.text(),
        [weak](const engine::HttpResponse& response) {
            auto self = weak.lock();
            if (!self) return;
            auto reply = Json::object(response);
            if (reply && hasProfileFields(*reply))
                static_cast<hall_new_grzx*>(self.get())->ReFrshUserInfo(*reply);
        });
    // This tip covers only a request that could not be sent; a bad reply does not lead here.
    if (!sent) common::PersonalUi::tip("网络异常，请您稍后再试");
}

// Returns true for an empty date as well as for one that has passed, so a caller can treat no
// membership and an expired one alike.
bool hall_new_grzx::showDaysLeft(const std::string& expiry, const char* text, const char* bar) {
    auto label = content(text);
    if (expiry.empty()) {
        common::PersonalUi::setTextOf(label, "剩余0天");
        setPercent(content(bar), 0);
        return true;
    }
    const long long now = core::Clock::current().nowSeconds();
    const long long end = core::DateToTime(expiry);
    const long long days = core::TimetoDaysEx(now, end);
    const double seconds = core::TimetoSeconds(now, end);
    // Both values must have run out. Days alone can be 0 while some hours are still left, and such
    // a membership has not expired yet.
    if (days <= 0 && seconds <= 0) {
        common::PersonalUi::setTextOf(label, "剩余0天");
        setPercent(content(bar), 0);
        return true;
    }
    // The last partial day counts as a full one: with six hours left the label says 1 day rather
    // than 0.
    const long long shown = days <= 0 ? 1 : days;
    common::PersonalUi::setTextOf(label, "剩余" + std::to_string(shown) + "天");
    // Twelve days left give 12 / 30 * 100 = 40 percent. The value is a double, so the division
    // keeps its fraction.
    setPercent(content(bar), static_cast<double>(shown) / kMonthScale * 100.0);
    return false;
}

// Expects a reply that has passed hasProfileFields. Most steps only hide parts of the layout, so
// they rely on the visibility that the layout and onCreate left behind.
void hall_new_grzx::ReFrshUserInfo(const nlohmann::json& reply) {
    common::PersonalUi::setTextOf(content("ziliao/nicheng"), fieldText(reply, "Nickname"));
    common::PersonalUi::setTextOf(content("ziliao/id"), "ID:" + fieldText(reply, "Gameid"));
    common::PersonalUi::setTextOf(content("ziliao/quandi/Text_2"), fieldText(reply, "GoldEgg"));
    common::PersonalUi::setTextOf(content("ziliao/quansuipiandi/Text_1"),
                                  fieldText(reply, "GamePoint"));
    common::PersonalUi::setTextOf(content("ziliao/dengji"), "LV." + fieldText(reply, "Level"));
    // Hiding the whole button node also hides Button_1 and Button_2 inside it, whatever the
    // month-card branch below does with them.
    if (Json::number(reply, "IsReceivemonthcard") == 1.0) showNode(content("yueka/Button"), false);

    const auto vip = Json::number(reply, "Vip");
    const char* icons[] = {"hui", "red", "blue", "yellow"};
    // The value becomes an index into icons, so it must be a whole number from 0 to 3: 2 shows
    // "blue", while 2.5, 7 or a missing number shows no icon. The range is tested before the cast
    // because converting a double that does not fit an int is undefined.
    if (vip && *vip >= 0 && *vip <= 3 && *vip == static_cast<int>(*vip)) {
        showNode(content(std::string("zuan/icon/") + icons[static_cast<int>(*vip)]), true);
        // Levels 1 to 3 lose the button that leads to the VIP page of the shop; level 0 keeps it.
        if (*vip != 0) showNode(content("zuan/Button_2"), false);
    }

    const double experience = Json::number(reply, "Experience").value_or(0);
    // The bar divides by the sum of both fields, so ExperienceNext counts as the amount still to
    // be earned: 300 with 700 to go fills 300 / 1000 = 30 percent.
    const double next = Json::number(reply, "ExperienceNext").value_or(0);
    // Both 0 (or a sum of 0) leaves the bar empty rather than dividing by it.
    setPercent(content("ziliao/jingyantiao2"),
               experience + next == 0 ? 0 : experience / (experience + next) * 100.0);

    const std::string monthCard = fieldText(reply, "Monthcarddate");
    if (monthCard.empty()) {
        showNode(content("yueka/icon/yueka"), false);
        showNode(content("yueka/Button/Button_1"), false);
        showDaysLeft("", "yueka/Text_3", "yueka/shijiantiao");
    } else {
        // Set before the date is checked and taken back below if the card has expired.
        // receiveMonthCardFun sends a claim only while this is 1.
        state_yueka = 1;
        showNode(content("yueka/icon/Image_3"), false);
        showNode(content("yueka/Button/Button_2"), false);
        // An expired card swaps the two button faces back, so that it offers what a player without
        // a card sees, and the click then leads to the shop.
        if (showDaysLeft(monthCard, "yueka/Text_3", "yueka/shijiantiao")) {
            state_yueka = 0;
            showNode(content("yueka/Button/Button_2"), true);
            showNode(content("yueka/Button/Button_1"), false);
        }
    }
    // The result is not needed here, since no state is kept for the VIP membership.
    showDaysLeft(fieldText(reply, "MemberOverdate"), "zuan/Text_3_0", "zuan/shijiantiao_0");
    // The overlay goes and the content appears only after every field is written, so no
    // half-filled panel is seen.
    loading_->hide();
    showNode(common::PersonalUi::find(Image_bg, "Panel_2"), true);
}

// ---- the recharge log ----

void hall_new_grzx::getPayInfo() {
    core::SignedApiRequest fields{{"userid", core::UserInfo::getInstance().getUserID()},
                                  {"password", common::PhoneWebApi::loginPasswordHash()},
                                  {"guid", common::PhoneWebApi::deviceId()},
                                  {"page", 0}};
    // The log fills UserInfo even when the panel has closed meanwhile.
    common::PhoneWebApi::get().post("getpaylog", std::move(fields), &hall_new_grzx::onGetPayItem,
                                    "xml");
}

void hall_new_grzx::onGetPayItem(const core::WebApiReply& reply) {
    if (!reply.isXml()) return;
    // The root's second element holds the records; its first is not read.
    pugi::xml_node list;
    // Only element nodes are counted, so a comment or stray text between the elements does not
    // shift which one is second.
    int elements = 0;
    for (pugi::xml_node child : reply.xml().children()) {
        if (child.type() == pugi::node_element && ++elements == 2) {
            list = child;
            break;
        }
    }
    // Leaving before the reset keeps the log from an earlier reply when this one has no record
    // list.
    if (!list) return;
    core::UserInfo& user = core::UserInfo::getInstance();
    // The records are appended below, so without this reset each opening of the panel would add
    // the same log once more.
    user.resetPayInfo();
    for (pugi::xml_node item : list.children()) {
        if (item.type() != pugi::node_element) continue;
        // An attribute that is missing is read as an empty string, so an incomplete record still
        // gets its row.
        user.getPayInfo().push_back(
            {item.attribute("payType").as_string(), item.attribute("payMoney").as_string(),
             item.attribute("vip").as_string(), item.attribute("payDate").as_string()});
    }
}

// ---- the month card, the shop and the vouchers ----

void hall_new_grzx::receiveMonthCardFun() {
    if (core::IsAppStoreChannel()) return hub::DataTrans::getInstance().onTipToast("敬请期待");
    // state_yueka is 0 until a profile with a valid card has arrived, so without one the click
    // goes to the month-card page of the shop.
    if (state_yueka != 1) return openShop(true);
    // One claim under the overlay until its answer or the overlay's time-out.
    if (loading_->isVisible()) return;
    loading_->setText(kLoadingText);
    loading_->show();
    core::SignedApiRequest fields{{"userid", core::UserInfo::getInstance().getUserID()},
                                  {"password", common::PhoneWebApi::loginPasswordHash()},
                                  {"guid", common::PhoneWebApi::deviceId()}};
    engine::NodeWeak weak = weak_from_this();
    common::PhoneWebApi::get().post(
        "userreceivejb", std::move(fields), [weak](const core::WebApiReply& reply) {
            // The overlay is hidden before the result is examined, so a refused claim can be tried
            // again at once.
            if (auto self = weak.lock()) static_cast<hall_new_grzx*>(self.get())->loading_->hide();
            if (!reply.succeeded()) return common::PersonalUi::tip(reply.message());
            // The balance query and the tip need no panel, so they run even if it was closed while
            // the claim was under way. Only hiding the button below has to lock it again.
            hub::DataTransBuilders(hub::DataTrans::getInstance()).onSend_QueryFundReq();
            common::PersonalUi::tip(Json::text(reply.json(), "ReceiveJBNum").value_or("") +
                                    "金币领取成功");
            if (auto self = weak.lock()) {
                auto* panel = static_cast<hall_new_grzx*>(self.get());
                showNode(panel->content("yueka/Button"), false);
            }
        });
}

void hall_new_grzx::onClickShopMonth() {
    if (core::IsAppStoreChannel()) return hub::DataTrans::getInstance().onTipToast("敬请期待！");
    openShop(true);
}

void hall_new_grzx::onClickShopVip() { openShop(false); }

// The order counts: the shop gets its checkUI call and its place under this panel first, and only
// then is it turned to the month-card page.
void hall_new_grzx::openShop([[maybe_unused]] bool monthCard) {
    auto shop = shop::mjhall_shop::create(shared_from_this());
    shop->checkUI();
    shop->setName("myself_shop");
    addChild(shop);
    if (monthCard) shop->onTurnToMonthCard();
}

void hall_new_grzx::onClickaddQuan() {
    if (!common::PersonalUi::onWindows()) return hub::DataTransWebForwards::onMarketClick();
    // The desktop shows a placeholder of its own in place of the voucher
    // mall, visible at once. It belongs to the rewards screens, found through
    // the hall's slots: a build without them opens nothing here.
    const hall::PlazaNeighbours* neighbours = hall::PlazaNeighbours::find();
    // Both the table and its slot can be empty, and the slot may also return no node; each case
    // ends without opening anything.
    if (!neighbours || !neighbours->mjhall_activity_pc) return;
    if (auto placeholder = neighbours->mjhall_activity_pc()) {
        placeholder->setName("mjhall_activity_pc");
        addChild(placeholder);
    }
}

void hall_new_grzx::onClickverifyID() {
    // The row button stays wired for a verified player, so the state is checked at the click and
    // answered with a tip in place of the form.
    if (core::UserInfo::getInstance().hasIdentified) return common::PersonalUi::tip("已实名认证");
    auto form = core::CXUiViewBase::create<common::redBag_verifyID>();
    form->setName("verifyID");
    addChild(form);
}

void hall_new_grzx::onTouchClose() {
    core::setEventPage("mjhall_landScape");
    engine::NodeWeak weak = weak_from_this();
    // The panel removes itself in the callback, not here, so it is still in the tree while it is
    // being hidden. The balance query there is sent even if something else has already removed the
    // panel.
    core::global_hide(Image_bg, [weak] {
        hub::DataTransBuilders(hub::DataTrans::getInstance()).onSend_QueryFundReq();
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

// ---- the head image ----

void hall_new_grzx::UpdateFaceFrom_BrimoSDK() {
    const auto base = core::UserInfo::getInstance().getMoreUserInfo().base_info();
    if (wechatLogin()) {
        // An empty address leaves the current image alone; this branch does not fall back to the
        // image chosen by gender and face id.
        if (!base.custom_face().empty()) fetchFace(base.custom_face(), 100);
        return;
    }
    updateFaceTexture(FaceName::headFrame(base.gender(), base.face_id()));
}

void hall_new_grzx::UpdateFaceFromWx() {
    const std::string face =
        core::UserInfo::getInstance().getMoreUserInfo().base_info().custom_face();
    // The text must contain "http" to be fetched, which leaves out a face stored as a plain name.
    if (!face.empty() && face.find("http") != std::string::npos) fetchFace(face, 200);
}

void hall_new_grzx::fetchFace(const std::string& url, float side) {
    engine::NodeWeak weak = weak_from_this();
    auto sprite = core::NetSprite::create(
        url,
        [weak](const std::string& md5, int) {
            auto self = weak.lock();
            if (!self) return;
            // The texture is set a moment after the download callback rather than inside it, and
            // the panel can close in between, so the pointer is locked a second time. The key
            // contains the md5, so the two downloads that may run on Windows do not share one
            // timer when their pictures differ.
            self->scheduleOnce(
                [weak, md5](float) {
                    if (auto again = weak.lock())
                        static_cast<hall_new_grzx*>(again.get())->updateFaceTexture(md5);
                },
                0.1, "face_" + md5);
        },
        side, side, true);
    // As a child of the panel, the sprite is kept by the tree after this method returns.
    addChild(sprite);
}

void hall_new_grzx::updateFaceTexture(const std::string& name) {
    const auto source = FaceName::resolve(name);
    auto face = std::dynamic_pointer_cast<engine::ui::ImageView>(content("ziliao/FaceImg"));
    // Leaving here keeps the stored name unchanged, so a name that cannot be resolved never
    // replaces one that was shown before.
    if (!source || !face) return;
    core::UserInfo::getInstance().SetCustomFace(name);
    face->setVisible(true);
    if (source->frame) {
        // The head sheets have to be loaded before a frame can be found by its name. A source that
        // is not a frame is loaded directly as a file.
        FaceName::loadHeads();
        face->loadTexture(source->name, engine::ui::TextureResType::PLIST);
    } else {
        face->loadTexture(source->name);
    }
}

}  // namespace personal
