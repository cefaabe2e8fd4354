#pragma once
// The call descriptions of the `help` bridge: for each wrapper, the static
// method of an Android host class it calls (class path, method, JNI type
// descriptor), the class method of the iOS class KelHelp (method and the
// keys of its one dictionary), the desktop object it uses, and what it
// answers on a platform it makes no host call on. The wrappers run their
// calls from this table only, so the table is the one place where a class,
// method, descriptor or key is written.
#include <optional>
#include <string_view>
#include <vector>

#include "host/BridgeValue.h"

namespace bridge {

// Android host classes, as the bridge names them.
namespace android {
inline constexpr std::string_view GameHelper = "org/mosakit/cpp/GameHelper";
inline constexpr std::string_view AppActivity = "org/mosakit/cpp/AppActivity";
inline constexpr std::string_view WebActivity = "org/mosakit/cpp/WebActivity";
inline constexpr std::string_view DesUtil = "org/mosakit/cpp/DesUtil";
inline constexpr std::string_view AesUtil = "org/mosakit/cpp/AesUtil";
inline constexpr std::string_view Main = "org/sdkbrimo/cpp/Main";
inline constexpr std::string_view ThirdSdk = "org/sdkbrimo/cpp/ThirdSdk";
// The engine's own support class on Android (the plain system dialog).
inline constexpr std::string_view EngineHelper = "org/mosakit/engine/EngineHelper";
}  // namespace android

struct AndroidCall {
    std::string_view classPath;
    std::string_view method;
    std::string_view descriptor;  // e.g. "(Ljava/lang/String;II)V"
};

struct IosCall {
    std::string_view method;
    // The dictionary's keys, in the order of the values a wrapper passes.
    std::vector<std::string_view> keys;
    // false: the call takes no dictionary at all (keys is then empty);
    // true with no keys: an empty dictionary.
    bool withDict = false;
};

// A desktop object and its method. Objects that are no host object name
// where the answer comes from instead: "UserDefault" (the method is the
// key-value store's key) and "socket" (the host-name lookup).
struct WindowsCall {
    std::string_view object;
    std::string_view method;
};

struct HelpCall {
    std::string_view wrapper;
    // Empty for the wrapper's main call; names a further or alternative
    // call of the same wrapper ("refresh", "online", "pushElement(int)").
    std::string_view variant;
    std::optional<AndroidCall> android;
    std::optional<IosCall> ios;
    std::optional<WindowsCall> windows;
    // The answer on a platform without a call of this description. Android
    // without a call always answers nothing.
    host::BridgeValue iosAnswer;
    host::BridgeValue windowsAnswer;
    host::BridgeValue otherAnswer;
};

class HelpCallTable {
  public:
    // Every description, in the order of the bridge's families.
    static const std::vector<HelpCall>& all();
    // The description of a wrapper's call. Throws std::logic_error for a
    // name that is not in the table (a programming error).
    static const HelpCall& find(std::string_view wrapper, std::string_view variant = {});
};

}  // namespace bridge
