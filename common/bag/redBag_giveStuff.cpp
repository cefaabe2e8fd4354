/*
 * Takes a typed count and player id, looks the player up, and then asks for a last confirmation
 * before the gift is sent. onConfirm checks the input and starts the look-up; an answer, a refusal
 * or the timeout ends it through endLookUp. A found player moves control to giveConfirm, whose
 * panel hangs on the scene with its own copies of card, count and refresh, so it outlives this
 * dialog. The gift itself goes through the card's doSth.
 */
#include "common/bag/redBag_giveStuff.h"

#include <algorithm>
#include <climits>

#include "common/PersonalUi.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunText.h"
#include "core/NetSprite.h"
#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace common {
namespace {

constexpr const char* kLookUpTimer = "give_lookup_timeout";

// A missing member reads as empty text, and a value that is not a string as its JSON text, so the
// number 42 becomes "42".
std::string textMember(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Accepts an id sent as a JSON integer or as a decimal string; a fraction, a missing member or
// other text gives nothing, and the panel then refuses to send.
std::optional<int64_t> integerMember(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        if (auto n = core::parseTypedNumber(it->get<std::string>(), 0, LLONG_MAX)) return *n;
    }
    return std::nullopt;
}

void centre(const engine::NodePtr& node) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Size size = node->getContentSize();
    // Sets the position as if it were the node's lower left corner: a 600 by 400 panel in a 1280
    // by 720 window goes to (340, 160).
    node->setPosition((win.width - size.width) / 2, (win.height - size.height) / 2);
}

// The receiver's photo and nickname: at once with the default face, or 0.1 s
// after the image cache holds the photo.
void showReceiver(const engine::NodePtr& box, const nlohmann::json& receiver) {
    auto face = PersonalUi::find<engine::ui::ImageView>(box, "Image_Face");
    auto nickname = PersonalUi::find(box, "nickname");
    const std::string name = textMember(receiver, "nickname");
    const std::string url = textMember(receiver, "url");
    if (url.empty()) {
        if (face) face->loadTexture(redBag_giveStuff::kDefaultFace);
        PersonalUi::setTextOf(nickname, name);
        return;
    }
    // The photo may arrive after the panel has closed, so both callbacks hold the box weakly and
    // test it again. A strong pointer in a timer on the box would also make the box keep itself
    // alive.
    engine::NodeWeak weakBox = box;
    auto photo = core::NetSprite::create(
        url,
        [weakBox, name, url](const std::string&, int) {
            auto target = weakBox.lock();
            if (!target) return;
            target->scheduleOnce(
                [weakBox, name, url](float) {
                    auto again = weakBox.lock();
                    if (!again) return;
                    auto view = PersonalUi::find<engine::ui::ImageView>(again, "Image_Face");
                    if (view) view->loadTexture(core::NetSprite::fileNameOf(url));
                    PersonalUi::setTextOf(PersonalUi::find(again, "nickname"), name);
                },
                0.1, "show_receiver");
        },
        200, 200, true);
    box->addChild(photo);
}

}  // namespace

void redBag_giveStuff::onCreate() {
    // The button belongs to the dialog's own tree, so a strong pointer in its handler would form a
    // cycle and the dialog would never be released.
    engine::NodeWeak weak = weak_from_this();
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_close"),
                        [weak](engine::ui::Widget&) {
                            if (auto self = weak.lock()) self->removeFromParent();
                        });
}

void redBag_giveStuff::addConfirmListener(std::shared_ptr<Relive_Card> card,
                                          std::function<void()> refresh) {
    // Must run before the confirm button can do anything: onConfirm returns at once while there is
    // no card.
    card_ = std::move(card);
    refresh_ = std::move(refresh);
    auto* self = this;
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(Image_bg, "btn_confirm"),
                        [self](engine::ui::Widget&) { self->onConfirm(); });
}

void redBag_giveStuff::onConfirm() {
    if (!card_ || lookingUp_) return;
    // The count is sent as an int, so the upper bound is the smaller of the card's count and
    // INT_MAX. With 3 cards, typing 4 brings up the tip and sends nothing.
    const long long most = std::min<long long>(card_->getCount(), INT_MAX);
    const auto count = core::parseTypedNumber(
        PersonalUi::textOf(PersonalUi::find(Image_bg, "Image_count/count")), 1, most);
    if (!count) return PersonalUi::tip("请输入正确的数量");
    const auto gameId = core::parseTypedNumber(
        PersonalUi::textOf(PersonalUi::find(Image_bg, "Image_ID/userid")), 1, LLONG_MAX);
    if (!gameId) return PersonalUi::tip("请输入正确的玩家ID");

    chosenCount_ = *count;
    // The flag, the listeners and the timer are all set before the send, so that an answer
    // delivered at once is still accepted; onFound ignores anything that comes while the flag is
    // off.
    lookingUp_ = true;
    listen();
    scheduleOnce([this](float) { endLookUp(); }, kLookUpTimeout, kLookUpTimer);
    hub::DataTransBuilders(hub::DataTrans::getInstance())
        .onSend_GetPlayerNickNameReq(*gameId, static_cast<int>(*count));
}

void redBag_giveStuff::listen() {
    // The dialog's own listeners: they go with it.
    core::removeCustomEventListener(shared_from_this());
    auto* self = this;
    core::registerCustomEventListener(
        shared_from_this(), "GIVE_CONFIRM", [self](engine::Node&, engine::EventCustom& event) {
            const auto* data = std::any_cast<nlohmann::json>(&event.getUserData());
            // User data that is not JSON becomes an empty object. The panel then still opens, but
            // without a name, and its confirm button only shows the tip because there is no
            // userid.
            self->onFound(data ? *data : nlohmann::json::object());
        });
    core::registerCustomEventListener(
        shared_from_this(), "GIVE_CONFIRM_REFUSED",
        [self](engine::Node&, engine::EventCustom&) { self->endLookUp(); });
}

// The one way out of a look-up. It takes the listeners away as well, so an answer that comes after
// the timeout opens no panel. The dialog stays open and the player may try again.
void redBag_giveStuff::endLookUp() {
    lookingUp_ = false;
    unschedule(kLookUpTimer);
    core::removeCustomEventListener(shared_from_this());
}

void redBag_giveStuff::onFound(const nlohmann::json& receiver) {
    if (!lookingUp_) return;
    // Keeps the dialog alive to the end of this method, since removing the listeners and leaving
    // the parent may drop the other references to it.
    auto self = shared_from_this();
    endLookUp();
    // Uses the count stored when the look-up went out, not the text field, which the player may
    // have edited since.
    giveConfirm(receiver, refresh_, card_, chosenCount_);
    removeFromParent();
}

engine::NodePtr redBag_giveStuff::giveConfirm(const nlohmann::json& receiver,
                                              std::function<void()> refresh,
                                              std::shared_ptr<Relive_Card> card, int64_t count) {
    auto scene = PersonalUi::runningScene();
    // Without a running scene or a card no panel is built, and the caller gets null.
    if (!scene || !card) return nullptr;
    engine::NodePtr panel = engine::createNodeFromLayout(kConfirmLayout);
    centre(panel);
    scene->addChild(panel);
    engine::NodePtr box = PersonalUi::find(panel, "Image_bg");
    engine::NodeWeak weakPanel = panel;
    // The handlers sit on buttons inside the panel, so they hold it weakly to avoid a cycle.
    auto remove = [weakPanel](engine::ui::Widget&) {
        if (auto p = weakPanel.lock()) p->removeFromParent();
    };
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(box, "btn_cancel"), remove);
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(box, "btn_close"), remove);
    const std::optional<int64_t> userId = integerMember(receiver, "userid");
    core::onCustomTouch(PersonalUi::find<engine::ui::Widget>(box, "btn_confirm"),
                        [weakPanel, card, count, userId, refresh](engine::ui::Widget&) {
                            // The card may have shrunk since the count was typed: 5 chosen with 3
                            // left now shows the tip instead of sending. A receiver without a
                            // readable userid ends here too.
                            if (!userId || count < 1 || count > card->getCount())
                                return PersonalUi::tip("请输入正确的数量");
                            // The card sends once until the server answers.
                            card->doSth(
                                "GIVE", count,
                                [weakPanel, refresh] {
                                    // Runs only on the server's confirmation. A refusal leaves the
                                    // panel open, and as the card has then stopped waiting, the
                                    // button can send again.
                                    if (refresh) refresh();
                                    if (auto p = weakPanel.lock()) p->removeFromParent();
                                },
                                *userId);
                        });
    showReceiver(box, receiver);
    return panel;
}

}  // namespace common
