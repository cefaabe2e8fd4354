#pragma once
// The resend countdown of an SMS-code button. The dialog posts the code
// request ("sendmessage") with its own fields through here; a new timer node
// joins the button for each request, and the reply's `Seconds` starts it:
// the countdown caption reads "<n>s后重新发送" and drops by one every second,
// the button is disabled while counting and enabled again one tick after 0.
// Pressing again before the reply sends another request with its own timer.
//
// Two caption styles exist: a pair of labels (the idle caption hidden and
// the countdown caption shown while counting, the button disabled from the
// first tick on), and one label whose text changes (the button disabled as
// the count starts, the caption back to its idle text at the end).
#include <memory>
#include <optional>
#include <string>

#include "core/SignedApiRequest.h"
#include "core/WebApiReply.h"
#include "engine/Node.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

namespace common {

class SmsCountdown {
  public:
    static constexpr const char* kAction = "sendmessage";
    static constexpr const char* kSuffix = "s后重新发送";
    static constexpr const char* kTimerKey = "sms_countdown";

    struct Captions {
        // Pair style: shown when idle, hidden while counting.
        engine::NodePtr idle;
        // The label that shows the count (the only one in the single style).
        std::shared_ptr<engine::ui::Text> countdown;
        // Single style: the text the label takes back when the count ends.
        std::optional<std::string> idleText;
    };

    // Posts the request. A reply without `Seconds` counts `whenMissing`
    // seconds when given; a count of 0 or less starts nothing, and so does
    // one beyond the longest a reply may ask for (SmsCodeSender::kMaxSeconds),
    // with a log line.
    static void send(const std::shared_ptr<engine::ui::Widget>& button, Captions captions,
                     core::SignedApiRequest fields,
                     std::optional<long long> whenMissing = std::nullopt);

    // `Seconds` of a reply as a whole number; nothing when it is absent or
    // not a number. A value beyond the longest countdown comes back as one
    // second past it.
    static std::optional<long long> secondsOf(const core::WebApiReply& reply);
};

}  // namespace common
