// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node screenshot.mjs SCENARIO OUT.png: plays the scenario on the page in
// headless Chromium and takes a picture of the window's area.
import { readFileSync } from 'node:fs';

import { launch, openPage } from './browser.mjs';
import { ScenarioPlayer } from './scenario.mjs';

const [scenario, picture] = process.argv.slice(2);
if (!scenario || !picture?.endsWith('.png')) {
    console.error('screenshot.mjs SCENARIO OUT.png');
    process.exit(2);
}
const browser = await launch();
try {
    const page = await openPage(browser);
    const player = new ScenarioPlayer(page, () => {});
    for (const line of readFileSync(scenario, 'utf8').split('\n')) {
        const problem = await player.play(line);
        if (problem)
            throw new Error(`${scenario}: ${problem}`);
    }
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    const form = await page.$('#Form1');
    await form.screenshot({ path: picture });
} finally {
    await browser.close();
}
