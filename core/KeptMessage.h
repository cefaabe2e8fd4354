#pragma once
// A message that server bytes are parsed into again and again, so that its
// fields keep their buffers from one message to the next (a receive path
// that would otherwise build and free a message for every one it reads).
// A message read while the kept one is still in use (a message handled
// inside the handling of another) is parsed into one of its own, so neither
// overwrites the other.
#include <string>
#include <utility>

#include "core/protoTrans.h"

namespace core {

template <class T>
class KeptMessage {
  public:
    // Parses the bytes (protoTrans::parseInto: a failure throws) and hands
    // the message to `use`.
    template <class Use>
    void read(const std::string& bytes, Use&& use) {
        read(bytes, std::forward<Use>(use), [](T&) {});
    }

    // The same; afterwards, also when `use` throws, `done` gets the kept
    // message (never one of its own) to clear or trim it.
    template <class Use, class Done>
    void read(const std::string& bytes, Use&& use, Done&& done) {
        if (busy_) {
            T own;
            protoTrans::parseInto(own, bytes);
            use(static_cast<const T&>(own));
            return;
        }
        struct Lease {
            KeptMessage& kept;
            Done& done;
            ~Lease() {
                done(kept.message_);
                kept.busy_ = false;
            }
        } lease{*this, done};
        busy_ = true;
        protoTrans::parseInto(message_, bytes);
        use(static_cast<const T&>(message_));
    }

  private:
    T message_;
    bool busy_ = false;
};

}  // namespace core
