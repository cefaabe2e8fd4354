// The main road over TLS: the loopback game server behind a TLS front whose
// certificate is made at run time, and the real client told to trust that
// certificate alone, which makes it speak TLS to the loopback gate too. The
// login and the hall come through with no error; the front saw the
// handshake, and no plain frame reached the server from anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/e2e/WorldFixture.h"
#include "tools/TlsFront.h"
#include "tools/web/SelfSignedCert.h"

namespace {

namespace fs = std::filesystem;

class LoopbackTlsRoad : public testkit::WorldFixture {
  protected:
    void TearDown() override {
        if (front_) front_->stop();
        testkit::WorldFixture::TearDown();
    }
    std::unique_ptr<tools::SelfSignedCert> cert_ = tools::SelfSignedCert::make();
    std::unique_ptr<tools::TlsFront> front_;
};

TEST_F(LoopbackTlsRoad, LogsInThroughTheTlsFront) {
    ASSERT_TRUE(cert_);
    ASSERT_NO_FATAL_FAILURE(startWorld());
    front_ = std::make_unique<tools::TlsFront>(*cert_, server_->port());
    ASSERT_TRUE(front_->start());
    const fs::path ca = dir_.path() / "gate-ca.pem";
    std::ofstream(ca) << cert_->certificatePem();

    const auto result = runClient(
        {"--server", "127.0.0.1:" + std::to_string(front_->port()), "--server-ca", ca.string()});
    EXPECT_EQ(result.code, 0) << result.output;
    expectACleanRoad(result);
    EXPECT_EQ(result.output.find(kNetworkTip), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(pictures() / "02-KelHallView.png")) << result.output;
    EXPECT_EQ(front_->handshakes(), 1);
    EXPECT_EQ(front_->failedHandshakes(), 0);
    EXPECT_EQ(result.output.find(account().password), std::string::npos);
}

TEST_F(LoopbackTlsRoad, ClientThatTrustsAnotherCaDoesNotLogIn) {
    ASSERT_TRUE(cert_);
    ASSERT_NO_FATAL_FAILURE(startWorld());
    front_ = std::make_unique<tools::TlsFront>(*cert_, server_->port());
    ASSERT_TRUE(front_->start());
    const auto other = tools::SelfSignedCert::make();
    ASSERT_TRUE(other);
    const fs::path ca = dir_.path() / "other-ca.pem";
    std::ofstream(ca) << other->certificatePem();

    const auto result = runClient(
        {"--server", "127.0.0.1:" + std::to_string(front_->port()), "--server-ca", ca.string()});
    EXPECT_NE(result.code, 0) << result.output;
    EXPECT_NE(result.output.find("certificate refused"), std::string::npos) << result.output;
    EXPECT_EQ(server_->receivedCount(), 0u);
}

}  // namespace
