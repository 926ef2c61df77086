// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Starts the browsers that the page's tests, the web app's tests, the
// benchmark (bench/page.mjs) and the screenshot script drive, each engine
// one way, and hides what differs between them where all of those meet it:
// Debian's Chromium and Firefox ESR through puppeteer-core, and WebKit
// (WebKitGTK's MiniBrowser, Safari's engine) through WebKitWebDriver by
// selenium-webdriver, on an X server of its own (Xvfb). npm's packages are
// this folder's (package-lock.json), found from here wherever the caller is.
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import net from 'node:net';

// The variable NAME of the environment, by which CMake tells a test its
// files and its browser; an error where it is not set.
export function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
}

// axe-core's WCAG 2.2 A and AA rules, run in a page by `evaluate`
// (puppeteer's page.evaluate): each violation, with the elements where.
let axe_source = null;
export async function axe_violations(evaluate) {
  axe_source ??= readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  await evaluate(await axe_source);
  return evaluate(async () => (await window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
  })).violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((node) => node.target.join(' ')).join(', ')})`));
}

// Debian's programs, for a caller that names none (the tests are told the
// ones CMake found: tests/browser.cmake).
export const browser_programs = { chromium: '/usr/lib/chromium/chromium', firefox: '/usr/bin/firefox-esr' };

// As root, Chromium runs only without its sandbox; the rest keeps it off
// the network, which the page never needs.
const chromium_flags = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic'];
// Lets a page read and fill the clipboard, as Chromium's permissions do
// (clipboard_allowed).
const firefox_preferences = { 'dom.events.testing.asyncClipboard': true };

// Chromium or Firefox (`name`), headless, through puppeteer-core: `flags`
// are Chromium's, added to its usual ones; `preferences` Firefox's.
export async function launch_puppeteer(name, { program = browser_programs[name], flags = [], preferences = {} } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  if (name === 'chromium') return puppeteer.launch({ executablePath: program, headless: true, args: [...chromium_flags, ...flags] });
  if (name === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: program, headless: true,
      extraPrefsFirefox: { ...firefox_preferences, ...preferences } });
  }
  throw new Error(`puppeteer drives chromium or firefox, not ${name}`);
}

// Lets `page`, of puppeteer's `browser`, read and fill the clipboard.
export async function clipboard_allowed(name, browser, page) {
  if (name === 'chromium') {
    await browser.defaultBrowserContext().overridePermissions(new URL(page.url()).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
}

// Ctrl+V in puppeteer's `page`: Chromium pastes only when told the command too.
export async function paste_keys(name, page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('v', name === 'chromium' ? { commands: ['Paste'] } : {});
  await page.keyboard.up('Control');
}

// One open page, whichever engine shows it, behind the interface the page's
// and the web app's tests drive: open an address, read it back, reload; run a
// function in the page (its result, a promise's awaited); type text; press
// a key by its name (Enter, ArrowUp, ArrowDown, Escape, PageUp, PageDown,
// Control, Shift), or a chord (a modifier held, a key or a letter); click
// an element by its id; the page's uncaught errors (`problems`); axe-core's
// WCAG run, or null where the engine's driver cannot run it. Each test adds
// what only it needs.

// Puppeteer's `page`.
export function puppeteer_tab(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  return {
    open: (url) => page.goto(url),
    url: () => page.url(),
    reload: () => page.reload(),
    run: (fn, ...args) => page.evaluate(fn, ...args),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    chord: async (modifier, key) => {
      await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      await page.keyboard.up(modifier);
    },
    click: (id) => page.click(`#${id}`),
    problems,
    axe: () => axe_violations((...args) => page.evaluate(...args)),
  };
}

// The window `driver` (of selenium-webdriver, the module `selenium`) is on.
// WebDriver reports no error of the page: `problems` stays empty. axe-core
// is not run: its source is not a function `run` can call.
export function webkit_tab(selenium, driver) {
  const { Key, By } = selenium;
  const named = { Enter: Key.ENTER, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, Escape: Key.ESCAPE,
    PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, Control: Key.CONTROL, Shift: Key.SHIFT };
  // A name it does not know would otherwise be typed as text, or as nothing.
  const key_named = (name) => {
    if (!(name in named)) throw new Error(`no WebDriver key named ${name}`);
    return named[name];
  };
  const keys = (...sequence) => driver.actions().sendKeys(...sequence).perform();
  return {
    open: (url) => driver.get(url),
    url: () => driver.getCurrentUrl(),
    reload: () => driver.navigate().refresh(),
    run: (fn, ...args) => driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args),
    type: (text) => keys(text),
    press: (key) => keys(key_named(key)),
    chord: (modifier, key) => driver.actions().keyDown(key_named(modifier)).sendKeys(named[key] ?? key)
      .keyUp(key_named(modifier)).perform(),
    click: async (id) => (await driver.findElement(By.id(id))).click(),
    problems: [],
    axe: null,
  };
}

// Waits a twentieth of a second (or `ms`), between two looks at a page.
export const pause = (ms = 50) => new Promise((resolve) => setTimeout(resolve, ms));

// What `check` resolves to once it is true, asked every twentieth of a
// second, `tries` times at most; a check that fails counts as false (a page
// between two documents may not answer).
export async function until(what, check, tries = 400) {
  for (let i = 0; i < tries; i++) {
    const value = await check().catch(() => false);
    if (value) return value;
    await pause();
  }
  throw new Error(`waited in vain: ${what}`);
}

// Xvfb, started with -displayfd: the display it took, once it accepts clients.
function start_x_server() {
  return new Promise((resolve, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1600x1200x24'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    server.on('error', reject);
    server.stdio[3].on('data', (data) => resolve({ server, display: ':' + String(data).trim() }));
    server.on('exit', (code) => reject(new Error(`Xvfb ended with status ${code} before it took a display`)));
  });
}

async function free_port() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// MiniBrowser (`program`) through WebKitWebDriver (`webdriver`), on an X
// server of its own: `flags` are MiniBrowser's, added to --automation;
// `environment` holds variables for its processes (JavaScriptCore takes
// its options from there: the web process inherits them). Resolves to the
// selenium-webdriver module, the driver, and what closes both and the X
// server.
export async function launch_webkit({ program, webdriver, flags = [], environment = {} }) {
  const selenium = await import('selenium-webdriver');
  const x = await start_x_server();
  const port = await free_port();
  const server = spawn(webdriver, [`--port=${port}`, '--host=127.0.0.1'],
    { stdio: 'ignore', env: { ...process.env, DISPLAY: x.display, ...environment } });
  const stop = () => { server.kill(); x.server.kill(); };
  try {
    let driver;
    for (let tries = 0; !driver; tries++) {
      try {
        driver = await new selenium.Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: program, args: ['--automation', ...flags] },
        }).build();
      } catch (error) {
        if (tries === 50) throw error;
        await new Promise((resolve) => setTimeout(resolve, 200)); // WebKitWebDriver is not listening yet
      }
    }
    return { selenium, driver, close: async () => { await driver.quit(); stop(); } };
  } catch (error) {
    stop();
    throw error;
  }
}
