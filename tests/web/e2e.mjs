// The browser version played end to end in Debian's headless Chromium, by touch, the way a player on a
// phone plays it: the office, the greeting, the mission board, a delivery driven by the autopilot, the
// results paid, a room upgrade bought with the money, and the progress still there after the page is
// reloaded; a tablet's screen and the browser's language; the mouse and keyboard of a desktop browser; then
// two fingers at once on the race screen, one steering and one on the brake. Prints a PASS or FAIL line per
// check; exits 1 on a failure.
import * as b from "./browser.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
let passes = 0;
const only = process.env.SOYROAD_WEB_ONLY || "";
async function check(name, body) {
    if (!name.includes(only)) return;
    try {
        await body();
        passes++;
        console.log(`PASS ${name}`);
    } catch (e) {
        failures++;
        console.log(`FAIL ${name}: ${e.message}`);
    }
}
function expect(condition, what) {
    if (!condition) throw new Error(what);
}

// Size of the test page: a small phone, so that the software renderer keeps up.
const W = 360, H = 640;
const server = await b.serve();

// Runs `body(page)` on a phone page of a fresh browser; on a failure the page's last console lines are shown.
async function onPhone(body) {
    const browser = await b.launch({width: W, height: H});
    const page = await b.phonePage(browser, {width: W, height: H});
    try {
        await body(page);
    } catch (e) {
        console.log(page.lines.slice(-30).join("\n"));
        throw e;
    } finally {
        await browser.close();
    }
}

await check("by touch: the office, the greeting, the board, a delivery by the autopilot, its results paid, an upgrade bought, all still there after a reload", async () => {
    await onPhone(async (page) => {
        await page.goto(server.url + "?autopilot&seed=1");
        const atStart = await b.startMissionFromOffice(page);
        const race = await b.until(page, (s) => s.race, "the race screen", 60);
        expect(race.missions === atStart.missions, "the board changed before the race ended");

        const s = await b.driveToResults(page);
        expect(s.resultsPaid, "the delivery failed: " + JSON.stringify(s));
        expect(s.money > atStart.money, `the results paid nothing (${atStart.money} -> ${s.money})`);
        const paid = s;

        // The page is closed right after the results: within a second the store is in IndexedDB.
        await sleep(1500);
        await page.reload();
        const again = await b.until(page, (s) => s.office && !s.loading, "the office after the reload");
        expect(again.money === paid.money, `money after the reload ${again.money}, paid ${paid.money}`);
        expect(again.missions === paid.missions, `board after the reload ${again.missions}, paid ${paid.missions}`);
        expect(again.completedRaces === paid.completedRaces,
               `completed races after the reload ${again.completedRaces}, paid ${paid.completedRaces}`);
        expect(!again.greeting, "the greeting came back after the reload");

        // The delivery's money buys a room's next level, by touch: the room, its upgrade button, the buy
        // button; the building goes up, and the level and the money are the same after another reload.
        for (let i = 0; i < 3 && (await b.state(page)).message; i++)
            await b.press(page, "message", (s) => !s.message, "the message's button");
        const room = again.rooms.buyable[0];
        expect(room, "no room had a level to buy after the delivery: " + JSON.stringify(again.rooms));
        await b.press(page, `room-${room}`, (s) => s.rooms.active === room, `the ${room} room button`);
        await b.press(page, `room-${room}-upgrade`, (s) => s.rooms.upgradeScreen, `the ${room} upgrade button`);
        await sleep(800); // the screen slides in
        const before = await b.state(page);
        await b.press(page, "upgrade-buy", (s) => s.money < before.money, `the buy button of the ${room} room`);
        const built = await b.until(page, (s) => !s.rooms.constructing && !s.rooms.upgradeScreen,
                                    "the building put up", 90);
        expect(built.rooms.levels[room] === before.rooms.levels[room] + 1,
               `the ${room} room is at level ${built.rooms.levels[room]}, was ${before.rooms.levels[room]}`);
        await sleep(1500);
        await page.reload();
        const later = await b.until(page, (s) => s.office && !s.loading, "the office after the second reload");
        expect(later.rooms.levels[room] === built.rooms.levels[room],
               `the ${room} room after the reload: level ${later.rooms.levels[room]}, bought ${built.rooms.levels[room]}`);
        expect(later.money === built.money, `money after the upgrade and a reload ${later.money}, was ${built.money}`);
    });
});

await check("a tablet's browser in Russian: the game fills the whole screen at its pixel ratio and speaks Russian", async () => {
    const tablet = {width: 600, height: 800, dpr: 2};
    const browser = await b.launch({...tablet, extraArgs: ["--lang=ru", "--accept-lang=ru"]});
    try {
        const page = await b.phonePage(browser, tablet);
        await page.goto(server.url);
        const browserLanguage = await page.evaluate(() => navigator.language);
        const s = await b.until(page, (s) => s.office && !s.loading, "the office");
        expect(s.language === "ru", `the game chose "${s.language}" for a browser in "${browserLanguage}"`);
        const box = await page.evaluate(() => {
            const r = Module.canvas.getBoundingClientRect();
            return {x: r.x, y: r.y, width: r.width, height: r.height};
        });
        expect(box.x === 0 && box.y === 0 && box.width === tablet.width && box.height === tablet.height,
               "the canvas covers " + JSON.stringify(box));
        expect(s.screen[0] === tablet.width * tablet.dpr && s.screen[1] === tablet.height * tablet.dpr,
               "the game draws at " + JSON.stringify(s.screen));
    } finally {
        await browser.close();
    }
});

function audioState(page) {
    return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
}
// The page as the browser shows it when another tab or app is in front.
function setHidden(page, hidden) {
    return page.evaluate((hidden) => {
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (hidden ? "hidden" : "visible")});
        Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

await check("a desktop browser: the mouse closes the greeting and opens the board, Escape closes it", async () => {
    const desk = {width: 1280, height: 720};
    const browser = await b.launch(desk);
    try {
        const page = await browser.newPage();
        await page.setViewport({...desk, deviceScaleFactor: 1});
        await page.goto(server.url);
        await b.until(page, (s) => s.office && !s.loading && s.greeting, "the office and its greeting");
        const click = async (name, done, what) => {
            for (let i = 0; i < 20 && !done(await b.state(page)); i++) {
                const at = await b.find(page, name);
                if (at.found && at.pressable) await page.mouse.click(at.x, at.y);
                await sleep(500);
            }
            expect(done(await b.state(page)), what + " did not take a mouse click");
        };
        await click("greeting", (s) => !s.greeting, "the greeting's OK button");
        await click("orders", (s) => s.board, "the orders button");
        await page.keyboard.press("Escape");
        await b.until(page, (s) => !s.board, "the board closed by Escape", 10);
    } finally {
        await browser.close();
    }
});

await check("two fingers: one steers on a half of the screen while the other holds the brake; a hidden page pauses and goes quiet", async () => {
    await onPhone(async (page) => {
        await page.goto(server.url + "?scene=TrackScene&mission-def=TwoWay,Grass,1700,10,2,1,1&seed=1");
        // The first race of an installation stops for its tutorial; it is read through.
        let s = await b.untilRaceRunning(page);
        const brake = await b.find(page, "brake");
        expect(brake.found, "no brake button");
        // Each finger is its own touch point with its own id, put down and lifted on its own.
        const settle = () => sleep(600);
        const steer = await page.touchscreen.touchStart(W * 0.2, H * 0.6);
        await settle();
        s = await b.state(page);
        expect(s.steering < 0 && s.throttle > 0, "a finger on the left half: " + JSON.stringify(s));
        const braking = await page.touchscreen.touchStart(brake.x, brake.y);
        await settle();
        s = await b.state(page);
        expect(s.steering < 0 && s.throttle < 0, "left half and brake held together: " + JSON.stringify(s));
        // The steering finger lifts; the brake finger stays down and keeps braking.
        await steer.end();
        await settle();
        s = await b.state(page);
        expect(s.steering === 0 && s.throttle < 0, "brake held alone: " + JSON.stringify(s));
        const steerRight = await page.touchscreen.touchStart(W * 0.8, H * 0.6);
        await settle();
        s = await b.state(page);
        expect(s.steering > 0 && s.throttle < 0, "right half and brake held together: " + JSON.stringify(s));
        await braking.end();
        await settle();
        s = await b.state(page);
        expect(s.steering > 0 && s.throttle > 0, "the brake let go, still steering right: " + JSON.stringify(s));
        await steerRight.end();
        await settle();
        s = await b.state(page);
        expect(s.steering === 0 && s.throttle > 0, "both fingers lifted: " + JSON.stringify(s));

        // The sound plays since the first touch; putting the page away pauses the race and silences it.
        expect(await audioState(page) === "running", "the sound did not start with the touches: " + await audioState(page));
        await setHidden(page, true);
        await sleep(300);
        s = await b.state(page);
        expect(s.paused, "the race went on with the page hidden: " + JSON.stringify(s));
        expect(await audioState(page) === "suspended", "the sound went on with the page hidden");
        await setHidden(page, false);
        await sleep(500);
        expect(await audioState(page) === "running", "the sound did not come back with the page");
    });
});

await check("a browser without WebGL 2 is told so plainly instead of a blank page", async () => {
    const browser = await b.launch({width: W, height: H, extraArgs: ["--disable-webgl", "--disable-webgl2"]});
    try {
        const page = await b.phonePage(browser, {width: W, height: H});
        await page.goto(server.url);
        const text = await page.$eval("#message", (m) => m.textContent);
        expect(/WebGL 2/.test(text), "the page says: " + text);
        expect(await page.evaluate(() => !document.querySelector('script[src="soyroad.js"]')),
               "the game was loaded all the same");
    } finally {
        await browser.close();
    }
});

server.stop();
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
