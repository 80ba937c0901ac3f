// korvel.html, the site in one file: the files the page fetches (the samples, the
// window's English words) or opens in a window (the help), and the core's
// WebAssembly, come from korvelFiles, which web/pack.py writes in before this
// script; nothing goes to a network or to files beside it, so that the page works
// opened from a file.
"use strict";

window.korvelBundled = true;
{
  const bytes = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const base = document.baseURI.replace(/[?#].*$/, "").replace(/[^/]*$/, "");
  // The file an address of the site names, with the fragment it asks for.
  const held = (input) => {
    const address = new URL(typeof input === "string" ? input : input.url, document.baseURI);
    const fragment = address.hash;
    address.hash = "";
    const name = address.href.startsWith(base) ? decodeURIComponent(address.href.slice(base.length)) : "";
    return { file: korvelFiles[name], address: address.href, fragment };
  };
  const body = (file) => (file.base64 !== undefined ? bytes(file.base64) : file.text);

  window.fetch = async (input) => {
    const { file, address } = held(input);
    if (!file) throw new TypeError("korvel.html holds no " + address);
    return new Response(body(file), { headers: { "Content-Type": file.type } });
  };
  const openWindow = window.open.bind(window);
  window.open = (address, ...rest) => {
    const { file, fragment } = held(address || "about:blank");
    if (!file) return openWindow(address, ...rest);
    return openWindow(URL.createObjectURL(new Blob([body(file)], { type: file.type })) + fragment, ...rest);
  };
  const load = createKorvel;
  createKorvel = (options) => load({ ...options, wasmBinary: bytes(korvelFiles["korvel.wasm"].base64) });
}
