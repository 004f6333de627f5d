// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Compares what the page printed for a scenario with what the desktop
// prints for it, line for line.
import { FONT_MARK } from '../../tools/webdriver/scenario.mjs';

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
