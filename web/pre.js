// Runs inside the game's module before main: the game's environment, its command line from the page's
// address, and the progress folder kept in the browser's IndexedDB.
var Module = typeof Module !== "undefined" ? Module : {};

// "?seed=1&autopilot&mission-def=TwoWay,Grass,1700,10,2,1,1" is "--seed=1 --autopilot --mission-def=...".
Module.arguments = Module.arguments || (function () {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
        if (!/^[a-z][a-z-]*$/.test(key)) return;
        args.push(value === "" ? "--" + key : "--" + key + "=" + value);
    });
    return args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    ENV.SOYROAD_ASSETS = "/assets";
    // SDL looks for a display before it takes the browser's canvas as its window.
    ENV.DISPLAY = ":0";
    ENV.XDG_DATA_HOME = "/data";
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    ENV.LANG = language.replace("-", "_") + ".UTF-8";
    // The progress folder lives in IndexedDB; main starts once the stored files are back.
    FS.mkdir("/data");
    FS.mkdir("/data/soyroad");
    FS.mount(IDBFS, {}, "/data/soyroad");
    addRunDependency("soyroad-progress");
    FS.syncfs(true, function (error) {
        if (error) console.warn("soyroad: the stored progress could not be read: " + error);
        removeRunDependency("soyroad-progress");
        Module.progressReady = true;
    });
});

// Every save reaches IndexedDB within a second; at once when the page is hidden or closed.
Module.syncProgress = (function () {
    var running = false;
    var again = false;
    return function sync() {
        if (!Module.progressReady) return;
        if (running) { again = true; return; }
        running = true;
        FS.syncfs(false, function (error) {
            running = false;
            if (error) console.warn("soyroad: the progress could not be stored: " + error);
            if (Module.onProgressStored) Module.onProgressStored(error);
            if (again) { again = false; sync(); }
        });
    };
})();
setInterval(function () { Module.syncProgress(); }, 1000);
document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.syncProgress();
});
window.addEventListener("pagehide", function () { Module.syncProgress(); });
