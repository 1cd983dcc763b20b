// The sample game's settings block: component scripts keep what must outlive a
// run in the global Settings object; the player saves it with the progress
// through SettingsToJSON and gives it back through JSONToSettings.

var Settings = {};

function SettingsToJSON() {
    return JSON.stringify(Settings);
}

function JSONToSettings(text) {
    try {
        var restored = JSON.parse(text);
        Settings = restored !== null && typeof restored === "object" ? restored : {};
    } catch (e) {
        warning("Settings could not be read, starting afresh: " + e.message);
        Settings = {};
    }
    announceSettings();
}

// Says what came back once the player's call has returned, from a promise
// reaction: scripts may chain then and await like this.
async function announceSettings() {
    var names = await Promise.resolve(Object.keys(Settings));
    log("Settings restored: " + (names.length ? names.join(", ") : "none"));
}

function ResetSettings() {
    Settings = {};
}
