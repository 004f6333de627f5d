// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Every scenario of tests/scenarios played on the page in headless Chromium
// (or SPANTREE_BROWSER: firefox, webkit) through real input events, against
// the desktop's expected output.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { launch } from '../../tools/webdriver/browser.mjs';
import { differences, playOnPage } from './compare.mjs';

const folder = new URL('../scenarios/', import.meta.url);
const scenarios = readdirSync(folder).filter(name => name.endsWith('.scn')).sort();

const engine = process.env.SPANTREE_BROWSER ?? 'chrome';

describe(`scenarios on the page in ${engine}`, () => {
    let browser;
    before(async () => {
        browser = await launch({ browser: engine });
    });
    after(async () => {
        await browser?.close();
    });

    test('there are scenarios to play', () => assert.ok(scenarios.length > 0, `no .scn files in ${folder}`));

    for (const name of scenarios) {
        test(name, async () => {
            const lines = readFileSync(new URL(name, folder), 'utf8').split('\n');
            const printed = await playOnPage(browser, lines);
            const expected = readFileSync(new URL(name.replace(/\.scn$/, '.expected'), folder), 'utf8');
            assert.deepEqual(differences(printed, expected), []);
        });
    }
});
