// Shared by the page's tests and figures: the page served on loopback, Debian's headless Chromium driven
// through puppeteer-core (no browser is downloaded), and the game's own view of itself (WebBridge.cpp).
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");

// The site folder: SOYROAD_SITE, else build-web/site.
export function siteDir() {
    return process.env.SOYROAD_SITE || path.join(root, "build-web", "site");
}

// Debian's chromium: SOYROAD_CHROMIUM, /usr/bin/chromium, or one on PATH.
export function chromiumPath() {
    if (process.env.SOYROAD_CHROMIUM) return process.env.SOYROAD_CHROMIUM;
    for (const name of ["/usr/bin/chromium", "chromium", "chromium-browser"]) {
        try {
            return name.startsWith("/") ? (fs.accessSync(name, fs.constants.X_OK), name)
                                        : execFileSync("which", [name]).toString().trim();
        } catch {}
    }
    throw new Error("no chromium found (apt-get install chromium)");
}

// Our own server on a free loopback port; resolves to {url, stop}.
export function serve(dir = siteDir()) {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", [path.join(root, "scripts/web/serve.py"), "--dir", dir, "--port", "0"],
                             {stdio: ["ignore", "pipe", "inherit"]});
        let out = "";
        server.stdout.on("data", (chunk) => {
            out += chunk;
            const m = /http:\/\/[^ ]+:(\d+)\//.exec(out);
            if (m) resolve({url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill()});
        });
        server.on("exit", (code) => reject(new Error(`the server ended (${code}) before it listened`)));
    });
}

// A fresh headless browser with its own profile folder; the caller closes it.
export async function launch({width = 540, height = 960, extraArgs = []} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "soyroad-chromium-"));
    const args = ["--headless=new", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                  "--use-angle=swiftshader",
                  `--window-size=${width},${height}`, ...extraArgs];
    // Chromium's sandbox cannot start as root.
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                            userDataDir: profile, defaultViewport: null, protocolTimeout: 600000});
    const close = browser.close.bind(browser);
    browser.close = async () => { await close(); fs.rmSync(profile, {recursive: true, force: true}); };
    return browser;
}

// A phone-like page: touch, portrait, its console kept in `page.lines`.
export async function phonePage(browser, {width = 540, height = 960, dpr = 1} = {}) {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true});
    page.lines = [];
    page.on("console", (m) => page.lines.push(m.text()));
    page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
    return page;
}

// The game's state as JSON (null before the game runs).
export function state(page) {
    return page.evaluate(() => {
        if (!window.Module || !Module.calledRun || !Module._soyroad_web_state) return null;
        return JSON.parse(UTF8ToString(Module._soyroad_web_state()));
    });
}

// Where a button is, in CSS pixels.
export function find(page, name) {
    return page.evaluate((name) => {
        if (!window.Module || !Module.calledRun) return {found: false};
        return JSON.parse(Module.ccall("soyroad_web_find", "string", ["string"], [name]));
    }, name);
}

// Waits until `test(state)` holds, polling; throws with `what` after `seconds`.
export async function until(page, test, what, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const s = await state(page);
        if (s && test(s)) return s;
        if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (state ${JSON.stringify(s)})`);
        await new Promise((r) => setTimeout(r, 100));
    }
}

// Taps a named button once it can be pressed, by a touch on the screen, until `done(state)` holds.
export async function press(page, name, done, what, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const s = await state(page);
        if (s && done(s)) return s;
        if (Date.now() > end) throw new Error(`${what}: did not take within ${seconds} s (state ${JSON.stringify(s)})`);
        const at = await find(page, name);
        if (at.found && at.pressable) {
            await page.touchscreen.tap(at.x, at.y);
            await new Promise((r) => setTimeout(r, 700));
        } else {
            await new Promise((r) => setTimeout(r, 150));
        }
    }
}

// From a fresh start: the office comes up, the greeting (and any message) is closed, the orders button opens
// the board, the board is paged to a mission that can start, and the start button starts it; all by touch.
// Resolves to the state just before the start.
export async function startMissionFromOffice(page) {
    await until(page, (s) => s.office && !s.loading, "the office");
    await until(page, (s) => s.greeting, "the greeting", 30);
    await press(page, "greeting", (s) => !s.greeting, "the greeting's OK button");
    for (let i = 0; i < 3 && (await state(page)).message; i++)
        await press(page, "message", (s) => !s.message, "the message's button");
    await press(page, "orders", (s) => s.board, "the orders button");
    for (let i = 0; i < 10 && !(await state(page)).canStart; i++)
        await press(page, "board-next", (s) => s.canStart, "the board's arrow", 3).catch(() => {});
    const atStart = await state(page);
    if (!atStart.canStart) throw new Error("no mission on the board could be started: " + JSON.stringify(atStart));
    await press(page, "board-start", (s) => s.scene === "TrackScene", "the start button", 60);
    return atStart;
}

// A race driven by the autopilot while the player taps through its tutorial, messages and results; resolves
// to the state once the results are paid or the run failed.
export async function driveToResults(page, seconds = 900) {
    const end = Date.now() + seconds * 1000;
    let s = await until(page, (s) => s.race, "the race screen", 60);
    while (!s.resultsPaid && !s.raceFailed) {
        if (Date.now() > end) throw new Error(`the race did not end within ${seconds} s: ` + JSON.stringify(s));
        const next = await find(page, "race-next");
        if (next.found && next.pressable) await page.touchscreen.tap(next.x, next.y);
        await new Promise((r) => setTimeout(r, next.found ? 800 : 400));
        s = await state(page);
    }
    return s;
}

// Waits until the race runs with the car free, tapping through the first race's tutorial on the way.
export async function untilRaceRunning(page, seconds = 90) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const s = await state(page);
        const next = await find(page, "race-next");
        if (s && s.race && !next.found && s.carFree && !s.paused) return s;
        if (Date.now() > end) throw new Error("the race did not start running: " + JSON.stringify(s));
        if (next.found && next.pressable) await page.touchscreen.tap(next.x, next.y);
        await new Promise((r) => setTimeout(r, 500));
    }
}
