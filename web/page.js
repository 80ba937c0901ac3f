// Korvel's page: the window's controls over the core compiled to WebAssembly.
// Everything shown here comes from the binding (web/korvel_web.cpp); this
// script only passes the user's commands on and puts the answers on the page.
"use strict";

const $ = (id) => document.getElementById(id);
const memo = $("reportEdit");
const storageKey = "korvel.network";
// About a frame, as the window's slices: long enough for many passes, short enough to stay live.
const sliceMilliseconds = 16;

let korvel = null;   // the module
let session = null;  // the window's Program with its text box and controls
let running = false; // a run to the end is under way, slice by slice
let refusal = "";    // why the last text was refused, until the next command or the text reads
let notice = "";     // what the last command did besides its work (the text read again), until the next
let chosenPass = -1; // the pass the timeline shows, -1 for the latest
let notices = 0;     // how many times the page was brought up to date
let runStarted = 0;  // when the run to the end under way began

// ---- the page's language -------------------------------------------------------

const languageKey = "korvel.language";

// The language chosen with the switch, else the browser's: Russian for a browser
// that puts Russian first, English otherwise.
function initialLanguage() {
  let chosen;
  try {
    chosen = localStorage.getItem(languageKey);
  } catch {
    chosen = null;
  }
  if (chosen === "ru" || chosen === "en") return chosen;
  const preferred = (navigator.languages && navigator.languages[0]) || navigator.language || "ru";
  return preferred.toLowerCase().startsWith("ru") ? "ru" : "en";
}
let language = initialLanguage();

// The report's language: the one chosen in «Отчет», kept over reloads (a person
// reading an English page may still want the report the course's materials show
// in Russian); without a choice, the page's, whichever that becomes.
const reportLanguageKey = "korvel.reportLanguage";
function chosenReportLanguage() {
  try {
    const chosen = localStorage.getItem(reportLanguageKey);
    return chosen === "ru" || chosen === "en" ? chosen : null;
  } catch {
    return null;
  }
}
let reportChoice = chosenReportLanguage();
const reportLanguage = () => reportChoice || language;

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
  memo.placeholder = tr(formatHint);
  $("reportLanguage").value = reportLanguage();
  // The core's messages, verdict, comparison and status in the page's language;
  // the report in its own.
  if (session) session.setLanguage(language);
  if (session) session.setReportLanguage(reportLanguage());
  if (session) showWindowWords();
}

// The window's English words for what the core draws and names (the picture, the
// statuses): words-en.json, made by scripts/web.sh from the window's
// catalogue, fetched once.
let windowWords = null;
async function showWindowWords() {
  session.clearWords();
  if (language === "en" && !windowWords) {
    try {
      windowWords = await (await fetch("words-en.json")).json();
    } catch {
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
  // Typed while the core loads: the box keeps it, start() hands it over.
  if (!session) return;
  // The editor is the box: the program sees every line the user typed.
  session.setText(memo.value);
  // A table edit refused before no longer holds for another text.
  refusedEdit = { input: null, text: "" };
  // A refusal of the text no longer holds once it reads.
  if (refusal !== "" && session.textReads()) {
    refusal = "";
    showVerdict();
  }
  session.typedInBox();
  showTitle();
  remember();
  showNetwork();
});

memo.addEventListener("click", () => {
  if (!session) return;  // still loading
  const line = lineOfOffset(memo.value, memo.selectionStart);
  const pass = session.passAt(line);
  if (pass >= 0) choosePass(pass, false);
});

// ---- bringing the page up to date -------------------------------------------

// Typing not saved, or a report the program wrote and nobody saved.
function unsaved() {
  return session !== null && session.unsavedWork();
}

function showTitle() {
  const fileName = session === null ? "" : session.fileName();
  const name = unsaved() ? (fileName || tr("без имени")) + "*" : fileName;
  document.title = (name ? name + " — " : "") + "Korvel";
}

function precisionText() {
  const name = (precise) => (precise ? tr("двойная") : tr("одинарная"));
  let text = tr("Точность: %1", name(session.doublePrecision()));
  if (session.doubleRequested() !== session.doublePrecision())
    text += tr(" (%1 — со следующего чтения сети)", name(session.doubleRequested()));
  return text;
}

// Rows of cells; marked(i) gives the class of row i, a row's attrs(i) its data
// attributes (the values the core gives it), keys(i) its cells' sort keys.
function fillRows(body, rows, marked, attrs, keys) {
  const html = rows.map((cells, i) => {
    const cls = marked && marked(i) ? ' class="marked"' : "";
    const data = attrs ? Object.entries(attrs(i)).map(([k, v]) => " data-" + k + '="' + escapeHtml(String(v)) + '"').join("") : "";
    const key = (c) => (keys ? ' data-key="' + String(keys(i)[c]) + '"' : "");
    return "<tr" + cls + data + ">" + cells.map((c, column) => "<td" + key(column) + ">" + escapeHtml(c) + "</td>").join("") + "</tr>";
  });
  body.innerHTML = html.join("");
}

// A table's headings as the core names them, put in only when they change.
function fillHeadings(table, headings) {
  const html = headings.map((h) => (typeof h === "string" ? { text: h, tip: "" } : h))
    .map((h) => "<th" + (h.tip ? ' title="' + escapeHtml(h.tip) + '"' : "") + ">" + escapeHtml(h.text) + "</th>")
    .join("");
  const row = table.tHead.rows[0];
  if (row.innerHTML !== html) row.innerHTML = html;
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

let timelineShown = "";  // the items' HTML as last put in the list

function showTimeline() {
  const timeline = JSON.parse(session.timeline());
  const list = $("passTimeline");
  const latest = timeline.first + timeline.passes.length - 1;
  if (chosenPass > latest || chosenPass < timeline.first) chosenPass = -1;
  const chosen = chosenPass < 0 ? latest : chosenPass;
  // The items stay while the passes do, so that a double click hits one item twice.
  const html = timeline.passes
    .map((caption, i) => '<li data-pass="' + (timeline.first + i) + '">' + escapeHtml(caption) + "</li>")
    .join("");
  if (html !== timelineShown) {
    list.innerHTML = html;
    timelineShown = html;
    plotMayHaveMoved();
  }
  for (const li of list.querySelectorAll("li.chosen")) li.classList.remove("chosen");
  const item = list.querySelector(`li[data-pass="${chosen}"]`);
  if (item) item.classList.add("chosen");
  if (item) requestAnimationFrame(() => item.scrollIntoView({ block: "nearest" }));
}

// What is not on view (a hidden tab, the plot scrolled away) is drawn after the
// frame that shows the rest, so that a run's end costs only what can be seen;
// once on view it is drawn at once.
const drawnLater = new Set();
// At the lowest priority where the browser has one: after whatever else is waiting.
const whenIdle = (task) => (globalThis.scheduler?.postTask ? globalThis.scheduler.postTask(task, { priority: "background" }) : setTimeout(task, 0));
function drawAfterFrame(draw) {
  if (drawnLater.has(draw)) return;
  drawnLater.add(draw);
  requestAnimationFrame(() => whenIdle(() => {
    if (drawnLater.delete(draw)) draw();
  }));
}
function drawNow(draw) {
  drawnLater.delete(draw);
  draw();
}

function showTable() {
  if ($("table").hidden) drawAfterFrame(fillTable);
  else drawNow(fillTable);
}

// The rows marked again once the table is filled (picture_view.js marks the chosen arc's).
const afterTable = [];

function fillTable() {
  const table = JSON.parse(session.table(chosenPass));
  fillHeadings($("arcTable"), table.arcHeadings);
  fillHeadings($("nodeTable"), table.nodeHeadings);
  // An arc the check faults stands out by its marker's value, whatever word shows it.
  const arcs = table.arcs;
  fillRows($("arcTable").tBodies[0], arcs.map((a) => a.cells), (i) => arcs[i].mark === "notOptimal",
    (i) => ({ arc: arcs[i].arc, mark: arcs[i].mark, class: arcs[i].class }), (i) => arcs[i].keys);
  const nodes = table.nodes;
  fillRows($("nodeTable").tBodies[0], nodes.map((n) => n.cells), null, null, (i) => nodes[i].keys);
  sortTable($("arcTable"));
  sortTable($("nodeTable"));
  for (const hook of afterTable) hook();
}

function showComparison() {
  const dialog = $("compareDialog");
  if (!dialog.open) return;
  const c = JSON.parse(session.comparison());
  $("compareVerdict").textContent = c.verdict.join("\n");
  $("compareNote").textContent = c.note;
  for (const [id, rows, headings] of [["compareTotals", c.totals, c.totalHeadings], ["compareArcs", c.arcs, c.arcHeadings],
    ["compareNodes", c.nodes, c.nodeHeadings]]) {
    fillHeadings($(id), headings);
    fillRows($(id).tBodies[0], rows.map((r) => r.cells), (i) => rows[i].marked);
  }
}

// What the page's other scripts do once a picture is drawn, and once the page
// is brought up to date.
const afterPicture = [];
const afterRefresh = [];

// The picture of the chosen pass, drawn by the core as SVG; only while its tab is shown.
function showPicture() {
  const picture = $("picture");
  $("pictureTools").hidden = picture.hidden;
  if (picture.hidden) return;
  try {
    picture.innerHTML = session.pictureSvg(chosenPass);
    showPictureView();
    markPicture(false);
    for (const hook of afterPicture) hook();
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
  // The name of a number under the mouse or the caret goes over the rest, as the
  // window's status bar shows it over its own message.
  line.textContent = numberName || refusal || [notice, said].filter((t) => t !== "").join(". ");
  line.classList.toggle("warning", !numberName && (refusal !== "" || failed));
  $("repeatPrecise").hidden = !(failed && verdict.precisionMayHelp);
}

function refresh() {
  ++notices;
  $("iterationLabel").textContent = session.counter();
  $("statusLabel").textContent = statusCaption(session.status());
  $("backButton").disabled = !session.canGoBack();
  $("undoClear").hidden = !session.canUndoClear();
  $("checkButton").disabled = !session.checkEnabled();
  $("continueButton").textContent = running ? tr("Стоп") : tr("Продолжить");
  $("continueButton").title = running ? tr("Остановить расчет (Esc)") : tr("Продолжить (F8)");
  $("precisionLabel").textContent = precisionText();
  showTimeline();
  showTable();
  showPicture();
  showPractice();
  showExplanation();
  showRunPlotSoon();
  showPassOnView();
  showVerdict();
  showComparison();
  showNetwork();
  showTitle();
  remember();
  for (const hook of afterRefresh) hook();
  // The box last: with the focus in it, setting its text lays the page out at
  // once, and a change after that would have the frame lay it out again.
  memo.value = boxText();
  document.body.dataset.notices = String(notices);
}

// Leaving the page (closing it, a reload) would lose a run's report not yet
// downloaded: the browser asks. Typing is kept in the browser and comes back.
window.addEventListener("beforeunload", (event) => {
  if (session === null || !session.unsavedReport()) return;
  event.preventDefault();
  event.returnValue = "";
});

// The last network stays in the browser, so that a reload keeps typed work.
function remember() {
  try {
    localStorage.setItem(storageKey,
      JSON.stringify({ text: session.typedText(), name: session.fileName(), typed: session.typed() }));
  } catch {
    // A browser that keeps nothing (private mode, storage full) loses only this.
  }
}

// ---- commands ------------------------------------------------------------

function beginCommand() {
  refusal = "";
  notice = "";
}

// A command's outcome: a refusal marks its line and says why in a message box;
// a success that says something says it in the status line.
// A dialog of the page's own holds the focus while it is open (the page's keys
// still act) and gives it back where it was. A close is told after the fact:
// one that comes once the dialog is open again is an earlier one's.
const focusBefore = new Map();
function showDialog(dialog) {
  if (!focusBefore.has(dialog)) {
    dialog.addEventListener("close", () => {
      if (dialog.open) return;
      const from = focusBefore.get(dialog);
      focusBefore.set(dialog, null);
      if (from && from.isConnected && typeof from.focus === "function") from.focus();
    });
    dialog.addEventListener("keydown", (event) => holdFocus(dialog, event));
  }
  focusBefore.set(dialog, document.activeElement);
  dialog.showModal();
}

// Tab and Shift+Tab go round a dialog's controls, not out of it to the browser's.
function holdFocus(dialog, event) {
  if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
  const stops = Array.from(dialog.querySelectorAll('button, select, input, a[href], [tabindex]:not([tabindex="-1"])'))
    .filter((e) => !e.disabled && e.getClientRects().length > 0);
  if (!stops.length) return;
  const [first, last] = [stops[0], stops[stops.length - 1]];
  const at = document.activeElement;
  if (event.shiftKey ? at === first || !dialog.contains(at) : at === last) {
    event.preventDefault();
    (event.shiftKey ? last : first).focus();
  }
}

// Before work not saved is replaced: "Сохранить…" saves it first (the box
// downloaded), the other button goes on without, "Отмена" (or Esc) stays.
// The answer is taken as it is given, not from the close that follows.
let answerQuestion = null;
function answered(value) {
  const answer = answerQuestion;
  answerQuestion = null;
  $("askDialog").close(value);
  if (answer) answer(value);
}
$("askDialog").addEventListener("cancel", (event) => {
  event.preventDefault();
  answered("cancel");
});
for (const button of $("askDialog").querySelectorAll("button"))
  button.addEventListener("click", (event) => {
    event.preventDefault();
    answered(button.value);
  });

// The window's words: typing is named first, it is what the user would miss most.
function unsavedQuestion(typedQuestion, reportQuestion) {
  return session.typed() ? typedQuestion : reportQuestion;
}

// "Новая сеть" and "Новое упражнение…": asked where work would be lost, then
// the run stopped and a command begun on the latest pass; false if the user stays.
async function leaveForNewNetwork() {
  if (!(await mayLeave(unsavedQuestion(
    tr("Набранный текст не сохранен. Начать новую сеть без сохранения?"),
    tr("Отчет расчета не сохранен. Начать новую сеть без сохранения?")),
  tr("Новая сеть без сохранения")))) return false;
  stopRun();
  beginCommand();
  chosenPass = -1;
  return true;
}

function mayLeave(question, discard) {
  if (!unsaved() || session.text() === "") return Promise.resolve(true);
  const dialog = $("askDialog");
  if (dialog.open) return Promise.resolve(false);  // asked already
  $("askText").textContent = question;
  $("askDiscard").textContent = discard;
  return new Promise((resolve) => {
    answerQuestion = (value) => {
      if (value === "save") commands.saveAs();
      resolve(value === "save" || value === "discard");
    };
    showDialog(dialog);
    $("askCancel").focus();
  });
}

function mayLeaveForFile() {
  return mayLeave(unsavedQuestion(
    tr("Набранный текст не сохранен. Открыть другой файл без сохранения?"),
    tr("Отчет расчета не сохранен. Открыть другой файл без сохранения?")),
  tr("Открыть без сохранения"));
}

function showRejection(result, atStart) {
  if (result.ok) {
    if (atStart) showLine(0, false);
    if (result.message) {
      notice = result.message;
      showVerdict();
    }
    return;
  }
  refusal = result.message;
  showVerdict();
  if (result.line >= 0) showLine(result.line, true);
  $("messageText").textContent = result.message;
  const box = $("messageBox");
  if (!box.open) showDialog(box);
}

function stopRun() {
  if (!running) return;
  running = false;
  refresh();
}

// Esc or Stop: the run stands where it was, and the status line says so.
function stopRunByUser() {
  if (!running) return;
  running = false;
  notice = tr("Расчет остановлен");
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
    $("iterationLabel").textContent = session.counter();
    $("statusLabel").textContent = statusCaption(session.status());
    // Put in just before a frame, not between slices: with the focus in the box
    // setting its text lays the page out at once, and the frame would again.
    if (performance.now() - boxShown >= boxMilliseconds) {
      boxShown = performance.now();
      requestAnimationFrame(() => {
        if (!running) return;
        memo.value = boxText();
        moveCaretToEnd();
      });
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
    session.clear();
    chosenPass = -1;
    refresh();
  },
  continuePress() {
    if (running) {
      stopRunByUser();
      return;
    }
    beginCommand();
    if (!session.hasNetwork()) {
      // Nothing read: the key would do nothing, so say what would.
      refusal = tr("Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст");
      showVerdict();
      $("repeatButton").focus();
      return;
    }
    // Practice grades the answers before the pass runs (practice.js).
    if (practiceOn()) {
      practicePress();
      return;
    }
    // The text on screen is what runs: an edited one is read first, or refused.
    const toEnd = $("modeGroup").querySelector("input:checked").value === "toEnd";
    const result = JSON.parse(toEnd ? session.startRun() : session.continuePress());
    if (!result.ok) {
      refresh();
      showRejection(result, false);
      return;
    }
    chosenPass = -1;
    if (!toEnd) {
      refresh();
      moveCaretToEnd();
      showRejection(result, false);
      return;
    }
    showRejection(result, false);
    running = true;
    runStarted = performance.now();
    boxShown = runStarted;
    $("continueButton").textContent = tr("Стоп");
    $("continueButton").title = tr("Остановить расчет (Esc)");
    runSlice();
  },
  repeat() {
    stopRun();
    beginCommand();
    const result = JSON.parse(session.repeat());
    // A refused text changes nothing: the pass on view stays too.
    if (result.ok) chosenPass = -1;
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
    // The file and the typing as Clear found them, with the box.
    session.undoClear();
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
    if (!dialog.open) showDialog(dialog);
    showComparison();
  },
  // "Новая сеть": the window's template, read at once, and the table shown to build on.
  async newNetwork() {
    if (!(await leaveForNewNetwork())) return;
    const result = JSON.parse(session.openText(korvel.Session.newNetwork()));
    session.fileStartedNew();
    currentArc = 1;
    refresh();
    showPanel("network");
    focusCell(1, 0);
    showRejection(result, false);
  },
  // Asked before the file is chosen, as the window asks before its dialog's file is read.
  async open() {
    if (!(await mayLeaveForFile())) return;
    $("file").value = "";
    $("file").click();
  },
  saveAs() {
    const link = document.createElement("a");
    // Every line ended by a line end, as korvel-cli prints the box.
    link.href = URL.createObjectURL(new Blob([session.text()], { type: "text/plain;charset=utf-8" }));
    link.download = session.suggestedName();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    session.fileSaved();
    showTitle();
    remember();
  },
};

// A file's bytes go through the core's own loader (UTF-8, UTF-16, Windows-1251).
function openBytes(name, bytes) {
  stopRun();
  beginCommand();
  chosenPass = -1;
  const fs = korvel.FS;
  const base = name.replace(/[/\\]/g, "_") || tr("сеть.txt");
  try { fs.unlink("/files/" + base); } catch { /* not there yet */ }
  fs.writeFile("/files/" + base, bytes);
  const before = notices;
  const result = JSON.parse(session.open(base));
  fs.unlink("/files/" + base);
  if (result.endsMissing) {
    askEnds(name, bytes);  // ends.js
    return;
  }
  refresh();
  if (session.lineCount() > 0 || notices !== before) {
    session.fileOpened(base);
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

// A cell sorts by the number the core gives it; one that is not a number sorts last.
function sortKey(cell) {
  const key = cell.dataset.key === undefined || cell.dataset.key === "null" ? NaN : Number(cell.dataset.key);
  return Number.isNaN(key) ? Infinity : key;
}

function sortTable(table) {
  const column = Number(table.dataset.sortColumn || 0);
  const down = table.dataset.sortDown === "true";
  const body = table.tBodies[0];
  const rows = Array.from(body.rows);
  // Equal keys keep the order of the rows, arc or node number first.
  rows.sort((a, b) => {
    const x = sortKey(a.cells[column]), y = sortKey(b.cells[column]);
    const order = x === y ? 0 : x < y ? -1 : 1;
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
  showExplanation();
  showRunPlot();
  showPassOnView();
  if (scroll) {
    const line = session.passLine(pass);
    if (line >= 0) showLine(line, false);
  }
}

$("passOnView").addEventListener("click", () => choosePass(Number.MAX_SAFE_INTEGER, true));
const timelineList = $("passTimeline");
timelineList.addEventListener("click", (event) => {
  const item = event.target.closest("li");
  if (item) choosePass(Number(item.dataset.pass), true);
});

// "Вернуться к этому проходу": the passes after it taken back, as that many presses of Back.
function backToPass(pass) {
  stopRun();
  beginCommand();
  session.backTo(pass);
  chosenPass = -1;
  refresh();
}

const shownPass = () => Number(timelineList.querySelector("li.chosen")?.dataset.pass ?? -1);

// The list by keys: the arrows, Home and End choose a pass; Enter goes back to it.
timelineList.addEventListener("keydown", (event) => {
  if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
  const items = timelineList.querySelectorAll("li");
  if (items.length === 0) return;
  const first = Number(items[0].dataset.pass), latest = Number(items[items.length - 1].dataset.pass);
  const at = shownPass();
  const to = { ArrowUp: at - 1, ArrowDown: at + 1, Home: first, End: latest, PageUp: at - 10, PageDown: at + 10 }[event.key];
  if (to !== undefined) {
    event.preventDefault();
    choosePass(Math.max(first, Math.min(latest, to)), false);
  } else if (event.key === "Enter") {
    event.preventDefault();
    if (at >= 0) backToPass(at);
    timelineList.focus();
  }
});
timelineList.addEventListener("dblclick", (event) => {
  const item = event.target.closest("li");
  if (item) backToPass(Number(item.dataset.pass));
});

// The pass's own menu (a right click, or a long press on a touch screen).
const passMenu = $("passMenu");
function closePassMenu() {
  passMenu.hidden = true;
}
timelineList.addEventListener("contextmenu", (event) => {
  const item = event.target.closest("li");
  if (!item) return;
  event.preventDefault();
  const pass = Number(item.dataset.pass);
  choosePass(pass, false);
  passMenu.dataset.pass = String(pass);
  passMenu.hidden = false;
  // Inside the window, however narrow.
  const x = Math.min(event.clientX, window.innerWidth - passMenu.offsetWidth - 4);
  const y = Math.min(event.clientY, window.innerHeight - passMenu.offsetHeight - 4);
  passMenu.style.left = Math.max(4, x) + "px";
  passMenu.style.top = Math.max(4, y) + "px";
  $("backToPass").focus();
});
$("backToPass").addEventListener("click", () => {
  closePassMenu();
  backToPass(Number(passMenu.dataset.pass));
  timelineList.focus();
});
passMenu.addEventListener("keydown", (event) => {
  if (event.key !== "Escape") return;
  event.preventDefault();
  event.stopPropagation();
  closePassMenu();
  timelineList.focus();
});
document.addEventListener("pointerdown", (event) => {
  if (!passMenu.hidden && !passMenu.contains(event.target)) closePassMenu();
});

// The picture, the results table and the network table share one place.
const panels = { pictureTab: "picture", tableTab: "table", networkTab: "network", explanationTab: "explanation" };
function showPanel(shown) {
  for (const [tab, panel] of Object.entries(panels)) {
    $(panel).hidden = panel !== shown;
    $(tab).classList.toggle("chosen", panel === shown);
    $(tab).setAttribute("aria-selected", String(panel === shown));
    // One stop for Tab in the tab list; the arrows move between the tabs.
    $(tab).tabIndex = panel === shown ? 0 : -1;
  }
  showPicture();
  if (drawnLater.has(fillTable) && shown === "table") drawNow(fillTable);
  showNetwork();
  showExplanation();
}
for (const [tab, panel] of Object.entries(panels)) $(tab).addEventListener("click", () => showPanel(panel));
$("pictureTab").parentElement.addEventListener("keydown", (event) => {
  const tabs = Object.keys(panels);
  const at = tabs.indexOf(event.target.id);
  if (at < 0 || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
  const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tabs.length - 1 }[event.key];
  if (to === undefined) return;
  event.preventDefault();
  const tab = tabs[(to + tabs.length) % tabs.length];
  showPanel(panels[tab]);
  $(tab).focus();
});

// ---- the network table ------------------------------------------------------
// The header and arc lines of the box as cells, as the core splits and checks
// them. An edit of a cell goes into the box as an edit of the box's own
// (execCommand "insertText" over the lines that change), so the box's undo
// takes it back like typing, and Ctrl+Z in the table is the box's undo.

let currentArc = 0;  // the arc row last chosen, 1-based; 0 for none
let networkNodes = 0;  // m as the core last read it

const cellAt = (row, field) => $("network").querySelector(`input[data-row="${row}"][data-field="${field}"]`);
const isCell = (element) => element instanceof HTMLInputElement && element.dataset.row !== undefined;
const dirty = (input) => input.value !== input.dataset.text;

// A cell's name for a screen reader, in the words of the table's headings.
const headerFieldNames = ["число узлов", "число дуг", "источник", "сток", "ресурс"];
const arcFieldNames = ["начало дуги", "конец дуги", "пропускная способность", "цена", "коэффициент передачи"];
function cellName(row, field) {
  return row === 0 ? tr(headerFieldNames[field]) : tr("дуга %1, %2", row, tr(arcFieldNames[field]));
}

// Cells are made once per row count and filled in place, so a cell keeps its
// focus and what is being typed into it while the box changes.
function fillNetworkRows(body, rows, firstRow) {
  if (body.rows.length !== rows.length) {
    body.innerHTML = rows
      .map((cells, i) => {
        const row = firstRow + i;
        const number = firstRow > 0 ? "<th>" + row + "</th>" : "";
        return "<tr>" + number + cells.map((_, field) =>
          `<td><input data-row="${row}" data-field="${field}" size="5" spellcheck="false" autocomplete="off"` +
          // The arc count follows the rows: Tab passes it by.
          (row === 0 && field === 1 ? ' readonly tabindex="-1"' : "") + "></td>").join("") + "</tr>";
      })
      .join("");
  }
  rows.forEach((cells, i) => {
    cells.forEach((cell, field) => {
      const input = body.rows[i].cells[firstRow > 0 ? field + 1 : field].firstChild;
      const keep = input === document.activeElement && dirty(input);
      input.dataset.text = cell.text;
      // Named again on every fill: the page's language may have changed.
      input.setAttribute("aria-label", cellName(firstRow + i, field));
      if (!keep) {
        input.value = cell.text;
        showCellCheck(input, cell.refusal);
      }
    });
  });
}

function showNetwork() {
  if (!session || $("network").hidden) return;
  const table = JSON.parse(session.networkTable());
  networkNodes = table.nodes;
  fillNetworkRows($("networkHeader").tBodies[0], table.rows.slice(0, 1), 0);
  fillNetworkRows($("networkArcs").tBodies[0], table.rows.slice(1), 1);
  if (currentArc > table.rows.length - 1) currentArc = table.rows.length - 1;
  showCurrentArc();
}

function showCurrentArc() {
  const body = $("networkArcs").tBodies[0];
  Array.from(body.rows).forEach((tr, i) => tr.classList.toggle("chosen", i + 1 === currentArc));
  for (const id of ["deleteArc", "moveArcUp", "moveArcDown"]) $(id).disabled = body.rows.length === 0;
}

// The line below the table: the words of the cell being typed in, or of the edit
// just refused there; nothing once the focus has left it (the marks stay).
let refusedEdit = { input: null, text: "" };
function showCellMessage() {
  const input = document.activeElement;
  if (refusedEdit.input !== input) refusedEdit = { input: null, text: "" };
  $("cellMessage").textContent = !isCell(input) ? "" : refusedEdit.text || input.parentElement.title;
}
$("network").addEventListener("focusout", (event) => {
  // Left for somewhere outside the table (a cell written on the way comes back).
  if (!isCell(event.relatedTarget)) $("cellMessage").textContent = "";
});

// The reader's words for a cell: its title, a mark on it, and the line below the table.
function showCellCheck(input, refusal) {
  const td = input.parentElement;
  td.classList.toggle("refused", refusal !== "");
  td.title = refusal;
  input.setAttribute("aria-invalid", refusal !== "" ? "true" : "false");
  if (input === document.activeElement) showCellMessage();
}

function focusCell(row, field) {
  const input = cellAt(row, field);
  if (!input) return;
  input.focus();
  input.select();
}

// The box's text replaced by `text` (every line ended by a line end) as one
// edit of the box: only the part that differs is replaced.
function putInBox(text) {
  const old = memo.value;
  if (!old.endsWith("\n") && text.endsWith("\n")) text = text.slice(0, -1);
  if (text === old) return;
  let start = 0;
  while (start < old.length && start < text.length && old[start] === text[start]) ++start;
  let end = 0;
  while (end < old.length - start && end < text.length - start &&
         old[old.length - 1 - end] === text[text.length - 1 - end]) ++end;
  const inserted = text.slice(start, text.length - end);
  memo.focus();
  memo.setSelectionRange(start, old.length - end);
  const done = inserted === "" ? document.execCommand("delete") : document.execCommand("insertText", false, inserted);
  if (!done || memo.value !== text) {
    // A browser without the command: the text is put in, without the box's undo.
    memo.value = text;
    memo.dispatchEvent(new Event("input"));
  }
}

// An edit the core made of the box's text; where it refuses, its words are shown.
function applyTableEdit(answer, row, field) {
  const result = JSON.parse(answer);
  if (!result.ok) {
    refusedEdit = { input: document.activeElement, text: result.refusal };
    showCellMessage();
    return result;
  }
  putInBox(result.text);
  showNetwork();
  if (row !== undefined) focusCell(row, field);
  return result;
}

// A cell typed into is written to the box when it is left, or on Enter.
// `next` is where the focus goes: a cell, another element, or nowhere.
// While a cell is written, the focus passes through the box (and a question's
// dialog): the cell's leaving then is no second commit.
let committing = false;
function commitCell(input, next) {
  if (committing || !isCell(input) || !dirty(input)) return;
  committing = true;
  try {
    writeCell(input, next);
  } finally {
    committing = false;
  }
}

function writeCell(input, next) {
  const row = Number(input.dataset.row), field = Number(input.dataset.field);
  const text = input.value;
  const nodes = session.nodesToHold(row, field, text);
  const raise = nodes > 0 && confirm(tr("Узла %1 в сети нет (узлы 0..%2). Увеличить число узлов m до %3?",
    nodes - 1, networkNodes - 1, nodes));
  const target = isCell(next) ? [Number(next.dataset.row), Number(next.dataset.field)] : [row, field];
  const result = applyTableEdit(session.setCell(row, field, text, raise), ...target);
  if (!result.ok) {
    // The cell goes back to its line; what was refused stays said below the table.
    input.value = input.dataset.text;
    input.focus();
    refusedEdit = { input, text: result.refusal };
    showCellCheck(input, session.cellRefusal(row, field, input.value));
    return;
  }
  if (next && !isCell(next) && next.isConnected) next.focus();
}

const tableCommands = {
  addArc() {
    const rows = $("networkArcs").tBodies[0].rows.length;
    const at = currentArc > 0 ? currentArc + 1 : rows + 1;
    if (applyTableEdit(session.addArc(at)).ok) {
      currentArc = at;
      showCurrentArc();
      focusCell(at, 0);
    }
  },
  deleteArc() {
    const arc = currentArc;
    if (arc < 1) return;
    const field = isCell(document.activeElement) ? Number(document.activeElement.dataset.field) : 0;
    if (applyTableEdit(session.deleteArc(arc)).ok) {
      currentArc = Math.min(arc, $("networkArcs").tBodies[0].rows.length);
      showCurrentArc();
      focusCell(currentArc, field);
    }
  },
  moveArc(by) {
    const arc = currentArc, to = arc + by;
    if (arc < 1 || to < 1 || to > $("networkArcs").tBodies[0].rows.length) return;
    const field = isCell(document.activeElement) ? Number(document.activeElement.dataset.field) : 0;
    if (applyTableEdit(session.moveArc(arc, to)).ok) {
      currentArc = to;
      showCurrentArc();
      focusCell(to, field);
    }
  },
};

// The box's own undo and redo, from the table: the focus comes back to the cell.
function boxHistory(command, input) {
  const row = Number(input.dataset.row), field = Number(input.dataset.field);
  memo.focus();
  document.execCommand(command);
  showNetwork();
  focusCell(row, field);
}

const networkPanel = $("network");
networkPanel.addEventListener("focusin", (event) => {
  if (!isCell(event.target)) return;
  const row = Number(event.target.dataset.row);
  if (row > 0) currentArc = row;
  showCurrentArc();
  showCellMessage();
});
networkPanel.addEventListener("focusout", (event) => {
  if (isCell(event.target) && dirty(event.target)) commitCell(event.target, event.relatedTarget);
});
// Checked as typed, with the reader's rules, before anything is written.
networkPanel.addEventListener("input", (event) => {
  if (!isCell(event.target)) return;
  const input = event.target;
  showCellCheck(input, session.cellRefusal(Number(input.dataset.row), Number(input.dataset.field), input.value));
});
networkPanel.addEventListener("keydown", (event) => {
  const cell = isCell(event.target) ? event.target : null;
  const ctrl = event.ctrlKey || event.metaKey;
  const plain = !ctrl && !event.altKey && !event.shiftKey;
  const letter = (k) => event.key.toLowerCase() === k || event.code === "Key" + k.toUpperCase();
  let act = null;
  if (event.key === "Insert" && plain) act = () => tableCommands.addArc();
  else if (event.key === "Delete" && ctrl) act = () => tableCommands.deleteArc();
  else if (event.key === "ArrowUp" && ctrl) act = () => tableCommands.moveArc(-1);
  else if (event.key === "ArrowDown" && ctrl) act = () => tableCommands.moveArc(+1);
  else if (cell && plain && (event.key === "ArrowUp" || event.key === "ArrowDown")) {
    const row = Number(cell.dataset.row) + (event.key === "ArrowUp" ? -1 : 1);
    const next = cellAt(row, Number(cell.dataset.field));
    if (next) act = () => next.focus();  // the cell left is written on the way
  } else if (cell && plain && event.key === "Enter") act = () => commitCell(cell, cell);
  else if (cell && plain && event.key === "Escape" && dirty(cell)) {
    act = () => {
      cell.value = cell.dataset.text;
      showCellCheck(cell, session.cellRefusal(Number(cell.dataset.row), Number(cell.dataset.field), cell.value));
    };
  } else if (cell && !dirty(cell) && ctrl && !event.altKey && letter("z"))
    act = () => boxHistory(event.shiftKey ? "redo" : "undo", cell);
  else if (cell && !dirty(cell) && ctrl && !event.altKey && !event.shiftKey && letter("y"))
    act = () => boxHistory("redo", cell);
  if (!act) return;
  event.preventDefault();
  act();
});
// A button takes the cell being typed into first (its focusout), then acts on its arc.
$("addArc").addEventListener("click", () => tableCommands.addArc());
$("deleteArc").addEventListener("click", () => tableCommands.deleteArc());
$("moveArcUp").addEventListener("click", () => tableCommands.moveArc(-1));
$("moveArcDown").addEventListener("click", () => tableCommands.moveArc(+1));

// ---- controls and keys -------------------------------------------------------

$("clearButton").addEventListener("click", commands.clear);
$("undoClear").addEventListener("click", () => {
  commands.undoClear();
  memo.focus();
});
$("continueButton").addEventListener("click", commands.continuePress);
$("repeatButton").addEventListener("click", commands.repeat);
$("checkButton").addEventListener("click", commands.check);
$("backButton").addEventListener("click", commands.back);
$("compare").addEventListener("click", commands.compare);
$("open").addEventListener("click", commands.open);
$("newNetwork").addEventListener("click", commands.newNetwork);
$("saveAs").addEventListener("click", commands.saveAs);
$("file").addEventListener("change", () => {
  const file = $("file").files[0];
  if (file) openFile(file);
});
$("intermediateCheck").addEventListener("change", () => session.setIntermediate($("intermediateCheck").checked));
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
  if (!(await mayLeave(unsavedQuestion(
    tr("Набранный текст не сохранен. Открыть пример без сохранения?"),
    tr("Отчет расчета не сохранен. Открыть пример без сохранения?")),
  tr("Открыть пример без сохранения")))) {
    $("samples").value = "";
    return;
  }
  const response = await fetch("samples/" + encodeURIComponent(name));
  openBytes(name, new Uint8Array(await response.arrayBuffer()));
  $("samples").value = "";
});

// ---- the explanation --------------------------------------------------------
// The pass on view told in the core's words; a named arc or node is a link that
// marks it on the picture, as the window's explanation does.

let markedGroup = "";  // the picture's group the explanation marked ("arc-3", "node-2")

function showExplanation() {
  const box = $("explanation");
  if (box.hidden) return;
  const said = JSON.parse(session.explanation(chosenPass));
  let html = said.heading ? "<b>" + escapeHtml(said.heading) + "</b>" : "";
  for (const piece of said.pieces) {
    let shown = escapeHtml(piece.text);
    if (piece.kind === "arc" || piece.kind === "node")
      shown = '<a href="#picture" data-mark="' + piece.kind + "-" + piece.number + '">' + shown + "</a>";
    // What limited the pass's change stands out, a link or the resource alike.
    if (piece.limit) shown = '<b class="limit">' + shown + "</b>";
    html += shown;
  }
  html += escapeHtml(said.note);
  if (box.innerHTML !== html) box.innerHTML = html;
}

$("explanation").addEventListener("click", (event) => {
  const link = event.target.closest("a[data-mark]");
  if (!link) return;
  event.preventDefault();
  markedGroup = link.dataset.mark;
  showPanel("picture");
  markPicture(true);
});

// The marked arc or node gets a halo under its drawing, the drawing itself as the core made it.
function markPicture(reveal) {
  const picture = $("picture");
  for (const g of picture.querySelectorAll("g.marked")) g.classList.remove("marked");
  const group = markedGroup ? picture.querySelector("g#" + CSS.escape(markedGroup)) : null;
  if (!group) return;
  group.classList.add("marked");
  if (reveal) group.scrollIntoView({ block: "nearest", inline: "nearest" });
}

// ---- the run plot ------------------------------------------------------------
// The run at a glance under the timeline, drawn by the core; a click on a pass's
// column chooses that pass, as the window's plot does.

let plotInView = true;  // as the last look of the observer below found it

// After a command the plot waits for the frame unless it is on view; a pass
// chosen (in the timeline, on the plot) shows on it at once.
function showRunPlotSoon() {
  if (plotInView) showRunPlot();
  else drawAfterFrame(showRunPlot);
}

function showRunPlot() {
  drawnLater.delete(showRunPlot);
  const plot = $("runPlot");
  const svg = session.runPlotSvg(chosenPass);
  if (plot.dataset.svg !== svg) {
    plot.innerHTML = svg;
    plot.dataset.svg = svg;
  }
}

const plotWatch = new IntersectionObserver(([entry]) => {
  plotInView = entry.isIntersecting;
  if (plotInView && drawnLater.has(showRunPlot)) showRunPlot();
});
plotWatch.observe($("runPlot"));

// The timeline above the plot changed its length: where the plot is now, the
// next frame tells (watched anew, the observer reports at once).
function plotMayHaveMoved() {
  plotInView = false;
  plotWatch.unobserve($("runPlot"));
  plotWatch.observe($("runPlot"));
}

$("runPlot").addEventListener("click", (event) => {
  const column = event.target.closest('g[id^="pass-"]');
  if (column) choosePass(Number(column.id.slice("pass-".length)), true);
});

// ---- the names of the report's numbers -------------------------------------
// The number under the mouse, or at the caret while the box has the focus, named
// by the core in the status line, as the window's status bar names it.

let numberName = "";
let namePending = 0;

function sayNumberName(name) {
  if (name === numberName) return;
  numberName = name;
  showVerdict();
}

// After a short pause, as the window waits, so that a quick sweep of the mouse
// does not rewrite the status line at every character.
function nameLater(offset) {
  clearTimeout(namePending);
  namePending = setTimeout(() => {
    if (offset < 0) return sayNumberName("");
    const text = memo.value;
    const line = lineOfOffset(text, offset);
    sayNumberName(session.nameAt(line, offset - lineStart(text, line)));
  }, 40);
}

// The place in the box under a point, -1 where no character is: past a line's
// end the nearest place is that end, which names nothing.
function offsetAt(x, y) {
  const at = document.caretPositionFromPoint?.(x, y);
  if (!at || at.offsetNode !== memo) return -1;
  const text = memo.value;
  if (at.offset >= text.length || text[at.offset] === "\n") {
    const aside = document.caretPositionFromPoint(x - 2 * memoCharWidth(), y);
    if (!aside || aside.offset === at.offset) return -1;
  }
  return at.offset;
}

let charWidth = 0;
function memoCharWidth() {
  if (!charWidth) {
    const context = document.createElement("canvas").getContext("2d");
    context.font = getComputedStyle(memo).font;
    charWidth = context.measureText("0").width || 8;
  }
  return charWidth;
}

let hoveringBox = false;
memo.addEventListener("mousemove", (event) => {
  hoveringBox = true;
  nameLater(offsetAt(event.clientX, event.clientY));
});
memo.addEventListener("mouseleave", () => {
  if (!hoveringBox) return;
  hoveringBox = false;
  clearTimeout(namePending);
  sayNumberName("");
});
// The caret moved by keys, a click or a tap; a selection names nothing.
document.addEventListener("selectionchange", () => {
  if (document.activeElement !== memo) return;
  hoveringBox = false;
  nameLater(memo.selectionStart === memo.selectionEnd ? memo.selectionStart : -1);
});

// ---- the help ---------------------------------------------------------------
// The window's help in the page's language, open at the network's text.

const formatHint =
  "m n S T R — число узлов, число дуг, источник, сток, ресурс;\n" +
  "затем по строке на дугу: s t c p k — откуда, куда, пропускная способность, цена, коэффициент.\n\n" +
  "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n\nF1 — справка";

function openHelp() {
  window.open("help." + language + ".html#network", "korvelHelp");
}
$("help").addEventListener("click", openHelp);
document.addEventListener(
  "keydown",
  (event) => {
    if (event.key !== "F1" || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    event.stopPropagation();
    openHelp();
  },
  true,
);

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
    // A browser opens a new window on Ctrl+N unless the page takes the key; some keep it for themselves.
    else if (ctrl && !event.shiftKey && (event.key === "n" || event.key === "N" || event.code === "KeyN")) command = commands.newNetwork;
    else if (event.key === "Escape" && running) command = stopRunByUser;
    // Ctrl+Z is the box's own undo first, as in the window; once that has nothing
    // left, it brings back what Clear took, while it can.
    else if (ctrl && !event.shiftKey && (event.key === "z" || event.key === "Z" || event.code === "KeyZ") &&
             session.canUndoClear() && !(document.activeElement === memo && boxUndid())) command = commands.undoClear;
    if (!command) return;
    event.preventDefault();
    event.stopPropagation();
    // A cell being typed into is written first, as leaving it would.
    if (isCell(document.activeElement)) commitCell(document.activeElement, null);
    command();
  },
  true,
);

// The box's own undo of one step; whether it had one.
function boxUndid() {
  const before = memo.value;
  document.execCommand("undo");
  return memo.value !== before;
}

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
  mayLeaveForFile().then((go) => { if (go) openFile(file); });
});

$("reportLanguage").addEventListener("change", () => {
  reportChoice = $("reportLanguage").value;
  try {
    localStorage.setItem(reportLanguageKey, reportChoice);
  } catch {
    // Not kept: the next load follows the page's language again.
  }
  if (!session) return;  // taken at the start
  session.setReportLanguage(reportChoice);
  refresh();
});

$("language").addEventListener("change", () => {
  language = $("language").value;
  try {
    localStorage.setItem(languageKey, language);
  } catch {
    // Not kept: the next load follows the browser again.
  }
  applyLanguage();
});

// ---- the picture: zoom, pan and its exports ------------------------------------
// As the window's view: the wheel zooms about the mouse (plain, as a map
// viewer's, and with Ctrl, as a touchpad's pinch arrives), two fingers pinch,
// a drag pans, and a new network is fitted to its place.

const pictureBox = $("picture");
// The SVG's scale and its top left corner in the box; `size` tells a new network.
const pictureView = { scale: 1, x: 0, y: 0, fitted: true, size: "" };
const zoomLimits = { least: 0.05, most: 8 };
// Small networks are not blown up past this when fitted, as in the window.
const largestFit = 1.5;

function shownSvg() {
  return pictureBox.querySelector("svg");
}

function svgSize(svg) {
  return { width: svg.width.baseVal.value, height: svg.height.baseVal.value };
}

function placeSvg() {
  const svg = shownSvg();
  if (!svg) return;
  const v = pictureView;
  svg.style.transform = `translate(${v.x}px, ${v.y}px) scale(${v.scale})`;
}

// The box's room as the last layout left it, so that drawing a picture reads no
// size: a read there would lay the page out at once, the report's long text with it.
let pictureRoom = { width: 0, height: 0 };
function pictureRoomNow() {
  if (!pictureRoom.width || !pictureRoom.height) pictureRoom = { width: pictureBox.clientWidth, height: pictureBox.clientHeight };
  return pictureRoom;
}
new ResizeObserver(() => {
  const room = { width: pictureBox.clientWidth, height: pictureBox.clientHeight };
  if (room.width === pictureRoom.width && room.height === pictureRoom.height) return;
  pictureRoom = room;
  if (pictureView.fitted) fitPicture();
}).observe(pictureBox);

function fitPicture() {
  const svg = shownSvg();
  if (!svg) return;
  const { width, height } = svgSize(svg);
  const room = pictureRoomNow();
  if (!width || !height || !room.width || !room.height) return;
  const scale = Math.min(room.width / width, room.height / height, largestFit);
  Object.assign(pictureView, { scale, x: (room.width - width * scale) / 2, y: (room.height - height * scale) / 2, fitted: true });
  placeSvg();
}

// The picture just drawn: fitted if it is another network's (or the box's room
// changed under a fitted one), else where the user left it.
function showPictureView() {
  const svg = shownSvg();
  if (!svg) return;
  const { width, height } = svgSize(svg);
  const size = `${width}x${height}`;
  if (size !== pictureView.size || pictureView.fitted) {
    pictureView.size = size;
    fitPicture();
  } else {
    placeSvg();
  }
}

// `factor` times larger about a point of the box (its middle unless told).
function zoomPicture(factor, at) {
  const v = pictureView;
  const point = at || { x: pictureBox.clientWidth / 2, y: pictureBox.clientHeight / 2 };
  const scale = Math.min(zoomLimits.most, Math.max(zoomLimits.least, v.scale * factor));
  v.x = point.x - ((point.x - v.x) * scale) / v.scale;
  v.y = point.y - ((point.y - v.y) * scale) / v.scale;
  v.scale = scale;
  v.fitted = false;
  placeSvg();
}

function boxPoint(event) {
  const rect = pictureBox.getBoundingClientRect();
  return { x: event.clientX - rect.left, y: event.clientY - rect.top };
}

pictureBox.addEventListener("wheel", (event) => {
  if (!shownSvg()) return;
  event.preventDefault();
  // Lines or pages of a wheel count as a pixel wheel's 16 pixels a line.
  const pixels = event.deltaY * (event.deltaMode === 0 ? 1 : 16);
  zoomPicture(Math.pow(1.0015, -pixels), boxPoint(event));
}, { passive: false });

// One pointer pans; two pinch, about the point between them.
const pointers = new Map();
let gesture = null;
function startGesture() {
  const points = Array.from(pointers.values());
  const start = { ...pictureView };
  if (points.length === 1) gesture = { start, from: points[0] };
  else if (points.length >= 2) {
    const [a, b] = points;
    gesture = { start, apart: Math.hypot(a.x - b.x, a.y - b.y) || 1, middle: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 } };
  } else gesture = null;
}

function followGesture() {
  const points = Array.from(pointers.values());
  const v = pictureView, g = gesture;
  if (!g || !points.length) return;
  if (points.length === 1) {
    v.x = g.start.x + points[0].x - g.from.x;
    v.y = g.start.y + points[0].y - g.from.y;
  } else {
    const [a, b] = points;
    const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
    const scale = Math.min(zoomLimits.most, Math.max(zoomLimits.least, (g.start.scale * Math.hypot(a.x - b.x, a.y - b.y)) / g.apart));
    // The picture's point under the fingers' middle stays under it.
    v.x = middle.x - ((g.middle.x - g.start.x) * scale) / g.start.scale;
    v.y = middle.y - ((g.middle.y - g.start.y) * scale) / g.start.scale;
    v.scale = scale;
  }
  v.fitted = false;
  placeSvg();
}

pictureBox.addEventListener("pointerdown", (event) => {
  if (!shownSvg() || (event.pointerType === "mouse" && event.button !== 0)) return;
  pictureBox.setPointerCapture(event.pointerId);
  pointers.set(event.pointerId, boxPoint(event));
  pictureBox.classList.add("dragging");
  startGesture();
});
pictureBox.addEventListener("pointermove", (event) => {
  if (!pointers.has(event.pointerId)) return;
  pointers.set(event.pointerId, boxPoint(event));
  followGesture();
});
for (const ended of ["pointerup", "pointercancel"]) {
  pictureBox.addEventListener(ended, (event) => {
    if (!pointers.delete(event.pointerId)) return;
    pictureBox.classList.toggle("dragging", pointers.size > 0);
    startGesture();
  });
}
// The window's keys for its zoom, while the picture has the focus.
pictureBox.addEventListener("keydown", (event) => {
  const act = { "+": () => zoomPicture(1.25), "=": () => zoomPicture(1.25), "-": () => zoomPicture(0.8), "0": fitPicture }[event.key];
  if (!act || event.altKey) return;
  event.preventDefault();
  act();
});
window.addEventListener("resize", () => {
  pictureRoom = { width: 0, height: 0 };
  if (pictureView.fitted) fitPicture();
});

$("zoomIn").addEventListener("click", () => zoomPicture(1.25));
$("zoomOut").addEventListener("click", () => zoomPicture(0.8));
$("zoomFit").addEventListener("click", fitPicture);

// A download of the page's making, named as the window suggests.
function download(name, blob) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The PNG as the window's: twice the picture's size, no side longer than 4000.
const pngFactor = 2;
const pngLongestSide = 4000;
async function pictureAsPng(svgText) {
  const image = new Image();
  const source = URL.createObjectURL(new Blob([svgText], { type: "image/svg+xml" }));
  try {
    image.src = source;
    await image.decode();
    const width = image.naturalWidth, height = image.naturalHeight;
    const scale = Math.min(pngFactor * (window.devicePixelRatio || 1), pngLongestSide / Math.max(width, height, 1));
    const canvas = document.createElement("canvas");
    canvas.width = Math.max(1, Math.round(width * scale));
    canvas.height = Math.max(1, Math.round(height * scale));
    const context = canvas.getContext("2d");
    context.scale(scale, scale);
    context.drawImage(image, 0, 0, width, height);
    return await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
  } finally {
    URL.revokeObjectURL(source);
  }
}

$("savePictureSvg").addEventListener("click", () => {
  download(session.passFileName(chosenPass, "svg"), new Blob([session.pictureSvg(chosenPass)], { type: "image/svg+xml" }));
});
$("savePicturePng").addEventListener("click", async () => {
  const name = session.passFileName(chosenPass, "png");
  const png = await pictureAsPng(session.pictureSvg(chosenPass));
  if (png) download(name, png);
});
// The table of the pass on view, from its model, whether or not it was shown.
$("saveTableCsv").addEventListener("click", () => {
  download(session.passFileName(chosenPass, "csv"), new Blob([session.tableCsv(chosenPass)], { type: "text/csv;charset=utf-8" }));
});

// ---- large networks --------------------------------------------------------------
// "Большие сети (до 5000 узлов)": the reader's larger limits from the next read,
// kept over reloads as the window keeps its setting.

const largeNetworksKey = "korvel.largeNetworks";
try {
  $("largeNetworks").checked = localStorage.getItem(largeNetworksKey) === "true";
} catch {
  // Not kept: the classic limits.
}
$("largeNetworks").addEventListener("change", () => {
  try {
    localStorage.setItem(largeNetworksKey, String($("largeNetworks").checked));
  } catch {
    // Not kept: the next load reads with the classic limits.
  }
  if (session) session.setLargeNetworks($("largeNetworks").checked);
});

// ---- start -------------------------------------------------------------------

applyLanguage();

// Why the core cannot start here, in words, or "" when it may: a browser without
// WebAssembly, or the site opened from a file, whose .wasm a browser will not fetch.
function startObstacle() {
  if (typeof WebAssembly !== "object" || typeof createKorvel !== "function")
    return tr("Этот браузер не выполняет WebAssembly, а без него ядро Korvel не работает. Откройте страницу в современном браузере.");
  if (location.protocol === "file:" && !window.korvelBundled)
    return tr("Страница, открытая из файла, не может загрузить ядро (korvel.wasm): браузер не читает соседние файлы. Откройте korvel.html — он работает из файла — или эту страницу с веб-сервера.");
  return "";
}

function showStartFailure(text) {
  $("loadingSign").hidden = true;
  $("startFailure").textContent = text;
  $("startFailure").hidden = false;
  document.body.dataset.failed = "true";
}

// The loading sign until the core is ready; words instead where it cannot start.
async function loadCore() {
  const obstacle = startObstacle();
  if (obstacle) {
    showStartFailure(obstacle);
    return false;
  }
  try {
    korvel = await createKorvel();
  } catch {
    showStartFailure(location.protocol === "file:" && !window.korvelBundled ? startObstacle() :
      tr("Ядро Korvel не загрузилось. Обновите страницу; если не поможет — откройте ее в другом браузере."));
    return false;
  }
  $("loadingSign").hidden = true;
  return true;
}

// Until the core is ready the commands have nothing to work on: their clicks are
// dropped; the box's typing, the mode and the switches are kept, and start() takes
// them over.
const waitingForCore = { click: "#menu button, #controlColumn button, #passPanel button, #statusBar button",
  change: "#samples, #controlColumn input, #precise" };
for (const [kind, commands] of Object.entries(waitingForCore)) {
  document.addEventListener(kind, (event) => {
    if (session || !(event.target instanceof Element) || !event.target.closest(commands)) return;
    if (event.target.id === "samples") event.target.value = "";
    event.preventDefault();
    event.stopPropagation();
  }, true);
}

// The served site keeps its files for the next visit without a network (sw.js).
function keepForOffline() {
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol) || window.korvelBundled) return;
  navigator.serviceWorker.register("sw.js").catch(() => {});
}

async function start() {
  keepForOffline();
  if (!(await loadCore())) return;
  korvel.FS.mkdir("/files");
  korvel.FS.chdir("/files");
  session = new korvel.Session();
  session.setLanguage(language);
  session.setReportLanguage(reportLanguage());
  session.setIntermediate($("intermediateCheck").checked);
  session.setStepMode($("modeGroup").querySelector("input:checked").value === "step");
  session.setDoublePrecision($("precise").checked);
  session.setLargeNetworks($("largeNetworks").checked);
  let kept;
  try {
    kept = JSON.parse(localStorage.getItem(storageKey) || "null");
  } catch {
    kept = null;
  }
  // Text typed while the core loaded is the user's latest: it wins over the kept one.
  const typed = memo.value;
  if (typed !== "") {
    session.setText(typed);
    session.typedInBox();
    remember();
    refresh();
  } else if (kept && kept.text) {
    const result = JSON.parse(session.openText(kept.text));
    session.fileOpened(kept.name || "");
    // Typing not saved before the reload is still not saved.
    if (kept.typed === true) session.typedInBox();
    refresh();
    // A kept text the reader now refuses ("Большие сети" turned off since) is said
    // in the status line, not in a message box: nobody has pressed anything yet.
    if (result.ok) {
      showRejection(result, false);
    } else {
      refusal = result.message;
      showVerdict();
    }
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
  // "Печать": the core's handout, printed by the browser (handout.js).
  setupHandout({
    session: () => session,
    tr,
    showDialog,
    showMessage: (text) => {
      $("messageText").textContent = text;
      if (!$("messageBox").open) showDialog($("messageBox"));
    },
    takeTyping: () => session.setText(memo.value),
  });
  document.body.dataset.readyMilliseconds = String(performance.now());
  document.body.dataset.ready = "true";
  // A network in the address (link.js), asked about if it would replace work.
  openLink(location.href);
}

// The page's other scripts (practice.js, link.js, …) come after this one, each its
// own script in korvel.html, where the core may be ready before they have run:
// start once the document has run them all.
if (document.readyState === "complete") start();
else document.addEventListener("DOMContentLoaded", start);
