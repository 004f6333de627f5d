// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Opens the page in Debian's headless Chromium (or Firefox) through
// puppeteer-core, with no browser of puppeteer's own, or in WebKitGTK
// through webkit.mjs.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import puppeteer from 'puppeteer-core';

import { launchWebKit } from './webkit.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The page tools/web builds, or SPANTREE_PAGE.
export function pagePath() {
    return resolve(process.env.SPANTREE_PAGE ?? `${repository}/build/web/spantree.html`);
}

// Whatever profile puppeteer gives them, Chromium keeps crash reports and
// a download folder in the user's home, and Firefox crash reports and
// pings: each browser gets a home of its own, removed when it closes or at
// the latest when this process ends. The user's folders a session moved
// (tools/xsession.sh) stay where it put them.
const browserHomes = new Set();
function removeHome(home) {
    rmSync(home, { recursive: true, force: true });
    browserHomes.delete(home);
}
process.on('exit', () => browserHomes.forEach(removeHome));

const executables = { chrome: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };

// browser: 'chrome', 'firefox' or 'webkit'; args: more command-line flags;
// scrollBars: Chromium shows them, as a user's does (headless hides them);
// headless: false opens a window on DISPLAY; ratio: WebKit's device pixel
// ratio, fixed for the browser (WebKit always opens a window on DISPLAY).
export async function launch({ browser = 'chrome', args = [], scrollBars = false, headless = true, ratio = 1 } = {}) {
    if (browser === 'webkit')
        return launchWebKit({ ratio });
    const executablePath = executables[browser];
    if (!existsSync(executablePath))
        throw new Error(`${executablePath} is missing: tools/packages.sh installs it`);
    const home = mkdtempSync(join(tmpdir(), 'spantree-browser-'));
    browserHomes.add(home);
    const opened = await puppeteer.launch({
        browser,
        executablePath,
        headless,
        // As root Chromium has no sandbox of its own to start.
        args: browser === 'chrome' ? ['--no-sandbox', '--font-render-hinting=none', ...args] : args,
        ignoreDefaultArgs: scrollBars ? ['--hide-scrollbars'] : [],
        env: { ...process.env, HOME: home },
    }).catch(error => {
        removeHome(home);
        throw error;
    });
    opened.once('disconnected', () => removeHome(home));
    return opened;
}

// A new tab with the page opened from file:// and ready for input.
// ratio: the device pixel ratio; query: e.g. '?lang=ru'.
export async function openPage(browser, { ratio = 1, query = '', width = 1100, height = 560 } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    await page.goto(pathToFileURL(pagePath()).href + query);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    return page;
}
