/*
 * Takes one commodity from display to order. A tap on the exchange button runs through exchange()
 * and the asynchronous bindPhone() to openLayer(), which picks a route by the commodity's type;
 * these steps read itemData, so onCreate() stores it first. Coins and the address form end in
 * sendOrder(), while the claim dialog sends its own order and comes back through afterClaim().
 * Replies and timers hold the detail weakly, because it can be closed while they are pending.
 */
#include "shop/mjhall_market_detail.h"

#include <algorithm>

#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/RichTextEx.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "shop/mjhall_market.h"
#include "shop/mjhall_market_item.h"

namespace shop {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubTrans() { return hub::DataTrans::getInstance(); }

// A null parent, a missing child or a child that is not a Text is passed over without an error, so
// a layout may leave a label out.
void setText(const engine::NodePtr& parent, const char* name, const std::string& text) {
    auto label = parent ? std::dynamic_pointer_cast<engine::ui::Text>(parent->findChildByName(name))
                        : nullptr;
    if (label) label->setString(text);
}

// The result can be null, which is why callers test it before they add or look up a child.
engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

// A level of a stored delivery record, when its name is there.
std::optional<common::AreaEntry> storedLevel(const nlohmann::json& record, const char* name,
                                             const char* id) {
    // The name decides whether a level exists: a record with an id but an empty name counts as
    // having no such level.
    const std::string text = common::jsonText(record, name);
    if (text.empty()) return std::nullopt;
    return common::AreaEntry{common::jsonText(record, id), text};
}

}  // namespace

std::shared_ptr<mjhall_market_detail> mjhall_market_detail::create(
    const nlohmann::json& commodity) {
    return core::CXUiViewBase::create<mjhall_market_detail>("", commodity);
}

std::string mjhall_market_detail::stockText(const nlohmann::json& commodity) {
    // jsonNumber() gives an optional, and an empty one never equals -1.0, so a commodity without a
    // stock takes the plain text path below.
    if (common::jsonNumber(commodity, "stock") == -1.0) return "9999+";
    return common::jsonText(commodity, "stock");
}

void mjhall_market_detail::onCreate(const nlohmann::json& commodity) {
    if (!Image_bg) throw std::runtime_error("mjhall_market_detail: the layout lacks Image_bg");
    // The stock stays the number it is; "9999+" is only what is shown.
    itemData = commodity;
    if (auto commit = Image_bg->getChildByName("btn_commit"))
        setText(commit, "Text", common::jsonText(commodity, "price"));
    setText(Image_bg, "name", common::jsonText(commodity, "name"));
    setText(Image_bg, "count", "库存：" + stockText(commodity));
    if (auto remnant = Image_bg->getChildByName("remnant")) remnant->setVisible(false);
    auto image = Image_bg->getChildByName<engine::ui::ImageView>("Image");
    // The award frame is set before the download is started, so that the picture from imgUrl can
    // replace it.
    const std::string frame = mjhall_market_item::awardFrame(commodity);
    if (image && mjhall_market_item::awardFrameLoaded(frame)) {
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
        image->ignoreContentAdaptWithSize(true);
    }
    const std::string url = common::jsonText(commodity, "imgUrl");
    if (image && !url.empty()) core::redBag_UIglobal::loadImgByURL(image, url);
    buildDescription();
    for (const char* name : {"btn_close", "btn_commit"})
        core::onCustomTouch(Image_bg->getChildByName<engine::ui::Widget>(name),
                            [this](engine::ui::Widget& w) { touchEvent(w); });
    getgift = mjhall_market_Dlg::create();
    // The detail owns the dialog and the dialog stores this callback. A shared pointer in the
    // capture would close that circle and keep both alive.
    std::weak_ptr<engine::Node> self = shared_from_this();
    getgift->setCallBackFun([self] {
        if (auto detail = std::dynamic_pointer_cast<mjhall_market_detail>(self.lock()))
            detail->afterClaim();
    });
    addChild(getgift, 10);
    getgift->setVisible(false);
    loading = common::mjhall_loading::create();
    // At 1000 the loading node lies above the claim dialog at 10 and the address form at 20.
    addChild(loading, 1000);
    waits_ = std::make_unique<LoadingWaits>(loading);
}

// The layout's content node is only a template: it is hidden, and the scroll view takes over its
// position and size. Without that node no description is built.
void mjhall_market_detail::buildDescription() {
    auto panel = Image_bg->getChildByName("Panel_content");
    auto content = panel ? panel->getChildByName("content") : nullptr;
    if (!content) return;
    content->setVisible(false);
    const engine::Size area = content->getContentSize();
    auto view = engine::ui::ScrollView::create();
    view->setName("descriptionView");
    view->setContentSize({area.width + 10, area.height});
    view->setScrollBarEnabled(false);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setPosition(content->getPosition());
    panel->addChild(view);
    auto label = core::RichTextEx::create(engine::Color3B{255, 255, 255}, 25);
    label->setName("RichTextEx");
    label->setMultiLineMode(true);
    label->setContentSize(area);
    // With the anchor at the top left, the label's position is its top edge, so placing it at the
    // container's height lines the text up with the top.
    label->setAnchorPoint({0, 1});
    label->setText(common::jsonText(itemData, "desc"));
    view->addChild(label);
    // Once laid out, a long description scrolls and a short one sits at the top.
    std::weak_ptr<engine::ui::ScrollView> weakView = view;
    std::weak_ptr<core::RichTextEx> weakLabel = label;
    scheduleOnce(
        [weakView, weakLabel, area](float) {
            auto v = weakView.lock();
            auto l = weakLabel.lock();
            if (!v || !l) return;
            // The container is at least as high as the visible area. For an area 300 high, a label
            // of 500 gives a container of 500 that scrolls, and a label of 120 gives 300, with the
            // text starting at the top.
            const float height = std::max(area.height, l->getContentSize().height);
            v->setInnerContainerSize({area.width + 10, height});
            l->setPosition({0, height});
        },
        0, "layout_description");
}

void mjhall_market_detail::touchEvent(engine::ui::Widget& sender) {
    if (sender.getName() == "btn_close") removeFromParent();
    if (sender.getName() == "btn_commit") exchange();
}

void mjhall_market_detail::exchange() {
    // The check applies only when the setting is 1. It opens the identity dialog and ends this
    // attempt, so the player has to tap the button again afterwards.
    if (user().IsExchangeNeedRealVertify == 1 && !user().hasIdentified) {
        if (auto scene = runningScene())
            scene->addChild(core::CXUiViewBase::create<common::redBag_verifyID>());
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The balance is compared inside the callback, so it uses the rewardPaper held when the phone
    // reply arrives, not the one at the tap. A price equal to the balance passes: 100 against 100
    // opens the next step, 101 against 100 shows the tip.
    bindPhone([self] {
        auto detail = std::dynamic_pointer_cast<mjhall_market_detail>(self.lock());
        if (!detail) return;
        const double price = common::jsonNumber(detail->itemData, "price").value_or(0);
        if (price <= static_cast<double>(user().rewardPaper))
            detail->openLayer();
        else
            hubTrans().onTipToast(kShortTip);
    });
}

// Runs next only when a phone number is bound. The reply argument is not read; the decision rests
// on user().phone at the time the reply arrives.
void mjhall_market_detail::bindPhone(std::function<void()> next) {
    // One query at a time; a query without a reply frees the button after
    // the usual wait.
    if (askingPhone_) return;
    askingPhone_ = true;
    std::weak_ptr<engine::Node> self = shared_from_this();
    scheduleOnce(
        [self](float) {
            if (auto d = std::dynamic_pointer_cast<mjhall_market_detail>(self.lock()))
                d->askingPhone_ = false;
        },
        core::Loading::kDelaySeconds, "phone_wait");
    hub::DataTransWeb::getInstance().requestPhone(
        [self, next = std::move(next)](const core::WebApiReply&) {
            auto detail = std::dynamic_pointer_cast<mjhall_market_detail>(self.lock());
            if (!detail) return;
            detail->askingPhone_ = false;
            // The timer has to go along with the flag. Left running, it would clear askingPhone_
            // in the middle of a later query and let a second one start beside it.
            detail->unschedule("phone_wait");
            if (user().phone.empty()) {
                if (auto scene = runningScene())
                    scene->addChild(core::CXUiViewBase::create<common::redBag_bindPhone>());
                return;
            }
            next();
        });
}

// Chooses the route from type and, for type 10, subType as well. A missing value counts as 0, and
// a combination not listed here, such as type 10 with subType 2, opens nothing.
void mjhall_market_detail::openLayer() {
    const double type = common::jsonNumber(itemData, "type").value_or(0);
    const double subType = common::jsonNumber(itemData, "subType").value_or(0);
    if (type == 6) {
        writeReceiveInfoUI();
    } else if (type == 4 || type == 7) {
        // The data goes in before the dialog is shown, since setData() selects the view that
        // becomes visible.
        getgift->setData(itemData);
        getgift->setVisible(true);
    } else if (type == 10 && subType == 1) {
        orderCoins();
    }
}

// Coins need no delivery details, so the parameters are empty.
void mjhall_market_detail::orderCoins() { sendOrder({}); }

// Shared end of the coin and address routes. While an earlier order is still in doubt, no new one
// is sent and the loading wait is not started.
void mjhall_market_detail::sendOrder(const ExchangeApi::Params& delivery) {
    if (ExchangeApi::get().orderInDoubt()) {
        hubTrans().onTipToast(ExchangeApi::kOrderInDoubtTip);
        return;
    }
    waits_->begin();
    std::weak_ptr<engine::Node> self = shared_from_this();
    // Type and subType are copied out now because the reply may arrive after the detail is gone,
    // and the mall is refreshed even then.
    const core::Value typeList(common::jsonNumber(itemData, "type").value_or(0));
    const int subType = static_cast<int>(common::jsonNumber(itemData, "subType").value_or(0));
    ExchangeApi::get().createOrder(
        itemData, delivery, [self, typeList, subType](const bridge::UserCenterReply& reply) {
            auto detail = std::dynamic_pointer_cast<mjhall_market_detail>(self.lock());
            if (detail) detail->waits_->end();
            if (reply.code() == ExchangeApi::kSuccess) {
                hub::DataTransBuilders::get().onSend_QueryFundReq();
                hubTrans().onTipToast(kDone);
            } else {
                hubTrans().onTipToast(reply.msg());
            }
            // The mall is looked up by name when the reply arrives. If the running scene has no
            // child called "market", the refresh is skipped.
            auto scene = runningScene();
            if (auto mall = scene ? scene->getChildByName<mjhall_market>("market") : nullptr)
                mall->onMarketRequest(1, 100, typeList, subType);
            // Removal comes last; the local shared pointer keeps the detail valid up to the end of
            // the callback.
            if (detail) detail->removeFromParent();
        });
}

// Runs from the claim dialog's callback, for failed orders as well as successful ones.
void mjhall_market_detail::afterClaim() {
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    const double type = common::jsonNumber(itemData, "type").value_or(0);
    const int subType = static_cast<int>(common::jsonNumber(itemData, "subType").value_or(0));
    auto scene = runningScene();
    // QQ and phone goods are requested together: a commodity of type 4 or of type 7 refreshes the
    // list "4,7", whereas another type would be passed as its own number.
    if (auto mall = scene ? scene->getChildByName<mjhall_market>("market") : nullptr)
        mall->onMarketRequest(
            1, 100, type == 4 || type == 7 ? core::Value("4,7") : core::Value(type), subType);
    removeFromParent();
}

void mjhall_market_detail::writeReceiveInfoUI() {
    areaInfo.clear();
    // A form from an earlier attempt is taken off first, so forms do not pile up on the detail.
    if (form) form->removeFromParent();
    // The form is held by the detail and stores the commit handler, so the handler gets a weak
    // pointer to avoid a cycle of owners.
    std::weak_ptr<engine::Node> self = shared_from_this();
    form = ShopAddressForm::create(
        {kFormLayout,
         true,
         self,
         [self](ShopAddressForm& f) {
             if (auto d = std::dynamic_pointer_cast<mjhall_market_detail>(self.lock()))
                 d->commitForm(f);
         },
         {}});
    const nlohmann::json& info = user().marketInfo;
    if (info.contains("orderinfo") && info["orderinfo"].is_object()) {
        const nlohmann::json& record = info["orderinfo"];
        form->name.setText(common::jsonText(record, "name"));
        form->address.setText(common::jsonText(record, "address"));
        form->phone.setText(common::jsonText(record, "account"));
        // The levels run from the widest area to the narrowest, and commitForm() relies on the
        // same order when it turns positions back into keys.
        const std::pair<const char*, const char*> levels[] = {{"provinceAddress", "provinceId"},
                                                              {"cityAddress", "cityId"},
                                                              {"countyAddress", "countyId"},
                                                              {"townsAddress", "townsId"}};
        std::string text;
        common::AreaList areas;
        for (const auto& [name, id] : levels) {
            // An absent level is stored as an empty entry so that later ones keep their position;
            // only empty entries at the end are dropped. With province and county but no city or
            // town, the list has three entries, the second empty, and the text joins the two
            // names.
            areas.push_back(storedLevel(record, name, id));
            if (areas.back()) text += areas.back()->name;
        }
        while (!areas.empty() && !areas.back()) areas.pop_back();
        form->area.setText(text);
        form->areaInfo = areas;
    }
    addChild(form, 20);
}

void mjhall_market_detail::commitForm(ShopAddressForm& f) {
    // A problem found by the form is shown as a tip and the form stays open with its input.
    if (auto problem = f.check()) {
        hubTrans().onTipToast(*problem);
        return;
    }
    areaInfo = f.areaInfo;
    ExchangeApi::Params delivery{
        {"account", f.phone.text()}, {"name", f.name.text()}, {"address", f.address.text()}};
    const std::pair<const char*, const char*> levels[] = {{"provinceId", "provinceAddress"},
                                                          {"cityId", "cityAddress"},
                                                          {"countyId", "countyAddress"},
                                                          {"townsId", "townsAddress"}};
    // The loop covers all four levels whatever the list's length, so the order carries every key.
    // A list with just province and city sends countyId and townsId as 0 with empty names.
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<common::AreaEntry> entry =
            i < areaInfo.size() ? areaInfo[i] : std::nullopt;
        // The id is kept as text in the entry but sent as a number; one that cannot be read as an
        // integer is sent as 0.
        const auto id = entry ? core::Value(entry->id).toInteger() : std::nullopt;
        delivery[levels[i].first] = id ? core::Value(static_cast<long long>(*id)) : core::Value(0);
        delivery[levels[i].second] = entry ? entry->name : std::string();
    }
    sendOrder(delivery);
}

}  // namespace shop
