#!/usr/bin/env python3
"""A throw-away HTTPS server on 127.0.0.1 for the update-check tests.

Usage: https_test_server.py DIR

Makes its own certificate authority and a server certificate for 127.0.0.1 in DIR, listens on a
free loopback port and writes that port to DIR/port. Each request is answered as DIR/mode says at
that moment, so one server serves a whole table of cases:
  status N        answer with status N and the bytes of DIR/body
  redirect URL    answer 302 to URL
  big             answer 200 with 200 KiB
  silent          accept the request and never answer
The request line and headers are appended to DIR/requests.log. The server ends itself after
five minutes in case the test that started it could not.
"""
import os
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DIR = sys.argv[1]


def path(name):
    return os.path.join(DIR, name)


def make_certificates():
    def run(*args):
        subprocess.run(["openssl", *args], check=True, capture_output=True)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("req", "-x509", *ec, "-keyout", path("ca.key"), "-out", path("ca.pem"), "-days", "2",
        "-subj", "/CN=Vorlent test authority")
    run("req", *ec, "-keyout", path("server.key"), "-out", path("server.csr"),
        "-subj", "/CN=127.0.0.1")
    with open(path("server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\n")
    run("x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
        path("ca.key"), "-CAcreateserial", "-out", path("server.pem"), "-days", "2",
        "-extfile", path("server.ext"))


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(path("requests.log"), "a") as log:
            log.write(self.requestline + "\n" + str(self.headers) + "\n")
        try:
            with open(path("mode")) as f:
                mode = f.read().strip()
        except OSError:
            mode = "status 404"
        if mode == "silent":
            time.sleep(600)
            return
        if mode.startswith("redirect "):
            self.send_response(302)
            self.send_header("Location", mode[len("redirect "):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode == "big":
            body = b"<a>" + b"x" * (200 * 1024) + b"</a>"
            status = 200
        else:
            status = int(mode.split()[1])
            try:
                with open(path("body"), "rb") as f:
                    body = f.read()
            except OSError:
                body = b""
        self.send_response(status)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    make_certificates()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(path("server.pem"), path("server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(300, lambda: os._exit(0)).start()
    with open(path("port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(path("port.tmp"), path("port"))
    server.serve_forever()


main()
