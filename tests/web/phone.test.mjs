// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page on screens narrower than the form, in Chromium's phone emulation
// (a touch screen, the page's own viewport settings) and in a desktop
// window zoomed to 400 %: no page-wide scrolling, the whole drawing area in
// view and drawn at its box's density, targets a finger can hit and text no
// browser enlarges, the typical road by taps and a phone keyboard's
// characters alone with the desktop's logical picture, taps landing by the
// press rule, and a turn of the screen keeping everything.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launch, openPage, pagePath } from '../../tools/webdriver/browser.mjs';
import { logicalPicture } from './density.mjs';
import { playLines as play } from './compare.mjs';
import { placedAt, road, roadByMouse, roadTold, status } from './road.mjs';

const screens = [
    { name: 'a phone, 360 × 640 at 2', width: 360, height: 640, ratio: 2, mobile: true },
    { name: 'a phone, 390 × 844 at 3', width: 390, height: 844, ratio: 3, mobile: true },
    { name: 'a phone on its side, 844 × 390 at 2.625', width: 844, height: 390, ratio: 2.625, mobile: true },
    { name: 'a tablet, 820 × 1180 at 2', width: 820, height: 1180, ratio: 2, mobile: true },
    { name: 'a desktop window at 400 %, 320 × 256 at 4', width: 320, height: 256, ratio: 4, mobile: false },
];

async function openScreen(browser, { width, height, ratio, mobile }) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
    await page.goto(pathToFileURL(pagePath()).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    return page;
}

// What a user of the screen meets: the browser's scale, the page's width
// against the viewport's, the drawing area's box, and the smallest box and
// text among the fields and buttons (and the labels' text).
const layout = page =>
    page.evaluate(() => {
        const controls = [...document.querySelectorAll('#Form1 input, #Form1 button')];
        const boxes = controls.map(c => c.getBoundingClientRect());
        const size = element => parseFloat(getComputedStyle(element).fontSize);
        const area = document.getElementById('Image1').getBoundingClientRect();
        return {
            scale: visualViewport.scale,
            pageWidth: document.documentElement.scrollWidth,
            viewport: [innerWidth, innerHeight],
            area: { width: area.width, height: area.height, left: area.left, right: area.right },
            smallestTarget: Math.min(...boxes.flatMap(b => [b.width, b.height])),
            smallestText: Math.min(...controls.map(size)),
            smallestLabel: Math.min(...[...document.querySelectorAll('#Form1 label')].map(size)),
        };
    });

// After the next frame: whether the canvas shows the core's fine drawing at
// the density its box has on the screen, with a store of the box's device
// pixels. The core's drawing is made afresh, as shown() in density.mjs makes it.
const sharp = page =>
    page.evaluate(async () => {
        await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
        const { session, core } = window.spantree;
        const canvas = document.getElementById('Image1');
        const box = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio * box.width / 705;
        const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        session.picture(ratio === 1.5 ? 2 : 1.5);
        const fine = session.picture(ratio);
        const drawn = core.HEAPU8.subarray(fine.bytes, fine.bytes + fine.width * fine.height * 4);
        let differ = 0;
        for (let at = 0; at < shown.length; at += 4)
            differ += shown[at] !== drawn[at] || shown[at + 1] !== drawn[at + 1] || shown[at + 2] !== drawn[at + 2];
        return {
            sameSize: canvas.width === fine.width && canvas.height === fine.height,
            storeAgainstBox: Math.abs(canvas.width - box.width * window.devicePixelRatio) <= 1,
            differ,
        };
    });

// A tap comes to the page at a whole CSS pixel, which covers about two
// logical pixels on a phone: the tap nearest the centre of logical (x, y).
const pointOver = (page, x, y) =>
    page.$eval('#Image1', (canvas, x, y) => {
        const box = canvas.getBoundingClientRect();
        return { x: Math.round(box.left + x * box.width / 705), y: Math.round(box.top + y * box.height / 481) };
    }, x + 0.5, y + 0.5);

async function tapOn(page, selector) {
    await page.$eval(selector, element => element.scrollIntoView({ block: 'center' }));
    const box = await page.$eval(selector, element => element.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A tap at (x, y) CSS pixels from the drawing area's top-left corner, the
// area scrolled to the top of the screen.
async function tapOnArea(page, x, y) {
    await page.$eval('#Image1', element => element.scrollIntoView({ block: 'start' }));
    const box = await page.$eval('#Image1', element => element.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(box.x + x, box.y + y);
}

// Text as a phone's on-screen keyboard gives it: the field tapped, its text
// selected (a long press's "select all"), each character committed alone,
// with no key a phone keyboard lacks.
async function typeOnScreen(page, field, text) {
    await tapOn(page, field);
    await page.$eval(field, element => element.select());
    for (const character of text)
        await page.keyboard.sendCharacter(character);
}

// The typical road by taps and on-screen characters, each vertex tapped
// nearest its place on the road; the status after each step and where the
// vertices landed.
async function playRoadByTaps(page) {
    const told = [];
    const landed = [];
    for (const [x, y] of road.vertices) {
        await page.$eval('#Image1', element => element.scrollIntoView({ block: 'start' }));
        const point = await pointOver(page, x, y);
        await page.touchscreen.tap(point.x, point.y);
        told.push(await status(page));
        landed.push(/ (\d+), (\d+)\.$/.exec(told.at(-1)).slice(1).map(Number));
    }
    for (const [first, second, weight] of road.edges) {
        await typeOnScreen(page, '#Edit2', first);
        await typeOnScreen(page, '#Edit3', second);
        await typeOnScreen(page, '#Edit1', weight);
        await tapOn(page, '#Button1');
        told.push(await status(page));
    }
    for (const button of ['#Button2', '#Button3', '#Button3']) {
        await tapOn(page, button);
        told.push(await status(page));
    }
    return { told, landed };
}

describe('the page on a narrow screen', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const screen of screens) {
        test(`${screen.name}: the page fits the width, the area in view, targets and text for a finger`, async () => {
            const page = await openScreen(browser, screen);
            const seen = await layout(page);
            assert.equal(seen.scale, 1, 'the browser shows the page at its own scale');
            assert.deepEqual(seen.viewport, [screen.width, screen.height]);
            assert.ok(seen.pageWidth <= screen.width, `the page is ${seen.pageWidth} px wide`);
            assert.ok(seen.area.left >= 0 && seen.area.right <= screen.width, 'the drawing area within the width');
            assert.ok(seen.area.height <= screen.height, 'the whole drawing area fits the screen at once');
            assert.ok(Math.abs(seen.area.width / seen.area.height - 705 / 481) < 0.01, 'scaled as a whole');
            assert.ok(seen.smallestTarget >= 44, `a target ${seen.smallestTarget} px across`);
            assert.ok(seen.smallestText >= 16 && seen.smallestLabel >= 16, `text ${seen.smallestText} px, labels ${seen.smallestLabel} px`);
            await page.close();
        });
    }

    for (const screen of screens.filter(s => s.mobile)) {
        test(`${screen.name}: the typical road by taps and on-screen characters gives 11 and the desktop's picture`, async () => {
            const page = await openScreen(browser, screen);
            const { told, landed } = await playRoadByTaps(page);
            // Each vertex within a CSS pixel of its place on the road.
            const logicalPerCss = 705 / (await layout(page)).area.width;
            for (const [index, [x, y]] of road.vertices.entries()) {
                const [landedX, landedY] = landed[index];
                assert.ok(Math.abs(landedX - x) <= logicalPerCss && Math.abs(landedY - y) <= logicalPerCss, `${landed[index]}`);
            }
            assert.deepEqual(told, [...landed.map((at, index) => placedAt(index + 1, ...at)), ...roadTold.slice(3)]);
            assert.equal(await page.$eval('#Edit4', element => element.value), '11');
            // The same story with the mouse at the form's width and ratio 1.
            const desktop = await openPage(browser);
            await play(desktop, roadByMouse().map((line, index) => (index < 3 ? `click ${landed[index].join(' ')}` : line)));
            assert.deepEqual(await logicalPicture(page), await logicalPicture(desktop));
            await desktop.close();
            assert.deepEqual(await sharp(page), { sameSize: true, storeAgainstBox: true, differ: 0 });
            await page.close();
        });
    }

    test('the fields take every character of a number from a phone keyboard', async () => {
        const page = await openScreen(browser, screens[1]);
        for (const field of ['#Edit1', '#Edit2', '#Edit3', '#Edit4']) {
            await typeOnScreen(page, field, '-1,5e+2.0E-1');
            assert.equal(await page.$eval(field, element => element.value), '-1,5e+2.0E-1', field);
        }
        await page.close();
    });

    // A tap lands in the logical pixel under it: the area's corners, and
    // points whose logical place is fractional at the area's scale. At 390
    // CSS pixels the area is 374 × 255.16 (705 × 481 at 0.5305): CSS (373,
    // 255) is logical (703.11, 480.69), (53, 27) is (99.91, 50.90), (54, 28)
    // is (101.79, 52.78).
    for (const { name, css, pixel } of [
        { name: 'the top-left corner', css: [0, 0], pixel: [0, 0] },
        { name: 'the bottom-right corner', css: [373, 255], pixel: [703, 480] },
        { name: 'a scaled fractional point', css: [53, 27], pixel: [99, 50] },
        { name: 'the point beside it', css: [54, 28], pixel: [101, 52] },
    ]) {
        test(`a tap at ${name} places the vertex in pixel ${pixel}`, async () => {
            const page = await openScreen(browser, screens[1]);
            await tapOnArea(page, ...css);
            assert.equal(await status(page), `Вершина 1 поставлена в точке ${pixel[0]}, ${pixel[1]}.`);
            await page.close();
        });
    }

    test('turning the screen keeps the drawing, the fields, the grid and the focus, and draws sharp again', async () => {
        const page = await openScreen(browser, screens[1]);
        for (const [x, y] of road.vertices) {
            await page.$eval('#Image1', element => element.scrollIntoView({ block: 'start' }));
            const point = await pointOver(page, x, y);
            await page.touchscreen.tap(point.x, point.y);
        }
        await typeOnScreen(page, '#Edit2', '1');
        await typeOnScreen(page, '#Edit3', '2');
        await typeOnScreen(page, '#Edit1', '4');
        await tapOn(page, '#Button1');
        await typeOnScreen(page, '#Edit2', '2');
        const state = () =>
            page.evaluate(() => ({
                focus: document.activeElement.id,
                fields: ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(id => document.getElementById(id).value),
                grid: document.getElementById('StringGrid1').innerText,
            }));
        const before = { ...(await state()), picture: await logicalPicture(page) };
        assert.equal(before.focus, 'Edit2');
        for (const turned of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
            await page.setViewport({ ...turned, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
            assert.deepEqual({ ...(await state()), picture: await logicalPicture(page) }, before);
            assert.deepEqual(await sharp(page), { sameSize: true, storeAgainstBox: true, differ: 0 });
        }
        await page.close();
    });
});
