/*
 * Runs a card's action in two halves. doSth checks, arms the wait in BagActions and sends;
 * BagActions later calls stopWaiting and, when confirmed, complete, which alone lowers the count.
 */
#include "common/bag/Stuff.h"

#include <algorithm>

#include "common/bag/BagActions.h"

namespace common {

Stuff::Stuff(const stuff_data::Table& group) : IDlist(group.ID), cnt(group.COUNT) {}

bool Stuff::doSth(const std::string& action, std::optional<int64_t> n, std::function<void()> done,
                  std::optional<int64_t> receiver) {
    if (IDlist->empty() || !hasAction(action) || isWaiting(action)) return false;
    const int64_t items = itemsPerRequest(action, n.value_or(1));
    // Stops a request for 0 or fewer items in kinds that pass n through; a NormalCard gets 1
    // whatever was asked.
    if (items < 1) return false;
    const int64_t id = IDlist->back();
    // Armed before the send: a reply delivered at once still finds it.
    waiting_.push_back(action);
    BagActions::get().arm(action, confirmedId(action, id), confirmedType(), shared_from_this(),
                          items, std::move(done));
    // hasAction has already filtered the name, so anything but USE is taken as GIVE. A missing
    // receiver is sent as 0.
    if (action == BagActions::kUse)
        USE(id, items);
    else
        GIVE(id, items, receiver.value_or(0));
    return true;
}

void Stuff::heapup(int64_t id) { IDlist->push_back(id); }

bool Stuff::isWaiting(const std::string& action) const {
    return std::find(waiting_.begin(), waiting_.end(), action) != waiting_.end();
}

void Stuff::complete(int64_t n) {
    // Ids are dropped only while there is one per item. Five ids with count 5 and n 2 leave three
    // ids and count 3; one id with count 5 keeps its id and the count becomes 3. The min keeps the
    // erase from starting before the vector's beginning.
    if (static_cast<int64_t>(IDlist->size()) == cnt) {
        const int64_t drop = std::min<int64_t>(n, static_cast<int64_t>(IDlist->size()));
        IDlist->erase(IDlist->end() - drop, IDlist->end());
    }
    cnt -= n;
}

void Stuff::stopWaiting(const std::string& action) {
    auto it = std::find(waiting_.begin(), waiting_.end(), action);
    if (it != waiting_.end()) waiting_.erase(it);
}

}  // namespace common
