#pragma once
// The client's HTTP(S) transport: libcurl's multi interface on one worker
// thread. Replies, failures and progress come back on the main thread
// through MainThreadQueue, each callback inside the error boundary, so they
// run when the main loop drains the queue.
//
// Every request sent gets exactly one onComplete: its reply (any status),
// its failure (refused, time-out, size cap, file) or its cancellation. Only
// destroyInstance() drops requests still in flight, without callbacks, as
// the client they would call into is going away.
//
// TLS peers and host names are verified; only http and https are spoken,
// redirects included, and redirects are followed up to a cap. Requests are
// not logged: URLs of some web APIs carry signed fields.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

class HttpClient {
  public:
    struct Settings {
        // Cap of a reply body kept in memory.
        size_t maxResponseBytes = 16u << 20;
        // Cap of a body downloaded to a file.
        int64_t maxDownloadBytes = int64_t{1} << 30;
        long maxRedirects = 5;
        // Shortest time between two progress reports of one request.
        std::chrono::milliseconds progressInterval{100};
        // A PEM file of the certificates TLS peers are verified against in
        // place of the system's (a loopback test world's own); empty: the
        // system's. Peers are verified either way.
        std::string caFile;
    };

    static HttpClient& getInstance();
    // Stops and joins the worker; requests in flight are dropped. The next
    // getInstance() starts a fresh client (tests reset it this way).
    static void destroyInstance();

    // Applies to requests sent afterwards.
    void setSettings(const Settings& settings);
    Settings settings() const;

    // Any thread; returns the request id used by cancel().
    uint64_t send(HttpRequest request);
    // The request ends with a Cancelled response unless its outcome was
    // already on its way to the main thread.
    void cancel(uint64_t requestId);
    void cancelTag(const std::string& tag);

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

  private:
    HttpClient();
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
