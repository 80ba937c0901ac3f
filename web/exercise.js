// "Новое упражнение…": the order of an exercise asked in a dialog with the
// window's fields; the core makes the network (src/app/exercise.h), the very
// text korvel-cli --generate writes for the same order, and the page puts it
// in the box, asking first where work would be lost.
"use strict";

const exerciseDialog = $("exerciseDialog");
const orderNumber = (id) => Math.max(0, Math.trunc(Number($(id).value) || 0));

$("newExercise").addEventListener("click", () => {
  if (!session || exerciseDialog.open) return;
  $("exerciseMessage").textContent = "";
  showDialog(exerciseDialog);
});

$("exerciseCancel").addEventListener("click", (event) => {
  event.preventDefault();
  exerciseDialog.close();
});

// An order that cannot be met says why in the dialog, which stays open.
$("exerciseOk").addEventListener("click", async (event) => {
  event.preventDefault();
  const made = JSON.parse(session.generateExercise(orderNumber("exerciseNodes"), orderNumber("exerciseArcs"),
    String(orderNumber("exerciseSeed")), orderNumber("exerciseMinSteps"), $("exerciseCycle").checked,
    $("exerciseEnd").value, orderNumber("exerciseMaxPasses"), $("precise").checked));
  if (!made.ok) {
    $("exerciseMessage").textContent = made.message;
    return;
  }
  exerciseDialog.close();
  if (!(await leaveForNewNetwork())) return;
  const result = JSON.parse(session.openText(made.text));
  session.fileStartedNew();
  // The next order, one seed on: OK again gives another network.
  $("exerciseSeed").value = String(orderNumber("exerciseSeed") + 1);
  refresh();
  remember();
  showLine(0, false);
  showRejection(result, false);
  document.body.dataset.exercises = String(Number(document.body.dataset.exercises || 0) + 1);
});
