// Runs inside the game's script before main: the address's options, and the lasting storage.
//
// The data directory (/data, where the game keeps its preferences and save record) is an
// IndexedDB-backed file system. It is read back before main starts, so the game finds its
// progress as it left it, and written out after every file the game writes
// (Module.tdSyncStorage, called from the game), so a reload or a closed tab loses nothing.
// Replay files go out as downloads (Module.tdDownloadReplay) and come in through the page's
// file input (Module.tdOpenReplayFile), written into /data for the game to keep and play.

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

// Offers the file at `path` in the game's file system as a download.
Module['tdDownloadReplay'] = function (path) {
  var data;
  try {
    data = FS.readFile(path);
  } catch (e) {
    console.warn('towerdefense: the replay ' + path + ' could not be read (' + e + ')');
    return;
  }
  var a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
  a.download = path.split('/').pop();
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
};

// Asks the player for a replay file (the file input of the page); the chosen file is written
// where the game takes it from and handed to the game, which keeps it and plays it.
Module['tdOpenReplayFile'] = function () {
  var input = document.getElementById('replay-file');
  if (!input) return;
  input.value = '';
  input.click();
};
(function () {
  var input = typeof document !== 'undefined' && document.getElementById('replay-file');
  if (!input) return;
  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    if (!file || !Module.calledRun) return;
    file.arrayBuffer().then(function (buf) {
      var path = Module.ccall('td_page_replay_inbox', 'string', [], []);
      try {
        FS.mkdirTree(path.replace(/\/[^/]*$/, ''));
        FS.writeFile(path, new Uint8Array(buf));
      } catch (e) {
        console.warn('towerdefense: the replay file could not be taken in (' + e + ')');
        return;
      }
      Module.ccall('td_page_open_replay', 'string', ['string'], [path]);
    }, function (e) {
      console.warn('towerdefense: the replay file could not be read (' + e + ')');
    });
  });
})();
