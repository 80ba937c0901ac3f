// The picture beyond its zoom: the view of the label tree and the path only,
// and the picture's arcs and nodes for the keyboard. The core lays out and
// draws (session.pictureSvg); this script only switches the view, brings the
// tree into sight and moves the focus among the groups the core drew.
"use strict";

// ---- the label tree and the path only --------------------------------------------
// As the window's "Вид" → "Только дерево меток и путь" (Ctrl+T): each pass is laid
// out anew from the arcs its model names. A large network opens in it (the core
// turns it on); the button says which view is on.

const treeButton = $("treeView");
// Labels are 10 units high: under this zoom they would be smaller than 9 px.
const readableScale = 0.9;
let treeSizeSeen = "";  // the tree's layout last brought into sight

function setTreeView(on) {
  session.setTreeView(on);
  treeSizeSeen = "";
  showPicture();
}

function showTreeButton() {
  if (!session) return;
  treeButton.setAttribute("aria-pressed", String(session.treeView()));
}

treeButton.addEventListener("click", () => setTreeView(!session.treeView()));
document.addEventListener("keydown", (event) => {
  // Ctrl+T, where the browser lets the page have it (Chromium keeps it for a new tab).
  if (!session || !(event.ctrlKey || event.metaKey) || event.shiftKey || event.altKey) return;
  if (event.key !== "t" && event.key !== "T" && event.code !== "KeyT") return;
  event.preventDefault();
  setTreeView(!session.treeView());
});

// A tree that fitted whole would be too small to read is shown at the least zoom
// its labels are read at, with the path or cycle (or the source) in its middle;
// «Вписать» fits it whole.
function bringTreeIntoSight() {
  const svg = shownSvg();
  if (!svg || !session.treeView()) return;
  const { width, height } = svgSize(svg);
  const size = `${width}x${height}`;
  if (size === treeSizeSeen) return;
  treeSizeSeen = size;
  if (!pictureView.fitted || pictureView.scale >= readableScale) return;
  const source = JSON.parse(session.networkTable()).rows[0][2].text;
  const groups = [svg.querySelector("g#path"), svg.querySelector("g#node-" + CSS.escape(source))];
  const shown = groups.find((g) => g && g.getBBox().width > 0);
  const box = shown ? shown.getBBox() : { x: 0, y: height / 2, width: 0, height: 0 };
  // Centred where it fits the box; else from its start, where the ranks begin.
  const margin = 12;
  const place = (start, length, room) => (length * readableScale <= room - 2 * margin
    ? room / 2 - (start + length / 2) * readableScale : margin - start * readableScale);
  Object.assign(pictureView, {
    scale: readableScale, fitted: false,
    x: place(box.x, box.width, pictureBox.clientWidth), y: place(box.y, box.height, pictureBox.clientHeight),
  });
  placeSvg();
}

// ---- the arcs and nodes by keyboard ----------------------------------------------
// Tab reaches one of the picture's arcs or nodes (the last one chosen), the arrows
// move among them (arcs in their order, then the nodes), Home and End go to the
// first and the last, Enter does what a click does and Esc goes back to the picture.
// Each is named by the core's own title for it ("Дуга 3: 0 → 2, …"), which the
// drawing writes into its group.

let focusedGroup = "";  // the group the focus was last on, "arc-3"
let focusInPicture = false;  // on a group still: a redrawn picture takes the focus back
let chosenGroup = "";   // the arc or node last chosen by a click or Enter

function pictureGroups() {
  const svg = shownSvg();
  if (!svg) return [];
  // An arc or node the layout left out (the tree view's) is drawn as nothing.
  return Array.from(svg.querySelectorAll("g.arc, g.node")).filter((g) => g.childElementCount > 1);
}

function makeGroupsReachable() {
  const groups = pictureGroups();
  const stop = groups.find((g) => g.id === focusedGroup) || groups[0];
  for (const g of groups) {
    // Named by its <title>, as SVG names its elements.
    g.setAttribute("role", "button");
    g.setAttribute("aria-pressed", String(g.id === chosenGroup));
    g.setAttribute("tabindex", g === stop ? "0" : "-1");
  }
}

// The group brought into the picture's box by panning (the box never scrolls).
function revealGroup(g) {
  pictureBox.scrollTop = 0;
  pictureBox.scrollLeft = 0;
  const box = pictureBox.getBoundingClientRect();
  const r = g.getBoundingClientRect();
  const margin = 12;
  let dx = 0, dy = 0;
  if (r.left < box.left + margin) dx = box.left + margin - r.left;
  else if (r.right > box.right - margin) dx = Math.max(box.right - margin - r.right, box.left + margin - r.left);
  if (r.top < box.top + margin) dy = box.top + margin - r.top;
  else if (r.bottom > box.bottom - margin) dy = Math.max(box.bottom - margin - r.bottom, box.top + margin - r.top);
  if (!dx && !dy) return;
  pictureView.x += dx;
  pictureView.y += dy;
  pictureView.fitted = false;
  placeSvg();
}

function focusGroup(g) {
  for (const other of pictureGroups()) other.setAttribute("tabindex", other === g ? "0" : "-1");
  focusedGroup = g.id;
  g.focus({ preventScroll: true });
  revealGroup(g);
}

// What a click on an arc or node does: it is marked with the explanation's halo,
// and an arc's rows are chosen in the results table and the network table.
function chooseGroup(g) {
  chosenGroup = g.id;
  markedGroup = g.id;
  markPicture(false);
  const arc = g.id.startsWith("arc-") ? Number(g.id.slice(4)) : 0;
  if (arc > 0) {
    currentArc = arc;
    showNetwork();
  }
  showChosenRow();
  makeGroupsReachable();
}

function showChosenRow() {
  const arc = chosenGroup.startsWith("arc-") ? chosenGroup.slice(4) : "";
  for (const row of $("arcTable").tBodies[0].rows) row.classList.toggle("chosen", row.dataset.arc === arc);
}

pictureBox.addEventListener("keydown", (event) => {
  const g = event.target.closest && event.target.closest("g.arc, g.node");
  if (event.ctrlKey || event.altKey || event.metaKey) return;
  if (!g) {
    // From the box itself, an arrow goes into the picture.
    if (!["ArrowRight", "ArrowDown", "Home"].includes(event.key) || event.target !== pictureBox) return;
    const groups = pictureGroups();
    if (!groups.length) return;
    event.preventDefault();
    focusGroup((event.key !== "Home" && groups.find((x) => x.id === focusedGroup)) || groups[0]);
    return;
  }
  const groups = pictureGroups();
  const at = groups.indexOf(g);
  const to = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: groups.length - 1 }[event.key];
  if (to !== undefined) {
    event.preventDefault();
    focusGroup(groups[Math.max(0, Math.min(groups.length - 1, to))]);
  } else if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    chooseGroup(g);
  } else if (event.key === "Escape") {
    event.preventDefault();
    event.stopPropagation();
    pictureBox.focus({ preventScroll: true });
  }
});
// The browser would scroll the box to a group the focus lands on: the picture pans instead.
pictureBox.addEventListener("focusin", (event) => {
  const g = event.target.closest && event.target.closest("g.arc, g.node");
  if (!g) return;
  focusedGroup = g.id;
  focusInPicture = true;
  revealGroup(g);
});
// A group taken away by a redraw leaves no element for the focus to go to.
pictureBox.addEventListener("focusout", (event) => {
  if (event.relatedTarget) focusInPicture = false;
});
// A press elsewhere takes the focus away even where it lands on nothing focusable.
document.addEventListener("pointerdown", (event) => {
  if (!pictureBox.contains(event.target)) focusInPicture = false;
});

// The picture drawn anew under the focus: it goes back to the same arc or node.
function keepFocus() {
  if (!focusInPicture || (document.activeElement && document.activeElement !== document.body)) return;
  const g = pictureGroups().find((x) => x.id === focusedGroup);
  if (g) g.focus({ preventScroll: true });
  else focusInPicture = false;
}

// A click is a press and a release in one place: a drag pans and chooses nothing.
let pressed = null;
pictureBox.addEventListener("pointerdown", (event) => {
  const g = event.target.closest && event.target.closest("g.arc, g.node");
  pressed = g && event.isPrimary ? { g, x: event.clientX, y: event.clientY } : null;
});
pictureBox.addEventListener("pointerup", (event) => {
  const p = pressed;
  pressed = null;
  if (p && Math.hypot(event.clientX - p.x, event.clientY - p.y) < 5) chooseGroup(p.g);
});

// Once a picture is drawn (page.js's showPicture) and the page brought up to date.
afterPicture.push(() => {
  showTreeButton();
  bringTreeIntoSight();
  if (markedGroup !== chosenGroup) chosenGroup = "";
  makeGroupsReachable();
  keepFocus();
});
afterRefresh.push(showChosenRow);
afterTable.push(showChosenRow);
