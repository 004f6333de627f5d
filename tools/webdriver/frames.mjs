// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The time from a press to the next painted frame, for tools/web-bench: the
// press is a real mouse event; the time runs from the event the page's
// handler answers to the end of the first frame after it, the frame's
// style, layout and paint included.
import { openPage } from './browser.mjs';

export const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Arms the page: the next `type` event on the element `id` (on the window,
// where id is null) starts the clock, which stops in the task after the
// next frame, when that frame is painted.
export function arm(page, id, type) {
    return page.evaluate(
        (id, type) => {
            window.benchFrame = new Promise(resolve => {
                (id === null ? window : document.getElementById(id)).addEventListener(type, event => {
                    const start = event.timeStamp;
                    requestAnimationFrame(() => {
                        const after = new MessageChannel();
                        after.port1.onmessage = () => resolve(performance.now() - start);
                        after.port2.postMessage(null);
                    });
                }, { capture: true, once: true });
            });
        },
        id, type);
}

// The interval between two frames of the page when nothing happens.
export function idleFrame(page) {
    return page.evaluate(
        () => new Promise(resolve => {
            const times = [];
            const tick = time => {
                times.push(time);
                if (times.length < 61)
                    requestAnimationFrame(tick);
                else
                    resolve(times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b)[30]);
            };
            requestAnimationFrame(tick);
        }));
}

class Presser {
    constructor(page) {
        this.page = page;
        this.placed = 0;
    }

    async boxes() {
        this.box ??= await this.page.evaluate(() =>
            Object.fromEntries(['Image1', 'Button1', 'Button2', 'Button3'].map(id => {
                const rect = document.getElementById(id).getBoundingClientRect();
                return [id, { x: rect.left, y: rect.top, width: rect.width, height: rect.height }];
            })));
        return this.box;
    }

    // A press on the drawing area at the next free place of a 10 × 10 lattice.
    async placeVertex({ timed = false } = {}) {
        const image = (await this.boxes()).Image1;
        const at = this.placed++ % 100;
        if (timed)
            await arm(this.page, 'Image1', 'mousedown');
        await this.page.mouse.click(image.x + 40 + (at % 10) * 65, image.y + 30 + Math.floor(at / 10) * 45);
        return timed ? this.page.evaluate(() => window.benchFrame) : 0;
    }

    async press(button, { timed = true } = {}) {
        const box = (await this.boxes())[button];
        if (timed)
            await arm(this.page, button, 'click');
        await this.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        return timed ? this.page.evaluate(() => window.benchFrame) : 0;
    }

    // "Ввод" with an edge set in the fields beforehand.
    async enter(first, second, weight, options) {
        await this.page.evaluate(
            (first, second, weight) => {
                document.getElementById('Edit2').value = first;
                document.getElementById('Edit3').value = second;
                document.getElementById('Edit1').value = weight;
            },
            String(first), String(second), String(weight));
        return this.press('Button1', options);
    }
}

// One story on a fresh page; returns each measured press's times, in ms,
// and the idle frame of the same page.
async function story(browser, edges) {
    const page = await openPage(browser);
    const presser = new Presser(page);
    const times = {};
    const add = (name, time) => (times[name] ??= []).push(time);
    const idle = await idleFrame(page);

    const enterTen = async name => {
        for (let i = 1; i <= 10; ++i)
            add(name, await presser.enter(1, 2, i));
    };
    for (let i = 0; i < 5; ++i)
        await presser.placeVertex();
    await enterTen('"Ввод" at 5 vertices');
    for (let i = 5; i < 30; ++i)
        await presser.placeVertex();
    await presser.enter(1, 2, 1, { timed: false });
    await enterTen('"Ввод" at 30 vertices');
    for (let i = 30; i < 100; ++i)
        await presser.placeVertex();
    add('the first "Ввод" after 100 vertices', await presser.enter(1, 2, 1));
    await enterTen('"Ввод" at 100 vertices');
    for (let i = 0; i < 10; ++i)
        add('a vertex press at 100 vertices', await presser.placeVertex({ timed: true }));

    // The rest of the complete graph through the page's own button, untimed.
    const errors = await page.evaluate(edgeTexts => {
        const byId = id => document.getElementById(id);
        let shown = 0;
        for (const [first, second, weight] of edgeTexts) {
            byId('Edit2').value = first;
            byId('Edit3').value = second;
            byId('Edit1').value = weight;
            byId('Button1').click();
            shown += byId('ErrorBox').open;
        }
        return shown;
    }, edges);
    if (errors)
        throw new Error(`${errors} edges of the complete graph were refused`);
    add('"Алгоритм" on the complete 100-vertex graph', await presser.press('Button2'));
    const rounds = await page.evaluate(() => {
        const log = window.spantree.session.pickLog();
        let last = 0;
        for (let i = 2; i < log.size(); i += 3)
            last = Math.max(last, log.get(i));
        log.delete();
        return last;
    });
    for (let step = 1; step <= 2 * rounds; ++step) {
        const half = step % 2 ? 'strokes' : 'lines';
        add(`"Вывод" step ${step} (round ${Math.ceil(step / 2)}, ${half})`, await presser.press('Button3'));
    }
    await page.close();
    return { idle, times };
}

// Plays the story on `pages` fresh pages; returns the idle frame and, for
// each press, the median time and its ratio to the idle frame.
export async function measureFrames(browser, edges, pages) {
    const idles = [];
    const all = new Map();
    for (let i = 0; i < pages; ++i) {
        const { idle, times } = await story(browser, edges);
        idles.push(idle);
        for (const [name, list] of Object.entries(times))
            all.set(name, [...(all.get(name) ?? []), ...list]);
    }
    const idle = median(idles);
    const rows = [...all].map(([name, list]) => ({ name, count: list.length, ms: median(list), ratio: median(list) / idle }));
    return { idle, rows };
}
