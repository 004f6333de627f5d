// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node replay.mjs [--browser chrome|firefox|webkit] [--mark-font-pixels]
// [--ratio R] [SCENARIO]: plays a scenario file (or standard input) on the
// page in headless Chromium (or the browser named) and prints what
// tools/replay prints. Exit code 2 on a malformed line.
import { readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

import { launch, openPage } from './browser.mjs';
import { ScenarioPlayer } from './scenario.mjs';

const { values: options, positionals } = parseArgs({
    allowPositionals: true,
    options: {
        browser: { type: 'string', default: 'chrome' },
        'mark-font-pixels': { type: 'boolean' },
        ratio: { type: 'string', default: '1' },
    },
});
if (!['chrome', 'firefox', 'webkit'].includes(options.browser)) {
    console.error(`web-replay: --browser takes chrome, firefox or webkit, not ${options.browser}`);
    process.exit(2);
}
let text;
try {
    text = readFileSync(positionals[0] ?? 0, 'utf8');
} catch {
    console.error(`web-replay: cannot read ${positionals[0] ?? 'standard input'}`);
    process.exit(2);
}

const ratio = Number(options.ratio);
// WebKit's ratio is the browser's, set as it starts.
const browser = await launch({ browser: options.browser, ratio }).catch(error => {
    console.error(`web-replay: ${error.message}`);
    process.exit(2);
});
let status = 0;
try {
    const page = await openPage(browser, { ratio });
    const player = new ScenarioPlayer(page, line => process.stdout.write(`${line}\n`), {
        markFontPixels: options['mark-font-pixels'],
    });
    const lines = text.split('\n');
    if (lines.at(-1) === '')
        lines.pop();
    for (const [index, line] of lines.entries()) {
        const problem = await player.play(line);
        if (problem !== '') {
            console.error(`line ${index + 1}: ${problem}`);
            status = 2;
            break;
        }
    }
} finally {
    await browser.close();
}
process.exit(status);
