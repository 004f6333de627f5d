// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page as a user meets it in Chromium: the window's layout from the form
// description, the keyboard, the error box, text shown only as text, the
// decimal separator by language, the grid's scrolling.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { readForm } from '../../src/web/formdescription.mjs';
import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { FONT_MARK } from '../../tools/webdriver/scenario.mjs';
import { playLines as play } from './compare.mjs';

const form = readForm(readFileSync(new URL('../../src/app/tform1.ui', import.meta.url), 'utf8'));

const focused = page => page.evaluate(() => document.activeElement?.id ?? '');
// The error box holds the focus until it is drawn, then gives it to OK.
async function okTakesFocus(page) {
    await page.waitForFunction(() => document.activeElement?.id === 'ErrorOk', { timeout: 5000 });
}
const errorShown = page =>
    page.evaluate(() => (document.getElementById('ErrorBox').open ? document.getElementById('ErrorText').textContent : null));

describe('the page in Chromium', () => {
    // The browser's language as a user sets it in the browser's settings.
    let browser; // English
    let russian;
    before(async () => {
        browser = await launch({ args: ['--lang=en-US', '--accept-lang=en-US'] });
        russian = await launch({ args: ['--lang=ru-RU', '--accept-lang=ru-RU'] });
    });
    after(async () => {
        await browser?.close();
        await russian?.close();
    });

    test('every control stands where the form puts it, titled as the form says', async () => {
        const page = await openPage(browser);
        assert.equal(await page.title(), form.title);
        const origin = await page.$eval('#Form1', element => element.getBoundingClientRect().toJSON());
        for (const control of form.controls) {
            const box = await page.$eval(`#${control.name}`, element => element.getBoundingClientRect().toJSON());
            const at = [box.x - origin.x, box.y - origin.y, box.height];
            assert.deepEqual(at, [control.x, control.y, control.height], control.name);
            // Labels grow to fit their captions, as the window's do; nothing else changes size.
            if (control.kind === 'TLabel')
                assert.ok(box.width >= control.width, `${control.name} is ${box.width} wide`);
            else
                assert.equal(box.width, control.width, control.name);
            if (control.caption !== undefined)
                assert.equal(await page.$eval(`#${control.name}`, element => element.textContent), control.caption);
        }
        await page.close();
    });

    test('each field is named by its label, for a screen reader too', async () => {
        const page = await openPage(browser);
        const tree = await page.accessibility.snapshot({ interestingOnly: true });
        const named = [];
        const walk = node => {
            if (node.role === 'textbox')
                named.push(node.name);
            (node.children ?? []).forEach(walk);
        };
        walk(tree);
        const labels = form.controls.filter(control => control.kind === 'TLabel');
        assert.ok(labels.every(label => label.buddy), 'every label of the form names its field');
        for (const label of labels)
            assert.ok(named.includes(label.caption), `no field is named "${label.caption}": ${named.join(', ')}`);
        await page.close();
    });

    test('Tab walks the controls in the form\'s order, starting at the first, then the drawing area', async () => {
        const page = await openPage(browser);
        const visited = [await focused(page)];
        for (let i = 1; i <= form.tabOrder.length; ++i) {
            await page.keyboard.press('Tab');
            visited.push(await focused(page));
        }
        // The drawing area follows, for placing vertices from the keyboard.
        assert.deepEqual(visited, [...form.tabOrder, 'Image1']);
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await focused(page), form.tabOrder.at(-1));
        await page.close();
    });

    test('from the keyboard only: Space and Enter press buttons, Enter in a field presses nothing', async () => {
        const page = await openPage(browser);
        await play(page, ['click 100 100', 'click 300 100']);
        const keys = async (...names) => {
            for (const name of names)
                await page.keyboard.press(name);
        };
        // The clicks leave the focus on the drawing area, last in the order: back to Edit1.
        assert.equal(await focused(page), 'Image1');
        await page.keyboard.down('Shift');
        for (let i = 0; i < form.tabOrder.length; ++i)
            await keys('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await focused(page), 'Edit1');
        // Edit1 has the focus: the weight, then Tab past the two buttons to the vertex fields.
        await page.keyboard.type('4');
        await keys('Tab', 'Tab', 'Tab');
        await page.keyboard.type('1');
        await keys('Tab');
        await page.keyboard.type('2');
        await keys('Enter', 'NumpadEnter');
        assert.equal(await errorShown(page), null);
        assert.deepEqual(await play(page, ['show']), ['vertices 2', 'edit4 ""', 'picks', 'grid 4 1']);

        // Back to "Ввод" and Space; on to "Алгоритм" and Enter; on to "Вывод" and Enter twice.
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.down('Shift');
            await keys('Tab');
            await page.keyboard.up('Shift');
        }
        assert.equal(await focused(page), 'Button1');
        await keys('Space', 'Tab', 'Enter');
        assert.equal(await focused(page), 'Button2');
        await keys('Tab', 'Tab', 'Tab', 'Enter', 'Enter');
        assert.equal(await focused(page), 'Button3');
        assert.deepEqual(await play(page, ['show', 'pixel 200 100']), [
            'vertices 2', 'edit4 "4"', 'picks (1,2,1) (2,1,1)', 'grid 2 1', 'row 1: "1" "2" "4"', 'pixel 200 100 #ff0000',
        ]);

        // An error from the keyboard: the box takes the focus, Enter on OK gives it back.
        // Back to Edit1 (after the grid, Tab leaves the page for the browser's own controls).
        for (let i = 0; i < 5; ++i) {
            await page.keyboard.down('Shift');
            await keys('Tab');
            await page.keyboard.up('Shift');
        }
        assert.equal(await focused(page), 'Edit1');
        await page.keyboard.type('x');
        await keys('Tab', 'Space');
        assert.equal(await errorShown(page), "'x' is not a valid floating point value.");
        await okTakesFocus(page);
        await keys('Enter');
        assert.equal(await errorShown(page), null);
        assert.equal(await focused(page), 'Button1');
        // Escape closes the box too, and the focus is back before the next key.
        await keys('Space');
        await okTakesFocus(page);
        await keys('Escape', 'Space');
        assert.equal(await errorShown(page), "'x' is not a valid floating point value.");
        await keys('Escape');
        assert.equal(await errorShown(page), null);
        assert.equal(await focused(page), 'Button1');
        await page.close();
    });

    test('the error box is modal: the drawing area takes no press while it is open, OK closes it', async () => {
        const page = await openPage(browser);
        await play(page, ['click 100 100', 'click 300 100', 'text Edit2 1', 'text Edit3 2', 'text Edit1 1e400']);
        await page.click('#Button1');
        assert.equal(await errorShown(page), 'Floating point overflow.');
        const box = await page.$eval('#Image1', element => element.getBoundingClientRect().toJSON());
        await page.mouse.click(box.x + 400, box.y + 400);
        assert.equal(await page.evaluate(() => window.spantree.session.vertexCount()), 2);
        await page.click('#ErrorOk');
        assert.equal(await errorShown(page), null);
        assert.equal(await focused(page), 'Button1');
        await page.close();
    });

    test('what the user types is shown as text and never run as markup', async () => {
        const page = await openPage(browser);
        const alerts = [];
        page.on('dialog', async dialog => {
            alerts.push(dialog.message());
            await dialog.dismiss();
        });
        const markup = '<img src=x onerror=alert(1)>';
        await play(page, ['click 100 100', 'click 300 100', 'text Edit2 1', 'text Edit3 2', `text Edit1 ${markup}`]);
        await page.click('#Button1');
        assert.equal(await errorShown(page), `'${markup}' is not a valid floating point value.`);
        await page.click('#ErrorOk');
        await play(page, [`text Edit2 <b>1</b>`]);
        await page.click('#Button1');
        assert.equal(await errorShown(page), `'<b>1</b>' is not a valid integer value.`);
        await page.click('#ErrorOk');
        await new Promise(done => setTimeout(done, 200)); // time for an error handler to run, were there one
        assert.deepEqual(alerts, []);
        assert.equal(await page.$$eval('img, b', elements => elements.length), 0);
        await page.close();
    });

    // How the user picks the separator: the browser's language, or ?lang= over it.
    for (const { name, query, inRussian, separator } of [
        { name: 'an English browser', query: '', inRussian: false, separator: '.' },
        { name: 'a Russian browser', query: '', inRussian: true, separator: ',' },
        { name: '?lang=ru in an English browser', query: '?lang=ru', inRussian: false, separator: ',' },
        { name: '?lang=en in a Russian browser', query: '?lang=en', inRussian: true, separator: '.' },
    ]) {
        test(`the decimal separator follows ${name}`, async () => {
            const page = await openPage(inRussian ? russian : browser, { query });
            try {
                const weight = `2${separator}5`;
                const wrong = `2${separator === ',' ? '.' : ','}5`;
                const printed = await play(page, [
                    'click 100 100', 'click 300 100', 'text Edit2 1', 'text Edit3 2',
                    `text Edit1 ${wrong}`, 'press Button1', `text Edit1 ${weight}`, 'press Button1',
                    'press Button2', 'show',
                ]);
                assert.deepEqual(printed, [
                    `error "'${wrong}' is not a valid floating point value."`,
                    'vertices 2', `edit4 "${weight}"`, 'picks (1,2,1) (2,1,1)', 'grid 3 1', `row 2: "1" "2" "${weight}"`,
                ]);
            } finally {
                await page.close();
            }
        });
    }

    test('any mouse button places a vertex, and the drawing area opens no menu', async () => {
        const page = await openPage(browser);
        assert.deepEqual(
            await play(page, ['click 100 100 right', 'click 200 100 middle', 'click 300 100 left shift', 'show']),
            ['vertices 3', 'edit4 ""', 'picks', 'grid 4 1']);
        const menuShown = await page.$eval('#Image1', element =>
            element.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
        assert.equal(menuShown, false);
        await page.close();
    });

    test('the grid scrolls inside its box, its fixed row staying in view', async () => {
        const page = await openPage(browser);
        const lines = ['click 100 100', 'click 300 100'];
        for (let i = 0; i < 12; ++i)
            lines.push('text Edit2 1', 'text Edit3 2', `text Edit1 ${i + 1}`, 'press Button1');
        await play(page, lines);
        // Scrolled to the end, as the next frame shows it.
        await page.$eval('#StringGrid1', element => {
            element.scrollTop = element.scrollHeight;
        });
        await page.evaluate(() => new Promise(requestAnimationFrame));
        const sizes = await page.$eval('#StringGrid1', element => {
            const fixedRow = element.querySelector('tr.fixed > *').getBoundingClientRect();
            return {
                box: element.getBoundingClientRect().toJSON(),
                scrolled: element.scrollTop,
                fixedRowTop: fixedRow.top,
                pageOverflow: document.documentElement.scrollHeight - document.documentElement.clientHeight,
                lastRow: element.querySelector('tr:last-child').textContent,
            };
        });
        const grid = form.controls.find(control => control.name === 'StringGrid1');
        assert.equal(sizes.box.height, grid.height);
        assert.ok(sizes.scrolled > 0, 'the grid scrolled');
        assert.ok(Math.abs(sizes.fixedRowTop - sizes.box.y) <= 1, `fixed row at ${sizes.fixedRowTop}, box at ${sizes.box.y}`);
        assert.equal(sizes.pageOverflow, 0, 'the page itself does not scroll');
        assert.equal(sizes.lastRow, '1212'); // "1", "2", "12" beside an empty fixed cell
        await page.close();
    });

    test('a vertex number is painted in its box, and only pixels inside the box are marked as the font\'s', async () => {
        const page = await openPage(browser);
        // Vertex 1 at (100, 50): its number's box has its top-left corner at
        // (80, 40). Vertex 2's box starts at (-5, 40), partly off the picture,
        // where there is no pixel to mark.
        const printed = await play(page, ['click 100 50', 'click 15 50', 'pixel 80 40', 'pixel 80 39', 'pixel 79 40',
            'pixel 100 45', 'pixel 0 45', 'pixel -1 45'], { markFontPixels: true });
        assert.deepEqual(printed.map(line => line.endsWith(FONT_MARK)), [true, false, false, false, true, false]);
        const glyphPixels = await page.evaluate(() => {
            const { session } = window.spantree;
            let dark = 0;
            for (let y = 40; y < 60; ++y)
                for (let x = 80; x < 95; ++x)
                    dark += session.inNumberBox(x, y) && session.pixelAt(x, y) !== 0xffffff;
            return dark;
        });
        assert.ok(glyphPixels > 0, 'the number "1" left no mark in its box');
        await page.close();
    });

    test('the file asks for nothing beyond itself', async () => {
        const page = await browser.newPage();
        const requests = [];
        page.on('request', request => requests.push(request.url()));
        const { pathToFileURL } = await import('node:url');
        const { pagePath } = await import('../../tools/webdriver/browser.mjs');
        await page.goto(pathToFileURL(pagePath()).href);
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        await play(page, ['click 100 100', 'text Edit1 x', 'press Button1', 'press Button2']);
        const elsewhere = requests.filter(url => url !== pathToFileURL(pagePath()).href && !url.startsWith('data:'));
        assert.deepEqual(elsewhere, []);
        await page.close();
    });
});
