// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node replay.mjs [--mark-font-pixels] [--ratio R] [SCENARIO]: plays a
// scenario file (or standard input) on the page in headless Chromium and
// prints what tools/replay prints. Exit code 2 on a malformed line.
import { readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

import { launch, openPage } from './browser.mjs';
import { ScenarioPlayer } from './scenario.mjs';

const { values: options, positionals } = parseArgs({
    allowPositionals: true,
    options: { 'mark-font-pixels': { type: 'boolean' }, ratio: { type: 'string', default: '1' } },
});
let text;
try {
    text = readFileSync(positionals[0] ?? 0, 'utf8');
} catch {
    console.error(`web-replay: cannot read ${positionals[0] ?? 'standard input'}`);
    process.exit(2);
}

const browser = await launch();
let status = 0;
try {
    const page = await openPage(browser, { ratio: Number(options.ratio) });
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
