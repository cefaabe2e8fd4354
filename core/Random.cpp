#include "core/Random.h"

#include <stdexcept>

#include "core/App.h"

namespace core {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

double Random::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

long long Random::between(long long lo, long long hi) {
    if (lo > hi) throw std::invalid_argument("interval is empty");
    return std::uniform_int_distribution<long long>(lo, hi)(engine_);
}

Random& Random::current() {
    if (App::exists()) return App::get().lazy<Random>();
    static Random process;
    return process;
}

}  // namespace core
