// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node phonebench.mjs [--before FILE] [--pages N] [--opens N]:
// the page on a phone for tools/web-bench --phone, in Chromium's phone
// emulation, every figure a ratio to one measured in the same run: what a
// user meets at each viewport (the browser's scale, the text of the fields
// and the smallest field or button, on the screen), a tap on the drawing at
// 100 vertices from the finger's lift to the next painted frame against an
// idle frame, beside a tap on a line that changes nothing, each turn of
// the screen against a browser zoom in the same orientation, and under a CPU four times slower (a
// mid-range phone) the time from opening the file to a ready page and each
// press at 100 vertices against an idle frame. With --before, the same for
// another build of the page (the one before a change), beside this one.
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';

import { launch, pagePath } from './browser.mjs';
import { arm, idleFrame, median } from './frames.mjs';

const { values: options } = parseArgs({
    options: {
        before: { type: 'string' },
        pages: { type: 'string', default: '3' },
        opens: { type: 'string', default: '7' },
    },
});

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const viewports = [
    { name: 'phone 360 × 640 at 2', width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { name: 'phone 390 × 844 at 3', ...phone },
    { name: 'phone on its side 844 × 390 at 3', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { name: 'tablet 820 × 1180 at 2', width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { name: 'window at 400 % 320 × 256 at 4', width: 320, height: 256, deviceScaleFactor: 4 },
];

async function open(browser, file, viewport, throttle = 1) {
    const page = await browser.newPage();
    const { name, ...settings } = viewport;
    await page.setViewport(settings);
    await page.emulateCPUThrottling(throttle);
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    return page;
}

// Sizes as the screen shows them: CSS pixels times the browser's scale.
const onScreen = page =>
    page.evaluate(() => {
        const scale = visualViewport.scale;
        const controls = [...document.querySelectorAll('#Form1 input, #Form1 button')];
        return {
            scale,
            text: Math.min(...controls.map(c => parseFloat(getComputedStyle(c).fontSize))) * scale,
            target: Math.min(...controls.flatMap(c => [c.getBoundingClientRect().width, c.getBoundingClientRect().height])) * scale,
        };
    });

// A finger's tap: down, held, and lifted at `hold` ms. The browser hands
// touch input to the page at the next frame, so where in a frame the finger
// lifts decides how long the tap waits; the holds below spread the lifts
// evenly over a frame, as real fingers do. The clock starts at the lift.
async function tap(page, point, hold) {
    await page.touchscreen.touchStart(point.x, point.y);
    await new Promise(done => setTimeout(done, hold));
    await arm(page, null, 'pointerup');
    await page.touchscreen.touchEnd();
    return page.evaluate(() => window.benchFrame);
}

const holds = idle => Array.from({ length: 10 }, (_, i) => 80 + (i + 0.5) * idle / 10);

// Ten taps held for holds(idle), the i-th at pointOf(i); their median.
async function taps(page, idle, pointOf) {
    const times = [];
    for (const [i, hold] of holds(idle).entries())
        times.push(await tap(page, await pointOf(i), hold));
    return median(times);
}

// 90 vertices placed through the handler and drawn, then 10 taps on the
// lattice's free places, each to its painted frame.
async function tapsAt100(page, idle) {
    await page.evaluate(() => {
        for (let at = 0; at < 90; ++at)
            window.spantree.session.image1MouseDown(40 + (at % 10) * 65, 30 + Math.floor(at / 10) * 45);
        window.dispatchEvent(new Event('resize')); // draws what the handler left
    });
    await new Promise(done => setTimeout(done, 200));
    return taps(page, idle, i => page.$eval('#Image1', (canvas, x, y) => {
        canvas.scrollIntoView({ block: 'start' });
        const box = canvas.getBoundingClientRect();
        return { x: box.left + x * box.width / 705, y: box.top + y * box.height / 481 };
    }, 40 + ((90 + i) % 10) * 65, 30 + Math.floor((90 + i) / 10) * 45));
}

// The same taps on the status line, where a tap changes nothing: the least
// a tap can take in this browser, the frame it waits for included.
function tapsOnNothing(page, idle) {
    return taps(page, idle, () => page.$eval('#Status', line => {
        line.scrollIntoView({ block: 'center' });
        const box = line.getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }));
}

// A change of viewport (a turn, or a zoom) from its resize event to the
// painted frame, and the drawing's width in device pixels after it; then
// the page is left to settle.
async function relayout(page, viewport) {
    await arm(page, null, 'resize');
    await page.setViewport(viewport);
    const time = await page.evaluate(() => window.benchFrame);
    await new Promise(done => setTimeout(done, 300));
    return { time, width: await page.$eval('#Image1', canvas => canvas.width) };
}

// Turns and browser zooms to 200 % (half the CSS pixels, twice the density),
// each drawing the picture afresh at a new density. On its side the drawing
// is larger than upright, so a turn is set beside a zoom in the same
// orientation, whose drawing is about as large; the first turn on its side
// is also the page's first drawing of that size, so it is turned there
// again at the end.
const side = { ...phone, width: 844, height: 390 };
const relayouts = [
    ['first turn on its side', side],
    ['zoom on its side', { ...side, width: 422, height: 195, deviceScaleFactor: 6 }],
    [null, side],
    ['turn upright', phone],
    ['zoom upright', { ...phone, width: 195, height: 422, deviceScaleFactor: 6 }],
    [null, phone],
    ['turn on its side', side],
];

async function turnsAndZooms(page, times) {
    for (const [name, viewport] of relayouts) {
        const { time, width } = await relayout(page, viewport);
        if (name)
            (times[name] ??= { times: [], width }).times.push(time);
    }
}

const browser = await launch();
try {
    const builds = [...(options.before ? [['before', options.before]] : []), ['now', pagePath()]];
    console.log('what a user meets (sizes on the screen, in CSS pixels at the browser\'s scale)');
    for (const viewport of viewports) {
        const row = [];
        for (const [build, file] of builds) {
            const page = await open(browser, file, viewport);
            const seen = await onScreen(page);
            row.push(`${build}: scale ${seen.scale.toFixed(2)}, text ${seen.text.toFixed(1)} px, ` +
                `smallest target ${seen.target.toFixed(1)} px`);
            await page.close();
        }
        console.log(`  ${viewport.name.padEnd(34)} ${row.join('   ')}`);
    }

    for (const [build, file] of builds) {
        console.log(`${build} (${file}), phone 390 × 844 at 3, medians over ${options.pages} pages:`);
        for (const throttle of [1, 4]) {
            const taps = [];
            const floors = [];
            const idles = [];
            const relaid = {};
            for (let i = 0; i < Number(options.pages); ++i) {
                const page = await open(browser, file, phone, throttle);
                const idle = await idleFrame(page);
                idles.push(idle);
                taps.push(await tapsAt100(page, idle));
                floors.push(await tapsOnNothing(page, idle));
                if (throttle === 1)
                    await turnsAndZooms(page, relaid);
                await page.close();
            }
            const opens = [];
            for (let i = 0; i < Number(options.opens); ++i) {
                const page = await open(browser, file, phone, throttle);
                opens.push(await page.evaluate(() => performance.getEntriesByName('spantree-ready')[0].startTime));
                await page.close();
            }
            const idle = median(idles);
            console.log(`  CPU ${throttle} × slower: idle frame ${idle.toFixed(1)} ms; a tap at 100 vertices ` +
                `${median(taps).toFixed(1)} ms, ${(median(taps) / idle).toFixed(2)} × an idle frame (goal ≤ 1.5 ×), ` +
                `a tap on nothing ${(median(floors) / idle).toFixed(2)} ×; ` +
                `ready ${median(opens).toFixed(0)} ms after opening (goal ≤ 1000 ms)`);
            if (throttle === 1) {
                const row = name => ({ ms: median(relaid[name].times), width: relaid[name].width });
                for (const [turned, way] of [['first turn on its side', 'on its side'], ['turn on its side', 'on its side'],
                    ['turn upright', 'upright']]) {
                    const [turn, zoom] = [row(turned), row(`zoom ${way}`)];
                    console.log(`  a ${turned} ${turn.ms.toFixed(1)} ms (the drawing ${turn.width} px wide), ` +
                        `a zoom to 200 % ${way} ${zoom.ms.toFixed(1)} ms (${zoom.width} px): ` +
                        `the turn ${(turn.ms / zoom.ms).toFixed(2)} × the zoom`);
                }
            }
        }
    }
} finally {
    await browser.close();
}
