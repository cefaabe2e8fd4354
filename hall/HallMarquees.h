#pragma once
// The hall main screen's four marquee bars: the plain bar "marqueetxt" of
// the server's roll messages (with the periodic ones saved from earlier
// stays as its defaults) and the three rich bars "marqueetxt1" to
// "marqueetxt3" of the rich tips, by the tip's type. The bars hang on the
// screen above its other children.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace bs::client {
class RollMessage;
}

namespace hall {

class MarqueeText;
class MarqueeText1;
class MarqueeText2;
class MarqueeText3;
struct RollRecord;

class HallMarquees {
  public:
    // The roll messages of the last stay; the periodic ones stay the bar's
    // defaults.
    static constexpr const char* kLocalRollFile = "local_roll_msgs.txt";

    // Makes the four bars on the screen and queues the saved roll messages.
    void addMarquees(engine::Node& screen);
    void addRollMsg(const bs::client::RollMessage& msg);
    // A rich tip {type, rich_tips, show_area}.
    void addRollMsgRichText(const nlohmann::json& payload);
    // The records of the saved roll-message file, one record per line.
    static std::vector<RollRecord> readRollMsgs(const std::string& text);
    // Queues the saved roll messages on the plain bar.
    void loadSavedRollMsgs();
    void default_rollMsg();
    // Hides rich bar n, or all three for 0.
    void HideMarqueeText(int n);

    const std::shared_ptr<MarqueeText>& marquee() const { return marqueetxt; }
    const std::shared_ptr<MarqueeText1>& marquee1() const { return marqueetxt1; }
    const std::shared_ptr<MarqueeText2>& marquee2() const { return marqueetxt2; }
    const std::shared_ptr<MarqueeText3>& marquee3() const { return marqueetxt3; }

  private:
    std::shared_ptr<MarqueeText> marqueetxt;
    std::shared_ptr<MarqueeText1> marqueetxt1;
    std::shared_ptr<MarqueeText2> marqueetxt2;
    std::shared_ptr<MarqueeText3> marqueetxt3;
};

}  // namespace hall
