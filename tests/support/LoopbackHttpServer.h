#pragma once
// An HTTP server on 127.0.0.1 for tests of the web-API clients and the
// downloads. It runs on its own threads, records every request in arrival
// order and answers from replies the test sets per path. Unknown paths get
// a 404.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct RecordedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // the request line's path and query, as sent (not decoded)
    std::vector<std::pair<std::string, std::string>> query;    // decoded, in order
    std::vector<std::pair<std::string, std::string>> headers;  // in order
    std::string body;

    // First query parameter / header of that name (headers ignore case).
    std::optional<std::string> param(const std::string& name) const;
    std::optional<std::string> header(const std::string& name) const;
};

struct HttpReply {
    HttpReply(int status = 200, std::string body = "", std::string contentType = "text/plain",
              std::vector<std::pair<std::string, std::string>> headers = {})
        : status(status),
          body(std::move(body)),
          contentType(std::move(contentType)),
          headers(std::move(headers)) {}

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Wait this long before answering (to provoke a client time-out). The
    // wait ends early when the server stops.
    std::chrono::milliseconds delay{0};
    // Close the connection without sending anything.
    bool closeWithoutReply = false;
};

class LoopbackHttpServer {
  public:
    using Handler = std::function<HttpReply(const RecordedRequest&)>;

    // Binds a free port and starts serving before it returns.
    LoopbackHttpServer();
    // Stops serving and joins its threads.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" followed by the path (which may hold a query).
    std::string url(const std::string& path) const;

    // Answers for a path (any method); a later call replaces the earlier one.
    void setReply(const std::string& path, HttpReply reply);
    void setHandler(const std::string& path, Handler handler);
    // Downloads: the bytes, or the file's content read now.
    void serveBytes(const std::string& path, std::string bytes,
                    const std::string& contentType = "application/octet-stream");
    void serveFile(const std::string& path, const std::filesystem::path& file,
                   const std::string& contentType = "application/octet-stream");

    std::vector<RecordedRequest> requests() const;
    // Waits until at least n requests have arrived; false on time-out.
    bool waitForRequests(size_t n,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Recorded requests whose answer has been written in full and whose
    // connection is closed (a dropped reply counts once it is closed).
    size_t answered() const;
    // A path answered at once with 204 that is neither recorded nor
    // counted: a request to it, sent after the answers the test waits for
    // were written, comes back after them (see HttpWait.h).
    std::string probeUrl() const;
    // Forgets the recorded requests and the count of answered ones.
    void clearRequests();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A loopback port with nothing listening on it.
int refusedPort();

}  // namespace testkit
