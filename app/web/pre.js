// Runs before the game: the data directory lives on IndexedDB. It is
// loaded before main starts, and copied back after every file the game
// replaces (through Module.depotSync) and when the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('depot-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('depot: the saved game could not be read from the browser storage: ' + err);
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
      else { Module.depotSyncs++; Module.depotSyncedAt = began; }
      if (again) { again = false; Module.depotSync(); }
    });
  };
  // Saved at once when the page goes out of sight: a tab closed or a
  // browser killed from there loses nothing.
  function leaving() {
    if (Module.depotHolding) return;
    if (Module.calledRun && Module._depot_web_save_now) Module._depot_web_save_now();
    else Module.depotSync();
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
