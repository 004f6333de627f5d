// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The grid of a long list on the page: with 100 vertices and almost ten
// thousand rows, every way of scrolling shows, in the very next frame, the
// core's rows where the grid's box shows them, the fixed row and column in
// place, and tells its true size to a screen reader.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { playLines } from './compare.mjs';
import { latticeClicks } from './lattice.mjs';

// Where the rows are seen: for each row's band inside the grid's box, the
// cell the browser finds under the middle of column 2 must be that row's, and
// every row in the page must hold the core's texts. Returns the problems and
// the first and last rows seen below the fixed row.
const seen = page => page.evaluate(() => {
    const { session } = window.spantree;
    const grid = document.getElementById('StringGrid1');
    const table = grid.querySelector('table');
    const rowHeight = Number(grid.dataset.rowHeight);
    const problems = [];
    if (table.getAttribute('aria-rowcount') !== String(session.gridRowCount()))
        problems.push(`aria-rowcount ${table.getAttribute('aria-rowcount')}, the core has ${session.gridRowCount()} rows`);
    for (const tr of table.rows) {
        const row = Number(tr.getAttribute('aria-rowindex')) - 1;
        const texts = [...tr.cells].map(cell => cell.textContent);
        const core = texts.map((_, col) => session.gridCell(col, row));
        if (texts.join('|') !== core.join('|'))
            problems.push(`row ${row} shows ${JSON.stringify(texts)}, the core has ${JSON.stringify(core)}`);
    }
    const box = grid.getBoundingClientRect();
    const top = box.top + grid.clientTop;
    const x = box.left + grid.clientLeft + parseFloat(grid.style.getPropertyValue('--col-width')) * 1.5; // column 1
    const rowAt = y => Number(document.elementFromPoint(x, y)?.closest('tr')?.getAttribute('aria-rowindex')) - 1;
    if (rowAt(top + rowHeight / 2) !== 0)
        problems.push(`the fixed row is not at the top: row ${rowAt(top + rowHeight / 2)} is`);
    const seenRows = [];
    for (let y = top + rowHeight + 1; y < top + grid.clientHeight; y += rowHeight / 2) {
        const expected = Math.floor((y - top + grid.scrollTop) / rowHeight);
        if (rowAt(y) !== expected)
            problems.push(`at ${y - top} px into the box row ${rowAt(y)} is seen, not ${expected}`);
        seenRows.push(expected);
    }
    // The fixed column stays at the left edge however far the cells scroll.
    const edge = document.elementFromPoint(box.left + grid.clientLeft + 2, top + rowHeight * 1.5);
    if (!edge?.classList.contains('fixed-col'))
        problems.push(`at the left edge is ${edge?.outerHTML}, not the fixed column`);
    return { problems, first: seenRows[0], last: seenRows.at(-1) };
});

const nextFrame = page => page.evaluate(() => new Promise(requestAnimationFrame));

describe('the grid of a long list', () => {
    let browser;
    let page;
    let rowCount;
    const typed = [['$A', ' 7', '2.5'], ['+8', '99', '1e2'], ['100', '1', '0']];
    before(async () => {
        browser = await launch({ scrollBars: true });
        page = await openPage(browser);
        await playLines(page, latticeClicks());
        // Enough edges through the page's own button to fill the grid past
        // its 9,900 rows; the last ones typed, as the user types them.
        const refused = await page.evaluate(() => {
            const byId = id => document.getElementById(id);
            let shown = 0;
            for (let entry = 1; entry <= 9905; ++entry) {
                byId('Edit2').value = String(1 + (entry % 99));
                byId('Edit3').value = '100';
                byId('Edit1').value = String(entry);
                byId('Button1').click();
                shown += byId('ErrorBox').open;
            }
            return shown;
        });
        assert.equal(refused, 0);
        for (const [first, second, weight] of typed)
            await playLines(page, [`text Edit2 ${first}`, `text Edit3 ${second}`, `text Edit1 ${weight}`, 'press Button1']);
        rowCount = await page.evaluate(() => window.spantree.session.gridRowCount());
        assert.equal(rowCount, 9909);
        // Only the rows near the box are in the page.
        assert.ok(await page.$$eval('#StringGrid1 tr', rows => rows.length) < 40);
        await page.focus('#StringGrid1');
    });
    after(async () => {
        await browser?.close();
    });

    const keys = async (...names) => {
        for (const name of names)
            await page.keyboard.press(name);
    };

    test('the keys scroll by whole rows, to the last row and back', async () => {
        // The box shows the fixed row and four more, the last in part.
        for (const [name, press, first] of [
            ['End', () => keys('End'), rowCount - 4],
            ['Arrow Up', () => keys('ArrowUp'), rowCount - 5],
            ['Home', () => keys('Home'), 1],
            ['Arrow Down twice', () => keys('ArrowDown', 'ArrowDown'), 3],
            ['Page Down', () => keys('PageDown'), 6],
            ['Page Up', () => keys('PageUp'), 3],
        ]) {
            await press();
            // Right after the key, before any frame, and in the next one.
            for (const when of ['at once', 'in the next frame']) {
                const { problems, first: seenFirst, last } = await seen(page);
                assert.deepEqual(problems, [], `${name}, ${when}`);
                assert.equal(seenFirst, first, `${name}, ${when}: the first row below the fixed one`);
                if (name === 'End')
                    assert.equal(last, rowCount - 1, 'End shows the last row');
                await nextFrame(page);
            }
        }
        // The last rows are the typed texts, exactly as typed.
        await keys('End');
        const lastRows = await page.$$eval('#StringGrid1 tr:nth-last-child(-n+3)', rows =>
            rows.map(row => [...row.cells].slice(1).map(cell => cell.textContent)));
        assert.deepEqual(lastRows, typed);
        await keys('Home');
    });

    test('the wheel and the scroll bar show the right rows in the next frame', async () => {
        const box = await page.$eval('#StringGrid1', element => {
            const rect = element.getBoundingClientRect();
            const bar = element.offsetWidth - element.clientWidth - 2 * element.clientLeft;
            return { x: rect.x, y: rect.y + element.clientTop, width: rect.width, height: rect.height, bar };
        });
        const settle = async () => {
            // A wheel's scroll may glide over a few frames: each frame on the way must be right.
            let before = -1;
            for (let frame = 0; frame < 60; ++frame) {
                const top = await page.$eval('#StringGrid1', element => element.scrollTop);
                assert.deepEqual((await seen(page)).problems, [], `scrolled to ${top}`);
                if (top === before)
                    return top;
                before = top;
                await nextFrame(page);
            }
            return before;
        };
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.wheel({ deltaY: 2400 });
        assert.ok((await settle()) > 0, 'the wheel scrolled the grid');
        await page.mouse.wheel({ deltaY: -4800 });
        assert.equal(await settle(), 0);

        // The scroll bar's thumb, just below its arrow button, dragged to the bottom of its track.
        assert.ok(box.bar > 0, 'the grid shows its scroll bar');
        const barX = box.x + box.width - 1 - box.bar / 2;
        await page.mouse.move(barX, box.y + box.bar + 8);
        await page.mouse.down();
        await page.mouse.move(barX, box.y + box.height, { steps: 5 });
        await page.mouse.up();
        await settle();
        assert.equal((await seen(page)).last, rowCount - 1, 'the thumb at the bottom shows the last row');
        const thumb = await page.$eval('#StringGrid1', element =>
            element.scrollTop + element.clientHeight - element.scrollHeight);
        assert.equal(thumb, 0, 'the scroll bar spans every row');
    });

    test('the fixed column stays at the left when the cells scroll sideways', async () => {
        await page.$eval('#StringGrid1', element => {
            element.scrollLeft = element.scrollWidth;
            element.scrollTop = 57 * 24;
        });
        await nextFrame(page);
        assert.ok(await page.$eval('#StringGrid1', element => element.scrollLeft) > 0, 'the grid scrolls sideways');
        assert.deepEqual((await seen(page)).problems, []);
    });
});
