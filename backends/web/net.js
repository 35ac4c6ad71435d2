// The page's HTTP for the game (backends/web/WebHttpClient.cpp): fetch with an
// abort timer. Every answer, or the lack of one, goes back through
// zg_http_done and is heard at the game's next frame. Redirects are refused:
// a request with a player's token goes to the origin it names and nowhere else.
// Placed in front of the module's code (--pre-js) beside glue.js.

var ZG = typeof ZG !== 'undefined' ? ZG : {};

ZG.net = {
    // The region of the browser's language tag ("vi-VN" gives "VN"), for the player's country;
    // '' when it names none.
    region() {
        const tag = (typeof navigator !== 'undefined' && navigator.language) || '';
        const m = /^[a-z]{2,3}(?:-[A-Za-z]{4})?-([A-Za-z]{2})(?:-|$)/i.exec(tag);
        return m ? m[1].toUpperCase() : '';
    },
    // Asks up to three times (or `attempts`, when it is fewer): again after 1 s, then 2 s, when
    // there was no answer, a 5xx or a 429 (its Retry-After respected, up to 30 s).
    send(id, method, url, headerText, body, timeoutMs, attempts, attempt) {
        attempt = attempt || 1;
        const most = attempts > 0 ? Math.min(attempts, 3) : 3;
        let headers = {};
        try { headers = JSON.parse(headerText); } catch (e) {}
        const abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
        const timer = abort ? setTimeout(() => abort.abort(), timeoutMs) : null;
        const done = (status, text, error, retryAfter) => {
            if (timer) clearTimeout(timer);
            if ((status === 0 || status === 429 || status >= 500) && attempt < most) {
                const pause = Math.min(Math.max(2 ** (attempt - 1), retryAfter), 30);
                setTimeout(() => this.send(id, method, url, headerText, body, timeoutMs, attempts,
                                           attempt + 1), pause * 1000);
                return;
            }
            ccall('zg_http_done', null, ['number', 'number', 'string', 'string', 'number'],
                  [id, status, text, error, retryAfter]);
        };
        const init = {method: method, headers: headers, redirect: 'error', cache: 'no-store',
                      credentials: 'omit'};
        if (method !== 'GET' && method !== 'HEAD') init.body = body;
        if (abort) init.signal = abort.signal;
        let request;
        try {
            request = fetch(url, init);
        } catch (e) {
            return done(0, '', String(e), 0);
        }
        request.then((r) => r.text().then((text) => {
            const after = Number(r.headers.get('Retry-After'));
            done(r.status, text, '', Number.isFinite(after) && after > 0 ? after : 0);
        }), (e) => done(0, '', abort && abort.signal.aborted ? 'timed out' : String(e), 0));
    },
};
