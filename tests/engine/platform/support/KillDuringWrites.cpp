#include "engine/platform/support/KillDuringWrites.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace engine::platformtest {

namespace {

// Reads one report; false once the child is gone.
bool ReadReport(int fd, int& counter) {
    ssize_t got = 0;
    do {
        got = read(fd, &counter, sizeof counter);
    } while (got < 0 && errno == EINTR);
    return got == sizeof counter;
}

}  // namespace

void ReportSaved(int reportFd, int counter) {
    if (write(reportFd, &counter, sizeof counter) != sizeof counter) {
        _exit(3);
    }
}

int RunThenKill(const std::function<void(int reportFd)>& writer, int confirmations) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        writer(fds[1]);
        _exit(4);  // a writer that returns stopped saving
    }
    close(fds[1]);
    int last = 0;
    int reports = 0;
    while (child > 0 && reports < confirmations && ReadReport(fds[0], last)) {
        ++reports;
    }
    if (child < 0) {
        close(fds[0]);
        ADD_FAILURE() << "no child process";
        return 0;
    }
    kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // The child may have confirmed more saves before the kill landed; the last of them is the
    // last confirmed one.
    for (int later = 0; ReadReport(fds[0], later);) {
        last = later;
    }
    close(fds[0]);
    EXPECT_EQ(reports, confirmations) << "the writer stopped early, exit status " << status;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return last;
}

}  // namespace engine::platformtest
