#!/usr/bin/env python3
"""Serves the built web site on 127.0.0.1 as a static host should (docs/web.md):
each text and wasm file from its precompressed copy (.br, else .gz, as the
browser accepts), with Content-Encoding and Vary: Accept-Encoding, the right
types, and no-cache so a new build is seen at once.

Usage: scripts/web_serve.py SITE [PORT]   (PORT 0 or none: a free one)
Prints "serving http://127.0.0.1:PORT/" once it listens.
"""
import http.server
import os
import pathlib
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".tsv": "text/tab-separated-values; charset=utf-8",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".wav": "audio/wav",
}
# The copies scripts/web_site.py writes beside each compressible file, best first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name)
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = pathlib.Path(".")
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        target = (self.root / path.lstrip("/")).resolve()
        if target != self.root and self.root not in target.parents:
            return None
        if target.is_dir():
            target = target / "index.html"
        return target if target.is_file() else None

    def send_file(self, head):
        target = self.resolve()
        if target is None:
            self.send_error(404)
            return
        body, coding = target, None
        compressible = any(target.with_name(target.name + s).is_file() for _, s in ENCODINGS)
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            copy = target.with_name(target.name + suffix)
            if name in allowed and copy.is_file():
                body, coding = copy, name
                break
        data = body.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(target.suffix, "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head:
            self.wfile.write(data)

    def do_GET(self):
        self.send_file(False)

    def do_HEAD(self):
        self.send_file(True)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection early (a page closed mid-load) is no fault.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    Handler.root = pathlib.Path(sys.argv[1]).resolve()
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    server = Server(("127.0.0.1", port), Handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
