#pragma once
// What the global library asks of the `help` bridge: the store-review
// switch, the Android channel ids, the page appearance and disappearance
// reports and the click-event report of buttons. The bridge
// fills these in when it is created; until then (and in tests that leave
// them) an unset hook is a bridge that does not offer the call: the review
// switch reads 0, the channel ids read empty and nothing is reported.
// Filled by the bridge itself, not by the slot table of app/SlotTable.cpp.
//     core::App::get().lazy<core::HelpHooks>().isPGInCheck = [] { return 1; };
#include <functional>
#include <string>

namespace core {

struct EventRecord;

struct HelpHooks {
    std::function<int()> isPGInCheck;
    std::function<std::string()> getCustomChannel;
    std::function<std::string()> getChanel;
    std::function<void(const std::string& pageName)> pageAppearWithName;
    std::function<void(const std::string& pageName)> pageDisappearWithName;
    // A click-event record; a record without a key may get one stored into it.
    std::function<void(EventRecord* record)> eventWithId_Ex;

    // The running App's hooks.
    static HelpHooks& get();

    // The answers with an unset hook standing for "not offered".
    int storeReviewState() const { return isPGInCheck ? isPGInCheck() : 0; }
    std::string customChannel() const { return getCustomChannel ? getCustomChannel() : ""; }
    std::string packagedChannel() const { return getChanel ? getChanel() : ""; }
};

}  // namespace core
