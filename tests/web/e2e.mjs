// The browser version played end to end in Debian's headless Chromium, by touch, the way a player on a
// phone plays it: the office, the greeting, the mission board, a delivery driven by the autopilot, the
// results paid, and the progress still there after the page is reloaded; then two fingers at once on the
// race screen, one steering and one on the brake. Prints a PASS or FAIL line per check; exits 1 on a failure.
import * as b from "./browser.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
const only = process.env.SOYROAD_WEB_ONLY || "";
async function check(name, body) {
    if (!name.includes(only)) return;
    try {
        await body();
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
let page = null;

await check("the office comes up, the greeting closes and the mission board opens by touch", async () => {
    const browser = await b.launch({width: W, height: H});
    try {
        page = await b.phonePage(browser, {width: W, height: H});
        await page.goto(server.url + "?autopilot&seed=1");
        await b.until(page, (s) => s.office && !s.loading, "the office");
        // The first start greets the player; a message may follow.
        await b.until(page, (s) => s.greeting, "the greeting", 30);
        await b.press(page, "greeting", (s) => !s.greeting, "the greeting's OK button");
        for (let i = 0; i < 3; i++) {
            const s = await b.state(page);
            if (!s.message) break;
            await b.press(page, "message", (s) => !s.message, "the message's button");
        }
        await b.press(page, "orders", (s) => s.board, "the orders button");

        // A mission starts from the board; the autopilot drives it to its results.
        for (let i = 0; i < 10 && !(await b.state(page)).canStart; i++) {
            const before = await b.state(page);
            await b.press(page, "board-next", (s) => s.canStart, "the board's arrow", 3).catch(() => {});
            expect((await b.state(page)).board, "the board closed while paging " + JSON.stringify(before));
        }
        const atStart = await b.state(page);
        expect(atStart.canStart, "no mission on the board could be started: " + JSON.stringify(atStart));
        await b.press(page, "board-start", (s) => s.scene === "TrackScene", "the start button", 60);
        const race = await b.until(page, (s) => s.race, "the race screen", 60);
        expect(race.missions === atStart.missions, "the board changed before the race ended");

        const end = Date.now() + 900 * 1000;
        let s = race;
        while (!s.resultsPaid && !s.raceFailed) {
            expect(Date.now() < end, "the race did not end within 15 minutes: " + JSON.stringify(s));
            const next = await b.find(page, "race-next");
            if (next.found && next.pressable) await page.touchscreen.tap(next.x, next.y);
            await sleep(next.found ? 800 : 400);
            s = await b.state(page);
        }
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
    } finally {
        if (failures && page) console.log(page.lines.slice(-30).join("\n"));
        await browser.close();
    }
});

await check("two fingers: one steers on a half of the screen while the other holds the brake", async () => {
    const browser = await b.launch({width: W, height: H});
    try {
        page = await b.phonePage(browser, {width: W, height: H});
        await page.goto(server.url + "?scene=TrackScene&mission-def=TwoWay,Grass,1700,10,2,1,1&seed=1");
        let s = await b.until(page, (s) => s.race, "the race screen", 60);
        // The first race of an installation stops for its tutorial; it is read through.
        const end = Date.now() + 60 * 1000;
        for (;;) {
            s = await b.state(page);
            const next = await b.find(page, "race-next");
            if (!next.found && s.carFree && !s.paused) break;
            expect(Date.now() < end, "the race did not start running: " + JSON.stringify(s));
            if (next.found && next.pressable) await page.touchscreen.tap(next.x, next.y);
            await sleep(500);
        }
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
    } finally {
        if (failures && page) console.log(page.lines.slice(-30).join("\n"));
        await browser.close();
    }
});

server.stop();
console.log(failures ? `web: ${failures} check(s) failed` : "web: all checks passed");
process.exit(failures ? 1 : 0);
