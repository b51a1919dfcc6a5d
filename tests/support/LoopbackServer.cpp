/*
 * Starts a Python web server as a child process and talks to it through two pipes. Start makes a
 * temporary folder and a certificate, launches the server and waits for the line that reports its
 * ports; the address helpers then build on those ports. The server's stdin stays open for as long
 * as it is needed, and the destructor closes it, waits for the child and removes the folder.
 */
#include "support/LoopbackServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// Runs argv with stdin from `input` (or /dev/null), stdout into `output` (or /dev/null),
// stderr inherited; the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, int input, int output) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        // dup2 clears close-on-exec on the copy, so the child keeps the pipe as its stdin while
        // the original descriptor closes.
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    // posix_spawnp returns the error number itself instead of setting errno.
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so EINTR just tries again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

LoopbackServer& LoopbackServer::Shared() {
    static LoopbackServer server;
    // Checked on each call, so every test that asks for a server that did not start fails, not
    // just the first.
    if (!server.running()) {
        ADD_FAILURE() << "the loopback server is not running (python3 and openssl are needed)";
    }
    return server;
}

LoopbackServer::LoopbackServer() {
    // A proxy from the environment must not carry loopback requests anywhere else.
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    if (!Start()) {
        // Start can fail after one port was already read, and running() looks at the HTTP port.
        httpPort_ = httpsPort_ = 0;
    }
}

LoopbackServer::~LoopbackServer() {
    // Closing stdin tells the server to end, so it must come before the wait, which would
    // otherwise block.
    if (input_ >= 0) {
        close(input_);
    }
    if (pid_ > 0) {
        WaitFor(pid_);
    }
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

bool LoopbackServer::Start() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cs-loopback-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    folder_ = pattern;
    root_ = folder_ / "root";
    std::filesystem::create_directory(root_);
    certificate_ = folder_ / "cert.pem";
    const std::filesystem::path key = folder_ / "key.pem";
    const pid_t openssl = Spawn(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", key.string(), "-out", certificate_.string()},
        -1, -1);
    // Without a certificate the server is still started, for plain HTTP only.
    const bool haveCertificate = openssl > 0 && WaitFor(openssl) == 0;

    int toServer[2];
    int fromServer[2];
    // Close-on-exec keeps these ends out of other child processes; a stray copy of the write end
    // would hold the server's stdin open after the destructor closes it.
    if (pipe2(toServer, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(fromServer, O_CLOEXEC) != 0) {
        close(toServer[0]);
        close(toServer[1]);
        return false;
    }
    std::vector<std::string> argv{"python3", CS_LOOPBACK_SERVER_SCRIPT, "--root", root_.string()};
    if (haveCertificate) {
        argv.insert(argv.end(), {"--cert", certificate_.string(), "--key", key.string()});
    }
    pid_ = Spawn(argv, toServer[0], fromServer[1]);
    // The parent drops the child's ends. If it kept the write end of fromServer, the read below
    // would never see end of file when the server dies early.
    close(toServer[0]);
    close(fromServer[1]);
    input_ = toServer[1];

    std::string line;
    char c = 0;
    while (pid_ > 0 && read(fromServer[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(fromServer[0]);
    // Both numbers must be present: "http=8001 https=8002" fills the two ports, anything shorter
    // counts as a failed start.
    if (std::sscanf(line.c_str(), "http=%d https=%d", &httpPort_, &httpsPort_) != 2) {
        return false;
    }
    if (!haveCertificate) {
        ADD_FAILURE() << "openssl could not make a certificate: no TLS side";
    }
    return httpPort_ > 0;
}

std::string LoopbackServer::HttpUrl(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(httpPort_) + std::string(path);
}

std::string LoopbackServer::HttpsUrl(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(httpsPort_) + std::string(path);
}

std::string LoopbackServer::Serve(const std::string& name, std::string_view bytes) const {
    // Serving a name again replaces its content. The stream closes as the function returns, so the
    // bytes are written out before the caller has the address.
    std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return HttpUrl("/files/" + name);
}
