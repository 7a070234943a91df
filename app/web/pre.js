// Runs before the game: the data directory lives on IndexedDB. It is
// loaded before main starts, and copied back after every file the game
// replaces (through Module.depotSync) and when the page is hidden or closed.
//
// IndexedDB writes are asynchronous, and a page that is going away (a
// reload, a closed tab) rarely sees its last one finish. So what the page
// saves as it goes is also put in localStorage, which is written at once: a
// small journal of the save and the preferences, taken at the next start
// where it is newer than what IndexedDB holds, and dropped once a later
// copy to IndexedDB has worked.
var depotJournal = {
  key: 'depot-journal',
  files: ['/data/userData/default_1.5.dat', '/data/prefs.txt'],
  writtenAt: 0,

  write: function () {
    var entries = {};
    depotJournal.files.forEach(function (path) {
      try {
        var bytes = FS.readFile(path), text = '';
        for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        entries[path] = { mtime: FS.stat(path).mtime.getTime(), data: btoa(text) };
      } catch (e) {}
    });
    try {
      depotJournal.writtenAt = Date.now();
      localStorage.setItem(depotJournal.key, JSON.stringify(entries));
    } catch (e) {
      // No room, or no localStorage: IndexedDB alone, one save interval at most behind.
    }
  },

  // Before the game starts: a journal entry newer than the file replaces it.
  apply: function () {
    var text = null;
    try { text = localStorage.getItem(depotJournal.key); } catch (e) {}
    if (!text) return;
    try {
      var entries = JSON.parse(text);
      Object.keys(entries).forEach(function (path) {
        if (depotJournal.files.indexOf(path) < 0) return;
        var entry = entries[path], current = 0;
        try { current = FS.stat(path).mtime.getTime(); } catch (e) {}
        if (!(entry.mtime > current)) return;
        var raw = atob(entry.data), bytes = new Uint8Array(raw.length);
        for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
      });
    } catch (e) {
      console.warn('depot: the save journal could not be read: ' + e);
    }
  },

  // A copy to IndexedDB that began after the journal was written holds it all.
  synced: function (began) {
    if (began < depotJournal.writtenAt) return;
    try { localStorage.removeItem(depotJournal.key); } catch (e) {}
  }
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('depot-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('depot: the saved game could not be read from the browser storage: ' + err);
    depotJournal.apply();
    removeRunDependency('depot-storage');
  });
});

// depotSyncedAt: when the last sync that worked began (what it copied is
// at least as new as that), for scripts that wait for a save to be stored.
Module.depotSyncs = 0;
Module.depotSyncedAt = 0;
(function () {
  var running = false, again = false;
  Module.depotSync = function () {
    if (running) { again = true; return; }
    running = true;
    var began = Date.now();
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('depot: the browser storage could not be written: ' + err);
      else {
        Module.depotSyncs++;
        Module.depotSyncedAt = began;
        depotJournal.synced(began);
      }
      if (again) { again = false; Module.depotSync(); }
    });
  };
  // Saved at once when the page goes out of sight or away.
  function leaving() {
    if (Module.depotHolding) return;
    if (Module.calledRun && Module._depot_web_save_now) {
      Module._depot_web_save_now();
      depotJournal.write();
    } else {
      Module.depotSync();
    }
  }
  // A hidden page gets no frames, so its game stands still. Back after a
  // while, it starts again from the save made on leaving, which pays the
  // time away as offline earnings, as a phone game resumed would.
  var hiddenAt = 0;
  var kResumeAfterMs = 60 * 1000;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      hiddenAt = Date.now();
      leaving();
    } else if (hiddenAt && Date.now() - hiddenAt > kResumeAfterMs && !Module.depotHolding && Module.calledRun) {
      Module.depotHolding = true;
      Module._depot_web_pause();
      location.reload();
    }
  });
  window.addEventListener('pagehide', leaving);
})();
