#pragma once
// What HttpClient reports for a request, once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    // Why a request got no reply (or one that could not be kept).
    enum class Failure {
        None,       // a reply arrived: see responseCode
        Network,    // refused, unreachable, TLS, reset, no reply, too many redirects
        Timeout,    // connect or total time-out
        TooLarge,   // the reply passed the size cap
        File,       // the download file could not be created, written or renamed
        Cancelled,  // cancel() or cancelTag()
    };

    uint64_t requestId = 0;
    std::string tag;
    // True when the transfer completed with a reply, whatever its status:
    // a 404 or 500 arrives here with succeed true and its responseCode.
    bool succeed = false;
    long responseCode = 0;
    std::string body;
    // curl's description of the failure; empty on success.
    std::string error;
    // The CURLcode of the transfer (0 on success).
    int curlCode = 0;
    Failure failure = Failure::None;
    // Header lines of the final reply (after redirects), in order.
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

}  // namespace engine
