// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A short story and what its canvas shows, for the tests of the drawing at
// a device pixel ratio in each browser.

export const story = [
    'click 100 100', 'click 300 100', 'click 300 300',
    'text Edit2 1', 'text Edit3 2', 'text Edit1 1', 'press Button1',
    'text Edit2 2', 'text Edit3 3', 'text Edit1 2', 'press Button1',
    'press Button2', 'press Button3',
    'pixel 200 100', 'pixel 125 100', 'pixel 300 200', 'pixel 200 110',
];
// The logical picture, the same at every ratio: a red stroke, black lines, white elsewhere.
export const logical = ['pixel 200 100 #000000', 'pixel 125 100 #ff0000', 'pixel 300 200 #000000', 'pixel 200 110 #ffffff'];

// After the next frame, what the canvas shows set against the core's
// drawing at that ratio made afresh, and the logical picture blown up to
// it. A picture at another ratio, of another size, is taken first, so the
// one at the page's ratio is drawn anew from all the calls (at 1, the
// logical picture copied whole), not brought up to date by the boxes the
// canvas was put from. The page then puts its next picture whole, as after
// any other caller.
export function shown(page) {
    return page.evaluate(async () => {
        await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
        const { session, core } = window.spantree;
        const canvas = document.getElementById('Image1');
        const ratio = window.devicePixelRatio;
        const onCanvas = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        session.picture(ratio === 1.5 ? 2 : 1.5);
        const fine = session.picture(ratio);
        const drawn = core.HEAPU8.subarray(fine.bytes, fine.bytes + fine.width * fine.height * 4);
        let differFromCore = 0;
        let differFromBlownUp = 0;
        for (let y = 0; y < canvas.height; ++y) {
            for (let x = 0; x < canvas.width; ++x) {
                const at = (y * canvas.width + x) * 4;
                const rgb = (onCanvas[at] << 16) | (onCanvas[at + 1] << 8) | onCanvas[at + 2];
                const core = (drawn[at] << 16) | (drawn[at + 1] << 8) | drawn[at + 2];
                const blownUp = session.pixelAt(Math.floor(x / ratio), Math.floor(y / ratio));
                differFromCore += rgb !== core;
                differFromBlownUp += rgb !== blownUp;
            }
        }
        const box = canvas.getBoundingClientRect();
        return {
            ratio,
            store: [canvas.width, canvas.height],
            box: [box.width, box.height],
            core: [fine.width, fine.height],
            differFromCore,
            differFromBlownUp,
        };
    });
}

// After the next frame, the canvas's size and a hash of its pixels.
export function canvasHash(page) {
    return page.evaluate(async () => {
        await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
        const canvas = document.getElementById('Image1');
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let hash = 0x811c9dc5;
        for (const byte of bytes)
            hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
        return { width: canvas.width, height: canvas.height, hash };
    });
}

// The logical picture as runs of equal pixels per row ("row: from-to what"),
// so that a difference reads as where it lies. Inside a vertex number's box
// the glyphs are the browser's, drawn with the screen's font settings: a
// grey level there (glyph, glyph edge or the white box) reads as "box", so
// the boxes themselves, and all else, must match exactly.
export function logicalPicture(page) {
    return page.evaluate(() => {
        const { session } = window.spantree;
        const grey = rgb => (rgb >> 16) === ((rgb >> 8) & 0xff) && (rgb >> 16) === (rgb & 0xff);
        const rows = [];
        for (let y = 0; y < 481; ++y) {
            const runs = [];
            for (let x = 0; x < 705; ++x) {
                const rgb = session.pixelAt(x, y);
                const what = session.inNumberBox(x, y) && grey(rgb) ? 'box' : rgb.toString(16);
                const last = runs.at(-1);
                if (last && last.what === what)
                    last.to = x;
                else
                    runs.push({ from: x, to: x, what });
            }
            if (runs.length > 1 || runs[0].what !== 'ffffff')
                rows.push(`${y}: ${runs.map(r => `${r.from}-${r.to} ${r.what}`).join(' ')}`);
        }
        return rows;
    });
}

// The box and baseline the page's text drawing gives each vertex number.
export const numberBoxes = page =>
    page.evaluate(() => Array.from({ length: 100 }, (_, i) => window.spantree.core.spantreeText.measure(String(i + 1))));
