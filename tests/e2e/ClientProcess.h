#pragma once
// Runs a program as a child process, for tests that drive the real client
// from outside: its own argument list and environment, its output (stdout
// and stderr together) kept in a file, and a time limit after which it is
// killed.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testkit {

class ClientProcess {
  public:
    struct Result {
        bool started = false;
        bool exited = false;  // ended by itself within the time (not killed, no signal)
        int code = -1;        // its exit code when it exited
        std::string output;
    };

    // The environment of this process without the variables in `drop` (an
    // entry ending in "*" drops every variable of that prefix), plus `add`
    // ("NAME=value" entries).
    static std::vector<std::string> environment(const std::vector<std::string>& drop,
                                                const std::vector<std::string>& add);

    // `whileRunning`, when given, is called every few milliseconds until the
    // program ends (a test reads its output as it comes and answers it).
    static Result run(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& outputFile,
                      std::chrono::milliseconds timeout,
                      const std::function<void()>& whileRunning = {});
};

}  // namespace testkit
