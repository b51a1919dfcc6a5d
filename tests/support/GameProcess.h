#pragma once

// Runs the built game executable (CS_GAME_EXECUTABLE, defined by the test program) the way a
// player or a script would, and gives back what it printed and its exit code.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;  // with GameOutput::Apart
};

enum class GameOutput {
    Both,         // standard output and standard error together
    StandardOut,  // standard output alone (a JSON report), standard error dropped
    Apart         // standard output in out, standard error in err
};

// `environment` goes in front of the command: variables, or a wrapper such as timeout. The
// arguments may end in a redirection of standard output (">/dev/full"), which then reads empty.
inline CommandResult RunGame(const std::string& args, GameOutput output = GameOutput::Both,
                             const std::string& environment = "") {
    std::string errFile;
    if (output == GameOutput::Apart) {
        char pattern[] = "/tmp/cs-game-err-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) {
            return {};
        }
        close(fd);
        errFile = pattern;
    }
    const std::string command = environment + " '" + CS_GAME_EXECUTABLE + "' " + args +
                                (output == GameOutput::Both          ? " 2>&1"
                                 : output == GameOutput::StandardOut ? " 2>/dev/null"
                                                                     : " 2>'" + errFile + "'");
    CommandResult result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            result.out.append(buffer.data(), n);
        }
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (!errFile.empty()) {
        std::ifstream err(errFile, std::ios::binary);
        result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        std::filesystem::remove(errFile);
    }
    return result;
}
