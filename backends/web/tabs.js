// One tab plays and saves; every other tab of the site waits behind a card.
//
// The page calls ZarnelTabs.start(startGame) instead of starting the game:
// startGame() runs (once) only in the tab that holds the play lock, so a
// second tab writes nothing until its player chooses "Play here instead".
// Choosing asks the playing tab to let go: it stores what it holds, refuses
// every later write (ZarnelTabs.mayWrite() says false, and the page's storage
// asks it), says so on its own card and releases the lock, which the waiting
// tab then takes and starts the game with what was stored. A waiting tab
// never takes the lock by itself, so reloading the playing tab keeps the game
// there; when the playing tab was closed, "Play here instead" plays at once.
//
// The lock is the Web Locks API's, with a BroadcastChannel to ask for it.
// Where locks are missing a localStorage entry names the playing tab, renewed
// every second and removed when it goes; a `storage` event tells the playing
// tab it was replaced. A tab that chose to play again after it had let go
// reloads, so that it starts from what the other tab stored.
(function () {
  'use strict';
  var LOCK = 'zarnel-gems.play';
  var OWNER = 'zarnel-gems.tab';       // the fallback's entry: {id, at}
  var TAKE = 'zarnel-gems.takeOver';   // sessionStorage: this tab asked to play before reloading
  var STALE_MS = 3000;
  var id = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var state = 'starting';               // starting | waiting | playing | moved
  var startGame = null, game = null, started = false, release = null, channel = null;
  var texts = null, card = null;

  // ---- the card's words, from the game's own text table --------------------
  var LANGS = {en: 'English', fr: 'French', de: 'German', es: 'Spanish', vi: 'Vietnamese', ru: 'Russian'};
  function language() {
    try {
      var doc = JSON.parse(localStorage.getItem('zarnel-gems.prefs') || '{}');
      var lang = doc && doc.values && doc.values.Lang;
      if (typeof lang === 'string' && lang) return lang;
    } catch (e) {}
    var nav = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return LANGS[nav.slice(0, 2).toLowerCase()] || 'English';
  }
  function loadTexts() {
    if (texts) return Promise.resolve(texts);
    return fetch('assets/GameText.tsv').then(function (r) { return r.ok ? r.text() : ''; })
      .catch(function () { return ''; }).then(function (tsv) {
        var lines = tsv.split(/\r?\n/), head = (lines[0] || '').split('\t');
        var column = Math.max(1, head.indexOf(language()));
        texts = {};
        for (var i = 1; i < lines.length; ++i) {
          var cells = lines[i].split('\t');
          if (cells[0].indexOf('tab_') === 0) texts[cells[0]] = cells[column] || cells[1];
        }
        return texts;
      });
  }
  var FALLBACK = {
    tab_elsewhere: 'Zarnel Gems is open in another tab',
    tab_elsewhere_des: 'Only one tab plays and saves your progress.',
    tab_moved: 'The game moved to another tab',
    tab_moved_des: 'This tab no longer saves your progress.',
    tab_play_here: 'Play here instead',
  };
  function text(key) { return (texts && texts[key]) || FALLBACK[key]; }

  var STYLE =
      '@font-face{font-family:"ZG Card";src:url(fonts/DejaVuSans.woff2) format("woff2");font-weight:400}' +
      '@font-face{font-family:"ZG Card";src:url(fonts/DejaVuSans-Bold.woff2) format("woff2");font-weight:700}' +
      '#tabCard{position:fixed;inset:0;z-index:10;display:flex;align-items:center;justify-content:center;' +
      'background:rgba(5,8,20,.86);font-family:"ZG Card",sans-serif;color:#e8ecff}' +
      '#tabCard[hidden]{display:none}' +
      '#tabCard .tabCardBox{box-sizing:border-box;width:min(86vw,420px);padding:28px 24px;border-radius:22px;' +
      'background:linear-gradient(#1c2452,#121838);border:1px solid rgba(150,170,255,.28);' +
      'box-shadow:0 12px 40px rgba(0,0,0,.5);text-align:center}' +
      '#tabCard h1{margin:0 0 12px;font-size:22px;line-height:1.3;font-weight:700}' +
      '#tabCard p{margin:0 0 22px;font-size:16px;line-height:1.4;color:#c3cbef}' +
      '#tabCard button{min-height:52px;min-width:200px;padding:12px 24px;border:0;border-radius:26px;' +
      'background:#f2b740;color:#1a1300;font:700 18px "ZG Card",sans-serif;cursor:pointer}' +
      '#tabCard button:focus-visible{outline:3px solid #fff;outline-offset:3px}' +
      // By day (theme.js sets the page's theme): a white card over the pale sky.
      ':root[data-theme=day] #tabCard{background:rgba(196,216,240,.9);color:#1a2247}' +
      ':root[data-theme=day] #tabCard .tabCardBox{background:linear-gradient(#fff,#eef2fb);' +
      'border-color:rgba(70,84,130,.35);box-shadow:0 12px 40px rgba(26,34,71,.22)}' +
      ':root[data-theme=day] #tabCard p{color:#414c72}' +
      ':root[data-theme=day] #tabCard button:focus-visible{outline-color:#1a2247}';

  function showCard(kind) {
    return loadTexts().then(function () {
      if (state !== kind) return;
      if (!card) {
        var style = document.createElement('style');
        style.textContent = STYLE;
        document.head.appendChild(style);
        card = document.createElement('div');
        card.id = 'tabCard';
        card.setAttribute('role', 'dialog');
        card.setAttribute('aria-modal', 'true');
        card.setAttribute('aria-labelledby', 'tabCardTitle');
        card.innerHTML = '<div class="tabCardBox"><h1 id="tabCardTitle"></h1><p id="tabCardText"></p>' +
                         '<button id="tabPlayHere" type="button"></button></div>';
        document.body.appendChild(card);
        card.querySelector('#tabPlayHere').addEventListener('click', playHere);
      }
      card.querySelector('#tabCardTitle').textContent =
          text(kind === 'moved' ? 'tab_moved' : 'tab_elsewhere');
      card.lang = {French: 'fr', German: 'de', Spanish: 'es', Vietnamese: 'vi', Russian: 'ru'}[language()] || 'en';
      card.querySelector('#tabCardText').textContent =
          text(kind === 'moved' ? 'tab_moved_des' : 'tab_elsewhere_des');
      card.querySelector('#tabPlayHere').textContent = text('tab_play_here');
      card.dataset.kind = kind;
      card.hidden = false;
      card.querySelector('#tabPlayHere').focus({preventScroll: true});
    });
  }
  function hideCard() {
    if (card) card.hidden = true;
  }

  // ---- playing and letting go ------------------------------------------------
  function play() {
    state = 'playing';
    hideCard();
    if (started) return;
    started = true;
    var begun = startGame();
    if (begun && begun.then) begun.then(function (m) { game = m; }, function () {});
  }

  // Another tab asked to play: store what this one holds, then write nothing more.
  function letGo() {
    if (state !== 'playing') return;
    try {
      if (game && game._zg_flush) game._zg_flush();
    } catch (e) {}
    state = 'moved';
    if (release) {
      release();
      release = null;
    }
    showCard('moved');
  }

  function playHere() {
    if (state === 'moved') {
      // This tab's game is older than what the other one stored: start again from that.
      try { sessionStorage.setItem(TAKE, '1'); } catch (e) {}
      location.reload();
      return;
    }
    if (state !== 'waiting') return;
    if (navigator.locks && navigator.locks.request) takeLock();
    else claim();
  }

  // ---- Web Locks ---------------------------------------------------------------
  function hold() {
    return new Promise(function (resolve) { release = resolve; });
  }
  function startWithLocks(takeOver) {
    if (typeof BroadcastChannel !== 'undefined') {
      channel = new BroadcastChannel(LOCK);
      channel.onmessage = function (e) {
        if (e.data && e.data.type === 'release' && e.data.from !== id) letGo();
      };
    }
    navigator.locks.request(LOCK, {ifAvailable: true}, function (lock) {
      if (!lock) return null;
      play();
      return hold();
    }).then(function () {
      if (state === 'playing' || state === 'moved') return;
      state = 'waiting';
      showCard('waiting');
      if (takeOver) takeLock();
    });
  }
  // Asks the playing tab to let go and plays once it has (at once when it was closed).
  var asked = false;
  function takeLock() {
    if (channel) channel.postMessage({type: 'release', from: id});
    if (asked) return;
    asked = true;
    navigator.locks.request(LOCK, function () {
      play();
      return hold();
    });
  }

  // ---- without Web Locks: an entry renewed by the playing tab ------------------
  function owner() {
    try { return JSON.parse(localStorage.getItem(OWNER) || 'null'); } catch (e) { return null; }
  }
  function claim() {
    try { localStorage.setItem(OWNER, JSON.stringify({id: id, at: Date.now()})); } catch (e) {}
    play();
  }
  function startWithEntry(takeOver) {
    window.addEventListener('storage', function (e) {
      if (e.key !== OWNER || state !== 'playing') return;
      var o = owner();
      if (o && o.id !== id) letGo();
    });
    setInterval(function () {
      if (state !== 'playing') return;
      try { localStorage.setItem(OWNER, JSON.stringify({id: id, at: Date.now()})); } catch (e) {}
    }, 1000);
    window.addEventListener('pagehide', function () {
      var o = owner();
      if (state === 'playing' && o && o.id === id) localStorage.removeItem(OWNER);
    });
    var o = owner();
    if (takeOver || !o || Date.now() - o.at > STALE_MS) {
      claim();
    } else {
      state = 'waiting';
      showCard('waiting');
    }
  }

  window.ZarnelTabs = {
    start: function (begin) {
      startGame = begin;
      var takeOver = false;
      try {
        takeOver = sessionStorage.getItem(TAKE) === '1';
        sessionStorage.removeItem(TAKE);
      } catch (e) {}
      if (navigator.locks && navigator.locks.request) startWithLocks(takeOver);
      else startWithEntry(takeOver);
    },
    // False once another tab plays: the page's storage refuses every write then.
    mayWrite: function () { return state === 'playing'; },
    state: function () { return state; },
  };
})();
