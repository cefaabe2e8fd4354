// The HTTP client against a real server on the loopback interface.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/Crypto.h"
#include "engine/ErrorBoundary.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThreadQueue;
using Failure = engine::HttpResponse::Failure;

namespace {

// What one request's callbacks saw.
struct Outcome {
    // Doubles as the done flag for waitFor(); a value above 1 means a reply was delivered twice.
    int calls = 0;
    HttpResponse response;
    // Combined with && on each callback, so one call on a wrong thread keeps it false for good.
    bool onMainThread = true;
    std::vector<std::pair<int64_t, int64_t>> progress;
    int progressAfterCompletion = 0;
};

// The test's own thread plays the main thread. Callbacks are expected to arrive through
// MainThreadQueue, so they run only while waitFor(), settle() or a test drains it.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The client goes first so that it cannot queue anything after the clear. This also drops
        // settings that an earlier test changed, such as the small response limit of the TooLarge
        // case.
        HttpClient::destroyInstance();
        MainThreadQueue::instance().clear();
        server.setReply("/sentinel", {200, "sentinel"});
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        MainThreadQueue::instance().clear();
    }

    static HttpRequest get(const std::string& url) {
        HttpRequest r;
        r.url = url;
        // The 10 second limit is shorter than the 15 seconds of waitFor(), so a stuck request
        // shows up as a failed reply rather than as an expired wait.
        r.connectTimeoutMs = 5000;
        r.timeoutMs = 10000;
        return r;
    }

    // Replaces the caller's onComplete with one that records into the Outcome. The callbacks share
    // ownership of it, so a late one still writes to a live object after the test has let go of
    // its pointer.
    std::shared_ptr<Outcome> send(HttpRequest request, uint64_t* id = nullptr) {
        auto out = std::make_shared<Outcome>();
        const auto mainThread = std::this_thread::get_id();
        request.onComplete = [out, mainThread](const HttpResponse& r) {
            ++out->calls;
            out->response = r;
            out->onMainThread = out->onMainThread && std::this_thread::get_id() == mainThread;
        };
        // The caller's progress function serves only as a switch: if one is set, the recorder
        // takes its place, and if not, the request goes out without progress.
        if (request.onProgress) {
            request.onProgress = [out, mainThread](int64_t now, int64_t total) {
                out->progress.emplace_back(now, total);
                // Completion has to be the last callback; a progress call that finds calls already
                // raised breaks that order.
                if (out->calls > 0) ++out->progressAfterCompletion;
                out->onMainThread = out->onMainThread && std::this_thread::get_id() == mainThread;
            };
        }
        uint64_t sent = HttpClient::getInstance().send(std::move(request));
        if (id) *id = sent;
        return out;
    }

    // Runs queued callbacks on this thread until the request has completed, and gives up after 15
    // seconds. The result must be checked before the response is read.
    static bool waitFor(const Outcome& out) {
        return MainThreadQueue::instance().drainUntil([&] { return out.calls > 0; },
                                                      std::chrono::seconds(15));
    }

    // A later request has come back, so anything the worker had still to
    // say about the earlier ones has been delivered too.
    void settle() {
        auto sentinel = send(get(server.url("/sentinel")));
        // A failed ASSERT leaves only this helper, which is why callers wrap settle() in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitFor(*sentinel));
        // Picks up whatever was queued behind the sentinel's own completion.
        MainThreadQueue::instance().drain();
    }

    // Server and folder are destroyed after TearDown() has shut the client down, so no transfer
    // outlives either of them.
    testkit::LoopbackHttpServer server;
    testkit::TempDir tmp;
};

struct StatusCase {
    int status;
    std::string body;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output, which keeps bodies out of it.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << "status " << c.status; }

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatusTest, ReplyDeliveredOnceOnMainThreadWithItsStatus) {
    const StatusCase& c = GetParam();
    server.setReply("/api", {c.status, c.body, "application/json", {{"X-Trace", "t1"}}});
    auto out = send(get(server.url("/api")));
    ASSERT_TRUE(waitFor(*out));
    // Needed before counting: a second delivery of the same reply would come after the first wait
    // had ended.
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(out->calls, 1);
    EXPECT_TRUE(out->onMainThread);
    const HttpResponse& r = out->response;
    // succeed says that a reply arrived, not that its status was good: 404 and 500 are expected to
    // set it as well, and callers have to look at responseCode.
    EXPECT_TRUE(r.succeed);
    EXPECT_EQ(r.failure, Failure::None);
    EXPECT_EQ(r.responseCode, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.curlCode, 0);
    EXPECT_TRUE(r.error.empty());
    // The server sent "X-Trace", so the lookup must ignore case.
    EXPECT_EQ(r.header("x-trace"), "t1");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
}

// 204 is there for its empty body, which must not be taken for a failure.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{200, R"({"Result":10000})"},
                                           StatusCase{404, "not here"}, StatusCase{500, "broken"},
                                           StatusCase{204, ""}),
                         [](const auto& info) { return std::to_string(info.param.status); });

TEST_F(HttpClientTest, RequestsReachTheServerAsSent) {
    // Replies are registered by path alone; the query of the request below does not take part in
    // the match.
    server.setReply("/do.aspx", {200, "ok"});
    auto a = send(get(server.url("/do.aspx?action=getjdlist&userid=7&")));
    HttpRequest post = get(server.url("/v1/user/external/authorize"));
    post.method = HttpRequest::Method::Post;
    post.headers = {"Content-Type: application/json; charset=utf-8"};
    post.body = std::string(5000, 'd');  // large enough that curl would ask for 100-continue
    server.setReply("/v1/user/external/authorize", {200, "{}"});
    auto b = send(std::move(post));
    ASSERT_TRUE(waitFor(*a));
    ASSERT_TRUE(waitFor(*b));
    EXPECT_EQ(b->response.responseCode, 200);

    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    // Both requests are in flight together and may arrive in either order, so they are told apart
    // by method.
    const auto& g = reqs[0].method == "GET" ? reqs[0] : reqs[1];
    const auto& p = reqs[0].method == "GET" ? reqs[1] : reqs[0];
    EXPECT_EQ(g.path, "/do.aspx");
    EXPECT_EQ(g.param("action"), "getjdlist");
    EXPECT_EQ(g.param("userid"), "7");
    EXPECT_EQ(g.body, "");
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.body, std::string(5000, 'd'));
    EXPECT_EQ(p.header("content-type"), "application/json; charset=utf-8");
    EXPECT_FALSE(p.header("Expect"));
}

struct FailureCase {
    // Used three ways: as the test's name, as the path on the server, and to choose the setup in
    // requestFor(). A new case needs the same spelling in each place.
    const char* name;
    Failure failure;
    int curlCode;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    // Prepares the server or the client for the named failure before it returns the request, so it
    // has to run before send().
    HttpRequest requestFor(const std::string& name) {
        if (name == "Refused") {
            return get("http://127.0.0.1:" + std::to_string(testkit::refusedPort()) + "/x");
        }
        HttpRequest r = get(server.url("/" + name));
        if (name == "Timeout") {
            testkit::HttpReply slow{200, "late"};
            // Far beyond the 300 ms limit set below, and beyond the 15 second wait, so only the
            // request's own timeout can end it in time.
            slow.delay = std::chrono::seconds(20);
            server.setReply("/Timeout", slow);
            r.timeoutMs = 300;
        } else if (name == "NoReply") {
            testkit::HttpReply gone;
            gone.closeWithoutReply = true;
            server.setReply("/NoReply", gone);
        } else if (name == "TooLarge") {
            server.setReply("/TooLarge", {200, std::string(5000, 'x')});
            // Settings are read, changed and put back whole, which keeps the other values. The
            // limit of 1000 also holds for the sentinel in settle(), whose 8 bytes fit; the 5000
            // byte reply does not.
            auto s = HttpClient::getInstance().settings();
            s.maxResponseBytes = 1000;
            HttpClient::getInstance().setSettings(s);
        } else if (name == "RedirectLoop") {
            // The reply points back at its own path, so the redirects go on until the client's
            // limit stops them.
            server.setReply("/RedirectLoop",
                            {302, "", "text/plain", {{"Location", "/RedirectLoop"}}});
        }
        return r;
    }
};

TEST_P(HttpFailureTest, DeliveredOnceAsFailureWithErrorText) {
    const FailureCase& c = GetParam();
    auto out = send(requestFor(c.name));
    ASSERT_TRUE(waitFor(*out));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(out->calls, 1);
    EXPECT_TRUE(out->onMainThread);
    const HttpResponse& r = out->response;
    // Unlike a 404 or 500 reply, these cases end without a usable reply, so succeed is false and
    // failure and curlCode carry the reason.
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.curlCode, c.curlCode) << r.error;
    EXPECT_FALSE(r.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(FailureCase{"Timeout", Failure::Timeout, CURLE_OPERATION_TIMEDOUT},
                      FailureCase{"Refused", Failure::Network, CURLE_COULDNT_CONNECT},
                      FailureCase{"NoReply", Failure::Network, CURLE_GOT_NOTHING},
                      FailureCase{"TooLarge", Failure::TooLarge, CURLE_FILESIZE_EXCEEDED},
                      FailureCase{"RedirectLoop", Failure::Network, CURLE_TOO_MANY_REDIRECTS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, RedirectIsFollowedAndOnlyHttpIsSpoken) {
    server.setReply("/old", {301, "", "text/plain", {{"Location", "/new"}, {"X-Hop", "1"}}});
    server.setReply("/new", {200, "moved here"});
    // A local file as redirect target, and further down as the address itself: both have to end in
    // CURLE_UNSUPPORTED_PROTOCOL and not read the disk.
    server.setReply("/to-file", {302, "", "text/plain", {{"Location", "file:///etc/hostname"}}});
    auto moved = send(get(server.url("/old")));
    auto local = send(get(server.url("/to-file")));
    auto direct = send(get("file:///etc/hostname"));
    ASSERT_TRUE(waitFor(*moved) && waitFor(*local) && waitFor(*direct));
    EXPECT_EQ(moved->response.responseCode, 200);
    EXPECT_EQ(moved->response.body, "moved here");
    EXPECT_FALSE(moved->response.header("X-Hop"));  // headers of the final reply only
    EXPECT_FALSE(local->response.succeed);
    EXPECT_EQ(local->response.curlCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_FALSE(direct->response.succeed);
    EXPECT_EQ(direct->response.curlCode, CURLE_UNSUPPORTED_PROTOCOL);
}

TEST_F(HttpClientTest, DownloadLandsCompleteWithProgressOnMainThread) {
    // 3 << 20 is 3145728 bytes. Random content makes a lost, repeated or misplaced block show in
    // the comparison.
    const std::string package = engine::crypto::randomBytes(3 << 20);
    server.serveBytes("/gameDDS2019.zip", package, "application/zip");
    HttpRequest r = get(server.url("/gameDDS2019.zip"));
    r.downloadPath = tmp.str() + "gameDDS2019.zip";
    // Never called itself: send() swaps in its recorder because a function is set.
    r.onProgress = [](int64_t, int64_t) {};
    auto out = send(std::move(r));
    ASSERT_TRUE(waitFor(*out));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(out->calls, 1);
    EXPECT_TRUE(out->onMainThread);
    EXPECT_TRUE(out->response.succeed);
    EXPECT_EQ(out->response.responseCode, 200);
    // With a downloadPath the bytes of a good reply go to the file and not into memory as well.
    EXPECT_TRUE(out->response.body.empty());

    std::ifstream in(tmp.str() + "gameDDS2019.zip", std::ios::binary);
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == package);
    // One entry means the target alone, with no partial file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

    ASSERT_FALSE(out->progress.empty());
    const int64_t size = static_cast<int64_t>(package.size());
    // The last report has to be the full size out of the full size, here 3145728 of 3145728.
    EXPECT_EQ(out->progress.back(), std::make_pair(size, size));
    EXPECT_EQ(out->progressAfterCompletion, 0);
    for (size_t i = 1; i < out->progress.size(); ++i) {
        // Strictly greater: a report that repeats the previous figure fails as well.
        EXPECT_GT(out->progress[i].first, out->progress[i - 1].first);
    }
}

TEST_F(HttpClientTest, FailedDownloadLeavesTheTargetAlone) {
    const std::string target = tmp.str() + "game519.zip";
    std::ofstream(target) << "previous package";
    server.setReply("/game519.zip", {404, "no such package"});
    HttpRequest r = get(server.url("/game519.zip"));
    r.downloadPath = target;
    auto missing = send(std::move(r));
    HttpRequest r2 = get(server.url("/game519.zip"));
    // The parent folders do not exist, and the client is expected to report Failure::File rather
    // than create them.
    r2.downloadPath = tmp.str() + "no/such/folder/game519.zip";
    auto unwritable = send(std::move(r2));
    ASSERT_TRUE(waitFor(*missing) && waitFor(*unwritable));

    // A 404 for a download counts as a delivered reply. Its text goes to the body, so the error
    // page does not overwrite the package on disk.
    EXPECT_TRUE(missing->response.succeed);
    EXPECT_EQ(missing->response.responseCode, 404);
    EXPECT_EQ(missing->response.body, "no such package");
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous package");
    // The old package is still the only entry: neither request left a partial file or a new
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(unwritable->response.succeed);
    EXPECT_EQ(unwritable->response.failure, Failure::File);
}

TEST_F(HttpClientTest, CancelByIdAndByTagEndsOnceAsCancelled) {
    testkit::HttpReply slow{200, "late"};
    // Without a cancel these requests would run into their 10 second limit and end as Timeout,
    // which the Cancelled check below would catch.
    slow.delay = std::chrono::seconds(20);
    server.setReply("/slow", slow);
    uint64_t id = 0;
    auto byId = send(get(server.url("/slow")), &id);
    HttpRequest tagged = get(server.url("/slow"));
    tagged.tag = "hall";
    auto byTag = send(std::move(tagged));
    auto other = send(get(server.url("/sentinel")));
    // Waits until all three have reached the server, so the cancels meet requests already under
    // way and not ones still waiting to start.
    ASSERT_TRUE(server.waitForRequests(3));
    HttpClient::getInstance().cancel(id);
    HttpClient::getInstance().cancelTag("hall");
    ASSERT_TRUE(waitFor(*byId) && waitFor(*byTag) && waitFor(*other));
    ASSERT_NO_FATAL_FAILURE(settle());
    for (const auto& out : {byId, byTag}) {
        EXPECT_EQ(out->calls, 1);
        EXPECT_FALSE(out->response.succeed);
        EXPECT_EQ(out->response.failure, Failure::Cancelled);
    }
    EXPECT_EQ(byTag->response.tag, "hall");
    // The request with neither the id nor the tag must come through untouched.
    EXPECT_EQ(other->response.responseCode, 200);
}

TEST_F(HttpClientTest, ThrowingCallbackGoesToErrorHandlerAndNextStillRuns) {
    std::vector<std::string> errors;
    engine::setErrorHandler(
        [&](const std::string& msg, const std::string&) { errors.push_back(msg); });
    HttpRequest r = get(server.url("/sentinel"));
    r.onComplete = [](const HttpResponse&) { throw std::runtime_error("script error in reply"); };
    // Goes to the client directly, because the fixture's send() would replace the throwing
    // onComplete.
    HttpClient::getInstance().send(std::move(r));
    auto next = send(get(server.url("/sentinel")));
    // Waits for both results, since the two replies may come back in either order.
    bool done = MainThreadQueue::instance().drainUntil(
        [&] { return next->calls > 0 && !errors.empty(); }, std::chrono::seconds(15));
    ASSERT_NO_FATAL_FAILURE(settle());
    engine::setErrorHandler(nullptr);
    ASSERT_TRUE(done);
    EXPECT_EQ(next->calls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "script error in reply");
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightJoinsWithoutCallbacks) {
    testkit::HttpReply slow{200, "late"};
    slow.delay = std::chrono::seconds(20);
    server.setReply("/slow", slow);
    HttpRequest r = get(server.url("/slow"));
    r.downloadPath = tmp.str() + "pkg.zip";
    auto out = send(std::move(r));
    // The transfer has to be running before the shutdown, or the test would only cover a request
    // that never started.
    ASSERT_TRUE(server.waitForRequests(1));
    HttpClient::destroyInstance();
    // Runs anything the client may have queued while shutting down, so that a count of 0 means no
    // callback was left behind.
    MainThreadQueue::instance().drain();
    EXPECT_EQ(out->calls, 0);
    // The unfinished download must not leave a file either, neither pkg.zip nor a partial one.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 0);
}

}  // namespace
