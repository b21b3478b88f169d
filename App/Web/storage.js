// The game keeps its preferences and analytics under /data exactly as on disk (the same atomic
// replace, backup and damaged-file rules); this mounts /data on the browser's IndexedDB, reads it
// back before the game starts, and copies each change to it after the frame that made it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('skysalvo-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Skysalvo: no browser storage; preferences last until the page closes:', error);
    removeRunDependency('skysalvo-data');
  });
});

(function () {
  var saved = '', busy = false, again = false, failed = false;

  // Names, sizes and times of everything under the folder: what a change of any file changes.
  function state(path) {
    var out = '';
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var full = path + '/' + name, st = FS.stat(full);
      out += full + ':' + st.size + ':' + st.mtime.getTime() + ';';
      if (FS.isDir(st.mode)) out += state(full);
    });
    return out;
  }

  Module.persistData = function () {
    if (busy) { again = true; return; }
    var now;
    try { now = state('/data'); } catch (e) { return; } // not mounted yet
    if (now === saved) return;
    busy = true;
    saved = now; // a failed write is not retried every frame; the next change tries again
    FS.syncfs(false, function (error) {
      busy = false;
      if (error && !failed) { failed = true; console.warn('Skysalvo: cannot write to browser storage:', error); }
      if (again) { again = false; Module.persistData(); }
    });
  };
  // True once everything under /data has reached the browser's storage.
  Module.dataStored = function () {
    try { return !busy && !again && state('/data') === saved; } catch (e) { return false; }
  };
  // Last changes when the page goes away or into the background.
  addEventListener('pagehide', function () { Module.persistData(); });
  document.addEventListener('visibilitychange', function () { if (document.hidden) Module.persistData(); });
})();
