// The drawing half of backends/web's CanvasRenderer, placed in front of the
// module's code after glue.js (--pre-js), in the module's scope. The renderer
// decides what to draw each frame (the damaged rectangles, the layer); this
// only carries it out on the canvas and on the layer below it.

ZG.gfx = {
    canvas: null,
    ctx: null,
    // The leading, unchanging part of the frame (background, cells), drawn at
    // full redraws and copied from; the same size as the canvas. Once drawn it
    // is made a bitmap (layerPicture): copying from a bitmap needs no snapshot
    // of a canvas first, and the canvas then holds no pixels of its own.
    layer: null,
    layerCtx: null,
    layerPicture: null,
    layerDrawn: false,  // the layer canvas has drawing not yet in layerPicture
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
        // Low latency: the canvas sends its frames to the display itself instead
        // of through the page's commit, which cost more main-thread time per
        // changed frame than drawing it (at 4x CPU a picked gem's glow kept
        // the main thread 70-75 % busy this way against 38-43 %).
        this.ctx = canvas.getContext('2d', {alpha: false, desynchronized: true});
        // A lost context comes back blank: the next frame draws everything.
        canvas.addEventListener('contextrestored', () => { this.lost = true; });
    },
    // Device pixels per CSS pixel of the canvas. Phones (a coarse pointer) draw
    // at most 2: a 3x canvas has 2.25 times the pixels, and every frame that
    // changes hands the whole of it to the compositor, which on a mid-range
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
    // 0: the canvas, 1: the layer (made or resized to the canvas's size here;
    // drawing goes on over what its picture holds).
    target(which) {
        if (which === 0) return this.ctx;
        const w = this.canvas.width, h = this.canvas.height;
        if (!this.layer || this.layer.width !== w || this.layer.height !== h) {
            this.layer = this.surface(w, h);
            this.layerCtx = this.layer.getContext('2d', {alpha: false});
            this.forgetLayerPicture();
        }
        if (!this.layerDrawn && this.layerPicture) {
            this.layerCtx.setTransform(1, 0, 0, 1, 0, 0);
            this.layerCtx.globalAlpha = 1;
            this.layerCtx.drawImage(this.layerPicture, 0, 0);
        }
        this.layerDrawn = true;
        return this.layerCtx;
    },
    forgetLayerPicture() {
        if (this.layerPicture && this.layerPicture.close) this.layerPicture.close();
        this.layerPicture = null;
        this.layerDrawn = false;
    },
    // What to copy the layer's pixels from.
    layerImage() {
        if (this.layerDrawn && this.layer.transferToImageBitmap) {
            const picture = this.layer.transferToImageBitmap();
            this.forgetLayerPicture();
            this.layerPicture = picture;
        }
        return this.layerPicture || this.layer;
    },
    colour(r, g, b) {
        const to8 = (v) => Math.max(0, Math.min(255, Math.round(v * 255)));
        return 'rgb(' + to8(r) + ',' + to8(g) + ',' + to8(b) + ')';
    },
    fill(which, r, g, b) {
        this.counts[which === 0 ? 'full' : 'layer'] += 1;
        if (which === 0) this.counts.pixels += this.canvas.width * this.canvas.height;
        // A layer begun again: nothing of the last one is drawn back first.
        else this.forgetLayerPicture();
        const ctx = this.target(which);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.fillStyle = this.colour(r, g, b);
        ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    },
    copyLayer() {
        this.counts.full += 1;
        this.counts.pixels += this.canvas.width * this.canvas.height;
        const ctx = this.ctx;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.drawImage(this.layerImage(), 0, 0);
    },
    // Clips the canvas to the rectangle and starts it from the layer's pixels
    // (or the clear colour) until endRegion().
    beginRegion(x, y, w, h, fromLayer, r, g, b) {
        this.counts.regions += 1;
        this.counts.pixels += w * h;
        const ctx = this.ctx;
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
        if (fromLayer && this.layer) {
            ctx.drawImage(this.layerImage(), x, y, w, h, x, y, w, h);
        } else {
            ctx.fillStyle = this.colour(r, g, b);
            ctx.fillRect(x, y, w, h);
        }
    },
    endRegion() {
        this.ctx.restore();
    },
    // Packed quads (CanvasRenderer.cpp): texture id, x, y, w, h, r, g, b, a, rotation.
    quads(which, ptr, count) {
        const ctx = this.target(which), f = HEAPF32, u = HEAPU32;
        const to8 = (v) => Math.max(0, Math.min(255, Math.round(v * 255)));
        for (let i = 0, b = ptr >> 2; i < count; ++i, b += 10) {
            const w = f[b + 3], h = f[b + 4];
            const id = u[b], x = f[b + 1], y = f[b + 2], rot = f[b + 9];
            const r = to8(f[b + 5]), g = to8(f[b + 6]), bl = to8(f[b + 7]);
            let dx = x, dy = y;
            if (rot % 360 !== 0) {
                ctx.setTransform(1, 0, 0, 1, x + w / 2, y + h / 2);
                ctx.rotate(rot * Math.PI / 180);
                dx = -w / 2;
                dy = -h / 2;
            } else {
                ctx.setTransform(1, 0, 0, 1, 0, 0);
            }
            ctx.globalAlpha = Math.min(1, f[b + 8]);
            if (id === 0) {
                ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + bl + ')';
                ctx.fillRect(dx, dy, w, h);
            } else {
                const tex = this.textures.get(id);
                if (tex) ctx.drawImage(this.tint(id, tex, r, g, bl), dx, dy, w, h);
            }
        }
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
    },
    read(ptr, w, h) {
        const data = this.ctx.getImageData(0, 0, w, h).data;
        HEAPU8.set(data.subarray(0, w * h * 4), ptr);
    },
    // The canvas's backing store follows its size on screen in device pixels.
    // Applied at the start of a frame, which then draws it whole again; a new
    // size wakes a game that rests between frames.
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
        if (this.canvas.width !== s[0] || this.canvas.height !== s[1]) {
            this.canvas.width = s[0];
            this.canvas.height = s[1];
        }
    },
};
