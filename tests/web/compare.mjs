// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Plays scenarios on the page and compares what it printed with what the
// desktop prints for them, line for line.
import assert from 'node:assert/strict';

import { openPage } from '../../tools/webdriver/browser.mjs';
import { FONT_MARK, ScenarioPlayer } from '../../tools/webdriver/scenario.mjs';

// Plays scenario lines on an open page and returns the printed lines.
export async function playLines(page, lines, playerOptions = {}) {
    const printed = [];
    const player = new ScenarioPlayer(page, line => printed.push(line), playerOptions);
    for (const [index, line] of lines.entries())
        assert.equal(await player.play(line), '', `line ${index + 1}: ${line}`);
    return printed;
}

// Plays scenario lines on a fresh page and returns the printed lines, pixels
// inside vertex numbers' text boxes marked.
export async function playOnPage(browser, lines, options = {}) {
    const page = await openPage(browser, options);
    const printed = await playLines(page, lines, { markFontPixels: true });
    await page.close();
    return printed;
}

const pixelLine = /^pixel (-?\d+) (-?\d+) #([0-9a-f]{6})$/;

// A grey level: black, white or between, as text and its box are drawn.
function isGrey(hex) {
    return hex.slice(0, 2) === hex.slice(2, 4) && hex.slice(2, 4) === hex.slice(4, 6);
}

// The one allowed difference: a pixel the page marked as inside a vertex
// number's text box, where the glyphs come from each platform's fonts. There
// both colours must be grey levels — glyph, glyph edge or the white box — so
// a line or a red pick crossing the box must still match exactly.
function sameLine(actual, expected) {
    if (!actual.endsWith(FONT_MARK))
        return actual === expected;
    const page = pixelLine.exec(actual.slice(0, -FONT_MARK.length));
    const desktop = pixelLine.exec(expected);
    if (!page || !desktop || page[1] !== desktop[1] || page[2] !== desktop[2])
        return false;
    return page[3] === desktop[3] || (isGrey(page[3]) && isGrey(desktop[3]));
}

// The differences as readable lines; none when the outputs agree.
export function differences(actualLines, expectedText) {
    const expectedLines = expectedText.split('\n');
    if (expectedLines.at(-1) === '')
        expectedLines.pop();
    const found = [];
    const count = Math.max(actualLines.length, expectedLines.length);
    for (let i = 0; i < count; ++i) {
        const actual = actualLines[i];
        const expected = expectedLines[i];
        if (actual === undefined || expected === undefined || !sameLine(actual, expected))
            found.push(`line ${i + 1}: page ${JSON.stringify(actual)}, desktop ${JSON.stringify(expected)}`);
    }
    return found;
}
