/*
 * Builds prize rows and claim-record rows from XML entries and carries a tapped prize through its
 * claim. getGift fills a row and hangs claim on its button; claim tests the identity flag,
 * bindPhone asks the server about the phone number, and openLayer then picks the path by fund type
 * and goods type. The address path goes on through writeReceiveInfoUI to commit, which sends the
 * form. These steps share fundGiftInfo and areaInfo. Replies come later, so the reply callbacks
 * hold row, bag and form weakly and check them before use.
 */
#include "shop/mjhall_realGift.h"

#include "common/redBag_bindPhone.h"
#include "common/redBag_verifyID.h"
#include "core/FundId.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunEvents.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "shop/mjhall_getGiftDlg.h"
#include "shop/mjhall_market_history.h"

namespace shop {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }

void setText(const engine::NodePtr& parent, const char* name, const std::string& text) {
    // A missing child, or one that is not a Text, leaves the row without that text instead of
    // failing.
    auto label = parent ? std::dynamic_pointer_cast<engine::ui::Text>(parent->findChildByName(name))
                        : nullptr;
    if (label) label->setString(text);
}

engine::NodePtr runningScene() { return engine::Director::getInstance().getRunningScene(); }

// Text that is not a number gives -1, which matches none of the positive codes openLayer compares
// with.
double number(const std::string& text) { return core::Value(text).toNumber().value_or(-1); }

// The text split at a separator; empty pieces count.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    // The separator must not be empty, because the scan moves on by its length. "a，，b" split at
    // "，" gives "a", "" and "b"; an empty text gives one empty piece, so the result has at least
    // one element.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    return parts;
}

// Drops the empty pieces, so runs of spaces count as one gap: "a  b" gives "a" and "b".
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& part : split(text, " "))
        if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

// A state outside these four, such as "3", gives an empty text, and the row's state label is
// blank.
std::string mjhall_realGift::stateText(const std::string& state) {
    if (state == "0") return "未发货";
    if (state == "1") return "领取成功";
    if (state == "2") return "已发货";
    if (state == "5") return "领取失败";
    return "";
}

// Uses just the first two pieces of the remark: "A，B，C" with order number 7 becomes the lines "A",
// "B" and "订单号 7". With a single piece the middle line stays empty.
std::string mjhall_realGift::recordTip(const common::FundGiftInfo& record) {
    const auto parts = split(record.at("Remark"), "，");
    const std::string first = parts.size() > 0 ? parts[0] : "";
    const std::string second = parts.size() > 1 ? parts[1] : "";
    return first + "\n" + second + "\n" + "订单号 " + record.at("OrderNum");
}

engine::NodePtr mjhall_realGift::getGift(pugi::xml_node entry, const engine::NodePtr& bag) {
    engine::NodePtr row = engine::createNodeFromLayout(kGiftLayout);
    fundGiftInfo = common::FundGiftInfo::fromElement(entry, 0);
    auto bg = row->getChildByName("Image_bg");
    if (!bg) return row;
    if (auto name = bg->getChildByName("name")) {
        // The layout's label is hidden and serves as the anchor: the clipped text takes its place
        // at the same position.
        name->setVisible(false);
        core::GlobalAnimation::createClipRoundText(bg, name->getPositionX(), name->getPositionY(),
                                                   fundGiftInfo.at("FundName"), 22, std::nullopt,
                                                   std::nullopt, 140, 23, 2);
    }
    setText(bg, "count", "/" + fundGiftInfo.at("FundCount"));
    auto img = bg->getChildByName<engine::ui::ImageView>("img");
    auto receive = bg->getChildByName<engine::ui::Widget>("btn_receive");
    auto use = bg->getChildByName<engine::ui::Widget>("btn_qsy");
    // The touch handlers hold the bag weakly, so a row does not keep its bag alive.
    engine::NodeWeak weakBag = bag;
    // An entry with this field is used, not claimed: its button leads to the matches, and its
    // picture comes from a loaded sprite sheet instead of a URL.
    if (fundGiftInfo.has("menpiao")) {
        if (img) img->loadTexture(fundGiftInfo.at("Imgsrc"), engine::ui::TextureResType::PLIST);
        if (receive) receive->setVisible(false);
        if (use) use->setVisible(true);
        core::onCustomTouch(use, [weakBag](engine::ui::Widget&) {
            auto* owner = dynamic_cast<PrizeBag*>(weakBag.lock().get());
            // The jump is fetched into a local before the bag closes, so it can still be called
            // afterwards. With no jump the bag stays open.
            auto jump = owner ? owner->jumpToMatch() : std::function<void()>();
            if (!jump) return;
            owner->onCloseClick();
            jump();
        });
        return row;
    }
    if (receive) receive->setVisible(true);
    if (use) use->setVisible(false);
    if (img) core::redBag_UIglobal::loadImgByURL(img, fundGiftInfo.at("Imgsrc"));
    // The button's handler owns this object, so a caller may drop its own pointer once the row is
    // built. The object must already be held by a shared_ptr when getGift runs.
    auto self = shared_from_this();
    core::onCustomTouch(receive, [self, weakBag](engine::ui::Widget&) {
        if (auto b = weakBag.lock()) self->claim(b);
    });
    return row;
}

// The identity gate comes before the phone gate. A gate that fails opens its dialog and ends the
// claim; nothing resumes it here, so the player has to tap the button again.
void mjhall_realGift::claim(const engine::NodePtr& bag) {
    if (user().IsExchangeNeedRealVertify == 1 && !user().hasIdentified) {
        if (auto scene = runningScene())
            scene->addChild(core::CXUiViewBase::create<common::redBag_verifyID>());
        return;
    }
    engine::NodeWeak weakBag = bag;
    std::weak_ptr<mjhall_realGift> self = shared_from_this();
    bindPhone([self, weakBag] {
        auto row = self.lock();
        auto b = weakBag.lock();
        if (row && b) row->openLayer(b, row->fundGiftInfo);
    });
}

// Returns false while an earlier request is still waiting, and the caller must then send nothing.
// The timer gets a weak owner and a pointer to member, not the address of this Wait, because the
// row may be gone when it fires.
bool mjhall_realGift::Wait::begin(const std::weak_ptr<mjhall_realGift>& owner,
                                  Wait mjhall_realGift::*self) {
    if (active) return false;
    active = true;
    timer = engine::Director::getInstance().getScheduler().schedule(
        [owner, self](float) {
            if (auto row = owner.lock()) ((*row).*self).active = false;
        },
        core::Loading::kDelaySeconds, 0);
    return true;
}

void mjhall_realGift::Wait::end() {
    active = false;
    // The reply came: its time-out must not free a later request early.
    if (timer) engine::Director::getInstance().getScheduler().unschedule(timer);
    timer = 0;
}

// Runs next only when a phone number is known. The reply itself is not looked at: user().phone is
// read once it has arrived. A call made while an earlier question is open is dropped together with
// its next.
void mjhall_realGift::bindPhone(std::function<void()> next) {
    std::weak_ptr<mjhall_realGift> self = shared_from_this();
    if (!askingPhone_.begin(self, &mjhall_realGift::askingPhone_)) return;
    hub::DataTransWeb::getInstance().requestPhone(
        [self, next = std::move(next)](const core::WebApiReply&) {
            auto row = self.lock();
            if (!row) return;
            row->askingPhone_.end();
            if (user().phone.empty()) {
                if (auto scene = runningScene())
                    scene->addChild(core::CXUiViewBase::create<common::redBag_bindPhone>());
                return;
            }
            next();
        });
}

void mjhall_realGift::openLayer(const engine::NodePtr& bag, const common::FundGiftInfo& info) {
    const double fundType = number(info.at("FundType"));
    const double goods = number(info.at("GoodsType"));
    auto* owner = dynamic_cast<PrizeBag*>(bag.get());
    // A gift pack is opened by the server at once, without a dialog, and its reply reloads the
    // prize tab if the bag still exists.
    if (fundType == int{core::kFundBond}) {
        engine::NodeWeak weakBag = bag;
        common::PlatformBusiness::receivegiftpack(
            info.at("Rid"), info.at("Fundid"), [weakBag](const core::WebApiReply&) {
                if (auto* b = dynamic_cast<PrizeBag*>(weakBag.lock().get())) b->refreshPrizeTab();
            });
    } else if (fundType == 10000000) {
        // Nothing to claim.
    } else if (goods == 1 || goods == 6 || goods == 7 || goods == 8 || goods == 2) {
        if (auto dialog = owner ? owner->prizeClaimDialog() : nullptr) {
            dialog->setData(info);
            dialog->setVisible(true);
        }
    } else {
        writeReceiveInfoUI(bag);
    }
    // Sent on every path, without waiting for the claim's own reply.
    hub::DataTransBuilders::get().onSend_QueryFundReq();
}

void mjhall_realGift::writeReceiveInfoUI(const engine::NodePtr& bag) {
    // A region picked in an earlier form must not go out with this one. areaInfo is filled again
    // by onAreaChosen and read by commit.
    areaInfo.clear();
    std::weak_ptr<mjhall_realGift> self = shared_from_this();
    ShopAddressForm::Options options;
    options.layout = kFormLayout;
    options.pickerParent = bag;
    options.onCommit = [self](ShopAddressForm& form) {
        if (auto row = self.lock()) row->commit(form);
    };
    options.onAreaChosen = [self](const common::AreaList& areas) {
        if (auto row = self.lock()) row->areaInfo = areas;
    };
    auto form = ShopAddressForm::create(std::move(options));
    form->setName(kFormName);
    bag->addChild(form, 50);
}

void mjhall_realGift::commit(ShopAddressForm& form) {
    // The server judges the delivery fields and says what is wrong.
    std::weak_ptr<mjhall_realGift> self = shared_from_this();
    if (!claiming_.begin(self, &mjhall_realGift::claiming_)) return;
    std::weak_ptr<engine::Node> weakForm = form.shared_from_this();
    common::PlatformBusiness::requestReceiveshiwu(
        form.name.text(), areaInfo, form.address.text(), form.phone.text(), fundGiftInfo,
        [self, weakForm](const core::WebApiReply& reply) {
            // The wait ends before the result is judged, so a refused claim can be sent again. The
            // form then stays open with what was typed; only success removes it and dispatches
            // kSentEvent.
            if (auto row = self.lock()) row->claiming_.end();
            hub::DataTrans::getInstance().onTip(reply.message(), 1);
            if (!reply.succeeded()) return;
            if (auto f = weakForm.lock()) f->removeFromParent();
            engine::EventCustom event(kSentEvent);
            core::dispatchEventAndCheck(event);
        });
}

// Rows from here show a past claim and have no claim button in use; the only action left is the
// info tip.
engine::NodePtr mjhall_realGift::getRecord(pugi::xml_node record, int index,
                                           const engine::NodePtr&) {
    engine::NodePtr row = engine::createNodeFromLayout(kRecordLayout);
    fundGiftInfo = common::FundGiftInfo::fromElement(record, 1);
    auto bg = row->getChildByName("Image_bg");
    if (!bg) return row;
    auto info = std::dynamic_pointer_cast<engine::ui::Widget>(bg->findChildByName("btn_info"));
    if (info) info->setVisible(false);
    if (auto again = bg->findChildByName("btn_chongxinlingqu")) again->setVisible(false);
    setText(bg, "count", std::to_string(index));
    const auto [date, time] = splitDateTime(fundGiftInfo.at("Date"));
    setText(bg, "dateText", date);
    setText(bg, "timeText", time);
    setText(bg, "stateText", stateText(fundGiftInfo.at("State")));
    const auto parts = split(fundGiftInfo.at("Remark"), "，");
    // The type is the second word of the remark's first piece: "领取 话费 10元，备注" shows "话费". With
    // fewer than two words the label is empty.
    const auto firstWords = words(parts.empty() ? "" : parts[0]);
    setText(bg, "typeText", firstWords.size() > 1 ? firstWords[1] : "");
    if (info && fundGiftInfo.at("State") != "5") {
        info->setVisible(true);
        // Lets a touch on the button pass on to what lies beneath it.
        info->setSwallowTouches(false);
        // The handler carries its own copy of the record, so the tip works even after this object
        // is gone.
        const common::FundGiftInfo copy = fundGiftInfo;
        core::onCustomTouch(info, [copy](engine::ui::Widget&) {
            hub::DataTrans::getInstance().onTip(recordTip(copy), 1);
        });
    }
    if (auto widget = std::dynamic_pointer_cast<engine::ui::Widget>(bg))
        widget->setSwallowTouches(false);
    return row;
}

}  // namespace shop
