// The page's side of the game (put before the compiled script with --pre-js): the canvas,
// the console, the command line from the address, the save folder in IndexedDB, the safe
// area and the page's visibility. app/web/PlatformApp.cpp is the game's side.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.canvas = document.getElementById('canvas');

// The log writes "error: ..." and "warning: ..." lines to standard error; the console gets
// them at their level, so an error in the game is an error in the page.
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) {
  if (text.startsWith('error: ')) console.error(text);
  else if (text.startsWith('warning: ')) console.warn(text);
  else console.log(text);
};

// index.html?frame-step=0.02&seed=3 runs as `ballquest --frame-step 0.02 --seed 3`.
Module.arguments = [];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module.arguments.push('--' + key);
  if (value !== '') Module.arguments.push(value);
});

Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
};
Module.monitorRunDependencies = function (left) {
  Module.setStatus(left ? 'Loading…' : '');
};

// SDL keeps the save folder under /libsdl (its preference path there). It is IndexedDB's:
// read back before main starts, written back after each save and when the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('ballquest-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('warning: saves: cannot read the stored saves (' + err + '); starting without them');
    removeRunDependency('ballquest-saves');
  });
});

(function () {
  var syncing = false;
  var again = false;
  Module.ballquestSync = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('error: saves: cannot store the save folder (' + err + ')');
      if (again) {
        again = false;
        Module.ballquestSync();
      }
    });
  };
})();

// The browser's safe area in CSS pixels: top, right, bottom, left (read once a layout).
(function () {
  var insets = [0, 0, 0, 0];
  function measure() {
    var probe = document.getElementById('safe-area');
    if (!probe) return;
    var style = getComputedStyle(probe);
    insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function (v) {
      return parseFloat(v) || 0;
    });
  }
  window.addEventListener('resize', measure);
  window.addEventListener('orientationchange', measure);
  measure();
  Module.ballquestSafeArea = function () { return insets; };
})();

// A hidden page is a paused game: it saves, and its saves are stored before the page may go.
function ballquestShown(shown) {
  if (Module._bq_page_shown && Module.calledRun) Module._bq_page_shown(shown ? 1 : 0);
}
document.addEventListener('visibilitychange', function () {
  ballquestShown(document.visibilityState === 'visible');
});
window.addEventListener('pagehide', function () { ballquestShown(false); });

// Touches belong to the game: no scrolling, zooming or long-press menus on the page.
['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function (type) {
  document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
});

// Browsers start sound only in the handler of an input that counts as the user's: a key, a
// click, the end of a touch (not its start, where SDL's own resume asks). Until the sound
// runs, each of those asks again.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);
});
