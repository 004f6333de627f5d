// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page in WebKit, the engine of Safari and of every browser on an iPad:
// WebKitGTK's MiniBrowser on a virtual screen, driven over WebDriver with
// real presses and keys. It opens from file:// and names its release, the
// typical road by keys alone draws what the mouse draws, any mouse button
// places a vertex and opens no menu and keys then still reach a field, the
// error box is
// opened, read and closed from the keyboard, and at a device pixel ratio of
// 2 the drawing is at the screen's own density, and in a window narrower
// than the form the page takes the narrow layout and the road by taps. (The scenarios play in
// WebKit through scenarios.test.mjs.) SPANTREE_VERSION: the release the
// page must name.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { readForm } from '../../src/web/formdescription.mjs';
import { launch, openPage, pagePath } from '../../tools/webdriver/browser.mjs';
import { playLines as play } from './compare.mjs';
import { logical, logicalPicture, shown, story } from './density.mjs';
import { focused, keys, picture, playRoadByKeys, playRoadByMouse, road, roadByMouse, roadTold, status } from './road.mjs';

const form = readForm(readFileSync(new URL('../../src/app/tform1.ui', import.meta.url), 'utf8'));
const version = process.env.SPANTREE_VERSION;

const errorShown = page =>
    page.evaluate(() => (document.getElementById('ErrorBox').open ? document.getElementById('ErrorText').textContent : null));

describe('the page in WebKit', () => {
    let browser;
    before(async () => {
        browser = await launch({ browser: 'webkit' });
    });
    after(async () => {
        await browser?.close();
    });

    test('opens from file:// with its title and its release line', async () => {
        assert.ok(version, 'SPANTREE_VERSION names the release the page must name');
        console.log(`# WebKitGTK ${await browser.version()}`);
        const page = await openPage(browser);
        assert.equal(await page.evaluate(() => location.href), pathToFileURL(pagePath()).href);
        assert.equal(await page.title(), form.title);
        assert.equal(await page.$eval('body > footer', element => element.textContent), `spantree ${version} · лицензия MIT`);
        await page.close();
    });

    test('the typical road by keys alone gives 11 and draws what the mouse draws, pixel for pixel', async () => {
        const keyboard = await openPage(browser);
        const told = await playRoadByKeys(keyboard);
        assert.equal(await keyboard.$eval('#Edit4', element => element.value), '11');
        assert.deepEqual(told, roadTold);
        const mouse = await openPage(browser);
        assert.equal(await playRoadByMouse(mouse), roadTold.at(-1));
        assert.equal(await mouse.$eval('#Edit4', element => element.value), '11');
        const [byKeys, byMouse] = [await picture(keyboard), await picture(mouse)];
        assert.ok(byKeys === byMouse, 'the keyboard\'s picture differs from the mouse\'s');
        assert.equal(await keyboard.evaluate(() => window.spantree.session.pixelAt(302, 105)), 0xff0000);
        await keyboard.close();
        await mouse.close();
    });

    // After a right or middle press WebKitGTK's driver keeps that button
    // held for every later key, so GTK gives keys only their unshifted
    // characters, and keyboard.type() goes around it by committing text as
    // an input method does: typed text would test that detour, not the page.
    // The keys here are real presses, of keys the held button leaves alone.
    test('any mouse button places a vertex and a right press opens no menu; keys pressed later reach the field', async () => {
        const page = await openPage(browser);
        await page.evaluate(() => {
            window.menus = [];
            document.addEventListener('contextmenu', event => setTimeout(() => window.menus.push(event.defaultPrevented)));
        });
        const printed = await play(page, ['click 100 100 right', 'click 200 100 middle', 'click 300 100 left shift', 'show']);
        assert.deepEqual(printed, ['vertices 3', 'edit4 ""', 'picks', 'grid 4 1']);
        assert.deepEqual(await page.evaluate(() => window.menus), [true]);
        await page.click('#Edit2');
        for (const key of ['1', '2', 'Backspace', '3'])
            await page.keyboard.press(key);
        assert.equal(await focused(page), 'Edit2');
        assert.equal(await page.$eval('#Edit2', element => element.value), '13');
        await page.close();
    });

    // Whichever key closes it, the box gives the focus back to the button
    // that opened it, and the next key presses that button again.
    for (const { name, closing } of [
        { name: 'Enter on OK', closing: 'Enter' },
        { name: 'Space on OK', closing: 'Space' },
        { name: 'Escape', closing: 'Escape' },
    ]) {
        test(`the error box opens, is read and closes by keyboard: ${name}`, async () => {
            const page = await openPage(browser);
            await play(page, ['click 100 100', 'click 300 100', 'text Edit2 1', 'text Edit3 2']);
            // From "2ая вершина" back to "Вес ребра".
            await keys(page, '4x Shift+Tab');
            assert.equal(await focused(page), 'Edit1');
            await page.keyboard.type('x');
            await keys(page, 'Tab');
            assert.equal(await focused(page), 'Button1');
            await keys(page, 'Space');
            const message = "'x' is not a valid floating point value.";
            assert.equal(await errorShown(page), message);
            // The box holds the focus until it is drawn, then gives it to OK.
            await page.waitForFunction(() => document.activeElement?.id === 'ErrorOk', { timeout: 5000 });
            // What a screen reader reads as the box opens: its title, and the
            // focused OK's description, the box's text and the sentence
            // told just before.
            const read = await page.$eval('#ErrorBox', box => ({
                modal: box.matches(':modal'),
                title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
                description: document.getElementById('ErrorOk').getAttribute('aria-describedby').split(' ')
                    .map(id => document.getElementById(id).textContent).join(' '),
            }));
            assert.deepEqual(read, {
                modal: true,
                title: 'Spantree',
                description: `${message} Ошибка: ребро не нарисовано, рисунок не изменился.`,
            });
            await keys(page, closing);
            assert.equal(await errorShown(page), null);
            assert.equal(await focused(page), 'Button1');
            await keys(page, 'Enter');
            assert.equal(await errorShown(page), message);
            await page.close();
        });
    }
});

describe('the page in WebKit at a device pixel ratio of 2', () => {
    let browser;
    before(async () => {
        browser = await launch({ browser: 'webkit', ratio: 2 });
    });
    after(async () => {
        await browser?.close();
    });

    test('the canvas holds the core\'s fine drawing, pixel for pixel', async () => {
        const page = await openPage(browser, { ratio: 2 });
        assert.deepEqual(await play(page, story), logical);
        const result = await shown(page);
        assert.equal(result.ratio, 2);
        assert.deepEqual(result.store, [1410, 962]);
        assert.deepEqual(result.box, [705, 481]);
        assert.equal(result.differFromCore, 0);
        assert.ok(result.differFromBlownUp > 0, 'the logical picture merely blown up would look the same');
        await page.close();
    });

    // A window narrower than the form, as on an iPhone: the narrow layout,
    // and the typical road by pointer taps, each vertex at the whole CSS
    // pixel nearest its place on the road.
    test('in a narrow window the typical road by taps gives 11 and the wide layout\'s picture', async () => {
        const page = await openPage(browser, { ratio: 2, width: 390, height: 844 });
        // The window may not shrink that far (its toolbar sets a least
        // width); it must be narrower than the form all the same, and as
        // high as asked.
        const seen = await page.evaluate(() => ({
            viewport: innerWidth,
            height: innerHeight,
            pageWidth: document.documentElement.scrollWidth,
            area: document.getElementById('Image1').getBoundingClientRect().width,
            smallestTarget: Math.min(...[...document.querySelectorAll('#Form1 input, #Form1 button')]
                .flatMap(c => [c.getBoundingClientRect().width, c.getBoundingClientRect().height])),
        }));
        assert.ok(seen.viewport < 1017 && seen.height === 844 && seen.pageWidth <= seen.viewport &&
            seen.area <= seen.viewport - 16 && seen.smallestTarget >= 44, JSON.stringify(seen));
        const landed = [];
        for (const [x, y] of road.vertices) {
            const point = await page.$eval('#Image1', (canvas, x, y) => {
                const box = canvas.getBoundingClientRect();
                return { x: Math.round(box.left + x * box.width / 705), y: Math.round(box.top + y * box.height / 481) };
            }, x + 0.5, y + 0.5);
            await page.mouse.click(point.x, point.y);
            landed.push(/ (\d+), (\d+)\.$/.exec(await status(page)).slice(1).map(Number));
        }
        for (const [first, second, weight] of road.edges) {
            await play(page, [`text Edit2 ${first}`, `text Edit3 ${second}`, `text Edit1 ${weight}`]);
            await page.click('#Button1');
        }
        for (const button of ['#Button2', '#Button3', '#Button3'])
            await page.click(button);
        assert.equal(await status(page), roadTold.at(-1));
        assert.equal(await page.$eval('#Edit4', element => element.value), '11');
        // A window opened beside the narrow one, at the size asked for.
        const wide = await openPage(browser, { ratio: 2 });
        assert.deepEqual(await wide.evaluate(() => [innerWidth, innerHeight]), [1100, 560]);
        await play(wide, roadByMouse().map((line, index) => (index < 3 ? `click ${landed[index].join(' ')}` : line)));
        assert.deepEqual(await logicalPicture(page), await logicalPicture(wide));
        await wide.close();
        await page.close();
    });
});
