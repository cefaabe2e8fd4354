#pragma once
// A byte string of cards with a fixed capacity. The card rules run on every
// tap of a card, so their answers live on the stack instead of the heap; str()
// gives the byte string the protocol and the script-side callers use.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game519 {

class PaiString {
  public:
    // More than a whole deck, so no set of real cards is ever cut short.
    static constexpr std::size_t kCapacity = 64;

    PaiString() = default;

    // False when the string is full and the card was not kept.
    bool push_back(std::uint8_t card) {
        if (size_ == kCapacity) return false;
        bytes_[size_++] = card;
        return true;
    }
    void clear() { size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    const std::uint8_t* data() const { return bytes_.data(); }
    const std::uint8_t* begin() const { return bytes_.data(); }
    const std::uint8_t* end() const { return bytes_.data() + size_; }

    bool contains(std::uint8_t card) const { return std::find(begin(), end(), card) != end(); }

    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), size_}; }
    std::string str() const { return std::string(view()); }

    bool operator==(const PaiString& other) const { return view() == other.view(); }
    bool operator==(std::string_view bytes) const { return view() == bytes; }

  private:
    std::array<std::uint8_t, kCapacity> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace game519
