#include "engine/HttpTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/ErrorBoundary.h"
#include "engine/MainThreadQueue.h"

namespace engine {
namespace {

std::string trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

bool isSuccessStatus(long code) { return code >= 200 && code < 300; }

}  // namespace

HttpTransfer::HttpTransfer(uint64_t id, HttpRequest request, const Limits& limits)
    : id_(id), request_(std::move(request)), limits_(limits) {}

HttpTransfer::~HttpTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
    dropDownloadFile();
}

HttpResponse HttpTransfer::baseResponse() const {
    HttpResponse r;
    r.requestId = id_;
    r.tag = request_.tag;
    return r;
}

bool HttpTransfer::prepare() {
    easy_ = curl_easy_init();
    if (!easy_ || !setOptions()) {
        failure_ = baseResponse();
        failure_.failure = HttpResponse::Failure::Network;
        failure_.curlCode = CURLE_FAILED_INIT;
        failure_.error = "cannot set up the request";
        return false;
    }
    if (!request_.downloadPath.empty() && !openDownloadFile()) {
        failure_ = baseResponse();
        failure_.failure = HttpResponse::Failure::File;
        failure_.curlCode = CURLE_WRITE_ERROR;
        failure_.error = "cannot create the download file";
        return false;
    }
    return true;
}

bool HttpTransfer::setOptions() {
    for (const auto& h : request_.headers) headerList_ = curl_slist_append(headerList_, h.c_str());
    // Without this curl waits for a "100 Continue" before larger POST bodies.
    headerList_ = curl_slist_append(headerList_, "Expect:");
    const int64_t cap = request_.downloadPath.empty()
                            ? static_cast<int64_t>(limits_.maxResponseBytes)
                            : std::max<int64_t>(limits_.maxDownloadBytes,
                                                static_cast<int64_t>(limits_.maxResponseBytes));
    bool ok = true;
    auto set = [&](CURLoption opt, auto value) {
        ok = ok && curl_easy_setopt(easy_, opt, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request_.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, limits_.maxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits_.caFile.empty()) set(CURLOPT_CAINFO, limits_.caFile.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, request_.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, request_.timeoutMs);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    set(CURLOPT_HTTPHEADER, headerList_);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::onWrite);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    if (request_.method == HttpRequest::Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        set(CURLOPT_POSTFIELDS, request_.body.data());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (request_.onProgress) {
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
        set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    }
    return ok;
}

bool HttpTransfer::openDownloadFile() {
    std::filesystem::path target(request_.downloadPath);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    tempPath_ = folder + "/." + target.filename().string() + ".part-XXXXXX";
    int fd = ::mkstemp(tempPath_.data());
    if (fd < 0) {
        tempPath_.clear();
        return false;
    }
    ::fchmod(fd, 0644);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        dropDownloadFile();
        return false;
    }
    return true;
}

// A download becomes visible under its name only when it is complete and on disk.
bool HttpTransfer::commitDownloadFile() {
    if (!file_) return false;
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    ok = ok && ::rename(tempPath_.c_str(), request_.downloadPath.c_str()) == 0;
    if (ok) tempPath_.clear();
    return ok;
}

void HttpTransfer::dropDownloadFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

size_t HttpTransfer::onWrite(char* data, size_t size, size_t count, void* self) {
    return static_cast<HttpTransfer*>(self)->write(data, size * count);
}

size_t HttpTransfer::write(const char* data, size_t size) {
    if (!sinkChosen_) {
        // curl hands over no body of a redirect it follows, so the first body
        // byte belongs to the final reply.
        long code = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
        toFile_ = file_ && isSuccessStatus(code);
        sinkChosen_ = true;
    }
    received_ += static_cast<int64_t>(size);
    if (toFile_) {
        if (received_ > limits_.maxDownloadBytes) {
            tooLarge_ = true;
            return 0;
        }
        if (std::fwrite(data, 1, size, file_) != size) {
            fileError_ = true;
            return 0;
        }
        return size;
    }
    if (body_.size() + size > limits_.maxResponseBytes) {
        tooLarge_ = true;
        return 0;
    }
    body_.append(data, size);
    return size;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        t->headers_.clear();  // a new reply: after a redirect or an interim 1xx
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t->headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

int HttpTransfer::onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t,
                             curl_off_t) {
    auto* t = static_cast<HttpTransfer*>(self);
    auto now = std::chrono::steady_clock::now();
    if (dlNow != t->lastReported_ && dlNow > 0 &&
        now - t->lastReportTime_ >= t->limits_.progressInterval) {
        t->postProgress(dlNow, dlTotal);
    }
    return 0;
}

void HttpTransfer::postProgress(int64_t received, int64_t total) {
    lastReported_ = received;
    lastReportTime_ = std::chrono::steady_clock::now();
    MainThreadQueue::instance().post([cb = request_.onProgress, received, total] {
        guarded("http progress", [&] { cb(received, total); });
    });
}

HttpResponse HttpTransfer::finish(CURLcode result) {
    HttpResponse r = baseResponse();
    r.curlCode = result;
    r.headers = std::move(headers_);
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.responseCode);
    if (result == CURLE_OK) {
        const bool keepFile = file_ && isSuccessStatus(r.responseCode);
        if (keepFile && !commitDownloadFile()) {
            r.failure = HttpResponse::Failure::File;
            r.error = "cannot save the download file";
            dropDownloadFile();
            return r;
        }
        dropDownloadFile();
        if (request_.onProgress && received_ != lastReported_) {
            curl_off_t length = -1;
            curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            postProgress(received_, length > 0 ? length : received_);
        }
        r.succeed = true;
        r.body = std::move(body_);
        return r;
    }
    dropDownloadFile();
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        r.failure = HttpResponse::Failure::TooLarge;
        r.error = "reply larger than the size limit";
    } else if (fileError_) {
        r.failure = HttpResponse::Failure::File;
        r.error = "cannot write the download file";
    } else {
        r.failure = result == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Failure::Timeout
                                                       : HttpResponse::Failure::Network;
        r.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
    }
    return r;
}

HttpResponse HttpTransfer::cancelled() const {
    HttpResponse r = baseResponse();
    r.failure = HttpResponse::Failure::Cancelled;
    r.curlCode = CURLE_ABORTED_BY_CALLBACK;
    r.error = "cancelled";
    return r;
}

void HttpTransfer::deliver(HttpResponse response) const {
    if (!request_.onComplete) return;
    MainThreadQueue::instance().post([cb = request_.onComplete, r = std::move(response)] {
        guarded("http reply", [&] { cb(r); });
    });
}

}  // namespace engine
