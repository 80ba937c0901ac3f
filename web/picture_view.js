// The picture beyond its zoom: the view of the label tree and the path only.
// The core lays out and draws (session.pictureSvg); this script only switches
// the view and brings the tree into sight.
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

// Once a picture is drawn (page.js's showPicture).
afterPicture.push(() => {
  showTreeButton();
  bringTreeIntoSight();
});
