// The page's own colours for the theme the game draws, and the system's colour scheme for the
// game. It runs before the game (and before the other tab's card), so the page starts in the
// theme it had the last time instead of flashing the other one; the game then says which theme
// it draws (show), asks for the scheme (light) and hears of its changes (onChange).
(function () {
  'use strict';
  var KEY = 'zarnel-gems.pageTheme';
  // The page behind the canvas and the browser's bar: the sky's own top colour in each theme.
  var BAR = {night: '#050814', day: '#c9ddf4'};
  var query = window.matchMedia ? window.matchMedia('(prefers-color-scheme: light)') : null;
  var listeners = [];

  function apply(name) {
    var root = document.documentElement;
    root.setAttribute('data-theme', name);
    root.style.colorScheme = name === 'day' ? 'light' : 'dark';
    // Both media variants take the drawn theme's colour: the player's choice wins over the scheme.
    var metas = document.querySelectorAll('meta[name="theme-color"]');
    for (var i = 0; i < metas.length; ++i) metas[i].setAttribute('content', BAR[name]);
  }

  var last = null;
  try { last = localStorage.getItem(KEY); } catch (e) {}
  apply(last === 'day' || last === 'night' ? last : query && query.matches ? 'day' : 'night');

  if (query) {
    var changed = function () {
      for (var i = 0; i < listeners.length; ++i) listeners[i]();
    };
    if (query.addEventListener) query.addEventListener('change', changed);
    else if (query.addListener) query.addListener(changed);
  }

  window.ZarnelTheme = {
    light: function () { return query && query.matches ? 1 : 0; },
    show: function (day) {
      var name = day ? 'day' : 'night';
      apply(name);
      try { localStorage.setItem(KEY, name); } catch (e) {}
    },
    onChange: function (listener) { listeners.push(listener); },
    shown: function () { return document.documentElement.getAttribute('data-theme'); },
  };
})();
