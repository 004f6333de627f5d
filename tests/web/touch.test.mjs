// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page on a touch screen, through Chromium's touch events: a tap on the
// drawing area places one vertex where the finger touched, and a pan that
// starts on the area moves the page, as on any page.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launch, openPage, pagePath } from '../../tools/webdriver/browser.mjs';

// A page on a touch screen of the given size, scrolled to its top-left.
async function openTouchPage(browser, width, height) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: true });
    await page.goto(pathToFileURL(pagePath()).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(() => window.scrollTo(0, 0));
    return page;
}

const areaOf = page => page.$eval('#Image1', element => element.getBoundingClientRect().toJSON());

// The vertex count and the logical picture around (x, y): a vertex's circle
// and number, had one been placed there.
const around = (page, x, y) =>
    page.evaluate(
        (x, y) => {
            const session = window.spantree.session;
            const pixels = [];
            for (let row = y - 12; row <= y + 6; ++row)
                for (let col = x - 22; col <= x + 6; ++col)
                    pixels.push(session.pixelAt(col, row));
            return { vertices: session.vertexCount(), pixels };
        },
        x, y);

describe('the page on a touch screen', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    // Each tap is checked against a mouse press at the same point of the
    // area, on a page that has seen nothing else.
    for (const { name, x, y, scroll } of [
        { name: 'in the middle of the area', x: 350, y: 240, scroll: 0 },
        { name: 'near its top-left corner', x: 3, y: 2, scroll: 0 },
        { name: 'with the page scrolled', x: 120, y: 300, scroll: 150 },
    ]) {
        test(`a tap ${name} places exactly one vertex, at the tap point`, async () => {
            const page = await openTouchPage(browser, 1100, 400);
            await page.evaluate(scroll => window.scrollTo(0, scroll), scroll);
            const area = await areaOf(page);
            await page.touchscreen.tap(area.x + x, area.y + y);
            // Time for any late mouse event a tap brings, were it to press again.
            await new Promise(done => setTimeout(done, 300));
            const tapped = await around(page, x, y);

            const reference = await openPage(browser);
            const referenceArea = await areaOf(reference);
            await reference.mouse.click(referenceArea.x + x, referenceArea.y + y);
            const pressed = await around(reference, x, y);
            assert.equal(pressed.vertices, 1);
            assert.deepEqual(tapped, pressed);
            await reference.close();
            await page.close();
        });
    }

    test('a pan that starts on the drawing area scrolls the page and places nothing', async () => {
        const page = await openTouchPage(browser, 500, 300);
        const area = await areaOf(page);
        const start = { x: area.x + 300, y: area.y + 200 };
        await page.touchscreen.touchStart(start.x, start.y);
        // Mostly upwards: the browser keeps a pan to its main direction, and
        // at this width the page scrolls only down.
        for (let step = 1; step <= 10; ++step)
            await page.touchscreen.touchMove(start.x - step * 5, start.y - step * 15);
        await page.touchscreen.touchEnd();
        await new Promise(done => setTimeout(done, 300));
        const after = await page.evaluate(() => ({
            vertices: window.spantree.session.vertexCount(),
            scrolled: window.scrollX > 0 || window.scrollY > 0,
        }));
        assert.deepEqual(after, { vertices: 0, scrolled: true });
        await page.close();
    });
});
