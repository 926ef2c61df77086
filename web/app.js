// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The web app (area-VERSION-web.zip), served over http(s): its service
// worker, sw.js, keeps this page and its icons in the browser, so that it
// starts without a network. A new version published at the same address is
// fetched whole beside this one, and the page says so; it takes over only
// when the person asks, or once every window of this one has closed.
// (From file://, as the one-file page, it runs without a worker.)
// Its manifest, which makes it an app, named from a web address alone:
// from the disk, the browser may not read it, and says so on its console.
if (location.protocol === "https:" || location.protocol === "http:") {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "area.webmanifest";
  document.head.append(manifest);
}
if ("serviceWorker" in navigator && (location.protocol === "https:" || location.protocol === "http:")) {
  const notice = document.createElement("div");
  notice.id = "update";
  notice.setAttribute("role", "status"); // said when it appears
  document.getElementById("answer").prepend(notice);
  let registration = null, reloadAsked = false;
  const offer = () => {
    if (notice.firstChild) return;
    const text = document.createElement("p");
    text.textContent = "A new version of area is ready.";
    const reload = document.createElement("button");
    reload.type = "button";
    reload.id = "update-reload";
    reload.textContent = "Reload to use it";
    reload.addEventListener("click", () => {
      if (registration && registration.waiting) {
        reloadAsked = true;
        registration.waiting.postMessage("activate"); // and the page reloads once it has taken over
      } else {
        location.reload();
      }
    });
    notice.append(text, reload);
    reveal(); // the answer row has grown: what area wrote last stays above it
  };
  // A new worker installed while this page has one: the new version is
  // ready. (The first worker of all installs while the page has none.)
  const watch = (worker) => worker.addEventListener("statechange", () => {
    if (worker.state === "installed" && navigator.serviceWorker.controller) offer();
  });
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (reloadAsked) location.reload();
    else offer(); // another window took the new version
  });
  navigator.serviceWorker.register("sw.js").then((found) => {
    registration = found;
    if (found.waiting && navigator.serviceWorker.controller) offer();
    if (found.installing) watch(found.installing);
    found.addEventListener("updatefound", () => watch(found.installing));
    // A page kept open for days on a phone looks for a new version each time it comes back.
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "visible") found.update().catch(() => {});
    });
  }, () => {}); // no worker (storage refused, a private window): the page works, not offline
}
