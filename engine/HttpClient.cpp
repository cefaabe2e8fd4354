/*
 * Runs HTTP requests on one background thread around a libcurl multi handle. Public calls forward
 * to the Worker, where they append to queues under a mutex and wake the thread. Each pass of that
 * thread takes the queues, starts transfers, applies cancels, drives libcurl and delivers finished
 * results, so deliver() runs on the worker thread. A mutex-guarded global pointer holds the shared
 * client.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/HttpTransfer.h"

namespace engine {

namespace {
std::mutex g_instanceMutex;
std::unique_ptr<HttpClient> g_instance;
}  // namespace

// The worker thread and what the other threads hand to it. Transfers and the
// multi handle are touched only by the worker thread; the queues under mutex_.
class HttpClient::Worker {
  public:
    // The multi handle must exist before the thread starts, because run() uses it at once.
    // libcurl's global setup runs once per process, however often the client is recreated.
    Worker() {
        static std::once_flag curlInit;
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    // After join() no other thread touches active_, so it can be taken apart without the lock.
    // Handles leave the multi handle before their transfers are destroyed, and the multi handle
    // goes last. Requests still queued or running are dropped without a deliver() call from here.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [id, t] : active_) curl_multi_remove_handle(multi_, t->handle());
        active_.clear();
        curl_multi_cleanup(multi_);
    }

    uint64_t submit(HttpRequest request) {
        const uint64_t id = nextId_++;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.emplace_back(id, std::move(request));
        }
        // curl_multi_wakeup may be called from another thread, unlike the other multi calls here.
        // Without it the request could wait out the poll timeout.
        curl_multi_wakeup(multi_);
        return id;
    }

    // Only queues the wish; the worker acts on it in its next pass. An id that is no longer active
    // matches nothing.
    void cancel(uint64_t id) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelIds_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    void cancelTag(const std::string& tag) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelTags_.push_back(tag);
        }
        curl_multi_wakeup(multi_);
    }

    // Needs no wakeup: the worker copies the settings on each pass, and they apply to transfers
    // started from then on.
    void setSettings(const Settings& s) {
        std::lock_guard<std::mutex> lock(mutex_);
        settings_ = s;
    }

    Settings settings() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return settings_;
    }

  private:
    void run() {
        for (;;) {
            std::vector<std::pair<uint64_t, HttpRequest>> pending;
            std::vector<uint64_t> cancelIds;
            std::vector<std::string> cancelTags;
            Settings settings;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) return;
                // Swapping keeps the lock short and leaves the queues empty. The work below runs
                // unlocked, so code called from deliver() can send or cancel without deadlock.
                pending.swap(pending_);
                cancelIds.swap(cancelIds_);
                cancelTags.swap(cancelTags_);
                settings = settings_;
            }
            // Starting before cancelling lets a cancel that follows its send
            // at once find the transfer.
            for (auto& [id, request] : pending) start(id, std::move(request), settings);
            applyCancels(cancelIds, cancelTags);
            int running = 0;
            curl_multi_perform(multi_, &running);
            collectFinished();
            // Sleeps until there is socket activity, a wakeup or 1000 ms have passed. A wakeup
            // sent before the poll begins makes it return at once, so work queued during this pass
            // is not held up.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // A request that cannot be prepared or added is answered here and never enters active_.
    void start(uint64_t id, HttpRequest request, const Settings& s) {
        HttpTransfer::Limits limits{s.maxResponseBytes, s.maxDownloadBytes, s.maxRedirects,
                                    s.progressInterval, s.caFile};
        auto transfer = std::make_unique<HttpTransfer>(id, std::move(request), limits);
        if (!transfer->prepare()) {
            transfer->deliver(transfer->failure());
            return;
        }
        if (curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
            HttpResponse r = transfer->failure();
            r.requestId = id;
            r.tag = transfer->tag();
            r.failure = HttpResponse::Failure::Network;
            r.error = "cannot start the request";
            transfer->deliver(std::move(r));
            return;
        }
        active_.emplace(id, std::move(transfer));
    }

    void applyCancels(const std::vector<uint64_t>& ids, const std::vector<std::string>& tags) {
        if (ids.empty() && tags.empty()) return;
        for (auto it = active_.begin(); it != active_.end();) {
            const HttpTransfer& t = *it->second;
            // Untagged transfers are left out, so cancelling an empty tag does not stop them.
            bool hit =
                std::find(ids.begin(), ids.end(), t.id()) != ids.end() ||
                (!t.tag().empty() && std::find(tags.begin(), tags.end(), t.tag()) != tags.end());
            if (!hit) {
                ++it;
                continue;
            }
            // The handle is detached before erase() destroys the transfer, so libcurl never keeps
            // a handle to a destroyed one.
            curl_multi_remove_handle(multi_, t.handle());
            t.deliver(t.cancelled());
            it = active_.erase(it);
        }
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Copied now because the message does not survive curl_multi_remove_handle.
            const CURLcode result = msg->data.result;
            HttpTransfer* raw = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
            curl_multi_remove_handle(multi_, easy);
            if (!raw) continue;
            auto it = active_.find(raw->id());
            if (it == active_.end()) continue;
            // Taken out of active_ before delivery, so the map no longer lists it; the local
            // pointer keeps it alive until deliver() returns.
            std::unique_ptr<HttpTransfer> transfer = std::move(it->second);
            active_.erase(it);
            transfer->deliver(transfer->finish(result));
        }
    }

    mutable std::mutex mutex_;
    std::vector<std::pair<uint64_t, HttpRequest>> pending_;
    std::vector<uint64_t> cancelIds_;
    std::vector<std::string> cancelTags_;
    Settings settings_;
    bool stopping_ = false;
    std::atomic<uint64_t> nextId_{1};

    CURLM* multi_ = nullptr;
    std::map<uint64_t, std::unique_ptr<HttpTransfer>> active_;
    std::thread thread_;
};

// The client, and with it the worker thread, is created on first use. The reference is valid until
// destroyInstance().
HttpClient& HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance.reset(new HttpClient());
    return *g_instance;
}

// The old client is destroyed outside the lock because its destructor joins the worker: a callback
// there that calls getInstance() would otherwise block forever.
void HttpClient::destroyInstance() {
    std::unique_ptr<HttpClient> old;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        old = std::move(g_instance);
    }
    old.reset();
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

// Defined here, where Worker is a complete type, as unique_ptr needs to destroy it.
HttpClient::~HttpClient() = default;

void HttpClient::setSettings(const Settings& settings) { worker_->setSettings(settings); }

HttpClient::Settings HttpClient::settings() const { return worker_->settings(); }

uint64_t HttpClient::send(HttpRequest request) { return worker_->submit(std::move(request)); }

void HttpClient::cancel(uint64_t requestId) { worker_->cancel(requestId); }

void HttpClient::cancelTag(const std::string& tag) { worker_->cancelTag(tag); }

}  // namespace engine
