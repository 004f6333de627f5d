// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page with the keyboard alone and with a screen reader: the drawing
// area's cursor, the typical road played by keys only against the same road
// played with the mouse, the names a screen reader hears, and an axe-core
// audit at start, after the road and with the error box open; in Chromium
// and Firefox, the cursor when the focus comes back and its place heard
// again.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import { readForm } from '../../src/web/formdescription.mjs';
import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { playLines as play } from './compare.mjs';
import {
    focused, keys, picture, placedAt, playRoadByKeys, playRoadByMouse, roadByMouse, roadTold, status, tabToDrawing,
} from './road.mjs';

const form = readForm(readFileSync(new URL('../../src/app/tform1.ui', import.meta.url), 'utf8'));
const axeSource = readFileSync(
    createRequire(new URL('../../tools/webdriver/package.json', import.meta.url)).resolve('axe-core/axe.min.js'), 'utf8');

const cursorShown = page => page.$eval('#Image1Cursor', element => element.classList.contains('shown'));

describe('the page from the keyboard and for a screen reader', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    // The cursor starts at the centre of the 705 × 481 area; arrows move it
    // by 1, by 10 with Shift, never outside; Space and Enter place a vertex there.
    const moves = [
        { name: 'Enter at the start', keys: ['Enter'], at: [352, 240] },
        { name: 'Space after one step right', keys: ['ArrowRight', 'Space'], at: [353, 240] },
        { name: 'Shift moves by 10', keys: ['Shift+ArrowDown', 'Shift+ArrowLeft', 'Enter'], at: [342, 250] },
        { name: 'up and left by one', keys: ['3x ArrowLeft', 'ArrowUp', 'Enter'], at: [349, 239] },
        { name: 'held at the left and top edges', keys: ['40x Shift+ArrowLeft', '30x Shift+ArrowUp', 'ArrowLeft', 'Enter'], at: [0, 0] },
        { name: 'held at the right and bottom edges', keys: ['40x Shift+ArrowRight', '30x Shift+ArrowDown', 'ArrowDown', 'Enter'], at: [704, 480] },
        { name: 'Shift+Enter presses as the mouse with Shift does', keys: ['ArrowUp', 'Shift+Enter'], at: [352, 239] },
    ];
    for (const move of moves) {
        test(`cursor: ${move.name}`, async () => {
            const page = await openPage(browser);
            await tabToDrawing(page);
            assert.equal(await cursorShown(page), true);
            await keys(page, ...move.keys);
            assert.equal(await status(page), placedAt(1, ...move.at));
            // Where the arrows left the cursor is heard once they stop.
            if (move.keys.some(key => key.includes('Arrow'))) {
                await page.waitForFunction(
                    text => document.getElementById('Image1Where').textContent === text, { timeout: 5000 },
                    `Курсор: ${move.at.join(', ')}`);
            }
            assert.equal(await page.evaluate(() => window.spantree.session.vertexCount()), 1);
            await page.close();
        });
    }

    test('cursor: a click moves it and gives the focus; it shows from the next key', async () => {
        const page = await openPage(browser);
        await play(page, ['click 100 60']);
        assert.equal(await focused(page), 'Image1');
        assert.equal(await cursorShown(page), false, 'a click shows no cursor over the vertex');
        await keys(page, 'ArrowRight');
        assert.equal(await cursorShown(page), true);
        await keys(page, 'Enter');
        assert.equal(await status(page), placedAt(2, 101, 60));
        // Leaving hides it; nothing gives the area the focus by itself.
        await keys(page, 'Shift+Tab');
        assert.equal(await cursorShown(page), false);
        await keys(page, 'Shift+Tab', 'Shift+Tab', 'Enter');
        assert.equal(await focused(page), 'Button3');
        assert.equal(await cursorShown(page), false);
        await page.close();
    });

    test('cursor: a held key places one vertex; the 101st press changes nothing', async () => {
        const page = await openPage(browser);
        await tabToDrawing(page);
        // A second keydown without a keyup is the key's own repeat.
        await page.keyboard.down('Enter');
        await page.keyboard.down('Enter');
        await page.keyboard.up('Enter');
        assert.equal(await page.evaluate(() => window.spantree.session.vertexCount()), 1);
        for (let i = 2; i <= 100; ++i)
            await keys(page, 'ArrowRight', 'Space');
        assert.equal(await status(page), placedAt(100, 451, 240));
        await keys(page, 'ArrowDown', 'Enter');
        assert.equal(await status(page), 'Вершин уже 100, новая не поставлена; рисунок не изменился.');
        assert.equal(await page.evaluate(() => window.spantree.session.vertexCount()), 100);
        await page.close();
    });

    test('cursor: keys with Ctrl or Alt stay the browser\'s', async () => {
        const page = await openPage(browser);
        await tabToDrawing(page);
        for (const modifier of ['Control', 'Alt']) {
            await page.keyboard.down(modifier);
            await keys(page, 'ArrowRight', 'Enter');
            await page.keyboard.up(modifier);
        }
        assert.equal(await page.evaluate(() => window.spantree.session.vertexCount()), 0);
        await keys(page, 'Enter');
        assert.equal(await status(page), placedAt(1, 352, 240));
        await page.close();
    });

    test('the typical road by keys only draws what the mouse draws, pixel for pixel', async () => {
        const keyboard = await openPage(browser);
        const told = await playRoadByKeys(keyboard);
        assert.equal(await keyboard.$eval('#Edit4', element => element.value), '11');
        const mouse = await openPage(browser);
        // The sentences say the same; the pictures are the same device pixels.
        assert.deepEqual(told, roadTold);
        assert.equal(await playRoadByMouse(mouse), told.at(-1));
        const [byKeys, byMouse] = [await picture(keyboard), await picture(mouse)];
        assert.ok(byKeys === byMouse, 'the keyboard\'s picture differs from the mouse\'s');
        // Both show the red picks: the middle of 1–2 is red.
        assert.equal(await keyboard.evaluate(() => window.spantree.session.pixelAt(302, 105)), 0xff0000);
        await keyboard.close();
        await mouse.close();
    });

    test('a screen reader hears every control by its caption or the form\'s name, none by its code name', async () => {
        const page = await openPage(browser);
        const heard = [];
        const walk = node => {
            heard.push([node.role, node.name ?? '']);
            (node.children ?? []).forEach(walk);
        };
        walk(await page.accessibility.snapshot({ interestingOnly: true }));
        const named = form.controls.filter(control => control.accessibleName);
        assert.deepEqual(named.map(control => control.name).sort(), ['Image1', 'StringGrid1']);
        for (const control of named)
            assert.ok(heard.some(([, name]) => name === control.accessibleName), `"${control.accessibleName}" is not heard`);
        const codeNames = new Set(form.controls.map(control => control.name));
        assert.deepEqual(heard.filter(([, name]) => codeNames.has(name)), []);
        // The drawing area tells its keys; the status line is a polite live region.
        const drawing = await page.$eval('#Image1', element => ({
            role: element.getAttribute('role'),
            keys: document.getElementById(element.getAttribute('aria-describedby'))?.textContent ?? '',
        }));
        assert.equal(drawing.role, 'application');
        assert.match(drawing.keys, /Стрелки.*Enter/);
        // A plain section, not role="status", whose changes Orca 48 may drop.
        assert.deepEqual(await page.$eval('#Status', element => [element.localName, element.getAttribute('role'), element.ariaLive, element.ariaAtomic]),
            ['div', null, 'polite', 'true']);
        await page.close();
    });

    test('the status line is outside the window\'s area, which keeps its size', async () => {
        const page = await openPage(browser);
        const [window, line] = await page.evaluate(() =>
            ['Form1', 'Status'].map(id => document.getElementById(id).getBoundingClientRect().toJSON()));
        assert.deepEqual([window.width, window.height], [form.client.width, form.client.height]);
        assert.ok(line.top >= window.bottom, `the status line starts at ${line.top}, inside the window`);
        await page.close();
    });

    // The one finding that stays: the grid's fixed row and column are header
    // cells left blank, as the window leaves them; text there would change
    // what the grid shows.
    const accepted = [{ id: 'empty-table-header', impact: 'minor' }];

    // axe-core in the page (through the debugging protocol, which the page's
    // policy does not bar), then its rules over the whole document; returns
    // every finding but the accepted ones.
    async function audit(page) {
        await page.evaluate(axeSource);
        const violations = await page.evaluate(async () => {
            const result = await window.axe.run(document, { resultTypes: ['violations'] });
            return result.violations.map(v => ({ id: v.id, impact: v.impact, nodes: v.nodes.map(n => n.target.join(' ')) }));
        });
        const isAccepted = v => accepted.some(a => a.id === v.id && a.impact === v.impact);
        for (const v of violations.filter(isAccepted))
            console.log(`# axe ${v.impact}: ${v.id} at ${v.nodes.join(', ')}`);
        return violations.filter(v => !isAccepted(v));
    }

    // At the form's width, and in the narrow layout of a phone's width
    // (there the road by keys, which finds each control wherever it stands).
    for (const { layout, options, playRoad } of [
        { layout: 'at the form\'s width', options: {}, playRoad: page => play(page, roadByMouse()) },
        { layout: 'on a 390 px screen', options: { width: 390, height: 844, ratio: 3 }, playRoad: playRoadByKeys },
    ]) {
        test(`axe finds nothing but the blank header cells at start, after the typical road, with the error box open, ${layout}`, async () => {
            const page = await openPage(browser, options);
            assert.deepEqual(await audit(page), [], 'at start');
            await playRoad(page);
            assert.deepEqual(await audit(page), [], 'after the typical road');
            await play(page, ['text Edit1 x']);
            await page.click('#Button1');
            assert.equal(await page.$eval('#ErrorBox', element => element.open), true);
            assert.deepEqual(await audit(page), [], 'with the error box open');
            await page.close();
        });
    }
});

// The drawing area's cursor when the focus leaves for a while and comes back,
// and the cursor's place heard again, in both browsers.
for (const browserName of ['chrome', 'firefox']) {
    describe(`the drawing area's cursor in ${browserName}`, () => {
        let browser;
        before(async () => {
            browser = await launch({ browser: browserName });
        });
        after(async () => {
            await browser?.close();
        });

        // A press with the mouse at (x, y) of the drawing area.
        const clickArea = async (page, x, y) => {
            const box = await (await page.$('#Image1')).boundingBox();
            await page.mouse.click(box.x + x, box.y + y);
        };
        // From now on the area's presses end in the error box: the text of
        // the number cannot be measured.
        const breakMeasure = page => page.evaluate(() => {
            const { core } = window.spantree;
            const own = core.spantreeText;
            core.spantreeText = {
                measure: () => {
                    throw new TypeError('no text measured today');
                },
                paint: (...args) => own.paint(...args),
            };
        });
        // A tab in the background draws no frames: poll by the clock.
        const until = (page, condition) => page.waitForFunction(condition, { polling: 50, timeout: 10000 });

        // How the area got the focus, what took it away for a while, and
        // whether the cursor shows when it is back: the focus comes back as
        // it left.
        const returns = [
            { name: 'a click, then the error box', focus: ['click'], away: 'error box', shown: false },
            { name: 'a click, then another window', focus: ['click'], away: 'window', shown: false },
            { name: 'Tab, then the error box', focus: ['Tab'], away: 'error box', shown: true },
            { name: 'Tab, then another window', focus: ['Tab'], away: 'window', shown: true },
            { name: 'a click and an arrow, then another window', focus: ['click', 'ArrowRight'], away: 'window', shown: true },
        ];
        for (const { name, focus, away, shown } of returns) {
            test(`cursor: ${name}`, async () => {
                const page = await openPage(browser);
                for (const step of focus) {
                    if (step === 'click')
                        await clickArea(page, 100, 60);
                    else if (step === 'Tab')
                        await tabToDrawing(page);
                    else
                        await keys(page, step);
                }
                assert.equal(await focused(page), 'Image1');
                if (away === 'error box') {
                    // The next press, as the focus came, fails; Enter on OK closes the box.
                    await breakMeasure(page);
                    if (focus.includes('click'))
                        await clickArea(page, 300, 200);
                    else
                        await page.keyboard.press(' '); // Firefox's driver has no key named Space
                    await until(page, () => document.getElementById('ErrorBox').open);
                    assert.equal(await cursorShown(page), false, 'the cursor shows under the error box');
                    await keys(page, 'Enter');
                } else {
                    const other = await browser.newPage();
                    await other.bringToFront();
                    await until(page, () => !document.hasFocus());
                    await page.bringToFront();
                    await until(page, () => document.hasFocus());
                    await other.close();
                }
                await until(page, () => document.activeElement?.id === 'Image1');
                assert.equal(await cursorShown(page), shown);
                await page.close();
            });
        }

        test('cursor: an arrow that leaves it at the edge says where it is again', async () => {
            const page = await openPage(browser);
            await tabToDrawing(page);
            const heard = text => until(page, `document.getElementById('Image1Where').textContent === ${JSON.stringify(text)}`);
            await keys(page, '36x Shift+ArrowLeft');
            await heard('Курсор: 0, 240');
            const before = await page.evaluateHandle(() => document.getElementById('Image1Where').firstElementChild);
            await keys(page, 'ArrowLeft');
            // The same text again, in a node of its own, as a live region reads it anew.
            await page.waitForFunction(previous => {
                const now = document.getElementById('Image1Where').firstElementChild;
                return now !== null && now !== previous && now.textContent === 'Курсор: 0, 240';
            }, { polling: 50, timeout: 10000 }, before);
            await page.close();
        });
    });
}
