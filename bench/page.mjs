// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Measures area.html against what a user compares it with, side by side in
// one run, in Chromium and Firefox (Debian's, through puppeteer-core):
//   - its bytes and the web app's page's, as they are and as gzip sends them;
//   - the first menu from a server on the loopback address beside an empty
//     page's load from it, each the median of RUNS, on two profiles: a
//     desktop as it is, and a phone: 1.6 Mbit/s, a round trip of 150 ms,
//     the processor 4× slower (Chromium's DevTools protocol; Firefox gets
//     the page that slowly from the server, at its own processor's speed);
//     and the longest time the main thread was busy from the start of the
//     page to its menu (goal: no more than 200 ms on the phone), the median
//     of RUNS further visits that watch it (the watch itself takes time);
//   - the first menu: from opening area.html to the menu on screen, beside
//     opening an empty page to its load event, each the median of RUNS;
//   - a pasted line of 1, 4 and 16 MB (a circle whose radius is 7 behind
//     that many zeros): from the paste to the answer on screen, beside the
//     native program reading the same bytes from a pipe;
//   - the same lines pasted for real (Ctrl+V, from the clipboard) on a page
//     served from the loopback address: the longest time the main thread
//     was busy from the paste to the answer, beside a bare page that takes
//     the same paste and drops it (goal: within 2×), each the shorter of two;
//   - the web app (WEB_ZIP) served from a loopback server: its first menu
//     on a first visit (under a new folder each time, of which the browser
//     has kept nothing), and from its service worker's cache once the
//     server has stopped, beside an empty page's load from the same server.
// It prints each figure and the ratio; it passes or fails nothing.
// Usage: node bench/page.mjs AREA_HTML NATIVE_AREA WEB_ZIP [chromium|firefox ...]
// (bench/page.sh builds them and runs this).
import { execFileSync, spawn } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { clipboard_allowed, launch_puppeteer, paste_keys } from '../tests/browser/browsers.mjs';
import { bare_paste_page as bare_page, longest_task, watch_main_thread } from '../tests/browser/main-thread.mjs';

const [page_path, native, web_zip, ...wanted] = process.argv.slice(2);
if (!page_path || !native || !web_zip) {
  console.error('usage: node bench/page.mjs AREA_HTML NATIVE_AREA WEB_ZIP [chromium|firefox ...]');
  process.exit(2);
}
const runs = Number(process.env.RUNS || 9);
const sizes = [1, 4, 16];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pasted_line = (megabytes) => `4 ${'0'.repeat(megabytes << 20)}7`;

// Milliseconds for the native program to answer `input` from a pipe.
function native_time(input) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const child = spawn(native, [], { stdio: ['pipe', 'ignore', 'inherit'] });
    child.on('error', reject);
    child.on('exit', () => resolve(Number(process.hrtime.bigint() - started) / 1e6));
    child.stdin.end(input);
  });
}

// Puts `megabytes` of the pasted line on the clipboard and pastes it into
// the focused field with Ctrl+V; then waits until `done` holds in the page.
async function paste(name, browser, page, megabytes, done) {
  await clipboard_allowed(name, browser, page);
  await page.evaluate((megabytes) => navigator.clipboard.writeText(`4 ${'0'.repeat(megabytes << 20)}7`), megabytes);
  await page.evaluate(watch_main_thread);
  await paste_keys(name, page);
  await page.waitForFunction(done, { polling: 20, timeout: 0 });
  return page.evaluate(longest_task);
}

async function paste_tasks(name, browser, page) {
  const area = await readFile(page_path);
  const server = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(request.url === '/bare.html' ? bare_page : area);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  try {
    for (const megabytes of sizes) {
      const bare = [], paged = [];
      for (let round = 0; round < 2; round++) {
        await page.goto(`${origin}/bare.html`);
        await page.click('#line');
        bare.push(await paste(name, browser, page, megabytes, () => window.dropped !== undefined));
        await page.goto(`${origin}/area.html`);
        await page.waitForFunction(() => window.menu_at !== undefined);
        await page.click('#line');
        let longest = await paste(name, browser, page, megabytes, () => !document.getElementById('pasted').hidden);
        await page.evaluate(watch_main_thread);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.body.dataset.program === 'ended', { polling: 20, timeout: 0 });
        longest = Math.max(longest, await page.evaluate(longest_task));
        paged.push(longest);
      }
      const [page_task, bare_task] = [Math.min(...paged), Math.min(...bare)];
      console.log(`${name}: ${megabytes} MB pasted for real: longest task ${page_task.toFixed(0)} ms, bare page ` +
        `${bare_task.toFixed(0)} ms: ratio ${(page_task / bare_task).toFixed(2)} (goal 2)`);
    }
  } finally {
    server.close();
  }
}

// The moment (performance.now(), from the start of navigation) the page's
// program first waited, as the page itself saw it.
function watch_for_menu() {
  new MutationObserver((changes, observer) => {
    if (document.body.dataset.program === 'waiting') {
      window.menu_at = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-program'] });
}

const profiles = [
  { name: 'desktop' },
  { name: 'phone (1.6 Mbit/s, 150 ms, 4× slower processor)', throughput: 1.6e6 / 8, round_trip: 150, slowdown: 4 },
];

// The first menu beside an empty page, both from a loopback server, on each profile.
async function measure_start(name) {
  const area = await readFile(page_path);
  let profile = profiles[0];
  const server = http.createServer(async (request, response) => {
    const body = request.url === '/area.html' ? area : Buffer.from(empty_page);
    // Firefox: the phone's network, from the server.
    const slowly = name !== 'chromium' && profile.throughput;
    if (slowly) await new Promise((resolve) => setTimeout(resolve, profile.round_trip));
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
    const slice = slowly ? Math.ceil(profile.throughput / 100) : body.length;
    for (let at = 0; at < body.length; at += slice) {
      response.write(body.subarray(at, at + slice));
      if (slowly) await new Promise((resolve) => setTimeout(resolve, 10));
    }
    response.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch_puppeteer(name);
  try {
    for (profile of profiles) {
      const page = await browser.newPage();
      if (name === 'chromium' && profile.throughput) {
        await page.emulateNetworkConditions({ download: profile.throughput, upload: profile.throughput,
          latency: profile.round_trip });
        await page.emulateCPUThrottling(profile.slowdown);
      }
      const empty = [], menu = [], longest = [];
      await page.evaluateOnNewDocument(watch_for_menu);
      for (let i = 0; i < runs; i++) {
        await page.goto(`${origin}/empty.html`, { waitUntil: 'load' });
        empty.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
        await page.goto(`${origin}/area.html`);
        await page.waitForFunction(() => window.menu_at !== undefined);
        menu.push(await page.evaluate(() => window.menu_at));
      }
      // From the start of the page to its menu.
      await page.evaluateOnNewDocument(watch_main_thread, true);
      for (let i = 0; i < runs; i++) {
        await page.goto(`${origin}/area.html`);
        await page.waitForFunction(() => window.menu_at !== undefined);
        longest.push(await page.evaluate(() => window.longest_task));
      }
      await page.close();
      const [m, e] = [median(menu), median(empty)];
      console.log(`${name}, ${profile.name}${name !== 'chromium' && profile.slowdown ? ' (the processor as it is)' : ''}: ` +
        `first menu ${m.toFixed(1)} ms, empty page ${e.toFixed(1)} ms: ratio ${(m / e).toFixed(2)} (goal 1.5); ` +
        `longest task while starting ${median(longest).toFixed(0)} ms (goal 200)`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

async function measure(name, empty_url) {
  const browser = await launch_puppeteer(name);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watch_for_menu);
    const empty = [], menu = [];
    for (let i = 0; i < runs; i++) {
      await page.goto(empty_url, { waitUntil: 'load' });
      empty.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
      await page.goto(pathToFileURL(page_path).href);
      await page.waitForFunction(() => window.menu_at !== undefined);
      menu.push(await page.evaluate(() => window.menu_at));
    }
    console.log(`${name}: first menu ${median(menu).toFixed(1)} ms, empty page ${median(empty).toFixed(1)} ms: ` +
      `ratio ${(median(menu) / median(empty)).toFixed(2)}`);

    for (const megabytes of sizes) {
      const line = pasted_line(megabytes);
      await page.goto(pathToFileURL(page_path).href);
      await page.waitForFunction(() => window.menu_at !== undefined);
      const took = await page.evaluate((text) => new Promise((resolve) => {
        const field = document.getElementById('line');
        const started = performance.now();
        new MutationObserver(() => {
          if (document.body.dataset.program === 'ended') resolve(performance.now() - started);
        }).observe(document.body, { attributes: true, attributeFilter: ['data-program'] });
        const paste = new Event('paste', { bubbles: true, cancelable: true });
        Object.defineProperty(paste, 'clipboardData', { value: { getData: () => text } });
        field.dispatchEvent(paste);
        document.getElementById('answer').requestSubmit();
      }), line);
      const natives = [];
      for (let i = 0; i < 5; i++) natives.push(await native_time(`${line}\n`));
      console.log(`${name}: pasted ${megabytes} MB line answered in ${took.toFixed(1)} ms, native program ` +
        `${median(natives).toFixed(1)} ms: ratio ${(took / median(natives)).toFixed(2)}`);
    }
    await paste_tasks(name, browser, page);
  } finally {
    await browser.close();
  }
}

const types = { html: 'text/html; charset=utf-8', webmanifest: 'application/manifest+json', svg: 'image/svg+xml',
  png: 'image/png', js: 'text/javascript' };
const empty_page = '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>empty</title></head></html>\n';

// The web app's folder (unpacked in WORK) and an empty page, from a server on the loopback address.
async function measure_web_app(name, work) {
  const [folder] = (await readdir(work)).filter((entry) => entry.endsWith('-web'));
  const server = http.createServer(async (request, response) => {
    const file = request.url === '/empty.html' ? null : request.url.replace(/^\/area(-[0-9]+)?\/$/, '/area/index.html').replace(/^\/area(-[0-9]+)?\//, '');
    try {
      const body = file === null ? empty_page : await readFile(path.join(work, folder, path.basename(file)));
      response.writeHead(200, { 'Content-Type': types[(file ?? '.html').split('.').pop()] });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch_puppeteer(name);
  try {
    const empty = [], first = [], cached = [];
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watch_for_menu);
    const worker_ready = () => page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === 'activated');
    for (let i = 0; i < runs; i++) {
      await page.goto(`${origin}/empty.html`, { waitUntil: 'load' });
      empty.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
      // A folder of its own each time: nothing of it kept yet, as on a person's first visit.
      await page.goto(`${origin}/area-${i}/`);
      await page.waitForFunction(() => window.menu_at !== undefined);
      first.push(await page.evaluate(() => window.menu_at));
      await worker_ready(); // its worker's install done before the next figure
    }
    await page.goto(`${origin}/area/`);
    await worker_ready();
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    for (let i = 0; i < runs; i++) {
      await page.goto(`${origin}/area/`);
      await page.waitForFunction(() => window.menu_at !== undefined);
      cached.push(await page.evaluate(() => window.menu_at));
    }
    const [e, f, c] = [median(empty), median(first), median(cached)];
    console.log(`${name}: web app's first menu ${f.toFixed(1)} ms on a first visit, ${c.toFixed(1)} ms offline from ` +
      `its cache, empty page ${e.toFixed(1)} ms: ratios ${(f / e).toFixed(2)} and ${(c / e).toFixed(2)}, ` +
      `offline/online ${(c / f).toFixed(2)}`);
  } finally {
    await browser.close();
    if (server.listening) server.close();
  }
}

const work = await mkdtemp(path.join(tmpdir(), 'area-page-bench.'));
try {
  const empty = path.join(work, 'empty.html');
  await writeFile(empty, empty_page);
  execFileSync('cmake', ['-E', 'tar', 'xf', path.resolve(web_zip)], { cwd: work });
  const web_page = await readFile(path.join(work, (await readdir(work)).find((entry) => entry.endsWith('-web')), 'index.html'));
  for (const [what, bytes] of [['area.html', await readFile(page_path)], ['the web app\'s index.html', web_page]]) {
    console.log(`${what}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} with gzip (goal: under 150000)`);
  }
  for (const name of wanted.length ? wanted : ['chromium', 'firefox']) {
    await measure_start(name);
    await measure(name, pathToFileURL(empty).href);
    await measure_web_app(name, work);
  }
} finally {
  await rm(work, { recursive: true });
}
