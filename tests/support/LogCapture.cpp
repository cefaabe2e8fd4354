/*
 * Swaps the engine's log sink for one that appends to a mutex-guarded book shared with the capture
 * object.
 */
#include "tests/support/LogCapture.h"

namespace testkit {

LogCapture::LogCapture() {
    // Capturing the shared pointer instead would keep the book alive as long as the sink.
    std::weak_ptr<Book> weak = book_;
    previous_ = engine::setLogSink([weak](const std::string& line) {
        if (auto book = weak.lock()) {
            std::lock_guard<std::mutex> lock(book->mutex);
            book->lines.push_back(line);
        }
    });
    engine::setLogToStderr(false);
}

LogCapture::~LogCapture() {
    engine::setLogToStderr(true);
    engine::setLogSink(previous_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(book_->mutex);
    return book_->lines;
}

bool LogCapture::contains(std::string_view text) const {
    // Searches a copy, so the mutex is not held meanwhile.
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testkit
