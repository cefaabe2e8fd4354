#pragma once
// One HTTP request handed to HttpClient::send.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/HttpResponse.h"

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    // Extra header lines, "Name: value".
    std::vector<std::string> headers;
    // Sent as the whole body of a POST; ignored for GET.
    std::string body;
    // Time to set up the connection, and for the whole transfer (0: no limit
    // on the whole transfer, which long downloads may want).
    long connectTimeoutMs = 30000;
    long timeoutMs = 60000;
    // When set, a 2xx reply body is written to a temporary file next to this
    // path and renamed onto it once complete; the response body stays empty.
    // Other statuses leave the path alone and keep their body in memory.
    std::string downloadPath;
    // Free label for cancelTag (for example the screen that asked).
    std::string tag;

    // Called exactly once on the main thread: reply, failure or cancellation.
    std::function<void(const HttpResponse&)> onComplete;
    // Called on the main thread while the body arrives, at most once per
    // progress interval, and once with the final count before onComplete.
    // total is 0 while the size is unknown.
    std::function<void(int64_t received, int64_t total)> onProgress;
};

}  // namespace engine
