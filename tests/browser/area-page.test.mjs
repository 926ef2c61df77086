// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// area.html in a real browser, used as a person uses it, with real key
// events and clicks. Each dialogue of packaging/smoke-dialogues.txt that
// takes no arguments is typed into the page, one run after another (the
// first line typed after a run ended starts the next one), each at one of
// the views below, and what the page shows of the program is compared byte
// for byte with the dialogue: its standard output, its standard error, its
// exit status. Whenever the program waits for input, what it wrote so far
// ends with a whole line, and that line, or the answer and the status line
// at the end, is on screen with nothing over it, and so is the answer
// field. Earlier runs stay as they were. Once with the keyboard (Enter,
// Ctrl-D) from file://, once tapping Send and "End input" (in the More
// menu) on a page from a static server on the loopback address; then the
// rest a person meets: ↑ and ↓ (after a reload too), Copy, Clear, New run,
// Ctrl-C, Ctrl-L, PageUp, keys typed after a click in the transcript, a
// pasted line of megabytes held until sent, the longest main-thread task
// of a real 16 MB paste beside a bare page's, the page cut short (its
// notice an alert) and a browser without what it needs, a first visit over
// a slow network, every control's size and the menu on a touch screen,
// what a screen reader is told and when,
// axe-core's WCAG 2.2 A and AA rules in every state and every control's
// focus indicator in light, dark and forced colours, the printed page, the
// page with JavaScript off, without WebAssembly, and with a program that
// fails to load.
//
// Chromium and Firefox are driven by puppeteer-core; WebKit (Safari's
// engine, as WebKitGTK's MiniBrowser) through WebKitWebDriver by
// selenium-webdriver, on an X server of its own (Xvfb).
//
// Environment: AREA_PAGE (area.html), AREA_DIALOGUES (the table), AREA_VERSION,
// AREA_BROWSER (chromium, firefox or webkit), AREA_BROWSER_PATH (its program;
// for webkit, MiniBrowser), AREA_WEBDRIVER (for webkit, WebKitWebDriver),
// AREA_SCREENSHOT (a PNG of the keyboard test's last view, optional).
// Usage: node --test area-page.test.mjs
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';
import { read_dialogue_table } from '../dialogue-table.mjs';
import {
  clipboard_allowed, launch_puppeteer, launch_webkit, paste_keys, pause, puppeteer_tab, setting, webkit_tab,
} from './browsers.mjs';
import { bare_paste_page as bare, longest_task, watch_main_thread } from './main-thread.mjs';

const page_path = setting('AREA_PAGE');
const browser_name = setting('AREA_BROWSER');
const table = await read_dialogue_table(setting('AREA_DIALOGUES'), setting('AREA_VERSION'));
const { menu } = table;

// Window sizes in CSS pixels: a desktop window of 1280×800 at 100, 200 and
// 400 % zoom, and a phone held upright, sideways, and sideways with its
// keyboard open.
const views = [
  { name: 'desktop', width: 1280, height: 800 },
  { name: 'desktop at 200 %', width: 640, height: 400 },
  { name: 'desktop at 400 %', width: 320, height: 200 },
  { name: 'phone upright', width: 390, height: 844 },
  { name: 'phone sideways', width: 844, height: 390 },
  { name: 'phone sideways, keyboard open', width: 844, height: 170 },
];

// The dialogues that take no arguments: the page runs area with none.
const dialogues = () => table.dialogues.filter((dialogue) => dialogue.args.length === 0);

// What the page shows: the newest run's output, errors, typed lines and
// ending, how many runs the transcript holds and their texts, the state,
// the status line, the focus, the field; and whether the newest line the
// program wrote (all of what it wrote last, once it has ended) and the
// status line are on screen with nothing over them, and the answer field.
function shown() {
  const runs = [...document.querySelectorAll('#transcript .run')];
  const newest = runs[runs.length - 1];
  const text = (kind) => newest ? [...newest.querySelectorAll(kind)].map((span) => span.textContent).join('') : '';
  // Corners are tried inside their rounding (WebKit's text fields have round ones).
  const inset = (element) => 1 + (parseFloat(getComputedStyle(element).borderBottomRightRadius) || 0);
  const on_screen = (element, newest_line) => [...element.getClientRects()].filter((box) => box.width > 0)
    .filter((box, i, boxes) => !newest_line || box.bottom > boxes[boxes.length - 1].top).every((box) =>
    box.top >= 0 && box.left >= 0 && box.bottom <= window.innerHeight && box.right <= window.innerWidth &&
    [[box.left + inset(element), box.top + inset(element)], [box.right - inset(element), box.bottom - inset(element)],
      [(box.left + box.right) / 2, (box.top + box.bottom) / 2]]
      .every(([x, y]) => element.contains(document.elementFromPoint(x, y))));
  const written = newest ? [...newest.querySelectorAll('.out, .err')] : [];
  const last = written[written.length - 1];
  const ending = newest && newest.querySelector('.ending');
  return {
    out: text('.out'), err: text('.err'), typed: text('.typed'), ending: text('.ending'),
    ending_status: ending ? ending.dataset.status : undefined,
    runs: runs.map((run) => run.textContent),
    state: document.body.dataset.program,
    status: document.getElementById('status').textContent,
    focused: document.activeElement && document.activeElement.id,
    field: document.getElementById('line').value,
    in_view: (!last || on_screen(last, document.body.dataset.program === 'waiting')) &&
      on_screen(document.getElementById('status')),
    field_in_view: on_screen(document.getElementById('line')),
    // Where they are, for a failure's message.
    geometry: JSON.stringify({
      window: [window.innerWidth, window.innerHeight, window.scrollY],
      last: last && [...last.getClientRects()].map((box) => [box.top, box.bottom]),
      status: [...document.getElementById('status').getClientRects()].map((box) => [box.top, box.bottom]),
      line: [...document.getElementById('line').getClientRects()].map((box) => [box.top, box.bottom]),
    }),
    disabled: [...document.querySelectorAll('input, button')].filter((control) => control.disabled).length,
    controls: document.querySelectorAll('input, button').length,
  };
}

// What a screen reader is told as it happens: the text of the live regions
// (role log or status, or aria-live, unless aria-live is "off"), and whether
// any typed line sits inside one.
function announced() {
  const live = (element) => {
    const setting = element.getAttribute('aria-live');
    if (setting) return setting !== 'off';
    return ['log', 'status', 'alert'].includes(element.getAttribute('role'));
  };
  const regions = [...document.querySelectorAll('*')].filter(live);
  return {
    text: regions.map((region) => region.textContent).join('\n'),
    typed_inside: [...document.querySelectorAll('.typed')].some((typed) => regions.some((r) => r.contains(typed))),
    log: [...document.querySelectorAll('[role=log]')].map((log) => log.getAttribute('aria-label')),
    main: document.querySelectorAll('main').length,
  };
}

// A browser behind the interface of browsers.mjs's tabs, and what this
// test needs beyond it: resize, the page's dialogs, scripts run before the
// page's, another window, colours, print, touch, the accessibility tree's
// alerts and descriptions, a slow network, a paste, the clipboard,
// screenshots, close. What an engine's driver cannot do is null.
async function puppeteer_browser({ javascript = true, webassembly = true, colours = 'light' } = {}) {
  // Without a JIT compiler, as in browsers' lockdown and high-security
  // modes, Chromium and Firefox offer no WebAssembly.
  const browser = await launch_puppeteer(browser_name, {
    program: setting('AREA_BROWSER_PATH'),
    flags: webassembly ? [] : ['--js-flags=--jitless'],
    preferences: {
      'javascript.enabled': javascript, 'javascript.options.wasm': webassembly,
      // Firefox takes its colours from these, read at its start.
      ...(colours === 'dark' ? { 'layout.css.prefers-color-scheme.content-override': 0 } : {}),
      ...(colours === 'forced' ? { 'browser.display.document_color_use': 2 } : {}),
    },
  });
  const page = await browser.newPage();
  if (!javascript && browser_name === 'chromium') await page.setJavaScriptEnabled(false); // Firefox: its preference
  const dialogs = [];
  page.on('dialog', (dialog) => { dialogs.push(dialog.type()); dialog.accept(); });
  return {
    ...puppeteer_tab(page),
    resize: ({ width, height }) => page.setViewport({ width, height }),
    // Runs `fn` before the scripts of each page opened from now on; returns what stops it.
    before_scripts: async (fn) => {
      const { identifier } = await page.evaluateOnNewDocument(fn);
      return () => page.removeScriptToEvaluateOnNewDocument(identifier);
    },
    dialogs,
    // Another window, which opens `url` once `fn` has run before its scripts.
    tab: async (url, fn) => {
      const tab = await browser.newPage({ type: 'window' });
      if (fn) await tab.evaluateOnNewDocument(fn);
      await tab.goto(url);
      return { run: (f, ...args) => tab.evaluate(f, ...args), close: () => tab.close() };
    },
    // Colours as the system sets them: light, dark, or forced (a high
    // contrast theme); printed.
    colours: browser_name !== 'chromium' ? null : async (mode) => {
      const session = await page.createCDPSession(); // puppeteer's own call knows no forced-colors
      await session.send('Emulation.setEmulatedMedia', { features: [
        { name: 'prefers-color-scheme', value: mode === 'dark' ? 'dark' : 'light' },
        { name: 'forced-colors', value: mode === 'forced' ? 'active' : 'none' },
      ] });
      await session.detach();
    },
    print: browser_name !== 'chromium' ? null : (on) => page.emulateMediaType(on ? 'print' : null),
    // A touch screen alone, as a phone's (or a mouse and keyboard again).
    touch: browser_name !== 'chromium' ? null
      : (on) => page.setViewport({ ...page.viewport(), isMobile: on, hasTouch: on }),
    shot: () => page.screenshot(),
    // The alerts in the accessibility tree, each its text: what a screen
    // reader says at once, as it appears.
    alerts: browser_name !== 'chromium' ? null : async () => {
      const text = (node) => (node.children ? node.children.map(text).join('') : node.name ?? '');
      const alerts = [];
      const find = (node) => (node.role === 'alert' ? alerts.push(text(node)) : (node.children ?? []).forEach(find));
      find(await page.accessibility.snapshot({ interestingOnly: false }));
      return alerts;
    },
    // The network as a slow one: its throughput in bytes a second, its round trip in ms (null: as it is).
    throttle: browser_name !== 'chromium' ? null
      : (conditions) => page.emulateNetworkConditions(conditions && { upload: -1, ...conditions }),
    description: browser_name !== 'chromium' ? null : async () => {
      const node = await page.accessibility.snapshot({ root: await page.$('#line') });
      return node && node.description;
    },
    // Puts `text`, made by the page, on the clipboard, and pastes it with Ctrl+V.
    paste: async (make) => {
      await clipboard_allowed(browser_name, browser, page);
      await page.evaluate(`navigator.clipboard.writeText(${make})`);
      await paste_keys(browser_name, page);
    },
    clipboard: async () => {
      if (browser_name === 'chromium') {
        await browser.defaultBrowserContext().overridePermissions(new URL(page.url()).origin, ['clipboard-read']);
      }
      return page.evaluate(() => navigator.clipboard.readText());
    },
    screenshot: (path) => page.screenshot({ path }),
    close: () => browser.close(),
  };
}

async function webkit_browser({ javascript = true, webassembly = true } = {}) {
  const { selenium, driver, close } = await launch_webkit({
    program: setting('AREA_BROWSER_PATH'), webdriver: setting('AREA_WEBDRIVER'),
    flags: javascript ? [] : ['--enable-javascript=false'],
    environment: webassembly ? {} : { JSC_useWebAssembly: 'false' },
  });
  try {
    const tab = webkit_tab(selenium, driver);
    // The X server has no window manager: a new size reaches the page some
    // frames after WebDriver returns. The page's size is taken once it has
    // held still for a fifth of a second.
    const viewport = async () => {
      let last = [], still = 0;
      for (let reads = 0; still < 4 && reads < 100; reads++) {
        await driver.sleep(50);
        const now = await tab.run(() => [window.innerWidth, window.innerHeight]);
        still = now[0] === last[0] && now[1] === last[1] ? still + 1 : 0;
        last = now;
      }
      return last;
    };
    await driver.manage().window().setRect({ width: 100, height: 600 });
    const [narrowest] = await viewport();
    return {
      ...tab,
      narrowest,
      // The window is made as large as the view; what the page gets of it is
      // measured, and the window grown by the rest, until the page has the view.
      resize: async ({ width, height }) => {
        const wanted = [Math.max(width, narrowest), height];
        let outer = { width, height };
        for (let tries = 0; tries < 10; tries++) {
          await driver.manage().window().setRect(outer);
          const inner = await viewport();
          if (inner[0] === wanted[0] && inner[1] === wanted[1]) return;
          const rect = await driver.manage().window().getRect();
          outer = { width: wanted[0] + rect.width - inner[0], height: wanted[1] + rect.height - inner[1] };
        }
      },
      before_scripts: null,
      dialogs: null,
      tab: null,
      colours: null,
      print: null,
      touch: null,
      alerts: null,
      throttle: null,
      description: null,
      paste: null,
      // MiniBrowser's window under Xvfb, without a window manager, is never
      // the active one, and WebKit draws no focus indicator in it: a
      // screenshot cannot show one.
      shot: null,
      // What Copy put on the clipboard, pasted into a field the test adds to the page.
      clipboard: async () => {
        await tab.run(() => {
          const field = document.createElement('textarea');
          field.id = 'clipboard-test';
          document.body.append(field);
          field.focus();
        });
        await tab.chord('Control', 'v');
        return tab.run(() => {
          const field = document.getElementById('clipboard-test');
          field.remove();
          return field.value;
        });
      },
      screenshot: async (path) => {
        await driver.sleep(1000);
        await writeFile(path, Buffer.from(await driver.takeScreenshot(), 'base64'));
      },
      close,
    };
  } catch (error) {
    await close();
    throw error;
  }
}

const launch = (options) => (browser_name === 'webkit' ? webkit_browser(options) : puppeteer_browser(options));

// The page once the program waits, has ended or failed, with `runs` runs in it.
async function settled(browser, runs = 1, tries = 400) {
  for (let i = 0; i < tries; i++) {
    const now = await browser.read();
    if (['waiting', 'ended', 'failed'].includes(now.state) && now.runs.length === runs) {
      // What a person sees: the page once the screen has been drawn again.
      await browser.run(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      return browser.read();
    }
    await pause();
  }
  throw new Error('the program neither waits nor ends');
}

// Types one dialogue as run number `index` (from 0), at `view`, with the
// keyboard or by tapping the buttons. Returns the transcript a terminal
// would show for it: the output, and each typed line where the program
// read it.
async function type_dialogue(browser, dialogue, index, view, tap) {
  await browser.resize(view);
  const where = `${dialogue.name}, run ${index + 1}, ${view.name}`;
  const size = await browser.run(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(
    () => resolve([window.innerWidth, window.innerHeight])))));
  // MiniBrowser's window has a smallest width, wider than a 400 % zoom's: there WebKit gets that.
  assert.deepEqual(size, [Math.max(view.width, browser.narrowest ?? 0), view.height], `${where}: the window's size`);
  const lines = dialogue.input.split('\n');
  const last = lines.pop();
  let terminal = '', shown_so_far = 0;
  const read_at = (out, typed) => {
    terminal += dialogue.out.slice(shown_so_far, out.length) + typed;
    shown_so_far = out.length;
  };
  const check_wait = (now) => {
    assert.equal(now.state, 'waiting', `${where}: the program ended before reading all the answers`);
    assert.ok(dialogue.out.startsWith(now.out) && now.out.endsWith('\n'), `${where}: waiting with ${JSON.stringify(now.out)} on screen`);
    assert.ok(now.in_view, `${where}: the prompt is hidden while the program waits: ${now.geometry}`);
    assert.ok(now.field_in_view, `${where}: the answer field is hidden while the program waits: ${now.geometry}`);
  };
  const send = () => (tap ? browser.click('send') : browser.press('Enter'));
  // After the first run, the first line typed starts the next run, which reads it once it has written the menu.
  let starting = index > 0;
  for (const text of lines) {
    if (starting) {
      read_at(menu, text + '\n');
    } else {
      const now = await settled(browser, index + 1);
      check_wait(now);
      read_at(now.out, text + '\n');
    }
    starting = false;
    await browser.type(text);
    await send();
  }
  let now = starting ? null : await settled(browser, index + 1);
  if (starting || now.state === 'waiting') {
    if (starting) {
      read_at(menu, last);
    } else {
      check_wait(now);
      read_at(now.out, last);
    }
    await browser.type(last);
    await (tap ? browser.choose('end') : browser.chord('Control', 'd'));
    now = await settled(browser, index + 1);
  }
  terminal += dialogue.out.slice(shown_so_far) + dialogue.err; // the error comes last
  assert.equal(now.state, 'ended', `${where}: the program did not end`);
  assert.equal(now.out, dialogue.out, `${where}: standard output`);
  assert.equal(now.err, dialogue.err, `${where}: standard error`);
  assert.equal(now.ending, dialogue.status === 0 ? 'area finished.'
    : `area stopped on an error, shown above (status ${dialogue.status}).`, `${where}: how the run ended`);
  assert.equal(now.ending_status, String(dialogue.status), `${where}: the exit status`);
  assert.equal(now.status, 'To run area again, type your next choice.', `${where}: status`);
  assert.equal(now.focused, 'line', `${where}: the answer field keeps the keyboard's focus`);
  assert.ok(now.in_view, `${where}: the answer and the status line are not all on screen: ${now.geometry}`);
  assert.ok(now.field_in_view, `${where}: the answer field is not on screen: ${now.geometry}`);
  return { now, terminal };
}

// Every dialogue, one run after another; earlier runs stay as they were.
async function type_all(browser, tap) {
  const all = await dialogues();
  assert.ok(all.length > 0, 'no dialogue to type');
  const earlier = [];
  let terminal = '';
  for (const [index, dialogue] of all.entries()) {
    if (index === 0) assert.equal((await settled(browser)).out, menu, 'the menu when the page opens');
    const view = views[(index + (tap ? 2 : 0)) % views.length];
    const typed = await type_dialogue(browser, dialogue, index, view, tap);
    assert.deepEqual(typed.now.runs.slice(0, -1), earlier, `${dialogue.name}: the earlier runs as they were`);
    earlier.push(typed.now.runs[index]);
    terminal += (terminal && !terminal.endsWith('\n') ? '\n' : '') + typed.terminal;
  }
  return { all, terminal };
}

let browser;
// The rarer actions are in the menu beside Send.
const with_menu = (browser) => {
  browser.read = () => browser.run(shown);
  browser.choose = async (id) => {
    await browser.click('more');
    await browser.click(id);
  };
  return browser;
};
before(async () => {
  browser = with_menu(await launch());
});
after(async () => {
  if (browser) await browser.close();
});

test(`${browser_name}: every dialogue typed with the keyboard at every view, from file://`, async () => {
  await browser.open(pathToFileURL(page_path).href);
  const violations = browser.axe && { loaded: await settled(browser) && await browser.axe() };
  const { all } = await type_all(browser, false);
  if (process.env.AREA_SCREENSHOT) await browser.screenshot(process.env.AREA_SCREENSHOT);
  if (violations) violations.ended = await browser.axe();

  // ↑ and ↓ recall the lines sent, newest first, and give back what was being typed.
  const sent = all.flatMap((dialogue) => dialogue.input.split('\n').filter((text) => text));
  await browser.type('draft');
  for (const text of [sent.at(-1), sent.at(-2)]) {
    await browser.press('ArrowUp');
    assert.equal((await browser.read()).field, text, '↑');
  }
  await browser.press('ArrowDown');
  assert.equal((await browser.read()).field, sent.at(-1), '↓');
  await browser.press('ArrowDown');
  assert.equal((await browser.read()).field, 'draft', '↓ back to what was being typed');
  await browser.run(() => { document.getElementById('line').value = ''; });

  // What a screen reader is told of the newest run: its output once, typed lines not again.
  const told = await browser.run(announced);
  const circle = all.find((dialogue) => dialogue.name === 'circle');
  assert.ok(circle, 'the circle dialogue');
  await type_dialogue(browser, circle, all.length, views[0], false);
  const answer = circle.out.slice(circle.out.lastIndexOf('::') - 'area of the circle'.length);
  const now_told = await browser.run(announced);
  assert.equal(now_told.text.split(answer).length - 1, 1, `the answer is announced once: ${now_told.text}`);
  assert.ok(now_told.text.includes('To run area again, type your next choice.'), 'the status line is announced');
  assert.ok(!told.typed_inside && !now_told.typed_inside, 'typed lines are not announced again');
  assert.equal(now_told.main, 1, 'one main landmark');
  assert.deepEqual(now_told.log, ['What area wrote and what you answered'], 'the transcript is a log, named');

  // A run replaced by "New run", twice in a row, writes nothing more: the newest holds one menu.
  await browser.type('4');
  await browser.press('Enter');
  let now = await settled(browser, all.length + 2);
  if (violations) violations.waiting = await browser.axe();
  await browser.choose('restart');
  await browser.choose('restart');
  now = await settled(browser, all.length + 4);
  assert.equal(now.out, menu, 'a new run after two clicks of New run');
  for (const replaced of [now.runs.at(-3), now.runs.at(-2)]) {
    assert.match(replaced, /Stopped: a new run was started\.$/, 'a replaced run says so');
  }

  // Clear leaves the running run alone; after a run has ended, what to type next.
  await browser.choose('clear');
  now = await settled(browser, 1);
  assert.equal(now.out, menu, 'Clear keeps the run that goes on');
  assert.equal(now.focused, 'line', 'the field has the focus after Clear');
  await browser.type('5');
  await browser.press('Enter');
  assert.equal((await settled(browser, 1)).state, 'ended');
  await browser.choose('clear');
  now = await settled(browser, 1);
  assert.deepEqual([now.state, now.out], ['waiting', menu], 'Clear after a run has ended: the menu of a new one');
  if (violations) assert.deepEqual(violations, { loaded: [], ended: [], waiting: [] }, 'axe-core: WCAG 2.2 A and AA');
  assert.deepEqual(browser.problems, [], 'errors in the page');
});

test(`${browser_name}: every dialogue tapped with Send and End input, from a static web server`, async () => {
  const page = await readFile(page_path);
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url === '/area.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(page);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    await browser.open(`http://127.0.0.1:${server.address().port}/area.html`);
    const { terminal } = await type_all(browser, true);
    await browser.choose('copy');
    assert.equal(await browser.clipboard(), terminal, 'Copy: the transcript as a terminal shows it');

    // The page's policy lets it ask for nothing, and it asks for nothing.
    const refused = await browser.run(() => fetch('/more').then(() => 'fetched', (error) => error.name));
    assert.equal(refused, 'TypeError', 'the page may fetch nothing');
    assert.deepEqual(asked.filter((url) => url !== '/favicon.ico'), ['/area.html'], 'what the page asked for');
  } finally {
    server.close();
  }
});

// A paste the way the browser hands it over, as an event.
function paste_event(text) {
  const paste = new Event('paste', { bubbles: true, cancelable: true });
  Object.defineProperty(paste, 'clipboardData', { value: { getData: (type) => (type === 'text/plain' ? text : '') } });
  document.getElementById('line').dispatchEvent(paste);
  const note = document.getElementById('pasted');
  return note.hidden ? null : note.textContent;
}

test(`${browser_name}: a pasted line of megabytes stays in the person's hands until sent`, async () => {
  await browser.open(pathToFileURL(page_path).href);
  await browser.resize(views[0]);
  await settled(browser);
  const pasted = `4 ${'0'.repeat(4 << 20)}7`;
  const note = 'pasted 4 MB — Enter sends it, Esc drops it';
  assert.equal(await browser.run(paste_event, pasted), note, 'what the page says it holds');
  await browser.press('Escape');
  assert.equal(await browser.run(() => document.getElementById('pasted').hidden), true, 'Esc drops it');
  assert.equal(await browser.run(paste_event, pasted), note);
  await browser.press('Enter');
  const now = await settled(browser, 1, 2000);
  assert.equal(now.out, `${menu}circle radius is::\narea of the circle::153.860001\n`);
  assert.equal(now.typed, `${pasted.slice(0, 200)}… 4 MB more\n`, 'the echo, shortened');
  assert.ok(now.in_view, 'the answer is on screen');
});

test(`${browser_name}: a 16 MB paste keeps the page as responsive as a page that drops it`, async (t) => {
  if (!browser.paste) {
    t.skip('WebKitWebDriver cannot put text on the clipboard of MiniBrowser');
    return;
  }
  const page = await readFile(page_path);
  const server = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(request.url === '/bare.html' ? bare : page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const line = "'4 ' + '0'.repeat(16 << 20) + '7'";
  const wait_for = async (fn) => { while (!await browser.run(fn)) await pause(); };
  try {
    const origin = `http://127.0.0.1:${server.address().port}`;
    const longest = {};
    await browser.resize(views[0]);
    for (const round of [0, 1]) { // side by side, twice: the shorter of each
      await browser.open(`${origin}/bare.html`);
      await browser.click('line');
      await browser.run(watch_main_thread);
      await browser.paste(line);
      await wait_for(() => window.dropped !== undefined);
      await browser.run(() => new Promise((resolve) => setTimeout(resolve, 100)));
      const bare_task = await browser.run(longest_task);
      assert.equal(await browser.run(() => window.dropped), (16 << 20) + 3, 'the bare page took the paste');

      await browser.open(`${origin}/area.html`);
      await settled(browser);
      await browser.run(watch_main_thread);
      await browser.paste(line);
      await wait_for(() => !document.getElementById('pasted').hidden);
      await browser.press('Enter');
      const now = await settled(browser, 1, 2000);
      const page_task = await browser.run(longest_task);
      assert.equal(now.out, `${menu}circle radius is::\narea of the circle::153.860001\n`);
      longest.bare = Math.min(longest.bare ?? Infinity, bare_task);
      longest.page = Math.min(longest.page ?? Infinity, page_task);
      if (round === 0 && page_task <= 2 * bare_task) break;
    }
    t.diagnostic(`longest task: area.html ${longest.page.toFixed(0)} ms, bare page ${longest.bare.toFixed(0)} ms`);
    assert.ok(longest.page <= 2 * longest.bare,
      `the longest task during a 16 MB paste: ${longest.page.toFixed(0)} ms, a bare page's ${longest.bare.toFixed(0)} ms`);
  } finally {
    server.close();
  }
});

// A page cut short, or run where it cannot, says within seconds that area
// did not start and what to do.
test(`${browser_name}: a page cut short, or a browser without what it needs, says it did not start`, async () => {
  const page = await readFile(page_path);
  const text = page.toString('latin1');
  const middle = (from, to) => Math.floor((text.indexOf(from) + text.indexOf(to)) / 2);
  const cuts = [
    ['inside the style', text.indexOf('<style>', text.indexOf('<body')) + 300],
    ['inside the licences', middle('<pre>', '</pre>')],
    ['inside the program', middle('<script type="text/plain" class="program', '<script>')],
    ['inside the script', text.indexOf('<script>') + 300],
    ['without its last 20 bytes', page.length - 20],
  ];
  const folder = await mkdtemp(path.join(tmpdir(), 'area-page-test.'));
  try {
    const cases = [];
    for (const [where, at] of cuts) {
      const file = path.join(folder, `cut ${where}.html`);
      await writeFile(file, page.subarray(0, at));
      cases.push({ where: `cut ${where}`, url: pathToFileURL(file).href });
    }
    const url = pathToFileURL(page_path).href;
    if (browser.before_scripts) {
      cases.push({ where: 'in a browser without TextEncoder', url, before: () => { delete window.TextEncoder; } });
      cases.push({ where: 'with a program that never answers', url,
        before: () => { WebAssembly.instantiate = () => new Promise(() => {}); } });
    }
    const says = () => ({ text: document.body.innerText, state: document.body.dataset.program });
    // Waits timed by performance.now(), which only goes forward: the system's
    // clock (Date.now()) may be set forward or back in the middle of one.
    const check = async (where, tab, started) => {
      for (;;) {
        const now = await tab.run(says);
        if (/did not start|has not started|cannot run/.test(now.text)) {
          assert.match(now.text, /Download the page again|download it again|newer browser/, `${where}: what to do`);
          if (where !== 'cut inside the style') assert.ok(!now.text.includes('Starting area…'), `${where}: still starting`);
          // A page cut short says so in an alert, which a screen reader says as it appears.
          if (tab.alerts && where.startsWith('cut')) {
            assert.deepEqual((await tab.alerts()).filter((alert) => alert.includes('did not start')),
              ['area did not start: this copy of the page is incomplete, or this browser cannot run it. Download the ' +
               'page again, or open it in a newer browser.'], `${where}: the alert`);
          }
          return performance.now() - started;
        }
        assert.ok(performance.now() - started < 10000, `${where}: nothing said after 10 s: ${now.text}`);
        await pause();
      }
    };
    const in_front = async ({ where, url: case_url, before }) => {
      const started = performance.now();
      const stop = before && await browser.before_scripts(before);
      await browser.open(case_url);
      if (stop) await stop();
      // Until it says so, no alert: the notice appears in the tree as it appears on screen.
      if (browser.alerts && where.startsWith('cut') && (await browser.run(says)).text.includes('Starting area…')) {
        assert.deepEqual(await browser.alerts(), [], `${where}: an alert while starting`);
      }
      await check(where, browser, started);
    };
    // One after another, in front: a browser holds back the timers and
    // animations of a window behind.
    for (const each of cases) await in_front(each);
  } finally {
    await rm(folder, { recursive: true });
  }
});

// A first visit over a slow network: the page, coming for many seconds,
// says "Starting area…" all that time and never that area did not start;
// then the menu. A round trip of 2 s and 400 kbit/s, or less where the page
// would come sooner than in ten seconds (a page that comes within the
// style sheet's few seconds tries nothing). Chromium's network slowed by
// its DevTools protocol; Firefox's page sent that slowly by the server.
test(`${browser_name}: a first visit over a slow network never says that area did not start`, async (t) => {
  if (!browser.before_scripts) {
    t.skip('WebDriver runs no script before the page\'s, and waits for the page to load');
    return;
  }
  const page = await readFile(page_path);
  const round_trip = 2000, throughput = Math.min(400000 / 8, page.length / 10);
  const slowly = !browser.throttle;
  const server = http.createServer(async (request, response) => {
    if (request.url !== '/area.html') {
      response.writeHead(404);
      response.end();
      return;
    }
    if (slowly) await new Promise((resolve) => setTimeout(resolve, round_trip));
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    const slice = Math.ceil(throughput / 10);
    for (let at = 0; slowly && at < page.length; at += slice) {
      response.write(page.subarray(at, at + slice));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    response.end(slowly ? undefined : page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const stop = await browser.before_scripts(() => {
    window.alarm = null;
    const started = performance.now();
    const look = () => {
      const notice = document.getElementById('not-started');
      if (notice && getComputedStyle(notice).visibility === 'visible' || /did not start/.test(document.body?.innerText)) {
        window.alarm ??= performance.now() - started;
      }
      if (document.body?.dataset.program !== 'waiting') setTimeout(look, 20);
    };
    look();
  });
  try {
    if (browser.throttle) await browser.throttle({ download: throughput, latency: round_trip });
    const started = performance.now();
    await browser.open(`http://127.0.0.1:${server.address().port}/area.html`);
    const now = await settled(browser, 1, 1000);
    const took = Math.round(performance.now() - started);
    t.diagnostic(`the menu after ${took} ms at ${throughput * 8 / 1000} kbit/s`);
    assert.ok(took > 10000, `the page came in ${took} ms: too soon to try anything`);
    assert.deepEqual([now.state, now.out, await browser.run(() => window.alarm)], ['waiting', menu, null],
      'the menu, and never "did not start"');
  } finally {
    if (browser.throttle) await browser.throttle(null);
    await stop();
    server.close();
  }
});

// Every control at least 24 pixels each way, for a finger (WCAG 2.2's
// target size, without its exception for small targets far apart), at
// every view, the menu open; the menu names the key of "End input" only
// where there is a keyboard: not on a touch screen alone.
test(`${browser_name}: every control at least 24 px each way, and Ctrl-D named only with a keyboard`, async () => {
  await browser.open(pathToFileURL(page_path).href);
  const small = [];
  for (const view of views) {
    await browser.resize(view);
    await settled(browser);
    await browser.click('more');
    small.push(...await browser.run((name) => [...document.querySelectorAll('input, button, summary')]
      .filter((control) => control.getClientRects().length > 0)
      .map((control) => [control.id || control.localName, control.getBoundingClientRect()])
      .filter(([, box]) => box.width < 24 || box.height < 24)
      .map(([id, box]) => `${name}: ${id} ${box.width.toFixed(1)}×${box.height.toFixed(1)}`), view.name));
    await browser.press('Escape');
  }
  assert.deepEqual(small, [], 'controls smaller than 24 px');
  // What the menu shows, open.
  const end = async () => {
    await settled(browser);
    await browser.click('more');
    const shown_text = await browser.run(() => document.getElementById('end').innerText.trim());
    await browser.press('Escape');
    return shown_text;
  };
  assert.equal(await end(), 'End input (Ctrl-D)', 'with a keyboard');
  if (browser.touch) {
    await browser.touch(true);
    try {
      assert.equal(await end(), 'End input', 'on a touch screen alone');
    } finally {
      await browser.touch(false);
    }
  }
});

// The keys of a terminal, and what the page keeps across a reload.
test(`${browser_name}: keys typed anywhere, PageUp, Ctrl-C, Ctrl-L, and the history after a reload`, async () => {
  const url = pathToFileURL(page_path).href;
  const problems_before = browser.problems.length;
  await browser.open(url);
  await browser.resize(views[1]);
  let now = await settled(browser);
  // After a click in the transcript, the keys typed reach the program.
  await browser.click('transcript');
  assert.notEqual((await browser.read()).focused, 'line', 'the click takes the focus from the field');
  await browser.type('4');
  await browser.press('Enter');
  now = await settled(browser);
  assert.equal(now.out, `${menu}circle radius is::\n`, 'the keys typed after a click in the transcript');
  assert.equal(now.focused, 'line');

  // Ctrl-C with text selected is the browser's copy; without, it stops the run.
  await browser.run(() => {
    window.addEventListener('keydown', (event) => { window.copy_taken = event.defaultPrevented; });
    window.getSelection().selectAllChildren(document.getElementById('transcript'));
  });
  await browser.chord('Control', 'c');
  assert.deepEqual([(await browser.read()).state, await browser.run(() => window.copy_taken)], ['waiting', false],
    'Ctrl-C with text selected copies');
  await browser.run(() => window.getSelection().removeAllRanges());
  await browser.click('line');
  await browser.type('12');
  await browser.chord('Control', 'c');
  now = await settled(browser);
  assert.deepEqual([now.state, now.ending, now.ending_status, now.typed, now.field],
    ['ended', 'area was stopped with Ctrl-C (status 130).', '130', '4\n^C\n', ''], 'Ctrl-C');
  await browser.type('2');
  await browser.press('Enter');
  now = await settled(browser, 2);
  assert.equal(now.out, `${menu}square side is::\n`, 'the next line starts a new run');

  // PageUp and PageDown, with Shift or without, scroll the transcript from the field.
  await browser.resize(views[2]);
  await settled(browser, 2);
  const scrolled = () => browser.run(() => window.scrollY);
  const bottom = await scrolled();
  await browser.press('PageUp');
  const up = await scrolled();
  await browser.chord('Shift', 'PageUp');
  const further_up = await scrolled();
  await browser.press('PageDown');
  const down = await scrolled();
  assert.ok(up < bottom && further_up < up && down > further_up, `scrolled ${bottom}, ${up}, ${further_up}, ${down}`);
  assert.equal((await browser.read()).focused, 'line');

  // Ctrl-L clears the runs that have ended.
  await browser.chord('Control', 'l');
  now = await settled(browser, 1);
  assert.equal(now.out, `${menu}square side is::\n`, 'Ctrl-L keeps the run that goes on');

  // Loading the page again while a run has answers asks first; the lines typed come back.
  await browser.reload();
  if (browser.dialogs) assert.deepEqual(browser.dialogs.splice(0), ['beforeunload'], 'the browser asks before a reload');
  now = await settled(browser);
  assert.equal(now.runs.length, 1);
  const recalled = [];
  for (const key of ['ArrowUp', 'ArrowUp']) {
    await browser.press(key);
    recalled.push((await browser.read()).field);
  }
  assert.deepEqual(recalled, ['2', '4'], 'the lines typed before the reload');
  await browser.run(() => { document.getElementById('line').value = ''; });
  await browser.choose('clear');
  await browser.reload();
  if (browser.dialogs) assert.deepEqual(browser.dialogs.splice(0), [], 'nothing to lose: no question');
  await settled(browser);
  await browser.press('ArrowUp');
  assert.equal((await browser.read()).field, '', 'Clear forgets the lines typed');

  if (browser.before_scripts) {
    // Where the browser refuses to keep anything, the page works as well.
    const tab = await browser.tab(url, () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    try {
      for (let i = 0; i < 400 && await tab.run(() => document.body.dataset.program) !== 'waiting'; i++) await pause();
      assert.equal(await tab.run(() => document.body.dataset.program), 'waiting', 'the page starts without storage');
    } finally {
      await tab.close();
    }
  }
  assert.deepEqual(browser.problems.slice(problems_before), [], 'errors in the page');
});

// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced): a
// function of x and y that gives [r, g, b], and the size.
function png_pixels(png) {
  let at = 8, width, height, channels;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      assert.ok(body[8] === 8 && [2, 6].includes(body[9]) && body[12] === 0, 'a PNG this test reads');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], from = y * (stride + 1) + 1, to = y * stride;
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[to + x - channels] : 0, up = y > 0 ? pixels[to - stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[to - stride + x - channels] : 0;
      let guess = 0;
      if (filter === 1) guess = left;
      else if (filter === 2) guess = up;
      else if (filter === 3) guess = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        guess = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[to + x] = (raw[from + x] + guess) & 255;
    }
  }
  const pixel = (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)];
  return { width, height, pixel };
}

// WCAG's contrast ratio of two sRGB colours.
function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// Each control's focus indicator: around the control, the pixels that
// change when it takes the keyboard's focus with a contrast of at least 3:1
// to what was there, at least twice round it. Returns what falls short.
async function focus_indicators(browser, selectors) {
  const missing = [];
  let before, scrolled; // the page with nothing focused, taken again only where it has scrolled
  for (const selector of selectors) {
    const [box, scroll] = await browser.run((selector) => {
      const control = document.querySelector(selector);
      control.scrollIntoView({ block: 'nearest' });
      document.activeElement.blur();
      const { left, top, right, bottom } = control.getBoundingClientRect();
      return [[left, top, right, bottom].map(Math.round), window.scrollY];
    }, selector);
    if (scroll !== scrolled) [before, scrolled] = [png_pixels(await browser.shot()), scroll];
    await browser.run((selector) => document.querySelector(selector).focus({ focusVisible: true, preventScroll: true }),
      selector);
    const after = png_pixels(await browser.shot());
    const [left, top, right, bottom] = box, margin = 6;
    let changed = 0;
    for (let y = Math.max(top - margin, 0); y < Math.min(bottom + margin, after.height); y++) {
      for (let x = Math.max(left - margin, 0); x < Math.min(right + margin, after.width); x++) {
        const outside = x < left || x >= right || y < top || y >= bottom;
        if (outside && contrast(before.pixel(x, y), after.pixel(x, y)) >= 3) changed++;
      }
    }
    if (changed < 4 * (right - left + bottom - top)) missing.push(`${selector}: ${changed} pixels`);
  }
  return missing;
}

// Every state a person meets, in one colour mode: axe-core's WCAG 2.2 A and
// AA rules, a focus indicator on every control, errors marked by more than
// colour. Returns what falls short.
async function colour_states(browser, mode) {
  const problems = [];
  const check = async (state, selectors = []) => {
    if (browser.axe) problems.push(...(await browser.axe()).map((violation) => `${mode}, ${state}: ${violation}`));
    if (browser.shot) {
      problems.push(...(await focus_indicators(browser, selectors)).map((missing) => `${mode}, ${state}: no focus ${missing}`));
    }
  };
  await browser.open(pathToFileURL(page_path).href);
  await browser.resize(views[1]);
  await settled(browser);
  await browser.press('Shift'); // the keyboard in use: buttons focused show it
  await check('waiting', ['#line', '#send', '#more', 'summary']);
  await browser.click('more');
  await check('the menu open', ['#end', '#restart', '#copy', '#clear']);
  await browser.press('Escape');
  assert.equal(await browser.run(paste_event, '1'.repeat(70000)), 'pasted 68 KB — Enter sends it, Esc drops it');
  await check('a paste held');
  await browser.click('line');
  await browser.press('Escape');
  for (const answer of ['4', 'seven']) {
    await browser.type(answer);
    await browser.press('Enter');
    await settled(browser);
  }
  const marked = await browser.run(() => [...document.querySelectorAll('.err')].map((span) =>
    getComputedStyle(span).textDecorationLine));
  assert.ok(marked.length && marked.every((line) => line.includes('underline')), `${mode}: errors underlined: ${marked}`);
  await check('ended on an error');
  return problems;
}

test(`${browser_name}: light, dark and forced colours, in each state`, async (t) => {
  const problems = [];
  for (const mode of ['light', 'dark', 'forced']) {
    let shown_in = browser;
    if (mode !== 'light' && browser.colours) {
      await browser.colours(mode);
    } else if (mode !== 'light' && browser_name === 'firefox') {
      shown_in = with_menu(await launch({ colours: mode }));
    } else if (mode !== 'light') {
      t.diagnostic(`${mode} colours not tried: WebKitWebDriver cannot set them`);
      continue;
    }
    try {
      problems.push(...await colour_states(shown_in, mode));
    } finally {
      if (shown_in !== browser) await shown_in.close();
    }
  }
  if (browser.colours) await browser.colours('light');
  if (!browser.shot) t.diagnostic('focus indicators not compared: the browser\'s window shows none under this driver');
  assert.deepEqual(problems, [], 'axe-core and focus indicators');

  if (browser.print) {
    // Printed: the transcript alone.
    await browser.print(true);
    const printed = await browser.run(() => ['header', '#transcript', '#status', 'form', 'footer']
      .filter((selector) => document.querySelector(selector).getClientRects().length > 0));
    await browser.print(false);
    assert.deepEqual(printed, ['#transcript'], 'what is printed');
  }
});

test(`${browser_name}: what a screen reader is told as the page opens`, async (t) => {
  if (!browser.before_scripts) {
    t.skip('WebDriver runs no script before the page\'s');
    return;
  }
  const stop = await browser.before_scripts(() => {
    window.told = {};
    document.addEventListener('focusin', () => { window.told.focus ??= performance.now(); });
    new MutationObserver(() => {
      const announcer = document.getElementById('announcer');
      if (announcer && announcer.textContent && window.told.said === undefined) {
        window.told.said = performance.now();
        window.told.first = announcer.textContent;
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await browser.open(pathToFileURL(page_path).href);
  await stop();
  await browser.resize(views[0]);
  await settled(browser);
  for (let i = 0; i < 100 && await browser.run(() => window.told.said === undefined); i++) await pause();
  const told = await browser.run(() => ({ ...window.told, load: performance.getEntriesByType('navigation')[0].loadEventEnd }));
  assert.equal(told.first, menu, 'the first menu is announced');
  assert.ok(told.said >= told.load + 500 && told.said >= told.focus + 500,
    `the menu announced ${told.said - told.load} ms after the load, ${told.said - told.focus} ms after the focus`);
  if (browser.description) {
    assert.match(await browser.description(), /4 for finding area of circle/, 'the field describes the menu');
    await browser.type('4');
    await browser.press('Enter');
    await settled(browser);
    assert.equal((await browser.description()).trim(), 'circle radius is::', 'the field describes the question');
  }
});

test(`${browser_name}: without WebAssembly, and with a program that cannot load`, async (t) => {
  if (browser_name === 'webkit') {
    t.skip('WebKitGTK has no switch that takes WebAssembly away, and WebDriver runs no script before the page\'s');
    return;
  }
  const plain = await launch({ webassembly: false });
  try {
    plain.read = () => plain.run(shown);
    await plain.open(pathToFileURL(page_path).href);
    const now = await settled(plain, 0);
    assert.equal(now.state, 'failed');
    assert.match(now.status, /^area cannot run in this browser: it runs no WebAssembly/);
    assert.equal(now.disabled, now.controls, 'every control disabled');
    if (plain.axe) assert.deepEqual(await plain.axe(), [], 'axe-core: WCAG 2.2 A and AA, failed');
  } finally {
    await plain.close();
  }
  await browser.before_scripts(() => {
    WebAssembly.compile = () => Promise.reject(new WebAssembly.CompileError('the program is damaged'));
  });
  await browser.open(pathToFileURL(page_path).href);
  const now = await settled(browser, 1);
  assert.equal(now.state, 'failed');
  assert.equal(now.status, 'area could not start in this browser: the program is damaged. Download the page again, ' +
    'or open it in a newer browser.');
  assert.equal(now.disabled, now.controls, 'every control disabled');
});

test(`${browser_name}: with JavaScript off`, async () => {
  const plain = await launch({ javascript: false });
  try {
    const url = pathToFileURL(page_path).href;
    await plain.open(url);
    const page = () => plain.run(() => ({
      notice: document.querySelector('noscript') && document.querySelector('noscript').textContent.trim(),
      notice_height: document.querySelector('main .alert') ? document.querySelector('main .alert').getBoundingClientRect().height : 0,
      enabled: [...document.querySelectorAll('input, button')].filter((control) => !control.disabled).length,
    }));
    const before_enter = await page();
    assert.match(before_enter.notice, /^This page runs area with JavaScript, which is turned off/);
    assert.ok(before_enter.notice_height > 0, 'the notice is shown');
    assert.equal(before_enter.enabled, 0, 'no control takes input');
    await plain.press('Enter');
    await pause();
    assert.equal(await plain.url(), url, 'Enter leaves the page as it is');
  } finally {
    await plain.close();
  }
});
