// The data folder (save file, preferences, log) in the browser: the folder SDL names
// for the game is kept in IndexedDB. It is read back before the game starts, so the
// profile is there when the game first looks, and written out after every save. One
// write-out is one IndexedDB transaction: a tab closed during it keeps the folder as the
// previous write-out left it, a tab closed after it has the new one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/libsdl/Redoubt/Redoubt';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('redoubt-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('redoubt: the saved data could not be read: ' + err);
    removeRunDependency('redoubt-data');
  });
});

// Writes the folder out; a request while one is under way runs once that one ends, so
// the last state always reaches the database.
Module['redoubtSyncData'] = (function () {
  var running = false;
  var again = false;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('redoubt: the data folder could not be written: ' + err);
      running = false;
      if (again) run();
    });
  }
  Module['redoubtSyncBusy'] = function () {
    return running;
  };
  return function () {
    if (running) again = true;
    else run();
  };
})();
