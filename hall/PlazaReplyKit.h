#pragma once
// Small helpers that the hall controller's reply handlers share: the
// services they reach, the OK tip, named events and the Tarn rooms-layer
// rule (a downloaded game's rooms layer gets the same call when it is shown
// and offers it).
#include <algorithm>
#include <any>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunEvents.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/protoTrans.h"
#include "engine/Event.h"
#include "hall/PlazaRoutes.h"
#include "hall/TarnRoomsLayerTarget.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooksTarget.h"

namespace hall {
class PlazaView;
}

namespace hall::kit {

// One row of a reply table: its handler, and whether a reply without bytes
// is ignored.
using ReplyHandler = void (*)(PlazaView& view, const std::string& data);
struct ReplyRow {
    ReplyHandler handler = nullptr;
    bool needsBytes = false;
};
// The rows of a group by sub id: every reply of the group looks its row up,
// so the usual small sub ids index a block directly and any other id is
// searched among the rest, kept sorted. A sub id given twice keeps its
// first row.
class ReplyTable {
  public:
    using Entry = std::pair<int, ReplyRow>;
    ReplyTable(std::initializer_list<Entry> rows) {
        for (const Entry& row : rows) {
            if (row.first >= 0 && row.first < kDirect) {
                const auto at = static_cast<size_t>(row.first);
                if (direct_.size() <= at) direct_.resize(at + 1);
                if (!direct_[at].handler) direct_[at] = row.second;
            } else if (!find(row.first)) {
                rest_.insert(std::lower_bound(rest_.begin(), rest_.end(), row, bySubid), row);
            }
        }
    }
    // The row of the sub id; nullptr when the table has none.
    const ReplyRow* find(int subid) const {
        if (subid >= 0 && subid < kDirect) {
            const auto at = static_cast<size_t>(subid);
            return at < direct_.size() && direct_[at].handler ? &direct_[at] : nullptr;
        }
        const auto it = std::lower_bound(rest_.begin(), rest_.end(), Entry{subid, {}}, bySubid);
        return it != rest_.end() && it->first == subid ? &it->second : nullptr;
    }

  private:
    static constexpr int kDirect = 1024;
    static bool bySubid(const Entry& a, const Entry& b) { return a.first < b.first; }
    std::vector<ReplyRow> direct_;
    std::vector<Entry> rest_;
};

// Runs the row of the sub id; false when the table has none.
inline bool dispatch(const ReplyTable& table, PlazaView& view, int subid, const std::string& data) {
    const ReplyRow* row = table.find(subid);
    if (!row) return false;
    if (!row->needsBytes || !data.empty()) row->handler(view, data);
    return true;
}

inline core::UserInfo& user() { return core::UserInfo::getInstance(); }
inline hub::DataTrans& hub() { return hub::DataTrans::getInstance(); }
inline hub::DataTransBuilders builders() { return hub::DataTransBuilders(hub()); }
inline core::Globals& globals() { return core::App::get().globals(); }

// The reused tip box with an OK button.
inline void tip(const std::string& text) { hub().onTip(text, 1); }

// A named event without user data; only when somebody listens.
inline void raise(const std::string& name) { core::dispatchEventByName(name); }
// The same for a name raised on many replies, kept as a CustomEventName.
inline void raise(const engine::CustomEventName& name) { core::dispatchEventByName(name); }
// A named event with user data; only when somebody listens.
inline void raise(const std::string& name, std::any data) {
    engine::EventCustom event(name, std::move(data));
    core::dispatchEventAndCheck(event);
}

// The reply parsed as its message; an unreadable one is a script error.
template <class T>
T parse(const std::string& data) {
    return core::protoTrans::parseAs<T>(data);
}

// One award of an award map (fund id as text -> count); a later award of an
// id replaces the earlier count.
inline void putAward(core::GlobalAnimation::AwardMap& awards, int64_t fundId, int64_t count) {
    const std::string id = std::to_string(fundId);
    for (auto& entry : awards) {
        if (entry.first == id) {
            entry.second = count;
            return;
        }
    }
    awards.emplace_back(id, count);
}

// The award pop-up over the current scene.
inline void showAwards(const core::GlobalAnimation::AwardMap& awards) {
    if (auto scene = PlazaRoutes::scene()) core::GlobalAnimation::showGetAwardNewAni(scene, awards);
}

// A number from outside as a whole number of type I, kept within its range
// (a cast of a value outside it would be undefined).
template <class I>
I toWhole(double n) {
    constexpr double low = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<I>::max());
    if (n <= low) return std::numeric_limits<I>::min();
    if (n >= high) return std::numeric_limits<I>::max();
    return static_cast<I>(n);
}

inline bool numberIs(const std::optional<std::string>& text, double n) {
    if (!text) return false;
    // The usual one-digit setting needs no numeral parse (a reply reads one).
    if (text->size() == 1 && (*text)[0] >= '0' && (*text)[0] <= '9') return (*text)[0] - '0' == n;
    return core::Value(*text).toNumber() == n;
}

// The Tarn rooms-layer rule for the balances (a hook of the hub).
inline void tarnRefreshFundInfo() {
    auto layer = PlazaRoutes::as<hub::DataTransHooksTarget>(PlazaRoutes::tarnRoomsLayer());
    if (layer && layer->offers(hub::HookOp::refreshFundInfo)) layer->refreshFundInfo();
}

// The Tarn rooms-layer rule for the calls the hall adds to the hub's hooks.
template <class Fn>
void tarn(Fn&& fn) {
    auto layer = PlazaRoutes::as<TarnRoomsLayerTarget>(PlazaRoutes::tarnRoomsLayer());
    if (layer) fn(*layer);
}

}  // namespace hall::kit
