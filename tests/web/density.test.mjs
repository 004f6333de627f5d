// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The drawing at device pixel ratios 1 to 3, and zoomed out to 0.75 and
// 0.5: the canvas holds the device's pixels, drawn finely by the core rather
// than the logical picture blown up, and a change of ratio draws everything
// again. A press lands in the logical pixel under it at any ratio.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { playLines as play } from './compare.mjs';
import { canvasHash, logical, logicalPicture, numberBoxes, shown, story } from './density.mjs';

describe('the drawing at a device pixel ratio', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const { ratio, store } of [
        { ratio: 1, store: [705, 481] },
        { ratio: 1.5, store: [1058, 722] },
        { ratio: 2, store: [1410, 962] },
        { ratio: 2.625, store: [1851, 1263] },
        { ratio: 3, store: [2115, 1443] },
        // Zoomed out.
        { ratio: 0.75, store: [529, 361] },
        { ratio: 0.5, store: [353, 241] },
    ]) {
        test(`at ${ratio} the canvas holds the core's fine drawing, pixel for pixel`, async () => {
            const page = await openPage(browser, { ratio });
            assert.deepEqual(await play(page, story), logical);
            const result = await shown(page);
            assert.equal(result.ratio, ratio);
            assert.deepEqual(result.store, store);
            assert.deepEqual(result.box, [705, 481]);
            assert.equal(result.differFromCore, 0);
            if (ratio === 1)
                assert.equal(result.differFromBlownUp, 0);
            else
                assert.ok(result.differFromBlownUp > 0, 'the logical picture merely blown up would look the same');
            await page.close();
        });
    }

    // The numbers' boxes and glyphs stand where they stand at ratio 1 (and
    // on the desktop, which web_scenarios holds the page at ratio 1 to),
    // however the screen's density rounds the font's measures.
    test('the same presses give the same logical picture at every ratio', async () => {
        const seen = {};
        for (const ratio of [1, 1.5, 2, 2.625, 3]) {
            const page = await openPage(browser, { ratio });
            await play(page, story);
            seen[ratio] = { boxes: await numberBoxes(page), picture: await logicalPicture(page) };
            await page.close();
        }
        assert.ok(seen[1].picture.some(row => row.includes('box')), 'the story draws numbers');
        for (const ratio of [1.5, 2, 2.625, 3]) {
            assert.deepEqual(seen[ratio].boxes, seen[1].boxes, `the numbers' boxes at ${ratio}`);
            assert.deepEqual(seen[ratio].picture, seen[1].picture, `the picture at ${ratio}`);
        }
    });

    // A press places its vertex in the logical pixel under it, wherever
    // inside that pixel the device pixel pressed lies.
    for (const { ratio, css, pixel } of [
        { ratio: 1, css: [100.7, 50.6], pixel: [100, 50] },
        { ratio: 1.5, css: [151 / 1.5, 76 / 1.5], pixel: [100, 50] },
        { ratio: 1.5, css: [149 / 1.5, 74 / 1.5], pixel: [99, 49] },
        { ratio: 2, css: [100.5, 50.5], pixel: [100, 50] },
        { ratio: 2, css: [99.5, 49.5], pixel: [99, 49] },
    ]) {
        test(`at ${ratio} a press at ${css.map(c => c.toFixed(2))} places the vertex in pixel ${pixel}`, async () => {
            const page = await openPage(browser, { ratio });
            const box = await page.evaluate(() => {
                const { left, top } = document.getElementById('Image1').getBoundingClientRect();
                return { left, top };
            });
            await page.mouse.move(box.left + css[0], box.top + css[1]);
            await page.mouse.down();
            await page.mouse.up();
            // The circle's outline: its leftmost and rightmost columns on
            // the press's row, its top and bottom rows on its column.
            const [x, y] = pixel;
            const inked = await page.evaluate(
                (x, y) => {
                    const { session } = window.spantree;
                    const at = (px, py) => session.pixelAt(px, py) !== 0xffffff;
                    return [at(x - 6, y), at(x - 5, y), at(x + 4, y), at(x + 5, y),
                        at(x, y - 6), at(x, y - 5), at(x, y + 4), at(x, y + 5)];
                },
                x, y);
            assert.deepEqual(inked, [false, true, true, false, false, true, true, false]);
            await page.close();
        });
    }

    // The canvas is put only where the core says its picture may have
    // changed, and still shows that picture pixel for pixel: a press puts a
    // box around its circle and number, a redraw that finds nothing new puts
    // nothing, and after another caller took the picture meanwhile (as the
    // check against a picture drawn afresh does) the page puts it whole.
    test('at 3 a press puts only what it changed, and a redraw that finds nothing new puts nothing', async () => {
        const page = await openPage(browser, { ratio: 3 });
        assert.deepEqual(await play(page, story), logical);
        await shown(page);
        await page.evaluate(() => {
            window.puts = [];
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (data, x, y, ...box) {
                window.puts.push(box.length ? box : [0, 0, data.width, data.height]);
                return put.call(this, data, x, y, ...box);
            };
        });
        const press = (x, y, thenTake) => page.evaluate((x, y, thenTake) => {
            const image = document.getElementById('Image1');
            const area = image.getBoundingClientRect();
            image.dispatchEvent(new MouseEvent('mousedown', { clientX: area.x + x, clientY: area.y + y, bubbles: true }));
            if (thenTake)
                window.spantree.session.picture(window.devicePixelRatio);
        }, x, y, thenTake);
        const redraw = () => page.evaluate(() => window.dispatchEvent(new Event('resize')));
        // What the page put in the next frame.
        const puts = () => page.evaluate(async () => {
            await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
            return window.puts.splice(0);
        });
        const whole = [[0, 0, 2115, 1443]];

        await redraw();
        assert.deepEqual(await puts(), whole);
        await press(500, 300, false);
        const [[x, y, width, height], ...more] = await puts();
        assert.deepEqual(more, []);
        // The circle's outline spans logical pixels 495 to 504, its number lies below and right of it.
        assert.ok(x <= 495 * 3 && y <= 295 * 3 && x + width >= 505 * 3 && y + height >= 305 * 3, `${[x, y, width, height]}`);
        assert.ok(width < 150 && height < 150, `${[x, y, width, height]}`);

        await redraw();
        assert.deepEqual(await puts(), []);
        assert.equal((await shown(page)).differFromCore, 0);

        await press(600, 100, true);
        assert.deepEqual(await puts(), whole);
        assert.equal((await shown(page)).differFromCore, 0);
        await page.close();
    });

    test('a change of ratio, as a zoom makes, draws everything again at the new one', async () => {
        const page = await openPage(browser, { ratio: 1 });
        assert.deepEqual(await play(page, story), logical);
        const before = await shown(page);
        assert.deepEqual([before.store, before.differFromCore, before.differFromBlownUp], [[705, 481], 0, 0]);
        // A zoom to 200 % of a window twice as wide: twice the device pixels
        // per CSS pixel, the form still fitting (narrower, it is laid out anew).
        await page.setViewport({ width: 1050, height: 540, deviceScaleFactor: 2 });
        const after = await shown(page);
        assert.deepEqual([after.ratio, after.store, after.differFromCore], [2, [1410, 962], 0]);
        assert.ok(after.differFromBlownUp > 0);

        // Back to 100 % for one more vertex and edge, then 200 % again: the
        // drawing kept at 2 meanwhile is brought up to date, as a page that
        // plays the whole story at 100 % draws it afresh at 200 %. (The
        // numbers' boxes are measured at the ratio of their press.)
        const more = ['click 500 300', 'text Edit2 3', 'text Edit3 4', 'text Edit1 5', 'press Button1'];
        await page.setViewport({ width: 1100, height: 560, deviceScaleFactor: 1 });
        await play(page, more);
        const back = await shown(page);
        assert.deepEqual([back.store, back.differFromCore, back.differFromBlownUp], [[705, 481], 0, 0]);
        await page.setViewport({ width: 1050, height: 540, deviceScaleFactor: 2 });
        const zoomed = await canvasHash(page);
        const fresh = await openPage(browser, { ratio: 1 });
        await play(fresh, [...story, ...more]);
        await fresh.setViewport({ width: 1050, height: 540, deviceScaleFactor: 2 });
        assert.deepEqual(zoomed, await canvasHash(fresh));
        await fresh.close();
        await page.close();
    });
});
