// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Makes the README's pictures of area.html: doc/area-page-phone.png (a
// phone held upright, 390×844 CSS pixels at twice the density) and
// doc/area-page-desktop.png (a 1280×800 window), each after two runs typed
// as a person types them, in Debian's Chromium (tests/browser/browsers.mjs).
// Run it again whenever the page changes.
// Usage: node scripts/page-screenshots.mjs AREA_HTML OUTPUT_FOLDER
// (AREA_HTML: build/wasi/area.html, from "cmake --workflow --preset wasi").
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch_puppeteer, puppeteer_tab } from '../tests/browser/browsers.mjs';

const [page_path, folder] = process.argv.slice(2);
if (!page_path || !folder) {
  console.error('usage: node scripts/page-screenshots.mjs AREA_HTML OUTPUT_FOLDER');
  process.exit(2);
}
const browser = await launch_puppeteer('chromium', { flags: ['--hide-scrollbars'] });
try {
  const views = [
    { name: 'phone', viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
    { name: 'desktop', viewport: { width: 1280, height: 800 } },
  ];
  for (const { name, viewport } of views) {
    const page = await browser.newPage();
    const tab = puppeteer_tab(page);
    await page.setViewport(viewport);
    await tab.open(pathToFileURL(path.resolve(page_path)).href);
    const state = (wanted) => page.waitForSelector(`body[data-program=${wanted}]`);
    for (const [run, answers] of [['4', '7'], ['3', '1234.5 6789.25']].entries()) {
      for (const [n, answer] of answers.entries()) {
        if (run === 0 || n > 0) await state('waiting'); // after a run, the first answer starts the next
        await tab.type(answer);
        await tab.press('Enter');
      }
      await state('ended');
    }
    const file = path.join(folder, `area-page-${name}.png`);
    await page.screenshot({ path: file });
    console.log(`wrote ${file}`);
    await page.close();
  }
} finally {
  await browser.close();
}
