/*
 * Reads loosely typed mail JSON and brace-marked mail bodies. Both the award totals and the
 * red-dot count ask IsHaveStuff first; the totals then unpack the attachment list, while the count
 * picks the status field that applies and stores its result in UserInfo. The two text functions
 * decode entities before they look for braces. Records of an unexpected JSON type are skipped.
 */
#include "core/MailRecord.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/UserInfo.h"
#include "core/Value.h"

namespace core {
namespace {

using nlohmann::json;

// A number, or a text that reads as one.
std::optional<double> numberOf(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return parseNumeral(it->get_ref<const std::string&>());
    return std::nullopt;
}

// The bound keeps the later cast to int64 in range (its maximum is about 9.22e18); NaN fails the
// first test and infinity the second.
bool isWhole(double n) { return std::trunc(n) == n && std::fabs(n) < 9.0e18; }

// The attachment list of a mail; empty when it has none or it does not decode.
json attachmentsOf(const json& mail) {
    // Also guarantees the key for the const operator[] below, which must not be used on an absent
    // one.
    if (!IsHaveStuff(mail)) return json::array();
    const json& stuff = mail["msgAttachment"];
    // With exceptions off, a broken text parses to a discarded value, which is no array and so
    // ends as the empty list.
    json list = stuff.is_string() ? json::parse(stuff.get<std::string>(), nullptr, false) : stuff;
    return list.is_array() ? list : json::array();
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Resuming after the inserted text keeps a replacement from being matched again: "&amp;amp;"
    // becomes "&amp;" and stays so.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The entities of mail bodies, in the order they are turned back.
std::string decodeEntities(std::string_view text) {
    std::string out(text);
    // Going first lets a doubly encoded entity decode fully: "&amp;lt;" becomes "&lt;" here and
    // "<" further down.
    replaceAll(out, "&amp;", "&");
    replaceAll(out, "&gt;", ">");
    replaceAll(out, "&lt;", "<");
    replaceAll(out, "&#039;", "'");
    replaceAll(out, "&quot;", "\"");
    return out;
}

struct BracePair {
    size_t open;   // position of "{"
    size_t close;  // position of the next "}"
};

// Every "{" with the next "}" after it, left to right.
std::vector<BracePair> bracePairs(const std::string& text) {
    std::vector<BracePair> pairs;
    for (size_t open = text.find('{'); open != std::string::npos;) {
        const size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        pairs.push_back({open, close});
        // Braces do not nest: "{a{b}" is one pair, from 0 to 4.
        open = text.find('{', close + 1);
    }
    return pairs;
}

}  // namespace

bool IsHaveStuff(const json& mail) {
    if (!mail.is_object()) return false;
    auto it = mail.find("msgAttachment");
    if (it == mail.end() || it->is_null()) return false;
    return !(it->is_string() && it->get_ref<const std::string&>().empty());
}

AwardMap getFundInfo(const json& mails) {
    AwardMap totals;
    if (!mails.is_array()) return totals;
    for (const json& mail : mails) {
        for (const json& item : attachmentsOf(mail)) {
            if (!item.is_object()) continue;
            std::optional<double> fund = numberOf(item, "fundId");
            std::optional<double> count = numberOf(item, "prizeNum");
            // Props (fund 0) have no fund to count; counts are whole items.
            if (!fund || *fund == 0 || !isWhole(*fund)) continue;
            if (!count || *count <= 0 || !isWhole(*count)) continue;
            totals[formatNumber(*fund)] += static_cast<std::int64_t>(*count);
        }
    }
    return totals;
}

int getMailShowCount(const json& mails) {
    int count = 0;
    if (mails.is_array()) {
        for (const json& mail : mails) {
            if (!mail.is_object()) continue;
            const char* status = IsHaveStuff(mail) ? "msgAttachmentStatus" : "msgStatus";
            // An absent or unreadable status is nullopt, which never equals 0, so that mail is not
            // counted.
            if (numberOf(mail, status) == 0.0) ++count;
        }
    }
    UserInfo& user = UserInfo::getInstance();
    user.setNewMailCount(0);
    user.setNewMailCount(count);
    return count;
}

std::string splitMailString(std::string_view text, std::string_view key) {
    const std::string decoded = decodeEntities(text);
    for (const BracePair& pair : bracePairs(decoded)) {
        // Matters for an empty key, which would otherwise be found in "{}".
        if (pair.close == pair.open + 1) continue;
        const std::string content = decoded.substr(pair.open + 1, pair.close - pair.open - 1);
        const size_t at = content.find(key);
        if (at != std::string::npos) return content.substr(at + key.size());
    }
    return decoded;
}

std::string getNewMailString(std::string_view text) {
    const std::string decoded = decodeEntities(text);
    const std::vector<BracePair> pairs = bracePairs(decoded);
    if (pairs.empty()) return decoded;
    // close + 1 may equal the length, which substr accepts: "a{b}" gives the empty text.
    return decoded.substr(pairs.back().close + 1);
}

}  // namespace core
