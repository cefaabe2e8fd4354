#pragma once
// What the hub's web calls share: the common fields of the phone web API
// (user id, password hash, device id, channel halves, version), the few
// device values the bridge gives, and the transport of the bodies the hub
// builds itself. Each value is read when it is asked for.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/HttpResponse.h"

namespace hub {

class DataTransWebCommon {
  public:
    using Completion = std::function<void(const engine::HttpResponse& response)>;

    static int64_t userId();
    // "login_pass" of the login reply in the form the web API takes.
    static std::string password();
    static std::string guid();
    static std::string version();
    static std::string osVersion();
    // The halves of the channel id split at "-".
    static std::string unionId();
    static std::string siteId();
    // The Tarn edition (Global_ENABLE_TARNDDZ is 1 as a number).
    static bool isTarn();

    // Enciphers the plain body through the host (the platform's DES) and
    // posts the cipher text as the whole body. False, with nothing sent,
    // when no cipher text came back. `action` names the request in the log.
    static bool post(const std::string& url, const std::string& action, const std::string& plain,
                     Completion onComplete);
    // Posts a cipher text made by the caller.
    static void postCipher(const std::string& url, const std::string& action, std::string cipher,
                           Completion onComplete);
    // A GET of the URL; `action` names it in the log.
    static void get(const std::string& url, const std::string& action, Completion onComplete);
    // The cipher text of the plain body on this platform; empty when none.
    static std::string encipher(const std::string& plain);

    // The hub's tip box with one OK button, and its toast.
    static void tip(const std::string& text);
    static void toast(const std::string& text);

    // The bridge's stored public address of the device.
    static void setPhoneIP(const std::string& address);
    // The bridge's invite share (iOS only acts on it).
    static void inviteShare(const std::string& platform, const std::string& title,
                            const std::string& text, const std::string& type,
                            const std::string& thumb, const std::string& param,
                            const std::string& backType);
};

}  // namespace hub
