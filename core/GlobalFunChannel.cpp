#include "core/GlobalFunChannel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/App.h"
#include "core/HelpHooks.h"
#include "core/Value.h"
#include "core/olvOtherConfig.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace core {
namespace {

constexpr std::array<std::string_view, 5> kAppStoreChannels = {"173-2", "173-999", "155-100",
                                                               "173-0", "155-722"};

std::string storedCustomChannel() {
    return engine::UserDefault::getInstance().getStringForKey("custom_channel", "");
}

}  // namespace

std::string getAppChannel() {
    const Globals& g = App::get().globals();
    if (g.isAndroid()) {
        std::string channel = storedCustomChannel();
        if (channel.empty()) channel = HelpHooks::get().customChannel();
        if (channel.empty()) channel = HelpHooks::get().packagedChannel();
        return channel;
    }
    if (g.isIOS()) return g.CHANNEL_IOS.value_or("");
    if (g.isWindows()) {
        std::string channel = storedCustomChannel();
        return channel.empty() ? "213-2" : channel;
    }
    return "164-2";
}

bool IsPGChannel() {
    const auto& channel = App::get().globals().CHANNEL_IOS;
    if (!channel) return false;
    return std::find(kAppStoreChannels.begin(), kAppStoreChannels.end(), *channel) !=
           kAppStoreChannels.end();
}

bool IsAppStoreChannel() { return IsPGChannel(); }

bool IsBaiDuChannel() {
    std::string channel = getAppChannel();
    // The union id is the first piece before "-"; without any piece the
    // channel counts as the first search-portal channel.
    std::string unionId = channel.empty() ? "128" : channel.substr(0, channel.find('-'));
    auto union_ = Value(unionId).toNumber();
    if (!union_) return false;
    for (const std::string& id : olvOtherConfig::get().global_baidu_channel)
        if (Value(id).toNumber() == union_) return true;
    return false;
}

int getU8CheckState() {
    const std::string text =
        engine::UserDefault::getInstance().getStringForKey("u8_check_state", "0");
    // Read on hall messages: the usual one-digit state needs no numeral parse.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    auto state = Value(text).toInteger();
    return state ? static_cast<int>(*state) : 0;
}

bool DeviceIsIphoneX() {
    engine::Size frame = engine::Director::getInstance().getFrameSize();
    engine::logLine("frame size: %.0f x %.0f", frame.width, frame.height);
    auto is = [&](float w, float h) {
        return (frame.width == w && frame.height == h) || (frame.width == h && frame.height == w);
    };
    return is(2436, 1125) || is(1624, 750);
}

bool DeviceIsAdapter() {
    const Globals& g = App::get().globals();
    if (g.isAndroid()) {
        engine::Size frame = engine::Director::getInstance().getFrameSize();
        if (frame.width <= 0 || frame.height <= 0) return false;  // no view yet
        return static_cast<double>(frame.width) / frame.height >= 2.0;
    }
    if (g.isIOS()) return DeviceIsIphoneX();
    return false;
}

int getTheTargetGameKind(int gameKind) {
    switch (gameKind) {
        case 501:
        case 502:
        case 505:
        case 518:
        case 523:
        case 524:
            return 518;
        case 519:
        case 555:
            return 519;
        case 722:
        case 728:
        case 732:
        case 1002:
            return 722;
        case 729:
            return 108;
        default:
            return gameKind;
    }
}

bool isStoreReview() { return HelpHooks::get().storeReviewState() == 1; }

bool isChannelReview() { return getU8CheckState() == 1; }

bool isHostReviewFlag() {
    return App::get().globals().ShenHeState == std::optional<std::string>("1");
}

bool isAnyReview() { return isStoreReview() || isChannelReview() || isHostReviewFlag(); }

}  // namespace core
