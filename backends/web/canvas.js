// The drawing half of backends/web's CanvasRenderer, placed in front of the
// module's code after glue.js (--pre-js), in the module's scope. The renderer
// decides what to draw each frame (the damaged rectangles, the layer); this
// only carries it out on the screen and on the layer below it.
//
// The screen is a stack of horizontal strips, each a canvas of its own laid
// over the page's canvas (#game). Every changed canvas is handed whole to the
// display at the end of the frame, so a frame that changes one cell costs
// one strip's hand-over, not the screen's. The page's canvas keeps its box,
// its pointer events and its size in device pixels; its own pixels are the
// layer (the leading, unchanging part of the frame: background and cells),
// which the strips cover and copy from.

ZG.gfx = {
    canvas: null,  // #game: the layer's pixels, under the strips
    ctx: null,
    // The screen's strips, top to bottom: {canvas, ctx, top, height} in device
    // pixels of the canvas. Eight keep a strip about two board rows high on a
    // phone held upright: a picked gem's glow hands over one or two of them.
    strips: [],
    stripCount: 8,
    // The strips a drawing step goes to: all of them, or those a damaged
    // rectangle touches between beginRegion() and endRegion().
    drawnStrips: [],
    textures: new Map(),
    // Tinted copies by texture and colour, oldest first; bounded in count.
    tinted: new Map(),
    maxTinted: 600,
    lost: false,
    // What was drawn since the page started, for its tests and figures
    // (window.zarnelGems.drawing()): whole-canvas redraws, layer redraws,
    // damaged rectangles and the canvas pixels drawn over; and the bytes the
    // pictures and their tinted copies hold now.
    counts: {full: 0, layer: 0, regions: 0, pixels: 0, pictureBytes: 0, tintedBytes: 0},
    init(canvas) {
        this.canvas = canvas;
        // Read from (the strips copy it), never shown: an ordinary canvas, and
        // see-through, so that the browser does not keep copies of its pixels
        // for the display (about 13 MB less at 780x1688); it still takes the
        // pointer.
        this.ctx = canvas.getContext('2d', {alpha: false});
        canvas.style.opacity = '0';
        // A lost context comes back blank: the next frame draws everything.
        canvas.addEventListener('contextrestored', () => { this.lost = true; });
    },
    // A strip: over the page's canvas, which fills its parent (the page's
    // #stage), placed in shares of the parent's box so that it follows the box
    // between a resize and the frame that sizes the strips again. The page's
    // canvas takes the pointer.
    addStrip() {
        const c = document.createElement('canvas');
        c.className = 'zg-strip';
        c.setAttribute('aria-hidden', 'true');
        const st = c.style;
        st.position = 'absolute';
        st.display = 'block';
        st.left = '0';
        st.width = '100%';
        st.pointerEvents = 'none';
        const last = this.strips.length ? this.strips[this.strips.length - 1].canvas : this.canvas;
        last.parentNode.insertBefore(c, last.nextSibling);
        // Low latency: each strip sends its frames to the display itself instead
        // of through the page's commit, which cost more main-thread time per
        // changed frame than drawing it (at 4x CPU a picked gem's glow kept
        // the main thread 70-75 % busy this way against 38-43 %).
        const strip = {canvas: c, ctx: c.getContext('2d', {alpha: false, desynchronized: true}), top: 0, height: 0};
        c.addEventListener('contextrestored', () => { this.lost = true; });
        return strip;
    },
    // The canvas's size in device pixels, and the strips that cover it: each
    // as wide as the canvas, an even number of pixels high (whole CSS pixels
    // at a pixel ratio of 2) but the last, which takes the rest. The one place
    // where the canvas's size is set. A canvas drawn at fewer pixels than the
    // screen has (a phone's ratio capped at 2) is scaled for the display, each
    // strip on its own, and the scaling would show a seam at every strip's edge
    // (its edge row is not blended with the next strip's): then the screen is
    // one strip.
    sizeSurfaces(w, h) {
        if (this.canvas.width !== w || this.canvas.height !== h) {
            this.canvas.width = w;
            this.canvas.height = h;
        }
        const scaled = this.pixelRatio() < (window.devicePixelRatio || 1);
        const step = scaled ? h : 2 * Math.ceil(h / this.stripCount / 2), rows = Math.ceil(h / step);
        while (this.strips.length < rows) this.strips.push(this.addStrip());
        while (this.strips.length > rows) this.strips.pop().canvas.remove();
        for (let i = 0, top = 0; i < rows; ++i) {
            const s = this.strips[i];
            const height = Math.min(step, h - top);
            s.top = top;
            s.height = height;
            if (s.canvas.width !== w || s.canvas.height !== height) {
                s.canvas.width = w;
                s.canvas.height = height;
            }
            s.canvas.style.top = (100 * top / h) + '%';
            s.canvas.style.height = (100 * height / h) + '%';
            top += height;
        }
        this.drawnStrips = this.strips;
    },
    // Device pixels per CSS pixel of the canvas. Phones (a coarse pointer) draw
    // at most 2: a 3x canvas has 2.25 times the pixels, and every frame that
    // changes hands whole strips of it to the compositor, which on a mid-range
    // phone costs more than the frame (scripts/web bench --dpr weighs both).
    // The player's "Sharpest" choice (?sharpest in the address, or
    // localStorage zarnel-gems.sharpest = 1) keeps the full ratio.
    pixelRatio() {
        const dpr = window.devicePixelRatio || 1;
        let sharpest = false;
        try {
            sharpest = new URLSearchParams(location.search).has('sharpest') ||
                localStorage.getItem('zarnel-gems.sharpest') === '1';
        } catch (e) {}
        const phone = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
        return sharpest || !phone ? dpr : Math.min(dpr, 2);
    },
    takeLost() {
        const lost = this.lost;
        this.lost = false;
        return lost ? 1 : 0;
    },
    surface(w, h) {
        if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        return c;
    },
    // A finished picture: an ImageBitmap where the browser can make one at
    // once (it draws faster than a canvas and holds only its pixels).
    picture(surface) {
        return surface.transferToImageBitmap ? surface.transferToImageBitmap() : surface;
    },
    create(id, w, h, ptr) {
        const c = this.surface(w, h);
        const data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + w * h * 4)), w, h);
        c.getContext('2d').putImageData(data, 0, 0);
        this.textures.set(id, this.picture(c));
        this.counts.pictureBytes += w * h * 4;
    },
    forget(picture, kind) {
        if (!picture) return;
        this.counts[kind] -= picture.width * picture.height * 4;
        if (picture.close) picture.close();
    },
    destroy(id) {
        this.forget(this.textures.get(id), 'pictureBytes');
        this.textures.delete(id);
        // (No destructuring in the loop: the build's minifier mangles it.)
        for (const key of Array.from(this.tinted.keys()))
            if (Math.floor(key / 16777216) === id) {
                this.forget(this.tinted.get(key), 'tintedBytes');
                this.tinted.delete(key);
            }
    },
    // The texture multiplied by an opaque colour; its alpha stays the texture's own.
    tint(id, tex, r, g, b) {
        const rgb = (r << 16) | (g << 8) | b;
        if (rgb === 0xffffff) return tex;
        const key = id * 16777216 + rgb;
        let c = this.tinted.get(key);
        if (c) {
            this.tinted.delete(key);
            this.tinted.set(key, c);
            return c;
        }
        const s = this.surface(tex.width, tex.height);
        const x = s.getContext('2d');
        x.drawImage(tex, 0, 0);
        x.globalCompositeOperation = 'multiply';
        x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        x.fillRect(0, 0, tex.width, tex.height);
        x.globalCompositeOperation = 'destination-in';
        x.drawImage(tex, 0, 0);
        c = this.picture(s);
        this.tinted.set(key, c);
        this.counts.tintedBytes += tex.width * tex.height * 4;
        if (this.tinted.size > this.maxTinted) {
            const oldest = this.tinted.keys().next().value;
            this.forget(this.tinted.get(oldest), 'tintedBytes');
            this.tinted.delete(oldest);
        }
        return c;
    },
    colour(r, g, b) {
        const to8 = (v) => Math.max(0, Math.min(255, Math.round(v * 255)));
        return 'rgb(' + to8(r) + ',' + to8(g) + ',' + to8(b) + ')';
    },
    // 0: the screen (its strips), 1: the layer.
    fill(which, r, g, b) {
        const w = this.canvas.width, h = this.canvas.height;
        this.counts[which === 0 ? 'full' : 'layer'] += 1;
        if (which === 0) this.counts.pixels += w * h;
        const colour = this.colour(r, g, b);
        for (const ctx of which === 0 ? this.strips.map((s) => s.ctx) : [this.ctx]) {
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.fillStyle = colour;
            ctx.fillRect(0, 0, w, h);
        }
    },
    copyLayer() {
        this.counts.full += 1;
        this.counts.pixels += this.canvas.width * this.canvas.height;
        const w = this.canvas.width;
        for (const s of this.strips) {
            s.ctx.setTransform(1, 0, 0, 1, 0, 0);
            s.ctx.globalAlpha = 1;
            s.ctx.drawImage(this.canvas, 0, s.top, w, s.height, 0, 0, w, s.height);
        }
    },
    // Clips the strips the rectangle touches to it and starts it from the
    // layer's pixels (or the clear colour) until endRegion().
    beginRegion(x, y, w, h, fromLayer, r, g, b) {
        this.counts.regions += 1;
        this.counts.pixels += w * h;
        this.drawnStrips = this.strips.filter((s) => y < s.top + s.height && y + h > s.top);
        for (const s of this.drawnStrips) {
            const ctx = s.ctx, top = Math.max(y, s.top), bottom = Math.min(y + h, s.top + s.height);
            ctx.save();
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.beginPath();
            ctx.rect(x, top - s.top, w, bottom - top);
            ctx.clip();
            if (fromLayer) {
                ctx.drawImage(this.canvas, x, top, w, bottom - top, x, top - s.top, w, bottom - top);
            } else {
                ctx.fillStyle = this.colour(r, g, b);
                ctx.fillRect(x, top - s.top, w, bottom - top);
            }
        }
    },
    endRegion() {
        for (const s of this.drawnStrips) s.ctx.restore();
        this.drawnStrips = this.strips;
    },
    // Packed quads (CanvasRenderer.cpp): texture id, x, y, w, h, r, g, b, a,
    // rotation. On the screen each goes to the strips its box touches (a
    // rotated one's: the circle round it), moved up by the strip's top, a whole
    // number of pixels, so each pixel is drawn as on one canvas.
    quads(which, ptr, count) {
        const f = HEAPF32, u = HEAPU32;
        const to8 = (v) => Math.max(0, Math.min(255, Math.round(v * 255)));
        const layer = [{ctx: this.ctx, top: 0, height: Infinity}];
        const strips = which === 0 ? this.drawnStrips : layer;
        for (let i = 0, b = ptr >> 2; i < count; ++i, b += 10) {
            const w = f[b + 3], h = f[b + 4];
            const id = u[b], x = f[b + 1], y = f[b + 2], rot = f[b + 9];
            const r = to8(f[b + 5]), g = to8(f[b + 6]), bl = to8(f[b + 7]);
            const turned = rot % 360 !== 0;
            const reach = turned ? Math.hypot(w, h) / 2 : h / 2;
            const low = y + h / 2 - reach - 1, high = y + h / 2 + reach + 1;
            let picture = null;
            if (id !== 0) {
                const tex = this.textures.get(id);
                if (!tex) continue;
                picture = this.tint(id, tex, r, g, bl);
            }
            const alpha = Math.min(1, f[b + 8]);
            for (const s of strips) {
                if (high <= s.top || low >= s.top + s.height) continue;
                const ctx = s.ctx;
                let dx = x, dy = y - s.top;
                if (turned) {
                    ctx.setTransform(1, 0, 0, 1, x + w / 2, y + h / 2 - s.top);
                    ctx.rotate(rot * Math.PI / 180);
                    dx = -w / 2;
                    dy = -h / 2;
                } else {
                    ctx.setTransform(1, 0, 0, 1, 0, 0);
                }
                ctx.globalAlpha = alpha;
                if (picture) {
                    ctx.drawImage(picture, dx, dy, w, h);
                } else {
                    ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + bl + ')';
                    ctx.fillRect(dx, dy, w, h);
                }
            }
        }
        for (const s of strips) {
            s.ctx.setTransform(1, 0, 0, 1, 0, 0);
            s.ctx.globalAlpha = 1;
        }
    },
    // The screen's pixels, strip by strip.
    read(ptr, w, h) {
        for (const s of this.strips) {
            if (s.top >= h) break;
            const rows = Math.min(s.height, h - s.top);
            const data = s.ctx.getImageData(0, 0, w, rows).data;
            HEAPU8.set(data.subarray(0, w * rows * 4), ptr + s.top * w * 4);
        }
    },
    // The canvas's backing store follows its size on screen in device pixels.
    // Applied at the start of a frame (sizeSurfaces), which then draws it
    // whole again; a new size wakes a game that rests between frames.
    wantedSize: null,
    get wanted() { return this.wantedSize; },
    set wanted(size) {
        this.wantedSize = size;
        if (size && typeof _zg_wake === 'function') _zg_wake();
    },
    applyResize() {
        const s = this.wanted;
        if (!s) return;
        this.wanted = null;
        this.sizeSurfaces(s[0], s[1]);
    },
};
