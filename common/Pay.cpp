/*
 * Loads the price lists and answers lookups in them. At boot createGlobal starts one of two
 * requests; get sends it, and the matching reply handler passes the body to fillFrom, which
 * rebuilds chargeData keyed by the number in each record's item type. list and item hand out
 * pointers into that table, so a reload makes them invalid and callers must not keep them across
 * one. readItems parses the general form in the same way but returns a table of its own and leaves
 * chargeData alone.
 */
#include "common/Pay.h"

#include <pugixml.hpp>

#include "bridge/help.h"
#include "common/PayPlatform.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunWebRoots.h"
#include "core/sendMyHttpReq.h"
#include "engine/HttpClient.h"

namespace common {
namespace {

std::optional<std::string> attribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute found = node.attribute(name);
    // A missing attribute would read as an empty text through value(), so this test is what keeps
    // "absent" and "empty" apart for the readers.
    if (!found) return std::nullopt;
    return std::string(found.value());
}

// Fills only what both lists share. The caller sets ProID and one of the two card-type fields,
// because the lists differ there.
ChargeItem readItem(const pugi::xml_node& node) {
    ChargeItem item;
    item.nPrice = attribute(node, "amount");
    item.nGold = attribute(node, "getjb");
    item.describe = attribute(node, "payDescription");
    item.id = attribute(node, "id");
    item.nItemType = attribute(node, "itemType");
    item.vip = attribute(node, "vip");
    item.matchTicket = attribute(node, "matchTicket");
    return item;
}

// The key a record is filed under: the number its item type spells.
std::optional<std::int64_t> listKey(const ChargeItem& item) {
    // A record whose item type is absent or not a whole number gets no key, and the callers drop
    // it instead of filing it under 0, which is a valid key.
    if (!item.nItemType) return std::nullopt;
    const auto key = core::Value(*item.nItemType).toInteger();
    if (!key) return std::nullopt;
    return static_cast<std::int64_t>(*key);
}

// The App Store lists of versions up to 1.0.1 hold only the three old products.
bool keptByOldVersion(const ChargeItem& item) {
    const std::string id = item.id.value_or("");
    return id == "mjhall50" || id == "mjhall98" || id == "mjhall198";
}

// The app version with its dots taken out, read as a number; a version the
// host does not give counts as the oldest.
double versionNumber() {
    std::string digits;
    // "1.0.1" becomes "101" and so 101, the limit that fillFrom compares with.
    for (char c : bridge::help::getInstance().getVersionName().toText())
        if (c != '.') digits += c;
    return core::Value(digits).toNumber().value_or(0);
}

}  // namespace

Pay::Pay() {
    paytype = core::IsAppStoreChannel() ? kAppStore : kWeChat;
    // Set after the App Store choice so that a channel-SDK login wins over it. The value stands
    // only until a purchase: execute then asks PayPlatform for the real SDK pay type.
    if (PayPlatform::isChannelSdk()) paytype = kChannelSdkDefault;
    gameid = PayPlatform::isTarn() ? 2 : 0;
}

Pay::~Pay() = default;

Pay& Pay::getInstance() { return core::App::get().lazy<Pay>(); }

void Pay::createGlobal(core::App& app, bool appStoreChannel) {
    Pay& pay = app.lazy<Pay>();
    if (appStoreChannel)
        pay.getIosPayItem();
    else
        pay.getAmountInfo();
}

const std::vector<ChargeItem>* Pay::list(std::int64_t itemType) const {
    auto found = chargeData.find(itemType);
    return found == chargeData.end() ? nullptr : &found->second;
}

const ChargeItem* Pay::item(std::int64_t itemType, size_t index) const {
    const auto* records = list(itemType);
    // The zero test must come before the subtraction below, since index is unsigned and 0 - 1
    // would wrap to a huge position. With three records the valid indexes are 1 to 3.
    if (!records || index == 0 || index > records->size()) return nullptr;
    return &(*records)[index - 1];
}

std::string Pay::apiRoot() const {
    return roots_.api.empty() ? core::getBrimoApiURL(core::webApiMode()) : roots_.api;
}

void Pay::get(const std::string& url, Reply reply) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    request.tag = "PayInfo";
    // The reply functions capture a bare Pay pointer. life_ is owned by the service alone, so once
    // the service is destroyed this weak pointer expires and a late reply is dropped before it can
    // touch the dead object.
    std::weak_ptr<int> alive = life_;
    request.onComplete = [alive, reply = std::move(reply)](const engine::HttpResponse& response) {
        if (!alive.expired() && reply) reply(response);
    };
    engine::HttpClient::getInstance().send(std::move(request));
}

Pay::ChargeData Pay::readItems(const std::string& xml, std::int64_t proId) {
    ChargeData data;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return data;
    // The first element child is the result and the next element after it is the list; other kinds
    // of node are skipped. Lookups on a null pugixml node give null again, so a reply without
    // either element simply leaves the loop below nothing to visit.
    const pugi::xml_node result = doc.document_element().find_child(
        [](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    pugi::xml_node listNode = result.next_sibling();
    while (listNode && listNode.type() != pugi::node_element) listNode = listNode.next_sibling();
    for (const pugi::xml_node& node : listNode.children()) {
        if (node.type() != pugi::node_element) continue;
        ChargeItem item = readItem(node);
        item.ProID = proId;
        item.cardType = attribute(node, "cardType");
        if (const auto key = listKey(item)) data[*key].push_back(std::move(item));
    }
    return data;
}

void Pay::getAmountInfo() {
    chargeData.clear();
    get(apiRoot() + "action=getpayitemnew&payType=" + std::to_string(paytype) +
            "&gameID=" + std::to_string(gameid),
        [this](const engine::HttpResponse& response) { onGetItems(response); });
}

void Pay::getIosPayItem() {
    const auto [unionId, siteId] = PayPlatform::channel();
    // Passing the ids through an integer means that only a plain number reaches the address, which
    // therefore needs no encoding. A text that is not a whole number is sent as 0.
    const auto number = [](const std::string& text) {
        return std::to_string(core::Value(text).toInteger().value_or(0));
    };
    get(apiRoot() + "action=getpayitemnew2&payType=" + std::to_string(kAppStore) +
            "&gameID=0&unionID=" + number(unionId) + "&siteID=" + number(siteId),
        [this](const engine::HttpResponse& response) { replyIosPayItem(response); });
}

void Pay::onGetItems(const engine::HttpResponse& response) {
    // After a failed request fillFrom is not reached, so the table stays as the request left it:
    // empty here, while the App Store list keeps its earlier records.
    if (!response.succeed || response.responseCode != 200) return;
    fillFrom(response.body, false);
}

void Pay::replyIosPayItem(const engine::HttpResponse& response) {
    if (!response.succeed || response.responseCode != 200) return;
    fillFrom(response.body, true);
}

// The reply's first element holds a result element (not consulted) and
// then the list element, one child element per item.
void Pay::fillFrom(const std::string& xml, bool appStoreList) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    // Cleared whatever the body holds, so a 200 reply without a list element leaves an empty
    // table.
    chargeData.clear();
    const pugi::xml_node result = doc.document_element().find_child(
        [](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    pugi::xml_node listNode = result.next_sibling();
    while (listNode && listNode.type() != pugi::node_element) listNode = listNode.next_sibling();
    const bool onlyOld = appStoreList && versionNumber() <= 101;
    for (const pugi::xml_node& node : listNode.children()) {
        if (node.type() != pugi::node_element) continue;
        ChargeItem item = readItem(node);
        if (appStoreList) {
            if (onlyOld && !keptByOldVersion(item)) continue;
            item.ProID = 0;
            item.nCardType = attribute(node, "cardType");
            // readItem has already copied this attribute; the App Store list drops it, so its
            // records never carry a match ticket.
            item.matchTicket.reset();
        } else {
            item.ProID = gameid;
            item.cardType = attribute(node, "cardType");
        }
        // The key is worked out before the item is moved from, and appending keeps the order of
        // the reply, on which the index of item() depends.
        if (const auto key = listKey(item)) chargeData[*key].push_back(std::move(item));
    }
}

}  // namespace common
