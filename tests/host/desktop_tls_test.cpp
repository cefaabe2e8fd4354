// The desktop host's gate connection over TLS: the loopback game server
// behind a TLS front with a certificate made at run time. A host that
// trusts that certificate logs in through it; one that trusts another CA,
// or reaches the front under a name the certificate does not carry, sends
// nothing and reports no gate. A gate that is not a loopback address gets
// TLS without being asked; a loopback gate stays plain unless configured.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/MainThreadQueue.h"
#include "host/DesktopHost.h"
#include "tests/host/desktop_fixture.h"
#include "tests/support/TempDir.h"
#include "tools/GameTestServer.h"
#include "tools/TlsFront.h"
#include "tools/web/SelfSignedCert.h"

namespace {

using host::DesktopHost;
using testkit::RecordingEntry;
using tools::GameTestServer;
using tools::SelfSignedCert;
using tools::TestAccounts;
using tools::TlsFront;
using namespace std::chrono_literals;

class DesktopTls : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThreadQueue::instance().clear();
        ASSERT_TRUE(cert_ && otherCa_);
        ASSERT_FALSE(accounts_.all().empty());
        ASSERT_TRUE(server_.start());
        front_ = std::make_unique<tools::TlsFront>(*cert_, server_.port());
        caFile_ = writePem("world-ca.pem", *cert_);
    }
    void TearDown() override {
        host_.reset();
        if (front_) front_->stop();
        engine::MainThreadQueue::instance().clear();
    }
    std::string writePem(const std::string& name, const tools::SelfSignedCert& cert) const {
        const auto path = dir_.path() / name;
        std::ofstream(path) << cert.certificatePem();
        return path.string();
    }
    DesktopHost& hostOn(const std::string& ip, int port, const std::string& caFile) {
        host::DesktopHostConfig config = testkit::localConfig({});
        config.liveGates = {{ip, port}};
        config.connection.tls.onLoopback = true;
        config.connection.tls.caFile = caFile;
        host_ = std::make_unique<DesktopHost>(std::move(config));
        host_->setScriptEntry(&entry_);
        return *host_;
    }
    bool waitForStates(size_t n) {
        return testkit::drainUntil([&] { return entry_.states().size() >= n; });
    }
    const tools::TestAccount& account() const { return accounts_.all().front(); }

    testkit::LogCapture logs_;
    testkit::TempDir dir_;
    std::unique_ptr<tools::SelfSignedCert> cert_ = tools::SelfSignedCert::make();
    std::unique_ptr<tools::SelfSignedCert> otherCa_ = tools::SelfSignedCert::make();
    std::string caFile_;
    tools::TestAccounts accounts_ = tools::TestAccounts::load(tools::TestAccounts::defaultPath());
    tools::GameTestServer server_{accounts_};
    std::unique_ptr<tools::TlsFront> front_;
    RecordingEntry entry_;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopTls, LogsInThroughTheFrontWithTheTrustedCertificate) {
    ASSERT_TRUE(front_->start());
    DesktopHost& host = hostOn("127.0.0.1", front_->port(), caFile_);
    host.postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(2));
    EXPECT_EQ(entry_.states(), (std::vector<std::string>{DesktopHost::kLogonConnected,
                                                         DesktopHost::kGameConnected}));
    EXPECT_EQ(host.getUserID(), account().userId);
    EXPECT_EQ(front_->handshakes(), 1);

    // The client's own messages go the same way.
    const std::string buff("\x08\x01", 2);
    host.send_msg(host::MobileBase{9, 2, 13, 10, 2, buff});
    ASSERT_TRUE(testkit::drainUntil([&] { return server_.receivedCount() >= 2; }));
    EXPECT_EQ(server_.received().at(1).data(), buff);
}

TEST_F(DesktopTls, AHostNameIsCheckedAsANameToo) {
    ASSERT_TRUE(front_->start());
    DesktopHost& host = hostOn("localhost", front_->port(), caFile_);
    host.postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(2));
    EXPECT_EQ(host.getUserID(), account().userId);
}

struct RefusedCase {
    const char* name;
    const char* address;  // where the front listens and the host goes
    bool trustOther;      // the host trusts another CA
    const char* reason;   // in the host's log
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name << " at " << (c.address ? c.address : "none");
}

class DesktopTlsRefused : public DesktopTls, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DesktopTlsRefused, NothingIsSentAndNoGateIsReported) {
    const RefusedCase& c = GetParam();
    if (!front_->start(0, c.address)) GTEST_SKIP() << "cannot listen on " << c.address;
    const std::string ca = c.trustOther ? writePem("other-ca.pem", *otherCa_) : caFile_;
    DesktopHost& host = hostOn(c.address, front_->port(), ca);
    host.postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(1));
    EXPECT_EQ(entry_.states(), (std::vector<std::string>{DesktopHost::kLogonConnectTimeout}));
    EXPECT_TRUE(logs_.contains(c.reason)) << c.reason;
    EXPECT_EQ(front_->handshakes(), 0);
    EXPECT_EQ(server_.receivedCount(), 0u);
    EXPECT_EQ(host.getUserID(), 0);
    // The login failed at once, and the host's notice says why.
    ASSERT_TRUE(testkit::drainUntil(
        [&] { return host.connectionStatus().kind == host::ConnectionStatus::Kind::LoginFailed; }));
    EXPECT_EQ(host.connectionStatus().reason, "服务器证书不可信");
}

INSTANTIATE_TEST_SUITE_P(
    Peers, DesktopTlsRefused,
    ::testing::Values(RefusedCase{"UntrustedCa", "127.0.0.1", true, "certificate refused"},
                      // 127.0.0.2 is the loopback too, but not in the certificate.
                      RefusedCase{"AddressNotInCertificate", "127.0.0.2", false,
                                  "IP address mismatch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopTls, MissingCaFileIsAClearError) {
    ASSERT_TRUE(front_->start());
    DesktopHost& host = hostOn("127.0.0.1", front_->port(), (dir_.path() / "none.pem").string());
    host.postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(1));
    EXPECT_TRUE(logs_.contains("CA file unusable"));
    EXPECT_EQ(server_.receivedCount(), 0u);
}

TEST_F(DesktopTls, LoopbackGateStaysPlainByDefault) {
    // The plain server answers a host that was not told to use TLS on loopback.
    host::DesktopHostConfig config = testkit::localConfig({server_.port()});
    host_ = std::make_unique<DesktopHost>(std::move(config));
    host_->setScriptEntry(&entry_);
    host_->postLoginReq(account().account, account().password, 1);
    ASSERT_TRUE(waitForStates(2));
    EXPECT_EQ(host_->getUserID(), account().userId);
}

// A non-loopback IPv4 address of this machine, when it has one.
std::optional<std::string> ownAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if ((ntohl(v4->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

TEST(DesktopTlsDefault, GateOffTheLoopbackGetsTlsUnasked) {
    const auto address = ownAddress();
    if (!address) GTEST_SKIP() << "no address off the loopback";
    // A raw listener on that address sees what the host sends first.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    testkit::Socket listening(fd);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, address->c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 2), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    engine::MainThreadQueue::instance().clear();
    testkit::LogCapture logs;
    RecordingEntry entry;
    host::DesktopHostConfig config = testkit::localConfig({});
    config.liveGates = {{*address, ntohs(addr.sin_port)}};
    DesktopHost host(config);
    host.setScriptEntry(&entry);
    host.postLoginReq("someone", "secret-password-9", 1);
    testkit::Socket peer(::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_TRUE(peer.valid());
    char first[5] = {};
    ASSERT_EQ(::recv(peer.fd(), first, sizeof first, MSG_WAITALL), 5);
    // A TLS handshake record (22), not a frame of the login request.
    EXPECT_EQ(first[0], 0x16);
    peer.close();
    ASSERT_TRUE(testkit::drainUntil([&] { return !entry.states().empty(); }));
    EXPECT_EQ(entry.states().front(), DesktopHost::kLogonConnectTimeout);
    engine::MainThreadQueue::instance().clear();
}

}  // namespace
