// A CSV list without its "# source=… sink=… resource=…" line: the page asks for
// the three in the core's words (the window's dialog has the same) and opens
// the file again with them; Cancel leaves the box as it was.
"use strict";

const endsDialog = $("endsDialog");
let endsFile = null; // the file's name and bytes while the question is open

// Called by openBytes when the core read the list but for its ends.
function askEnds(name, bytes) {
  const words = JSON.parse(session.endsQuestion());
  $("endsHeading").textContent = words.title;
  $("endsText").textContent = words.text;
  $("endsSourceCaption").textContent = words.source;
  $("endsSinkCaption").textContent = words.sink;
  $("endsResourceCaption").textContent = words.resource;
  endsFile = { name, bytes };
  showDialog(endsDialog);
  $("endsSource").focus();
}

$("endsOk").addEventListener("click", (event) => {
  event.preventDefault();
  const file = endsFile;
  endsFile = null;
  endsDialog.close();
  if (!file) return;
  session.setAskedEnds($("endsSource").value.trim(), $("endsSink").value.trim(), $("endsResource").value.trim());
  openBytes(file.name, file.bytes);
});

$("endsCancel").addEventListener("click", (event) => {
  event.preventDefault();
  endsFile = null;
  endsDialog.close();
});
