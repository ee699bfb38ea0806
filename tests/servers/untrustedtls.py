#!/usr/bin/env python3
"""A TLS port with a certificate nobody trusts, in front of a local server.

Listens on 127.0.0.1 on a port it picks, with a self-signed certificate made
at start (openssl, like httpserver.py) that no trust store holds, and hands
every decrypted connection on, byte for byte, to the plain HTTP address found
in an environment variable (by default TF_PORTAL_URL, the portal stand-in's),
so a client that accepts the certificate talks to that server.

It runs a command (--exec) with these in its environment, and exits with its
status:
    TF_UNTRUSTED_URL     https://127.0.0.1:PORT
    TF_UNTRUSTED_SHA256  the certificate's SHA-256 fingerprint, lower-case hex
"""

import argparse
import hashlib
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import httpserver  # noqa: E402


def pump(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    finally:
        for end in (source, target):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def forward(client, context, target):
    try:
        tls = context.wrap_socket(client, server_side=True)
    except (ssl.SSLError, OSError):
        # The client refused the certificate: that is the point of this port.
        client.close()
        return
    try:
        upstream = socket.create_connection(target)
    except OSError:
        tls.close()
        return
    back = threading.Thread(target=pump, args=(upstream, tls), daemon=True)
    back.start()
    pump(tls, upstream)
    back.join()
    tls.close()
    upstream.close()


def serve(listener, context, target):
    while True:
        try:
            client, _ = listener.accept()
        except OSError:
            return
        threading.Thread(target=forward, args=(client, context, target), daemon=True).start()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--target-env", default="TF_PORTAL_URL", help="variable holding the http address to serve")
    parser.add_argument("--exec", dest="command", nargs=argparse.REMAINDER, required=True,
                        help="command to run, then stop")
    args = parser.parse_args()

    address = urllib.parse.urlsplit(os.environ[args.target_env])
    if address.scheme != "http" or address.hostname not in ("127.0.0.1", "localhost"):
        sys.exit("untrustedtls: %s must be an http address on this machine" % args.target_env)
    target = (address.hostname, address.port or 80)

    work = tempfile.mkdtemp(prefix="tallyform-untrustedtls-")
    try:
        cert, key = httpserver.make_certificate(work)
        with open(cert, encoding="ascii") as f:
            fingerprint = hashlib.sha256(ssl.PEM_cert_to_DER_cert(f.read())).hexdigest()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        listener = socket.create_server(("127.0.0.1", 0))
        threading.Thread(target=serve, args=(listener, context, target), daemon=True).start()
        env = dict(os.environ,
                   TF_UNTRUSTED_URL="https://127.0.0.1:%d" % listener.getsockname()[1],
                   TF_UNTRUSTED_SHA256=fingerprint)
        status = subprocess.call(args.command, env=env)
        listener.close()
        return status
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
