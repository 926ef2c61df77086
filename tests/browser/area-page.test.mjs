// area.html in a real browser, driven with real key events: each dialogue
// of packaging/smoke-dialogues.txt that takes no arguments is typed into the
// page (lines sent with Enter, the input ended with Ctrl-D), the next run
// started with "Run again" from the keyboard, and what the page shows of the
// program is compared byte for byte with the dialogue: its standard output,
// its standard error, its exit status. Whenever the program waits for input,
// what it wrote so far ends with a whole line: the prompt is on screen
// before the program waits. The page is opened from file:// and from a
// static server on the loopback address.
//
// Chromium and Firefox are driven by puppeteer-core; WebKit (Safari's
// engine, as WebKitGTK's MiniBrowser) through WebKitWebDriver by
// selenium-webdriver, on an X server of its own (Xvfb).
//
// Environment: AREA_PAGE (area.html), AREA_DIALOGUES (the table), AREA_VERSION,
// AREA_BROWSER (chromium, firefox or webkit), AREA_BROWSER_PATH (its program;
// for webkit, MiniBrowser), AREA_WEBDRIVER (for webkit, WebKitWebDriver),
// AREA_SCREENSHOT (a PNG of the last run, optional).
// Usage: node --test area-page.test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import http from 'node:http';
import net from 'node:net';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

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

// What the page shows of the program: its output, its errors, how it ended.
function shown() {
  return {
    out: [...document.querySelectorAll('#transcript .out')].map((span) => span.textContent).join(''),
    err: [...document.querySelectorAll('#transcript .err')].map((span) => span.textContent).join(''),
    state: document.body.dataset.program,
    status: document.getElementById('status').textContent,
    focused: document.activeElement && document.activeElement.id,
  };
}

// A browser behind one small interface: open, type, press Enter or Ctrl-D
// where the keyboard's focus is, read the page, take a screenshot, close.
async function puppeteer_browser() {
  const { default: puppeteer } = await import('puppeteer-core');
  // As root, Chromium runs only without its sandbox; the rest keeps it off
  // the network, which the page never needs.
  const browser = browser_name === 'chromium'
    ? await puppeteer.launch({
      executablePath: setting('AREA_BROWSER_PATH'), headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-quic'],
    })
    : await puppeteer.launch({ browser: 'firefox', executablePath: setting('AREA_BROWSER_PATH'), headless: true });
  const page = await browser.newPage();
  return {
    open: (url) => page.goto(url),
    type: (text) => page.keyboard.type(text),
    enter: () => page.keyboard.press('Enter'),
    end_input: async () => {
      await page.keyboard.down('Control');
      await page.keyboard.press('d');
      await page.keyboard.up('Control');
    },
    read: () => page.evaluate(shown),
    screenshot: (path) => page.screenshot({ path, fullPage: true }),
    close: () => browser.close(),
  };
}

// Xvfb, started with -displayfd: the display it took, once it accepts clients.
function start_x_server() {
  return new Promise((resolve, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1024x768x24'],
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

async function webkit_browser() {
  const { Builder, Key } = await import('selenium-webdriver');
  const x = await start_x_server();
  const port = await free_port();
  const webdriver = spawn(setting('AREA_WEBDRIVER'), [`--port=${port}`, '--host=127.0.0.1'],
    { stdio: 'ignore', env: { ...process.env, DISPLAY: x.display } });
  const stop = () => { webdriver.kill(); x.server.kill(); };
  try {
    let driver;
    for (let tries = 0; !driver; tries++) {
      try {
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: setting('AREA_BROWSER_PATH'), args: ['--automation'] },
        }).build();
      } catch (error) {
        if (tries === 50) throw error;
        await new Promise((resolve) => setTimeout(resolve, 200)); // WebKitWebDriver is not listening yet
      }
    }
    const keys = (...sequence) => driver.actions().sendKeys(...sequence).perform();
    return {
      open: (url) => driver.get(url),
      type: (text) => keys(text),
      enter: () => keys(Key.ENTER),
      end_input: () => driver.actions().keyDown(Key.CONTROL).sendKeys('d').keyUp(Key.CONTROL).perform(),
      read: () => driver.executeScript(`return (${shown})()`),
      screenshot: async (path) => {
        await driver.sleep(1000);
        await writeFile(path, Buffer.from(await driver.takeScreenshot(), 'base64'));
      },
      close: async () => { await driver.quit(); stop(); },
    };
  } catch (error) {
    stop();
    throw error;
  }
}

async function settled(browser) {
  for (let tries = 0; tries < 400; tries++) {
    const now = await browser.read();
    if (now.state === 'waiting' || now.state === 'ended') return now;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the program neither waits nor ends');
}

async function type_dialogue(browser, dialogue) {
  const lines = dialogue.input.split('\n');
  const last = lines.pop();
  const waits_after_prompt = (now) => assert.ok(dialogue.out.startsWith(now.out) && now.out.endsWith('\n'),
    `${dialogue.name}: waiting with ${JSON.stringify(now.out)} on screen`);
  for (const text of lines) {
    const now = await settled(browser);
    assert.equal(now.state, 'waiting', `${dialogue.name}: the program ended before reading "${text}"`);
    waits_after_prompt(now);
    await browser.type(text);
    await browser.enter();
  }
  let now = await settled(browser);
  if (now.state === 'waiting') {
    waits_after_prompt(now);
    await browser.type(last);
    await browser.end_input();
    now = await settled(browser);
  }
  assert.equal(now.state, 'ended', `${dialogue.name}: the program did not end`);
  assert.equal(now.out, dialogue.out, `${dialogue.name}: standard output`);
  assert.equal(now.err, dialogue.err, `${dialogue.name}: standard error`);
  assert.equal(now.status, `area ended with exit status ${dialogue.status}`, `${dialogue.name}: exit status`);
  assert.equal(now.focused, 'again', `${dialogue.name}: "Run again" has the keyboard's focus`);
}

async function run_all(url) {
  const browser = browser_name === 'webkit' ? await webkit_browser() : await puppeteer_browser();
  try {
    await browser.open(url);
    const all = await dialogues();
    assert.ok(all.length > 0, 'no dialogue to type');
    for (const [index, dialogue] of all.entries()) {
      if (index > 0) {
        await browser.enter(); // on "Run again"
        for (let tries = 0; (await browser.read()).state === 'ended'; tries++) {
          assert.ok(tries < 400, '"Run again" started no run');
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      }
      await type_dialogue(browser, dialogue);
    }
    if (process.env.AREA_SCREENSHOT) await browser.screenshot(process.env.AREA_SCREENSHOT);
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
