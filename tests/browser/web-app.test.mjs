// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The web app, area-VERSION-web.zip, as a publisher puts it on a host and a
// person meets it: its folder served under a sub-path by a static server on
// the loopback address, in a real browser. One table of cases, each in a
// folder of its own, where the browser has kept nothing before: Chromium
// finds it installable, with the manifest, tags and safe areas a home
// screen needs and the policy it should have (only Chromium's DevTools
// protocol tells); a new version published at the same address, its worker
// first (a worker that finds another version's page does not install),
// leaves the open page working, says it is ready (what area wrote last
// staying above the notice in a window a few lines high), and on the
// person's word reloads into it, with the old version's cache deleted and
// exactly the new one's files kept; copies in two folders and at the root
// of one site are three apps; its page opened from the disk works without a
// worker, and asks for no manifest there; after a
// first visit it starts and answers exactly with the server stopped. No request of the page or its worker goes elsewhere:
// Chromium and Firefox send every request through the test's server, which
// is also their proxy (WebKit, which takes no proxy setting here, sends
// the server what goes to it); the page's policy is refused nothing
// (Chromium and Firefox, whose driver runs a script before the page's).
//
// Environment: AREA_WEB_ZIP (the web app), AREA_WEB_ZIP_NEXT (the same
// made as another version), AREA_DIALOGUES, AREA_VERSION, AREA_BROWSER
// (chromium, firefox or webkit), AREA_BROWSER_PATH, AREA_WEBDRIVER (for
// webkit, WebKitWebDriver).
// Usage: node --test web-app.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { read_dialogue_table } from '../dialogue-table.mjs';
import { launch_puppeteer, launch_webkit, puppeteer_tab, setting, until, webkit_tab } from './browsers.mjs';

const browser_name = setting('AREA_BROWSER');
const version = setting('AREA_VERSION');
const { menu, dialogues } = await read_dialogue_table(setting('AREA_DIALOGUES'), version);

// The circle's dialogue from packaging/smoke-dialogues.txt: what is typed,
// one number a line, and what area writes.
async function circle() {
  const { input, out } = dialogues.find((dialogue) => dialogue.name === 'circle');
  return { lines: input.split(' '), out };
}

// Each release folder, unpacked from its zip: its name, and its files' bytes.
async function unpack(zip, into) {
  execFileSync('cmake', ['-E', 'tar', 'xf', zip], { cwd: into });
  const [folder] = (await readdir(into)).filter((name) => name.endsWith('-web'));
  const files = {};
  for (const name of await readdir(path.join(into, folder))) files[name] = await readFile(path.join(into, folder, name));
  return { folder, files };
}
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The host: a published folder at each address of `sites` (each case has
// its own folder, where the browser has kept nothing yet; the deepest that
// holds a request's address answers it), with the types a publisher is
// told to serve; the proxy of every request the browser makes, each
// recorded. Its origin, and another site on the same server, by another name.
const types = { html: 'text/html; charset=utf-8', webmanifest: 'application/manifest+json', svg: 'image/svg+xml',
  png: 'image/png', js: 'text/javascript' };
function start_host() {
  const host = { sites: {}, asked: [] };
  host.server = http.createServer((request, response) => {
    const url = new URL(request.url, `http://${request.headers.host}`);
    host.asked.push({ url: url.href, from: request.headers.origin || request.headers.referer || '' });
    const address = url.origin + url.pathname;
    const [folder] = Object.keys(host.sites).filter((site) => address.startsWith(site)).sort((a, b) => b.length - a.length);
    const name = folder && (address.slice(folder.length) || 'index.html');
    const body = folder && host.sites[folder].files[name];
    if (body) {
      response.writeHead(200, { 'Content-Type': types[name.split('.').pop()] });
      response.end(body);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  host.server.on('connect', (request, socket) => socket.destroy()); // https: none is served
  return new Promise((resolve) => host.server.listen(0, '127.0.0.1', () => {
    host.origin = `http://127.0.0.1:${host.server.address().port}`;
    host.other_origin = `http://localhost:${host.server.address().port}`;
    // Publishes FOLDER at /SITE/ (at the root where SITE is empty) of ORIGIN; its address.
    host.publish = (site, folder, origin = host.origin) => {
      const address = `${origin}/${site ? `${site}/` : ''}`;
      host.sites[address] = folder;
      return address;
    };
    resolve(host);
  }));
}
const stop_host = (host) => new Promise((resolve) => {
  host.server.close(resolve);
  host.server.closeAllConnections();
});

// A browser whose tabs are browsers.mjs's, each with what this test needs
// beyond it: its tab brought to the front, closed; in Chromium and Firefox
// (whose driver runs a script before the page's) what the page's policy
// refused, as window.refused, and puppeteer's page, for what only
// Chromium's DevTools protocol tells.
async function puppeteer_browser(host) {
  const port = host.server.address().port;
  const browser = await launch_puppeteer(browser_name, {
    program: setting('AREA_BROWSER_PATH'),
    // <-loopback>: the loopback address through the proxy as well.
    flags: [`--proxy-server=http://127.0.0.1:${port}`, '--proxy-bypass-list=<-loopback>'],
    preferences: {
      'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': port,
      'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': port,
      'network.proxy.allow_hijacking_localhost': true, 'network.proxy.no_proxies_on': '',
    },
  });
  const tab = async () => {
    const page = await browser.newPage();
    const tab = puppeteer_tab(page);
    // A file the page asks for in vain is told on the console alone.
    page.on('console', (message) => { if (message.type() === 'error') tab.problems.push(message.text()); });
    // What the page's policy refuses, reported in the page.
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (event) => window.refused.push(event.violatedDirective));
    });
    return { ...tab, page, front: () => page.bringToFront(), close: () => page.close() };
  };
  return { tab, close: () => browser.close() };
}

// WebKit: WebKitGTK's MiniBrowser through WebKitWebDriver, on an X server of its own.
async function webkit_browser() {
  const { selenium, driver, close } = await launch_webkit({
    program: setting('AREA_BROWSER_PATH'), webdriver: setting('AREA_WEBDRIVER'),
  });
  // Each tab is a window of its own; the driver is switched to it before each step.
  let current = await driver.getWindowHandle(), first = true;
  const tab = async () => {
    if (!first) {
      await driver.switchTo().newWindow('tab');
      current = await driver.getWindowHandle();
    }
    first = false;
    const handle = current;
    const use = async () => {
      if (current !== handle) await driver.switchTo().window(handle);
      current = handle;
    };
    const actions = {
      ...webkit_tab(selenium, driver),
      // A page function that fails answers { error } here, where browsers.mjs's
      // `run` throws as puppeteer's does: kept as this test's WebKit tabs
      // always had it, since it decides what a wait does with a check that
      // fails in the page (`until` ends with that answer, where it would ask
      // again after a throw).
      run: (fn, ...args) => driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1]; Promise.resolve((${fn}).apply(null, [...arguments].slice(0, -1))).then(done, (e) => done({ error: String(e) }));`,
        ...args),
      // The last window stays, for the next tab: closing it would end the session.
      close: async () => {
        if ((await driver.getAllWindowHandles()).length === 1) {
          await driver.get('about:blank');
          first = true;
          return;
        }
        await driver.close();
        current = (await driver.getAllWindowHandles())[0];
        await driver.switchTo().window(current);
      },
    };
    const step = (action) => async (...args) => { await use(); return action(...args); };
    return {
      ...Object.fromEntries(Object.entries(actions).map(([name, action]) =>
        [name, typeof action === 'function' ? step(action) : action])),
      front: use,
    };
  };
  return { tab, close };
}

// The page: its version mark, the program's state and the newest run's output.
const shown = () => ({
  heading: document.querySelector('h1').textContent,
  state: document.body.dataset.program,
  out: [...document.querySelectorAll('#transcript .run:last-child .out')].map((span) => span.textContent).join(''),
  controlled: Boolean(navigator.serviceWorker && navigator.serviceWorker.controller),
  refused: window.refused || [],
});
const read = (tab) => tab.run(shown);

// The page once its worker is active: from the next visit on, it is served from the cache.
const worker_active = (tab) => until('the service worker to be active', () => tab.run(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return Boolean(registration && registration.active && registration.active.state === 'activated');
}));

// Types the circle's dialogue into a page that shows its menu, and checks what area answers.
async function answers(tab, where) {
  const dialogue = await circle();
  await until(`${where}: the menu`, async () => (await read(tab)).state === 'waiting');
  assert.equal((await read(tab)).out, menu, `${where}: the menu`);
  for (const text of dialogue.lines) {
    await tab.type(text);
    await tab.press('Enter');
  }
  const now = await until(`${where}: the answer`, async () => {
    const page = await read(tab);
    return page.state === 'ended' && page.out.includes('area of the circle') && page.out.endsWith('\n') && page.out;
  });
  assert.equal(now, dialogue.out, `${where}: what area wrote`);
  assert.deepEqual((await read(tab)).refused, [], `${where}: what the page's policy refused`);
  assert.deepEqual(tab.problems, [], `${where}: errors in the page`);
}

// The caches of the folder the page is in (the origin's others serve other
// folders): the SHA-256 of each file each holds.
const cached = () => (async () => {
  const held = {};
  const folder = new URL('./', location.href).href;
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    const requests = await cache.keys();
    if (!requests.some((request) => request.url.startsWith(folder))) continue;
    held[name] = {};
    for (const request of requests) {
      const body = await (await cache.match(request)).arrayBuffer();
      held[name][request.url] = [...new Uint8Array(await crypto.subtle.digest('SHA-256', body))]
        .map((byte) => byte.toString(16).padStart(2, '0')).join('');
    }
  }
  return held;
})();

// Width and height that a PNG's header gives.
const png_size = (bytes) => `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;

let work, release, next, host, browser;
before(async () => {
  work = await mkdtemp(path.join(tmpdir(), 'area-web-app.'));
  const [one, two] = [path.join(work, 'release'), path.join(work, 'next')];
  execFileSync('mkdir', [one, two]);
  release = await unpack(setting('AREA_WEB_ZIP'), one);
  next = await unpack(setting('AREA_WEB_ZIP_NEXT'), two);
  assert.equal(release.folder, `area-${version}-web`, 'the folder in the zip');
  host = await start_host();
  browser = await (browser_name === 'webkit' ? webkit_browser() : puppeteer_browser(host));
});
after(async () => {
  if (browser) await browser.close();
  if (host && host.server.listening) await stop_host(host);
  if (work) await rm(work, { recursive: true });
});

// A tab on the release published at SITE, opened again once its worker is
// active (so that the page came from the worker's cache), showing the menu;
// and the address.
async function from_its_worker(site) {
  const base = host.publish(site, release);
  const tab = await browser.tab();
  await tab.open(base);
  await worker_active(tab);
  await tab.reload();
  await until('the menu', async () => (await read(tab)).state === 'waiting');
  return { base, tab };
}

const installable = async () => {
  const { base, tab } = await from_its_worker('area');
  const client = await tab.page.createCDPSession();
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium: installability errors');
  const { url, errors, data } = await client.send('Page.getAppManifest');
  assert.equal(url, `${base}area.webmanifest`);
  assert.deepEqual(errors, [], 'the manifest as Chromium reads it');
  const manifest = JSON.parse(data);
  const at = (relative) => new URL(relative, url).href;
  assert.equal(manifest.short_name, 'area');
  assert.match(manifest.name, /^area\b/);
  assert.equal(manifest.display, 'standalone');
  for (const key of ['start_url', 'scope']) assert.equal(at(manifest[key]), base, `${key}: the folder`);
  assert.deepEqual(await client.send('Page.getAppId'), { appId: base, recommendedId: base.slice(host.origin.length) },
    'the app\'s identity: its folder');
  for (const key of ['theme_color', 'background_color']) assert.match(manifest[key], /^#[0-9a-f]{6}$/, key);
  // Each icon where it says, relative, of the size and kind it says; those Android asks for.
  const icons = manifest.icons.map((icon) => {
    assert.doesNotMatch(icon.src, /^([a-z]+:|\/)/, `${icon.src}: a relative address`);
    const bytes = release.files[icon.src];
    assert.ok(bytes, `${icon.src} is in the folder`);
    if (icon.type === 'image/png') assert.equal(png_size(bytes), icon.sizes, `${icon.src}: its size`);
    return `${icon.sizes} ${icon.type} ${icon.purpose ?? 'any'}`;
  });
  for (const wanted of ['192x192 image/png any', '512x512 image/png any', '512x512 image/png maskable', 'any image/svg+xml any']) {
    assert.ok(icons.includes(wanted), `an icon ${wanted}: ${icons}`);
  }

  // iOS: full screen from the home screen, a title, a 180-pixel icon; the safe areas kept free.
  const head = await tab.run(() => ({
    meta: Object.fromEntries([...document.querySelectorAll('meta[name]')].map((meta) => [meta.name, meta.content])),
    touch_icon: document.querySelector('link[rel=apple-touch-icon]').getAttribute('href'),
    policy: document.querySelector('meta[http-equiv=Content-Security-Policy]').content,
  }));
  assert.equal(head.meta['apple-mobile-web-app-capable'], 'yes');
  assert.equal(head.meta['apple-mobile-web-app-title'], 'area');
  assert.match(head.meta.description ?? '', /^Works out the area of a triangle/, 'the description a search shows');
  assert.ok(['default', 'black', 'black-translucent'].includes(head.meta['apple-mobile-web-app-status-bar-style']));
  assert.match(head.meta.viewport, /viewport-fit=cover/);
  assert.equal(png_size(release.files[head.touch_icon]), '180x180', 'apple-touch-icon');
  const insets = { top: 47, bottom: 34, left: 44, right: 44 };
  await client.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await tab.page.setViewport({ width: 844, height: 390 });
  const boxes = await tab.run(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
    window.scrollTo(0, 0);
    resolve({ heading: box('h1'), line: box('#line'), send: box('#send'), width: innerWidth, height: innerHeight });
  }))));
  assert.ok(boxes.heading.top >= insets.top && boxes.heading.left >= insets.left, `the heading in the safe area: ${JSON.stringify(boxes)}`);
  for (const control of [boxes.line, boxes.send]) {
    assert.ok(control.bottom <= boxes.height - insets.bottom && control.right <= boxes.width - insets.right,
      `the answer row in the safe area: ${JSON.stringify(boxes)}`);
  }

  // The policy: today's, and the manifest, icons and worker from the page's own origin alone.
  const directives = Object.fromEntries(head.policy.split(';').map((part) => part.trim().split(/\s+/))
    .map(([name, ...values]) => [name, values.map((value) => value.replace(/^'sha256-[A-Za-z0-9+/]{43}='$/, 'hash')).join(' ')]));
  assert.deepEqual(directives, {
    'default-src': "'none'", 'script-src': "hash 'wasm-unsafe-eval'", 'style-src': 'hash hash', 'base-uri': "'none'",
    'form-action': "'none'", 'manifest-src': "'self'", 'worker-src': "'self'", 'img-src': "'self'",
  }, 'the Content-Security-Policy');
  await client.detach();
  await tab.close();
};

const offline = async () => {
  const base = host.publish('offline', release);
  const tab = await browser.tab();
  await tab.open(base);
  await worker_active(tab);
  await answers(tab, 'online, first visit');
  await stop_host(host);
  await tab.reload();
  await answers(tab, 'offline');
  assert.ok((await read(tab)).controlled, 'offline, the page came from its service worker');
};

// A window a few lines high, a phone on its side with its keyboard open:
// with the notice of a new version shown, what area wrote last (and the
// status line, once a run has ended) stays whole above the answer row.
// (Chromium and Firefox, whose driver sets the page's size.)
async function above_the_notice(tab, where) {
  if (!tab.page) return;
  await tab.page.setViewport({ width: 844, height: 176 });
  const geometry = await tab.run(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const written = [...document.querySelectorAll('#transcript .run:last-child .out')];
    const last = [...written[written.length - 1].getClientRects()].pop();
    const status = document.getElementById('status');
    resolve({ last: [last.top, last.bottom], status: status.textContent ? status.getBoundingClientRect().bottom : 0,
      row: document.getElementById('answer').getBoundingClientRect().top });
  }))));
  assert.ok(geometry.last[0] >= 0 && Math.max(geometry.last[1], geometry.status) <= geometry.row,
    `${where}: what area wrote last, at 844×176 with the notice: ${JSON.stringify(geometry)}`);
  await tab.page.setViewport({ width: 800, height: 600 });
}

const update = async () => {
  const { base, tab } = await from_its_worker('update');
  assert.ok((await read(tab)).controlled, 'the page in use came from its service worker');
  await tab.type('4');
  await tab.press('Enter');

  // The next version's worker is published before its page: the worker finds
  // a page that is not its version's, and does not install. (A person opens
  // the app again, then comes back to the first window.)
  host.publish('update', { files: { ...release.files, 'sw.js': next.files['sw.js'] } });
  const asked_before = host.asked.length;
  const other = await browser.tab();
  await other.open(base);
  await tab.front();
  const fetched_by_worker = () => host.asked.slice(asked_before).filter(({ url }) => url === `${base}icon-512.png`).length;
  await until('the new worker to fetch the files', async () => fetched_by_worker() > 0);
  await until('the new worker to give up', () => tab.run(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !registration.installing;
  }));
  assert.deepEqual(await tab.run(async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting)), false,
    'a worker waits, with a page of another version');
  assert.equal(Object.keys(await tab.run(cached)).length, 1, 'one cache, the old one, after a half-published version');
  assert.equal(await tab.run(() => document.getElementById('update').textContent), '', 'no notice');

  // The whole next version is published.
  host.publish('update', next);
  await other.reload();
  await tab.front();
  await until('the notice of a new version', () => tab.run(() => Boolean(document.getElementById('update-reload'))));
  assert.equal(await tab.run(() => document.getElementById('update').textContent),
    'A new version of area is ready.Reload to use it');
  if (tab.axe) assert.deepEqual(await tab.axe(), [], 'axe-core: WCAG 2.2 A and AA, with the notice');
  await above_the_notice(tab, 'waiting');
  const both = await tab.run(cached);
  assert.equal(Object.keys(both).length, 2, `the old cache and the new one: ${Object.keys(both)}`);

  // The old page goes on: the run it had started answers, and it is still the old version.
  await tab.type('7');
  await tab.press('Enter');
  const now = await until('the answer', async () => ((await read(tab)).state === 'ended' && read(tab)));
  assert.equal(now.out, (await circle()).out, 'the old page, after the new version came');
  assert.equal(now.heading, `area ${version}`, 'still the old version');
  await above_the_notice(tab, 'ended');

  await tab.click('update-reload');
  const next_heading = `area ${next.folder.replace(/^area-(.*)-web$/, '$1')}`;
  await until('the new version', async () => (await read(tab)).heading === next_heading);
  // One cache left, of the new version, holding exactly its files.
  const held = await tab.run(cached);
  assert.equal(Object.keys(held).length, 1, `one cache: ${Object.keys(held)}`);
  const [name] = Object.keys(held);
  assert.ok(name.includes(next.folder.replace(/^area-(.*)-web$/, '$1 ')), `the cache is the new version's: ${name}`);
  const expected = Object.fromEntries(Object.entries(next.files).filter(([file]) => file !== 'sw.js')
    .map(([file, bytes]) => [`${base}${file}`, sha256(bytes)]));
  assert.deepEqual(held[name], expected, 'the cache holds the new version\'s files, byte for byte');
  await answers(tab, 'the new version');
  // The other window, left open on the old version, is told too.
  await until('the notice in the other window', () => other.run(() => Boolean(document.getElementById('update-reload'))));
  await other.close();
  await tab.close();
};

// Copies on one site, in two folders and at its root, are three apps, each
// its folder: a browser installs each beside the others. (The manifest's
// id, where it has one, is read against the site's root, not its folder.)
const apps_of_their_own = async () => {
  const ids = [];
  for (const site of ['tools/area', 'apps/area', '']) {
    const base = host.publish(site, release, host.other_origin);
    const tab = await browser.tab();
    await tab.open(base);
    await until('the menu', async () => (await read(tab)).state === 'waiting');
    const client = await tab.page.createCDPSession();
    const { url, errors } = await client.send('Page.getAppManifest');
    assert.deepEqual([url, errors], [`${base}area.webmanifest`, []], `${base}: the manifest`);
    const { appId } = await client.send('Page.getAppId');
    ids.push(appId);
    await client.detach();
    await tab.close();
  }
  assert.deepEqual(ids, [`${host.other_origin}/tools/area/`, `${host.other_origin}/apps/area/`, `${host.other_origin}/`],
    'each copy\'s identity');
};

// The folder's page opened from the disk, as the one-file page is: it works, without a worker.
const from_disk = async () => {
  const tab = await browser.tab();
  await tab.open(pathToFileURL(path.join(work, 'release', release.folder, 'index.html')).href);
  await answers(tab, 'from file://'); // with nothing on the console: no manifest asked for
  assert.equal(await tab.run(() => document.querySelectorAll('link[rel=manifest]').length), 0, 'a manifest from file://');
  assert.equal((await read(tab)).controlled, false, 'no service worker');
  await tab.close();
};

// name, the browsers it runs in (WebKit: what its driver cannot do is said), and the case.
const cases = [
  ['installable, with what a home screen and iOS need, under a strict policy', ['chromium'], installable],
  ['copies in two folders and at the root of one site are three apps', ['chromium'], apps_of_their_own],
  ['a new version replaces the old whole, when the person says', ['chromium', 'firefox', 'webkit'], update],
  ['its page from the disk works as the one-file page does', ['chromium', 'firefox', 'webkit'], from_disk],
  ['starts and answers exactly offline after a first visit', ['chromium', 'firefox', 'webkit'], offline], // stops the host: last
];
for (const [name, browsers, run] of cases) {
  test(`${browser_name}: ${name}`, async (t) => {
    if (!browsers.includes(browser_name)) {
      t.skip('Page.getInstallabilityErrors and Page.getAppId are Chromium\'s DevTools protocol, which no other driver reaches');
      return;
    }
    await run();
  });
}

// No request of the page or its worker left for another origin (the
// browser's own, to its maker's servers, say they come from no page), nor
// for anything of the origin's beyond the folder. (Each case checked that
// the page's policy refused nothing: what it asks goes nowhere else.)
test(`${browser_name}: every request went to the folder the web app is in`, () => {
  const asked = host.asked.filter(({ url, from }) => url.startsWith(host.origin) || from.startsWith(host.origin));
  const folders = Object.keys(host.sites).filter((folder) => folder.startsWith(`${host.origin}/`));
  assert.deepEqual(asked.filter(({ url }) => !folders.some((folder) => url.startsWith(folder))), [], 'requests elsewhere');
  for (const folder of folders) assert.ok(asked.some(({ url }) => url === `${folder}sw.js`), `${folder}sw.js asked for`);
});
