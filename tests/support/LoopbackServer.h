#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

// The test programs' web server on 127.0.0.1 (support/loopback_server.py, routes listed
// there), plain and over TLS with a certificate for 127.0.0.1 made by the openssl command
// when the server starts. One per test program, started on first use and ended when the
// program ends; nothing it serves leaves this machine.
class LoopbackServer {
public:
    // Fails the calling test (and answers addresses that refuse connections) when the server
    // cannot be started.
    static LoopbackServer& Shared();

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    bool running() const { return httpPort_ > 0; }
    // "http://127.0.0.1:PORT" + path, "https://127.0.0.1:PORT" + path.
    std::string HttpUrl(std::string_view path) const;
    std::string HttpsUrl(std::string_view path) const;
    // The certificate the TLS side presents, to trust it in a request.
    const std::filesystem::path& certificate() const { return certificate_; }

    // Serves bytes under /files/NAME from now on; returns the plain address.
    std::string Serve(const std::string& name, std::string_view bytes) const;

private:
    LoopbackServer();
    bool Start();

    std::filesystem::path folder_;
    std::filesystem::path root_;
    std::filesystem::path certificate_;
    pid_t pid_ = -1;
    int input_ = -1;  // the server's stdin; closing it ends the server
    int httpPort_ = 0;
    int httpsPort_ = 0;
};
