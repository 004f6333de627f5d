// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page as it is handed on: it names its release under the window and in
// its metadata, carries its licence, leaves the window's area as it is, and
// works from file:// wherever it lies (SPANTREE_PAGE: the page as built, or
// as the package installs it). SPANTREE_VERSION: the release it must name.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { readForm } from '../../src/web/formdescription.mjs';
import { launch, openPage, pagePath } from '../../tools/webdriver/browser.mjs';
import { playLines } from './compare.mjs';

const version = process.env.SPANTREE_VERSION;
const form = readForm(readFileSync(new URL('../../src/app/tform1.ui', import.meta.url), 'utf8'));

describe('the page as handed on', () => {
    let browser;
    let page;
    before(async () => {
        assert.ok(version, 'SPANTREE_VERSION names the release the page must name');
        browser = await launch();
        page = await openPage(browser);
    });
    after(async () => {
        await browser?.close();
    });

    test('names its release and licence under the window and in its metadata', async () => {
        assert.equal(page.url(), pathToFileURL(pagePath()).href);
        const line = await page.$eval('body > footer', element => element.textContent);
        assert.equal(line, `spantree ${version} · лицензия MIT`);
        const generator = await page.$eval('meta[name="generator"]', element => element.content);
        assert.equal(generator, `spantree ${version}`);
        const name = await page.$eval('meta[name="application-name"]', element => element.content);
        assert.equal(name, 'spantree');
    });

    test('the line stands below the window, whose area keeps its size', async () => {
        const box = selector => page.$eval(selector, element => element.getBoundingClientRect().toJSON());
        const window = await box('#Form1');
        const footer = await box('body > footer');
        assert.deepEqual([window.width, window.height], [form.client.width, form.client.height]);
        assert.ok(footer.top >= window.bottom, `the line's top ${footer.top} is above the window's bottom ${window.bottom}`);
        assert.ok(footer.height > 0 && footer.width > 0, 'the line shows');
    });

    test('carries the licence text every copy must carry', () => {
        const licence = readFileSync(new URL('../../LICENSES/MIT.txt', import.meta.url), 'utf8');
        const notice = licence.slice(licence.indexOf('Permission is hereby granted')).trim();
        const file = readFileSync(pagePath(), 'utf8');
        assert.ok(file.includes(notice), 'the permission notice is in the file');
        assert.match(file, /SPDX-FileCopyrightText: The spantree authors/);
    });

    test('runs the rounds through its core', async () => {
        const printed = await playLines(page, [
            'click 100 100', 'click 300 100', 'click 200 250',
            'text Edit2 1', 'text Edit3 2', 'text Edit1 4', 'press Button1',
            'text Edit2 2', 'text Edit3 3', 'text Edit1 1', 'press Button1',
            'text Edit2 1', 'text Edit3 3', 'text Edit1 2', 'press Button1',
            'press Button2', 'show',
        ]);
        assert.deepEqual(printed.slice(0, 2), ['vertices 3', 'edit4 "3"']);
    });
});
