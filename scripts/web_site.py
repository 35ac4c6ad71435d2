#!/usr/bin/env python3
"""Assembles the web site from a web build: the page, the game's wasm and js,
the assets (text table, sounds), the web font cut to the text table's
characters, the icons, the manifest and the service worker with the list of
every file and a version that changes with them. Every text and wasm file
also gets precompressed copies beside it (NAME.br, NAME.gz) for the server to
send as they are (scripts/web_serve.py; docs/web.md for other hosts).

Usage: scripts/web_site.py BUILD_DIR   (writes BUILD_DIR/site)
"""
import gzip
import hashlib
import json
import os
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE = ROOT / "app" / "web" / "site"
FONTS = pathlib.Path("/usr/share/fonts/truetype/dejavu")
# The faces loaded before the first frame; slanted text is slanted by the browser.
FACES = ["DejaVuSans", "DejaVuSans-Bold"]
# Besides the text table's characters: what a player may type as a name.
EXTRA_UNICODES = "U+0020-007E,U+00A0-00FF"
# What a server sends compressed; pictures, fonts (woff2 is brotli inside) and
# sounds gain little.
COMPRESSED = {".html", ".js", ".wasm", ".tsv", ".webmanifest", ".json"}


def png(width, height, pixel):
    """A PNG of straight RGBA pixels from pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def icon(size, full_bleed):
    """The game's gem: a glossy sphere on the night-sky navy, like the board's."""
    top, bottom = (16, 22, 58), (38, 26, 84)
    base, light, rim = (232, 70, 110), (255, 190, 205), (120, 20, 60)
    radius = size * (0.30 if full_bleed else 0.36)
    cx = cy = size / 2
    corner = 0 if full_bleed else size * 0.18

    def mix(a, b, t):
        return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        # Rounded square background (full square for the maskable icon).
        if corner:
            dx = max(corner - px, 0, px - (size - corner))
            dy = max(corner - py, 0, py - (size - corner))
            if dx * dx + dy * dy > corner * corner:
                return (0, 0, 0, 0)
        bg = mix(top, bottom, py / size)
        d = math.hypot(px - cx, py - cy) / radius
        if d >= 1.0:
            shadow = math.hypot(px - cx, py - cy - radius * 0.12) / radius
            if shadow < 1.15:
                k = 0.35 * (1.15 - shadow) / 0.15 if shadow > 1.0 else 0.35
                bg = mix(bg, (0, 0, 0), k)
            return bg + (255,)
        # Lit from the upper left: light tint, base colour, darker rim.
        lx = math.hypot(px - (cx - radius * 0.35), py - (cy - radius * 0.35)) / (radius * 1.35)
        c = mix(light, base, min(1.0, lx * 1.4)) if lx < 0.7 else mix(base, rim, min(1.0, (lx - 0.5) * 1.2))
        spec = math.hypot(px - (cx - radius * 0.38), py - (cy - radius * 0.42)) / (radius * 0.22)
        if spec < 1.0:
            c = mix(c, (255, 255, 255), (1.0 - spec) ** 1.5)
        edge = min(1.0, (1.0 - d) * radius)  # one pixel of smoothing at the edge
        return mix(bg, c, edge) + (255,)

    return png(size, size, pixel)


def subset_fonts(text_table, out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    for face in FACES:
        source = FONTS / (face + ".ttf")
        if not source.exists():
            sys.exit(f"web_site: {source} is missing (install fonts-dejavu-core)")
        target = out_dir / (face + ".woff2")
        if target.exists() and target.stat().st_mtime > max(source.stat().st_mtime,
                                                             text_table.stat().st_mtime):
            continue
        subprocess.run(["pyftsubset", str(source), f"--text-file={text_table}",
                        f"--unicodes={EXTRA_UNICODES}", "--flavor=woff2", "--no-hinting",
                        f"--output-file={target}"], check=True, stderr=subprocess.DEVNULL)


def precompress(site, cache):
    """NAME.br (brotli, best) and NAME.gz (gzip -9) beside every compressible
    file; brotli at its best takes seconds on the wasm, so copies are kept in
    `cache` by the content's hash."""
    cache.mkdir(exist_ok=True)
    for path in sorted(site.rglob("*")):
        if not path.is_file() or path.suffix not in COMPRESSED:
            continue
        data = path.read_bytes()
        key = hashlib.sha256(data).hexdigest()[:24]
        brotli = ["brotli", "--best", "--stdout", str(path)]
        for suffix, pack in ((".br", lambda d: subprocess.run(brotli, check=True,
                                                              capture_output=True).stdout),
                             (".gz", lambda d: gzip.compress(d, 9, mtime=0))):
            kept = cache / (key + suffix)
            if not kept.exists():
                kept.write_bytes(pack(data))
            shutil.copyfile(kept, path.with_name(path.name + suffix))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = pathlib.Path(sys.argv[1]).resolve()
    site = build / "site"
    if site.exists():
        shutil.rmtree(site)
    (site / "assets" / "sounds").mkdir(parents=True)
    (site / "icons").mkdir()

    for name in ["zarnel-gems-web.js", "zarnel-gems-web.wasm"]:
        shutil.copy2(build / name, site / name)
    # Decides which tab plays before the game starts, so it is a script of its own.
    shutil.copy2(ROOT / "backends" / "web" / "tabs.js", site / "tabs.js")
    # Gives the page its theme's colours before the game runs (and the game the system's scheme).
    shutil.copy2(ROOT / "backends" / "web" / "theme.js", site / "theme.js")
    text_table = build / "assets" / "GameText.tsv"
    shutil.copy2(text_table, site / "assets" / "GameText.tsv")
    for wav in sorted((build / "assets" / "sounds").glob("*.wav")):
        shutil.copy2(wav, site / "assets" / "sounds" / wav.name)
    fonts = build / "web-fonts"
    subset_fonts(text_table, fonts)
    shutil.copytree(fonts, site / "fonts")
    # The tab's icon is small: the browser fetches it while the game starts.
    for name, size, bleed in [("icon-48.png", 48, False), ("icon-192.png", 192, False),
                              ("icon-512.png", 512, False),
                              ("icon-maskable-512.png", 512, True)]:
        cached = build / "web-icons" / name
        if not cached.exists():
            cached.parent.mkdir(exist_ok=True)
            cached.write_bytes(icon(size, bleed))
        shutil.copy2(cached, site / "icons" / name)
    shutil.copy2(PAGE / "manifest.webmanifest", site / "manifest.webmanifest")
    clips = sorted(w.stem for w in (site / "assets" / "sounds").glob("*.wav"))
    page = (PAGE / "index.html").read_text().replace("@CLIPS@", json.dumps(clips))
    # The leaderboard service the site asks when the address names none (scripts/web --server).
    page = page.replace("@SERVER@", json.dumps(os.environ.get("ZG_WEB_SERVER", "")))
    (site / "index.html").write_text(page)

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.encode() + b"\0" + (site / f).read_bytes())
    worker = (PAGE / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(worker)
    precompress(site, build / "web-compressed")
    print(f"web_site: {len(files) + 1} files in {site}")


if __name__ == "__main__":
    main()
