// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The grid as a screen reader hears it, through AT-SPI: a table of the
// core's whole row count, whatever few rows are in the page, each row heard
// with its own place in the grid and its cells' texts. Runs inside
// screenreader.sh, which gives the browser an accessibility bus.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { test } from 'node:test';
import { promisify } from 'node:util';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { playLines } from './compare.mjs';
import { latticeClicks } from './lattice.mjs';

const reader = new URL('read_grid.py', import.meta.url).pathname;

// The reader's exit status when the browser changed the tree while it read.
const changedWhileRead = 3;

// The grid's table as AT-SPI gives it, once it has the row `row` (0 from the top).
async function hear(page, row) {
    for (let attempt = 0; attempt < 50; ++attempt) {
        let stdout;
        try {
            ({ stdout } = await promisify(execFile)('/usr/bin/python3', [reader, 'chrom']));
        } catch (error) {
            if (error.code !== changedWhileRead)
                throw error;
            await new Promise(done => setTimeout(done, 200));
            continue;
        }
        const table = JSON.parse(stdout).find(heard => heard.attributes.rowcount !== undefined);
        if (table?.rows.some(heard => heard.attributes.rowindex === String(row + 1)))
            return table;
        await new Promise(done => setTimeout(done, 200));
    }
    assert.fail(`row ${row} never reached the accessibility tree`);
}

test('a screen reader hears "row 57 of 9900" and the cells of that row', async () => {
    const browser = await launch({ headless: false, args: ['--force-renderer-accessibility'] });
    try {
        const page = await openPage(browser);
        const lines = latticeClicks();
        for (let entry = 1; entry <= 60; ++entry)
            lines.push(`text Edit2 ${entry}`, 'text Edit3 100', `text Edit1 ${entry / 4}`, 'press Button1');
        await playLines(page, lines);
        const core = await page.evaluate(() => {
            const { session } = window.spantree;
            const rows = [];
            for (let row = 0; row < 80; ++row)
                rows.push([0, 1, 2, 3].map(col => session.gridCell(col, row)));
            return { count: session.gridRowCount(), rows };
        });
        assert.equal(core.count, 9900);

        // Row 57 (of the grid's own numbering from 1) scrolled into the box.
        await page.$eval('#StringGrid1', grid => {
            grid.scrollTop = 55 * Number(grid.dataset.rowHeight);
        });
        const table = await hear(page, 56);
        assert.equal(table.attributes.rowcount, String(core.count));
        assert.ok(table.rows.length < 40, `${table.rows.length} rows in the accessibility tree`);
        const numbered = table.rows.filter(heard => heard.attributes.rowindex !== undefined);
        assert.ok(numbered.length > 0);
        for (const heard of numbered) {
            const row = Number(heard.attributes.rowindex) - 1;
            assert.deepEqual(heard.cells, core.rows[row], `row ${row + 1} as heard`);
        }
        assert.deepEqual(numbered.find(heard => heard.attributes.rowindex === '57').cells, ['', '56', '100', '14']);
    } finally {
        await browser.close();
    }
});
