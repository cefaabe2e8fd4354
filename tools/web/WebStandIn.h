#pragma once
// The loopback world's web side: one HTTPS server on 127.0.0.1 that stands
// in for every web host the client's main road asks (hall resource and game
// version descriptors, notices, the phone web API actions and the user-info
// page, the user centre, the IP echo). Its certificate is made at start;
// the client trusts it through the setting "web_ca_file".
//
// By default nothing is to update: the version descriptors name the
// versions the client already has. A test can offer a package update of a
// game. Every request is recorded (method, path, action) for tests; bodies
// and queries are never logged, since they carry signed fields.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace tools {

class SelfSignedCert;

class WebStandIn {
  public:
    struct Seen {
        std::string method;
        std::string path;
        std::string action;  // the "action" query field of the phone web API, or ""
        int status = 0;
        // The phone web API's sign was checked and found wrong (answered 403).
        bool badSign = false;
        // The SHA-256 (hex) of a request body, "" without one: enough to
        // tell what was posted without keeping the credentials it carries.
        std::string bodyDigest;
    };

    // The keys the phone web API checks what it receives with: the signing
    // key and the desktop host's body cipher (DES-CBC key and iv). Once set,
    // every signed request of the phone web API (its POST bodies deciphered)
    // must carry the sign of its values exactly as they arrived, undecoded,
    // or it is refused with 403.
    struct PhoneApiKeys {
        std::string signKey;
        std::string desKey;
        std::string desIv;
    };
    void checkPhoneApiSigns(PhoneApiKeys keys);

    WebStandIn();
    ~WebStandIn();
    WebStandIn(const WebStandIn&) = delete;
    WebStandIn& operator=(const WebStandIn&) = delete;

    // Listens with TLS on 127.0.0.1:port (0 picks one) and without on a
    // port of its own, each on a thread of its own.
    bool start(int port = 0);
    void stop();
    int port() const { return port_; }
    // "127.0.0.1:<port>", what the web host settings name: the TLS one and
    // the plain one, for the hosts the client asks with http://.
    std::string host() const;
    std::string plainHost() const;
    // The PEM text of the certificate the client is to trust.
    std::string certificatePem() const;

    // From now on the version descriptor of a game names a newer package
    // (zip bytes served at a path of this server).
    void offerGameUpdate(int zipKey, int version, std::string zipBytes);
    // From now on the hall resource version files name `version`, and the
    // hall packages ("hallRes_new_pc.zip" and its siblings) are these bytes.
    void offerHallUpdate(int version, std::string zipBytes);

    // From now on the phone web API answers the action (or the user centre
    // the path, "/v1/...") with this body, in place of its usual answer (a
    // server with something pending for the player: a reward, a new-player
    // package, a flash sale, a prize).
    void answer(const std::string& action, std::string body,
                std::string contentType = "application/json; charset=utf-8");

    std::vector<Seen> seen() const;

  private:
    void route(const httplib::Request& request, httplib::Response& response);
    void routeDownload(const std::string& path, httplib::Response& response);
    void routeHallStartUp(const std::string& action, httplib::Response& response);
    void record(const httplib::Request& request, int status, bool badSign = false);
    // False when the request carries a sign that is not the one of its values.
    bool signAccepted(const httplib::Request& request, const std::string& action) const;

    std::unique_ptr<SelfSignedCert> cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::unique_ptr<httplib::Server> plain_;
    std::thread thread_;
    std::thread plainThread_;
    int port_ = 0;
    int plainPort_ = 0;

    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    struct Update {
        int version = 0;
        std::string zip;
    };
    std::map<int, Update> updates_;
    std::optional<Update> hallUpdate_;
    std::optional<PhoneApiKeys> phoneKeys_;
    struct Answer {
        std::string body;
        std::string contentType;
    };
    std::map<std::string, Answer> answers_;
};

}  // namespace tools
