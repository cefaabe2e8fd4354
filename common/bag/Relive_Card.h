#pragma once
// The card base of the bag's item model: the card record, its name, kind
// and start day, the icon of a kind, and the activation and usability tests
// that each kind may refine (NormalCard, MatchTicket, VIPcard, MonthCard).
#include <optional>
#include <string>

#include "common/bag/Stuff.h"
#include "core/UserInfoRecords.h"
#include "core/Value.h"
#include "engine/Node.h"

namespace engine::ui {
class ImageView;
}

namespace common {

class Relive_Card : public Stuff {
  public:
    static constexpr const char* kSheet = "res4.plist";

    // Whether the card counts as active and, where the kind knows it, the
    // whole days left (or, before the start, the days until it).
    struct Activation {
        bool active = false;
        std::optional<long long> days;
    };

    explicit Relive_Card(const stuff_data::Table& group);
    void onCreate(const core::UserCard& record) { info = record; }

    // "name", "type" or "start"; nil for any other key.
    core::Value getInfo(const std::string& key) const;
    const core::UserCard& record() const { return info; }

    // The icon frame of a kind; nothing for a kind without one.
    static std::optional<std::string> iconFrame(int kind);
    // With an image view: the view shows the kind's frame at its full size
    // and nothing is returned. Without one: a new sprite of the frame,
    // anchored at its centre. A kind without an icon gives nothing.
    // Loads the cards' sheet into the frame cache when it is not there.
    static void loadSheet();
    static engine::NodePtr getIcon(std::optional<int> kind = std::nullopt,
                                   engine::ui::ImageView* view = nullptr);

    Activation isActivated() const;
    bool isUsable() const;

  protected:
    // Nothing: not active and no days. A kind without a test is active.
    virtual std::optional<Activation> OV_isActivated() const { return Activation{true, {}}; }
    virtual bool OV_isUsable() const { return true; }
    int64_t confirmedType() const override { return info.cardType(); }

    core::UserCard info;
};

}  // namespace common
