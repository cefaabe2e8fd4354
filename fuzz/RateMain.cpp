// Measures how many inputs a second a fuzz target takes, without libFuzzer:
// the files of a seed folder first, then inputs made from them by a fixed
// pseudo-random mutation (bytes changed, cut, doubled), for a number of
// seconds. Prints the count and the rate; any finding ends the program the
// way it ends the fuzzer.
//
//     build/ci/fuzz/gamefields_rate fuzz/seeds/gamefields 30
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***);
// Present in sanitizer builds: called before a finding ends the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

// The input under test, written out as "rate-finding" when a finding ends
// the program, so that it can become a seed.
const std::string* current = nullptr;

void keepFinding() {
    if (!current) return;
    std::ofstream("rate-finding", std::ios::binary) << *current;
    std::fprintf(stderr, "the input is in rate-finding\n");
}

}  // namespace
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIR [SECONDS]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty()) seeds.emplace_back(64, '\0');
    LLVMFuzzerInitialize(&argc, &argv);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(keepFinding);
    std::mt19937 random(519);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    long inputs = 0;
    for (const std::string& seed : seeds) {
        current = &seed;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
        ++inputs;
    }
    while (std::chrono::steady_clock::now() < end) {
        std::string input = seeds[random() % seeds.size()];
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes && !input.empty(); ++i) {
            const std::size_t at = random() % input.size();
            switch (random() % 4) {
                case 0:
                    input[at] = static_cast<char>(random());
                    break;
                case 1:
                    input.resize(at + 1);
                    break;
                case 2:
                    input += input.substr(at, 16);
                    break;
                default:
                    input[at] = static_cast<char>(input[at] ^ (1 << (random() % 8)));
                    break;
            }
        }
        current = &input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ++inputs;
    }
    current = nullptr;
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld inputs in %.1f s: %.0f inputs/s\n", inputs, took, inputs / took);
    return 0;
}
