#pragma once
// Builds valid messages from the fuzzer's bytes, field by field through
// the generated messages' descriptors: each field is set or left out, and
// its value comes from the bytes, most often from the edges of its type
// (0, -1, the largest and smallest numbers, a number just past a limit of
// the game, long and empty texts, numbers written as text). A message
// built this way always parses, so every input reaches the code that reads
// the fields instead of the parser's refusal.
#include <cstddef>
#include <cstdint>
#include <string>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace fuzzkit {

// The fuzzer's bytes, read from the front; zeros once they run out.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t u32();
    std::uint64_t u64();
    std::string bytes(std::size_t count);

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Fills `message` (cleared first) from the bytes.
void fillMessage(google::protobuf::Message& message, ByteReader& in);
// A message of the type, filled, serialized; empty when the generated pool
// lacks it.
std::string buildMessage(const google::protobuf::Descriptor& type, ByteReader& in);

}  // namespace fuzzkit
