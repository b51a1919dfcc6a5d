#pragma once

// Runs the built game executable (CS_GAME_EXECUTABLE, defined by the test program) the way a
// player or a script would, and gives back what it printed and its exit code.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct CommandResult {
    int exitCode = -1;
    std::string out;
};

enum class GameOutput {
    Both,        // standard output and standard error together
    StandardOut  // standard output alone (a JSON report), standard error dropped
};

inline CommandResult RunGame(const std::string& args, GameOutput output = GameOutput::Both) {
    const std::string command = std::string("'") + CS_GAME_EXECUTABLE + "' " + args +
                                (output == GameOutput::Both ? " 2>&1" : " 2>/dev/null");
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
