#pragma once
// The test settings of the loopback world: res/config/loopback_settings.json
// holds the web hosts as "@WEB@" (HTTPS) or "@WEBHTTP@" (the hosts the
// client asks with http://) and the certificate file as "@CA@", with
// test values of the keys a deployment's host would supply. The test server
// fills them in for its web stand-in and writes the result, with the
// certificate next to it, for the run script and the tests, which hand each
// value to the client as its host setting (HALL_SETTING_<KEY>).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/web/WebStandIn.h"

namespace tools {

class LoopbackSettings {
  public:
    using Values = std::map<std::string, std::string>;

    static std::string templatePath();

    // Values of the template with the placeholders filled; nothing when the
    // template is missing or not an object of texts.
    static std::optional<Values> resolve(const std::string& templateFile,
                                         const std::string& webHost, const std::string& plainHost,
                                         const std::string& caFile);

    // Writes the certificate to <out>.ca.pem and the filled settings to
    // `out`. false (logged) when a file cannot be written.
    static bool write(const std::string& templateFile, const WebStandIn& web,
                      const std::string& out);

    // The settings as the client's environment: "HALL_SETTING_<KEY>=value"
    // (keys starting with "_" are notes, not settings).
    static std::vector<std::string> environment(const Values& values);
    static std::optional<Values> load(const std::string& file);

    // The signing key of the template and the desktop host's body cipher of
    // its config (res/config/desktop.json), for the stand-in's sign check;
    // nothing (logged) when either is missing.
    static std::optional<WebStandIn::PhoneApiKeys> phoneApiKeys(const std::string& templateFile);
};

}  // namespace tools
