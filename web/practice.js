// Practice on the page, as in the window: before each pass the student says what
// it will do in a panel beside the picture; Continue has the core grade the
// answers first (Session.practiceGrade), marks the mistakes in words and on the
// picture, and runs the pass once they are right, shown («Показать») or tried a
// second time. The parts, their captions, the grading and the score are the
// core's; this script only lays the fields out and passes the answers on.
"use strict";

const practicePanel = $("practicePanel");
let practiceMistakes = [];   // the groups the last grading marks ("arc-3", "node-1")
let practiceMarkedPass = -1; // the pass those marks belong to
let practiceArcField = "pathArcs";  // where a click on an arc of the picture goes
const practiceLists = new Set(["labelArcs", "pathArcs"]);
const practiceArcFields = new Set(["labelArcs", "pathArcs", "limitArc", "thetaArc"]);

const practiceOn = () => $("practiceCheck").checked;

function practiceField(key) {
  return practicePanel.querySelector(`[data-part="${key}"]`);
}

// The fields of the coming pass, made anew for a new pass; the captions in the
// page's language every time.
function showPracticeForm(form) {
  const fields = $("practiceFields");
  if (form.newPass || fields.dataset.coming !== String(form.coming)) {
    fields.textContent = "";
    fields.dataset.coming = String(form.coming);
    for (const part of form.parts) {
      const row = document.createElement("div");
      row.className = "practiceRow";
      const label = document.createElement("label");
      label.htmlFor = "practice_" + part.key;
      const input = document.createElement(part.key === "kind" ? "select" : "input");
      input.id = "practice_" + part.key;
      input.dataset.part = part.key;
      if (part.key !== "kind") {
        input.type = "text";
        input.autocomplete = "off";
        input.inputMode = practiceLists.has(part.key) ? "text" : "decimal";
        input.addEventListener("focus", () => {
          if (practiceArcFields.has(part.key)) practiceArcField = part.key;
        });
      }
      const result = document.createElement("output");
      result.id = "practice_" + part.key + "_result";
      row.append(label, input, result);
      fields.append(row);
    }
    practiceArcField = form.labelling ? "pathArcs" : "thetaArc";
  }
  for (const part of form.parts) {
    const field = practiceField(part.key);
    if (!field) continue;
    field.labels[0].textContent = part.caption;
    if (part.key !== "kind") continue;
    const chosen = field.value;
    field.textContent = "";
    field.add(new Option(tr("— выберите —"), ""));
    for (const outcome of form.outcomes) field.add(new Option(outcome.caption, outcome.kind));
    field.value = chosen;
  }
}

// Called by refresh(): the panel follows the program.
// eslint-disable-next-line no-unused-vars
function showPractice() {
  practicePanel.hidden = !practiceOn();
  if (!practiceOn()) {
    practiceMistakes = [];
    markMistakes();
    return;
  }
  const form = JSON.parse(session.practiceForm());
  $("practiceScore").textContent = form.score;
  $("practiceShow").disabled = !form.revealable;
  $("practiceFields").hidden = form.coming === 0;
  $("practiceTitle").textContent = form.coming === 0
    ? (session.hasNetwork() ? tr("Тренировка: расчет окончен") : tr("Тренировка: сеть не прочитана"))
    : form.parts.length === 0 ? tr("Итерация %1 не спрашивается: «Продолжить» выполнит ее", form.coming)
      : tr("Итерация %1: что сделает проход?", form.coming);
  if (form.coming !== 0) showPracticeForm(form);
  if (form.newPass && practiceMarkedPass !== session.iteration()) practiceMistakes = [];
  markMistakes();
}

// The typed answers, a line a field: its key, a tab, its text.
function practiceTyped() {
  return Array.from(practicePanel.querySelectorAll("[data-part]"), (f) => f.dataset.part + "\t" + f.value).join("\n");
}

function showPracticeGrade(graded) {
  for (const part of graded.parts) {
    const result = $("practice_" + part.key + "_result");
    if (!result) continue;
    result.textContent = part.words + (part.right || !graded.shown ? "" : "; " + part.answer);
    result.className = part.right ? "right" : "wrong";
  }
  $("practiceScore").textContent = graded.score;
  $("practiceShow").disabled = !graded.revealable;
  if (!graded.runs) return;
  const wrong = graded.parts.filter((p) => !p.right).map((p) => p.caption + " — " + p.answer);
  $("practiceSummary").textContent = [tr("Итерация %1: верно %2 из %3.", graded.iteration, graded.right,
    graded.parts.length), ...wrong].join("\n");
}

// Continue in practice, after the checks of commands.continuePress: an edited
// text is read first; then the answers are graded; the pass runs when it may.
// eslint-disable-next-line no-unused-vars
function practicePress() {
  const started = JSON.parse(session.startRun());
  if (!started.ok) {
    refresh();
    showRejection(started, false);
    return;
  }
  const graded = JSON.parse(session.practiceGrade(practiceTyped()));
  if (graded.graded) {
    showPracticeGrade(graded);
    practiceMistakes = graded.mistakes;
    practiceMarkedPass = graded.runs ? graded.iteration : graded.iteration - 1;
  }
  if (graded.runs) {
    session.continuePress();
    // The score goes into the report at the end, so that a download carries it.
    if (!session.computing()) session.practiceScore();
    chosenPass = -1;
    refresh();
    moveCaretToEnd();
  } else {
    markMistakes();
  }
  showRejection(started, false);
}

// The groups answered wrongly, red on the picture of the pass they belong to.
function markMistakes() {
  const picture = $("picture");
  for (const g of picture.querySelectorAll("g.mistake")) g.classList.remove("mistake");
  const shown = chosenPass < 0 ? session?.iteration() : chosenPass;
  if (practiceMarkedPass !== shown) return;
  for (const id of practiceMistakes) picture.querySelector("g#" + CSS.escape(id))?.classList.add("mistake");
}

$("practiceShow").addEventListener("click", () => {
  const graded = JSON.parse(session.practiceReveal());
  showPracticeGrade({ ...graded, shown: true });
});

// Practice runs one pass a press: it takes the step mode, and the run to the end turns it off.
$("practiceCheck").addEventListener("change", () => {
  if (practiceOn()) {
    $("modeGroup").querySelector('input[value="step"]').checked = true;
    session.setStepMode(true);
  }
  refresh();
});
for (const radio of document.querySelectorAll('input[name="mode"]'))
  radio.addEventListener("change", () => {
    if (radio.value === "toEnd" && practiceOn()) {
      $("practiceCheck").checked = false;
      refresh();
    }
  });

// A click on an arc of the picture fills the arc field last entered, where quicker.
$("picture").addEventListener("click", (event) => {
  if (!practiceOn()) return;
  const group = event.target.closest?.('g[id^="arc-"]');
  const field = practiceField(practiceArcField);
  if (!group || !field) return;
  const arc = group.id.slice(4);
  field.value = practiceLists.has(practiceArcField) && field.value.trim() !== "" ? field.value.trim() + " " + arc : arc;
});

// Ctrl+3, as in the window.
document.addEventListener("keydown", (event) => {
  if (!session || !(event.ctrlKey || event.metaKey) || event.shiftKey || event.altKey) return;
  if (event.key !== "3" && event.code !== "Digit3") return;
  event.preventDefault();
  $("practiceCheck").click();
}, true);
