// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The page's script, after the WASI host (wasi-host.mjs): the transcript,
// the answer row and its More menu, the keys, the history, a long paste
// held, scrolling, and each run of the program.

// From here on the script says itself how the start goes.
document.body.dataset.program = "starting";
// Whatever goes wrong in the page is said, never left silent.
window.addEventListener("error", (event) => failed(event.message || String(event.error)));
window.addEventListener("unhandledrejection", (event) => failed(String(event.reason && event.reason.message || event.reason)));

// The program, area-@AREA_VERSION@-wasm32-wasi.wasm transformed by binaryen's
// Asyncify, so that it can wait for a typed line while the page goes on;
// compressed by gzip, in base64.
const programBase64 = [...document.querySelectorAll("script.program")].map((piece) => piece.textContent).join("");

const byId = (id) => document.getElementById(id);
const transcript = byId("transcript");
const statusLine = byId("status");
const form = byId("answer");
const line = byId("line");
const question = byId("question");
const pastedNote = byId("pasted");
const actions = byId("actions");
const buttons = { send: byId("send"), more: byId("more"), end: byId("end"), restart: byId("restart"),
                  copy: byId("copy"), clear: byId("clear") };
const announcer = byId("announcer");
let encoder = null; // once the browser is known to have TextEncoder

// The echo of a typed line longer than this is shortened on screen (the
// program gets all of it): laying out megabytes of text would hold the page
// for seconds.
const echoLimit = 200;
// A long line is encoded and handed to the program this many characters at
// a time, the page going on between two: the browser stays responsive.
const sliceLength = 1 << 18;
// The program's first question is awaited this long, in milliseconds,
// before the page says that it does not answer: the page's one start-up
// deadline, --start-limit, which also times the notice of a page whose
// script never ran (area.html.in). A CSS time: "6s" or "6000ms".
const startLimit = ((time) => parseFloat(time) * (/ms$/.test(time) ? 1 : 1000))(
  getComputedStyle(document.body).getPropertyValue("--start-limit").trim());

let program = null; // the compiled program, a promise
let run = null; // the newest run
let pasted = null; // a paste too long for the field, held until sent or dropped
// The whole of each shortened echo, which Copy copies: kept out of the
// document, where a copy of megabytes would hold the page.
const echoed = new WeakMap();
let recalled = 0, draft = "";

function setState(state) { document.body.dataset.program = state; }

// A screen reader hears nothing from the live region until the page has
// settled (loaded, a second past, the field focused and read out).
let settled = false;
const unsaid = [];
function say(text) {
  if (!settled) { unsaid.push(text); return; }
  const item = document.createElement("p");
  item.textContent = text;
  announcer.append(item);
}
window.addEventListener("load", () => setTimeout(() => {
  settled = true;
  for (const text of unsaid.splice(0)) say(text);
}, 1000));

function setStatus(text) {
  statusLine.textContent = text;
  if (!run || run.over) question.textContent = text;
  reveal();
}

// Sizes as people read them: "16 MB", "1.5 KB", "200 bytes".
function humanSize(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  let size = bytes / 1024, unit = 0;
  while (size >= 1024 && unit < 2) { size /= 1024; unit++; }
  return `${size < 10 ? String(Math.round(size * 10) / 10) : Math.round(size)} ${["KB", "MB", "GB"][unit]}`;
}
// The length of `text` in UTF-8, without encoding it: one pass for the
// usual text of ASCII digits.
function utf8Length(text) {
  let length = text.length;
  for (const character of text.match(/[^\0-\x7f]/g) || []) {
    const code = character.charCodeAt(0);
    length += code < 0x800 ? 1 : code >= 0xd800 && code < 0xe000 ? 1 : 2;
  }
  return length;
}

// Scrolls the newest output and the status line into view just above the
// answer row, which stays at the bottom of the window and would cover them;
// from wherever the page was scrolled to, as a terminal does.
// Again at the next frame, once the browser has laid out and scrolled
// what came with the output (a focused field it keeps in view, a resize).
let revealAgain = 0;
function reveal() {
  revealNow();
  cancelAnimationFrame(revealAgain);
  revealAgain = requestAnimationFrame(revealNow);
}
function visibleArea() {
  const viewport = window.visualViewport;
  const top = viewport ? viewport.offsetTop : 0;
  return { top, bottom: viewport ? top + viewport.height : window.innerHeight };
}
function revealNow() {
  const visible = visibleArea();
  const answerRow = form.offsetHeight;
  const bottom = (statusLine.textContent ? statusLine : transcript).getBoundingClientRect().bottom;
  const newestOutput = run && run.lastOutput && run.lastOutput.isConnected ? run.lastOutput : statusLine;
  const top = Math.min(newestOutput.getBoundingClientRect().top, bottom);
  const below = bottom - (visible.bottom - answerRow);
  // Down until the status line ends inside; up until the newest output
  // starts inside, unless that would take the status line out again. By
  // whole pixels, rounded towards the inside, so that it does not wander.
  if (below > 0) window.scrollBy(0, Math.ceil(below));
  else if (top < visible.top) window.scrollBy(0, Math.max(Math.floor(top - visible.top), Math.ceil(below)));
}
// Zoomed, turned, or a phone's keyboard opened: the newest output stays in view.
window.addEventListener("resize", reveal);
if (window.visualViewport) window.visualViewport.addEventListener("resize", reveal);

function enable(on) {
  line.disabled = !on;
  for (const button of Object.values(buttons)) button.disabled = !on;
}

// The program has asked its first question, or ended: from now on the
// answer row takes lines.
let startTimer = 0;
function ready() {
  clearTimeout(startTimer);
  if (document.body.dataset.program === "failed") setStatus(""); // it answered after all
  enable(true);
  line.focus({ preventScroll: true });
}

// One run of the program: its part of the transcript, what it has been sent
// and not yet read, whether its input has ended, and who waits for more.
class Run {
  constructor() {
    this.element = document.createElement("div");
    this.element.className = "run";
    this.text = document.createElement("div");
    this.text.className = "text";
    this.element.append(this.text);
    transcript.append(this.element);
    // Sent and not yet read, oldest first: each the text typed, how much of
    // it has been encoded, and the bytes of its newest slice not yet read.
    this.chunks = [];
    this.answered = false; // anything typed for this run
    this.handed = 0; // bytes read since the page last went on
    this.lastOutput = null; // the newest piece of output, which reveal() keeps in view
    this.question = ""; // what it wrote since it last read
    this.inputEnded = false;
    this.interrupted = false;
    this.wake = null;
    this.over = false;
  }

  write(text, kind) {
    if (this.over || !text) return;
    const span = document.createElement("span");
    span.className = kind;
    span.textContent = text;
    this.text.append(span);
    if (kind !== "typed") {
      this.lastOutput = span;
      this.question = (this.question + text).slice(-500);
      question.textContent = this.question;
      say(text);
    }
    reveal();
  }

  echo(text) {
    if (text.length <= echoLimit) {
      this.write(text, "typed");
      return;
    }
    let start = text.slice(0, echoLimit);
    if (/[\uD800-\uDBFF]$/.test(start)) start = start.slice(0, -1); // not half a character
    const more = utf8Length(text) - utf8Length(start);
    const span = document.createElement("span");
    span.className = "typed";
    span.append(start);
    const note = document.createElement("span");
    note.className = "more";
    note.textContent = `… ${humanSize(more)} more${text.endsWith("\n") ? "\n" : ""}`;
    span.append(note);
    echoed.set(span, text);
    this.text.append(span);
    reveal();
  }

  // Text typed for the program, in one or more parts (a long paste apart
  // from what follows it, which spares copying it whole to join them);
  // `ended` says that no more follows.
  give(parts, ended) {
    for (const text of parts) {
      if (!text) continue;
      this.chunks.push({ text, encoded: 0, bytes: null, offset: 0, echoed: false });
      this.answered = true;
    }
    if (ended) this.inputEnded = true;
    this.resume();
  }

  // Ctrl-C: the run ends as an interrupted program does.
  interrupt() {
    this.interrupted = true;
    this.resume();
  }

  resume() {
    if (this.wake) { const wake = this.wake; this.wake = null; wake(); }
  }

  // Copies what was sent into the program's buffers, a slice of a long
  // line at a time; shows each line once the program reaches it.
  take(destinations) {
    let total = 0;
    for (let [address, length] of destinations) {
      while (length > 0 && this.chunks.length) {
        const chunk = this.chunks[0];
        if (!chunk.echoed) {
          chunk.echoed = true;
          this.question = "";
          this.echo(chunk.text);
        }
        if (!chunk.bytes || chunk.offset === chunk.bytes.length) {
          let end = Math.min(chunk.encoded + sliceLength, chunk.text.length);
          if (end < chunk.text.length && /[\uD800-\uDBFF]/.test(chunk.text[end - 1])) end--; // not half a character
          chunk.bytes = encoder.encode(chunk.text.slice(chunk.encoded, end));
          chunk.encoded = end;
          chunk.offset = 0;
        }
        const part = chunk.bytes.subarray(chunk.offset, chunk.offset + length);
        destinations.copy(address, part);
        address += part.length;
        length -= part.length;
        total += part.length;
        chunk.offset += part.length;
        if (chunk.offset === chunk.bytes.length && chunk.encoded === chunk.text.length) this.chunks.shift();
      }
    }
    this.handed += total;
    return total;
  }

  // Ends the run's part of the transcript: what was typed and never read,
  // then how the run ended and its exit status.
  finish(ending, status) {
    for (const chunk of this.chunks) if (!chunk.echoed) this.echo(chunk.text);
    this.chunks = [];
    if (this.interrupted) this.write("^C\n", "typed");
    const note = document.createElement("p");
    note.className = "ending";
    note.textContent = ending;
    if (status !== undefined) note.dataset.status = status;
    this.element.append(note);
    this.over = true;
  }
}

function transcriptText() {
  let text = "";
  for (const part of transcript.querySelectorAll(".run")) {
    if (text && !text.endsWith("\n")) text += "\n";
    for (const span of part.querySelectorAll(".out, .err, .typed")) text += echoed.get(span) ?? span.textContent;
  }
  return text;
}

// How a run ended, in plain words; the number a shell would show with it.
function endingOf(status) {
  if (status === 0) return ["area finished.", 0];
  if (status === 130) return ["area was stopped with Ctrl-C (status 130).", 130];
  return [`area stopped on an error, shown above (status ${status}).`, status];
}

async function start(firstParts, firstEnded) {
  if (run && !run.over) {
    run.finish("Stopped: a new run was started.");
    run.wake = null;
  }
  const current = new Run();
  run = current;
  announcer.textContent = "";
  unsaid.length = 0;
  question.textContent = "";
  setStatus("");
  if (!line.disabled) setState("running");
  current.give(firstParts, firstEnded);
  // The program's input: what was sent, a slice of a long line at a time,
  // the page going on between two; else, nothing to read yet, the run
  // waits until a line or the end of the input comes.
  const read = (destinations) => {
    const waiting = !current.chunks.length && !current.inputEnded;
    if (!waiting && current.handed < sliceLength) return current.take(destinations);
    current.handed = 0;
    let resumed;
    if (waiting) {
      if (line.disabled) ready();
      setState("waiting");
      resumed = new Promise((resolve) => { current.wake = resolve; });
    } else {
      resumed = new Promise((resolve) => setTimeout(resolve, 0));
    }
    return resumed.then(() => {
      if (run !== current) throw new Error("replaced"); // never said: the run was finished when replaced
      if (current.interrupted) throw new Exit(130);
      setState("running");
    });
  };
  const write = (text, fd) => current.write(text, fd === 1 ? "out" : "err");
  let runProgram;
  try {
    runProgram = await startProgram(await program, { args: ["area"], write, read });
  } catch (error) {
    cannotStart(`area could not start in this browser: ${error.message || error}. Download the page again, ` +
                "or open it in a newer browser.");
    return;
  }
  if (run !== current) return; // replaced while it was starting
  let ending, status;
  try {
    [ending, status] = endingOf(await runProgram());
  } catch (error) {
    if (run !== current) return;
    ending = `area stopped unexpectedly: ${error.message || error}.`;
  }
  current.finish(ending, status);
  if (line.disabled) ready();
  setState("ended");
  say(ending);
  setStatus("To run area again, type your next choice.");
}

function cannotStart(text) {
  clearTimeout(startTimer);
  if (run && !run.over) run.finish("area could not start.");
  enable(false);
  setState("failed");
  setStatus(text);
}

// An error in the page itself: before the program is ready, the page did
// not start; later, the run stops, and the next line starts another.
function failed(error) {
  const message = error.replace(/\.$/, "");
  const state = document.body.dataset.program;
  if (state === "starting" || state === "failed") {
    cannotStart(`area did not start: ${message}. Download the page again, or open it in a newer browser.`);
  } else if (run && !run.over) {
    const ending = `area stopped unexpectedly: ${message}.`;
    run.finish(ending);
    setState("ended");
    say(ending);
    setStatus("To run area again, type your next choice.");
  } else {
    setStatus(`Something went wrong in the page: ${message}. Load it again; if that does not help, download it ` +
              "again or open it in a newer browser.");
  }
}

// A line typed after a run ended starts the next one, as its first answer.
function give(parts, ended) {
  if (run.over) {
    if (parts.some((text) => text) || !ended) start(parts, ended);
  } else {
    run.give(parts, ended);
  }
}

// Lines kept for ↑ and ↓, in the browser too where it lets the page keep
// them: only what was typed in the field, the newest historyLength lines of
// at most fieldLimit characters each.
const historyKey = "area-history", historyLength = 200;
// WebKit keeps at most 524288 characters in a text field and drops the rest
// of a longer paste without a word, which would change the number: a paste
// too long for the field is held whole, beside it, until sent or dropped.
const fieldLimit = 65536;
function storedHistory() {
  try {
    const saved = JSON.parse(window.localStorage.getItem(historyKey) || "[]");
    if (Array.isArray(saved)) return saved.filter((text) => typeof text === "string").slice(-historyLength);
  } catch {
    // From file://, or refused: the lines live as long as the page.
  }
  return [];
}
const sentLines = storedHistory();
recalled = sentLines.length;
function keepHistory() {
  try {
    window.localStorage.setItem(historyKey, JSON.stringify(sentLines.filter((text) => text.length <= fieldLimit)
      .slice(-historyLength)));
  } catch {
    // as above
  }
}
function forgetHistory() {
  sentLines.length = 0;
  recalled = 0;
  try { window.localStorage.removeItem(historyKey); } catch { /* as above */ }
}

function holdPaste(text) {
  pasted = text;
  pastedNote.hidden = text === null;
  pastedNote.textContent = text === null ? "" : `pasted ${humanSize(utf8Length(text))} — Enter sends it, Esc drops it`;
  if (text !== null) say(pastedNote.textContent);
  reveal();
}

function sendLine(ended) {
  const typed = line.value;
  const parts = [pasted ?? "", ended ? typed : typed + "\n"];
  line.value = "";
  if (pasted === null && typed && typed !== sentLines[sentLines.length - 1]) {
    sentLines.push(typed);
    keepHistory();
  }
  recalled = sentLines.length;
  if (pasted !== null) holdPaste(null);
  give(parts, ended);
}

// Ctrl-C: a run that waits ends as an interrupted program does; what was
// typed and not sent is dropped, as a shell does.
function interrupt() {
  line.value = "";
  if (pasted !== null) holdPaste(null);
  if (run && !run.over) run.interrupt();
}

// Clear and Ctrl-L: the runs that have ended go; what to type next stays,
// a new run's menu if none is going on.
function clearEnded() {
  for (const part of [...transcript.querySelectorAll(".run")]) if (part !== run.element || run.over) part.remove();
  if (run.over) start([], false);
}

function openMenu(open) {
  actions.hidden = !open;
  buttons.more.setAttribute("aria-expanded", String(open));
}
function choose(action) {
  return () => {
    openMenu(false);
    action();
    line.focus({ preventScroll: true });
  };
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  sendLine(false);
});
buttons.send.addEventListener("click", () => line.focus({ preventScroll: true }));
buttons.more.addEventListener("click", () => {
  openMenu(actions.hidden);
  if (!actions.hidden) actions.querySelector("button").focus({ preventScroll: true });
});
actions.addEventListener("keydown", (event) => {
  const items = [...actions.querySelectorAll("button")];
  const at = items.indexOf(document.activeElement);
  if (event.key === "Escape") {
    openMenu(false);
    buttons.more.focus({ preventScroll: true });
  } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
    event.preventDefault();
    items[(at + (event.key === "ArrowDown" ? 1 : items.length - 1)) % items.length].focus();
  }
});
// The menu closes once the focus or a click goes elsewhere.
document.addEventListener("focusin", (event) => { if (!event.target.closest(".menu")) openMenu(false); });
document.addEventListener("pointerdown", (event) => {
  if (!(event.target instanceof Element && event.target.closest(".menu"))) openMenu(false);
});
buttons.end.addEventListener("click", choose(() => sendLine(true)));
buttons.restart.addEventListener("click", choose(() => start([], false)));
buttons.clear.addEventListener("click", choose(() => { forgetHistory(); clearEnded(); }));
buttons.copy.addEventListener("click", choose(async () => {
  const text = transcriptText();
  let copied;
  try {
    await navigator.clipboard.writeText(text);
    copied = true;
  } catch {
    // Not a secure context (a page served over plain HTTP), or the browser
    // refused: the older way, through a selection.
    const holder = document.createElement("textarea");
    holder.value = text;
    holder.className = "hidden";
    document.body.append(holder);
    holder.select();
    copied = document.execCommand("copy");
    holder.remove();
    line.focus({ preventScroll: true });
  }
  say(copied ? "Copied what area wrote and what you answered." : "This browser did not let the page copy.");
  buttons.more.textContent = copied ? "Copied" : "Not copied";
  setTimeout(() => { buttons.more.textContent = "More"; }, 2000);
}));
line.addEventListener("paste", (event) => {
  const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
  if (pasted === null && line.value.length + text.length <= fieldLimit) return;
  event.preventDefault();
  const start = line.selectionStart ?? line.value.length, end = line.selectionEnd ?? start;
  const whole = (pasted ?? "") + line.value.slice(0, start) + text + line.value.slice(end);
  line.value = "";
  holdPaste(whole);
});
line.addEventListener("keydown", (event) => {
  const plain = !event.altKey && !event.ctrlKey && !event.metaKey;
  if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === "d" || event.key === "D")) {
    event.preventDefault();
    sendLine(true);
  } else if (event.key === "Escape" && pasted !== null) {
    holdPaste(null);
    say("The pasted text was dropped.");
  } else if ((event.key === "ArrowUp" || event.key === "ArrowDown") && !event.altKey && !event.ctrlKey) {
    const next = recalled + (event.key === "ArrowUp" ? -1 : 1);
    if (next < 0 || next > sentLines.length) return;
    event.preventDefault();
    if (recalled === sentLines.length) draft = line.value;
    recalled = next;
    line.value = next === sentLines.length ? draft : sentLines[next];
    line.setSelectionRange(line.value.length, line.value.length);
  } else if ((event.key === "PageUp" || event.key === "PageDown") && plain) {
    // A window of the transcript less a line, as a terminal's Shift+PageUp.
    event.preventDefault();
    const visible = visibleArea();
    const page = Math.max(visible.bottom - visible.top - form.offsetHeight - 32, 32);
    window.scrollBy(0, event.key === "PageUp" ? -page : page);
  }
});
// Keys of a terminal, wherever the focus is; none takes the browser's Copy
// of a selection.
document.addEventListener("keydown", (event) => {
  if (line.disabled || event.defaultPrevented || event.isComposing) return;
  const selected = String(window.getSelection()) !== "" ||
    (event.target === line && line.selectionStart !== line.selectionEnd);
  const control = !event.altKey && event.ctrlKey && !event.metaKey && !event.shiftKey;
  const key = event.key.toLowerCase();
  const onPage = event.target instanceof Element && !event.target.closest("input, button, textarea, select, summary, a");
  if (control && key === "c" && !selected) {
    event.preventDefault();
    interrupt();
  } else if (control && key === "l") {
    event.preventDefault();
    clearEnded();
  } else if (onPage && !selected && [...event.key].length === 1 && !event.metaKey &&
             (!event.ctrlKey && !event.altKey || event.getModifierState("AltGraph"))) {
    // Typed with the focus on the transcript or the page: into the field.
    event.preventDefault();
    line.focus({ preventScroll: true });
    line.setRangeText(event.key, line.selectionStart ?? line.value.length, line.selectionEnd ?? line.value.length, "end");
  }
});
// Leaving the page, or loading it again, would lose the answers a run
// that goes on has been given: the browser asks first.
window.addEventListener("beforeunload", (event) => {
  if (run && !run.over && (run.answered || line.value || pasted !== null)) {
    event.preventDefault();
    event.returnValue = "";
  }
});

// What the page needs of the browser, each known before it is used.
const lacking = ["TextEncoder", "TextDecoder", "Promise", "atob", "requestAnimationFrame", "DecompressionStream", "Blob",
                 "Response"]
  .filter((name) => typeof window[name] === "undefined");
if (typeof WebAssembly !== "object") {
  cannotStart("area cannot run in this browser: it runs no WebAssembly here (it may be turned off, as in some " +
              "lockdown or high-security modes). Allow it for this page, or use another browser.");
} else if (lacking.length) {
  cannotStart(`area cannot run in this browser: it lacks ${lacking.join(", ")}. Open the page in a newer browser.`);
} else {
  encoder = new TextEncoder();
  startTimer = setTimeout(() => {
    setState("failed");
    setStatus(`area has not started after ${startLimit / 1000} seconds. Load the page again; if that does not ` +
              "help, download it again or open it in a newer browser.");
  }, startLimit);
  const text = atob(programBase64);
  const programBytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) programBytes[i] = text.charCodeAt(i);
  program = new Response(new Blob([programBytes]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer()
    .then((bytes) => WebAssembly.compile(bytes));
  program.catch(() => {}); // said by the run that awaits it
  start([], false);
}
