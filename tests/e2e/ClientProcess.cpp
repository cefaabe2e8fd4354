#include "tests/e2e/ClientProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace testkit {
namespace {

bool dropped(const std::string& entry, const std::vector<std::string>& drop) {
    const std::string name = entry.substr(0, entry.find('='));
    for (const std::string& d : drop) {
        if (!d.empty() && d.back() == '*') {
            if (name.compare(0, d.size() - 1, d, 0, d.size() - 1) == 0) return true;
        } else if (name == d) {
            return true;
        }
    }
    return false;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<std::string> ClientProcess::environment(const std::vector<std::string>& drop,
                                                    const std::vector<std::string>& add) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (!dropped(*e, drop)) env.emplace_back(*e);
    }
    env.insert(env.end(), add.begin(), add.end());
    return env;
}

ClientProcess::Result ClientProcess::run(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::vector<std::string>& env,
                                         const std::string& outputFile,
                                         std::chrono::milliseconds timeout,
                                         const std::function<void()>& whileRunning) {
    std::vector<std::string> argvTexts{program};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = env;
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    Result result;
    result.started =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!result.started) return result;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        if (whileRunning) whileRunning();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (done == pid && WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    }
    result.output = readFile(outputFile);
    return result;
}

}  // namespace testkit
