#pragma once
// Keeps every log line written while it lives, from any thread, and keeps
// them off stderr; the sink and stderr are put back when it goes. A line
// written by another thread while it goes is dropped, never written into
// freed memory.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testkit {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;

  private:
    struct Book {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Book> book_ = std::make_shared<Book>();
    engine::LogSink previous_;
};

}  // namespace testkit
