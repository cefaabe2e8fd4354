#pragma once
// What a FakeHost answers. A test fills in the parts its case needs; every
// part left alone gives the "host has nothing" answer shown beside it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/render/QrCode.h"
#include "host/BridgeValue.h"
#include "host/NativeHost.h"

namespace host {

struct FakeHostScript {
    using TextCipher = std::function<std::optional<std::string>(const std::string& text)>;
    using KeyCipher = std::function<std::string(const std::string& text, const std::string& key)>;
    using ClassMethod = std::pair<std::string, std::string>;

    std::map<std::string, std::string> channelDefs;  // getChannelDef; missing key: nothing
    std::map<std::string, std::string> settings;     // setting; missing key: nothing
    std::int64_t userId = 0;                         // getUserID
    std::string loginReply;                          // getUserInfo (serialized bytes)
    int publishMode = 1;                             // ChangeUsePublishMode
    std::set<OptionalOp> offered;                    // offers(); none by default

    TextCipher desStr;     // getDesStr; unset: nothing
    TextCipher desWebStr;  // getDesWebStr; unset: nothing
    KeyCipher aesEncrypt;  // EncryptionAES; unset: empty text
    KeyCipher aesDecrypt;  // DecryptionAES; unset: empty text
    std::function<std::string(const std::string& path)> gbkPath;  // TGBK; unset: path unchanged

    std::string macAddress;                        // getWin32MacAddress
    int millisecond = 0;                           // getMillisecond
    engine::render::QrCode qrCode;                 // getQRCode, for any URL; unset: empty code
    std::optional<std::string> itEventServerInfo;  // only while offered
    std::optional<std::int64_t> itEventStartTime;  // only while offered
    std::optional<std::int64_t> itEventEndTime;    // only while offered

    // Bridge answers; a call without one answers nil.
    std::map<ClassMethod, BridgeValue> androidAnswers;  // (class path, method)
    std::map<std::string, BridgeValue> iosAnswers;      // KelHelp method
    std::map<ClassMethod, BridgeValue> windowsAnswers;  // (object, method)
};

}  // namespace host
