#!/usr/bin/env python3
"""HTTP and HTTPS server on 127.0.0.1 for the network tests.

Prints "http=PORT https=PORT" (https=0 without a certificate) on its first line and serves
until its standard input closes, so it ends with the test program that started it, or after
ten minutes at the latest. Routes:
  /files/NAME        the bytes of ROOT/NAME, 404 when there is none
  /status/CODE       an answer with that status
  /stall             reads the request and never answers
  /trickle           announces 100000 bytes and sends one every 50 ms
  /huge              announces and sends 100 MB
  /huge-chunked      sends 100 MB in chunks, without announcing a length
  /redirect-loop     redirects to itself
  /redirect?to=URL   redirects to URL
  /user-agent        answers the request's User-Agent header
"""

import argparse
import http.server
import os
import select
import ssl
import sys
import threading
import time
import urllib.parse

LIFETIME_SECONDS = 600
SLOW_LIMIT_SECONDS = 30
HUGE_BYTES = 100 * 1024 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."

    def log_message(self, format, *args):
        pass

    def answer(self, code, body=b"", headers=()):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def client_gone(self, timeout):
        readable, _, _ = select.select([self.connection], [], [], timeout)
        return bool(readable) and not self.connection.recv(1, 0)

    def stream(self, total, chunked):
        self.send_response(200)
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(total))
        self.end_headers()
        block = b"a" * 65536
        sent = 0
        try:
            while sent < total:
                if chunked:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
                else:
                    self.wfile.write(block)
                sent += len(block)
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client gave up, as it should

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        if parts[0] == "files" and len(parts) == 2 and parts[1] not in ("", ".", ".."):
            path = os.path.join(self.root, parts[1])
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    self.answer(200, f.read())
            else:
                self.answer(404, b"not found")
        elif parts[0] == "status" and len(parts) == 2 and parts[1].isdigit():
            self.answer(int(parts[1]), b"status " + parts[1].encode())
        elif url.path == "/stall":
            deadline = time.monotonic() + SLOW_LIMIT_SECONDS
            while time.monotonic() < deadline and not self.client_gone(0.1):
                pass
            self.close_connection = True
        elif url.path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            deadline = time.monotonic() + SLOW_LIMIT_SECONDS
            try:
                while time.monotonic() < deadline and not self.client_gone(0.05):
                    self.wfile.write(b"x")
                    self.wfile.flush()
            except OSError:
                pass
            self.close_connection = True
        elif url.path == "/huge":
            self.stream(HUGE_BYTES, chunked=False)
            self.close_connection = True
        elif url.path == "/huge-chunked":
            self.stream(HUGE_BYTES, chunked=True)
            self.close_connection = True
        elif url.path == "/redirect-loop":
            self.answer(302, headers=[("Location", "/redirect-loop")])
        elif url.path == "/redirect":
            target = urllib.parse.parse_qs(url.query).get("to", ["/"])[0]
            self.answer(302, headers=[("Location", target)])
        elif url.path == "/user-agent":
            self.answer(200, self.headers.get("User-Agent", "").encode())
        else:
            self.answer(404, b"no such route")


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    Handler.root = args.root

    plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    plain.daemon_threads = True
    serve(plain)
    https_port = 0
    if args.cert and args.key:
        secure = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        secure.daemon_threads = True
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        serve(secure)
        https_port = secure.server_address[1]
    print("http=%d https=%d" % (plain.server_address[1], https_port), flush=True)

    # Ends when the test program closes our standard input (or dies).
    waiter = threading.Thread(target=sys.stdin.buffer.read, daemon=True)
    waiter.start()
    waiter.join(LIFETIME_SECONDS)
    os._exit(0)


if __name__ == "__main__":
    main()
