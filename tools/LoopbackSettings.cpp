#include "tools/LoopbackSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "host/DesktopSettings.h"
#include "tools/web/WebStandIn.h"

namespace tools {
namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string LoopbackSettings::templatePath() {
    return std::string(HALL_RES_DIR) + "/config/loopback_settings.json";
}

std::optional<LoopbackSettings::Values> LoopbackSettings::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::logLine("loopback settings: no JSON object in %s", file.c_str());
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            engine::logLine("loopback settings: \"%s\" is not a text", key.c_str());
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

std::optional<LoopbackSettings::Values> LoopbackSettings::resolve(const std::string& templateFile,
                                                                  const std::string& webHost,
                                                                  const std::string& plainHost,
                                                                  const std::string& caFile) {
    auto values = load(templateFile);
    if (!values) return std::nullopt;
    for (auto& [key, value] : *values) {
        replaceAll(value, "@WEBHTTP@", plainHost);
        replaceAll(value, "@WEB@", webHost);
        replaceAll(value, "@CA@", caFile);
    }
    return values;
}

bool LoopbackSettings::write(const std::string& templateFile, const WebStandIn& web,
                             const std::string& out) {
    const std::string caFile = out + ".ca.pem";
    auto values = resolve(templateFile, web.host(), web.plainHost(), caFile);
    if (!values) return false;
    std::ofstream ca(caFile, std::ios::binary | std::ios::trunc);
    ca << web.certificatePem();
    nlohmann::json doc(*values);
    std::ofstream settings(out, std::ios::binary | std::ios::trunc);
    settings << doc.dump(2) << "\n";
    if (!ca || !settings) {
        engine::logLine("loopback settings: cannot write %s", out.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> LoopbackSettings::environment(const Values& values) {
    std::vector<std::string> env;
    for (const auto& [key, value] : values) {
        if (!key.empty() && key[0] == '_') continue;
        env.push_back(host::DesktopSettings::environmentName(key) + "=" + value);
    }
    return env;
}

std::optional<WebStandIn::PhoneApiKeys> LoopbackSettings::phoneApiKeys(
    const std::string& templateFile) {
    const auto values = load(templateFile);
    std::ifstream in(std::string(HALL_RES_DIR) + "/config/desktop.json", std::ios::binary);
    const nlohmann::json desktop = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json settings =
        desktop.is_object() ? desktop.value("settings", nlohmann::json()) : nlohmann::json();
    auto text = [&](const char* key) {
        const auto it = settings.is_object() ? settings.find(key) : settings.end();
        return settings.is_object() && it != settings.end() && it->is_string()
                   ? it->get<std::string>()
                   : std::string();
    };
    WebStandIn::PhoneApiKeys keys;
    if (values && values->count("phone_api_sign_key"))
        keys.signKey = values->at("phone_api_sign_key");
    keys.desKey = text("desktop_des_key");
    keys.desIv = text("desktop_des_iv");
    if (keys.signKey.empty() || keys.desKey.empty() || keys.desIv.empty()) {
        engine::logText("loopback settings: no phone web-API keys for the sign check");
        return std::nullopt;
    }
    return keys;
}

}  // namespace tools
