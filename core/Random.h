#pragma once
// The client's source of chance. Code that draws random numbers asks
// Random::current(), so that a test installs a seeded or scripted source in
// its App and gets exact results.
#include <cstdint>
#include <random>

namespace core {

class Random {
  public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::uint64_t seed);
    virtual ~Random() = default;

    // A number in [0, 1).
    virtual double unit();
    // A whole number in [lo, hi], both included; lo must not exceed hi.
    virtual long long between(long long lo, long long hi);

    // The running App's source (created on first use), or a process-wide one
    // when no App runs.
    static Random& current();

  private:
    std::mt19937_64 engine_;
};

}  // namespace core
