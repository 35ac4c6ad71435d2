#!/usr/bin/env python3
"""Serves the built web site on 127.0.0.1 as a static host should (docs/web.md):
each text and wasm file from its precompressed copy (.br, else .gz, as the
browser accepts), with Content-Encoding and Vary: Accept-Encoding, the right
types, and no-cache so a new build is seen at once.

Usage: scripts/web_serve.py SITE [PORT] [--service URL]   (PORT 0 or none: a free one)
Prints "serving http://127.0.0.1:PORT/" once it listens.

With --service, the leaderboard service at URL (a zarnel-gems-server, say
http://127.0.0.1:8781) is served at this same origin: every request under
/v1/ goes to it and its answer comes back as it is (502 when it cannot be
reached), and the page is told that its own origin has the service, so it
talks to it without ?server= (a site built with a service of its own, or an
address with ?server=, still wins).
"""
import gzip
import http.client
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
# The page's word for "this origin has no service of its own" (app/web/site/index.html), and
# what it reads when it has one: the page's own origin.
NO_SERVICE = b'<meta name="zg-service" content="">'
OWN_SERVICE = b'<meta name="zg-service" content="/">'
# What goes to the service and back, besides the body.
REQUEST_HEADERS = ["Content-Type", "Authorization", "Accept"]
ANSWER_HEADERS = ["Content-Type", "Retry-After"]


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
    service = None  # urllib.parse.SplitResult of --service, or None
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
        if self.service and target == self.root / "index.html":
            # The page learns that its origin has the service; compressed here, as it changed.
            data = target.read_bytes().replace(NO_SERVICE, OWN_SERVICE, 1)
            coding = "gzip" if "gzip" in allowed else None
            if coding:
                data = gzip.compress(data)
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

    def proxied(self):
        """Hands a request under /v1/ to the service; True when it was one."""
        path = urllib.parse.urlsplit(self.path).path
        if not self.service or not (path == "/v1" or path.startswith("/v1/")):
            return False
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else None
        headers = {h: self.headers[h] for h in REQUEST_HEADERS if self.headers.get(h)}
        # The player's address for the service's rate limits (it trusts the last one it is given).
        headers["X-Forwarded-For"] = self.client_address[0]
        connection = http.client.HTTPConnection(self.service.hostname, self.service.port or 80,
                                                timeout=10)
        try:
            connection.request(self.command, self.path, body=body, headers=headers)
            answer = connection.getresponse()
            status, data = answer.status, answer.read()
            kept = [(h, answer.getheader(h)) for h in ANSWER_HEADERS if answer.getheader(h)]
        except (OSError, http.client.HTTPException) as e:
            status, data = 502, b'{"error":"the leaderboard service cannot be reached"}'
            kept = [("Content-Type", "application/json")]
            print(f"web_serve: {self.command} {path}: {e}", file=sys.stderr, flush=True)
        finally:
            connection.close()
        self.send_response(status)
        for name, value in kept:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)
        return True

    def do_GET(self):
        if not self.proxied():
            self.send_file(False)

    def do_HEAD(self):
        if not self.proxied():
            self.send_file(True)

    def do_POST(self):
        if not self.proxied():
            self.send_error(405)

    do_PATCH = do_PUT = do_DELETE = do_POST


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection early (a page closed mid-load) is no fault.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    args = sys.argv[1:]
    if "--service" in args:
        at = args.index("--service")
        if at + 1 >= len(args):
            sys.exit(__doc__)
        service = urllib.parse.urlsplit(args[at + 1])
        if service.scheme != "http" or not service.hostname:
            sys.exit("web_serve: --service needs an http:// URL")
        Handler.service = service
        del args[at:at + 2]
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    Handler.root = pathlib.Path(args[0]).resolve()
    port = int(args[1]) if len(args) == 2 else 0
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
