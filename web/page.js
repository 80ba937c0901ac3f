// Korvel's page: the window's controls over the core compiled to WebAssembly.
// Everything shown here comes from the binding (web/korvel_web.cpp); this
// script only passes the user's commands on and puts the answers on the page.
"use strict";

const $ = (id) => document.getElementById(id);
const memo = $("Memo1");
const storageKey = "korvel.network";
// About a frame, as the window's slices: long enough for many passes, short enough to stay live.
const sliceMilliseconds = 16;

let korvel = null;   // the module
let session = null;  // the window's Program with its text box and controls
let running = false; // a run to the end is under way, slice by slice
let fileName = "";   // the file last opened, for the title and Save as
let typed = false;   // typed changes not saved
let refusal = "";    // why the last text was refused, until the next command
let chosenPass = -1; // the pass the timeline shows, -1 for the latest
let notices = 0;     // how many times the page was brought up to date
let runStarted = 0;  // when the run to the end under way began
let cleared = { fileName: "", typed: false };  // what Clear took, for Ctrl+Z

// ---- the page's language -------------------------------------------------------

const languageKey = "korvel.language";

// The language chosen with the switch, else the browser's: Russian for a browser
// that puts Russian first, English otherwise.
function initialLanguage() {
  let chosen = null;
  try {
    chosen = localStorage.getItem(languageKey);
  } catch (e) {
    chosen = null;
  }
  if (chosen === "ru" || chosen === "en") return chosen;
  const preferred = (navigator.languages && navigator.languages[0]) || navigator.language || "ru";
  return preferred.toLowerCase().startsWith("ru") ? "ru" : "en";
}
let language = initialLanguage();

// A text of the page's own in the page's language, its %1, %2… filled in order.
function tr(russian, ...args) {
  const text = language === "en" && englishTexts[russian] !== undefined ? englishTexts[russian] : russian;
  return args.reduce((t, a, i) => t.replace("%" + (i + 1), a), text);
}

// The marked texts of index.html, kept in Russian as written there.
const marked = {
  text: Array.from(document.querySelectorAll("[data-tr]"), (e) => [e, e.textContent]),
  title: Array.from(document.querySelectorAll("[data-tr-title]"), (e) => [e, e.title]),
  label: Array.from(document.querySelectorAll("[data-tr-label]"), (e) => [e, e.getAttribute("aria-label")]),
};

function applyLanguage() {
  document.documentElement.lang = language;
  $("language").value = language;
  for (const [e, russian] of marked.text) e.textContent = tr(russian);
  for (const [e, russian] of marked.title) e.title = tr(russian);
  for (const [e, russian] of marked.label) e.setAttribute("aria-label", tr(russian));
  // The core's own texts (report, status, verdict, timeline) have one language
  // today; a binding that offers another takes the page's from here.
  if (session && typeof session.setLanguage === "function") session.setLanguage(language);
  if (session) showWindowWords();
}

// The window's English words for what the core draws and names (the picture, the
// timeline, the statuses): words-en.json, made by scripts/web.sh from the window's
// catalogue, fetched once.
let windowWords = null;
async function showWindowWords() {
  session.clearWords();
  if (language === "en" && !windowWords) {
    try {
      windowWords = await (await fetch("words-en.json")).json();
    } catch (e) {
      windowWords = {};  // these stay in Russian
    }
  }
  if (language === "en") {
    for (const [context, words] of Object.entries(windowWords))
      for (const [written, shown] of Object.entries(words)) session.addWord(context, written, shown);
  }
  refresh();
}

// The core's status as the window shows it.
function statusCaption(status) {
  const words = language === "en" && windowWords && windowWords.ControlColumn;
  return (words && words[status]) || status;
}

// ---- the text box ----------------------------------------------------------

// The box's lines as the window's editor shows them: no line end after the last.
function boxText() {
  const text = session.text();
  return text.endsWith("\n") ? text.slice(0, -1) : text;
}

function lineStart(text, line) {
  let at = 0;
  for (let i = 0; i < line; ++i) {
    const next = text.indexOf("\n", at);
    if (next < 0) return text.length;
    at = next + 1;
  }
  return at;
}

function lineOfOffset(text, offset) {
  let line = 0;
  for (let at = text.indexOf("\n"); at >= 0 && at < offset; at = text.indexOf("\n", at + 1)) ++line;
  return line;
}

// Puts the caret on a line and scrolls the box to it.
function showLine(line, select) {
  const text = memo.value;
  const start = lineStart(text, line);
  let end = text.indexOf("\n", start);
  if (end < 0) end = text.length;
  memo.focus();
  memo.setSelectionRange(start, select ? end : start);
  // Chrome scrolls a textarea to its caret when the focus comes back.
  memo.blur();
  memo.focus();
}

// The scroll waits for the next frame: reading the height now would lay the
// whole text out at once, which the frame does anyway.
function moveCaretToEnd() {
  memo.setSelectionRange(memo.value.length, memo.value.length);
  requestAnimationFrame(() => { memo.scrollTop = memo.scrollHeight; });
}

memo.addEventListener("input", () => {
  // The editor is the box: the program sees every line the user typed.
  session.setText(memo.value);
  typed = true;
  showTitle();
  remember();
});

memo.addEventListener("click", () => {
  const line = lineOfOffset(memo.value, memo.selectionStart);
  const pass = session.passAt(line);
  if (pass >= 0) choosePass(pass, false);
});

// ---- bringing the page up to date -------------------------------------------

function showTitle() {
  document.title = (fileName ? fileName + (typed ? "*" : "") + " — " : "") + "Korvel";
}

function precisionText() {
  const name = (precise) => (precise ? tr("двойная") : tr("одинарная"));
  let text = tr("Точность: %1", name(session.doublePrecision()));
  if (session.doubleRequested() !== session.doublePrecision())
    text += tr(" (%1 — со следующего чтения сети)", name(session.doubleRequested()));
  return text;
}

function fillRows(body, rows, marked) {
  const html = rows.map((cells, i) => {
    const cls = marked && marked(i) ? ' class="marked"' : "";
    return "<tr" + cls + ">" + cells.map((c) => "<td>" + escapeHtml(c) + "</td>").join("") + "</tr>";
  });
  body.innerHTML = html.join("");
}

function escapeHtml(text) {
  return text.replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
}

// "показан проход 18 из 22" while the timeline or a click in the report shows
// a pass other than the current one.
function showPassOnView() {
  const label = $("passOnView");
  label.hidden = chosenPass < 0;
  if (chosenPass >= 0) label.textContent = tr("показан проход %1 из %2", chosenPass, session.iteration());
}

function showTimeline() {
  const timeline = JSON.parse(session.timeline());
  const list = $("passTimeline");
  const latest = timeline.first + timeline.passes.length - 1;
  if (chosenPass > latest || chosenPass < timeline.first) chosenPass = -1;
  const chosen = chosenPass < 0 ? latest : chosenPass;
  list.innerHTML = timeline.passes
    .map((caption, i) => {
      const pass = timeline.first + i;
      return '<li data-pass="' + pass + '"' + (pass === chosen ? ' class="chosen"' : "") + ">" +
        escapeHtml(caption) + "</li>";
    })
    .join("");
  const item = list.querySelector("li.chosen");
  if (item) requestAnimationFrame(() => item.scrollIntoView({ block: "nearest" }));
}

function showTable() {
  const table = JSON.parse(session.table(chosenPass));
  fillRows($("arcTable").tBodies[0], table.arcs, (i) => table.arcs[i][7] === "неопт.");
  fillRows($("nodeTable").tBodies[0], table.nodes);
  sortTable($("arcTable"));
  sortTable($("nodeTable"));
}

function showComparison() {
  const dialog = $("compareDialog");
  if (!dialog.open) return;
  const c = JSON.parse(session.comparison());
  $("compareVerdict").textContent = c.verdict.join("\n");
  for (const [id, rows] of [["compareTotals", c.totals], ["compareArcs", c.arcs], ["compareNodes", c.nodes]])
    fillRows($(id).tBodies[0], rows.map((r) => r.cells), (i) => rows[i].marked);
}

// The picture of the chosen pass, drawn by the core as SVG; only while its tab is shown.
function showPicture() {
  const picture = $("picture");
  if (picture.hidden) return;
  try {
    picture.innerHTML = session.pictureSvg(chosenPass);
  } catch (e) {
    // A fault inside the layout must not take the rest of the page with it.
    picture.textContent = tr("Рисунок не построен: %1", e.message);
  }
}

function showVerdict() {
  const verdict = JSON.parse(session.verdict());
  const failed = verdict.ended && !verdict.optimal;
  let said = verdict.ended ? verdict.text : "";
  if (failed) said += tr(". Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.");
  const line = $("statusLine");
  line.textContent = refusal || said;
  line.classList.toggle("warning", refusal !== "" || failed);
  $("repeatPrecise").hidden = !(failed && verdict.precisionMayHelp);
}

function refresh() {
  ++notices;
  memo.value = boxText();
  $("Label3").textContent = session.counter();
  $("Label1").textContent = statusCaption(session.status());
  $("backButton").disabled = !session.canGoBack();
  $("Button5").disabled = !session.checkEnabled();
  $("Button2").textContent = running ? tr("Стоп") : tr("Продолжить");
  $("Button2").title = running ? tr("Остановить расчет (Esc)") : tr("Продолжить (F8)");
  $("precisionLabel").textContent = precisionText();
  showTimeline();
  showTable();
  showPicture();
  showPassOnView();
  showVerdict();
  showComparison();
  showTitle();
  remember();
  document.body.dataset.notices = String(notices);
}

// The last network stays in the browser, so that a reload keeps typed work.
function remember() {
  try {
    localStorage.setItem(storageKey, JSON.stringify({ text: session.typedText(), name: fileName }));
  } catch (e) {
    // A browser that keeps nothing (private mode, storage full) loses only this.
  }
}

// ---- commands ------------------------------------------------------------

function beginCommand() {
  refusal = "";
}

function showRejection(result, atStart) {
  if (result.ok) {
    if (atStart) showLine(0, false);
    return;
  }
  refusal = result.message;
  showVerdict();
  if (result.line >= 0) showLine(result.line, true);
  $("messageText").textContent = result.message;
  const box = $("messageBox");
  if (!box.open) box.show();
}

function stopRun() {
  if (!running) return;
  running = false;
  refresh();
}

// While a run goes on, the counter and the status follow every slice and the
// box a few times a second; the rest of the page follows when the run stops.
const boxMilliseconds = 250;
let boxShown = 0;

function runSlice() {
  if (!running) return;
  const goOn = session.runSlice(sliceMilliseconds);
  if (!goOn) running = false;
  if (running) {
    $("Label3").textContent = session.counter();
    $("Label1").textContent = statusCaption(session.status());
    if (performance.now() - boxShown >= boxMilliseconds) {
      memo.value = boxText();
      moveCaretToEnd();
      boxShown = performance.now();
    }
  } else {
    refresh();
    moveCaretToEnd();
  }
  if (running) {
    setTimeout(runSlice, 0);
  } else {
    // For the tests and the benchmark: runs ended, and how long the last took.
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
    document.body.dataset.runMilliseconds = String(performance.now() - runStarted);
    document.body.dataset.runStarted = String(runStarted);
  }
}

const commands = {
  clear() {
    stopRun();
    beginCommand();
    cleared = { fileName, typed };
    session.clear();
    fileName = "";
    typed = false;
    chosenPass = -1;
    refresh();
  },
  continuePress() {
    if (running) {
      stopRun();
      return;
    }
    beginCommand();
    if (!session.hasNetwork()) {
      // Nothing read: the key would do nothing, so say what would.
      refusal = tr("Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст");
      showVerdict();
      $("Button3").focus();
      return;
    }
    chosenPass = -1;
    if ($("RadioGroup1").querySelector("input:checked").value !== "toEnd") {
      session.continuePress();
      refresh();
      moveCaretToEnd();
      return;
    }
    running = true;
    runStarted = performance.now();
    boxShown = runStarted;
    $("Button2").textContent = tr("Стоп");
    $("Button2").title = tr("Остановить расчет (Esc)");
    runSlice();
  },
  repeat() {
    stopRun();
    beginCommand();
    chosenPass = -1;
    const result = JSON.parse(session.repeat());
    refresh();
    memo.focus();
    showRejection(result, false);
  },
  check() {
    if (session.checkEnabled() === false) return;
    beginCommand();
    session.check();
    refresh();
    moveCaretToEnd();
  },
  undoClear() {
    stopRun();
    beginCommand();
    session.undoClear();
    // The file and the typing as Clear found them.
    ({ fileName, typed } = cleared);
    refresh();
  },
  back() {
    stopRun();
    if (!session.canGoBack()) return;
    chosenPass = -1;
    session.back();
    refresh();
  },
  compare() {
    const dialog = $("compareDialog");
    if (!dialog.open) dialog.show();
    showComparison();
  },
  open() {
    $("file").value = "";
    $("file").click();
  },
  saveAs() {
    const report = session.typedText() !== session.text();
    let name;
    if (!fileName) name = report ? tr("отчет.txt") : tr("сеть.txt");
    else name = report ? fileName.replace(/\.[^.]*$/, "") + tr("-отчет.txt") : fileName;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([memo.value], { type: "text/plain;charset=utf-8" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    typed = false;
    showTitle();
  },
};

// A file's bytes go through the core's own loader (UTF-8, UTF-16, Windows-1251).
function openBytes(name, bytes) {
  stopRun();
  beginCommand();
  chosenPass = -1;
  const fs = korvel.FS;
  const base = name.replace(/[\/\\]/g, "_") || tr("сеть.txt");
  try { fs.unlink("/files/" + base); } catch (e) { /* not there yet */ }
  fs.writeFile("/files/" + base, bytes);
  const before = notices;
  const result = JSON.parse(session.open(base));
  fs.unlink("/files/" + base);
  refresh();
  if (session.lineCount() > 0 || notices !== before) {
    fileName = base;
    typed = false;
    showTitle();
    remember();
  }
  memo.focus();
  if (result.ok) showLine(0, false);
  showRejection(result, false);
}

async function openFile(file) {
  openBytes(file.name, new Uint8Array(await file.arrayBuffer()));
}

// ---- the results table: columns sort by their numbers --------------------------

function sortKey(text) {
  const number = parseFloat(text.replace(/^[^-\d.]*/, ""));
  return Number.isNaN(number) ? text : number;
}

function sortTable(table) {
  const column = Number(table.dataset.sortColumn || 0);
  const down = table.dataset.sortDown === "true";
  const body = table.tBodies[0];
  const rows = Array.from(body.rows);
  rows.sort((a, b) => {
    const x = sortKey(a.cells[column].textContent), y = sortKey(b.cells[column].textContent);
    const order = typeof x === "number" && typeof y === "number" ? x - y : String(x).localeCompare(String(y));
    return down ? -order : order;
  });
  for (const row of rows) body.appendChild(row);
}

for (const table of [$("arcTable"), $("nodeTable")]) {
  table.tHead.addEventListener("click", (event) => {
    const th = event.target.closest("th");
    if (!th) return;
    const column = th.cellIndex;
    table.dataset.sortDown = String(Number(table.dataset.sortColumn || 0) === column && table.dataset.sortDown !== "true");
    table.dataset.sortColumn = String(column);
    sortTable(table);
  });
}

// ---- the timeline ----------------------------------------------------------

function choosePass(pass, scroll) {
  const timeline = JSON.parse(session.timeline());
  const latest = timeline.first + timeline.passes.length - 1;
  if (pass > latest) pass = latest;
  chosenPass = pass === latest ? -1 : pass;
  showTimeline();
  showTable();
  showPicture();
  showPassOnView();
  if (scroll) {
    const line = session.passLine(pass);
    if (line >= 0) showLine(line, false);
  }
}

$("passOnView").addEventListener("click", () => choosePass(Number.MAX_SAFE_INTEGER, true));
$("passTimeline").addEventListener("click", (event) => {
  const item = event.target.closest("li");
  if (item) choosePass(Number(item.dataset.pass), true);
});

for (const [tab, shown, hidden] of [["tableTab", "table", "picture"], ["pictureTab", "picture", "table"]]) {
  $(tab).addEventListener("click", () => {
    $(shown).hidden = false;
    $(hidden).hidden = true;
    $("tableTab").classList.toggle("chosen", shown === "table");
    $("pictureTab").classList.toggle("chosen", shown === "picture");
    showPicture();
  });
}

// ---- controls and keys -------------------------------------------------------

$("Button1").addEventListener("click", commands.clear);
$("Button2").addEventListener("click", commands.continuePress);
$("Button3").addEventListener("click", commands.repeat);
$("Button5").addEventListener("click", commands.check);
$("backButton").addEventListener("click", commands.back);
$("compare").addEventListener("click", commands.compare);
$("open").addEventListener("click", commands.open);
$("saveAs").addEventListener("click", commands.saveAs);
$("file").addEventListener("change", () => {
  const file = $("file").files[0];
  if (file) openFile(file);
});
$("CheckBox1").addEventListener("change", () => session.setIntermediate($("CheckBox1").checked));
for (const radio of document.querySelectorAll('input[name="mode"]'))
  radio.addEventListener("change", () => session.setStepMode(radio.value === "step"));
$("precise").addEventListener("change", () => {
  session.setDoublePrecision($("precise").checked);
  refresh();
});
$("repeatPrecise").addEventListener("click", () => {
  stopRun();
  beginCommand();
  chosenPass = -1;
  $("precise").checked = true;
  const result = JSON.parse(session.repeatInDouble());
  refresh();
  moveCaretToEnd();
  showRejection(result, false);
});
$("samples").addEventListener("change", async () => {
  const name = $("samples").value;
  if (!name) return;
  const response = await fetch("samples/" + encodeURIComponent(name));
  openBytes(name, new Uint8Array(await response.arrayBuffer()));
  $("samples").value = "";
});

// The browser's own keys (F5, Ctrl+O, Ctrl+S…) belong to the page while it has the focus.
document.addEventListener(
  "keydown",
  (event) => {
    if (!session) return;
    const ctrl = event.ctrlKey || event.metaKey;
    let command = null;
    if (event.key === "F8" && event.shiftKey) command = commands.back;
    else if (event.key === "F8") command = commands.continuePress;
    else if (event.key === "F5") command = commands.repeat;
    else if (event.key === "F9") command = commands.check;
    else if (event.key === "F10") command = commands.compare;
    else if (event.key === "F6") command = () => choosePass(Number.MAX_SAFE_INTEGER, true);
    else if (ctrl && !event.shiftKey && (event.key === "o" || event.key === "O" || event.code === "KeyO")) command = commands.open;
    else if (ctrl && !event.shiftKey && (event.key === "s" || event.key === "S" || event.code === "KeyS")) command = commands.saveAs;
    else if (event.key === "Escape" && running) command = stopRun;
    // Ctrl+Z brings back what Clear took, while it can; otherwise it is the box's own undo.
    else if (ctrl && !event.shiftKey && (event.key === "z" || event.key === "Z" || event.code === "KeyZ") &&
             session.canUndoClear()) command = commands.undoClear;
    if (!command) return;
    event.preventDefault();
    event.stopPropagation();
    command();
  },
  true,
);

// A file dropped anywhere on the page is opened.
document.addEventListener("dragover", (event) => {
  if (!event.dataTransfer.types.includes("Files")) return;
  event.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", (event) => {
  document.body.classList.remove("dropping");
  const file = event.dataTransfer.files[0];
  if (!file) return;
  event.preventDefault();
  openFile(file);
});

$("language").addEventListener("change", () => {
  language = $("language").value;
  try {
    localStorage.setItem(languageKey, language);
  } catch (e) {
    // Not kept: the next load follows the browser again.
  }
  applyLanguage();
});

// ---- start -------------------------------------------------------------------

applyLanguage();

async function start() {
  korvel = await createKorvel();
  korvel.FS.mkdir("/files");
  korvel.FS.chdir("/files");
  session = new korvel.Session();
  session.setIntermediate($("CheckBox1").checked);
  session.setStepMode($("RadioGroup1").querySelector("input:checked").value === "step");
  session.setDoublePrecision($("precise").checked);
  let kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(storageKey) || "null");
  } catch (e) {
    kept = null;
  }
  if (kept && kept.text) {
    fileName = kept.name || "";
    const result = JSON.parse(session.openText(kept.text));
    refresh();
    if (!result.ok) showRejection(result, false);
  } else {
    refresh();
  }
  // The core's words in the page's language, once the kept network is read (a
  // refresh before would keep an empty box in its place).
  applyLanguage();
  memo.focus();
  fetch("samples/index.json")
    .then((r) => r.json())
    .then((names) => {
      for (const name of names) $("samples").add(new Option(name, name));
    })
    .catch(() => {});
  document.body.dataset.readyMilliseconds = String(performance.now());
  document.body.dataset.ready = "true";
}

start();
