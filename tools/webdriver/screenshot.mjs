// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node screenshot.mjs [--phone] SCENARIO OUT.png: plays the scenario on the
// page in headless Chromium and takes a picture of the page as a user sees
// it: the window's area with the status and version lines under it, and the
// scroll bars a browser shows. With --phone, the whole page on a phone of
// 390 × 844 CSS pixels at ratio 2, each click a tap at the CSS pixel
// nearest the drawing's point.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { readForm } from '../../src/web/formdescription.mjs';
import { launch, openPage, pagePath } from './browser.mjs';
import { ScenarioPlayer } from './scenario.mjs';

const { values: options, positionals } = parseArgs({ options: { phone: { type: 'boolean', default: false } }, allowPositionals: true });
const [scenario, picture] = positionals;
if (!scenario || !picture?.endsWith('.png')) {
    console.error('screenshot.mjs [--phone] SCENARIO OUT.png');
    process.exit(2);
}

async function phonePicture(browser) {
    const area = readForm(readFileSync(new URL('../../src/app/tform1.ui', import.meta.url), 'utf8'))
        .controls.find(c => c.name === 'Image1');
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(pathToFileURL(pagePath()).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    const player = new ScenarioPlayer(page, () => {});
    for (const line of readFileSync(scenario, 'utf8').split('\n')) {
        const click = /^\s*click (\d+) (\d+)\s*$/.exec(line);
        if (click) {
            const point = await page.$eval('#Image1', (canvas, x, y) => {
                canvas.scrollIntoView({ block: 'start' });
                const box = canvas.getBoundingClientRect();
                return { x: Math.round(box.left + x * box.width), y: Math.round(box.top + y * box.height) };
            }, (Number(click[1]) + 0.5) / area.width, (Number(click[2]) + 0.5) / area.height);
            await page.touchscreen.tap(point.x, point.y);
            continue;
        }
        const problem = await player.play(line);
        if (problem)
            throw new Error(`${scenario}: ${problem}`);
    }
    await page.evaluate(() => {
        document.activeElement?.blur();
        window.scrollTo(0, 0);
        return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
    });
    await page.screenshot({ path: picture, fullPage: true });
}

async function windowPicture(browser) {
    const page = await openPage(browser);
    const player = new ScenarioPlayer(page, () => {});
    for (const line of readFileSync(scenario, 'utf8').split('\n')) {
        const problem = await player.play(line);
        if (problem)
            throw new Error(`${scenario}: ${problem}`);
    }
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    // From the window's corner to the end of the version line, as wide as the
    // window or the longer of the two lines' texts (the lines themselves span the page).
    const clip = await page.evaluate(() => {
        const byId = id => document.getElementById(id);
        const form = byId('Form1').getBoundingClientRect();
        const textRight = id => {
            const range = document.createRange();
            range.selectNodeContents(byId(id));
            return range.getBoundingClientRect().right + parseFloat(getComputedStyle(byId(id)).paddingRight);
        };
        const right = Math.max(form.right, textRight('Status'), textRight('About'));
        return { x: form.left, y: form.top, width: right - form.left, height: byId('About').getBoundingClientRect().bottom - form.top };
    });
    await page.screenshot({ path: picture, clip });
}

const browser = await launch({ scrollBars: !options.phone });
try {
    await (options.phone ? phonePicture : windowPicture)(browser);
} finally {
    await browser.close();
}
