// A network in the page's address: "Поделиться" copies a link that carries the
// typed network and the run's settings, and the page opens such a link when it
// loads and whenever the address's fragment changes. The core makes and reads
// the link (src/app/network_link.h); the page only hands it over.
"use strict";

// The page's own address, without any fragment: what a shared link opens.
function pageAddress() {
  return location.href.split("#")[0];
}

// The run's settings as the page holds them, with the pass on view.
function currentLink() {
  const precise = session.hasNetwork() ? session.doublePrecision() : session.doubleRequested();
  const step = document.querySelector('input[name="mode"]:checked').value === "step";
  return session.link(pageAddress(), precise, step, session.iteration());
}

async function shareLink() {
  if (!session) return;
  beginCommand();
  const link = currentLink();
  try {
    await navigator.clipboard.writeText(link);
    notice = tr("Ссылка на сеть скопирована в буфер обмена");
  } catch {
    // No clipboard here (a page opened from a file, a browser that refuses): the
    // link is shown to be copied by hand.
    notice = tr("Ссылка на сеть: %1", link);
  }
  showVerdict();
  document.body.dataset.sharedLink = link;  // for the tests: the link made, and said
}
$("share").addEventListener("click", shareLink);

// A setting taken as if the user chose it, so that the page's own handler applies it.
function chooseSetting(element, set) {
  set(element);
  element.dispatchEvent(new Event("change", { bubbles: true }));
}

function applyLinkSettings(link) {
  if (link.precision)
    chooseSetting($("precise"), (box) => { box.checked = link.precision === "double"; });
  if (link.lang)
    chooseSetting($("reportLanguage"), (list) => { list.value = link.lang; });
  if (link.mode)
    chooseSetting(document.querySelector(`input[name="mode"][value="${link.mode}"]`),
      (radio) => { radio.checked = true; });
}

// The network of a link in the box, its settings taken and its passes made. A
// link that cannot be read says why and changes nothing; one that would replace
// unsaved work asks first.
async function openLink(address) {
  const link = JSON.parse(session.readLink(address));
  if (!link.carriesNetwork) return;
  // Opened or declined, the address no longer holds it: a reload keeps what is on screen.
  history.replaceState(null, "", pageAddress());
  if (!link.ok) {
    beginCommand();
    showRejection({ ok: false, message: link.message, line: -1 }, false);
    return;
  }
  if (!(await mayLeave(unsavedQuestion(
    tr("Набранный текст не сохранен. Открыть сеть из ссылки без сохранения?"),
    tr("Отчет расчета не сохранен. Открыть сеть из ссылки без сохранения?")),
  tr("Открыть без сохранения")))) return;
  stopRun();
  applyLinkSettings(link);
  beginCommand();
  chosenPass = -1;
  const result = JSON.parse(session.openText(link.text));
  session.fileStartedNew();
  if (result.ok && link.pass > 0) {
    // One press of Continue a pass, in the step mode whatever the link's mode.
    const step = document.querySelector('input[name="mode"]:checked').value === "step";
    session.setStepMode(true);
    for (let pass = 0; pass < link.pass && session.computing(); ++pass) session.continuePress();
    session.setStepMode(step);
  }
  refresh();
  remember();
  if (link.pass > 0) moveCaretToEnd();
  else showLine(0, false);
  showRejection(result, false);
  document.body.dataset.linksOpened = String(Number(document.body.dataset.linksOpened || 0) + 1);
}

window.addEventListener("hashchange", () => {
  if (session) openLink(location.href);
});
