#pragma once
// One request in flight on HttpClient's worker thread: the curl handle with
// its options, the reply body (in memory or in the download's temporary
// file), the reply headers and the progress reports. Used only by the
// worker; what the main thread sees is posted to MainThreadQueue.
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

class HttpTransfer {
  public:
    struct Limits {
        size_t maxResponseBytes;
        int64_t maxDownloadBytes;
        long maxRedirects;
        std::chrono::milliseconds progressInterval;
        std::string caFile;  // empty: the system's certificates
    };

    HttpTransfer(uint64_t id, HttpRequest request, const Limits& limits);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets up the handle and the download file. On false the request cannot
    // start and failure() holds the response to deliver.
    bool prepare();
    CURL* handle() const { return easy_; }
    uint64_t id() const { return id_; }
    const std::string& tag() const { return request_.tag; }

    // The response once curl reports the transfer done with `result`; a
    // complete download is moved onto its path here.
    HttpResponse finish(CURLcode result);
    HttpResponse failure() const { return failure_; }
    HttpResponse cancelled() const;

    // Posts the response to the main thread for the request's onComplete.
    void deliver(HttpResponse response) const;

  private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);
    bool setOptions();
    bool openDownloadFile();
    bool commitDownloadFile();
    void dropDownloadFile();
    size_t write(const char* data, size_t size);
    void postProgress(int64_t received, int64_t total);
    HttpResponse baseResponse() const;

    uint64_t id_;
    HttpRequest request_;
    Limits limits_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    bool sinkChosen_ = false;  // decided on the first body byte of the final reply
    bool toFile_ = false;
    bool tooLarge_ = false;
    bool fileError_ = false;
    FILE* file_ = nullptr;
    std::string tempPath_;
    int64_t received_ = 0;

    int64_t lastReported_ = -1;
    std::chrono::steady_clock::time_point lastReportTime_{};
    HttpResponse failure_;
};

}  // namespace engine
