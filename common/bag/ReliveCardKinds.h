#pragma once
// The four kinds of card the bag knows, chosen by the record's card_type:
// relive cards (1), match tickets (94), super relive cards (99, held by the
// server as fund 99 and used and given in numbers) and the relive month
// card (100).
#include <functional>
#include <memory>

#include "common/bag/Relive_Card.h"
#include "engine/EventListener.h"

namespace common {

class NormalCard : public Relive_Card {
  public:
    using Relive_Card::Relive_Card;

  protected:
    std::optional<Activation> OV_isActivated() const override;
    bool OV_isUsable() const override;
    bool hasAction(const std::string& action) const override { return action == "USE"; }
    // One card per request: using n would otherwise remove n but spend one.
    int64_t itemsPerRequest(const std::string&, int64_t) const override { return 1; }
    void USE(int64_t id, int64_t n) override;
};

class MatchTicket : public Relive_Card {
  public:
    using Relive_Card::Relive_Card;
};

class VIPcard : public Relive_Card {
  public:
    using Relive_Card::Relive_Card;

  protected:
    bool hasAction(const std::string& action) const override {
        return action == "USE" || action == "GIVE";
    }
    void USE(int64_t id, int64_t n) override;
    void GIVE(int64_t id, int64_t n, int64_t receiver) override;
};

class MonthCard : public Relive_Card {
  public:
    using Relive_Card::Relive_Card;
    ~MonthCard() override;

    // An expiry is known and no month-card relive is left today.
    bool isUsed() const;
    // done runs on the next "BuyVIP"; the purchase is the month-card dialog's.
    void buy(std::function<void()> done);

  protected:
    std::optional<Activation> OV_isActivated() const override;

  private:
    std::shared_ptr<engine::EventListenerCustom> buyListener_;
};

}  // namespace common
