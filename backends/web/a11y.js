// The game in the page's accessibility tree, placed in front of the module's
// code (--pre-js) after glue.js. The game describes its screen once something
// on it changed (backends/web/WebAccessibility.cpp); this keeps real DOM in
// step with it, visually hidden over the canvas (which is hidden from the
// tree instead):
//   a grid of 9 × 9 gridcells with a roving tabindex on the keyboard's cursor;
//   the score, best, mode and undo count as labelled status texts;
//   the open panel as a dialog with its texts and buttons, in its order, or
//   the play screen's buttons while no panel is open;
//   a polite live region with what the game announces.
// What the player does here goes back to the game as actions (zg_access), which
// the game carries out as its keyboard does: focusing a cell puts the board's
// cursor there, so the arrows, Space and Return then play as on the canvas;
// focusing a button puts the panel's focus on it; pressing one presses it.

ZG.access = {
    root: null,
    grid: null,
    cells: [],
    status: null,
    screen: null,
    panel: null,
    log: null,
    last: null,
    // Where the focus was when a panel opened ({cell} or {control}), to go back to when it closes.
    returnTo: null,
    // The press a key made, so the click the browser may make of it is not a second one.
    pressedAt: 0,
    // True while the page moves the focus itself, following the game.
    following: false,

    init() {
        if (this.root) return;
        const el = (tag, attrs, parent) => {
            const e = document.createElement(tag);
            for (const name of Object.keys(attrs || {})) e.setAttribute(name, attrs[name]);
            if (parent) parent.appendChild(e);
            return e;
        };
        const style = el('style', {}, document.head);
        // Unseen over the canvas: each cell and button lies where the game draws it, so that a
        // screen reader exploring by touch finds it under the finger; taps go through to the
        // canvas (a screen reader's double tap there is the player's tap).
        style.textContent =
            '#zg-access{position:fixed;left:0;top:0;right:0;bottom:0;overflow:hidden;opacity:0;' +
            'pointer-events:none;white-space:nowrap}' +
            '#zg-access [data-cell],#zg-access button{position:absolute;overflow:hidden;margin:0;' +
            'padding:0;border:0}' +
            '#zg-access>[role=grid],#zg-access>[role=dialog]{position:absolute;inset:0}';
        // The canvas shows what the tree says; screen readers read the tree.
        const canvas = Module['canvas'];
        if (canvas) canvas.setAttribute('aria-hidden', 'true');
        this.root = el('main', {id: 'zg-access'}, document.body);
        this.status = el('div', {}, this.root);
        this.grid = el('div', {role: 'grid'}, this.root);
        this.screen = el('div', {}, this.root);
        this.panel = el('div', {role: 'dialog', 'aria-modal': 'true', hidden: ''}, this.root);
        this.log = el('div', {role: 'log', 'aria-live': 'polite'}, this.root);
        this.root.addEventListener('focusin', (e) => this.focused(e.target));
        this.root.addEventListener('click', (e) => this.clicked(e));
    },

    announce(text) {
        this.init();
        const p = document.createElement('p');
        p.textContent = text;
        this.log.appendChild(p);
        // A short history is enough to read back; the region itself only speaks what is new.
        while (this.log.childNodes.length > 20) this.log.removeChild(this.log.firstChild);
    },

    // The screens the game described, waiting for the task after the frame that described
    // them: the tree follows a moment after the canvas, and a tap's frame reaches the screen
    // without waiting for the page's DOM to be rebuilt and laid out.
    queue: [],
    describe(json) {
        this.queue.push(json);
        if (this.queue.length === 1) setTimeout(() => this.follow(), 0);
    },
    follow() {
        const queue = this.queue;
        this.queue = [];
        for (const json of queue) this.show(json);
    },

    show(json) {
        this.init();
        const s = JSON.parse(json);
        const before = this.last || {panel: '', cursor: -1, focused: -1, controls: []};
        const hadFocus = this.root.contains(document.activeElement);
        this.last = s;
        if (s.lang && document.documentElement.lang !== s.lang) document.documentElement.lang = s.lang;
        // The page's text field is in the tree only while it takes the player's name.
        const field = ZG.input.field;
        if (field) {
            this.attr(field, 'aria-hidden', ZG.input.active ? null : 'true');
            if (ZG.input.active && s.panel) this.attr(field, 'aria-label', s.panel);
        }
        this.attr(this.root, 'aria-label', document.title);
        // The canvas's box, read once: reading it after each element placed would have the
        // browser lay the page out again for every cell.
        const canvas = Module['canvas'];
        this.box = canvas && canvas.width ? canvas.getBoundingClientRect() : null;
        this.showStatus(s.status);
        this.showGrid(s);
        const open = s.panel !== '';
        const front = open ? this.panel : this.screen;
        if (this.panel.hidden !== !open) this.panel.hidden = !open;
        if (this.screen.hidden !== open) this.screen.hidden = open;
        this.attr(this.panel, 'aria-label', open ? s.panel : null);
        const rebuilt = this.showControls(front, s, open ? s.texts : []);

        // Focus follows the game: onto the panel's focused button and the cursor's cell as the
        // game's keys move them; and where the player is in the tree, into a panel that opens and
        // back when it closes.
        const buttons = front.querySelectorAll('button');
        if (open && s.focused >= 0 && (s.focused !== before.focused || rebuilt) && buttons[s.focused]) {
            if (before.panel === '' && hadFocus) this.remember();
            this.focus(buttons[s.focused]);
            return;
        }
        if (!open && before.panel === '' && s.cursor >= 0 && s.cursor !== before.cursor) {
            const cell = this.cursorCell(s);
            if (cell) this.focus(cell);
            return;
        }
        if (!hadFocus) return;
        if (open && before.panel !== s.panel) {
            if (before.panel === '') this.remember();
            // The game's panel focus goes there too (Tab then walks on from it).
            const b = buttons[s.focused >= 0 ? s.focused : 0];
            if (b) b.focus();
        } else if (!open && before.panel !== '') {
            const r = this.returnTo;
            const back = (r && r.control !== undefined && this.screen.querySelectorAll('button')[r.control]) ||
                (r && r.cell !== undefined && s.cursor < 0 && this.cells[r.cell]) || this.cursorCell(s);
            this.returnTo = null;
            if (back) this.focus(back);
        }
    },

    // Focus moved where the game already is: the game is not told of it again (a stale
    // "focus here" would undo a key that moved on meanwhile).
    focus(element) {
        this.following = true;
        try {
            element.focus();
        } finally {
            this.following = false;
        }
    },

    remember() {
        const e = document.activeElement;
        this.returnTo = e.dataset.cell !== undefined ? {cell: Number(e.dataset.cell)}
            : {control: Number(e.dataset.control)};
    },

    showStatus(status) {
        while (this.status.childNodes.length > status.length) this.status.removeChild(this.status.lastChild);
        status.forEach((pair, i) => {
            const label = pair[0], text = pair[1];
            let e = this.status.childNodes[i];
            if (!e) {
                e = document.createElement('div');
                // Labelled text, read when asked for; the announcements tell its changes.
                e.setAttribute('role', 'status');
                e.setAttribute('aria-live', 'off');
                this.status.appendChild(e);
            }
            if (e.getAttribute('aria-label') !== label) e.setAttribute('aria-label', label);
            if (e.textContent !== text) e.textContent = text;
        });
    },

    cursorCell(s) {
        if (!s.cells.length) return null;
        return this.cells[s.cursor >= 0 ? s.cursor : this.rovingIndex()] || null;
    },

    rovingIndex() {
        const i = this.cells.findIndex((c) => c.tabIndex === 0);
        return i >= 0 ? i : Math.floor(this.cells.length / 2);
    },

    showGrid(s) {
        const n = s.rows * s.columns;
        if (this.grid.hidden !== (s.cells.length === 0)) this.grid.hidden = s.cells.length === 0;
        this.attr(this.grid, 'aria-label', s.grid);
        if (this.cells.length !== n) {
            this.grid.textContent = '';
            this.cells = [];
            this.grid.setAttribute('aria-rowcount', s.rows);
            this.grid.setAttribute('aria-colcount', s.columns);
            for (let r = 0; r < s.rows; ++r) {
                const row = document.createElement('div');
                row.setAttribute('role', 'row');
                row.setAttribute('aria-rowindex', r + 1);
                for (let c = 0; c < s.columns; ++c) {
                    const cell = document.createElement('div');
                    cell.setAttribute('role', 'gridcell');
                    cell.setAttribute('aria-colindex', c + 1);
                    cell.tabIndex = -1;
                    cell.dataset.cell = this.cells.length;
                    row.appendChild(cell);
                    this.cells.push(cell);
                }
                this.grid.appendChild(row);
            }
        }
        if (!s.cells.length) return;
        const roving = s.cursor >= 0 ? s.cursor : this.rovingIndex();
        this.cells.forEach((cell, i) => {
            if (cell.textContent !== s.cells[i]) cell.textContent = s.cells[i];
            if (s.cellRects) this.place(cell, s.cellRects[i]);
            const t = i === roving ? 0 : -1;
            if (cell.tabIndex !== t) cell.tabIndex = t;
        });
    },

    // The buttons of the panel or the screen; updated only when they changed (true then). The
    // elements are kept where they are and only their texts change, so a button whose name
    // changes under the focus ("Undo: 2" after "Undo: 3") keeps the focus; a rebuilt element
    // would drop it to the page's body, and the next panel would then open without it.
    showControls(box, s, texts) {
        const key = JSON.stringify([texts, s.controls.map((c) => c[0])]);
        const fresh = box.dataset.key !== key;
        if (fresh) {
            box.dataset.key = key;
            const paras = Array.from(box.querySelectorAll(':scope > p'));
            const buttons = Array.from(box.querySelectorAll(':scope > button'));
            texts.forEach((t, i) => {
                let p = paras[i];
                if (!p) p = box.insertBefore(document.createElement('p'), buttons[0] || null);
                if (p.textContent !== t) p.textContent = t;
            });
            for (const p of paras.slice(texts.length)) p.remove();
            s.controls.forEach((control, i) => {
                let b = buttons[i];
                if (!b) {
                    b = document.createElement('button');
                    b.type = 'button';
                    b.dataset.control = i;
                    b.tabIndex = box === this.panel ? -1 : 0;
                    box.appendChild(b);
                }
                if (b.textContent !== control[0]) b.textContent = control[0];
            });
            for (const b of buttons.slice(s.controls.length)) b.remove();
        }
        box.querySelectorAll('button').forEach((b, i) => {
            const enabled = s.controls[i][1], checked = s.controls[i][2];
            if (s.controls[i][3]) this.place(b, s.controls[i][3]);
            this.attr(b, 'aria-disabled', enabled ? null : 'true');
            this.attr(b, 'aria-pressed', checked < 0 ? null : checked ? 'true' : 'false');
            // Within a panel the focus walks as Tab walks the game's panel, which keeps it there.
            const tab = i === (s.focused >= 0 ? s.focused : 0) ? 0 : -1;
            if (box === this.panel && b.tabIndex !== tab) b.tabIndex = tab;
        });
        return fresh;
    },

    // Sets an attribute (null: removes it) where it differs: the page is left untouched
    // when the game's screen says again what it said.
    attr(e, name, value) {
        if (e.getAttribute(name) === value) return;
        if (value === null) e.removeAttribute(name);
        else e.setAttribute(name, value);
    },

    // The system's wish for more contrast: the game draws its high-contrast pictures then.
    moreContrast() {
        if (!window.matchMedia) return 0;
        return matchMedia('(prefers-contrast: more)').matches || matchMedia('(forced-colors: active)').matches ? 1 : 0;
    },

    // An element over the canvas's rect [x, y, w, h] in the canvas's pixels (this.box: the
    // canvas's box on the page, read by show()).
    place(e, r) {
        const box = this.box;
        if (!box) return;
        const k = box.width / Module['canvas'].width;
        const css = [box.left + r[0] * k, box.top + r[1] * k, r[2] * k, r[3] * k].map((v) => v.toFixed(1) + 'px');
        const st = e.style;
        if (st.left !== css[0]) st.left = css[0];
        if (st.top !== css[1]) st.top = css[1];
        if (st.width !== css[2]) st.width = css[2];
        if (st.height !== css[3]) st.height = css[3];
    },

    act(kind, index) {
        if (typeof _zg_access === 'function') _zg_access(kind, index);
    },

    focused(target) {
        if (this.following) return;
        if (target.dataset.cell !== undefined) this.act(0, Number(target.dataset.cell));
        else if (target.dataset.control !== undefined && this.panel.contains(target))
            this.act(2, Number(target.dataset.control));
    },

    // A screen reader's activation, a tap while exploring by touch.
    clicked(e) {
        const t = e.target.closest('[data-cell],[data-control]');
        if (!t || performance.now() - this.pressedAt < 300) return;
        if (t.dataset.cell !== undefined) this.act(1, Number(t.dataset.cell));
        else this.act(3, Number(t.dataset.control));
    },

    // Asked by the page's key listener first: true when the key is the page's to handle here
    // (it then goes nowhere else). Tab moves among the tree's parts while no panel is open; a
    // button takes Space and Return itself. The rest go to the game (a cell's arrows, Space and
    // Return move and press the board's cursor; Tab walks an open panel).
    ownsKey(e) {
        if (!this.root || !this.last) return false;
        const open = this.last.panel !== '';
        if (e.key === 'Tab') return !open;
        const t = e.target;
        if (t && t.dataset && t.dataset.control !== undefined && this.root.contains(t) &&
            (e.key === 'Enter' || e.key === ' ')) {
            e.preventDefault();
            this.pressedAt = performance.now();
            this.act(3, Number(t.dataset.control));
            return true;
        }
        return false;
    },
};
