// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// What the browser test and the page's benchmark both measure in the page.

// A page that takes a paste into its field and drops it: what the browser's
// own handling of a paste costs, which area.html's is measured beside.
export const bare_paste_page = '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>bare</title></head><body>' +
  '<input id="line" aria-label="line"><script>document.getElementById("line").addEventListener("paste", ' +
  '(event) => { window.dropped = event.clipboardData.getData("text/plain").length; event.preventDefault(); });' +
  '</script></body></html>';

// The longest time the page's main thread was busy, from now until
// window.stop_watch is set (by `longest_task`) or, with `until_menu`, until
// the program first waits (then window.longest_task holds it): the longest
// wait between two messages the page keeps sending itself. Run in the page
// (page.evaluate, or before the page's scripts), so it uses nothing from
// this module.
export function watch_main_thread(until_menu = false) {
  window.longest_task = 0;
  window.stop_watch = false;
  let last = performance.now();
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    const now = performance.now();
    window.longest_task = Math.max(window.longest_task, now - last);
    last = now;
    const menu_shown = until_menu && document.body && document.body.dataset.program === 'waiting';
    if (!window.stop_watch && !menu_shown) channel.port2.postMessage(0);
  };
  channel.port2.postMessage(0);
}

// Stops watch_main_thread's watch: the longest time it saw. Run in the page.
export function longest_task() {
  window.stop_watch = true;
  return window.longest_task;
}
