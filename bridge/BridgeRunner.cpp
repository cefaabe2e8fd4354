#include "bridge/BridgeRunner.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "bridge/HostAddress.h"
#include "engine/UserDefault.h"
#include "host/Host.h"

namespace bridge {
namespace {

using host::BridgeValue;

std::int64_t toWhole(const BridgeValue& v) {
    auto n = v.toNumber();
    // Outside input may hold any number; only values that fit convert.
    if (!n || !std::isfinite(*n) || std::fabs(*n) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(std::trunc(*n));
}

bool toBool(const BridgeValue& v) {
    if (auto b = v.asBool()) return *b;
    if (auto n = v.toNumber()) return *n != 0;
    return v.toText() == "true";
}

BridgeValue convertOne(char type, const BridgeValue& v) {
    switch (type) {
        case 'L':
            return v.toText();
        case 'I':
        case 'J':
            return toWhole(v);
        case 'D':
        case 'F':
            return v.toNumber().value_or(0.0);
        case 'Z':
            return toBool(v);
        default:
            return v;
    }
}

}  // namespace

host::BridgeArgs BridgeRunner::toDescriptorTypes(std::string_view descriptor,
                                                 const host::BridgeArgs& args) {
    host::BridgeArgs out;
    size_t close = descriptor.find(')');
    if (descriptor.empty() || descriptor[0] != '(' || close == std::string_view::npos) return out;
    for (size_t i = 1; i < close; ++i) {
        char type = descriptor[i];
        if (type == 'L') {
            size_t end = descriptor.find(';', i);
            if (end == std::string_view::npos || end > close) break;
            i = end;
        }
        const BridgeValue& arg = out.size() < args.size() ? args[out.size()] : BridgeValue();
        out.push_back(convertOne(type, arg));
    }
    return out;
}

BridgeValue BridgeRunner::android(const AndroidCall& call, const host::BridgeArgs& args) {
    return host::current().callAndroidStatic(std::string(call.classPath), std::string(call.method),
                                             std::string(call.descriptor),
                                             toDescriptorTypes(call.descriptor, args));
}

BridgeValue BridgeRunner::ios(const IosCall& call, const host::BridgeArgs& values) {
    if (!call.withDict)
        return host::current().callIosKelHelp(std::string(call.method), std::nullopt);
    host::BridgeDict dict;
    for (size_t i = 0; i < call.keys.size() && i < values.size(); ++i)
        if (!values[i].isNil()) dict[std::string(call.keys[i])] = values[i];
    return iosDict(call, dict);
}

BridgeValue BridgeRunner::iosDict(const IosCall& call, const host::BridgeDict& dict) {
    return host::current().callIosKelHelp(std::string(call.method), dict);
}

BridgeValue BridgeRunner::windows(const WindowsCall& call, const host::BridgeArgs& args) {
    auto text = [&](size_t i) { return i < args.size() ? args[i].toText() : std::string(); };
    host::NativeHost& h = host::current();
    if (call.object == "MsgManger" && call.method == "getWin32MacAddress")
        return h.getWin32MacAddress();
    // A fresh AesTool per call: the desktop host's cipher keeps no state.
    if (call.object == "AesTool" && call.method == "EncryptionAES")
        return h.EncryptionAES(text(0), text(1));
    if (call.object == "AesTool" && call.method == "DecryptionAES")
        return h.DecryptionAES(text(0), text(1));
    if (call.object == "UserDefault")
        return engine::UserDefault::getInstance().getStringForKey(std::string(call.method), "");
    if (call.object == "socket") {
        auto address = HostAddress::ownHostAddress();
        return address ? BridgeValue(*address) : BridgeValue();
    }
    return h.callWindows(std::string(call.object), std::string(call.method), args);
}

}  // namespace bridge
