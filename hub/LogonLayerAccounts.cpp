#include "hub/LogonLayerAccounts.h"

#include <algorithm>

#include "engine/UserDefault.h"

namespace hub {
namespace {

engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

}  // namespace

std::string LogonLayerAccounts::slotKey(int slot) { return kSlotPrefix + std::to_string(slot); }

std::array<std::string, LogonLayerAccounts::kSlots> LogonLayerAccounts::entries() {
    std::array<std::string, kSlots> all;
    for (int slot = 1; slot <= kSlots; ++slot)
        all[static_cast<size_t>(slot - 1)] = store().getSealedStringForKey(slotKey(slot));
    return all;
}

std::string LogonLayerAccounts::accountPart(std::string_view entry) {
    return std::string(entry.substr(0, entry.find('|')));
}

std::string LogonLayerAccounts::passwordPart(std::string_view entry) {
    const size_t bar = entry.find('|');
    return bar == std::string_view::npos ? std::string() : std::string(entry.substr(bar + 1));
}

bool LogonLayerAccounts::add(const std::string& account, const std::string& password) {
    // A count written by another build may lie outside 0..5.
    const int count = std::clamp(store().getIntegerForKey(kCountKey, 0), 0, kSlots);
    for (int slot = 1; slot <= count; ++slot) {
        if (accountPart(store().getSealedStringForKey(slotKey(slot))) == account) return false;
    }
    int target = count + 1;
    int newCount = count + 1;
    if (target > kSlots) {
        target = 1;
        newCount = kSlots;
    }
    store().setSealedStringForKey(slotKey(target), account + "|" + password);
    store().setIntegerForKey(kCountKey, newCount);
    store().flush();
    return true;
}

}  // namespace hub
