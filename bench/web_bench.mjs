// The page's figures in Debian's chromium: the time from navigation until the
// page is ready for F8, a run to the end of samples/large.txt with the
// intermediate results on, and the bytes a browser transfers for the page
// compressed with gzip; beside them, in the same minute, the whole korvel-cli
// process on samples/large.txt (--cli) and the core alone natively (--core,
// bench/core_run_bench.cpp) against the core alone in the page's WebAssembly.
// Run by bench/web_bench.sh; optionally takes a screenshot.
//   node bench/web_bench.mjs --site build-web/site --samples samples [--cli korvel-cli --core korvel_core_run_bench]
//                            [--screenshot FILE.png] [--table-screenshot FILE.png]
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import { spawnSync } from "node:child_process";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(path.resolve("web/package.json"));
const puppeteer = require("puppeteer-core");

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const site = path.resolve(args.site);
const samples = path.resolve(args.samples);
const loads = Number(args.loads || 10);
const runsOfLarge = Number(args.runs || 10);

// Served compressed as a web server would, so that the browser receives gzip.
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".json": "application/json", ".txt": "text/plain; charset=utf-8" };
let transferred = 0;
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  transferred += body.length;
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
    "Content-Encoding": "gzip", "Cache-Control": "no-store" });
  response.end(body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-bench-"));
const browser = await puppeteer.launch({
  executablePath: args.chromium || "/usr/bin/chromium",
  headless: true,
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`],
});
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const page = await browser.newPage();
await page.setViewport({ width: 1400, height: 860 });
// The page in Russian, as the window's screenshots show it, whatever the machine's language.
await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, "languages", { get: () => ["ru-RU", "ru"] }));
await page.setCacheEnabled(false);

// Navigation to ready: the module fetched, compiled and started, the samples listed.
const ready = [];
let pageBytes = 0;
for (let i = 0; i < loads; ++i) {
  await page.evaluate(() => localStorage.clear()).catch(() => {});
  transferred = 0;
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  ready.push(Number(await page.$eval("body", (b) => b.dataset.readyMilliseconds)));
  await page.waitForFunction(() => document.getElementById("samples").options.length > 1);
  pageBytes = transferred;  // index.json included; no sample yet
}

// A run to the end of large.txt with the report, from the press of F8 until
// the whole report is in the box.
const large = fs.readFileSync(path.join(samples, "large.txt"), "utf8");
await page.click('input[name="mode"][value="toEnd"]');
const runs = [];
const painted = [];
let lines = 0;
for (let i = 0; i < runsOfLarge; ++i) {
  await page.$eval("#reportEdit", (m, t) => { m.value = t; m.dispatchEvent(new Event("input")); }, large);
  await page.focus("#reportEdit");
  await page.keyboard.press("F5");
  // And until the frame that shows it is drawn: the browser lays the whole text
  // out. Watched from inside the page, so that no round trip to puppeteer counts:
  // the run's end noticed at once, the next frame's callback, and a task after it.
  await page.evaluate(() => {
    const runs = document.body.dataset.runs || "0";
    window.benchFrame = new Promise((resolve) => {
      const watch = new MutationObserver(() => {
        if ((document.body.dataset.runs || "0") === runs) return;
        watch.disconnect();
        const started = Number(document.body.dataset.runStarted);
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - started), 0));
      });
      watch.observe(document.body, { attributes: true, attributeFilter: ["data-runs"] });
    });
  });
  await page.keyboard.press("F8");
  painted.push(await page.evaluate(() => window.benchFrame));
  runs.push(Number(await page.$eval("body", (b) => b.dataset.runMilliseconds)));
  lines = await page.$eval("#reportEdit", (m) => m.value.split("\n").length);
}

// The picture of large.txt: dot's layout once per network read, then the drawing of each pass.
const example = fs.readFileSync(path.join(samples, "example.txt"), "utf8");
const pictureTimes = await page.evaluate((text, other) => {
  const layout = [], redraw = [];
  for (let i = 0; i < 5; ++i) {
    // Another network between: the layout is kept while the network stays the same.
    session.openText(other);
    session.pictureSvg(-1);
    session.openText(text);
    let t0 = performance.now();
    session.pictureSvg(-1);
    layout.push(performance.now() - t0);
    t0 = performance.now();
    session.pictureSvg(-1);
    redraw.push(performance.now() - t0);
  }
  return { layout, redraw };
}, large, example);

// The core alone in the page: the same run to the end, pass by pass into the
// core's own box, without the page drawing anything; report on and off.
const coreTimes = await page.evaluate((text, runs) => {
  const times = { on: [], off: [] };
  session.setStepMode(false);
  for (const intermediate of [true, false]) {
    session.setIntermediate(intermediate);
    for (let i = 0; i < runs; ++i) {
      session.openText(text);
      session.startRun();
      const t0 = performance.now();
      while (session.runSlice(1e9));
      times[intermediate ? "on" : "off"].push(performance.now() - t0);
    }
  }
  session.setIntermediate(true);
  return times;
}, large, 21);

// Beside them, natively: the whole korvel-cli process and the core alone.
let cli = null, native = null;
if (args.cli) {
  const times = [];
  for (let i = 0; i < 21; ++i) {
    const t0 = process.hrtime.bigint();
    const run = spawnSync(args.cli, [path.join(samples, "large.txt")], { stdio: ["ignore", "ignore", "ignore"] });
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (run.status !== 0) throw new Error(`${args.cli} ended with ${run.status}`);
  }
  cli = median(times);
}
if (args.core) {
  const out = spawnSync(args.core, [path.join(samples, "large.txt"), "21"], { encoding: "utf8" }).stdout;
  native = Object.fromEntries(out.trim().split("\n").map((l) => l.split(" ")).map(([k, v]) => [k, Number(v)]));
}

console.log(`ready for F8: median ${median(ready).toFixed(0)} ms of ${loads} loads (${ready.map((x) => x.toFixed(0)).join(" ")})`);
console.log(`large.txt to the end with the report (${lines} lines): median ${median(runs).toFixed(1)} ms of ${runsOfLarge} (${runs.map((x) => x.toFixed(1)).join(" ")})`);
console.log(`  until the frame that shows it is drawn: median ${median(painted).toFixed(1)} ms (${painted.map((x) => x.toFixed(1)).join(" ")})`);
console.log(`picture of large.txt: dot's layout and the drawing median ${median(pictureTimes.layout).toFixed(1)} ms, the drawing again ${median(pictureTimes.redraw).toFixed(1)} ms`);
console.log(`transferred for the page (gzip -9): ${pageBytes} bytes`);
const wasmOn = median(coreTimes.on), wasmOff = median(coreTimes.off);
console.log(`the core alone, large.txt to the end in WebAssembly: median ${wasmOn.toFixed(2)} ms with the report, ${wasmOff.toFixed(2)} ms without`);
if (native)
  console.log(`  natively: ${native.on.toFixed(2)} ms and ${native.off.toFixed(2)} ms: WebAssembly ${(wasmOn / native.on).toFixed(1)}x native with the report (target 4x), ${(wasmOff / native.off).toFixed(1)}x without`);
if (cli) {
  console.log(`korvel-cli samples/large.txt, the whole process: median ${cli.toFixed(1)} ms of 21`);
  console.log(`  the page's run until its frame is drawn: ${(median(painted) / cli).toFixed(1)}x the korvel-cli process (target 10x); until the report is in the box ${(median(runs) / cli).toFixed(1)}x`);
}

if (args.screenshot) {
  // The window's own example, stepped to the end and checked, as docs/window.png shows the window.
  await page.click('input[name="mode"][value="step"]');
  await page.$eval("#reportEdit", (m, t) => { m.value = t; m.dispatchEvent(new Event("input")); },
    fs.readFileSync(path.join(samples, "example.txt"), "utf8"));
  await page.keyboard.press("F5");
  for (let i = 0; i < 12; ++i) await page.keyboard.press("F8");
  await page.keyboard.press("F9");
  await page.$eval("#reportEdit", (m) => { m.scrollTop = m.scrollHeight; });
  await page.screenshot({ path: args.screenshot });
  console.log(`screenshot: ${args.screenshot}`);
}

if (args["table-screenshot"]) {
  // The network table beside the box: example.txt, a comma typed into a gain and not yet left.
  await page.evaluate(() => localStorage.clear());
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  await page.$eval("#reportEdit", (m, t) => { m.value = t; m.dispatchEvent(new Event("input")); },
    fs.readFileSync(path.join(samples, "example.txt"), "utf8"));
  await page.keyboard.press("F5");
  await page.click("#networkTab");
  await page.click('#network input[data-row="2"][data-field="4"]', { clickCount: 3 });
  await page.keyboard.type("0,8");
  await page.screenshot({ path: args["table-screenshot"] });
  console.log(`screenshot: ${args["table-screenshot"]}`);
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
