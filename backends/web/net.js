// The page's HTTP for the game (backends/web/WebHttpClient.cpp): fetch with an
// abort timer. Every answer, or the lack of one, goes back through
// zg_http_done and is heard at the game's next frame. Redirects are refused:
// a request with a player's token goes to the origin it names and nowhere else.
// Placed in front of the module's code (--pre-js) beside glue.js.

var ZG = typeof ZG !== 'undefined' ? ZG : {};

ZG.net = {
    // The browser's language tag ("vi-VN"), for the player's country.
    language() {
        return (typeof navigator !== 'undefined' && navigator.language) || '';
    },
    send(id, method, url, headerText, body, timeoutMs) {
        let headers = {};
        try { headers = JSON.parse(headerText); } catch (e) {}
        const abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
        const timer = abort ? setTimeout(() => abort.abort(), timeoutMs) : null;
        const done = (status, text, error, retryAfter) => {
            if (timer) clearTimeout(timer);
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
