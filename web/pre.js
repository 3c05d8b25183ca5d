// Runs inside the game's script before main: the address's options, and the lasting storage.
//
// The data directory (/data, where the game keeps its preferences and save record) is an
// IndexedDB-backed file system. It is read back before main starts, so the game finds its
// progress as it left it, and written out after every file the game writes
// (Module.tdSyncStorage, called from the game), so a reload or a closed tab loses nothing.

Module['arguments'] = Module['arguments'] || [];
(function () {
  var query = new URLSearchParams(window.location.search);
  ['scene', 'seed'].forEach(function (key) {
    var value = query.get(key);
    if (value !== null) Module['arguments'].push('--' + key, value);
  });
})();

Module['tdStorageSyncs'] = 0;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('td-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('towerdefense: saved progress could not be read from the browser\'s storage (' + err + '); starting fresh');
    removeRunDependency('td-storage');
  });
});

// One write-out at a time; writes that arrive meanwhile are covered by one more pass after it.
Module['tdSyncStorage'] = (function () {
  var busy = false, again = false;
  function run() {
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('towerdefense: progress could not be kept in the browser\'s storage (' + err + ')');
      busy = false;
      if (again) {
        again = false;
        run();
      } else {
        Module['tdStorageSyncs']++;
      }
    });
  }
  var sync = function () {
    if (busy) again = true;
    else run();
  };
  // True when every write so far is in the browser's storage.
  sync.idle = function () { return !busy; };
  return sync;
})();
