// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node screenshot.mjs SCENARIO OUT.png: plays the scenario on the page in
// headless Chromium and takes a picture of the page as a user sees it: the
// window's area with the status and version lines under it, and the scroll
// bars a browser shows.
import { readFileSync } from 'node:fs';

import { launch, openPage } from './browser.mjs';
import { ScenarioPlayer } from './scenario.mjs';

const [scenario, picture] = process.argv.slice(2);
if (!scenario || !picture?.endsWith('.png')) {
    console.error('screenshot.mjs SCENARIO OUT.png');
    process.exit(2);
}
const browser = await launch({ scrollBars: true });
try {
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
} finally {
    await browser.close();
}
