// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node bench.mjs --edges FILE [--native "MICROSECONDS TOTAL"] [--pages N]
//     [--runs N] [--lesson-only]:
// the page's figures for tools/web-bench, set against the native run it
// passes in (left out without --native), each press's time to the next
// painted frame against an idle frame, medians over N fresh pages, and a
// lesson of N runs against one of a single run (--lesson-only: that alone).
// SPANTREE_PAGE=FILE measures another build of the page.
import { readFileSync, statSync } from 'node:fs';
import { parseArgs } from 'node:util';

import { launch, openPage, pagePath } from './browser.mjs';
import { measureFrames } from './frames.mjs';
import { measureLesson } from './lesson.mjs';

const { values: options } = parseArgs({
    options: {
        edges: { type: 'string' },
        native: { type: 'string' },
        opens: { type: 'string', default: '15' },
        pages: { type: 'string', default: '5' },
        runs: { type: 'string', default: '3000' },
        'lesson-only': { type: 'boolean', default: false },
    },
});
const edges = readFileSync(options.edges, 'utf8').trim().split('\n').map(line => line.split(' '));
const [nativeMicroseconds, nativeTotal] = (options.native ?? '').split(' ');
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function compareRounds() {
    // The same graph entered through the same handlers, then "Алгоритм"'s
    // work timed as the native side times it: batches of runs, the median batch.
    const page = await openPage(browser);
    const rounds = await page.evaluate(edgeTexts => {
        const { session } = window.spantree;
        for (let vertex = 0; vertex < 100; ++vertex)
            session.image1MouseDown(40 + (vertex % 10) * 65, 30 + Math.floor(vertex / 10) * 45);
        for (const [a, b, weight] of edgeTexts)
            session.button1Click(a, b, weight);
        const perRun = [];
        let outcome;
        // The engine first runs the module from its quick tier and moves hot
        // functions to its optimising one meanwhile: time the steady state,
        // as a user's later presses meet it.
        for (let run = 0; run < 2000; ++run)
            session.button2Click();
        for (let batch = 0; batch < 15; ++batch) {
            const start = performance.now();
            for (let run = 0; run < 200; ++run)
                outcome = session.button2Click();
            perRun.push(((performance.now() - start) * 1000) / 200);
        }
        perRun.sort((a, b) => a - b);
        return { microseconds: perRun[7], total: outcome.total, error: outcome.error };
    }, edges);
    await page.close();
    if (rounds.error || rounds.total !== nativeTotal)
        throw new Error(`the page's total ${JSON.stringify(rounds)} is not the native ${nativeTotal}`);

    const ratio = Number(rounds.microseconds) / Number(nativeMicroseconds);
    console.log('rounds on the complete 100-vertex graph, "Алгоритм"\'s work (median of 15 batches of 200 runs)');
    console.log(`  native         ${Number(nativeMicroseconds).toFixed(1).padStart(8)} µs   total ${nativeTotal}`);
    console.log(`  page           ${rounds.microseconds.toFixed(1).padStart(8)} µs   total ${rounds.total}` +
        `   ${ratio.toFixed(2)} × native (goal ≤ 2 ×)`);
}

const browser = await launch({ args: ['--js-flags=--expose-gc'] });
try {
    await measureLesson(browser, edges, Number(options.runs));
    if (!options['lesson-only']) {
        // Each press to the next painted frame, in the page as a user meets it.
        const frames = await measureFrames(browser, edges, Number(options.pages));
        console.log(`a press to the next painted frame (medians over ${options.pages} fresh pages), ` +
            `against an idle frame of ${frames.idle.toFixed(1)} ms (goal ≤ 1.5 ×)`);
        for (const { name, count, ms, ratio } of frames.rows)
            console.log(`  ${name.padEnd(48)} ${ms.toFixed(1).padStart(7)} ms ${ratio.toFixed(2).padStart(6)} ×   (${count} presses)`);
        if (options.native)
            await compareRounds();

        // From the start of the navigation to the window taking input, in fresh tabs.
        const opens = [];
        for (let i = 0; i < Number(options.opens); ++i) {
            const tab = await openPage(browser);
            opens.push(await tab.evaluate(() => performance.getEntriesByName('spantree-ready')[0].startTime));
            await tab.close();
        }

        const bytes = statSync(pagePath()).size;
        console.log(`opening the file to an interactive window (${opens.length} opens in fresh tabs)`);
        console.log(`  median ${median(opens).toFixed(0)} ms, first ${opens[0].toFixed(0)} ms, ` +
            `slowest ${Math.max(...opens).toFixed(0)} ms`);
        console.log(`the file: ${bytes} bytes, ${(bytes / 1024).toFixed(1)} KB (goal ≤ 400 KB)`);
    }
} finally {
    await browser.close();
}
