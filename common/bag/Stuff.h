#pragma once
// The base of every card object of the bag: a stack of item ids with a
// count, and the action doSth, which sends a kind's request and completes
// when the hall controller raises the server's confirmation ("USE",
// "GIVE"). The count falls only then, so a refused or unanswered request
// leaves the stack as it was.
//
// Each action waits in BagActions for the confirmation of its own card:
// the confirmations echo the card id the request was about, so a second
// card waiting for the same event name is not completed by the first
// card's reply, and a refusal disarms the action it answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/bag/stuff_data.h"

namespace common {

class Stuff : public std::enable_shared_from_this<Stuff> {
  public:
    explicit Stuff(const stuff_data::Table& group);
    virtual ~Stuff() = default;
    Stuff(const Stuff&) = delete;
    Stuff& operator=(const Stuff&) = delete;

    // Runs "USE" or "GIVE" on n items (1 when not given); done runs once the
    // server confirmed. Sends nothing and returns false when the stack holds
    // no id, the kind has no such action, or this card still waits for the
    // answer to the same action (one request per tap).
    bool doSth(const std::string& action, std::optional<int64_t> n = std::nullopt,
               std::function<void()> done = {}, std::optional<int64_t> receiver = std::nullopt);
    // One more id in the stack; the count does not change.
    void heapup(int64_t id);
    int64_t getCount() const { return cnt; }
    const std::vector<int64_t>& ids() const { return *IDlist; }
    bool isWaiting(const std::string& action) const;

  protected:
    // Whether the kind itself offers the action (the base classes do not).
    virtual bool hasAction(const std::string&) const { return false; }
    // How many items one request carries when n are asked for: a kind whose
    // request names a single card uses and removes one whatever n is.
    virtual int64_t itemsPerRequest(const std::string&, int64_t n) const { return n; }
    // The card id the server's confirmation echoes for a request on this id.
    virtual int64_t confirmedId(const std::string&, int64_t id) const { return id; }
    // The kind the confirmation echoes.
    virtual int64_t confirmedType() const { return 0; }
    virtual void USE(int64_t, int64_t) {}
    virtual void GIVE(int64_t, int64_t, int64_t) {}

    std::shared_ptr<std::vector<int64_t>> IDlist;
    int64_t cnt = 0;

  private:
    friend class BagActions;
    // The confirmation of n items: with one id per item the last n ids go.
    void complete(int64_t n);
    void stopWaiting(const std::string& action);

    std::vector<std::string> waiting_;
};

}  // namespace common
