// The browser version's figures (a benchmark, not a test): download size per file, page load to the first
// office frame, frames drawn per second at 540 x 960, the longest frame after the office is up, and the
// game's processor time per frame in the seeded headless race, with the native figure beside it.
// Usage: node tests/web/figures.mjs [--native build/soyroad]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as b from "./browser.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const RACE = "TwoWay,Grass,1700,10,2,1,1";
const site = b.siteDir();
const arg = (name) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : null);
const native = arg("--native");
// --only bench: the headless race alone.
const only = arg("--only");

// The figures a benchmarked page run prints to the console when its race ends.
async function pageFigures(page) {
    for (let i = 0; i < 3600; i++) {
        const line = page.lines.find((l) => l.startsWith("soyroad-bench: "));
        if (line) return JSON.parse(line.slice("soyroad-bench: ".length));
        await sleep(500);
    }
    throw new Error("the page's benchmark did not end");
}

console.log("## Download (gzipped as served)");
let total = 0;
for (const f of fs.readdirSync(site).filter((f) => f.endsWith(".gz")).sort()) {
    const size = fs.statSync(path.join(site, f)).size;
    const plain = fs.statSync(path.join(site, f.slice(0, -3))).size;
    total += size;
    console.log(`${f.slice(0, -3).padEnd(22)} ${(size / 1e6).toFixed(3)} MB gzipped (${(plain / 1e6).toFixed(3)} MB)`);
}
console.log(`${"total".padEnd(22)} ${(total / 1e6).toFixed(3)} MB`);

const server = await b.serve();
async function withPage(query, body, size = {width: 540, height: 960}) {
    const browser = await b.launch(size);
    try {
        const page = await b.phonePage(browser, size);
        const started = Date.now();
        await page.goto(server.url + query);
        return await body(page, started);
    } finally {
        await browser.close();
    }
}

if (!only) console.log("\n## Office (540 x 960, fresh browser profile)");
if (!only) await withPage("?seed=1", async (page, started) => {
    const office = await b.until(page, (s) => s.office && s.framesTimed > 0, "the office", 60);
    console.log(`page load to the first office frame: ${((Date.now() - started) / 1000).toFixed(2)} s`);
    const f0 = office.frame, t0 = Date.now();
    await sleep(10000);
    const s = await b.state(page);
    console.log(`office frames per second: ${((s.frame - f0) / ((Date.now() - t0) / 1000)).toFixed(1)}`);
    await page.screenshot({path: path.join(os.tmpdir(), "soyroad-web-office.png")});
});

if (!only) console.log("\n## Office to race (540 x 960, autopilot, seed 1)");
if (!only) await withPage("?autopilot&seed=1", async (page) => {
    await b.startMissionFromOffice(page);
    const s = await b.untilRaceRunning(page, 120);
    const f0 = s.frame, t0 = Date.now();
    await sleep(15000);
    let e = await b.state(page);
    console.log(`race frames per second: ${((e.frame - f0) / ((Date.now() - t0) / 1000)).toFixed(1)}`);
    await page.screenshot({path: path.join(os.tmpdir(), "soyroad-web-race.png")});
    e = await b.driveToResults(page);
    console.log(`longest frame from the first office frame to the results: ${e.worstFrameMs.toFixed(1)} ms at ` +
                `frame ${e.worstFrameAt} (${e.worstFrameScene}); frames over 50 ms: ${e.slowFrames} of ${e.framesTimed}`);
    // Where the time of the first slow frames went (ms): the engine's phases and the music made in spare time.
    for (const f of e.slowFrameList)
        console.log(`  frame ${f.frame} ${f.scene}: ${f.ms} ms = fixed steps ${f.fixedSteps}, update ${f.update}, ` +
                    `render ${f.render}, scenes ${f.scenes}, music ${f.music}`);
});

// The same race drawn at 540 x 960 for 600 frames, natively (offscreen) and in the page: the game's own
// time per frame (its work and its drawing calls; the page's software renderer draws on other threads).
console.log("\n## Drawn race, 600 frames at 540 x 960, time per frame (--bench)");
const drawn = `scene=TrackScene&autopilot&mission-def=${RACE}&seed=1&frames=600&bench=/tmp/bench.json`;
const webDrawn = await withPage("?" + drawn, pageFigures);
console.log("browser frame_ms: " + JSON.stringify(webDrawn.frame_ms));
if (native) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "soyroad-bench-"));
    execFileSync(native, ["--size", "540x960", "--scene", "TrackScene", "--autopilot", "--mission-def", RACE, "--seed", "1",
                          "--frames", "600", "--bench", path.join(dir, "b.json"), "--data-dir", path.join(dir, "data"),
                          "--cloud", "none"], {stdio: ["ignore", "ignore", "ignore"]});
    console.log("native  frame_ms: " + JSON.stringify(JSON.parse(fs.readFileSync(path.join(dir, "b.json"), "utf8")).frame_ms));
    fs.rmSync(dir, {recursive: true, force: true});
}

console.log("\n## Headless race, game processor time per frame (--bench)");
const args = `headless&scene=TrackScene&autopilot&mission-def=${RACE}&seed=${process.env.SEED || 1}&bench=/tmp/bench.json`;
const web = await withPage("?" + args, pageFigures);
console.log("browser: " + JSON.stringify(web));
if (native) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "soyroad-bench-"));
    execFileSync(native, ["--headless", "--scene", "TrackScene", "--autopilot", "--mission-def", RACE, "--seed", "1",
                          "--bench", path.join(dir, "b.json"), "--data-dir", path.join(dir, "data"), "--cloud", "none"]);
    console.log("native:  " + fs.readFileSync(path.join(dir, "b.json"), "utf8").trim());
    fs.rmSync(dir, {recursive: true, force: true});
}
server.stop();
