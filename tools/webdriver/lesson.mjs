// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A long lesson against a short one, for tools/web-bench: the complete
// 100-vertex graph, then "Алгоритм" and twelve "Вывод" presses, once and
// many times. The page's WebAssembly memory after each, and a zoom's
// repaint (the device ratio going from 1 to 2, and from 1 to 1.5) against
// an idle frame of the same page.
import { openPage } from './browser.mjs';
import { idleFrame } from './frames.mjs';

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The complete graph through the session's handlers, then runs runs of
// "Алгоритм" and twelve "Вывод" presses, a hundred runs to each call into
// the page.
async function playLesson(page, edges, runs) {
    await page.evaluate(edgeTexts => {
        const { session } = window.spantree;
        for (let vertex = 0; vertex < 100; ++vertex)
            session.image1MouseDown(40 + (vertex % 10) * 65, 30 + Math.floor(vertex / 10) * 45);
        for (const [a, b, weight] of edgeTexts)
            session.button1Click(a, b, weight);
    }, edges);
    for (let done = 0; done < runs; done += 100) {
        await page.evaluate(runs => {
            const { session } = window.spantree;
            for (let run = 0; run < runs; ++run) {
                session.button2Click();
                for (let press = 0; press < 12; ++press)
                    session.button3Click();
            }
        }, Math.min(100, runs - done));
    }
}

const heap = page => page.evaluate(() => window.spantree.core.HEAPU8.buffer.byteLength);

// The device ratio set to ratio, timed from the change the page hears to
// the end of the next painted frame; then back to 1, painted too.
async function zoom(page, ratio) {
    const viewport = page.viewport();
    const timed = page.evaluate(
        ratio => new Promise(resolve => {
            matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', () => {
                const start = performance.now();
                requestAnimationFrame(() => {
                    const after = new MessageChannel();
                    after.port1.onmessage = () => resolve(performance.now() - start);
                    after.port2.postMessage(null);
                });
            }, { once: true });
        }),
        ratio);
    // The listener is in place once evaluate has run its body.
    await page.evaluate(() => new Promise(requestAnimationFrame));
    await page.setViewport({ ...viewport, deviceScaleFactor: ratio });
    const ms = await timed;
    await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return ms;
}

// A page after runs runs: its heap, its idle frame and the zooms' repaints
// (medians over zooms each).
async function lessonFigures(browser, edges, runs, zooms) {
    const page = await openPage(browser);
    try {
        await playLesson(page, edges, runs);
        const idle = await idleFrame(page);
        const figures = { heap: await heap(page), idle };
        for (const ratio of [2, 1.5]) {
            const times = [];
            for (let i = 0; i < zooms; ++i)
                times.push(await zoom(page, ratio));
            figures[ratio] = median(times);
        }
        return figures;
    } finally {
        await page.close();
    }
}

// Prints the figures after one run and after runs runs, as ratios.
export async function measureLesson(browser, edges, runs) {
    const short = await lessonFigures(browser, edges, 1, 5);
    const long = await lessonFigures(browser, edges, runs, 3);
    const mb = bytes => `${(bytes / 2 ** 20).toFixed(1)} MB`;
    console.log(`a long lesson: the complete 100-vertex graph, then "Алгоритм" and twelve "Вывод" presses, ` +
        `1 time and ${runs} times`);
    console.log(`  the page's heap after ${runs} runs ${mb(long.heap)} against after 1 run ${mb(short.heap)}: ` +
        `${(long.heap / short.heap).toFixed(2)} × (goal ≤ 1.2 ×)`);
    for (const [name, figures] of [['after 1 run', short], [`after ${runs} runs`, long]])
        for (const ratio of [2, 1.5])
            console.log(`  a zoom to ratio ${ratio} ${name}: ${figures[ratio].toFixed(1)} ms against an idle frame of ` +
                `${figures.idle.toFixed(1)} ms: ${(figures[ratio] / figures.idle).toFixed(2)} × (goal ≤ 2 ×)`);
}
