// The browser half of backends/web, placed in front of the module's code
// (--pre-js), so it shares the module's scope: HEAPU8, _malloc, FS, ccall.
// The C++ half calls these through EM_JS; the page's listeners call the
// module's exported zg_* functions.
//
// Module options the page passes in:
//   canvas      the <canvas> the game draws on
//   textField   the <input> that takes typed text (phones open their keyboard for it)
//   assetsUrl   where assets/ is served ("assets/")
//   fonts       [[family, url, descriptors], ...] to load before the game starts
//   preload     [name, ...] of assets to put into /assets before the game starts
//   clips       [name, ...] of the sound clips in assets/sounds, fetched after the first frame
//   seed        the random seed, or null
//   onFirstFrame()  called once the first frame has been drawn

var ZG = {};

// ---- drawing: ZG.gfx, in canvas.js ------------------------------------------

// ---- text ----------------------------------------------------------------
ZG.text = {
    family: 'ZG Sans',
    ctx: null,
    font(px, bold, italic) {
        return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px "' + this.family + '", sans-serif';
    },
    context() {
        if (!this.ctx) this.ctx = ZG.gfx.surface(1, 1).getContext('2d', {willReadFrequently: true});
        return this.ctx;
    },
    measure(s, px, bold, italic) {
        const ctx = this.context();
        ctx.font = this.font(px, bold, italic);
        return Math.ceil(ctx.measureText(s).width);
    },
    metrics(px, bold, italic) {
        const ctx = this.context();
        ctx.font = this.font(px, bold, italic);
        const m = ctx.measureText('Hg');
        const ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.93;
        const descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.24;
        return [Math.ceil(ascent), Math.ceil(ascent) + Math.ceil(descent)];
    },
    height(px, bold, italic) {
        return this.metrics(px, bold, italic)[1];
    },
    render(s, px, bold, italic, sizePtr) {
        const [ascent, height] = this.metrics(px, bold, italic);
        // Slanted letters reach past their advance.
        const w = this.measure(s, px, bold, italic) + (italic ? Math.ceil(px * 0.2) : 1);
        const c = ZG.gfx.surface(w, height);
        const ctx = c.getContext('2d', {willReadFrequently: true});
        ctx.font = this.font(px, bold, italic);
        ctx.textBaseline = 'alphabetic';
        ctx.fillStyle = '#fff';
        ctx.fillText(s, 0, ascent);
        const data = ctx.getImageData(0, 0, w, height).data;
        const p = _malloc(data.length);
        if (!p) return 0;
        HEAPU8.set(data, p);
        HEAP32[sizePtr >> 2] = w;
        HEAP32[(sizePtr >> 2) + 1] = height;
        return p;
    },
};

// ---- sound ---------------------------------------------------------------
ZG.audio = {
    ctx: null,
    clips: new Map(),     // id -> {name, buffer}
    channels: [],         // {gain, source, clip}
    pending: [],          // ids whose bytes are fetched by name after the first frame
    context() {
        if (!this.ctx) {
            const AC = window.AudioContext || window.webkitAudioContext;
            if (!AC) return null;
            this.ctx = new AC();
            for (const ch of this.channels) if (ch) this.connect(ch);
        }
        return this.ctx;
    },
    connect(ch) {
        ch.gain = this.ctx.createGain();
        ch.gain.gain.value = ch.volume;
        ch.gain.connect(this.ctx.destination);
    },
    // Browsers let audio start only from the player's gesture.
    unlock() {
        const ctx = this.context();
        if (ctx && ctx.state !== 'running') ctx.resume();
    },
    decode(id, bytes) {
        const ctx = this.context();
        if (!ctx) return;
        ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)).then((buffer) => {
            const clip = this.clips.get(id);
            if (!clip) return;
            clip.buffer = buffer;
            _zg_audio_clip_ready(id, buffer.duration);
        }, () => console.warn('zarnel-gems: cannot decode sound ' + this.clips.get(id).name));
    },
    clip(id, name, ptr, length) {
        this.clips.set(id, {name: name, buffer: null});
        if (length > 0) this.decode(id, HEAPU8.slice(ptr, ptr + length));
        else this.pending.push(id);
    },
    fetchPending(base) {
        const ids = this.pending;
        this.pending = [];
        for (const id of ids) {
            const clip = this.clips.get(id);
            fetch(base + 'sounds/' + clip.name + '.wav')
                .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(r.status)))
                .then((b) => this.decode(id, new Uint8Array(b)),
                      () => console.warn('zarnel-gems: cannot fetch sound ' + clip.name));
        }
    },
    channel(index) {
        const ch = {gain: null, source: null, volume: 1, pitch: 1, loop: false};
        this.channels[index] = ch;
        if (this.ctx) this.connect(ch);
    },
    stop(index) {
        const ch = this.channels[index];
        if (ch && ch.source) {
            try { ch.source.stop(); } catch (e) {}
            ch.source.disconnect();
            ch.source = null;
        }
    },
    play(index, clipId, offset, volume, pitch, loop) {
        this.stop(index);
        const ch = this.channels[index];
        const clip = this.clips.get(clipId);
        if (!ch) return;
        ch.volume = volume;
        ch.pitch = pitch;
        ch.loop = !!loop;
        if (!clip || !clip.buffer || !this.ctx || this.ctx.state !== 'running') return;
        const src = this.ctx.createBufferSource();
        src.buffer = clip.buffer;
        src.loop = ch.loop;
        src.playbackRate.value = pitch;
        src.connect(ch.gain);
        ch.gain.gain.value = volume;
        src.start(0, offset % clip.buffer.duration);
        ch.source = src;
    },
    set(index, volume, pitch, loop) {
        const ch = this.channels[index];
        if (!ch) return;
        ch.volume = volume;
        ch.pitch = pitch;
        ch.loop = !!loop;
        if (ch.gain) ch.gain.gain.value = volume;
        if (ch.source) {
            ch.source.playbackRate.value = pitch;
            ch.source.loop = ch.loop;
        }
    },
};

// ---- links, text input, screenshots ----------------------------------------
ZG.openLink = function (url) {
    const w = window.open(url, '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
};

ZG.input = {
    field: null,
    last: '',
    selected: false,  // the game's text is all selected
    active: false,
    setTextInput(active) {
        const f = this.field;
        if (!f) return;
        this.active = active;
        if (active) {
            f.focus({preventScroll: true});
        } else {
            f.blur();
            f.value = '';
            this.last = '';
            this.selected = false;
        }
    },
    // The field holds what the game's field holds, selected as it is there, so
    // that a phone keyboard's Backspace and corrections work on the real text.
    // Written only when it differs: rewriting a field the player is composing
    // in would break the composition.
    setContent(text, allSelected) {
        const f = this.field;
        if (!f || !this.active) return;
        if (f.value !== text) f.value = text;
        this.last = text;
        this.selected = allSelected && text !== '';
        const end = f.value.length, start = allSelected ? 0 : end;
        if (f.selectionStart !== start || f.selectionEnd !== end) f.setSelectionRange(start, end);
        if (document.activeElement !== f) f.focus({preventScroll: true});
    },
    // What the field now holds against what it held: removed characters become
    // Backspace keys, added ones typed text (so a phone keyboard's corrections
    // and compositions come through as well as plain typing). They wait for the
    // next frame together, so the game never shows the field half edited.
    // While the game's text is all selected, one Backspace clears it there, so
    // the edit is the whole new text: a typed letter that happens to equal the
    // old text's first one still replaces it.
    onInput() {
        const now = this.field.value;
        const a = Array.from(this.last), b = Array.from(now);
        let same = 0;
        if (this.selected) {
            a.length = 1;
        } else {
            while (same < a.length && same < b.length && a[same] === b[same]) ++same;
        }
        this.last = now;
        this.selected = false;
        ccall('zg_edit', null, ['number', 'string'], [a.length - same, b.slice(same).join('')]);
    },
};

// The system's wish for less motion on screen, read live; the game hears of
// a change at its next frame.
ZG.motion = {
    query: null,
    listen() {
        if (!window.matchMedia) return;
        this.query = window.matchMedia('(prefers-reduced-motion: reduce)');
        const changed = () => _zg_motion_changed();
        if (this.query.addEventListener) this.query.addEventListener('change', changed);
        else if (this.query.addListener) this.query.addListener(changed);
    },
    reduced() {
        return this.query && this.query.matches ? 1 : 0;
    },
};

ZG.offerImage = function (path) {
    let bytes;
    try {
        bytes = FS.readFile(path);
    } catch (e) {
        return;
    }
    const name = path.split('/').pop().replace(/:/g, '-');
    const blob = new Blob([bytes], {type: 'image/png'});
    const file = typeof File !== 'undefined' ? new File([blob], name, {type: 'image/png'}) : null;
    if (file && navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file]}).catch(() => {});
        return;
    }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
};

// ---- start-up: the text table and the fonts before main() ------------------
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    addRunDependency('zg-assets');
    const base = Module['assetsUrl'] || 'assets/';
    const files = (Module['preload'] || []).map((name) =>
        fetch(base + name)
            .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(name + ': ' + r.status))))
            .then((b) => [name, new Uint8Array(b)]));
    const fonts = (Module['fonts'] || []).map(([family, url, desc]) =>
        new FontFace(family, 'url(' + url + ')', desc).load().then((f) => document.fonts.add(f),
            () => console.warn('zarnel-gems: font ' + url + ' did not load')));
    Promise.all([Promise.all(files), Promise.all(fonts)]).then(([loaded]) => {
        FS.mkdirTree('/assets/sounds');
        for (const [name, bytes] of loaded) FS.writeFile('/assets/' + name, bytes);
        // Clips come after the first frame; until then each is an empty file.
        for (const clip of Module['clips'] || []) FS.writeFile('/assets/sounds/' + clip + '.wav', new Uint8Array(0));
        removeRunDependency('zg-assets');
    }, (e) => {
        console.error('zarnel-gems: ' + e);
        if (Module['onError']) Module['onError'](e);
    });
}]);

ZG.firstFrame = function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
    ZG.audio.fetchPending(Module['assetsUrl'] || 'assets/');
};

ZG.seed = function () {
    const s = Module['seed'];
    return s === null || s === undefined ? '' : String(s);
};

// ---- the page's listeners --------------------------------------------------
// SDL's names for the keys the game listens to; other keys by their letter.
ZG.keyName = function (e) {
    const named = {Escape: 'Escape', Enter: 'Return', Backspace: 'Backspace', Tab: 'Tab', Delete: 'Delete',
                   ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', ' ': 'Space'};
    if (named[e.key]) return named[e.key];
    if (/^F[0-9]{1,2}$/.test(e.key)) return e.key;
    if (e.key.length === 1) return e.key.toUpperCase();
    return null;
};

// The canvas's size in device pixels (at most the drawing's pixel ratio),
// from the layout. The observer's device pixel size is exact where it agrees
// with the CSS size times the pixel ratio (an emulated pixel ratio leaves it
// at CSS pixels).
ZG.measureCanvas = function (entry) {
    const r = ZG.gfx.canvas.getBoundingClientRect(), dpr = ZG.gfx.pixelRatio();
    let w = Math.round(r.width * dpr), h = Math.round(r.height * dpr);
    const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (box && Math.abs(box.inlineSize - w) <= 2 && Math.abs(box.blockSize - h) <= 2) {
        w = box.inlineSize;
        h = box.blockSize;
    }
    return [Math.max(1, w), Math.max(1, h)];
};

ZG.listen = function () {
    const canvas = Module['canvas'], field = Module['textField'];
    ZG.gfx.init(canvas);
    ZG.gfx.wanted = ZG.measureCanvas(null);
    ZG.gfx.applyResize();
    ZG.input.field = field || null;
    ZG.motion.listen();

    const at = (e) => {
        const r = canvas.getBoundingClientRect();
        return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
    };
    canvas.addEventListener('pointerdown', (e) => {
        ZG.audio.unlock();
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        const [x, y] = at(e);
        _zg_pointer(0, e.pointerId, x, y);
        e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
        const [x, y] = at(e);
        _zg_pointer(1, e.pointerId, x, y);
    });
    canvas.addEventListener('pointerup', (e) => {
        const [x, y] = at(e);
        _zg_pointer(2, e.pointerId, x, y);
        e.preventDefault();
    });
    // A cancelled press ends far away from everything, so it clicks nothing.
    canvas.addEventListener('pointercancel', (e) => _zg_pointer(2, e.pointerId, -1e6, -1e6));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());

    window.addEventListener('keydown', (e) => {
        ZG.audio.unlock();
        // The accessibility tree's own keys (backends/web/a11y.js).
        if (ZG.access && ZG.access.ownsKey(e)) return;
        const name = ZG.keyName(e);
        if (!name) return;
        const ctrl = e.ctrlKey || e.metaKey;
        // Printable keys typed into the text field arrive as its input instead, but
        // only while the game takes text: the field focused at another time (a tap, a
        // screen reader) must not swallow the keys that play.
        const typing = e.target === field && ZG.input.active;
        if (typing && name.length === 1 && !ctrl && !e.altKey) return;
        if (typing && name === 'Space') return;
        if (typing && name === 'Backspace' && field.value !== '') return;
        const mods = (ctrl ? 1 : 0) | (e.shiftKey ? 2 : 0) | (e.altKey ? 4 : 0);
        ccall('zg_key', null, ['string', 'number'], [name, mods]);
        if (name !== 'F5' && name !== 'F11' && !(ctrl && name === 'R')) e.preventDefault();
    });
    if (field) field.addEventListener('input', () => ZG.input.onInput());

    if (typeof ResizeObserver !== 'undefined') {
        const ro = new ResizeObserver((entries) => { ZG.gfx.wanted = ZG.measureCanvas(entries[0]); });
        try {
            ro.observe(canvas, {box: 'device-pixel-content-box'});
        } catch (e) {
            ro.observe(canvas);
        }
    } else {
        window.addEventListener('resize', () => { ZG.gfx.wanted = ZG.measureCanvas(null); });
    }
    // What the game wrote is stored whenever the page may be leaving.
    const flush = () => _zg_flush();
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') flush(); });
};
