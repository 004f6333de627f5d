// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The comparison of the page's output with the desktop's: equal lines, and
// the one narrow allowance for pixels inside a vertex number's text box.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FONT_MARK } from '../../tools/webdriver/scenario.mjs';
import { differences } from './compare.mjs';

const marked = line => `${line}${FONT_MARK}`;

for (const { name, page, desktop, agree } of [
    { name: 'equal lines', page: ['vertices 1', 'pixel 1 2 #000000'], desktop: 'vertices 1\npixel 1 2 #000000\n', agree: true },
    { name: 'a differing line', page: ['edit4 "1"'], desktop: 'edit4 "2"\n', agree: false },
    { name: 'a line missing', page: ['vertices 1'], desktop: 'vertices 1\npicks\n', agree: false },
    { name: 'a line too many', page: ['vertices 1', 'picks'], desktop: 'vertices 1\n', agree: false },
    { name: 'an unmarked pixel of another grey', page: ['pixel 1 2 #808080'], desktop: 'pixel 1 2 #000000\n', agree: false },
    { name: 'a glyph pixel against the white box', page: [marked('pixel 1 2 #000000')], desktop: 'pixel 1 2 #ffffff\n', agree: true },
    { name: 'a glyph edge against a glyph', page: [marked('pixel 1 2 #8a8a8a')], desktop: 'pixel 1 2 #000000\n', agree: true },
    { name: 'a red pick crossing the box', page: [marked('pixel 1 2 #ff0000')], desktop: 'pixel 1 2 #000000\n', agree: false },
    { name: 'a grey against a red pick', page: [marked('pixel 1 2 #ffffff')], desktop: 'pixel 1 2 #ff0000\n', agree: false },
    { name: 'the same red in the box', page: [marked('pixel 1 2 #ff0000')], desktop: 'pixel 1 2 #ff0000\n', agree: true },
    { name: 'a marked pixel of another point', page: [marked('pixel 1 3 #000000')], desktop: 'pixel 1 2 #000000\n', agree: false },
    { name: 'a marked line that is no pixel', page: [marked('vertices 1')], desktop: 'vertices 1\n', agree: false },
]) {
    test(`the page's output and the desktop's: ${name}`, () => {
        const found = differences(page, desktop);
        assert.equal(found.length === 0, agree, found.join('\n'));
    });
}
