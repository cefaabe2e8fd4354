/*
 * Shared helpers for the promoter screens: lookup and text access on layout nodes, opening a
 * screen once by name, QR codes, record fields and money amounts. Null nodes and missing fields
 * give back null, false, empty text or no effect, so calls can be chained without checks, as in
 * setText(find(root, path), field(record, name)). Amounts are held as whole cents between
 * parseCents and formatCents.
 */
#include "promoter/PromoterUi.h"

#include "bridge/ScreenShare.h"
#include "common/PayQuery.h"
#include "core/App.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "host/Host.h"
#include "promoter/PromoterSign.h"

namespace promoter {
namespace {

constexpr const char* kQrCodeName = "QRCode";
constexpr const char* kFrames = "hall_new/spreader/spreader.plist";
constexpr const char* kBrandIcon = "hall_new/spreader/BrimoIcon.png";
// With two digits of fraction this makes at most 14 digits, well within long long.
constexpr size_t kMaxWholeDigits = 12;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

engine::ScenePtr PromoterUi::runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

bool PromoterUi::onWindows() { return core::App::get().globals().isWindows(); }

// An unset flag is off; a set one must convert to exactly 1.
bool PromoterUi::tarnEdition() {
    const auto& flag = core::App::get().globals().Global_ENABLE_TARNDDZ;
    return flag && core::Value(*flag).toNumber() == 1.0;
}

void PromoterUi::loadFrames() {
    auto& cache = engine::SpriteFrameCache::instance();
    // updateUI asks for the frames on each cell it fills, so the file is loaded only when the
    // cache lacks it.
    if (!cache.isSpriteFramesWithFileLoaded(kFrames)) cache.addSpriteFramesWithFile(kFrames);
}

// Walks the path one name at a time: for "panel/ImgNoDataTip" it finds `panel`, then searches
// inside that node. An empty path returns the root, and a name that is not found ends the walk
// with null.
engine::NodePtr PromoterUi::find(const engine::NodePtr& root, std::string_view path) {
    engine::NodePtr node = root;
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        engine::NodePtr next = node->getChildByName(name);
        // A direct child wins; the search by name runs only when there is none, so the node may be
        // nested deeper than the path says.
        if (!next) next = engine::ui::Helper::seekNodeByName(node, name);
        node = next;
    }
    return node;
}

void PromoterUi::onTouch(const std::shared_ptr<engine::ui::Widget>& widget,
                         std::function<void()> callback, bool scaleOnPress) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    core::onCustomTouch(
        widget,
        [callback](engine::ui::Widget&) {
            // An empty callback is accepted; the tap then does nothing.
            if (callback) callback();
        },
        scaleOnPress);
}

// Tries each kind of node that carries text in turn; a null node fails every cast and ends at the
// empty text.
std::string PromoterUi::textOf(const engine::NodePtr& node) {
    if (auto text = std::dynamic_pointer_cast<engine::ui::Text>(node)) return text->getString();
    if (auto field = std::dynamic_pointer_cast<engine::ui::TextField>(node))
        return field->getString();
    if (auto box = std::dynamic_pointer_cast<engine::ui::EditBox>(node)) return box->getText();
    if (auto button = std::dynamic_pointer_cast<engine::ui::Button>(node))
        return button->getTitleText();
    return "";
}

// Takes the same kinds of node as textOf; null and other nodes are left alone.
void PromoterUi::setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node))
        label->setString(text);
    else if (auto field = std::dynamic_pointer_cast<engine::ui::TextField>(node))
        field->setString(text);
    else if (auto box = std::dynamic_pointer_cast<engine::ui::EditBox>(node))
        box->setText(text);
    else if (auto button = std::dynamic_pointer_cast<engine::ui::Button>(node))
        button->setTitleText(text);
}

// The name is the key: a screen already open under it is returned and `make` is not called. `made`
// is cleared first, so each early return reports that nothing was created.
engine::NodePtr PromoterUi::openOnScene(const std::string& name,
                                        const std::function<engine::NodePtr()>& make, bool* made) {
    if (made) *made = false;
    auto scene = runningScene();
    if (!scene) return nullptr;
    if (auto open = scene->getChildByName(name)) return open;
    engine::NodePtr screen = make ? make() : nullptr;
    if (!screen) return nullptr;
    if (made) *made = true;
    screen->setName(name);
    scene->addChild(screen);
    return screen;
}

bool PromoterUi::addHostQrCode(const engine::NodePtr& parent, const std::string& url, float x,
                               float y) {
    if (!parent) return false;
    // The earlier code goes first, so a refresh does not leave two under the name that
    // finishQrCode looks up.
    parent->removeChildByName(kQrCodeName);
    return bridge::addHostQrCode(*parent, url, x, y);
}

void PromoterUi::finishQrCode(const engine::NodePtr& parent, float scale, float iconScale) {
    if (!parent) return;
    auto code = parent->getChildByName(kQrCodeName);
    if (!code) return;
    // The negative vertical scale mirrors the code top to bottom.
    code->setScale(scale, -scale);
    auto icon = engine::Sprite::create(kBrandIcon);
    if (!icon) return;
    icon->setName("BrimoIcon");
    icon->setScale(iconScale);
    const auto size = parent->getContentSize();
    // Centred on the parent, not on the code, so the two line up only when the code sits in the
    // parent's middle.
    icon->setPosition(size.width / 2, size.height / 2);
    parent->addChild(icon);
}

std::string PromoterUi::urlDecode(std::string_view text) {
    return common::PayQuery::urlDecode(text);
}

// A missing field and a null one both give the empty text; callers that must treat an empty string
// differently need `has`.
std::string PromoterUi::field(const nlohmann::json& record, const char* name) {
    if (!has(record, name)) return "";
    return PromoterSign::valueText(record[name]);
}

bool PromoterUi::has(const nlohmann::json& record, const char* name) {
    // The order matters: operator[] on a const object has undefined behaviour for an absent key,
    // so `contains` comes first.
    return record.is_object() && record.contains(name) && !record[name].is_null();
}

// Builds the amount digit by digit without floating point, so nothing is rounded. "12.5" gives 12,
// then 125, then 1250 with the padded zero; "7" gives 700. Signs, spaces, ".5", "5." and "1.234"
// are refused.
std::optional<long long> PromoterUi::parseCents(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > kMaxWholeDigits) return std::nullopt;
    if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2))
        return std::nullopt;
    long long cents = 0;
    for (char c : whole) {
        if (!isDigit(c)) return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    for (size_t i = 0; i < 2; ++i) {
        const char c = i < fraction.size() ? fraction[i] : '0';
        if (!isDigit(c)) return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    return cents;
}

// 1205 splits into 12 and 5, and the padding makes it "12.05"; without it the text would read
// "12.5", which parseCents takes for 1250.
std::string PromoterUi::formatCents(long long cents) {
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction = "0" + fraction;
    return std::to_string(cents / 100) + "." + fraction;
}

}  // namespace promoter
