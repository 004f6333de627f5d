// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A complete graph on 100 vertices, run and shown on the page: the same log,
// total, grid and pixels as the desktop's (complete100.expected is what
// tools/replay prints for the story of complete100.mjs).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { completeGraphStory } from './complete100.mjs';
import { differences, playLines } from './compare.mjs';

test('a complete graph on 100 vertices gives the desktop\'s output', async () => {
    const browser = await launch();
    try {
        const page = await openPage(browser);
        // Every line as a user plays it: the 4,950 edges typed and entered
        // with "Ввод" through real input events.
        const printed = await playLines(page, completeGraphStory(), { markFontPixels: true });
        const expected = readFileSync(new URL('complete100.expected', import.meta.url), 'utf8');
        assert.deepEqual(differences(printed, expected), []);
    } finally {
        await browser.close();
    }
});
