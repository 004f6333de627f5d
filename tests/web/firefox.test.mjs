// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A smoke test in Firefox: the file opens from file://, a short story runs
// through the core, draws, lists and reports an error as in Chromium.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { ScenarioPlayer } from '../../tools/webdriver/scenario.mjs';

test('the page works in Firefox, opened from file://', async () => {
    const browser = await launch({ browser: 'firefox' });
    try {
        const page = await openPage(browser);
        assert.match(page.url(), /^file:\/\//);
        const printed = [];
        const player = new ScenarioPlayer(page, line => printed.push(line));
        for (const line of [
            'click 100 100', 'click 300 100', 'text Edit2 1', 'text Edit3 2', 'text Edit1 x', 'press Button1',
            'text Edit1 2.5', 'press Button1', 'press Button2', 'press Button3', 'show', 'pixel 149 100', 'pixel 150 100',
        ])
            assert.equal(await player.play(line), '', line);
        assert.deepEqual(printed, [
            `error "'x' is not a valid floating point value."`,
            'vertices 2', 'edit4 "2.5"', 'picks (1,2,1) (2,1,1)', 'grid 3 1', 'row 2: "1" "2" "2.5"',
            'pixel 149 100 #ff0000', 'pixel 150 100 #000000',
        ]);
        const canvas = await page.$eval('#Image1', element => getComputedStyle(element).opacity);
        assert.equal(canvas, '1', 'the drawing area shows once drawn');
    } finally {
        await browser.close();
    }
});
