/*
 * Checks an address and passes it, as the argument after the program name, to the launcher in
 * force. One shared state, guarded by its mutex, holds the replacement launcher and the process
 * ids of started children. Each start also collects the children that have ended, so they do not
 * pile up as zombies.
 */
#include "engine/platform/WebOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"

extern char** environ;

namespace engine {

namespace {

struct OpenerState {
    std::mutex mutex;
    WebOpener::Launcher launcher;
    std::vector<pid_t> started;
};

OpenerState& opener() {
    static OpenerState instance;
    return instance;
}

// Reaps the programs that have ended; with `wait`, all of them. The lock is held.
void Reap(std::vector<pid_t>& started, bool wait) {
    std::erase_if(started, [wait](pid_t pid) {
        int status = 0;
        pid_t result = 0;
        // A signal can interrupt the blocking wait. Without the retry, its -1 would count as ended
        // and drop a child that still runs.
        do {
            result = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (result < 0 && errno == EINTR);
        // 0 comes back only with WNOHANG, for a child still running, and keeps the entry.
        return result != 0;  // ended, or not our child any more
    });
}

}  // namespace

bool WebOpener::OpenURL(std::string_view address) {
    if (const std::string problem = WebAddress::Problem(address); !problem.empty()) {
        LogWarning("not opening a web address: " + problem);
        return false;
    }
    // Copied under the lock but called after its release: StartDetached takes the same
    // non-recursive mutex and would deadlock otherwise.
    Launcher launcher;
    {
        std::lock_guard lock(opener().mutex);
        launcher = opener().launcher;
    }
    const std::vector<std::string> argv{kProgram, std::string(address)};
    const bool started = launcher ? launcher(argv) : StartDetached(argv);
    if (!started) {
        LogWarning(std::string("could not start ") + kProgram + " to open a web address");
    }
    return started;
}

void WebOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(opener().mutex);
    opener().launcher = std::move(launcher);
}

bool WebOpener::StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    // The pointers lead into argv's strings, which outlive the spawn call; the array must end in a
    // null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    std::lock_guard lock(opener().mutex);
    Reap(opener().started, false);
    // posix_spawnp returns the error number itself, and pid is meaningful only when that is 0.
    if (error != 0) {
        LogWarning("cannot start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    opener().started.push_back(pid);
    return true;
}

void WebOpener::WaitForStarted() {
    std::lock_guard lock(opener().mutex);
    // The lock is held for the whole wait, so a start on another thread blocks until the last
    // child has ended.
    Reap(opener().started, true);
}

}  // namespace engine
