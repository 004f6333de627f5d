// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page in the older browsers it serves, played in today's with a newer
// feature taken away: the keyboard's crosshair over the pixel a press would
// place a vertex at, in every layout and after the layout changes; the
// narrow drawing's height from the screen's height where the visible
// height's unit is missing (in Chromium); the numbers' boxes, and the whole
// picture, the same where the canvas gives no font box (in Chromium and
// Firefox).
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launch, pagePath } from '../../tools/webdriver/browser.mjs';
import { playLines as play } from './compare.mjs';
import { canvasHash, numberBoxes, story } from './density.mjs';

async function openScreen(browser, { width, height, ratio = 1, mobile = false }, prepare = null) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
    if (prepare)
        await page.evaluateOnNewDocument(prepare);
    await page.goto(pathToFileURL(pagePath()).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    return page;
}

// Where the crosshair's centre lies against where the logical pixel's
// centre lies in the drawing area's box as laid out, after the next frame.
const crosshairAndPixel = (page, [x, y]) =>
    page.evaluate(async (x, y) => {
        await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
        const area = document.getElementById('Image1').getBoundingClientRect();
        const cross = document.querySelector('#Image1Cursor .crosshair').getBoundingClientRect();
        return {
            cross: [cross.x + cross.width / 2, cross.y + cross.height / 2],
            pixel: [area.x + (x + 0.5) * area.width / 705, area.y + (y + 0.5) * area.height / 481],
        };
    }, x, y);

// The drawing area's pixel the cursor comes to after the keys, from the
// centre of its 705 × 481.
function cursorAfter(keys) {
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    const at = [352, 240];
    for (const chord of keys) {
        const key = chord.replace('Shift+', '');
        const step = chord.startsWith('Shift+') ? 10 : 1;
        at[0] = Math.min(Math.max(at[0] + steps[key][0] * step, 0), 704);
        at[1] = Math.min(Math.max(at[1] + steps[key][1] * step, 0), 480);
    }
    return at;
}

const wide = { width: 1100, height: 560 };
const phone = { width: 390, height: 844, ratio: 3, mobile: true };
const onItsSide = { width: 844, height: 390, ratio: 2.625, mobile: true };
const lowAndWide = { width: 960, height: 400, ratio: 2, mobile: true };
// A desktop window made as narrow as a phone.
const narrowWindow = { width: 390, height: 700 };

describe('the keyboard\'s crosshair, placed in the layout\'s pixels', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const { name, screen, keys, then } of [
        { name: 'the form\'s layout, at the centre', screen: wide, keys: [] },
        { name: 'the form\'s layout, off centre', screen: wide, keys: ['Shift+ArrowLeft', 'ArrowUp', 'ArrowUp'] },
        { name: 'the form\'s layout, held at the left edge', screen: wide, keys: Array(36).fill('Shift+ArrowLeft') },
        { name: 'a phone, scaled down', screen: phone, keys: ['Shift+ArrowRight', 'Shift+ArrowRight', 'ArrowDown'] },
        { name: 'a phone on its side', screen: onItsSide, keys: ['Shift+ArrowUp', 'ArrowLeft'] },
        { name: 'the form\'s layout, then a phone\'s', screen: wide, keys: ['Shift+ArrowDown', 'ArrowRight'], then: narrowWindow },
        { name: 'a phone, then turned on its side', screen: phone, keys: ['ArrowLeft', 'Shift+ArrowUp'], then: onItsSide },
    ]) {
        test(name, async () => {
            const page = await openScreen(browser, screen);
            await page.focus('#Image1');
            for (const chord of keys) {
                const [modifier, key] = chord.includes('+') ? chord.split('+') : [null, chord];
                if (modifier)
                    await page.keyboard.down(modifier);
                await page.keyboard.press(key);
                if (modifier)
                    await page.keyboard.up(modifier);
            }
            // The same kind of screen: another would load the page again.
            if (then) {
                assert.equal(Boolean(then.mobile), Boolean(screen.mobile));
                await page.setViewport({ width: then.width, height: then.height, deviceScaleFactor: then.ratio ?? 1,
                    isMobile: Boolean(then.mobile), hasTouch: Boolean(then.mobile) });
            }
            const { cross, pixel } = await crosshairAndPixel(page, cursorAfter(keys));
            for (const axis of [0, 1])
                assert.ok(Math.abs(cross[axis] - pixel[axis]) < 0.05, `crosshair at ${cross}, the pixel at ${pixel}`);
            await page.close();
        });
    }
});

// Takes the narrow layout's rule that measures by the visible height (dvh)
// out of the style sheet; returns how many it took.
const withoutVisibleHeight = page =>
    page.evaluate(() => {
        let taken = 0;
        const walk = group => {
            for (let i = group.cssRules.length - 1; i >= 0; --i) {
                const rule = group.cssRules[i];
                if (rule instanceof CSSSupportsRule && rule.conditionText.includes('dvh')) {
                    group.deleteRule(i);
                    ++taken;
                } else if (rule.cssRules) {
                    walk(rule);
                }
            }
        };
        [...document.styleSheets].forEach(walk);
        return taken;
    });

const drawingBox = page =>
    page.evaluate(async () => {
        await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
        const box = document.getElementById('Image1').getBoundingClientRect();
        return { width: box.width, height: box.height, screenHeight: window.innerHeight };
    });

describe('the narrow drawing\'s height where the visible height\'s unit is missing', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    // Headless Chromium has no toolbar that comes and goes: the visible
    // height is the screen's, so both ways give the same box.
    for (const { name, screen, heightBound } of [
        { name: 'a phone, as wide as the screen allows', screen: phone, heightBound: false },
        { name: 'a low, wide screen, as high as the screen allows', screen: lowAndWide, heightBound: true },
    ]) {
        test(name, async () => {
            const page = await openScreen(browser, screen);
            const modern = await drawingBox(page);
            assert.equal(await withoutVisibleHeight(page), 1);
            const fallback = await drawingBox(page);
            assert.deepEqual(fallback, modern);
            assert.ok(fallback.height <= fallback.screenHeight - 16 + 0.01, JSON.stringify(fallback));
            if (heightBound)
                assert.ok(Math.abs(fallback.height - (fallback.screenHeight - 16)) < 0.5, JSON.stringify(fallback));
            await page.close();
        });
    }
});

// In Chromium, and in Firefox, which gives the font box only from 116 and
// lays the line out in its own way.
for (const browserName of ['chrome', 'firefox']) {
    describe(`the numbers where the canvas gives no font box, in ${browserName}`, () => {
        let browser;
        before(async () => {
            browser = await launch({ browser: browserName });
        });
        after(async () => {
            await browser?.close();
        });

        const withoutFontBox = () => {
            delete TextMetrics.prototype.fontBoundingBoxAscent;
            delete TextMetrics.prototype.fontBoundingBoxDescent;
        };
        for (const ratio of [1, 2]) {
            test(`at ratio ${ratio}: the same boxes and the same picture`, async () => {
                // One page at a time: a page behind another draws no frames.
                const seen = async prepare => {
                    const page = await openScreen(browser, { ...wide, ratio }, prepare);
                    const result = {
                        fontBox: await page.evaluate(() => 'fontBoundingBoxAscent' in TextMetrics.prototype),
                        boxes: await numberBoxes(page),
                        story: await play(page, story),
                        picture: await canvasHash(page),
                    };
                    await page.close();
                    return result;
                };
                const own = await seen(null);
                const fallback = await seen(withoutFontBox);
                assert.deepEqual([own.fontBox, fallback.fontBox], [true, false]);
                assert.deepEqual(fallback.boxes, own.boxes);
                assert.deepEqual(fallback.story, own.story);
                assert.deepEqual(fallback.picture, own.picture);
            });
        }
    });
}
