/*
 * Sends a signed request to the web API by POST or GET and hands the decoded reply to the caller's
 * callback. The request is fully built before it goes out, and the completion closure carries the
 * address, format and callback to the reply handling. There the body is checked for success, for
 * content and for its format, in that order. The callback runs only for a decoded reply or a blank
 * one, so callers cannot count on it after each call.
 */
#include "core/sendMyHttpReq.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "core/App.h"
#include "core/GlobalFunWebRoots.h"
#include "core/TipSink.h"
#include "core/WebApiCipher.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace core {
namespace {

constexpr const char* kNetworkTip = "网络异常，请您稍后再试";
constexpr const char* kBlankBody = "返回的json 数据是空";

// An empty body counts as blank too, since all_of is true for no characters. The unsigned char
// parameter matters because isspace is undefined for negative values, which UTF-8 bytes can give.
bool isBlank(const std::string& body) {
    return std::all_of(body.begin(), body.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<WebApiReply> decode(const std::string& body, bool xml) {
    if (xml) {
        auto document = std::make_shared<pugi::xml_document>();
        // The second test rejects input that parses but has no root element.
        if (!document->load_buffer(body.data(), body.size()) || !document->document_element())
            return std::nullopt;
        return WebApiReply::fromXml(std::move(document));
    }
    // With exceptions turned off, invalid text gives a discarded value, which the object test
    // below rejects together with arrays and plain values.
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    // Callers read fields of the reply at once: only an object will do.
    if (!parsed.is_object()) return std::nullopt;
    return WebApiReply::fromJson(std::move(parsed));
}

void answer(const engine::HttpResponse& response, const std::string& address, bool xml,
            const WebApiCallback& callback) {
    // A failed transfer or any status but 200 ends here, with neither callback nor tip.
    if (!response.succeed || response.responseCode != 200) return;
    if (isBlank(response.body)) {
        if (callback) callback(WebApiReply::failure(kBlankBody));
        return;
    }
    auto reply = decode(response.body, xml);
    if (!reply) {
        engine::logLine("sendMyHttpReq %s: the reply is no %s", address.c_str(),
                        xml ? "XML document" : "JSON object");
        // Nobody waits for a request sent without a callback.
        if (callback) TipSink::get().tip(kNetworkTip, 1);
        return;
    }
    if (callback) callback(*reply);
}

}  // namespace

int webApiMode() {
    const auto& mode = App::get().globals().TEST_MODE;
    // An unset TEST_MODE, or one that does not read as the number 1, gives mode 0.
    return mode && Value(*mode).toNumber() == 1.0 ? 1 : 0;
}

void sendMyHttpReq(const std::string& action, const SignedApiRequest& request,
                   const std::string& method, WebApiCallback callback, const std::string& format) {
    sendMyHttpReqTo(getBrimoApiURL(webApiMode()), action, request, method, std::move(callback),
                    format);
}

void sendMyHttpReqTo(const std::string& root, const std::string& action,
                     const SignedApiRequest& request, const std::string& method,
                     WebApiCallback callback, const std::string& format) {
    // Nothing is put between root and "action=", so the root must already end where a parameter
    // can begin.
    const std::string address = root + "action=" + action;
    const bool xml = format == "xml";
    engine::HttpRequest http;
    if (method == "POST") {
        // POST carries the parameters enciphered in the body and only the action in the address.
        // If enciphering fails, nothing is sent and the callback does not run.
        auto cipher = WebApiCipher::get().encipher(request.queryText());
        if (!cipher) {
            TipSink::get().tip(kNetworkTip, 1);
            return;
        }
        http.method = engine::HttpRequest::Method::Post;
        http.url = address;
        http.body = std::move(*cipher);
    } else if (method == "GET") {
        http.method = engine::HttpRequest::Method::Get;
        http.url = address + "&" + request.queryText();
    } else {
        engine::logLine("sendMyHttpReq %s: method \"%s\" is not offered", address.c_str(),
                        method.c_str());
        return;
    }
    // Logs the address rather than http.url, which keeps the parameters of a GET out of the log.
    engine::logLine("sendMyHttpReq %s %s", method.c_str(), address.c_str());
    http.onComplete = [address, xml,
                       callback = std::move(callback)](const engine::HttpResponse& response) {
        answer(response, address, xml, callback);
    };
    engine::HttpClient::getInstance().send(std::move(http));
}

}  // namespace core
