#!/usr/bin/env python3
"""Local HTTP proxy stand-in for the tests and benchmarks.

Binds 127.0.0.1 on a port it picks and forwards every request to 127.0.0.1
only, on the port the request names (the host name is not looked up, so a
test may name any host): a request with an absolute address
("POST http://host:port/path HTTP/1.1") goes on in origin form over a new
connection, and "CONNECT host:port" opens a tunnel. It records the request
line and headers of each (never the body), and prints one JSON line with its
address, then serves until its standard input closes:

    {"proxy": "127.0.0.1:PORT"}

Control end points (origin-form requests, never recorded):
    GET    /_proxy/requests    the records, oldest first, as JSON:
                               [{"method", "target", "headers": [[n, v]]}]
    DELETE /_proxy/requests    forgets them
    PUT    /_proxy/mode        how the next requests are answered, a JSON
                               object: {"refuse": STATUS} answers every request
                               with that status instead of forwarding it (407
                               with a Basic challenge), {"refuse": STATUS,
                               "times": N} only the next N requests, then
                               forwards again; {"close": true} closes every
                               connection once its request head is read; {}
                               forwards again
"""

import json
import socket
import socketserver
import sys
import threading

MAX_HEAD = 64 * 1024
PIECE = 1024 * 1024
HOP_BY_HOP = {b"proxy-connection", b"proxy-authorization", b"connection", b"keep-alive"}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.records = []
        self.mode = {}

    def add(self, record):
        with self.lock:
            self.records.append(record)

    def all(self):
        with self.lock:
            return list(self.records)

    def clear(self):
        with self.lock:
            self.records.clear()

    def set_mode(self, mode):
        with self.lock:
            self.mode = dict(mode)

    def answer_mode(self):
        """How to answer the request at hand: a limited refusal counts down."""
        with self.lock:
            mode = dict(self.mode)
            if "times" in self.mode:
                self.mode["times"] -= 1
                if self.mode["times"] <= 0:
                    self.mode = {}
            return mode


def read_head(sock):
    """The request head up to the blank line, and the bytes read past it."""
    data = b""
    while b"\r\n\r\n" not in data:
        if len(data) > MAX_HEAD:
            return None, b""
        piece = sock.recv(65536)
        if not piece:
            return None, b""
        data += piece
    head, rest = data.split(b"\r\n\r\n", 1)
    return head, rest


def parse_head(head):
    lines = head.split(b"\r\n")
    method, target, version = lines[0].split(b" ", 2)
    headers = []
    for line in lines[1:]:
        name, _, value = line.partition(b":")
        headers.append((name.strip(), value.strip()))
    return method, target, version, headers


def pump(source, sink):
    """Copies bytes until the source ends, then ends the sink's writing side."""
    try:
        while True:
            piece = source.recv(PIECE)
            if not piece:
                break
            sink.sendall(piece)
    except OSError:
        pass
    try:
        sink.shutdown(socket.SHUT_WR)
    except OSError:
        pass


def relay(client, upstream):
    """Both ways until both sides are done."""
    other = threading.Thread(target=pump, args=(client, upstream), daemon=True)
    other.start()
    pump(upstream, client)
    other.join()


def port_of(authority):
    host, _, port = authority.rpartition(b":")
    return int(port) if host and port.isdigit() else 80


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        client = self.request
        head, rest = read_head(client)
        if head is None:
            return
        method, target, version, headers = parse_head(head)
        if target.startswith(b"/_proxy/"):
            self.control(method, target, headers, rest)
            return
        self.server.state.add({
            "method": method.decode("latin-1"),
            "target": target.decode("latin-1"),
            "headers": [[n.decode("latin-1"), v.decode("latin-1")] for n, v in headers],
        })
        mode = self.server.state.answer_mode()
        if mode.get("close"):
            return
        if mode.get("refuse"):
            self.refuse(mode["refuse"])
        elif method == b"CONNECT":
            self.tunnel(target, rest)
        elif target.startswith(b"http://"):
            self.forward(method, target, version, headers, rest)
        else:
            client.sendall(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")

    def refuse(self, status):
        challenge = b"Proxy-Authenticate: Basic realm=\"proxy\"\r\n" if status == 407 else b""
        self.request.sendall(b"HTTP/1.1 %d Refused\r\n%sContent-Length: 0\r\nConnection: close\r\n\r\n"
                             % (status, challenge))
        # A close with a body still arriving would reset the connection,
        # and the client could lose the answer: read on until the client
        # leaves, as a proxy does.
        self.request.shutdown(socket.SHUT_WR)
        self.request.settimeout(10)
        try:
            while self.request.recv(PIECE):
                pass
        except OSError:
            pass

    def tunnel(self, target, rest):
        client = self.request
        try:
            upstream = socket.create_connection(("127.0.0.1", port_of(target)))
        except OSError:
            client.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        with upstream:
            client.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            if rest:
                upstream.sendall(rest)
            relay(client, upstream)

    def forward(self, method, target, version, headers, rest):
        address = target[len(b"http://"):]
        authority, slash, path = address.partition(b"/")
        path = slash + path if slash else b"/"
        try:
            upstream = socket.create_connection(("127.0.0.1", port_of(authority)))
        except OSError:
            self.request.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        # One exchange per connection: the next request on a kept-alive
        # client connection would otherwise pass unrecorded.
        lines = [b"%s %s %s" % (method, path, version)]
        lines += [b"%s: %s" % (n, v) for n, v in headers if n.lower() not in HOP_BY_HOP]
        lines.append(b"Connection: close")
        with upstream:
            upstream.sendall(b"\r\n".join(lines) + b"\r\n\r\n" + rest)
            relay(self.request, upstream)

    def control(self, method, target, headers, rest):
        length = next((int(v) for n, v in headers if n.lower() == b"content-length"), 0)
        body = rest
        while len(body) < length:
            piece = self.request.recv(length - len(body))
            if not piece:
                break
            body += piece
        state = self.server.state
        answer = b"{}"
        if target == b"/_proxy/requests" and method == b"GET":
            answer = json.dumps(state.all()).encode()
        elif target == b"/_proxy/requests" and method == b"DELETE":
            state.clear()
        elif target == b"/_proxy/mode" and method == b"PUT":
            state.set_mode(json.loads(body or b"{}"))
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: %d\r\n"
                             b"Connection: close\r\n\r\n%s" % (len(answer), answer))


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.state = State()


def main():
    server = Server()
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    print(json.dumps({"proxy": "127.0.0.1:%d" % server.server_address[1]}), flush=True)
    sys.stdin.read()
    server.shutdown()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
