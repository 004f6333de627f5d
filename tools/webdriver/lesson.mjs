// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A long lesson against a short one, for tools/web-bench: the complete
// 100-vertex graph, then "Алгоритм" and twelve "Вывод" presses, once and
// many times. The page's WebAssembly memory after each, and a zoom's
// repaint (the device ratio going from 1 to 2, and from 1 to 1.5, each
// drawn afresh; and from 1 back to 2, whose drawing the page kept) against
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

// A zoom to ratio: ratio times the device pixels per CSS pixel, as many
// fewer CSS pixels across. Timed from the first event the page hears of it
// (a resize or the ratio's change) to the end of the next painted frame;
// then back to 1, painted too.
async function zoom(page, ratio) {
    const viewport = page.viewport();
    await page.evaluate(() => {
        window.benchZoom = new Promise(resolve => {
            let started = false;
            const start = () => {
                if (started)
                    return;
                started = true;
                const from = performance.now();
                requestAnimationFrame(() => {
                    const after = new MessageChannel();
                    after.port1.onmessage = () => resolve(performance.now() - from);
                    after.port2.postMessage(null);
                });
            };
            window.addEventListener('resize', start, { once: true });
            matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', start, { once: true });
        });
    });
    await page.setViewport({
        width: Math.round(viewport.width / ratio),
        height: Math.round(viewport.height / ratio),
        deviceScaleFactor: ratio,
    });
    const ms = await page.evaluate(() => window.benchZoom);
    await page.setViewport(viewport);
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return ms;
}

// Where a redraw at ratio's time goes: the core's whole redraw (the rules,
// the text painter's calls and the copy into the browser's byte order), the
// text painter's part of it, and the copy of the result onto a canvas.
function redrawParts(page, ratio) {
    return page.evaluate(ratio => {
        const { session, core } = window.spantree;
        const painter = core.spantreeText;
        const paint = painter.paint;
        let text = 0;
        painter.paint = (...args) => {
            const start = performance.now();
            try {
                return paint.apply(painter, args);
            } finally {
                text += performance.now() - start;
            }
        };
        session.picture(ratio === 1.5 ? 2 : 1.5); // so that the next picture is made afresh
        text = 0;
        const start = performance.now();
        const picture = session.picture(ratio);
        const redraw = performance.now() - start;
        painter.paint = paint;
        const canvas = document.createElement('canvas');
        canvas.width = picture.width;
        canvas.height = picture.height;
        const bytes = new Uint8ClampedArray(core.HEAPU8.buffer, picture.bytes, picture.width * picture.height * 4);
        const copyStart = performance.now();
        canvas.getContext('2d').putImageData(new ImageData(bytes, picture.width, picture.height), 0, 0);
        return { redraw, text, copy: performance.now() - copyStart };
    }, ratio);
}

// A page after runs runs: its heap, its idle frame and the zooms' repaints
// (medians over zooms each). A zoom to 2 after one to 1.5 draws everything
// afresh; a second zoom to 2 straight after finds the drawing at 2 kept.
async function lessonFigures(browser, edges, runs, zooms) {
    const page = await openPage(browser);
    try {
        await playLesson(page, edges, runs);
        // The lesson's calls leave the script's garbage behind; it is
        // collected before the zooms are timed (with --js-flags=--expose-gc).
        await page.evaluate(() => window.gc?.());
        const figures = { heap: await heap(page), idle: await idleFrame(page) };
        const times = { 2: [], 1.5: [], kept: [] };
        for (let i = 0; i < zooms; ++i) {
            times[2].push(await zoom(page, 2));
            times.kept.push(await zoom(page, 2));
            times[1.5].push(await zoom(page, 1.5));
        }
        for (const [name, values] of Object.entries(times))
            figures[name] = median(values);
        figures.parts = await redrawParts(page, 2);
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
    const zooms = [
        [2, 'a zoom to ratio 2, drawn afresh,'],
        [1.5, 'a zoom to ratio 1.5, drawn afresh,'],
        ['kept', 'a zoom back to ratio 2, its drawing kept,'],
    ];
    for (const [name, figures] of [['after 1 run', short], [`after ${runs} runs`, long]])
        for (const [key, what] of zooms)
            console.log(`  ${what} ${name}: ${figures[key].toFixed(1)} ms against an idle frame of ` +
                `${figures.idle.toFixed(1)} ms: ${(figures[key] / figures.idle).toFixed(2)} × (goal ≤ 2 ×)`);
    for (const [name, { parts }] of [['after 1 run', short], [`after ${runs} runs`, long]])
        console.log(`  a redraw at ratio 2 ${name}: the core's ${parts.redraw.toFixed(1)} ms, of which the text painter's ` +
            `${parts.text.toFixed(1)} ms; the copy onto a canvas ${parts.copy.toFixed(1)} ms`);
}
