// area.html in a real browser, driven by puppeteer-core with real key
// events: each dialogue of packaging/smoke-dialogues.txt that takes no
// arguments is typed into the page (lines sent with Enter, the input ended
// with Ctrl-D), the next run started with "Run again" from the keyboard,
// and what the page shows of the program is compared byte for byte with
// the dialogue: its standard output, its standard error, its exit status.
// Whenever the program waits for input, what it wrote so far ends with a
// whole line: the prompt is on screen before the program waits. The page is
// opened from file:// and from a static server on the loopback address.
//
// Environment: AREA_PAGE (area.html), AREA_DIALOGUES (the table), AREA_VERSION,
// AREA_BROWSER (chromium or firefox), AREA_BROWSER_PATH (its program),
// AREA_SCREENSHOT (a PNG of the last run, optional).
// Usage: node --test area-page.test.mjs
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const setting = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const page_path = setting('AREA_PAGE');
const browser_name = setting('AREA_BROWSER');
const menu = 'Enter\n1 to find area of Triangle\n2 for finding area of square\n3 for finding area of Rectangle\n' +
  '4 for finding area of circle\n';

// The dialogues, as packaging/smoke-dialogues.sh reads them.
async function dialogues() {
  const text = await readFile(setting('AREA_DIALOGUES'), 'utf8');
  const unescape = (s) => s.replaceAll('{menu}', menu).replaceAll('{version}', setting('AREA_VERSION'))
    .replaceAll('\\n', '\n');
  return text.split('\n').filter((line) => line.trim() && !line.startsWith('#')).map((line) => {
    const [name, args, input, status, err, out] = line.split('|').map((field) => field.trim());
    return { name, args, input: unescape(input), status: Number(status), err: unescape(err), out: unescape(out) };
  }).filter((dialogue) => dialogue.args === '');
}

function launch() {
  // As root, Chromium runs only without its sandbox; the rest keeps it off
  // the network, which the page never needs.
  if (browser_name === 'chromium')
    return puppeteer.launch({
      executablePath: setting('AREA_BROWSER_PATH'), headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-quic'],
    });
  if (browser_name === 'firefox')
    return puppeteer.launch({ browser: 'firefox', executablePath: setting('AREA_BROWSER_PATH'), headless: true });
  throw new Error(`no browser ${browser_name}`);
}

// What the page shows of the program: its output, its errors, how it ended.
const shown = (page) => page.evaluate(() => ({
  out: [...document.querySelectorAll('#transcript .out')].map((span) => span.textContent).join(''),
  err: [...document.querySelectorAll('#transcript .err')].map((span) => span.textContent).join(''),
  state: document.body.dataset.program,
  status: document.getElementById('status').textContent,
  focused: document.activeElement && document.activeElement.id,
}));

async function settled(page) {
  await page.waitForFunction(() => ['waiting', 'ended'].includes(document.body.dataset.program), { timeout: 20000 });
  return shown(page);
}

async function type_dialogue(page, dialogue) {
  const lines = dialogue.input.split('\n');
  const last = lines.pop();
  for (const text of lines) {
    const now = await settled(page);
    assert.equal(now.state, 'waiting', `${dialogue.name}: the program ended before reading "${text}"`);
    assert.ok(dialogue.out.startsWith(now.out) && now.out.endsWith('\n'),
      `${dialogue.name}: waiting with ${JSON.stringify(now.out)} on screen`);
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
  let now = await settled(page);
  if (now.state === 'waiting') {
    assert.ok(dialogue.out.startsWith(now.out) && now.out.endsWith('\n'),
      `${dialogue.name}: waiting with ${JSON.stringify(now.out)} on screen`);
    await page.keyboard.type(last);
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    now = await settled(page);
  }
  assert.equal(now.state, 'ended', `${dialogue.name}: the program did not end`);
  assert.equal(now.out, dialogue.out, `${dialogue.name}: standard output`);
  assert.equal(now.err, dialogue.err, `${dialogue.name}: standard error`);
  assert.equal(now.status, `area ended with exit status ${dialogue.status}`, `${dialogue.name}: exit status`);
  assert.equal(now.focused, 'again', `${dialogue.name}: "Run again" has the keyboard's focus`);
}

async function run_all(url) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(url);
    const all = await dialogues();
    assert.ok(all.length > 0, 'no dialogue to type');
    for (const [index, dialogue] of all.entries()) {
      if (index > 0) {
        await page.keyboard.press('Enter'); // on "Run again"
        await page.waitForFunction(() => document.body.dataset.program !== 'ended', { timeout: 20000 });
      }
      await type_dialogue(page, dialogue);
    }
    if (process.env.AREA_SCREENSHOT) await page.screenshot({ path: process.env.AREA_SCREENSHOT, fullPage: true });
  } finally {
    await browser.close();
  }
}

test(`${browser_name}: area.html opened from file://`, async () => {
  await run_all(pathToFileURL(page_path).href);
});

test(`${browser_name}: area.html from a static web server`, async () => {
  const page = await readFile(page_path);
  const server = http.createServer((request, response) => {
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
    await run_all(`http://127.0.0.1:${server.address().port}/area.html`);
  } finally {
    server.close();
  }
});
