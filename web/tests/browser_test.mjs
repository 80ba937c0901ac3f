// The page in a real browser (Debian's chromium through puppeteer-core): the
// box's text after the same presses must be korvel-cli's report byte for byte,
// and the window's keys, Back, the verdict, a refused text and Open must behave.
//
//   node web/tests/browser_test.mjs --site build-web/site --cli build/src/korvel-cli \
//        --nets DIR [--chromium /usr/bin/chromium]
// Exit 0 when everything passed, 1 when something failed.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const site = path.resolve(args.site);
const cli = path.resolve(args.cli);
const netsDir = path.resolve(args.nets);
const chromium = args.chromium || "/usr/bin/chromium";
const only = args.only ? new RegExp(args.only) : null;

// ---- a static server on the loopback, as any web server would serve the folder ----

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".json": "application/json", ".txt": "text/plain; charset=utf-8" };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-chromium-"));
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-downloads-"));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`],
});

let currentRun = "";  // what the page was doing, for its errors
let passed = 0;
let failed = 0;
const failures = [];
function expect(ok, what) {
  if (ok) ++passed;
  else {
    ++failed;
    failures.push(what);
    console.log("FAIL " + what);
  }
  return ok;
}

// ---- driving the page as a person would -------------------------------------------

// A page in a browser whose languages are these (Russian unless told), at the site's
// address or another (a link).
async function freshPage(languages = ["ru-RU", "ru"], address = url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "languages", { get: () => l });
    Object.defineProperty(navigator, "language", { get: () => l[0] });
  }, languages);
  await page.setViewport({ width: 1400, height: 900 });
  await page.bringToFront();
  page.on("pageerror", (e) => expect(false, `page error in ${currentRun}: ${e.message}\n${e.stack}`));
  // The browser's own question on leaving over unsaved work, answered "leave".
  page.leaveQuestions = 0;
  page.on("dialog", (d) => {
    if (d.type() !== "beforeunload") return;
    ++page.leaveQuestions;
    d.accept();
  });
  await page.goto(address);
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  await page.evaluate(() => localStorage.clear());
  return page;
}

const notices = (page) => page.evaluate(() => Number(document.body.dataset.notices || 0));
const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs || 0));
const boxText = (page) => page.$eval("#reportEdit", (m) => m.value);

// A key, or a chord like "Shift+F8", as the keyboard sends it.
async function key(page, chord) {
  const keys = chord.split("+");
  for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
  await page.keyboard.press(keys[keys.length - 1]);
  for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
}

// A key the page answers by bringing itself up to date.
async function press(page, chord) {
  const before = await notices(page);
  await key(page, chord);
  await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
}

// F8 in "До конца": waits until the run has ended, slice after slice.
async function runToEnd(page) {
  const before = await runs(page);
  await page.keyboard.press("F8");
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout: 120000 }, before);
  // What is not on view is drawn after the run's frame: that frame too.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
    (globalThis.scheduler?.postTask ? globalThis.scheduler.postTask(resolve, { priority: "background" }) : setTimeout(resolve, 0)))));
}

async function setChecked(page, selector, on) {
  if ((await page.$eval(selector, (e) => e.checked)) !== on) await page.click(selector);
}

// "Открыть" with a file: through the page's file input, as the chooser hands it over.
async function openFile(page, file) {
  const before = await notices(page);
  // The same file twice in a row is a change only after the chooser was emptied.
  await page.$eval("#file", (input) => { input.value = ""; });
  await (await page.$("#file")).uploadFile(file);
  await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
}

// Ctrl+O opens the browser's file chooser. A page may open one only just after
// a person's action (a few seconds), so a click in the box comes first.
async function openWithKeys(page, file) {
  const before = await notices(page);
  let chooser = null;
  // On a loaded machine the permission can lapse between the click and the key: once more then.
  for (let attempt = 0; attempt < 2 && !chooser; ++attempt) {
    await page.click("#reportEdit");
    [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 20000 }).catch(() => null), key(page, "Control+O")]);
  }
  if (!expect(chooser !== null, "Ctrl+O opens the browser's file chooser")) return;
  await chooser.accept([file]);
  await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
}

// korvel-cli prints every line of the box followed by a line end.
function cliRun(file, options) {
  const result = spawnSync(cli, [...options, file], { encoding: "utf8", maxBuffer: 1 << 28, env: { ...process.env, LC_ALL: "C.UTF-8" } });
  return { out: result.stdout, err: result.stderr };
}
const asPrinted = (text) => (text === "" ? "" : text + "\n");

// ---- byte identity: the proof set's networks, both precisions, whole and step by step ----

const allNets = fs.readdirSync(netsDir).filter((n) => n.endsWith(".txt")).sort();
const nets = allNets.filter((n) => !only || only.test(n));
const modes = [
  { name: "full", cli: [], step: false, intermediate: true },
  { name: "quiet", cli: ["--quiet"], step: false, intermediate: false },
  { name: "steps", cli: ["--steps", "7"], step: true, intermediate: true },
];
let compared = 0;
let presses = 0;
let identical = 0;
let pictures = 0;
let identicalPictures = 0;
// One page for every run: its pictures must be korvel-cli's, which lays out once
// per process, whatever the page laid out before.
{
  const page = await freshPage();
  for (const precision of ["single", "double"]) {
    await setChecked(page, "#precise", precision === "double");
    for (const mode of modes) {
      await setChecked(page, "#intermediateCheck", mode.intermediate);
      await page.click(mode.step ? 'input[name="mode"][value="step"]' : 'input[name="mode"][value="toEnd"]');
      for (const net of nets) {
        const file = path.join(netsDir, net);
        currentRun = `${net} ${precision} ${mode.name}`;
        const svgFile = path.join(downloads, "picture.svg");
        const expected = cliRun(file, ["--check", "--precision", precision, ...mode.cli, "--picture", svgFile]).out;
        await openFile(page, file);
        if (mode.step) {
          for (let i = 0; i < 7; ++i) await press(page, "F8");
          presses += 7;
        } else {
          await runToEnd(page);
          presses += 1;
        }
        await press(page, "F9");
        presses += 1;
        const shown = asPrinted(await boxText(page));
        ++compared;
        if (expect(shown === expected, `${net} ${precision} ${mode.name}: the box differs from korvel-cli`)) ++identical;
        else if (args.diffs) {
          fs.writeFileSync(path.join(args.diffs, `${net}.${precision}.${mode.name}.page`), shown);
          fs.writeFileSync(path.join(args.diffs, `${net}.${precision}.${mode.name}.cli`), expected);
        }
        const svg = await page.evaluate(() => session.pictureSvg(-1));
        ++pictures;
        if (expect(svg === fs.readFileSync(svgFile, "utf8"), `${net} ${precision} ${mode.name}: the picture differs from korvel-cli's`))
          ++identicalPictures;
        else if (args.diffs) fs.writeFileSync(path.join(args.diffs, `${net}.${precision}.${mode.name}.page.svg`), svg);
        expect(await page.$eval("#picture", (p) => p.querySelector("svg") !== null), `${net}: the page shows the picture`);
      }
    }
  }
  await page.close();
}

// ---- a long evening: hundreds of layouts in one page ------------------------------------

// dot once read freed memory on the few hundredth layout of a process: two networks
// with a node that has no arc out (each laid out afresh), one without in between.
if (!only) {
  const page = await freshPage();
  const outcome = await page.evaluate(() => {
    const chain = "3 2 0 2 10\n0 1 5 1 1\n1 2 5 1 1\n";
    const deadEnds = ["4 3 0 3 10\n0 1 5 1 1\n0 2 5 1 1\n1 3 5 1 1\n", "4 3 0 3 10\n0 1 5 1 1\n0 2 6 1 1\n1 3 5 1 1\n"];
    const first = {};
    let differing = 0;
    for (let phase = 0; phase < 3; ++phase) {
      session.openText(chain);
      session.pictureSvg(-1);
      for (let k = 0; k < 90; ++k) {
        const text = deadEnds[k % 2];
        session.openText(text);
        const svg = session.pictureSvg(-1);
        if (!(text in first)) first[text] = svg;
        else if (svg !== first[text]) ++differing;
      }
    }
    return differing;
  }).catch((e) => e.message);
  expect(outcome === 0, `273 layouts in one page draw each network alike (${outcome})`);
  await page.close();
}

// ---- the keys, Back, Esc ---------------------------------------------------------------

const example = path.resolve(netsDir, "example.txt");
const large = path.resolve(netsDir, "large.txt");
if (!only) {
  const page = await freshPage();
  await page.click('input[name="mode"][value="step"]');
  await openWithKeys(page, example);
  const read = await boxText(page);
  expect(read === cliRun(example, ["--steps", "0"]).out.slice(0, -1), "Ctrl+O opens the chosen file");

  // F5 belongs to the page: Repeat, not a reload (the mark survives).
  await page.evaluate(() => { window.stillHere = true; });
  const forward = [read];
  for (let i = 0; i < 12; ++i) {
    await press(page, "F8");
    forward.push(await boxText(page));
  }
  expect(asPrinted(forward[12]) === cliRun(example, ["--steps", "12"]).out,
    "twelve presses of F8 write korvel-cli's twelve steps");
  // Shift+F8 takes the passes back one by one, down to the network as read.
  let backOk = true;
  let backs = 0;
  while (!(await page.$eval("#backButton", (b) => b.disabled)) && backs++ < 20) {
    await press(page, "Shift+F8");
    // Presses after the end change nothing, so Back reaches only texts shown before.
    if (!forward.includes(await boxText(page))) backOk = false;
  }
  expect(backOk, "Shift+F8 takes every pass back to a state shown before");
  expect((await boxText(page)) === read, "Back reaches the network as read");
  expect(await page.$eval("#backButton", (b) => b.disabled), "Назад is disabled at the network as read");
  // Continue after Back writes exactly what it wrote before.
  for (let i = 0; i < 12; ++i) await press(page, "F8");
  expect((await boxText(page)) === forward[12], "F8 after Back writes the same report again");

  await press(page, "F9");
  const checked = await boxText(page);
  expect(checked.startsWith(forward[12]) && checked.length > forward[12].length, "F9 appends the check");
  await press(page, "F5");
  expect((await boxText(page)) === read, "F5 takes away exactly the program's lines");
  expect(await page.evaluate(() => window.stillHere === true), "F5 did not reload the page");
  expect((await page.$eval("#iterationLabel", (e) => e.textContent)) === "0", "F5 sets the counter to 0");

  // Clear, then Ctrl+Z brings the box and the computation back.
  const beforeClear = await boxText(page);
  await page.click("#clearButton");
  expect((await boxText(page)) === "", "Очистить empties the box");
  await press(page, "Control+Z");
  expect((await boxText(page)) === beforeClear, "Ctrl+Z after Очистить brings the box back");
  expect((await page.$eval("#iterationLabel", (e) => e.textContent)) === "0", "and the counter");

  // F10 opens the comparison, which then follows every command.
  await page.keyboard.press("F10");
  expect(await page.$eval("#compareDialog", (d) => d.open), "F10 opens «Сравнить с ЛП»");
  await press(page, "F8");
  const verdictLine = await page.$eval("#compareVerdict", (e) => e.textContent);
  expect(verdictLine.includes("Расчет не закончен"), "the comparison follows Continue: " + verdictLine);

  // Ctrl+S downloads the box's text.
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await key(page, "Control+S");
  const saved = path.join(downloads, "example-отчет.txt");
  for (let i = 0; i < 50 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 100));
  expect(fs.existsSync(saved) && fs.readFileSync(saved, "utf8") === cliRun(example, ["--steps", "1"]).out,
    "Ctrl+S saves the box as example-отчет.txt, korvel-cli's bytes for the same press");
  // The comparison holds the page until it is closed.
  await page.keyboard.press("Escape");

  // Esc stops a run to the end between slices; F8 then goes on to the same end.
  await page.click('input[name="mode"][value="toEnd"]');
  await setChecked(page, "#intermediateCheck", true);
  await openFile(page, large);
  await page.evaluate(() => {
    const key = (k) => document.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true }));
    key("F8");
    key("Escape");
  });
  const stoppedAt = await page.$eval("#iterationLabel", (e) => e.textContent);
  await new Promise((r) => setTimeout(r, 200));
  expect((await page.$eval("#iterationLabel", (e) => e.textContent)) === stoppedAt, "Esc stops the run: the counter stands");
  expect((await page.$eval("#continueButton", (e) => e.textContent)) === "Продолжить", "the button reads Продолжить again");
  await runToEnd(page);
  expect(asPrinted(await boxText(page)) === cliRun(large, []).out, "a run stopped by Esc and continued writes the uninterrupted report");

  // The last network is kept: a reload shows it, read, without the report, once
  // the browser has asked about the report that goes.
  const leaveAsked = page.leaveQuestions;
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  expect(page.leaveQuestions === leaveAsked + 1, "a reload over a run's report not downloaded asks first");
  expect(asPrinted(await boxText(page)) === fs.readFileSync(large, "utf8").replace(/\r\n?/g, "\n").replace(/\n?$/, "\n"),
    "a reload shows the last network, read");
  expect((await page.$eval("#iterationLabel", (e) => e.textContent)) === "0", "and ready for F8");
  await page.close();
}

// ---- the verdict, a refused text, Windows-1251 ------------------------------------------

if (!only && args.failing) {
  const page = await freshPage();
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, path.resolve(args.failing));
  await runToEnd(page);
  const err = cliRun(path.resolve(args.failing), []).err;
  const reasons = err.split("\n").find((l) => l.startsWith("Решение не ")).replace(" (попробуйте --precision double)", "");
  const status = await page.$eval("#statusLine", (e) => e.textContent);
  expect(status.startsWith(reasons + ". Нажмите «Пров-ка опт»"), `the status line gives the verdict's reasons: ${status}`);
  expect(!(await page.$eval("#repeatPrecise", (b) => b.hidden)), "«Повторить в двойной точности» is offered");
  await page.click("#repeatPrecise");
  await page.waitForFunction(() => document.getElementById("precisionLabel").textContent === "Точность: двойная");
  await page.waitForFunction(() => document.getElementById("continueButton").textContent === "Продолжить");
  // The double-precision report follows the single one, which stays above it.
  const network = fs.readFileSync(path.resolve(args.failing), "utf8").replace(/\r\n?/g, "\n").replace(/\n?$/, "\n");
  const doubleReport = cliRun(path.resolve(args.failing), ["--precision", "double"]).out.slice(network.length);
  const singleReport = cliRun(path.resolve(args.failing), []).out.slice(network.length);
  expect(asPrinted(await boxText(page)) === network + "Расчет в одинарной точности:\n" + singleReport +
    "Расчет в двойной точности:\n" + doubleReport, "repeated in double precision: korvel-cli's single report, then its double one");
  await page.close();
}

if (!only) {
  const page = await freshPage();
  // A typed text with a bad field: refused, the message names the line, the caret is on it.
  const text = "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 abc 0.8\n0 2 3 5 1";
  await page.$eval("#reportEdit", (m, t) => { m.value = t; m.dispatchEvent(new Event("input")); }, text);
  await page.focus("#reportEdit");
  await press(page, "F5");
  const typedFile = path.join(downloads, "refused.txt");
  fs.writeFileSync(typedFile, text);
  const message = cliRun(typedFile, []).err.trim();
  const status = await page.$eval("#statusLine", (e) => e.textContent);
  expect(message.includes(status) && /3/.test(status), `the refusal names the line as korvel-cli does: ${status} / ${message}`);
  const selected = await page.$eval("#reportEdit", (m) => m.value.slice(m.selectionStart, m.selectionEnd));
  expect(selected === "1 2 6 abc 0.8", `the refused line is selected: "${selected}"`);
  expect((await boxText(page)) === text, "a refused text stays in the box");

  // Windows-1251: the core's loader decodes it as korvel-cli's does.
  const cp1251 = Buffer.concat([Buffer.from("3 3 0 2 10 "), Buffer.from([0xd1, 0xe5, 0xf2, 0xfc]),
    Buffer.from("\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n"), Buffer.from([0xcf, 0xf0, 0xe8, 0xec, 0xe5, 0xf0]), Buffer.from("\n")]);
  const cpFile = path.join(downloads, "сеть-1251.txt");
  fs.writeFileSync(cpFile, cp1251);
  await openFile(page, cpFile);
  const shown = await boxText(page);
  expect(shown.startsWith("3 3 0 2 10 Сеть") && shown.endsWith("Пример"), "a Windows-1251 file opens decoded: " + shown.slice(0, 20));
  expect(asPrinted(shown) === cliRun(cpFile, ["--steps", "0"]).out, "the same text as korvel-cli's loader gives");
  await page.close();
}

// ---- the text on screen is what runs: Continue and a run to the end read an edited text ----
// (--only edited-text runs this part alone)

if (!only || only.test("edited-text")) {
  const page = await freshPage();
  currentRun = "an edited text";
  const exampleFile = path.join(netsDir, "example.txt");
  const network = fs.readFileSync(exampleFile, "utf8").replace(/\r\n?/g, "\n").replace(/\n$/, "");
  const edited = network.replace("3 3 0 2 10", "3 3 0 2 12");
  const editedFile = path.join(downloads, "edited.txt");
  fs.writeFileSync(editedFile, edited + "\n");
  const refusedLine = "1 2 6 abc 0.8";
  const refusedText = (text) => text.replace("1 2 6 1.5 0.8", refusedLine);
  const setBox = (text) => page.$eval("#reportEdit", (m, t) => { m.value = t; m.dispatchEvent(new Event("input")); }, text);
  const shown = () => page.evaluate(() => ({
    box: document.getElementById("reportEdit").value,
    counter: document.getElementById("iterationLabel").textContent,
    status: document.getElementById("statusLine").textContent,
    warning: document.getElementById("statusLine").classList.contains("warning"),
    message: document.getElementById("messageBox").open ? document.getElementById("messageText").textContent : "",
    selected: ((m) => m.value.slice(m.selectionStart, m.selectionEnd))(document.getElementById("reportEdit")),
    timeline: Array.from(document.querySelectorAll("#passTimeline li"), (li) => li.textContent),
    chosen: document.querySelector("#passTimeline li.chosen")?.dataset.pass,
    onView: document.getElementById("passOnView").hidden ? "" : document.getElementById("passOnView").textContent,
    arcs: document.querySelector("#arcTable tbody").rows.length,
    picture: session.pictureSvg(-1),
  }));
  const closeMessage = () => page.$eval("#messageBox", (d) => d.open && d.close());
  const readAgain = "Текст сети изменён — сеть прочитана заново";
  const svgFile = path.join(downloads, "edited.svg");

  for (const mode of ["step", "toEnd"]) {
    await page.click(`input[name="mode"][value="${mode}"]`);
    // Three passes of the network read, then its resource typed over: the press reads
    // the text first and runs the new network, which the picture, table and timeline show.
    await page.click('input[name="mode"][value="step"]');
    await openFile(page, exampleFile);
    for (let i = 0; i < 3; ++i) await press(page, "F8");
    await page.click(`input[name="mode"][value="${mode}"]`);
    const ranOn = (await boxText(page)).replace(network, edited);
    await setBox(ranOn);
    await page.focus("#reportEdit");
    if (mode === "step") await press(page, "F8");
    else await runToEnd(page);
    const cliOptions = mode === "step" ? ["--steps", "1"] : [];
    let state = await shown();
    const expected = cliRun(editedFile, [...cliOptions, "--picture", svgFile]).out;
    expect(asPrinted(state.box) === expected && (mode !== "step" || state.counter === "1"),
      `${mode}: an edited text is read before the press runs: counter ${state.counter}, box ${JSON.stringify(state.box.slice(0, 80))}`);
    expect(state.status.startsWith(readAgain) && !state.warning && state.message === "",
      `${mode}: the status line says the text was read again: "${state.status}", message "${state.message}"`);
    expect(state.timeline[0].startsWith("0 ·") && state.picture === fs.readFileSync(svgFile, "utf8"),
      `${mode}: the timeline and the picture are the new network's: ${state.timeline[0]}`);

    // Refused: nothing runs, nothing changes; the line is named and selected as Repeat's refusal.
    await page.click('input[name="mode"][value="step"]');
    await openFile(page, exampleFile);
    for (let i = 0; i < 3; ++i) await press(page, "F8");
    await page.click(`input[name="mode"][value="${mode}"]`);
    const before = await shown();
    await setBox(refusedText(before.box));
    await page.focus("#reportEdit");
    await press(page, "F8");
    state = await shown();
    expect(state.box === refusedText(before.box) && state.counter === "3" &&
      state.timeline.join("|") === before.timeline.join("|") && state.picture === before.picture,
      `${mode}: a refused text runs nothing: counter ${state.counter}, timeline ${state.timeline.length}`);
    expect(state.warning && /3/.test(state.status) && state.message === state.status && state.selected === refusedLine,
      `${mode}: the refusal names the line, in the message box, the line selected: "${state.status}", "${state.selected}"`);
    await closeMessage();
    // Mended, the refusal no longer holds.
    await setBox(before.box);
    state = await shown();
    expect(state.status === "" && !state.warning, `${mode}: the mended text leaves no refusal: "${state.status}"`);
  }

  // Repeat refused keeps the work: the report, the counter and the pass on view.
  await page.click('input[name="mode"][value="step"]');
  await openFile(page, exampleFile);
  for (let i = 0; i < 5; ++i) await press(page, "F8");
  await page.click('#passTimeline li[data-pass="2"]');
  const kept = await shown();
  await setBox(refusedText(kept.box));
  await page.focus("#reportEdit");
  await press(page, "F5");
  let state = await shown();
  expect(state.box === refusedText(kept.box) && state.counter === "5" && state.chosen === "2" &&
    state.onView === kept.onView && kept.onView !== "" && state.warning,
    `a refused Repeat keeps the work: counter ${state.counter}, pass ${state.chosen} on view (${state.onView})`);
  await closeMessage();

  // A saved report opened again: set aside, said so, the timeline from 0; the run's report is one.
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, exampleFile);
  await runToEnd(page);
  const savedReport = path.join(downloads, "saved-report.txt");
  fs.writeFileSync(savedReport, asPrinted(await boxText(page)));
  await openFile(page, savedReport);
  state = await shown();
  expect(state.box === network && state.counter === "0" && state.timeline.length === 1 &&
    state.timeline[0].startsWith("0 ·") && !state.warning && state.status.startsWith("Отчет, сохраненный в файле, убран"),
    `a saved report opened again: the network alone, "${state.status}", timeline ${state.timeline.join("|")}`);
  await runToEnd(page);
  const again = await boxText(page);
  expect(asPrinted(again) === cliRun(exampleFile, []).out && again.split("Итог:  ").length === 2,
    "run again, the reopened report is korvel-cli's, with one totals line");

  // A run to the end stopped by the user says so, by Esc and by the Stop button, in either language.
  // One pass a slice, so that the run is still under way after the first.
  await page.evaluate(() => {
    const slice = session.runSlice.bind(session);
    session.runSlice = () => slice(0);
  });
  for (const [language, how, words] of [["ru", "Escape", "Расчет остановлен"], ["en", "button", "Computation stopped"]]) {
    await page.select("#language", language);
    await openFile(page, large);
    await page.evaluate((how) => {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "F8", bubbles: true }));
      if (how === "Escape") document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
      else document.getElementById("continueButton").click();
    }, how);
    const said = await page.$eval("#statusLine", (e) => e.textContent);
    const counter = await page.$eval("#iterationLabel", (e) => e.textContent);
    expect(said === words && counter === "1", `a run stopped by ${how} says "${said}" at pass ${counter}`);
  }
  await page.select("#language", "ru");
  await page.close();
}

// ---- back to a pass from the timeline: by Enter, a double click and the pass's menu ----
// (--only back-to-pass runs this part alone)

if (!only || only.test("back-to-pass")) {
  const page = await freshPage();
  currentRun = "back to a pass";
  await page.click('input[name="mode"][value="step"]');
  await page.click("#tableTab");
  await openFile(page, large);
  const state = () => page.evaluate(() => ({
    box: document.getElementById("reportEdit").value,
    counter: document.getElementById("iterationLabel").textContent,
    table: document.getElementById("arcTable").tBodies[0].innerHTML + document.getElementById("nodeTable").tBodies[0].innerHTML,
    passes: document.querySelectorAll("#passTimeline li").length,
    onView: !document.getElementById("passOnView").hidden,
  }));
  const forward = async (presses) => { for (let i = 0; i < presses; ++i) await press(page, "F8"); };
  await forward(22);
  await page.focus("#reportEdit");
  for (let i = 0; i < 19; ++i) await press(page, "Shift+F8");
  const byBack = await state();
  expect(byBack.counter === "3" && byBack.passes === 4, `19 presses of Back leave pass ${byBack.counter}`);
  const ways = [
    ["Enter on the chosen pass", async () => {
      await page.focus("#passTimeline");
      await page.keyboard.press("End");
      for (let i = 0; i < 19; ++i) await page.keyboard.press("ArrowUp");
      const chosen = await page.$eval("#passTimeline li.chosen", (li) => li.dataset.pass);
      expect(chosen === "3", `the arrows choose pass ${chosen}`);
      await press(page, "Enter");
    }],
    ["a double click", async () => {
      const before = await notices(page);
      await page.click('#passTimeline li[data-pass="3"]', { count: 2 });
      await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
    }],
    ["the pass's menu", async () => {
      await page.click('#passTimeline li[data-pass="3"]', { button: "right" });
      const label = await page.$eval("#backToPass", (b) => (b.offsetParent !== null ? b.textContent : ""));
      expect(label === "Вернуться к этому проходу", `the pass's menu offers "${label}"`);
      await page.click("#backToPass");
    }],
  ];
  for (const [how, act] of ways) {
    await forward(19);
    expect((await state()).counter === "22", `${how}: at pass 22 again`);
    await act();
    const byTimeline = await state();
    expect(byTimeline.box === byBack.box && byTimeline.counter === "3" && byTimeline.table === byBack.table &&
      byTimeline.passes === 4 && !byTimeline.onView,
      `back to pass 3 by ${how}: the box, counter ${byTimeline.counter} and table of 19 presses of Back`);
  }

  // On a phone and a tablet the pass's menu stays inside the screen.
  for (const [width, height] of [[390, 844], [768, 1024]]) {
    await page.setViewport({ width, height });
    await page.$eval("#passTimeline li:last-child", (li) => li.scrollIntoView());
    const item = await page.$("#passTimeline li:last-child");
    const box = await item.boundingBox();
    await page.mouse.click(Math.min(box.x + box.width - 2, width - 2), box.y + box.height / 2, { button: "right" });
    const menu = await page.$eval("#passMenu", (m) => m.getBoundingClientRect().toJSON());
    expect(menu.width > 0 && menu.left >= 0 && menu.top >= 0 && menu.right <= width && menu.bottom <= height,
      `${width}×${height}: the pass's menu inside the screen ${JSON.stringify(menu)}`);
    if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, `pass-menu-${width}.png`) });
    await page.keyboard.press("Escape");
  }
  await page.close();
}

// ---- unsaved work: the title's mark, a question before it is replaced, Clear undone ----
// (--only unsaved-work runs this part alone)

if (!only || only.test("unsaved-work")) {
  const page = await freshPage();
  currentRun = "unsaved work";
  const cdp = await page.createCDPSession();
  const saves = fs.mkdtempSync(path.join(downloads, "saves-"));
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: saves });
  const saved = async (name) => {
    const file = path.join(saves, name);
    for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
    return fs.existsSync(file) ? fs.readFileSync(file, "utf8") : null;
  };
  const title = () => page.title();
  const asking = () => page.waitForSelector("#askDialog[open]", { timeout: 5000 }).then(() => true, () => false);
  const exampleFile = path.join(netsDir, "example.txt");
  const chooseSample = (name) => page.select("#samples", name);
  await page.waitForFunction(() => document.getElementById("samples").options.length > 1);

  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, exampleFile);
  expect((await title()) === "example.txt — Korvel", `a file just opened: ${await title()}`);
  await runToEnd(page);
  expect((await title()) === "example.txt* — Korvel", `a run's report not saved marks the title: ${await title()}`);
  await key(page, "Control+S");
  expect((await saved("example-отчет.txt")) === cliRun(exampleFile, []).out,
    "the report downloaded is korvel-cli's output byte for byte, its last line end included");
  expect((await title()) === "example.txt — Korvel", `saved, the mark goes: ${await title()}`);

  // A sample over a report not saved: asked; Cancel keeps it, "Сохранить…" saves it and goes on.
  await press(page, "F5");
  await setChecked(page, "#intermediateCheck", false);  // another report than the one saved
  await runToEnd(page);
  const report = await boxText(page);
  await chooseSample("cycle.txt");
  expect(await asking(), "a sample over an unsaved report asks first");
  const buttons = await page.$$eval("#askDialog button", (b) => b.map((e) => e.textContent));
  expect(buttons.join("|") === "Сохранить…|Открыть пример без сохранения|Отмена", `the question's buttons: ${buttons.join("|")}`);
  expect((await page.evaluate(() => document.activeElement.id)) === "askCancel", "Отмена has the focus");
  await page.keyboard.press("Escape");
  expect((await boxText(page)) === report && !(await page.$eval("#askDialog", (d) => d.open)), "Esc keeps the report");
  fs.rmSync(path.join(saves, "example-отчет.txt"), { force: true });
  await chooseSample("cycle.txt");
  await asking();
  const before = await notices(page);
  await page.click("#askDialog button[value=save]");
  await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
  expect((await saved("example-отчет.txt")) === asPrinted(report), "Сохранить… downloads the report");
  const cycle = fs.readFileSync(path.join(netsDir, "cycle.txt"), "utf8").replace(/\r\n?/g, "\n");
  expect(asPrinted(await boxText(page)) === cycle.replace(/\n?$/, "\n"), "and then opens the sample");

  // Open over a report not saved asks before the file is chosen, in the window's words.
  await runToEnd(page);
  const cycleReport = await boxText(page);
  await page.click("#open");
  expect(await asking(), "Open over an unsaved report asks first");
  const openQuestion = await page.$eval("#askText", (p) => p.textContent);
  expect(openQuestion === "Отчет расчета не сохранен. Открыть другой файл без сохранения?", `the question: ${openQuestion}`);
  await page.click("#askCancel");
  expect((await boxText(page)) === cycleReport, "Отмена keeps the report and opens nothing");
  await page.click("#open");
  await asking();
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 20000 }).catch(() => null),
    page.click("#askDiscard")]);
  if (expect(chooser !== null, "going on without saving opens the file chooser")) {
    const opened = await notices(page);
    await chooser.accept([exampleFile]);
    await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, opened);
    expect((await title()) === "example.txt — Korvel", `and the file chosen is read: ${await title()}`);
  }

  // Typed text that came back with a reload is still not saved: Новая сеть asks.
  await page.$eval("#reportEdit", (m) => { m.value += "\nnote"; m.dispatchEvent(new Event("input")); });
  const leaveAsked = page.leaveQuestions;
  await page.reload();
  expect(page.leaveQuestions === leaveAsked, "typing alone, which the browser keeps, is no question on leaving");
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  const typed = await boxText(page);
  expect(typed.endsWith("note") && (await title()).includes("*"), `the typed text back after a reload, marked: ${await title()}`);
  await page.click("#newNetwork");
  expect(await asking(), "Новая сеть after a reload asks over the typed text");
  await page.click("#askCancel");
  expect((await boxText(page)) === typed, "Отмена keeps it");

  // Clear offers its undo in the status bar; Ctrl+Z is the box's own undo first, then Clear's.
  await page.click("#clearButton");
  expect(!(await page.$eval("#undoClear", (b) => b.hidden)) && (await page.$eval("#undoClear", (b) => b.textContent)) === "Отменить очистку",
    "Очистить offers «Отменить очистку»");
  await page.click("#undoClear");
  expect((await boxText(page)) === typed && (await title()).includes("*") && (await page.$eval("#undoClear", (b) => b.hidden)),
    "«Отменить очистку» brings the typed text back, unsaved, and goes");
  await page.click("#clearButton");
  await page.focus("#reportEdit");
  await page.keyboard.type("x");
  await key(page, "Control+Z");
  expect((await boxText(page)) === "", `Ctrl+Z after Clear takes back the typing first: ${JSON.stringify(await boxText(page))}`);
  await key(page, "Control+Z");
  expect((await boxText(page)) === typed, "then Clear");

  // On a phone and a tablet the question and the undo fit the screen.
  for (const [width, height] of [[390, 844], [768, 1024]]) {
    await page.setViewport({ width, height });
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    expect(wide <= width, `${width}×${height}: the page no wider than the screen (${wide})`);
    await page.click("#newNetwork");
    await asking();
    const boxes = await page.$$eval("#askDialog, #askDialog button", (es) => es.map((e) => e.getBoundingClientRect().toJSON()));
    expect(boxes.every((b) => b.width > 0 && b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height),
      `${width}×${height}: the question and its buttons inside the screen`);
    if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, `ask-${width}.png`) });
    await page.click("#askCancel");
    await page.click("#clearButton");
    const undo = await page.$eval("#undoClear", (b) => b.getBoundingClientRect().toJSON());
    expect(undo.width > 0 && undo.left >= 0 && undo.right <= width && undo.bottom <= height,
      `${width}×${height}: «Отменить очистку» on the screen ${JSON.stringify(undo)}`);
    if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, `undo-clear-${width}.png`) });
    await page.click("#undoClear");
  }
  await page.setViewport({ width: 1400, height: 900 });

  // The comparison and the message box hold the focus while open; Esc closes them and the
  // focus goes back where it was.
  await page.click("#clearButton");
  await page.click("#repeatButton");  // an empty box: nothing to read
  await page.$eval("#reportEdit", (m) => { m.value = "3 3 0 2 10\nbad"; m.dispatchEvent(new Event("input")); });
  for (const [what, open, selector] of [["the comparison", () => key(page, "F10"), "#compareDialog"],
    ["the message box", () => key(page, "F5"), "#messageBox"]]) {
    await page.focus("#reportEdit");
    await open();
    await page.waitForSelector(selector + "[open]");
    for (let i = 0; i < 6; ++i) await page.keyboard.press("Tab");
    const inside = await page.$eval(selector, (d) => d.contains(document.activeElement) || document.activeElement === d);
    expect(inside, `${what} holds the focus`);
    await page.keyboard.press("Escape");
    const after = await page.evaluate((sel) => ({ open: document.querySelector(sel).open, focus: document.activeElement.id }), selector);
    expect(!after.open && after.focus === "reportEdit", `Esc closes ${what}, the focus back in the box: ${JSON.stringify(after)}`);
  }
  await page.close();
}

// ---- the report in English: a choice of its own, korvel-cli's --report-language en ----------
// (--only report-language runs this part alone)

if (!only || only.test("report-language")) {
  // Without a choice the report speaks the page's language, also when the page's
  // language is switched; a choice in «Отчет» holds whatever the page speaks, over a reload.
  const page = await freshPage(["en-US", "en"]);
  await page.reload();  // as a first visit: nothing kept from an earlier page
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  const report = () => page.$eval("#reportLanguage", (e) => e.value);
  await page.click('input[name="mode"][value="toEnd"]');
  const exampleFile = path.join(netsDir, "example.txt");
  const reports = [
    { what: "an English page without a choice", shown: "en", cli: ["--report-language", "en"] },
    { what: "the page switched to Russian", act: () => page.select("#language", "ru"), shown: "ru", cli: [] },
    { what: "the page switched back to English", act: () => page.select("#language", "en"), shown: "en",
      cli: ["--report-language", "en"] },
    { what: "Russian chosen in an English page", act: () => page.select("#reportLanguage", "ru"), shown: "ru", cli: [] },
    { what: "the choice after a reload", act: () => page.reload().then(() =>
      page.waitForFunction(() => document.body.dataset.ready === "true")), shown: "ru", cli: [] },
  ];
  for (const r of reports) {
    currentRun = `the report's language: ${r.what}`;
    if (r.act) await r.act();
    await page.click('input[name="mode"][value="toEnd"]');
    await openFile(page, exampleFile);
    await runToEnd(page);
    expect((await report()) === r.shown && asPrinted(await boxText(page)) === cliRun(exampleFile, r.cli).out,
      `${r.what}: the report in ${await report()}, korvel-cli's with ${r.cli.join(" ") || "no options"}`);
  }
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  expect((await report()) === "en", "an English page's report is English until another is chosen");
  await page.select("#reportLanguage", "en");
  await page.click('input[name="mode"][value="toEnd"]');
  const english = allNets.filter((n) => /^(example|cycle|mixed-5-8-1|gains-12-30-2)\.txt$/.test(n));
  for (const net of english) {
    const file = path.join(netsDir, net);
    currentRun = `${net} in English`;
    await openFile(page, file);
    await runToEnd(page);
    await press(page, "F9");
    const expected = cliRun(file, ["--check", "--report-language", "en"]).out;
    expect(asPrinted(await boxText(page)) === expected, `${net}: the English report is korvel-cli's --report-language en`);
  }
  expect(english.length > 0, "networks for the English report");
  if (args.failing) {
    // The verdict and the comparison in the page's English, as korvel-cli says them in English.
    await openFile(page, path.resolve(args.failing));
    await runToEnd(page);
    const err = cliRun(path.resolve(args.failing), ["--report-language", "en"]).err;
    const reasons = err.split("\n").find((l) => l.startsWith("The solution is not ")).replace(" (try --precision double)", "");
    const line = await page.$eval("#statusLine", (e) => e.textContent);
    expect(line.startsWith(reasons + ". Press “Check opt.”"), `the verdict in English: ${line}`);
    const compared = await page.evaluate(() => JSON.parse(session.comparison()));
    expect(compared.verdict[0] === reasons && compared.totals[0].cells[0] === "Input flow",
      `the comparison in English: ${compared.verdict[0]} / ${compared.totals[0].cells[0]}`);
  }
  // The status in the page's language, the report in its own.
  await page.select("#language", "ru");
  const status = await page.$eval("#statusLabel", (e) => e.textContent);
  expect(/^(Расчет закончен|Ресурс исчерпан|Расчет остановлен)$/.test(status), `a Russian page's status beside an English report: ${status}`);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  expect((await report()) === "en", "the report's language outlives a reload");
  // The next page starts as a new visitor's: no language chosen.
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the results table's markers: their words in the page's language, rows found by value ----
// (--only markers runs this part alone)

if ((!only || only.test("markers")) && args.failing) {
  const page = await freshPage(["en-US", "en"]);
  currentRun = "the table's markers";
  await page.click('input[name="mode"][value="toEnd"]');
  await page.click("#tableTab");
  await openFile(page, path.resolve(args.failing));
  await runToEnd(page);
  const rows = () => page.evaluate(() => Array.from(document.querySelectorAll("#arcTable tbody tr"), (tr) => ({
    arc: Number(tr.dataset.arc), mark: tr.dataset.mark, marked: tr.classList.contains("marked"),
    shown: tr.cells[7].textContent, key: Number(tr.cells[7].dataset.key), flow: Number(tr.cells[2].dataset.key),
  })));
  const heading = (column) => page.$eval(`#arcTable thead th:nth-child(${column})`, (th) => [th.textContent, th.title]);
  let shown = await rows();
  const faulted = shown.filter((r) => r.mark === "notOptimal");
  expect(faulted.length > 0, `the failing run has arcs the check faults: ${shown.map((r) => r.mark).join(" ")}`);
  expect(faulted.every((r) => r.marked && r.shown === "not opt."),
    `an English page marks them with the English marker: ${faulted.map((r) => r.shown).join(" ")}`);
  expect(shown.every((r) => r.marked === (r.mark === "notOptimal")), "only those rows stand out");
  expect(!(await page.$eval("#table", (t) => t.textContent.includes("неопт."))), "no Russian marker on an English page");
  const [checkHeading, checkTip] = await heading(8);
  expect(checkHeading === "Check" && checkTip.includes("not opt."), `the marker column's heading in English: ${checkHeading} / ${checkTip}`);
  // A click on the marker's heading sorts by it: the faulted arcs after the optimal ones,
  // each group in the order of the arcs; a second click turns the order round.
  await page.click("#arcTable thead th:nth-child(8)");
  shown = await rows();
  const ascending = shown.every((r, i) => i === 0 || shown[i - 1].key < r.key || (shown[i - 1].key === r.key && shown[i - 1].arc < r.arc));
  expect(ascending && shown[shown.length - 1].mark !== "empty", `sorted by the marker: ${shown.map((r) => r.arc + ":" + r.mark).join(" ")}`);
  await page.click("#arcTable thead th:nth-child(8)");
  shown = await rows();
  expect(shown[0].key === Math.max(...shown.map((r) => r.key)), "and the other way round");
  await page.click("#arcTable thead th:nth-child(3)");
  shown = await rows();
  expect(shown.every((r, i) => i === 0 || shown[i - 1].flow <= r.flow), "the flow column sorts by the flows' numbers");
  // The Russian page says the same in its words, the same rows marked.
  await page.select("#language", "ru");
  shown = await rows();
  expect(shown.filter((r) => r.mark === "notOptimal").every((r) => r.marked && r.shown === "неопт."),
    "a Russian page marks them «неопт.»");
  expect((await heading(8))[0] === "Пров.", "with its heading in Russian");
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the page's language: the browser's, or the one chosen with the switch --------------

if (!only) {
  const caption = (page, id) => page.$eval("#" + id, (e) => e.textContent);
  const page = await freshPage(["en-US", "en"]);
  expect((await page.evaluate(() => document.documentElement.lang)) === "en", "an English browser gets the page in English");
  expect((await caption(page, "clearButton")) === "Clear" && (await caption(page, "continueButton")) === "Continue" &&
    (await caption(page, "iterationCaption")) === "Iteration", "the controls' captions in English");
  expect((await caption(page, "precisionLabel")) === "Precision: single", "the precision line in English");
  // Every text of the page's own has its English form: the marked texts of the page and
  // every text page.js passes to tr().
  const source = ["page.js", "link.js", "exercise.js"].map((name) => fs.readFileSync(path.join(site, name), "utf8")).join("\n");
  const called = Array.from(source.matchAll(/\btr\("((?:[^"\\]|\\.)*)"/g), (m) => JSON.parse(`"${m[1]}"`));
  const untranslated = await page.evaluate((texts) => [...marked.text, ...marked.title, ...marked.label]
    .map(([, russian]) => russian).concat(texts).filter((t) => englishTexts[t] === undefined), called);
  expect(called.length > 10 && untranslated.length === 0, `every text of the page has an English form: ${untranslated.join(" | ")}`);
  // F8 with nothing read (Clear takes the network the last page left): the page's own
  // message, in English.
  await page.click("#clearButton");
  await page.focus("#reportEdit");
  await key(page, "F8");
  expect((await caption(page, "statusLine")) === "No network read: press “Repeat” (F5) to read the text",
    "the page's message in English");
  // The report stays the core's.
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, example);
  await runToEnd(page);
  expect(asPrinted(await boxText(page)) === cliRun(example, ["--report-language", "en"]).out,
    "the report in an English page is korvel-cli's English one");
  // What the core draws and names in the window's English words: the picture's legend,
  // the timeline, the status.
  const says = (id, words) => page.waitForFunction((i, w) => document.getElementById(i).textContent.includes(w),
    { timeout: 10000 }, id, words).then(() => true, () => false);
  expect(await says("picture", "Reduced cost d:"), "the picture's legend in English");
  expect(await says("passTimeline", "0 · start") && await says("passTimeline", "computation finished"),
    "the timeline in English");
  expect(await says("statusLabel", "Computation finished"), "the status in English");
  // A cell's refusal in the network table in the page's English, as korvel-cli says it in English.
  await page.click("#networkTab");
  const gain = '#network input[data-row="1"][data-field="4"]';
  await page.click(gain, { clickCount: 3 });
  await page.keyboard.type("0,8");
  const cellSays = await page.$eval(gain, (i) => i.parentElement.title);
  const refusedFile = path.join(downloads, "refused-en.txt");
  fs.writeFileSync(refusedFile, fs.readFileSync(example, "utf8").replace("0 1 8 2 0.9", "0 1 8 2 0,8"));
  const cliSays = spawnSync(cli, [refusedFile], { encoding: "utf8", env: { ...process.env, LC_ALL: "en_US.UTF-8" } }).stderr;
  expect(/^Line 2/.test(cellSays) && cliSays.includes(cellSays), `a cell's refusal in English: ${cellSays} / ${cliSays}`);
  await page.keyboard.press("Escape");
  await page.click("#pictureTab");
  // The switch: Russian, kept over a reload although the browser says English.
  await page.select("#language", "ru");
  expect((await caption(page, "clearButton")) === "Очистить" && (await caption(page, "continueButton")) === "Продолжить",
    "the switch puts the page in Russian");
  expect(await says("picture", "Приведённая стоимость d:") && await says("passTimeline", "0 · начало") &&
    await says("statusLabel", "Расчет закончен"), "and what the core draws and names");
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  expect((await caption(page, "repeatButton")) === "Повторить" && (await page.evaluate(() => document.documentElement.lang)) === "ru",
    "the chosen language outlives a reload");
  await page.select("#language", "en");
  expect((await caption(page, "repeatButton")) === "Repeat", "and the switch goes back to English");
  await page.close();
}

// ---- the network table: the box's lines as cells both ways, checks as typed, arcs, Ctrl+N ----
// (--only network-table runs this part alone)

if (!only || only.test("network-table")) {
  const page = await freshPage();
  currentRun = "the network table";
  // In Russian, as korvel-cli speaks under C.UTF-8, whatever an earlier page chose.
  await page.select("#language", "ru");
  let answer = true;
  const asked = [];
  page.on("dialog", async (dialog) => {
    asked.push(dialog.message());
    await (answer ? dialog.accept() : dialog.dismiss());
  });
  const setBox = (text) => page.$eval("#reportEdit", (m, t) => { m.value = t; m.dispatchEvent(new Event("input")); }, text);
  const cell = (row, field) => `#network input[data-row="${row}"][data-field="${field}"]`;
  const cellState = (row, field) => page.$eval(cell(row, field), (i) =>
    ({ value: i.value, refused: i.parentElement.classList.contains("refused"), title: i.parentElement.title,
      focused: document.activeElement === i }));
  // Typed over the cell's text, as a person selects it and types.
  async function typeInto(row, field, text) {
    await page.click(cell(row, field), { clickCount: 3 });
    if (text === "") await page.keyboard.press("Backspace");
    else await page.keyboard.type(text);
  }
  const cliFile = (name, text) => {
    const file = path.join(downloads, name);
    fs.writeFileSync(file, text + "\n");
    return file;
  };
  await page.click("#networkTab");

  // Each edit of a cell and the box's text it yields: its line in the canonical form,
  // the notes and every other line as they were.
  const messy = "3  2 0 2 10   header note\n0\t1 8 2 0.9   arc note\n1  2 6 1.5 0.8\ntail  stays";
  const tail = "\n0\t1 8 2 0.9   arc note\n1  2 6 1.5 0.8\ntail  stays";
  const edits = [
    { what: "a capacity", row: 1, field: 2, text: "10",
      box: "3  2 0 2 10   header note\n0 1 10 2 0.9 arc note\n1  2 6 1.5 0.8\ntail  stays" },
    { what: "m", row: 0, field: 0, text: "4", box: "4 2 0 2 10 header note" + tail },
    { what: "a comma decimal, written as typed and marked", row: 2, field: 4, text: "0,8", refused: true,
      box: "3  2 0 2 10   header note\n0\t1 8 2 0.9   arc note\n1 2 6 1.5 0,8\ntail  stays" },
    { what: "a node beyond m, m raised", row: 2, field: 1, text: "5", answer: true,
      box: "6 2 0 2 10 header note\n0\t1 8 2 0.9   arc note\n1 5 6 1.5 0.8\ntail  stays" },
    { what: "a node beyond m, m kept", row: 2, field: 1, text: "5", answer: false, refused: true,
      box: "3  2 0 2 10   header note\n0\t1 8 2 0.9   arc note\n1 5 6 1.5 0.8\ntail  stays" },
    { what: "an empty cell, refused", row: 1, field: 3, text: "", box: messy, message: "поле отсутствует" },
  ];
  for (const e of edits) {
    await setBox(messy);
    asked.length = 0;
    answer = e.answer !== false;
    await typeInto(e.row, e.field, e.text);
    await page.keyboard.press("Enter");
    const box = await boxText(page);
    expect(box === e.box, `table edit, ${e.what}: the box reads ${JSON.stringify(box)}`);
    expect(asked.length === (e.answer === undefined ? 0 : 1), `table edit, ${e.what}: asked ${asked.join(" | ")}`);
    const state = await cellState(e.row, e.field);
    expect(state.refused === Boolean(e.refused) && state.focused, `table edit, ${e.what}: the cell ${JSON.stringify(state)}`);
    if (e.message) {
      const said = await page.$eval("#cellMessage", (p) => p.textContent);
      expect(said.includes(e.message) && state.value === "2", `table edit, ${e.what}: said ${said}, the cell back to ${state.value}`);
    }
  }
  // A cell of every line edited: the box is korvel-cli's canonical form of the same network.
  await setBox(messy);
  for (const [row, field, text] of [[0, 4, "12"], [1, 2, "10"], [2, 4, "0.7"]]) {
    await typeInto(row, field, text);
    await page.keyboard.press("Tab");
  }
  const changed = messy.replace("10   header", "12   header").replace("1 8 2", "1 10 2").replace("1.5 0.8", "1.5 0.7");
  expect(asPrinted(await boxText(page)) === cliRun(cliFile("changed.txt", changed), ["--format"]).out,
    "cells edited on every line: the box is korvel-cli --format's text");
  // Typing in the box comes back into the table.
  await setBox("4 1 0 3 10\n0 3 5 2 0.5 typed");
  const typedCells = await page.$$eval("#network input", (inputs) => inputs.map((i) => i.value).join(" "));
  expect(typedCells === "4 1 0 3 10 0 3 5 2 0.5", "the table follows the box: " + typedCells);

  const base = "3 2 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8";
  // The words below the table go once they no longer hold: a cell mended, in the
  // table or in the box, or the refused cell left for a table that reads.
  const message = () => page.$eval("#cellMessage", (p) => p.textContent);
  const mendings = [
    { what: "a comma mended in the cell", typed: [2, 4, "0,8"], mend: async () => { await typeInto(2, 4, "0.8"); await page.keyboard.press("Enter"); } },
    { what: "a comma mended in the box", typed: [2, 4, "0,8"], mend: () => setBox(base) },
    { what: "an empty cell refused, the box chosen", typed: [1, 3, ""], mend: () => page.click("#reportEdit") },
    { what: "an empty cell refused, another cell chosen", typed: [1, 3, ""], mend: () => page.click(cell(2, 2)) },
  ];
  for (const m of mendings) {
    await setBox(base);
    await typeInto(...m.typed);
    await page.keyboard.press("Enter");
    const said = await message();
    await m.mend();
    const after = await message();
    expect(said !== "" && after === "", `${m.what}: "${said}" then "${after}"`);
  }

  // The header filled from an empty box with Tab: n is the table's to count, so Tab
  // passes it by, and each field lands in its own cell.
  await setBox("");
  asked.length = 0;
  await page.click(cell(0, 0));
  for (const k of ["3", "Tab", "0", "Tab", "2", "Tab", "10", "Tab"]) {
    if (k === "Tab") await page.keyboard.press("Tab");
    else await page.keyboard.type(k);
  }
  const header = await page.$$eval("#networkHeader input", (inputs) => inputs.map((i) => i.value).join(" "));
  expect(header === "3 0 0 2 10" && (await boxText(page)) === "3 0 0 2 10" && asked.length === 0,
    `the header typed with Tab: cells ${header}, the box ${JSON.stringify(await boxText(page))}, asked ${asked.join(" | ")}`);

  // Checked as typed, before anything is written: the mark and the reader's words at the
  // cell, as korvel-cli says them of the text with that field; Esc takes the typing back.
  const refusals = [
    [2, 4, "0,8"], [1, 1, "7"], [2, 4, "0"], [1, 3, "-2"], [0, 3, "0"], [0, 0, "3.0"], [1, 2, "12abc"], [0, 4, "nan"],
  ];
  for (const [row, field, text] of refusals) {
    await setBox(base);
    await typeInto(row, field, text);
    const state = await cellState(row, field);
    const lines = base.split("\n").map((l) => l.split(" "));
    lines[row][field] = text;
    const said = cliRun(cliFile("refused.txt", lines.map((l) => l.join(" ")).join("\n")), []).err.trim();
    expect(state.refused && state.title !== "" && said.includes(state.title),
      `typed ${text} at ${row},${field}: marked "${state.title}", korvel-cli says "${said}"`);
    await page.keyboard.press("Escape");
    const back = await cellState(row, field);
    expect(!back.refused && (await boxText(page)) === base, `Esc takes ${text} back, the box untouched`);
  }

  // Arcs added, moved and deleted, by keys and buttons; n follows the rows; the box's
  // undo takes the table's edits back one by one, from the table and from the box.
  await setBox(base);
  await page.click(cell(1, 2));
  const states = [base];
  const steps = [
    [() => key(page, "Insert"), "3 3 0 2 10\n0 1 8 2 0.9\n0 2 1 0 1\n1 2 6 1.5 0.8", 2],
    [() => key(page, "Control+ArrowDown"), "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 1 0 1", 3],
    [() => page.click("#moveArcUp"), "3 3 0 2 10\n0 1 8 2 0.9\n0 2 1 0 1\n1 2 6 1.5 0.8", 2],
    [() => key(page, "Control+Delete"), base, 2],
    [() => page.click("#deleteArc"), "3 1 0 2 10\n0 1 8 2 0.9", 1],
    [() => page.click("#addArc"), "3 2 0 2 10\n0 1 8 2 0.9\n0 2 1 0 1", 2],
  ];
  for (const [act, box, chosen] of steps) {
    await act();
    const shown = await boxText(page);
    const n = (await cellState(0, 1)).value;
    const current = await page.$eval("#networkArcs tr.chosen th", (th) => th.textContent).catch(() => "");
    expect(shown === box && n === box.split(" ")[1] && current === String(chosen),
      `arc edit: the box ${JSON.stringify(shown)}, n ${n}, arc ${current} chosen`);
    states.push(box);
  }
  for (let i = states.length - 2; i >= 3; --i) {
    await key(page, "Control+Z");
    expect((await boxText(page)) === states[i], `Ctrl+Z in the table takes back to state ${i}`);
  }
  await key(page, "Control+Y");
  expect((await boxText(page)) === states[4], "Ctrl+Y in the table does it again");
  await page.focus("#reportEdit");
  await key(page, "Control+Z");
  expect((await boxText(page)) === states[3], "Ctrl+Z in the box takes a table edit back");
  expect((await cellState(0, 1)).value === "3", "and the table follows");

  // Ctrl+N: the template, read, at once on an empty box; asked first over typed changes.
  await page.click("#clearButton");
  asked.length = 0;
  await press(page, "Control+N");
  const template = await boxText(page);
  expect(asked.length === 0, "Ctrl+N on an empty box asks nothing");
  expect(asPrinted(template) === cliRun(cliFile("template.txt", template), ["--format"]).out &&
    (await page.$eval("#statusLine", (e) => e.textContent)) === "", "Ctrl+N puts a network that reads, in the canonical form");
  expect(!(await page.$eval("#network", (e) => e.hidden)) && (await cellState(1, 0)).focused,
    "Ctrl+N shows the table with the first arc's first cell chosen");
  expect(!(await page.$eval("#askDialog", (d) => d.open)), "and opens no question");
  await setBox(base);
  await key(page, "Control+N");
  await page.waitForSelector("#askDialog[open]");
  const question = await page.$eval("#askDialog", (d) => d.textContent.replace(/\s+/g, " ").trim());
  expect(question === "Набранный текст не сохранен. Начать новую сеть без сохранения? Сохранить… Новая сеть без сохранения Отмена",
    `Ctrl+N over typed changes asks: ${question}`);
  await page.click("#askCancel");
  expect((await boxText(page)) === base, "Cancel keeps them");
  await page.click("#newNetwork");
  await page.waitForSelector("#askDialog[open]");
  await page.click("#askDiscard");
  await page.waitForFunction((t) => document.getElementById("reportEdit").value === t, { timeout: 5000 }, template).catch(() => {});
  expect(asked.length === 0 && (await boxText(page)) === template, "«Новая сеть» without saving puts the template");
  await page.close();
}

// ---- every screen: one column with the run's bar on narrow ones, touch targets, names, focus, axe ----
// (--only screens runs this part alone; --screenshots DIR keeps a picture of each size there)

const screens = [
  { name: "laptop", width: 1366, height: 768, shot: true },
  { name: "zoomed", width: 683, height: 384, deviceScaleFactor: 2 },  // a 1366-wide window at 200 %
  { name: "tablet", width: 768, height: 1024, hasTouch: true, isMobile: true, shot: true },
  { name: "phone", width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true, shot: true },
];
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// What axe finds serious or critical on the page as it stands, as "rule: element" lines.
async function axeFindings(page) {
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const found = await window.axe.run(document, { resultTypes: ["violations"] });
    return found.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
      .flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(" ")} ${n.failureSummary.replace(/\s+/g, " ")}`));
  });
  return result;
}

// Every shown control the focus can reach by Tab, each with an outline while it has it.
async function focusWithoutOutline(page) {
  await page.evaluate(() => document.activeElement.blur());
  const missing = [];
  const seen = new Set();
  for (let i = 0; i < 80; ++i) {
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body) return null;
      const style = getComputedStyle(e);
      const name = e.id || e.getAttribute("aria-label") || e.textContent.trim().slice(0, 20);
      return { name, outline: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 };
    });
    if (!focused || seen.has(focused.name)) break;
    seen.add(focused.name);
    if (!focused.outline) missing.push(focused.name);
  }
  return { missing, reached: seen.size };
}

if (!only || only.test("screens")) {
  const sample = path.join(netsDir, "example.txt");
  for (const screen of screens) {
    currentRun = `the page at ${screen.name} size`;
    const page = await browser.newPage();
    const { name: at, shot, ...viewport } = screen;
    await page.setViewport({ deviceScaleFactor: 1, ...viewport });
    page.on("pageerror", (e) => expect(false, `page error in ${currentRun}: ${e.message}`));
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    await page.evaluate(() => localStorage.clear());
    await page.select("#language", "ru");
    await openFile(page, sample);
    for (let i = 0; i < 4; ++i) {
      const before = await notices(page);
      await page.click("#continueButton");
      await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
    }
    const layout = await page.evaluate(() => {
      const main = document.querySelector("main");
      const memo = document.getElementById("reportEdit");
      const lines = memo.value.split("\n");
      const style = getComputedStyle(memo);
      const lineHeight = parseFloat(style.lineHeight);
      // The text's own height, read from a box too low to hold it; the widest line, as drawn.
      const [height, minHeight] = [memo.style.height, memo.style.minHeight];
      Object.assign(memo.style, { height: "20px", minHeight: "0" });
      const textHeight = memo.scrollHeight;
      Object.assign(memo.style, { height, minHeight });
      const pen = document.createElement("canvas").getContext("2d");
      pen.font = style.font;
      const widest = Math.max(...lines.map((l) => pen.measureText(l).width)) + parseFloat(style.paddingLeft);
      return {
        pageWidth: document.documentElement.scrollWidth, mainOverflow: main.scrollWidth - main.clientWidth,
        width: window.innerWidth, wrap: memo.getAttribute("wrap"), whiteSpace: getComputedStyle(memo).whiteSpace,
        widest, boxWidth: memo.clientWidth, textHeight, linesHeight: lines.length * lineHeight,
        sideways: memo.scrollWidth > memo.clientWidth, oneColumn: memo.getBoundingClientRect().width > window.innerWidth * 0.85,
      };
    });
    expect(layout.pageWidth <= layout.width && layout.mainOverflow <= 0,
      `${at}: the page no wider than the screen (${layout.pageWidth}, main over by ${layout.mainOverflow}, screen ${layout.width})`);
    // No row of the report breaks: the box is as tall as its lines, and a long one scrolls inside it.
    expect(layout.wrap === "off" && layout.whiteSpace === "pre" && layout.textHeight <= layout.linesHeight + 12,
      `${at}: report rows unwrapped (${layout.wrap}, ${layout.whiteSpace}, ${layout.textHeight} px for ${layout.linesHeight} px of lines)`);
    expect(layout.sideways === layout.widest > layout.boxWidth,
      `${at}: a line wider than the box (${layout.widest} px in ${layout.boxWidth}) scrolls sideways in it: ${layout.sideways}`);
    if (screen.width <= 768) expect(layout.oneColumn, `${at}: the box is the column's width`);
    // The picture brought into view: Continue, Back and the counter still there to press and read.
    await page.$eval("#picture", (p) => p.scrollIntoView({ block: "start" }));
    const bar = await page.evaluate(() => ["continueButton", "backButton", "iterationLabel"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
      const picture = document.getElementById("picture").getBoundingClientRect();
      return { id, onTop: hit !== null && (hit.id === id || hit.closest("#" + id) !== null),
        inside: r.top >= 0 && r.bottom <= window.innerHeight, pictureShown: picture.top < window.innerHeight && picture.bottom > 0 };
    }));
    for (const b of bar) expect(b.onTop && b.inside && b.pictureShown, `${at}: #${b.id} on screen with the picture (${JSON.stringify(b)})`);
    const before = await page.$eval("#iterationLabel", (l) => l.textContent);
    await page.click("#continueButton");
    await page.waitForFunction((n) => document.getElementById("iterationLabel").textContent !== n, { timeout: 5000 }, before).catch(() => {});
    expect((await page.$eval("#iterationLabel", (l) => l.textContent)) !== before, `${at}: Continue pressed in the bar steps`);
    if (screen.hasTouch) {
      const small = await page.evaluate(() => Array.from(document.querySelectorAll("button, select, #network input"))
        .filter((e) => e.getClientRects().length > 0)
        .map((e) => ({ e: e.id || e.textContent.trim(), r: e.getBoundingClientRect() }))
        .filter(({ r }) => r.height < 44 || r.width < 44).map(({ e, r }) => `${e} ${r.width}×${r.height}`));
      expect(small.length === 0, `${at}: touch targets at least 44 px: ${small.join(", ")}`);
    }
    if (args.screenshots && shot) {
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.$eval("main", (m) => { m.scrollTop = 0; });
      await page.screenshot({ path: path.join(args.screenshots, `page-${at}.png`) });
    }
    for (const tab of ["pictureTab", "tableTab", "networkTab"]) {
      await page.click("#" + tab);
      const findings = await axeFindings(page);
      expect(findings.length === 0, `${at}, ${tab} open: axe finds\n  ${findings.join("\n  ")}`);
    }
    if (at === "laptop") {
      const focus = await focusWithoutOutline(page);
      expect(focus.reached > 15 && focus.missing.length === 0,
        `${at}: every control shows the focus (${focus.reached} reached; without: ${focus.missing.join(", ")})`);
    }
    await page.close();
  }

  // The tabs as a tab list, and the table's cells named in the page's language.
  currentRun = "the tab list and the cells' names";
  const page = await freshPage(["en-US", "en"]);
  await page.select("#language", "en");
  await openFile(page, sample);
  const tabs = () => page.evaluate(() => Array.from(document.querySelectorAll('[role="tablist"] [role="tab"]'), (t) =>
    [t.id, t.getAttribute("aria-selected"), t.tabIndex, document.getElementById(t.getAttribute("aria-controls")).hidden,
      document.activeElement === t].join(" ")));
  await page.focus("#pictureTab");
  expect((await tabs()).join("|") ===
    "pictureTab true 0 false true|tableTab false -1 true false|networkTab false -1 true false|explanationTab false -1 true false",
  `the picture's tab chosen at the start: ${await tabs()}`);
  for (const [keyName, shown] of [["ArrowRight", "tableTab"], ["ArrowRight", "networkTab"], ["ArrowRight", "explanationTab"],
    ["ArrowRight", "pictureTab"], ["ArrowLeft", "explanationTab"], ["Home", "pictureTab"], ["End", "explanationTab"],
    ["ArrowLeft", "networkTab"]]) {
    await page.keyboard.press(keyName);
    const state = await tabs();
    expect(state.filter((t) => t.endsWith("true 0 false true")).length === 1 && state.some((t) => t.startsWith(shown + " true 0 false true")),
      `${keyName} goes to ${shown}: ${state}`);
  }
  const names = () => page.evaluate(() => ['input[data-row="0"][data-field="3"]', 'input[data-row="3"][data-field="2"]']
    .map((s) => document.querySelector("#network " + s).getAttribute("aria-label")));
  expect((await names()).join("|") === "sink|arc 3, capacity", `the cells named in English: ${await names()}`);
  await page.select("#language", "ru");
  expect((await names()).join("|") === "сток|дуга 3, пропускная способность", `the cells named in Russian: ${await names()}`);
  await page.close();
}

// ---- the picture's zoom and pan, its exports and the table's CSV -------------------------
// (--only picture-view, --only picture-exports, --only large-networks run these parts alone)

// The largest text of the picture as the screen shows it, in pixels.
const pictureText = (page) => page.evaluate(() =>
  Math.max(0, ...Array.from(document.querySelectorAll("#picture svg text"), (t) => t.getBoundingClientRect().height)));
const sideways = (page) => page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);

if (!only || only.test("picture-view")) {
  for (const [width, height] of [[1366, 768], [390, 844]]) {
    const page = await freshPage();
    await page.setViewport({ width, height, hasTouch: true });
    await page.click('input[name="mode"][value="step"]');
    await openFile(page, example);
    for (let i = 0; i < 3; ++i) await press(page, "F8");
    const at = `at ${width}×${height}`;
    const fitted = await pictureText(page);
    expect(fitted > 0, `${at}: the picture shows its text`);
    await page.click("#zoomIn");
    await page.click("#zoomIn");
    const larger = await pictureText(page);
    expect(larger > fitted * 1.4, `${at}: «+» makes the picture's text larger: ${fitted} → ${larger}`);
    // The zoom stays over the next pass of the same network.
    await press(page, "F8");
    expect(Math.abs((await pictureText(page)) - larger) < 0.5, `${at}: the zoom holds over the next pass`);
    for (let i = 0; i < 8; ++i) await page.click("#zoomIn");
    expect((await sideways(page)) <= 0, `${at}: a zoomed picture does not scroll the page sideways`);
    await page.click("#zoomFit");
    const refitted = await pictureText(page);
    expect(Math.abs(refitted - fitted) < 0.5, `${at}: «Вписать» brings the fitted size back: ${fitted} / ${refitted}`);
    await page.click("#zoomOut");
    expect((await pictureText(page)) < refitted, `${at}: «−» makes it smaller`);
    await page.click("#zoomFit");

    // A drag moves the picture by as much as the mouse; the wheel zooms about the mouse.
    await page.$eval("#picture", (p) => p.scrollIntoView({ block: "center" }));
    const box = await page.$eval("#picture", (p) => { const r = p.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; });
    const corner = () => page.$eval("#picture svg", (s) => { const r = s.getBoundingClientRect(); return { x: r.x, y: r.y }; });
    const before = await corner();
    const middle = { x: box.x + box.w / 2, y: box.y + box.h / 2 };
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.down();
    await page.mouse.move(middle.x + 40, middle.y + 25, { steps: 4 });
    await page.mouse.up();
    const dragged = await corner();
    expect(Math.abs(dragged.x - before.x - 40) < 1 && Math.abs(dragged.y - before.y - 25) < 1,
      `${at}: a drag pans the picture with the mouse: ${JSON.stringify(before)} → ${JSON.stringify(dragged)}`);
    const scrolled = await page.$eval("#passPanel", (p) => p.scrollTop);
    await page.mouse.wheel({ deltaY: -300 });
    await page.waitForFunction((t) => {
      const texts = Array.from(document.querySelectorAll("#picture svg text"), (e) => e.getBoundingClientRect().height);
      return Math.max(...texts) > t * 1.3;
    }, { timeout: 5000 }, fitted).catch(() => {});
    expect((await pictureText(page)) > fitted * 1.3, `${at}: the wheel over the picture zooms it`);
    expect((await page.$eval("#passPanel", (p) => p.scrollTop)) === scrolled, `${at}: and does not scroll the panel`);
    await page.click("#zoomFit");

    // Two fingers moving apart zoom in, as on a touch screen (where the box is after the click).
    await page.$eval("#picture", (p) => p.scrollIntoView({ block: "center" }));
    const now = await page.$eval("#picture", (p) => { const r = p.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    Object.assign(middle, now);
    const cdp = await page.createCDPSession();
    const touch = (type, apart) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x: middle.x - apart, y: middle.y, id: 1 }, { x: middle.x + apart, y: middle.y, id: 2 }],
    });
    await touch("touchStart", 20);
    for (const apart of [30, 45, 60]) await touch("touchMove", apart);
    await touch("touchEnd", 60);
    const pinched = await pictureText(page);
    expect(pinched > fitted * 2, `${at}: a pinch zooms the picture: ${fitted} → ${pinched}`);
    expect((await sideways(page)) <= 0, `${at}: nor does a pinched one`);
    await page.close();
  }
}

// A download landed in `folder` under `name`, waited for.
async function downloaded(folder, name) {
  const file = path.join(folder, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

if (!only || only.test("picture-exports")) {
  const page = await freshPage();
  const folder = fs.mkdtempSync(path.join(downloads, "exports-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  await page.click('input[name="mode"][value="step"]');
  await openFile(page, example);
  for (let i = 0; i < 8; ++i) await press(page, "F8");
  // The SVG as korvel-cli draws the same eight steps.
  const cliSvg = path.join(downloads, "export-8.svg");
  cliRun(example, ["--steps", "8", "--picture", cliSvg]);
  await page.click("#savePictureSvg");
  const svg = await downloaded(folder, "example-pass-8.svg");
  expect(svg !== null && svg.equals(fs.readFileSync(cliSvg)), "«Сохранить рисунок в SVG…» saves example-pass-8.svg, korvel-cli's SVG byte for byte");
  await page.click("#savePicturePng");
  const png = await downloaded(folder, "example-pass-8.png");
  const size = png && png.length > 24 && png.readUInt32BE(0) === 0x89504e47 ? { width: png.readUInt32BE(16), height: png.readUInt32BE(20) } : null;
  const drawn = await page.$eval("#picture svg", (s) => ({ width: s.width.baseVal.value, height: s.height.baseVal.value }));
  expect(size !== null && Math.abs(size.width - 2 * drawn.width) <= 1 && Math.abs(size.height - 2 * drawn.height) <= 1,
    `«Сохранить рисунок в PNG…» saves example-pass-8.png at twice the picture's size: ${JSON.stringify(size)} / ${JSON.stringify(drawn)}`);
  // Not a blank canvas: the picture's ink is in it.
  const inked = size && await page.evaluate(async (bytes) => {
    const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 300) ++dark;
    return dark;
  }, Array.from(png));
  expect(inked > 500, `the PNG holds the drawing (${inked} dark pixels)`);

  // The table's CSV: its headings and cells as the table shows them, rows in arc and node order.
  await page.$eval("#tableTab", (b) => b.click());
  await page.click("#saveTableCsv");
  const csv = await downloaded(folder, "example-pass-8.csv");
  const shownCsv = await page.evaluate(() => {
    const field = (c) => (/[,"\n]/.test(c) ? '"' + c.replace(/"/g, '""') + '"' : c);
    const lines = (id) => {
      const table = document.getElementById(id);
      const rows = [Array.from(table.tHead.rows[0].cells, (c) => c.textContent)];
      const body = Array.from(table.tBodies[0].rows).sort((a, b) => Number(a.cells[0].dataset.key) - Number(b.cells[0].dataset.key));
      for (const row of body) rows.push(Array.from(row.cells, (c) => c.textContent));
      return rows.map((r) => r.map(field).join(",") + "\n").join("");
    };
    return lines("arcTable") + "\n" + lines("nodeTable");
  });
  expect(csv !== null && csv.toString("utf8") === shownCsv, "«Сохранить таблицу как CSV» saves example-pass-8.csv, the table's rows under its headings");
  expect(csv !== null && !/\d,\d{3}\b/.test(csv.toString("utf8").replace(/"[^"]*"/g, "")), "with decimal points");

  // An earlier pass on view: its picture and its table, under its number.
  await page.$eval("#pictureTab", (b) => b.click());
  await page.$eval('#passTimeline li[data-pass="4"]', (li) => li.click());
  await page.waitForFunction(() => !document.getElementById("passOnView").hidden);
  await page.click("#savePictureSvg");
  const earlier = await downloaded(folder, "example-pass-4.svg");
  const cliFour = path.join(downloads, "export-4.svg");
  cliRun(example, ["--steps", "4", "--picture", cliFour]);
  expect(earlier !== null && earlier.equals(fs.readFileSync(cliFour)), "the pass on view saves as example-pass-4.svg, korvel-cli's SVG of four steps");
  await page.$eval("#tableTab", (b) => b.click());
  await page.click("#saveTableCsv");
  const earlierCsv = await downloaded(folder, "example-pass-4.csv");
  expect(earlierCsv !== null && earlierCsv.toString("utf8") !== csv.toString("utf8"), "and its table as example-pass-4.csv");
  await page.close();
}

if ((!only || only.test("large-networks")) && args.beyond) {
  const beyond = path.resolve(args.beyond);
  const page = await freshPage();
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, beyond);
  expect(await page.$eval("#messageBox", (d) => d.open), "a network of 60 nodes is refused without «Большие сети»");
  expect((await page.$eval("#iterationLabel", (e) => e.textContent)) === "0" && !(await page.evaluate(() => session.hasNetwork())),
    "and nothing is read");
  await page.$eval("#messageBox", (d) => d.close());
  await page.click("#largeNetworks");
  // Kept over a reload, as the precision.
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  expect(await page.$eval("#largeNetworks", (c) => c.checked), "«Большие сети» is kept over a reload");
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, beyond);
  expect(!(await page.$eval("#messageBox", (d) => d.open)), "with it, the 60 nodes are read");
  await runToEnd(page);
  expect(asPrinted(await boxText(page)) === cliRun(beyond, ["--large"]).out, "and run to korvel-cli's report with --large");
  await page.click("#largeNetworks");
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.ready === "true");
  expect(!(await page.$eval("#largeNetworks", (c) => c.checked)), "unticked, it stays unticked");
  // The kept network is now too large: said in the status line, with no message box
  // in the way of the first key.
  expect(!(await page.$eval("#messageBox", (d) => d.open)) && (await page.$eval("#statusLine", (e) => e.textContent)).includes("50"),
    `a kept network refused at the start is told without a message box: ${await page.$eval("#statusLine", (e) => e.textContent)}`);
  await page.close();
}

// ---- the explanation of the pass on view, and its links to the picture --------
// (--only explanation runs this part alone)

if (!only || only.test("explanation")) {
  const page = await freshPage();
  currentRun = "the explanation";
  await page.click('input[name="mode"][value="toEnd"]');
  await page.click("#explanationTab");
  const shown = () => page.$eval("#explanation", (e) => ({
    text: e.textContent,
    limits: Array.from(e.querySelectorAll("b.limit"), (b) => b.querySelector("a")?.dataset.mark ?? "resource"),
  }));
  // Each pass's words are korvel-cli's --explain, and the arc its trace says
  // limited a potentials step is the one marked as the limit.
  for (const [sample, language] of [["example.txt", "ru"], ["cycle.txt", "ru"], ["series.txt", "en"]]) {
    await page.select("#language", language);
    const file = path.resolve(netsDir, sample);
    await openFile(page, file);
    await runToEnd(page);
    const trace = cliRun(file, ["--trace", "-", "--explain", "--report-language", language]).out
      .split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
    const heading = language === "en" ? "Pass" : "Проход";
    for (const pass of trace.filter((p) => p.explanation)) {
      await page.click(`#passTimeline li[data-pass="${pass.iteration}"]`);
      const said = await shown();
      expect(said.text === `${heading} ${pass.iteration}. ${pass.explanation}`,
        `${sample} pass ${pass.iteration}: the page says\n${said.text}\nkorvel-cli says\n${pass.explanation}`);
      if (pass.kind === "potentialsStep")
        expect(said.limits.length === 1 && said.limits[0] === `arc-${pass.thetaArc}`,
          `${sample} pass ${pass.iteration}: the limit ${said.limits} is θ's arc ${pass.thetaArc}`);
    }
  }
  // A link marks its arc or node on the picture, and the mark outlives a redraw.
  await page.click(`#passTimeline li[data-pass="2"]`);
  for (const mark of ["arc-1", "node-0"]) {
    await page.click("#explanationTab");
    await page.click(`#explanation a[data-mark="${mark}"]`);
    const marked = await page.$eval("#picture", (p) => (p.hidden ? "hidden" : Array.from(p.querySelectorAll("g.marked"), (g) => g.id).join()));
    expect(marked === mark, `the link to ${mark} shows the picture with ${marked} marked`);
  }
  await page.click(`#passTimeline li[data-pass="3"]`);
  expect((await page.$$eval("#picture g.marked", (g) => g.map((e) => e.id).join())) === "node-0", "another pass keeps the mark");
  // Before the first pass: the window's line on what comes here.
  await page.click('input[name="mode"][value="step"]');
  await press(page, "F5");
  await page.click("#explanationTab");
  expect((await shown()).text === "The network is read. Each pass will be explained here: press “Continue” (F8).",
    `a network just read: ${(await shown()).text}`);
  if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, "explanation.png") });
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the name of the number under the mouse or at the caret, in the status line -----

if (!only || only.test("number-names")) {
  const page = await freshPage();
  currentRun = "the numbers' names";
  await page.select("#language", "ru");  // a part before may have left another
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, path.resolve(netsDir, "series.txt"));
  await runToEnd(page);
  const status = () => page.$eval("#statusLine", (e) => e.textContent);
  const settled = (want) => page.waitForFunction((w) => document.getElementById("statusLine").textContent === w,
    { timeout: 3000 }, want).catch(() => {});
  const lines = (await boxText(page)).split("\n");
  const path_ = lines.indexOf("(2)<2<(1)<1<(0)");
  expect(path_ > 0 && lines[path_ + 5] === "Поток по дугам", `the path's line at ${path_}, the final flows after it`);
  const verdict = await status();
  // The caret, as keys or a tap put it: the window's words for the same places.
  const caretAt = (line, column) => page.$eval("#reportEdit", (m, l, c) => {
    const at = m.value.split("\n").slice(0, l).reduce((n, t) => n + t.length + 1, 0) + c;
    m.focus();
    m.setSelectionRange(at, at);
  }, line, column);
  for (const [line, column, name] of [[path_, 4, "дуга 2 пути"], [path_ - 1, 0, verdict], [path_ + 6, 7, "поток по дуге 2 (итог)"]]) {
    await caretAt(line, column);
    await settled(name);
    expect((await status()) === name, `the caret at line ${line}, column ${column}: "${await status()}", not "${name}"`);
  }
  // The mouse over a character: where the box draws it, found as the box lays its text out.
  const pointOf = (line, column) => page.$eval("#reportEdit", (m, l, c) => {
    const copy = document.createElement("div");
    const style = getComputedStyle(m);
    for (const p of ["font", "padding", "border", "boxSizing", "whiteSpace", "overflowWrap", "wordBreak", "letterSpacing", "tabSize"])
      copy.style[p] = style[p];
    copy.style.width = m.clientWidth + "px";
    copy.style.position = "absolute";
    copy.style.visibility = "hidden";
    const at = m.value.split("\n").slice(0, l).reduce((n, t) => n + t.length + 1, 0) + c;
    copy.textContent = m.value.slice(0, at);
    const mark = document.createElement("span");
    mark.textContent = m.value[at];
    copy.appendChild(mark);
    document.body.appendChild(copy);
    m.scrollTop = Math.max(0, mark.offsetTop - m.clientHeight / 2);
    const box = m.getBoundingClientRect();
    const point = { x: box.left + mark.offsetLeft + mark.offsetWidth / 2 - m.scrollLeft,
      y: box.top + mark.offsetTop + mark.offsetHeight / 2 - m.scrollTop };
    copy.remove();
    return point;
  }, line, column);
  await page.$eval("#passTimeline", (e) => e.focus());
  let point = await pointOf(path_ + 6, 7);
  await page.mouse.move(point.x, point.y);
  await settled("поток по дуге 2 (итог)");
  expect((await status()) === "поток по дуге 2 (итог)", `the mouse over the second final flow: "${await status()}"`);
  // Far past the end of the line nothing is under the mouse.
  await page.mouse.move(point.x + 300, point.y);
  await settled(verdict);
  expect((await status()) === verdict, `the mouse past the line's end: "${await status()}"`);
  await page.mouse.move(point.x, point.y);
  await settled("поток по дуге 2 (итог)");
  await page.mouse.move(2, 2);
  await settled(verdict);
  expect((await status()) === verdict, `the mouse out of the box gives the status line back: "${await status()}"`);
  // An English page names them in English, whatever the report speaks.
  await page.select("#language", "en");
  await caretAt(path_, 4);
  await settled("arc 2 of the path");
  expect((await status()) === "arc 2 of the path", `in English: "${await status()}"`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the run plot under the timeline: drawn by the core, a click chooses a pass ----

if (!only || only.test("run-plot")) {
  const page = await freshPage();
  currentRun = "the run plot";
  await page.select("#language", "en");
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, example);
  await runToEnd(page);
  const plot = () => page.$eval("#runPlot", (p) => ({
    passes: Array.from(p.querySelectorAll("g.pass"), (g) => Number(g.id.slice(5))),
    key: p.querySelector("#plot-key")?.textContent.replace(/\s+/g, " ").trim(),
    view: p.querySelector("#plot-view path")?.getAttribute("d"),
    svg: p.innerHTML,
  }));
  const timeline = await page.$$eval("#passTimeline li", (l) => l.map((li) => Number(li.dataset.pass)));
  let shown = await plot();
  expect(shown.passes.join() === timeline.join(), `a column for every pass of the timeline: ${shown.passes} / ${timeline}`);
  expect(shown.key.startsWith("input output cost ≤ "), `the key in the window's English words: ${shown.key}`);
  expect(!/\d,\d/.test(shown.svg.replace(/<text[^>]*>[^<]*<\/text>/g, "")), "the plot's numbers are written with a point");
  // A click on a pass's column chooses it, and the mark follows the pass on view.
  const latestView = shown.view;
  const column = await page.$("#runPlot g#pass-4 rect");
  await column.click();
  expect((await page.$eval("#passTimeline li.chosen", (li) => li.dataset.pass)) === "4", "a click on pass 4's column chooses it");
  shown = await plot();
  expect(shown.view !== latestView, `the mark moved off the latest pass: ${shown.view}`);
  await page.click('#passTimeline li[data-pass="6"]');
  const at6 = (await plot()).view;
  await page.click('#passTimeline li[data-pass="4"]');
  expect((await plot()).view === shown.view && at6 !== shown.view, "the timeline's choice moves the mark there and back");
  if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, "run-plot.png") });
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the help: F1 and «Справка» open it in the page's language, at the network's text ----

if (!only || only.test("help")) {
  const page = await freshPage();
  currentRun = "the help";
  await page.select("#language", "ru");  // a part before may have left another
  const opened = async (act) => {
    const target = browser.waitForTarget((t) => t.url().includes("/help."), { timeout: 10000 });
    await act();
    const helpPage = await (await target).page();
    await helpPage.waitForFunction(() => document.readyState === "complete");
    const seen = { url: helpPage.url(), title: await helpPage.title() };
    await helpPage.close();
    return seen;
  };
  await page.focus("#reportEdit");
  let seen = await opened(() => key(page, "F1"));
  expect(seen.url.endsWith("/help.ru.html#network") && seen.title === "Справка Korvel", `F1 opens ${seen.url} «${seen.title}»`);
  seen = await opened(() => page.click("#help"));
  expect(seen.url.endsWith("/help.ru.html#network"), `«Справка» opens ${seen.url}`);
  await page.select("#language", "en");
  expect((await page.$eval("#help", (b) => b.textContent)) === "Help", "the button reads Help in English");
  seen = await opened(() => page.click("#help"));
  expect(seen.url.endsWith("/help.en.html#network") && seen.title === "Korvel help", `the English page opens ${seen.url} «${seen.title}»`);
  // The empty box hints at the text of a network, in the page's language.
  await page.click("#clearButton");
  const hint = await page.$eval("#reportEdit", (m) => (m.value === "" ? m.placeholder : ""));
  expect(hint.startsWith("m n S T R — the number of nodes") && hint.includes("s t c p k — from, to, capacity, price, gain"),
    `the empty box's hint: ${hint}`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- a page that travels: one file, offline, the loading sign ---------------------------

// A page of the site, or of a file, with its languages, without freshPage's wait:
// a page that cannot start never becomes ready.
async function bareSitePage(address, { languages = ["ru-RU", "ru"], before = null, context = browser } = {}) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "languages", { get: () => l });
    Object.defineProperty(navigator, "language", { get: () => l[0] });
  }, languages);
  if (before) await page.evaluateOnNewDocument(before);
  await page.setViewport({ width: 1366, height: 768 });
  page.on("pageerror", (e) => expect(false, `page error in ${currentRun}: ${e.message}`));
  if (address) await page.goto(address);
  return page;
}
const ready = (page) => page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 60000 });

// «Примеры» → example.txt run to the end by F8 in the given mode, then F9, as korvel-cli
// runs it with --check (and --steps with the presses it took).
async function runExample(page, step) {
  const before = await notices(page);
  await page.click(step ? 'input[name="mode"][value="step"]' : 'input[name="mode"][value="toEnd"]');
  await page.waitForFunction(() => document.getElementById("samples").options.length > 1);
  await page.select("#samples", "example.txt");
  await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
  const options = ["--check", "--precision", "single"];
  if (step) {
    let steps = 0;
    do {
      await press(page, "F8");
      ++steps;
    } while (steps < 500 && (await page.evaluate(() => session.computing())));
    options.push("--steps", String(steps));
  } else {
    await runToEnd(page);
  }
  await press(page, "F9");
  return { shown: asPrinted(await boxText(page)), expected: cliRun(path.join(netsDir, "example.txt"), options).out };
}

// korvel.html alone in a folder, as on a USB stick: opened from the file, it runs the
// example byte for byte as korvel-cli, and asks nothing of a network or of other files.
if (!only || only.test("single-file")) {
  const stick = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-stick-"));
  fs.copyFileSync(path.join(site, "korvel.html"), path.join(stick, "korvel.html"));
  const address = pathToFileURL(path.join(stick, "korvel.html")).href;
  for (const step of [true, false]) {
    currentRun = `korvel.html ${step ? "step by step" : "to the end"}`;
    const page = await bareSitePage(null);
    const elsewhere = [];
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      const asked = request.url();
      if (!asked.startsWith("data:") && asked.replace(/#.*$/, "") !== address) elsewhere.push(asked);
      request.continue();
    });
    await page.goto(address);
    await ready(page);
    const { shown, expected } = await runExample(page, step);
    expect(shown === expected, `${currentRun}: the box differs from korvel-cli`);
    if (step) {
      // A window the page opens on one of its files (the help does) shows that file from korvel.html.
      const opened = browser.waitForTarget((t) => t.url().startsWith("blob:"), { timeout: 10000 }).catch(() => null);
      await page.evaluate(() => { window.open("samples/example.txt#top", "korvelSample"); });
      const target = await opened;
      const shownThere = target ? await (await target.page()).evaluate(() => document.body.innerText) : null;
      const sample = fs.readFileSync(path.join(netsDir, "example.txt"), "utf8");
      expect(shownThere !== null && shownThere.trim() === sample.trim(), `${currentRun}: a window on a file of the page shows it`);
      if (target) await (await target.page()).close();
    }
    expect(elsewhere.length === 0, `${currentRun}: requests beyond the file: ${elsewhere.join(" ")}`);
    expect(await page.evaluate(() => !("serviceWorker" in navigator) || navigator.serviceWorker.controller === null),
      `${currentRun}: no service worker`);
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
  fs.rmSync(stick, { recursive: true, force: true });
}

// The served site: installable (the manifest as the browser reads it, its icons of
// the sizes they claim), kept by its service worker so that a reload without any
// network still runs the example; a new build's worker replaces the kept copy.
if (!only || only.test("offline")) {
  currentRun = "offline";
  // A server of its own, to be shut down; its sw.js can play the next build's.
  let nextBuild = false;
  const serve = server.listeners("request")[0];
  const own = http.createServer((request, response) => {
    if (nextBuild && request.url.startsWith("/sw.js")) {
      const worker = fs.readFileSync(path.join(site, "sw.js"), "utf8").replace(/const siteVersion = "[^"]*"/, 'const siteVersion = "next"');
      response.writeHead(200, { "Content-Type": "text/javascript" }).end(worker);
      return;
    }
    serve(request, response);
  });
  await new Promise((resolve) => own.listen(0, "127.0.0.1", resolve));
  const address = `http://127.0.0.1:${own.address().port}/`;
  const context = await browser.createBrowserContext();
  const page = await bareSitePage(address, { context });
  await ready(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  const parsed = JSON.parse(manifest.data || "{}");
  expect(manifest.errors.length === 0 && parsed.name === "Korvel" && parsed.display === "standalone" && parsed.start_url === "./",
    `the manifest reads: ${JSON.stringify(manifest.errors)} ${manifest.data}`);
  const icons = await page.evaluate(async (list) => Promise.all(list.filter((i) => i.type === "image/png").map(async (i) => {
    const image = new Image();
    image.src = i.src;
    await image.decode().catch(() => {});
    return [i.sizes, `${image.naturalWidth}x${image.naturalHeight}`];
  })), parsed.icons || []);
  expect(icons.length > 0 && icons.every(([claimed, real]) => claimed === real), `the app's icons are their sizes: ${JSON.stringify(icons)}`);
  // Installability asked in the browser's own context: the test's private one installs nothing.
  const installing = await bareSitePage(address);
  await ready(installing);
  const installable = await (await installing.createCDPSession()).send("Page.getInstallabilityErrors")
    .catch((e) => ({ installabilityErrors: [e.message] }));
  // Headless chromium fetches no icon for this check: their sizes are checked above.
  const unmet = installable.installabilityErrors.filter((e) => e.errorId !== "no-acceptable-icon");
  expect(unmet.length === 0, `the site installs as an app: ${JSON.stringify(unmet)}`);
  await installing.close();
  const kept = await page.evaluate(() => caches.keys());
  expect(kept.length === 1, `one kept copy of the site: ${kept}`);

  own.close();
  own.closeAllConnections();
  await page.setOfflineMode(true);
  await page.reload();
  await ready(page);
  const { shown, expected } = await runExample(page, false);
  expect(shown === expected, "offline: the reloaded page runs the example as korvel-cli");

  await page.setOfflineMode(false);
  await new Promise((resolve) => own.listen(Number(new URL(address).port), "127.0.0.1", resolve));
  nextBuild = true;
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
  });
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === "korvel-next";
  }, { timeout: 60000 }).catch(() => {});
  const replaced = await page.evaluate(() => caches.keys());
  expect(replaced.length === 1 && replaced[0] === "korvel-next", `a new build's worker replaces the kept copy: ${replaced}`);
  await page.close();
  await context.close();
  own.close();
  own.closeAllConnections();
}

// Loading: the sign until the core is ready, text typed meanwhile kept over the one
// the browser remembered; where the core cannot start, words in the page's language.
if (!only || only.test("loading")) {
  currentRun = "loading";
  const context = await browser.createBrowserContext();
  const remembered = JSON.stringify({ text: "2 1 0 1 5\n0 1 5 1 1\n", name: "", typed: false });
  const page = await bareSitePage(null, { context });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.setRequestInterception(true);
  page.on("request", async (request) => {
    if (request.url().endsWith("/korvel.wasm")) await held;
    request.continue();
  });
  await page.evaluateOnNewDocument((kept) => localStorage.setItem("korvel.network", kept), remembered);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  expect(await page.$eval("#loadingSign", (e) => !e.hidden && e.offsetHeight > 0 && e.textContent.trim() === "Загрузка ядра Korvel…"),
    "the loading sign shows while the core loads");
  // The commands wait for the core: a click on them meanwhile is no error.
  for (const button of ["#clearButton", "#continueButton", "#newNetwork", "#tableTab", "#intermediateCheck", "#precise"])
    await page.click(button);
  const typed = "3 2 0 2 10\n0 1 5 1 1\n1 2 5 1 1";
  await page.click("#reportEdit");
  await page.keyboard.type(typed);
  release();
  await ready(page);
  expect(await page.$eval("#loadingSign", (e) => e.hidden), "the sign goes once the core is ready");
  expect((await boxText(page)) === typed && (await page.evaluate(() => session.text())).startsWith(typed),
    `text typed while loading stays: ${JSON.stringify(await boxText(page))}`);
  expect(await page.evaluate(() => session.doubleRequested() && document.getElementById("precise").checked),
    "a switch set while loading holds for the core");
  await page.close();
  await context.close();

  const cases = [
    { name: "no WebAssembly, Russian", address: url, languages: ["ru-RU", "ru"], noWasm: true, says: "WebAssembly" },
    { name: "no WebAssembly, English", address: url, languages: ["en-US", "en"], noWasm: true, says: "WebAssembly" },
    { name: "the site from a file", address: pathToFileURL(path.join(site, "index.html")).href, languages: ["ru-RU", "ru"], says: "korvel.html" },
    { name: "the site from a file, English", address: pathToFileURL(path.join(site, "index.html")).href, languages: ["en-GB"], says: "korvel.html" },
  ];
  for (const c of cases) {
    currentRun = c.name;
    const before = c.noWasm ? () => { delete window.WebAssembly; } : null;
    // A context of its own: no language chosen on an earlier visit.
    const alone = await browser.createBrowserContext();
    const failing = await bareSitePage(c.address, { languages: c.languages, before, context: alone });
    await failing.waitForFunction(() => document.body.dataset.failed === "true", { timeout: 30000 }).catch(() => {});
    const said = await failing.evaluate(() => {
      const text = document.getElementById("startFailure").textContent;
      const english = Object.values(englishTexts).includes(text);
      return { text, shown: !document.getElementById("startFailure").hidden, sign: !document.getElementById("loadingSign").hidden,
        english, russian: englishTexts[text] !== undefined };
    });
    const inLanguage = c.languages[0].startsWith("ru") ? said.russian : said.english;
    expect(said.shown && !said.sign && inLanguage && said.text.includes(c.says), `${c.name}: the page says why it cannot work: ${JSON.stringify(said)}`);
    await failing.close();
    await alone.close();
  }
}

// ---- the label tree and the path only, at each size and in both languages ---------------
// (--only tree-view runs this part alone; --screenshots DIR keeps the view at three sizes)

// The arcs and nodes the picture draws (those a layout left out are empty groups),
// and the arcs its pass's tree view must show: each node's label arc, as the
// results table gives it, and the arcs of the path line the picture names.
const treeShown = (page) => page.evaluate(() => {
  const svg = document.querySelector("#picture svg");
  const drawn = (kind) => Array.from(svg.querySelectorAll("g." + kind)).filter((g) => g.childElementCount > 1)
    .map((g) => Number(g.id.split("-")[1])).sort((a, b) => a - b);
  const path = svg.querySelector("g#path > title")?.textContent ?? "";
  const tree = JSON.parse(session.table(chosenPass)).nodes.map((n) => Number(n.keys[3])).filter((a) => a > 0);
  const onPath = path.split("<").filter((t) => /^\d+$/.test(t)).map(Number);
  const wanted = [...new Set([...tree, ...onPath])].sort((a, b) => a - b);
  const button = document.getElementById("treeView");
  return { pressed: button.getAttribute("aria-pressed"), caption: button.textContent, arcs: drawn("arc"), nodes: drawn("node"),
    wanted, legend: svg.querySelector("g#legend > title")?.textContent ?? "" };
});
// The smallest arc label's height on screen, in pixels.
const smallestLabel = (page) => page.evaluate(() =>
  Math.min(...Array.from(document.querySelectorAll("#picture svg g.arc text"), (t) => t.getBoundingClientRect().height)));

if (!only || only.test("tree-view")) {
  const words = JSON.parse(fs.readFileSync(path.join(site, "words-en.json"), "utf8"));
  const sizes = [
    { name: "laptop", width: 1366, height: 768, language: "ru" },
    { name: "tablet", width: 768, height: 1024, hasTouch: true, isMobile: true, language: "en" },
    { name: "phone", width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true, language: "ru" },
  ];
  for (const { name: at, language, ...viewport } of sizes) {
    currentRun = `the tree view at ${at} size`;
    const page = await freshPage();
    await page.setViewport({ deviceScaleFactor: 1, ...viewport });
    await page.select("#language", language);
    await page.click('input[name="mode"][value="step"]');
    await openFile(page, large);
    await press(page, "F8");
    const whole = await treeShown(page);
    expect(whole.pressed === "false" && whole.arcs.length === 150, `${at}: the whole network at first (${whole.arcs.length} arcs)`);
    await page.click("#treeView");
    // Pass after pass, a labelling's tree, a potentials step, a flow change's path.
    let arcsSeen = 0;
    for (let pass = 1; pass <= 8; ++pass) {
      const shown = await treeShown(page);
      const ends = new Set(shown.nodes);
      arcsSeen = Math.max(arcsSeen, shown.arcs.length);
      expect(shown.pressed === "true" && shown.arcs.join() === shown.wanted.join(),
        `${at}, pass ${pass}: the tree view draws the label tree and the path ${shown.wanted} and nothing else: ${shown.arcs}`);
      expect(shown.nodes.length <= shown.arcs.length + 2 && ends.size >= 2, `${at}, pass ${pass}: only the arcs' ends with S and T (${shown.nodes.length} nodes)`);
      if (pass < 8) await press(page, "F8");
    }
    // 155 presses: the augmenting path of a flow change with its label tree, as in the window's picture.
    while (Number(await page.$eval("#iterationLabel", (l) => l.textContent)) < 155) await press(page, "F8");
    const withPath = await treeShown(page);
    expect(withPath.arcs.join() === withPath.wanted.join() && withPath.arcs.length > arcsSeen,
      `${at}, pass 155: the label tree and the path ${withPath.wanted}: ${withPath.arcs}`);
    if (args.screenshots) {
      await page.$eval("#passPanel", (p) => { p.scrollTop = 0; });
      // On a narrow screen the button's row at the top, the picture under it.
      if (viewport.width < 900) await page.$eval("#treeView", (t) => t.scrollIntoView({ block: "start" }));
      await page.screenshot({ path: path.join(args.screenshots, `page-tree-${at}.png`) });
    }
    expect(arcsSeen > 0, `${at}: some pass's tree has arcs (${arcsSeen} at most)`);
    const last = await treeShown(page);
    const english = language === "en";
    expect(last.caption === (english ? "Label tree and path only" : "Только дерево меток и путь") &&
      last.legend === (english ? words.Picture["Легенда"] : "Легенда"), `${at}: the button and the picture in the page's language: ${last.caption}, ${last.legend}`);
    expect((await sideways(page)) <= 0, `${at}: the tree view does not scroll the page sideways`);
    // The timeline's passes are shown in the same view, and a click brings the whole network back.
    await page.click('#passTimeline li[data-pass="5"]');
    const chosen = await treeShown(page);
    expect(chosen.pressed === "true" && chosen.arcs.join() === chosen.wanted.join(), `${at}: a pass chosen in the timeline in the tree view: ${chosen.arcs}`);
    await page.click("#treeView");
    const back = await treeShown(page);
    expect(back.pressed === "false" && back.arcs.length === 150, `${at}: the button again shows the whole network (${back.arcs.length} arcs)`);
    await page.close();
  }

  // A network of more than 200 nodes opens in the tree view, at a zoom its labels are read at.
  currentRun = "a large network in the tree view";
  const page = await freshPage();
  await page.setViewport({ width: 1366, height: 768 });
  await setChecked(page, "#largeNetworks", true);
  await page.click('input[name="mode"][value="step"]');
  await openFile(page, path.resolve(args.tree));
  for (let i = 0; i < 6; ++i) await press(page, "F8");
  const opened = await treeShown(page);
  expect(opened.pressed === "true" && opened.arcs.join() === opened.wanted.join(), `260 nodes open in the tree view: ${opened.pressed}, ${opened.arcs.length} arcs`);
  const readable = await smallestLabel(page);
  const inSight = await page.evaluate(() => {
    const box = document.getElementById("picture").getBoundingClientRect();
    const svg = document.querySelector("#picture svg");
    const r = (svg.querySelector("g#path") || svg.querySelector("g.node")).getBoundingClientRect();
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    return x > box.left && x < box.right && y > box.top && y < box.bottom;
  });
  expect(readable >= 9 && inSight, `its labels read at ${readable} px, the path in sight: ${inSight}`);
  await page.click("#zoomFit");
  expect((await smallestLabel(page)) <= readable, "«Вписать» fits the tree whole");
  // Too many nodes to lay out whole: said in the window's words, and the tree view still drawn.
  await openFile(page, path.resolve(args.huge));
  await press(page, "F8");
  expect((await treeShown(page)).pressed === "true", "2100 nodes open in the tree view too");
  await page.click("#treeView");
  const said = await page.$eval("#picture svg", (s) => s.textContent);
  expect(said.includes("Сеть из 2100 узлов, больше 2000, — рисунок не строится; дерево меток и путь: Ctrl+T"),
    `the whole of 2100 nodes is not laid out, and the picture says so: ${said.slice(0, 200)}`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the picture's arcs and nodes by keyboard --------------------------------------------
// (--only picture-keys runs this part alone)

if (!only || only.test("picture-keys")) {
  currentRun = "the picture by keyboard";
  const page = await freshPage(["en-US", "en"]);
  await page.select("#language", "ru");
  await page.click('input[name="mode"][value="step"]');
  await openFile(page, example);
  for (let i = 0; i < 3; ++i) await press(page, "F8");
  // The focused element, with the name the browser gives it to a screen reader.
  const focused = async () => {
    const handle = await page.evaluateHandle(() => document.activeElement);
    const node = await page.accessibility.snapshot({ root: handle, interestingOnly: false }).catch(() => null);
    await handle.dispose();
    return { ...(await seen()), label: node?.name ?? "" };
  };
  const seen = () => page.evaluate(() => {
    const e = document.activeElement;
    const box = document.getElementById("picture").getBoundingClientRect();
    const r = e.getBoundingClientRect();
    const style = getComputedStyle(e);
    return { id: e.id, role: e.getAttribute("role"),
      title: e.querySelector(":scope > title")?.textContent ?? "",
      outline: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2,
      inSight: r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom };
  });
  await page.focus("#picture");
  for (const [keyName, id] of [["ArrowRight", "arc-1"], ["ArrowRight", "arc-2"], ["ArrowDown", "arc-3"], ["ArrowRight", "node-0"],
    ["End", "node-2"], ["ArrowRight", "node-2"], ["ArrowLeft", "node-1"], ["Home", "arc-1"], ["ArrowUp", "arc-1"]]) {
    await page.keyboard.press(keyName);
    const f = await focused();
    expect(f.id === id && f.role === "button" && f.label === f.title.replace(/\s+/g, " ") && f.label !== "" && f.outline,
      `${keyName} goes to ${id}, named and outlined: ${JSON.stringify(f)}`);
  }
  await page.keyboard.press("ArrowRight");
  expect((await focused()).label.startsWith("Дуга 2: 1 → 2, "), `an arc named in the core's words: ${(await focused()).label}`);
  // Enter does what a click does: the arc marked, its rows chosen in both tables.
  const chosen = () => page.evaluate(() => ({
    marked: Array.from(document.querySelectorAll("#picture g.marked"), (g) => g.id).join(),
    pressed: Array.from(document.querySelectorAll('#picture g[aria-pressed="true"]'), (g) => g.id).join(),
    results: Array.from(document.querySelectorAll("#arcTable tbody tr.chosen"), (r) => r.dataset.arc).join(),
    network: Array.from(document.querySelectorAll("#networkArcs tbody tr"), (r, i) => (r.classList.contains("chosen") ? i + 1 : "")).join(""),
  }));
  await page.keyboard.press("Enter");
  if (args.screenshots) await (await page.$("#picture")).screenshot({ path: path.join(args.screenshots, "picture-keys.png") });
  expect(JSON.stringify(await chosen()) === JSON.stringify({ marked: "arc-2", pressed: "arc-2", results: "2", network: "" }),
    `Enter chooses arc 2: ${JSON.stringify(await chosen())}`);
  // A pass later the focus and the choice are still there.
  await press(page, "F8");
  expect((await focused()).id === "arc-2" && (await chosen()).results === "2", `F8 keeps the focus on arc 2: ${(await focused()).id}`);
  await page.keyboard.press("Escape");
  expect((await focused()).id === "picture", "Esc goes back to the picture");
  // Tab comes into the picture at the arc last on, and the next Tab leaves it.
  await page.keyboard.press("Tab");
  const entered = (await focused()).id;
  await page.keyboard.press("Tab");
  const left = await page.evaluate(() => document.activeElement.closest("#picture svg") === null);
  expect(entered === "arc-2" && left, `Tab reaches arc 2 and then leaves the picture: ${entered}, ${left}`);
  // Far zoomed in, the arc or node the keys go to is panned into sight.
  await page.focus("#picture");
  for (let i = 0; i < 4; ++i) await page.click("#zoomIn");
  await page.focus("#picture");
  for (const [keyName, id] of [["Home", "arc-1"], ["End", "node-2"], ["Home", "arc-1"]]) {
    await page.keyboard.press(keyName);
    const f = await focused();
    expect(f.id === id && f.inSight && (await sideways(page)) <= 0, `${keyName} at a large zoom: ${f.id} in sight (${f.inSight})`);
  }
  await page.click("#zoomFit");
  // A click on an arc chooses it; a drag that starts on one only pans.
  const centre = (id) => page.$eval(`#picture g#${id} text`, (t) => { const r = t.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  let at = await centre("arc-3");
  await page.mouse.click(at.x, at.y);
  expect((await chosen()).results === "3", `a click chooses arc 3: ${JSON.stringify(await chosen())}`);
  at = await centre("arc-1");
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + 30, at.y + 20, { steps: 3 });
  await page.mouse.up();
  expect((await chosen()).results === "3", "a drag from arc 1 chooses nothing");
  // The network table has the arc chosen, as a click in its rows would.
  await page.click("#networkTab");
  expect((await chosen()).network === "3", `the network table's row 3 chosen: ${(await chosen()).network}`);
  await page.click("#pictureTab");
  // In English, the core's English words name them.
  await page.select("#language", "en");
  await page.focus("#picture");
  await page.keyboard.press("Home");
  expect((await focused()).label.startsWith("Arc 1: 0 → 1, "), `named in English: ${(await focused()).label}`);
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the dialogs under axe, each holding the focus and closed with Esc ------------------
// (--only dialogs-axe runs this part alone)

if ((!only || only.test("dialogs-axe")) && args.beyond) {
  for (const screen of screens) {
    const at = screen.name;
    const viewport = { ...screen };
    delete viewport.name;
    delete viewport.shot;
    currentRun = `the dialogs at ${at} size`;
    const page = await freshPage();
    await page.setViewport({ deviceScaleFactor: 1, ...viewport });
    await page.select("#language", "ru");
    await page.click('input[name="mode"][value="step"]');
    const dialogs = [
      { name: "the message (a network too large without «Большие сети»)", id: "messageBox", from: "reportEdit",
        open: () => openFile(page, path.resolve(args.beyond)) },
      { name: "the comparison with the LP", id: "compareDialog", from: "reportEdit",
        open: async () => { await openFile(page, example); await press(page, "F8"); await press(page, "F8"); await key(page, "F10"); } },
      { name: "the question over unsaved work", id: "askDialog", from: "reportEdit",
        open: async () => { await page.type("#reportEdit", " "); await page.select("#samples", "cycle.txt"); } },
    ];
    await openFile(page, example);
    await page.waitForFunction(() => document.getElementById("samples").options.length > 1);
    for (const d of dialogs) {
      await page.focus("#" + d.from);
      await d.open();
      await page.waitForSelector(`#${d.id}[open]`, { timeout: 5000 }).catch(() => {});
      const findings = await axeFindings(page);
      expect(findings.length === 0, `${at}, ${d.name} open: axe finds\n  ${findings.join("\n  ")}`);
      // Tab and Shift+Tab go round the dialog's controls and never leave it.
      const inside = [];
      for (const chord of ["Tab", "Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"]) {
        await key(page, chord);
        inside.push(await page.evaluate((id) => document.getElementById(id).contains(document.activeElement), d.id));
      }
      expect(inside.every(Boolean), `${at}, ${d.name}: the focus stays in it (${inside})`);
      await page.keyboard.press("Escape");
      const after = await page.evaluate((id) => ({ open: document.getElementById(id).open, focus: document.activeElement.id }), d.id);
      expect(!after.open && (d.id === "messageBox" || after.focus === d.from), `${at}, ${d.name}: Esc closes it, the focus back (${JSON.stringify(after)})`);
    }
    await page.evaluate(() => localStorage.clear());
    // The help, which F1 opens in a window of its own, at the same size.
    for (const language of ["ru", "en"]) {
      await page.goto(url + `help.${language}.html#network`);
      const findings = await axeFindings(page);
      expect(findings.length === 0, `${at}, the ${language} help: axe finds\n  ${findings.join("\n  ")}`);
    }
    await page.close();
  }
}

// ---- practice: the student's answers graded before each pass ---------------------

if (!only || only.test("practice")) {
  const page = await freshPage();
  currentRun = "practice";
  const file = path.resolve(netsDir, "example.txt");
  const trace = cliRun(file, ["--trace", "-"]).out.split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
  await openFile(page, file);
  await page.click("#practiceCheck");
  expect(await page.$eval("#practicePanel", (p) => !p.hidden), "the switch shows the practice panel");
  // A field a part: the trace's value typed in, as a student who got it right.
  const typeIn = (values) => page.evaluate((v) => {
    for (const field of document.querySelectorAll("#practicePanel [data-part]")) {
      const value = v[field.dataset.part];
      field.value = value === undefined ? "" : Array.isArray(value) ? value.join(" ") : String(value);
    }
  }, values);
  const results = () => page.$$eval("#practicePanel output[id$=_result]", (all) =>
    Object.fromEntries(all.filter((o) => o.textContent).map((o) => [o.id.slice(9, -7), { text: o.textContent, right: o.className === "right" }])));
  for (const pass of trace.slice(0, 4)) {
    await typeIn(pass);
    await press(page, "F8");
  }
  expect((await page.evaluate(() => session.iteration())) === 4, "four passes answered right have run");
  // An arc clicked on the picture goes into the arc field last entered.
  await page.focus("#practice_pathArcs");
  for (const arc of [2, 1])
    await page.$eval(`#picture g#arc-${arc}`, (g) => g.dispatchEvent(new MouseEvent("click", { bubbles: true })));
  expect((await page.$eval("#practice_pathArcs", (f) => f.value)) === "2 1", "clicks on arcs 2 and 1 fill the path's field");
  // Pass 5 as a student writes it: a fraction, a product, a comma; the limit wrong.
  const typed = { kind: "path", labelArcs: [-1, 1, 2], pathArcs: [2, 1], amount: "20/3", limitArc: 1,
    inputFlow: "6,667", outputFlow: "20/3*0.9*0.8" };
  await typeIn(typed);
  const answers = await page.evaluate(() => session.practiceAnswers(
    Array.from(document.querySelectorAll("#practicePanel [data-part]"), (f) => f.dataset.part + "\t" + f.value).join("\n")));
  await page.click("#continueButton");
  await page.waitForFunction(() => document.getElementById("practice_limitArc_result")?.textContent !== "");
  const graded = await results();
  const answerFile = path.join(downloads, "answers.jsonl");
  fs.writeFileSync(answerFile, answers + "\n");
  const cliGrade = JSON.parse(cliRun(file, ["--practice", answerFile]).out.split("\n")[0]);
  const pageRight = Object.keys(graded).filter((k) => graded[k].right).sort();
  const pageWrong = Object.keys(graded).filter((k) => !graded[k].right).sort();
  expect(JSON.stringify(pageRight) === JSON.stringify([...cliGrade.right].sort()) &&
    JSON.stringify(pageWrong) === JSON.stringify(Object.keys(cliGrade.wrong).sort()),
  `the page grades pass 5 as korvel-cli: ${JSON.stringify(graded)} / ${JSON.stringify(cliGrade)}`);
  expect(graded.amount.text.includes("дробь") && graded.outputFlow.text.includes("произведение"),
    `the forms read are said: ${graded.amount.text}; ${graded.outputFlow.text}`);
  expect(graded.limitArc.text.startsWith("неверно: ") && !graded.limitArc.text.includes("ответ"),
    `a hint first, no answer: ${graded.limitArc.text}`);
  expect((await page.evaluate(() => session.iteration())) === 4, "a pass with a mistake waits");
  expect((await page.$$eval("#picture g.mistake", (g) => g.map((e) => e.id).join())) === "arc-1",
    "the arc named wrongly is marked on the picture");
  await page.click("#practiceShow");
  expect((await results()).limitArc.text.endsWith("ответ: 2"), "«Показать» gives the answer");
  // On a phone: the panel within the screen, its fields whole.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
  await page.$eval("#practicePanel", (p) => p.scrollIntoView({ block: "start" }));
  const fits = await page.evaluate(() => {
    const panel = document.getElementById("practicePanel").getBoundingClientRect();
    const fields = Array.from(document.querySelectorAll("#practicePanel [data-part]"), (f) => f.getBoundingClientRect());
    return { page: document.documentElement.scrollWidth, left: panel.left, right: panel.right,
      fieldsInside: fields.every((f) => f.left >= panel.left && f.right <= panel.right && f.width > 200) };
  });
  expect(fits.page <= 390 && fits.left >= 0 && fits.right <= 390 && fits.fieldsInside,
    `at 390x844 the panel fits the screen: ${JSON.stringify(fits)}`);
  const findings = await axeFindings(page);
  expect(findings.length === 0, `the practice panel at 390x844: axe finds\n  ${findings.join("\n  ")}`);
  if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, "practice-phone.png") });
  await press(page, "F8");
  expect((await page.evaluate(() => session.iteration())) === 5, "after «Показать» Continue runs the pass");
  if (args.screenshots) {
    await page.$eval("#picture", (p) => p.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(args.screenshots, "practice-phone-picture.png") });
  }
  await page.setViewport({ width: 1400, height: 900 });
  for (const pass of trace.slice(5)) {
    await typeIn(pass);
    await press(page, "F8");
  }
  // Every field filled is graded, those the pass does not ask too (the inputs of a labelling).
  const lines = (await boxText(page)).trimEnd().split("\n");
  expect(lines[lines.length - 1] === "Самостоятельно: 9 из 10 проходов, 48 из 49 ответов",
    `the score closes the report: ${lines[lines.length - 1]}`);
  await page.select("#language", "en");
  await page.waitForFunction(() => document.getElementById("practiceTitle").textContent === "Practice: the computation is over");
  expect((await page.$eval("#practiceScore", (p) => p.textContent)).startsWith("On your own: 9 of 10 passes"), "the score in English");
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- a link that carries the network: korvel-cli's link opened in the page ------------
// (--only link runs this part alone)

if (!only || only.test("link")) {
  currentRun = "links";
  const index = url + "index.html";
  const linkOf = (file, options) => {
    const result = spawnSync(cli, ["--link", "--page-address", index, ...options, file], { encoding: "utf8" });
    return result.stdout.trim();
  };
  const linksOpened = (page) => page.evaluate(() => Number(document.body.dataset.linksOpened || 0));
  const opened = (page, before) =>
    page.waitForFunction((n) => Number(document.body.dataset.linksOpened || 0) > n, { timeout: 60000 }, before);
  const example = path.join(netsDir, "example.txt");
  const largest = allNets.filter((n) => /-50-150-/.test(n)).map((n) => path.join(netsDir, n));
  for (const file of largest)
    expect(linkOf(file, []).length <= 2000, `the link of ${path.basename(file)} fits in 2000 characters: ${linkOf(file, []).length}`);
  // Opened as the page loads: the link's mode and precision are taken, and F8 runs
  // to korvel-cli's report for the same options.
  const cases = [
    { file: example, options: [] },
    { file: largest[largest.length - 1], options: [] },
    { file: example, options: ["--precision", "double", "--report-language", "en"] },
  ];
  // The page in one file, opened from a disk, as the installed page's link opens it.
  const stick = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-link-"));
  fs.copyFileSync(path.join(site, "korvel.html"), path.join(stick, "korvel.html"));
  const single = pathToFileURL(path.join(stick, "korvel.html")).href;
  cases.push({ file: example, options: ["--steps", "0"], page: single });
  for (const c of cases) {
    const name = `${path.basename(c.file)} ${c.options.join(" ")} ${c.page || ""}`;
    await (await freshPage()).close();  // nothing kept from earlier pages
    const link = c.page ? linkOf(c.file, c.options).replace(index, c.page) : linkOf(c.file, c.options);
    const page = await freshPage(["ru-RU", "ru"], link);
    await page.waitForFunction(() => Number(document.body.dataset.linksOpened || 0) > 0, { timeout: 60000 });
    const mode = c.options.includes("--steps") ? "step" : "toEnd";
    expect(await page.$eval(`input[name="mode"][value="${mode}"]`, (r) => r.checked), `${name}: the link's mode is taken`);
    expect((await page.$eval("#precise", (c) => c.checked)) === c.options.includes("double"), `${name}: and its precision`);
    expect(!(await page.evaluate(() => location.hash)), `${name}: the address no longer holds the network once it is open`);
    if (mode === "toEnd") await runToEnd(page);
    else for (let i = 0; i < 5; ++i) await press(page, "F8");
    const options = mode === "toEnd" ? c.options : ["--steps", "5"];
    expect(asPrinted(await boxText(page)) === cliRun(c.file, options).out, `${name}: after F8 the box holds korvel-cli's report`);
    await page.close();
  }

  // A link with pass=3 over a run not saved: asked first, then three passes made.
  // The page is the link's own, so that the link comes as a change of the fragment.
  const page = await freshPage(["ru-RU", "ru"], index);
  await page.click('input[name="mode"][value="toEnd"]');
  await openFile(page, example);
  await runToEnd(page);
  const before = await boxText(page);
  const goTo = (link) => page.evaluate((l) => { location.href = l; }, link);
  await goTo(linkOf(example, ["--steps", "3"]));
  await page.waitForFunction(() => document.getElementById("askDialog").open);
  await page.click("#askCancel");
  expect((await boxText(page)) === before, "a link declined over unsaved work changes nothing");
  let count = await linksOpened(page);
  await goTo(linkOf(example, ["--steps", "3"]));
  await page.waitForFunction(() => document.getElementById("askDialog").open);
  if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, "page-link-ask.png") });
  await page.click("#askDiscard");
  await opened(page, count);
  expect((await page.$eval("#iterationLabel", (e) => e.textContent)) === "3", "a link with pass=3 shows pass 3");
  expect(asPrinted(await boxText(page)) === cliRun(example, ["--steps", "3"]).out, "and the box holds korvel-cli's report of three steps");
  expect(await page.$eval('input[name="mode"][value="step"]', (r) => r.checked), "in the step mode");
  await press(page, "F8");
  expect(asPrinted(await boxText(page)) === cliRun(example, ["--steps", "4"]).out, "and F8 goes on to the fourth");

  // "Поделиться" makes the link korvel-cli makes of the same run.
  await page.click("#share");
  await page.waitForFunction(() => document.body.dataset.sharedLink !== undefined);
  expect((await page.evaluate(() => document.body.dataset.sharedLink)) === linkOf(example, ["--steps", "4"]),
    "«Поделиться» gives korvel-cli's link of the same run");
  // (The status line itself may be showing the name of the number at the caret.)
  // eslint-disable-next-line no-undef -- the page's own state, read in the page
  const said = await page.evaluate(() => notice);
  expect(said.startsWith("Ссылка на сеть"), `and says so in the status line: ${said}`);
  if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, "page-share.png") });

  // A damaged link says so in words and overwrites nothing.
  const shown = await boxText(page);
  count = await linksOpened(page);
  const good = linkOf(example, []);
  const cut = good.replace(/pack=([^&]*)/, (all, data) => "pack=" + data.slice(0, -5));
  for (const damaged of [cut, good.replace("v=1", "v=9"), good + "&pass=x"]) {
    await goTo(damaged);
    await page.waitForFunction(() => document.getElementById("messageBox").open);
    const message = await page.$eval("#messageText", (e) => e.textContent);
    expect(/^Ссылка (повреждена|сделана более новой версией)/.test(message) && message.includes("Ничего не изменено"),
      `a damaged link is told in words: ${message}`);
    await page.$eval("#messageBox", (d) => d.close());
    expect((await boxText(page)) === shown && (await linksOpened(page)) === count, "and the box stays as it was");
  }
  await page.close();
}

// ---- exercises to order: the page's dialog gives korvel-cli --generate's text ---------
// (--only exercise runs this part alone)

if (!only || only.test("exercise")) {
  currentRun = "exercises";
  const page = await freshPage();
  const orders = [
    { nodes: 5, arcs: 8, seed: 1, minSteps: 0, cycle: false, end: "", maxPasses: 0 },
    { nodes: 6, arcs: 12, seed: 9, minSteps: 0, cycle: true, end: "", maxPasses: 0 },
    { nodes: 8, arcs: 20, seed: 4, minSteps: 4, cycle: false, end: "no-step", maxPasses: 0 },
    { nodes: 5, arcs: 9, seed: 2, minSteps: 0, cycle: false, end: "resource", maxPasses: 8 },
    { nodes: 50, arcs: 150, seed: 11, minSteps: 2, cycle: false, end: "", maxPasses: 0 },
  ];
  const fillOrder = (order) => page.evaluate((o) => {
    for (const [id, value] of [["exerciseNodes", o.nodes], ["exerciseArcs", o.arcs], ["exerciseSeed", o.seed],
      ["exerciseMinSteps", o.minSteps], ["exerciseMaxPasses", o.maxPasses]]) document.getElementById(id).value = String(value);
    document.getElementById("exerciseCycle").checked = o.cycle;
    document.getElementById("exerciseEnd").value = o.end;
  }, order);
  const exercises = () => page.evaluate(() => Number(document.body.dataset.exercises || 0));
  for (const order of orders) {
    const options = ["--generate", "--nodes", order.nodes, "--arcs", order.arcs, "--seed", order.seed,
      "--min-steps", order.minSteps, ...(order.cycle ? ["--cycle"] : []), ...(order.end ? ["--end", order.end] : []),
      ...(order.maxPasses ? ["--max-passes", order.maxPasses] : [])].map(String);
    const expected = spawnSync(cli, options, { encoding: "utf8" }).stdout;
    const before = await exercises(page);
    await page.click("#newExercise");
    await fillOrder(order);
    if (args.screenshots && order === orders[2]) await page.screenshot({ path: path.join(args.screenshots, "page-exercise.png") });
    await page.click("#exerciseOk");
    // A run of the last one is unsaved work: asked, and answered to go on.
    if (await page.evaluate(() => document.getElementById("askDialog").open)) await page.click("#askDiscard");
    await page.waitForFunction((n) => Number(document.body.dataset.exercises || 0) > n, { timeout: 60000 }, before);
    expect(asPrinted(await boxText(page)) === expected, `the page's exercise ${options.join(" ")} is korvel-cli's`);
    expect(await page.evaluate(() => session.hasNetwork()), "and it is read");
    await page.click('input[name="mode"][value="toEnd"]');
    await runToEnd(page);
  }
  expect(await page.$eval("#exerciseSeed", (e) => e.value) === "12", "the next order starts one seed on");
  // An order that cannot be met is told in the dialog, and the box stays.
  const shown = await boxText(page);
  await page.click("#newExercise");
  await fillOrder({ nodes: 3, arcs: 2, seed: 1, minSteps: 0, cycle: true, end: "", maxPasses: 0 });
  await page.click("#exerciseOk");
  const message = await page.$eval("#exerciseMessage", (e) => e.textContent);
  expect(message.startsWith("Заказ не выполнен") && (await page.$eval("#exerciseDialog", (d) => d.open)),
    `an order that cannot be met is told in the dialog: ${message}`);
  await page.click("#exerciseCancel");
  expect((await boxText(page)) === shown && !(await page.$eval("#exerciseDialog", (d) => d.open)), "and the box stays as it was");
  await page.close();
}

// ---- the handout: "Печать" prints the core's document, korvel-cli's --handout -----

if (!only || only.test("handout")) {
  const page = await freshPage();
  currentRun = "the handout";
  // The browser's print stopped where it starts: what the element holds then.
  await page.evaluate(() => {
    window.print = () => {
      const holder = document.getElementById("handoutPrint");
      window.printed = { text: holder.textContent, kind: holder.dataset.kind, svgs: holder.querySelectorAll("svg").length,
        printing: document.body.classList.contains("printingHandout"), title: document.title };
    };
  });
  const words = (text) => text.split(/\s+/).filter(Boolean).join(" ");
  const pdfLines = (pdf) => spawnSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8", maxBuffer: 1 << 28 }).stdout;
  const havePdftotext = spawnSync("pdftotext", ["-v"]).status === 0;
  const printHandout = async (kind, title, marked) => {
    const before = await page.evaluate(() => Number(document.body.dataset.handoutPrints || 0));
    await page.click("#print");
    await page.waitForSelector("#handoutDialog[open]");
    await page.select("#handoutKind", kind);
    await page.$eval("#handoutTitle", (e, t) => { e.value = t; }, title);
    await page.$eval("#handoutMarked", (e, m) => { e.value = m; }, marked);
    await page.click("#handoutPrintButton");
    await page.waitForFunction((n) => Number(document.body.dataset.handoutPrints || 0) > n, {}, before);
    return page.evaluate(() => window.printed);
  };
  for (const sample of ["example.txt", "cycle.txt", "gains-50-150-1.txt"]) {
    const file = path.resolve(netsDir, sample);
    await openFile(page, file);
    // The box's report after a run is no part of the network the handout reads.
    if (sample === "example.txt") {
      await page.click('input[name="mode"][value="toEnd"]');
      await runToEnd(page);
      expect((await boxText(page)).includes("Итог:  "), "example.txt ran to the end before the print");
    }
    const titleBefore = await page.title();
    const printed = await printHandout("key", sample, "2");
    // Every line of korvel-cli's report and check, each pass told, as --handout writes them.
    const report = cliRun(file, ["--check", "--explain"]);
    const arcs = Number(fs.readFileSync(file, "utf8").split("\n")[0].trim().split(/\s+/)[1]);
    const lines = report.out.split("\n").slice(1 + arcs).filter((l) => l.trim() !== "");
    const missing = lines.filter((l) => !printed.text.includes(l));
    expect(printed.printing && printed.kind === "key" && printed.title === sample,
      `${sample}: the print shows the handout alone, titled: ${JSON.stringify({ ...printed, text: undefined })}`);
    expect(missing.length === 0, `${sample}: the printed handout lacks report lines: ${missing.slice(0, 2).join(" | ").slice(0, 200)}`);
    const told = [...report.err.matchAll(/^Итерация \d+\. (.*)$/gm)].map((m) => m[1]);
    expect(told.length > 0 && told.every((t) => words(printed.text).includes(words(t))), `${sample}: every pass's explanation is printed`);
    const cliHtml = path.join(downloads, `handout-${sample}.html`);
    spawnSync(cli, ["--handout", cliHtml, "--mark-passes", "2", file], { env: { ...process.env, LC_ALL: "C.UTF-8" } });
    const cliText = await page.evaluate((html) => new DOMParser().parseFromString(html, "text/html").body.textContent,
      fs.readFileSync(cliHtml, "utf8"));
    expect(cliText === printed.text, `${sample}: the page prints korvel-cli's --handout document`);
    // The browser's "Save as PDF" of the print: the page's controls gone, no report line broken.
    if (havePdftotext && sample !== "cycle.txt") {
      const pdf = path.join(downloads, `handout-${sample}.pdf`);
      await page.emulateMediaType("print");
      await page.pdf({ path: pdf, preferCSSPageSize: true });
      await page.emulateMediaType(null);
      const pdfText = pdfLines(pdf);
      const pdfRows = pdfText.split("\n").map(words);
      const broken = lines.filter((l) => !pdfRows.some((row) => row.includes(words(l))));
      expect(broken.length === 0, `${sample}: the browser's PDF breaks report lines: ${broken.slice(0, 1).join("").slice(0, 160)}`);
      expect(!pdfText.includes("Продолжить") && !pdfText.includes("Сравнить с ЛП"), `${sample}: the PDF holds none of the page's controls`);
      if (args.screenshots && sample === "example.txt")
        spawnSync("pdftoppm", ["-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, path.join(args.screenshots, "handout-page")]);
    }
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    expect(await page.evaluate((title) => !document.body.classList.contains("printingHandout") &&
      document.getElementById("handoutPrint").childElementCount === 0 && document.title === title, titleBefore),
    `${sample}: after the print the page is itself again`);
  }
  // The exercise: the network and the table to fill in, no flow of the solution.
  const example = path.resolve(netsDir, "example.txt");
  await openFile(page, example);
  const exercise = await printHandout("exercise", "Задача 1", "");
  const finalRows = cliRun(example, []).out.split("\n").filter((l) => /^\d/.test(l) && l.includes(".")).slice(-2);
  expect(exercise.kind === "exercise" && exercise.title === "Задача 1" && exercise.svgs === 1 &&
    !exercise.text.includes("Поток по дугам") && !exercise.text.includes("Метки-дуги") &&
    finalRows.every((row) => !exercise.text.includes(row)), `the exercise holds no solution: ${exercise.text.slice(0, 300)}`);
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  // Ctrl+P asks as "Печать" does; the browser's own print (its menu) gets the answer key.
  await page.keyboard.down("Control");
  await page.keyboard.press("p");
  await page.keyboard.up("Control");
  expect(await page.$eval("#handoutDialog", (d) => d.open), "Ctrl+P opens the handout's dialog");
  await page.click("#handoutCancel");
  const ownPrint = await page.evaluate(() => {
    window.dispatchEvent(new Event("beforeprint"));
    const holder = document.getElementById("handoutPrint");
    const said = { kind: holder.dataset.kind, text: holder.textContent };
    window.dispatchEvent(new Event("afterprint"));
    return said;
  });
  expect(ownPrint.kind === "key" && ownPrint.text.includes("Итог:  "), "the browser's own print gets the answer key");
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

// ---- the analysts' forms: a CSV list opens as the network text it stands for ----

if (!only || only.test("forms")) {
  const page = await freshPage();
  currentRun = "a CSV arc list";
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-forms-"));
  const csv = path.join(dir, "plants.csv");
  fs.writeFileSync(csv, "# source=Plant sink=Town resource=10\nfrom;to;capacity;price;gain\n" +
    "Plant;Hub;8;2;0.9\nHub;Town;6;1.5;0.8\nPlant;Town;3;5;1\n");
  await openFile(page, csv);
  const text = await page.$eval("#reportEdit", (e) => e.value);
  const converted = cliRun(csv, ["--format", "--to", "text"]).out.trimEnd();
  expect(text.startsWith(converted), `the box holds korvel-cli's text of the list:\n${text}\nnot\n${converted}`);
  await page.click('input[name="mode"][value="toEnd"]');
  await runToEnd(page);
  await page.click("#tableTab");
  const ends = await page.$$eval("#arcTable tbody tr", (rows) => rows.map((tr) => tr.cells[1].textContent));
  expect(ends.join() === "Plant → Hub,Hub → Town,Plant → Town", `the table names the arcs' ends: ${ends}`);
  const titles = await page.$$eval("#picture svg title", (t) => t.map((e) => e.textContent).join("\n"));
  expect(titles.includes("Plant"), `the picture names the nodes:\n${titles}`);
  // A refused list is told with its line and field; the box keeps its network.
  const bad = path.join(dir, "bad.csv");
  fs.writeFileSync(bad, "from,to,capacity,price,gain\na,b,1,-1,1\n");
  await openFile(page, bad);
  const said = await page.evaluate(() => document.body.innerText);
  expect(said.includes("Строка 2, поле «price»"), "the refusal names the line and the field");
  expect((await page.$eval("#reportEdit", (e) => e.value)).startsWith(converted), "a refused list changes nothing");
  fs.rmSync(dir, { recursive: true });
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

if (!only || only.test("ends")) {
  const page = await freshPage();
  currentRun = "a CSV list without its ends";
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "korvel-ends-"));
  const csv = path.join(dir, "plants.csv");
  fs.writeFileSync(csv, "from,to,capacity,price,gain\nPlant,Hub,8,2,0.9\nHub,Town,6,1.5,0.8\nPlant,Town,3,5,1\n");
  // The question comes in place of a notice: the list is chosen, and the dialog awaited.
  const choose = async () => {
    await page.$eval("#file", (input) => { input.value = ""; });
    await (await page.$("#file")).uploadFile(csv);
    await page.waitForFunction(() => document.getElementById("endsDialog").open, { timeout: 10000 });
  };
  const shown = await boxText(page);
  await choose();
  const words = await page.$eval("#endsDialog", (d) => d.innerText);
  if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, "page-ends.png") });
  expect(words.includes("Источник, сток и ресурс") && words.includes("# source=… sink=… resource=…") &&
    words.includes("Ресурс:"), `the page asks in the window's words:\n${words}`);
  await page.click("#endsCancel");
  expect((await boxText(page)) === shown, "Cancel leaves the box as it was");
  // A wrong answer is refused by the question's field; a right one opens the list.
  for (const [resource, right] of [["-1", false], ["10", true]]) {
    await choose();
    const before = await notices(page);
    await page.evaluate((r) => {
      document.getElementById("endsSource").value = "Plant";
      document.getElementById("endsSink").value = " Town ";
      document.getElementById("endsResource").value = r;
    }, resource);
    await page.click("#endsOk");
    await page.waitForFunction((n) => Number(document.body.dataset.notices) > n, {}, before);
    if (!right) {
      const said = await page.evaluate(() => document.body.innerText);
      expect(said.includes("«Ресурс»"), "a wrong resource is refused by the question's field");
      continue;
    }
    const converted = cliRun(csv, ["--format", "--to", "text", "--source", "Plant", "--sink", "Town",
      "--resource", "10"]).out.trimEnd();
    const text = await page.$eval("#reportEdit", (e) => e.value);
    expect(converted !== "" && text.startsWith(converted), `the answered list opens as korvel-cli's text:\n${text}\nnot\n${converted}`);
  }
  fs.rmSync(dir, { recursive: true });
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
fs.rmSync(downloads, { recursive: true, force: true });

for (const f of failures.slice(0, 20)) console.log("failed: " + f);
console.log(`byte identity: ${identical} of ${compared} runs of ${nets.length} networks identical to korvel-cli (${presses} presses); pictures ${identicalPictures} of ${pictures} identical to its SVG`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
