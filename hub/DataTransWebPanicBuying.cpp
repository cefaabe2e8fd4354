#include "hub/DataTransWebPanicBuying.h"

#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/Value.h"
#include "engine/Log.h"

namespace hub {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> digits(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The seconds are what is left; a time written without them is on the minute.
std::optional<int> secondsPart(std::string_view rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.empty()) return 0;
    return digits(rest);
}

std::string text(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).as_string();
}

// A count of the reply as a whole number; 0 when it is none.
long long count(const pugi::xml_node& node, const char* name) {
    auto n = core::Value(text(node, name)).toNumber();
    return n ? static_cast<long long>(std::floor(*n)) : 0;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string clockText(long long moment) {
    const core::LocalTime local = core::Clock::current().toLocal(moment);
    return twoDigits(local.hour) + ":" + twoDigits(local.minute);
}

std::vector<pugi::xml_node> elements(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) found.push_back(child);
    return found;
}

// The window's phase at `now` and the seconds text that goes with it.
void placeInWindow(PanicBuyingRow& row, long long start, long long end, long long now) {
    if (now < start) {
        row.phase = 0;
        row.seconds = std::to_string(start - now);
    } else if (now < end) {
        row.phase = 1;
        row.seconds = std::to_string(end - now);
    } else {
        row.phase = 2;
        row.seconds = "0";
    }
}

}  // namespace

std::optional<long long> DataTransWebPanicBuying::readTime(std::string_view time) {
    if (time.size() < 5) return std::nullopt;
    auto year = digits(time.substr(0, 4));
    if (!year) return std::nullopt;
    size_t pos = 5;
    int parts[4] = {};
    for (int& part : parts) {
        if (pos >= time.size()) return std::nullopt;
        const size_t length = pos + 1 < time.size() && isDigit(time[pos + 1]) ? 2 : 1;
        auto value = digits(time.substr(pos, length));
        if (!value) return std::nullopt;
        part = *value;
        pos += length + 1;
    }
    auto seconds = secondsPart(pos < time.size() ? time.substr(pos) : std::string_view());
    if (!seconds) return std::nullopt;
    core::LocalTime local;
    local.year = *year;
    local.month = parts[0];
    local.day = parts[1];
    local.hour = parts[2];
    local.minute = parts[3];
    local.second = *seconds;
    return core::Clock::current().fromLocal(local);
}

std::optional<PanicBuyingRow> DataTransWebPanicBuying::row(const pugi::xml_node& item,
                                                           long long now) {
    auto start = readTime(text(item, "StartTime"));
    auto end = readTime(text(item, "EndTime"));
    if (!start || !end) return std::nullopt;
    PanicBuyingRow row;
    row.window = clockText(*start) + "-" + clockText(*end);
    placeInWindow(row, *start, *end, now);
    row.formerAmount = text(item, "FormerAmount");
    row.amount = text(item, "Amount");
    const long long stock = count(item, "Stock");
    const long long left = stock - count(item, "Sold");
    row.remaining = std::to_string(left) + "/" + std::to_string(stock);
    row.buttonText = text(item, "Price") + "元抢购";
    row.percentLeft = stock == 0 ? 0
                                 : static_cast<int>(std::floor(static_cast<double>(left) * 100.0 /
                                                               static_cast<double>(stock)));
    row.sysId = text(item, "SysID");
    row.activityId = text(item, "ActivityID");
    row.itemType = text(item, "ItemType");
    row.price = text(item, "Price");
    row.state = core::Value(text(item, "State")).toNumber();
    return row;
}

std::optional<DataTransWebPanicBuying::Listing> DataTransWebPanicBuying::list(
    const pugi::xml_node& reply, std::optional<bool> refreshOnly, long long now,
    const std::vector<int64_t>& bought) {
    if (reply.type() != pugi::node_element) return std::nullopt;
    const auto parts = elements(reply);
    if (parts.empty() || text(parts[0], "Result") != "10000") return std::nullopt;
    Listing listing;
    if (parts.size() < 2) return listing;
    for (const pugi::xml_node& item : elements(parts[1])) {
        auto row = DataTransWebPanicBuying::row(item, now);
        if (!row) {
            engine::logLine("getpanicbuyinglist: item %s has no readable window",
                            text(item, "SysID").c_str());
            continue;
        }
        double state = row->state.value_or(-1);
        auto sysId = core::Value(row->sysId).toNumber();
        const bool boughtHere = sysId && std::any_of(bought.begin(), bought.end(), [&](int64_t id) {
                                    return static_cast<double>(id) == *sysId;
                                });
        if (state == 1 && boughtHere) state = 0;
        const bool beforeEnd = row->phase < 2;
        if (((state == 0 || state == 1) && beforeEnd) || state == 2) listing.rows.push_back(*row);
        if (state == 1 && refreshOnly == false) listing.onSale = true;
    }
    return listing;
}

}  // namespace hub
