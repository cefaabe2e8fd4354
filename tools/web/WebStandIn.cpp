#include "tools/web/WebStandIn.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "tools/web/SelfSignedCert.h"

namespace tools {
namespace {

using nlohmann::json;

// The hall resources the stand-in publishes: the client ships with these.
constexpr const char* kHallVersion = "1";
// Sent as the version of a game key for which no update has been offered.
constexpr const char* kNoGamePackage = "0";

// The phone web API's answers by action: what a server answers a player
// with nothing pending (no notice, no reward, no new-player package).
const std::map<std::string, json>& apiAnswers() {
    // Built on the first call and only read afterwards, so handler threads can share it without
    // the mutex.
    static const std::map<std::string, json> answers{
        {"Gameischecknew", {{"Result", 10000}, {"Message", ""}, {"isCheck", 0}}},
        {"getnoticenew", {{"Result", 10000}, {"Message", ""}, {"NoticeArray", json::array()}}},
        {"getistakereward", {{"Result", 10000}, {"Message", ""}, {"Istake", 0}}},
        {"synredpackage", {{"Result", 10000}, {"Message", ""}, {"RedPackage", 0}}},
        {"issetprotectorpbind", {{"Result", 10000}, {"Message", ""}, {"IsPhoneBind", 0}}},
        {"iscertification", {{"Result", 10000}, {"Message", ""}, {"IsCertification", 1}}},
        {"newregpackage", {{"Result", 10001}, {"Message", ""}}},
        {"syngamehall",
         {{"Result", 10000},
          {"Message", ""},
          {"nChargeGiftCount", 0},
          {"IsBuyMatchPackageCount", 0}}},
        {"checkgameupdate", {{"Result", 10001}, {"Message", ""}}},
    };
    return answers;
}

// The flash-sale list is XML: a head whose Result says success, then a list
// with nothing on sale.
constexpr const char* kNoFlashSale =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><head Result=\"10000\"/><list/></root>";

// The recharge item lists are XML: a result element, then an empty list.
constexpr const char* kNoPayItems =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><result>1</result><items/></root>";

// Fields an action sends outside its sign.
const std::map<std::string, std::set<std::string>>& unsignedFields() {
    // signAccepted() leaves these fields out of the text it hashes; a sign computed over them as
    // well would not match.
    static const std::map<std::string, std::set<std::string>> fields{
        {"syngamehall", {"gameid"}},
        {"userreceivejb", {"type"}},
    };
    return fields;
}

// The actions of the payment flow that sign a fixed order of fields.
const std::map<std::string, std::vector<std::string>>& fixedSignOrders() {
    // The order within each list is the order of signing. For payrequestnew it differs from the
    // sorted order used elsewhere, which would give PayType, ProID, Rmb, UserID.
    static const std::map<std::string, std::vector<std::string>> orders{
        {"payrequestnew", {"UserID", "PayType", "Rmb", "ProID"}},
        {"wxpayrequestnew", {"gameid", "ordernum", "rmb", "userid"}},
    };
    return orders;
}

// "a=1&b=2" as pairs, values as they arrived (still encoded).
std::map<std::string, std::string> wirePairs(const std::string& text) {
    // Only the first '=' splits a pair, so a value may contain more of them. Empty pieces are
    // skipped, a name without '=' gets an empty value and a repeated name keeps its last value:
    // "a=1&&b=2&c" gives a="1", b="2", c="". The map also sorts by name, which signAccepted()
    // relies on.
    std::map<std::string, std::string> pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (!pair.empty())
            pairs[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        start = end + 1;
    }
    return pairs;
}
// The user centre's score-rank page, posted its enciphered query.
constexpr const char* kScoreRankPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>积分排行</title></head>"
    "<body><h1>积分排行</h1><p>暂无排名</p></body></html>";

void answerJson(httplib::Response& response, const json& body) {
    response.status = 200;
    response.set_content(body.dump(), "application/json; charset=utf-8");
}

void answerText(httplib::Response& response, const std::string& body, const char* type) {
    response.status = 200;
    response.set_content(body, type);
}

}  // namespace

// Constructor and destructor are compiled here, where the types behind the unique_ptr members are
// complete.
WebStandIn::WebStandIn() = default;

// Destroying a std::thread that is still joinable would end the process, so the listeners are
// stopped and joined first.
WebStandIn::~WebStandIn() { stop(); }

// Port 0 lets the system choose the HTTPS port; the plain HTTP port is chosen that way in every
// case. A call while running returns true and ignores the port given. On failure both servers are
// gone again, so start() can be called anew.
bool WebStandIn::start(int port) {
    if (server_) return true;
    cert_ = SelfSignedCert::make();
    if (!cert_) {
        engine::logLine("web stand-in: no certificate could be made");
        return false;
    }
    server_ = std::make_unique<httplib::SSLServer>(cert_->cert(), cert_->key());
    if (!server_->is_valid()) {
        engine::logLine("web stand-in: the TLS server could not be set up");
        server_.reset();
        return false;
    }
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        route(request, response);
    };
    plain_ = std::make_unique<httplib::Server>();
    // The cast gives both elements the base type, which the braced list needs. The pattern ".*"
    // takes every path, so unknown ones also reach route() and get recorded.
    for (httplib::Server* server : {static_cast<httplib::Server*>(server_.get()), plain_.get()}) {
        server->Get(".*", handler);
        server->Post(".*", handler);
    }
    // Both sockets are bound before a thread starts, so a port in use is reported by the return
    // value and the port numbers are known when start() returns.
    plainPort_ = plain_->bind_to_any_port("127.0.0.1");
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        // bind_to_port gives only a bool; -1 stands for failure here, as it does with
        // bind_to_any_port, so one check covers both.
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0 || plainPort_ <= 0) {
        engine::logLine("web stand-in: cannot listen on 127.0.0.1:%d", port);
        server_.reset();
        plain_.reset();
        return false;
    }
    // listen_after_bind blocks until its server is stopped, so each listener needs a thread of its
    // own.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    plainThread_ = std::thread([this] { plain_->listen_after_bind(); });
    // stop() only ends an accept loop that runs: one stopped before its
    // loop began would wait for ever at the join.
    while (!server_->is_running() || !plain_->is_running()) std::this_thread::yield();
    engine::logLine("web stand-in: listening on 127.0.0.1:%d (https) and 127.0.0.1:%d (http)",
                    port_, plainPort_);
    return true;
}

void WebStandIn::stop() {
    // A null server_ means not running, which makes a second stop() harmless, such as the
    // destructor's after an explicit call.
    if (!server_) return;
    server_->stop();
    plain_->stop();
    if (thread_.joinable()) thread_.join();
    if (plainThread_.joinable()) plainThread_.join();
    // The threads use these objects until they are joined, so the reset must come after the joins.
    server_.reset();
    plain_.reset();
}

std::string WebStandIn::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string WebStandIn::plainHost() const { return "127.0.0.1:" + std::to_string(plainPort_); }

// Empty until start() has made a certificate. stop() keeps cert_, so the text can still be read
// afterwards; the next start() that gets as far as making one replaces it.
std::string WebStandIn::certificatePem() const { return cert_ ? cert_->certificatePem() : ""; }

// A second offer for the same key replaces the first. Version and bytes change together under the
// lock, so one request cannot see a mix of the two.
void WebStandIn::offerGameUpdate(int zipKey, int version, std::string zipBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    updates_[zipKey] = Update{version, std::move(zipBytes)};
}

void WebStandIn::offerHallUpdate(int version, std::string zipBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    hallUpdate_ = Update{version, std::move(zipBytes)};
}

// One map serves two kinds of key: the bare action name for /do.aspx, and the whole path, such as
// "/v1/x", for the user centre. An entry for an action goes before the built-in answer.
void WebStandIn::answer(const std::string& action, std::string body, std::string contentType) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[action] = Answer{std::move(body), std::move(contentType)};
}

// Returns a copy, so the caller can walk it while handlers go on appending.
std::vector<WebStandIn::Seen> WebStandIn::seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

// Until this has been called, signAccepted() accepts every request.
void WebStandIn::checkPhoneApiSigns(PhoneApiKeys keys) {
    std::lock_guard<std::mutex> lock(mutex_);
    phoneKeys_ = std::move(keys);
}

// Recomputes the sign as the MD5 of the joined field values followed by the sign key. A POST
// carries its fields in a body that is base64 over DES-CBC, other methods in the query string. The
// keys are copied out first so that the mutex is not held during the cryptography.
bool WebStandIn::signAccepted(const httplib::Request& request, const std::string& action) const {
    std::optional<PhoneApiKeys> keys;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        keys = phoneKeys_;
    }
    if (!keys) return true;
    std::string text;
    if (request.method == "POST") {
        const auto raw = engine::crypto::base64Decode(request.body);
        const auto plain = raw ? engine::crypto::desDecrypt(engine::crypto::BlockMode::Cbc,
                                                            keys->desKey, keys->desIv, *raw)
                               : std::nullopt;
        if (!plain) return true;  // not a body of the desktop host's cipher
        text = *plain;
    } else {
        // The raw target is used because httplib's parsed parameters are already decoded, while
        // the sign covers the values as sent.
        const size_t mark = request.target.find('?');
        if (mark != std::string::npos) text = request.target.substr(mark + 1);
    }
    auto pairs = wirePairs(text);
    const auto sign = pairs.find("sign");
    if (sign == pairs.end()) return true;  // an unsigned action
    std::string base;
    if (auto fixed = fixedSignOrders().find(action); fixed != fixedSignOrders().end()) {
        // A missing field counts as empty: operator[] inserts it, and inserting into a std::map
        // leaves the iterator sign valid.
        for (const std::string& name : fixed->second) base += pairs[name];
        return engine::crypto::md5Hex(base + keys->signKey) == sign->second;
    }
    const auto skip = unsignedFields().find(action);
    // Values are joined in the order of their names. "action=x&userid=7&gameid=5" gives "57"; with
    // action syngamehall, whose gameid is unsigned, it gives "7".
    for (const auto& [name, value] : pairs) {
        if (name == "sign" || name == "action") continue;
        if (skip != unsignedFields().end() && skip->second.count(name)) continue;
        base += value;
    }
    return engine::crypto::md5Hex(base + keys->signKey) == sign->second;
}

void WebStandIn::record(const httplib::Request& request, int status, bool badSign) {
    const std::string action = request.has_param("action") ? request.get_param_value("action") : "";
    engine::logLine("web stand-in: %s %s%s%s -> %d", request.method.c_str(), request.path.c_str(),
                    action.empty() ? "" : " action=", action.c_str(), status);
    // Logging and hashing are done before the lock is taken. The list keeps a digest of the body,
    // not the body itself.
    const std::string digest = request.body.empty() ? "" : engine::crypto::sha256Hex(request.body);
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back({request.method, request.path, action, status, badSign, digest});
}

void WebStandIn::route(const httplib::Request& request, httplib::Response& response) {
    // 404 is the starting point: the answer helpers set 200, and a branch that finds nothing just
    // returns. An unknown action, for example, falls through to routeHallStartUp() and stays 404.
    response.status = 404;
    const std::string& path = request.path;
    // The phone web API: /do.aspx?action=<name>.
    if ((path == "/do.aspx" || path == "/userInfo.aspx") &&
        !signAccepted(request,
                      request.has_param("action") ? request.get_param_value("action") : "")) {
        response.status = 403;
        // The true marks the entry as refused for its sign, which sets it apart in seen().
        record(request, response.status, true);
        return;
    }
    if (path == "/do.aspx") {
        const std::string action =
            request.has_param("action") ? request.get_param_value("action") : "";
        // The answer is copied out in a short scope, because record() below takes the same mutex
        // and would block for ever if it were still held.
        std::optional<Answer> given;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = answers_.find(action); it != answers_.end()) given = it->second;
        }
        if (given) {
            answerText(response, given->body, given->contentType.c_str());
        } else if (action == "getpayitemnew" || action == "getpayitemnew2") {
            answerText(response, kNoPayItems, "text/xml; charset=utf-8");
        } else if (action == "getpanicbuyinglist") {
            answerText(response, kNoFlashSale, "text/xml; charset=utf-8");
        } else if (auto it = apiAnswers().find(action); it != apiAnswers().end()) {
            answerJson(response, it->second);
        } else {
            routeHallStartUp(action, response);
        }
    } else if (path == "/userInfo.aspx") {
        // The hub reads the card fields, the personal centre the profile.
        answerJson(response, {{"Result", 10000},
                              {"IsReceiveWeekCard", 0},
                              {"WeekCardLevel", 0},
                              {"Monthcardlevel", 0},
                              {"WeekCardDate", ""},
                              {"Nickname", "loopback"},
                              {"Gameid", 100001},
                              {"GoldEgg", 0},
                              {"GamePoint", 0},
                              {"Level", 1},
                              {"Experience", 0},
                              {"ExperienceNext", 100},
                              {"IsReceivemonthcard", 0},
                              {"Vip", 0},
                              {"Monthcarddate", ""},
                              {"MemberOverdate", ""}});
    } else if (path == "/center.aspx") {
        // The page reads its query from the body only: a visit without one
        // is refused, as the user centre refuses it.
        if (request.method == "POST" && !request.body.empty())
            answerText(response, kScoreRankPage, "text/html; charset=utf-8");
        else
            response.status = 400;
    } else if (path == "/ip") {
        answerText(response, "127.0.0.1\n", "text/plain");
    } else if (path.rfind("/v1/", 0) == 0) {
        // These answers are looked up by the whole path, not by an action.
        std::optional<Answer> given;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = answers_.find(path); it != answers_.end()) given = it->second;
        }
        // The user centre: success with nothing to tell, unless told.
        if (given)
            answerText(response, given->body, given->contentType.c_str());
        else
            answerJson(response, {{"code", "10000"}, {"msg", ""}, {"data", json::object()}});
    } else {
        routeDownload(path, response);
    }
    record(request, response.status);
}

// The hall's entry asks for the bag goods (the lucky-bag prizes are looked
// up in them): a successful head and an empty list.
void WebStandIn::routeHallStartUp(const std::string& action, httplib::Response& response) {
    if (action == "getgoodstabs")
        answerText(response,
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><head Result=\"10000\"/>"
                   "<list/></root>",
                   "text/xml; charset=utf-8");
}

// Hot update under the hall web root: /matchhall/<time>/<file>.
void WebStandIn::routeDownload(const std::string& path, httplib::Response& response) {
    // The name class has no slash, so deeper paths do not match and stay 404.
    // "/matchhall/123/game12.zip" yields the name "game12.zip".
    static const std::regex file(R"(^/matchhall/[0-9]+/([A-Za-z0-9_.]+)$)");
    std::smatch match;
    if (!std::regex_match(path, match, file)) return;
    const std::string name = match[1];
    if (name == "hallRes_new_version_pc.php" || name == "hallRes_new_version.php" ||
        name == "hallmjResPG104_version.php") {
        std::lock_guard<std::mutex> lock(mutex_);
        answerText(response, hallUpdate_ ? std::to_string(hallUpdate_->version) : kHallVersion,
                   "text/plain");
        return;
    }
    static const std::regex hallPackage(
        R"(^(hallRes_new_pc|hallRes_new|hallmjResPG104)\.zip(\.sha256)?$)");
    std::smatch hall;
    if (std::regex_match(name, hall, hallPackage)) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Without an offered hall update the package stays 404, although the version files above
        // still answer with kHallVersion.
        if (!hallUpdate_) return;
        // The second group matches only when the checksum file is asked for. Its answer is the
        // digest, two spaces and the zip's name, the line sha256sum prints. All three package
        // names serve the same bytes.
        if (hall[2].matched) {
            answerText(
                response,
                engine::crypto::sha256Hex(hallUpdate_->zip) + "  " + hall[1].str() + ".zip\n",
                "text/plain");
        } else {
            answerText(response, hallUpdate_->zip, "application/zip");
        }
        return;
    }
    // At most six digits keep std::stoi below well within an int; leading zeros drop out, so 007
    // looks up key 7.
    static const std::regex version(R"(^gameversion([0-9]{1,6})\.php$)");
    static const std::regex package(R"(^game([0-9]{1,6})\.zip(\.sha256)?$)");
    std::smatch parts;
    // Held to the end of the function, since the iterators and the zip they lead to belong to
    // updates_, which offerGameUpdate() may change from another thread.
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::regex_match(name, parts, version)) {
        auto it = updates_.find(std::stoi(parts[1]));
        answerText(response,
                   it == updates_.end() ? kNoGamePackage : std::to_string(it->second.version),
                   "text/plain");
    } else if (std::regex_match(name, parts, package)) {
        auto it = updates_.find(std::stoi(parts[1]));
        // Unlike the version request, which answers "0" for an unknown key, a package nobody
        // offered stays 404.
        if (it == updates_.end()) return;
        if (parts[2].matched) {
            // Seven is the length of ".sha256": "game12.zip.sha256" has 17 characters, and the
            // first 10 are "game12.zip".
            answerText(response,
                       engine::crypto::sha256Hex(it->second.zip) + "  " +
                           name.substr(0, name.size() - 7) + "\n",
                       "text/plain");
        } else {
            answerText(response, it->second.zip, "application/zip");
        }
    }
}

}  // namespace tools
