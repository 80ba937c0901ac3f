// The handout of a run, as the window prints it: "Печать" (Ctrl+P) asks for the
// kind, the title, the paper and the passes drawn, the core makes the document,
// and the browser prints it from an element shown only in print, the page's
// own controls hidden there; the browser's "Save as PDF" gives the PDF. The
// browser's print started from its own menu prints the answer key.
"use strict";

// `page`: the session, the page's tr(), its dialog and message box, and the
// text typed into the box taken into the core.
// eslint-disable-next-line no-unused-vars
function setupHandout(page) {
  const $ = (id) => document.getElementById(id);
  const dialog = $("handoutDialog");
  const holder = $("handoutPrint");
  const style = $("handoutStyle");
  let filled = false;  // the element holds a handout made for this print
  let shownTitle = "";

  // The core's document: its stylesheet for print, its body into the element.
  function fill(order) {
    page.takeTyping();
    const made = JSON.parse(page.session().handout(order.kind, order.title, order.paper, order.marked));
    if (!made.ok) {
      page.showMessage(made.refusal);
      return false;
    }
    const document_ = new DOMParser().parseFromString(made.html, "text/html");
    style.textContent = Array.from(document_.querySelectorAll("style"), (s) => s.textContent).join("\n");
    holder.replaceChildren(...Array.from(document_.body.childNodes, (n) => document.importNode(n, true)));
    holder.dataset.kind = document_.body.dataset.kind;
    document.body.classList.add("printingHandout");
    // The browser names the PDF it saves by the page's title.
    shownTitle = document.title;
    document.title = order.title;
    filled = true;
    return true;
  }

  function empty() {
    if (shownTitle !== "") document.title = shownTitle;
    shownTitle = "";
    document.body.classList.remove("printingHandout");
    holder.replaceChildren();
    style.textContent = "";
    filled = false;
  }

  const suggestedTitle = () => page.session().fileName() || page.tr("Сеть");

  function ask() {
    if (!page.session()) return;
    $("handoutTitle").value = suggestedTitle();
    $("handoutMarked").placeholder = page.tr("например, 3, 7");
    page.showDialog(dialog);
  }

  function printChosen() {
    const order = {
      kind: $("handoutKind").value,
      title: $("handoutTitle").value,
      paper: $("handoutPaper").value,
      marked: $("handoutMarked").value,
    };
    dialog.close();
    if (!fill(order)) return;
    // The page's tests count the prints; a browser prints at once.
    document.body.dataset.handoutPrints = String(Number(document.body.dataset.handoutPrints || 0) + 1);
    window.print();
  }

  $("print").addEventListener("click", ask);
  $("handoutPrintButton").addEventListener("click", (event) => {
    event.preventDefault();
    printChosen();
  });
  $("handoutCancel").addEventListener("click", (event) => {
    event.preventDefault();
    dialog.close();
  });
  document.addEventListener(
    "keydown",
    (event) => {
      const ctrl = event.ctrlKey || event.metaKey;
      if (!ctrl || event.shiftKey || event.altKey || !(event.key === "p" || event.key === "P" || event.code === "KeyP")) return;
      if (!page.session()) return;
      event.preventDefault();
      event.stopPropagation();
      ask();
    },
    true,
  );
  // The browser's own print: the answer key of the network in the box, where one reads.
  window.addEventListener("beforeprint", () => {
    if (filled || !page.session() || !page.session().textReads()) return;
    fill({ kind: "key", title: suggestedTitle(), paper: "a4", marked: "" });
  });
  window.addEventListener("afterprint", empty);
  return { fill, empty };
}
