// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page fails plainly: when it cannot start, a message in the window's
// place says what is missing and what to do; when the browser's text
// drawing fails, the error box says so, before a press counts anything.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launch, openPage, pagePath } from '../../tools/webdriver/browser.mjs';
import { playLines as play } from './compare.mjs';
import { canvasHash, logical, shown, story } from './density.mjs';

const pause = milliseconds => new Promise(done => setTimeout(done, milliseconds));

// What the page shows once it has started or given up: the start-up message
// that is visible, if any, and whether the window is.
async function outcomeOf(page) {
    for (let waited = 0; waited < 10000; waited += 50) {
        // Polled from here: with scripts off the page runs no polling of its own.
        const seen = await page.evaluate(() => {
            const message = [...document.querySelectorAll('.start-failure')].find(element => element.checkVisibility());
            return {
                message: message?.innerText ?? null,
                formShown: document.getElementById('Form1').checkVisibility(),
                ready: document.documentElement.dataset.ready === 'true',
            };
        });
        if (seen.message !== null || seen.ready)
            return seen;
        await pause(50);
    }
    throw new Error('the page neither started nor said why not');
}

describe('a page that cannot start says why, in the window\'s place', () => {
    let browser;
    let jitless;
    before(async () => {
        browser = await launch();
        // WebAssembly off, as a browser locked down to run JavaScript
        // without a compiler has it (this Chromium exposes WebAssembly
        // whatever --noexpose_wasm says).
        jitless = await launch({ args: ['--js-flags=--jitless'] });
    });
    after(async () => {
        await browser?.close();
        await jitless?.close();
    });

    const toDo = 'откройте этот файл в другом современном браузере';
    for (const { name, inJitless, prepare, missing, detail } of [
        { name: 'WebAssembly turned off', inJitless: true, missing: 'выключен или не поддерживается WebAssembly' },
        {
            name: 'JavaScript turned off',
            prepare: page => page.setJavaScriptEnabled(false),
            missing: 'выключен JavaScript',
        },
        {
            // As when the browser's policy forbids compiling the module.
            name: 'the module failing to compile',
            prepare: page => page.evaluateOnNewDocument(() => {
                WebAssembly.instantiate = () => Promise.reject(new Error('compiling is not allowed here'));
            }),
            missing: 'при запуске случилась ошибка',
            detail: 'compiling is not allowed here',
        },
        {
            name: 'an exception in the page\'s start-up',
            prepare: page => page.evaluateOnNewDocument(() => {
                window.matchMedia = () => {
                    throw new Error('no media queries');
                };
            }),
            missing: 'при запуске случилась ошибка',
            detail: 'no media queries',
        },
        // A browser older than the page: what it lacks is taken away
        // before the page's scripts run.
        ...[
            {
                lacks: 'the modal dialog',
                take: () => delete HTMLDialogElement.prototype.showModal,
                detail: 'нет dialog.showModal',
            },
            {
                lacks: 'the aspect-ratio property',
                take: () => {
                    const supports = CSS.supports;
                    CSS.supports = (...asked) => !String(asked[0]).startsWith('aspect-ratio') && supports.apply(CSS, asked);
                },
                detail: 'нет aspect-ratio',
            },
            { lacks: 'ResizeObserver', take: () => delete window.ResizeObserver, detail: 'нет ResizeObserver' },
            {
                lacks: 'replaceChildren and ResizeObserver',
                take: () => delete Element.prototype.replaceChildren && delete window.ResizeObserver,
                detail: 'нет ResizeObserver, replaceChildren',
            },
        ].map(({ lacks, take, detail }) => ({
            name: `a browser without ${lacks}`,
            prepare: page => page.evaluateOnNewDocument(take),
            missing: 'этот браузер слишком старый для неё',
            detail,
        })),
        {
            // As an emscripten that exports the heap's view only when asked.
            name: 'a module without its heap as bytes',
            prepare: page => page.evaluateOnNewDocument(() => {
                Object.defineProperty(Object.prototype, 'HEAPU8', { set() { }, configurable: true });
            }),
            missing: 'при запуске случилась ошибка',
            detail: 'HEAPU8',
        },
    ]) {
        test(name, async () => {
            const page = await (inJitless ? jitless : browser).newPage();
            await page.setViewport({ width: 1100, height: 560 });
            await prepare?.(page);
            await page.goto(pathToFileURL(pagePath()).href);
            const seen = await outcomeOf(page);
            assert.equal(seen.ready, false, 'the page started after all');
            assert.equal(seen.formShown, false, 'the window is still shown');
            assert.ok(seen.message.includes(missing), seen.message);
            assert.ok(seen.message.includes(toDo), seen.message);
            if (detail)
                assert.ok(seen.message.includes(`Подробности: `) && seen.message.includes(detail), seen.message);
            else
                assert.ok(!seen.message.includes('Подробности'), seen.message);
            await page.close();
        });
    }

    test('a page that starts shows no such message', async () => {
        const page = await openPage(browser);
        assert.deepEqual(await outcomeOf(page), { message: null, formShown: true, ready: true });
        await page.close();
    });
});

// Replaces the page's text painter: measure and paint throw when told to,
// and otherwise do what the page's own painter does; paintsBefore: paint
// throws only after that many paints went well. pressFirst: a point of the
// drawing area pressed just before, in the same task, so that the press
// goes well and the painter is broken by the time the next frame draws it.
function breakPainter(page, { measure = false, paint = false, paintsBefore = 0 }, pressFirst = null) {
    return page.evaluate(
        (measure, paint, paintsBefore, pressFirst) => {
            if (pressFirst) {
                const image = document.getElementById('Image1');
                const area = image.getBoundingClientRect();
                const at = { clientX: area.x + pressFirst.x, clientY: area.y + pressFirst.y, bubbles: true };
                image.dispatchEvent(new MouseEvent('mousedown', at));
            }
            const core = window.spantree.core;
            window.ownPainter ??= core.spantreeText;
            const own = window.ownPainter;
            core.spantreeText = {
                measure: text => {
                    if (measure)
                        throw new TypeError('no text measured today');
                    return own.measure(text);
                },
                paint: (...args) => {
                    if (paint && paintsBefore-- <= 0)
                        throw new RangeError('no glyphs today');
                    return own.paint(...args);
                },
            };
        },
        measure, paint, paintsBefore, pressFirst);
}

const errorShown = page =>
    page.evaluate(() => (document.getElementById('ErrorBox').open ? document.getElementById('ErrorText').textContent : null));

describe('an error in the browser\'s text drawing', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    // The press measures the number it writes and paints its glyphs at once.
    for (const { name, fault, error } of [
        { name: 'measuring', fault: { measure: true }, error: 'TypeError: no text measured today' },
        { name: 'painting', fault: { paint: true }, error: 'RangeError: no glyphs today' },
    ]) {
        test(`${name}: the press ends in the error box before it counts or draws anything`, async () => {
            const page = await openPage(browser);
            await play(page, ['click 100 100']);
            await breakPainter(page, fault);
            assert.deepEqual(await play(page, ['click 300 100', 'show', 'pixel 295 100', 'pixel 300 100']), [
                `error "The browser could not draw the text: ${error}."`,
                'vertices 1', 'edit4 ""', 'picks', 'grid 4 1',
                'pixel 295 100 #ffffff', 'pixel 300 100 #ffffff',
            ]);
            // Once the painter works again, the next press is vertex 2, drawn in full.
            await breakPainter(page, {});
            assert.deepEqual(await play(page, ['click 300 100', 'show', 'pixel 295 100', 'pixel 300 100']), [
                'vertices 2', 'edit4 ""', 'picks', 'grid 4 1', 'pixel 295 100 #000000', 'pixel 300 100 #ffffff',
            ]);
            const healed = await canvasHash(page);
            const fresh = await openPage(browser);
            await play(fresh, ['click 100 100', 'click 300 100']);
            assert.deepEqual(healed, await canvasHash(fresh));
            await fresh.close();
            await page.close();
        });
    }

    // The number's test paint goes well and its paint on the picture fails,
    // after its white box covered part of the edge from vertex 1 to 2: the
    // press stops there, and the canvas shows the picture as far as it was
    // drawn, as a picture drawn afresh shows it (at 1 the logical picture,
    // its covered part included; above 1 the calls the canvas kept).
    for (const ratio of [1, 2]) {
        test(`at ${ratio} a paint failing after its test paint went well: the canvas shows what was drawn`, async () => {
            const page = await openPage(browser, { ratio });
            assert.deepEqual(await play(page, story), logical);
            await breakPainter(page, { paint: true, paintsBefore: 1 });
            // The number's box, from logical (190, 93), crosses the edge along row 100.
            assert.deepEqual(await play(page, ['click 210 103', 'pixel 192 100']), [
                'error "The browser could not draw the text: RangeError: no glyphs today."', 'pixel 192 100 #ffffff',
            ]);
            await breakPainter(page, {});
            const result = await shown(page);
            assert.equal(result.differFromCore, 0);
            if (ratio === 1)
                assert.equal(result.differFromBlownUp, 0);
            await page.close();
        });
    }

    // At ratio 1 the screen shows the picture the press drew; at another,
    // the screen's picture is painted again, glyphs and all.
    test('painting the screen\'s picture: the rest is drawn, the error box says why, the glyphs come back with the painter', async () => {
        const page = await openPage(browser, { ratio: 2 });
        await breakPainter(page, { paint: true }, { x: 100, y: 100 });
        await page.waitForFunction(() => document.getElementById('ErrorBox').open);
        assert.equal(await errorShown(page), 'The browser could not draw the text: RangeError: no glyphs today.');
        // The press counted, and the circle is on the canvas for all that:
        // its left edge, logical pixel 95, 100, is the device pixels from 190, 200.
        const ring = await page.evaluate(() => {
            const canvas = document.getElementById('Image1');
            return [window.spantree.session.vertexCount(), [...canvas.getContext('2d').getImageData(190, 200, 2, 1).data]];
        });
        assert.deepEqual(ring, [1, [0, 0, 0, 255, 0, 0, 0, 255]]);
        await page.click('#ErrorOk');

        await breakPainter(page, {});
        await play(page, ['click 300 100']);
        const healed = await canvasHash(page);
        assert.equal(await errorShown(page), null);

        const fresh = await openPage(browser, { ratio: 2 });
        await play(fresh, ['click 100 100', 'click 300 100']);
        assert.deepEqual(healed, await canvasHash(fresh));
        await fresh.close();
        await page.close();
    });
});
