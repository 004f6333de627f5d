// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// What Orca says of the page in Firefox ESR and in Chromium (and in
// Chromium 390 CSS pixels wide, as on a phone) as the typical road is played
// with the keyboard only, through real X key presses, which reach the
// browser through Orca as a user's do: Tab to the drawing area, where Orca
// must say its name, once, and its keys; the arrows, Shift+arrows, Space and
// Enter place the vertices; Shift+Tab and Tab to the fields and buttons.
// After each press the status line's sentence must be in what Orca says; the
// error box's text and then the sentence; and "Мин.вес" shows 11 at the end.
// Runs inside orca.sh, which starts Orca and names its log in ORCA_LOG. Each
// step is printed as it ends, with what Orca said during it and, if a check
// missed, Orca's raw log of the step; a failure lists each miss, and whether
// what it waited for came late or never.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, readSync, statSync } from 'node:fs';
import { test } from 'node:test';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';

const log = process.env.ORCA_LOG;
const pause = ms => new Promise(done => setTimeout(done, ms));
const xdotool = (...words) => execFileSync('xdotool', words.map(String), { encoding: 'utf8' });

// Orca's debug log: one "SPEECH OUTPUT: 'words'" line per utterance, then the
// voice, right after the words (Orca 43) or after a space (Orca 48, and Orca 43
// for an echoed key), or None.
const utterance = /SPEECH OUTPUT: '(.*)' ?(?: voice=\w+)?(?:\{[^{}]*\}|None)?$/;
const mark = () => statSync(log).size;
function readLog(since, until = mark()) {
    const bytes = Buffer.alloc(until - since);
    const file = openSync(log, 'r');
    readSync(file, bytes, 0, bytes.length, since);
    closeSync(file);
    return bytes.toString('utf8');
}
// Each utterance between two marks, with the mark just after its line.
function spoken(since, until = mark()) {
    let at = since;
    return readLog(since, until).split('\n').flatMap(line => {
        at += Buffer.byteLength(line) + 1;
        const words = line.match(utterance)?.[1];
        return words === undefined ? [] : [{ words, at }];
    });
}
const said = (since, until) => spoken(since, until).map(({ words }) => words);
// Where in the log all of words had been said, counting from since; null if not yet.
function whereSaid(since, words) {
    let heard = '';
    for (const { words: next, at } of spoken(since)) {
        heard += ` ${next}`;
        if (words.every(word => heard.includes(word)))
            return at;
    }
    return null;
}
// The raw lines of a failed step, the last ones if it wrote many.
const rawLines = 400;

// The page's focus order, the window's and then the drawing area, with the
// name a screen reader gives each.
const names = {
    Edit1: 'Значение', Button1: 'Ввод', Button2: 'Алгоритм', Edit2: '1ая вершина', Edit3: '2ая вершина',
    Button3: 'Вывод', Edit4: 'Мин.вес', StringGrid1: 'Список рёбер', Image1: 'Рисунок графа',
};
const order = Object.keys(names);
const escape = text => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// Orca's own record of where the focus is: it switches between browse and
// focus mode there, before the keys that follow reach it. Orca 43 writes
// "locusOfFocus: [role | name]"; Orca 48 "Locus of focus is [role: 'name']"
// or "Changing locus of focus from ... to [role: 'name']".
const followed = (since, name) =>
    new RegExp(`locusOfFocus: \\[[^\\]|]* \\| ${escape(name)}\\]`
        + `|(?:Locus of focus is|Changing locus of focus from .* to) \\[[^\\]:]*: '${escape(name)}'\\]`).test(readLog(since));

// Whether Orca chose its focus mode, where keys reach the page, for the
// field named name since the mark: only then does a typed character reach the
// field, not Orca's browse-mode keys (where "1" goes to the next heading).
// Orca 48 records the focus before it has presented it and chosen the mode,
// so the focus alone is not enough; a user types once the field is heard.
const inFocusMode = (since, name) =>
    new RegExp(`Using focus mode because (?:\\[[^\\]|]* \\| ${escape(name)}\\]|\\[[^\\]:]*: '${escape(name)}'\\])`).test(readLog(since));

class Road {
    // signal: aborted when the test times out, which ends the road, or its
    // keys would go on reaching the next browser's window.
    constructor(page, browser, signal) {
        this.page = page;
        this.browser = browser;
        this.signal = signal;
        this.steps = []; // { name, since, until, misses: [{ what, words }], once: [words said at most once] }
    }

    // Ends the step before and starts the next, from the log's mark since
    // (by default now); gives that mark.
    step(name, since = mark()) {
        this.signal.throwIfAborted();
        this.finish();
        this.steps.push({ name, since, until: null, misses: [], once: [] });
        return this.steps.at(-1).since;
    }

    // Waits until Orca has said nothing new for quietMs (at most 20 s), so
    // that what it says late still falls in the step.
    async quiet(quietMs = 1000) {
        let heard = said(this.steps.at(-1).since).length;
        let since = Date.now();
        for (const end = Date.now() + 20_000; Date.now() < end && Date.now() - since < quietMs; await pause(100)) {
            this.signal.throwIfAborted();
            const now = said(this.steps.at(-1).since).length;
            if (now !== heard)
                [heard, since] = [now, Date.now()];
        }
    }

    // Prints the step that ends, as it ends, so that a test killed on a
    // timeout has told what it heard so far: what Orca said during it and,
    // if a check missed, Orca's raw log of the step, and checks that each
    // of its words said once was said at most once in all of it.
    finish() {
        const step = this.steps.at(-1);
        if (!step || step.until !== null)
            return;
        step.until = mark();
        const words = said(step.since, step.until);
        for (const once of step.once) {
            const times = words.join(' ').split(once).length - 1;
            if (times > 1)
                step.misses.push({ what: `Orca said '${once}' ${times} times` });
        }
        const lines = [`${this.browser}: ${step.name}:`, ...(words.length ? words : ['(nothing)']).map(w => `    '${w}'`)];
        for (const { what } of step.misses)
            lines.push(`  MISSED: ${what}`);
        if (step.misses.length) {
            const raw = readLog(step.since, step.until).split('\n').filter(Boolean);
            lines.push(`  Orca's log during this step (${raw.length} lines${raw.length > rawLines ? `, the last ${rawLines}` : ''}):`,
                ...raw.slice(-rawLines).map(line => `  | ${line}`));
        }
        console.log(lines.join('\n'));
    }

    // Each miss, and whether what was missed came late (in which step) or never.
    failures() {
        this.finish();
        return this.steps.flatMap(({ name, since, misses }) => misses.map(({ what, words }) => {
            if (!words)
                return `${name}: ${what}`;
            const at = whereSaid(since, words);
            const late = at === null ? null : this.steps.find(step => at > step.since && at <= (step.until ?? Infinity));
            return `${name}: ${what}` + (at === null ? ', never said' : `, said late, during '${late?.name ?? 'the end'}'`);
        }));
    }

    // Waits as long as orca_window does, for the same Orca on a busy
    // machine; words: what a miss waited to hear, to tell late speech.
    async until(condition, what, { seconds = 60, words = null } = {}) {
        for (const end = Date.now() + seconds * 1000; Date.now() < end; await pause(100)) {
            this.signal.throwIfAborted();
            if (await condition())
                return true;
        }
        this.steps.at(-1).misses.push({ what, words });
        return false;
    }

    saidAll(since, words) {
        const heard = said(since).join(' ');
        return words.every(word => heard.includes(word));
    }

    // Whether words were said from the utterance that says first on.
    saidAfter(since, first, words) {
        const heard = said(since);
        const from = heard.findIndex(words => words.includes(first));
        return from >= 0 && words.every(word => heard.slice(from).join(' ').includes(word));
    }

    focused() {
        return this.page.evaluate(() => document.activeElement?.id ?? '');
    }

    // Tab or Shift+Tab, whichever way the target is nearer without leaving
    // the page. Gives the log's mark before the Tab that reached it.
    async tabTo(id) {
        let since = mark();
        for (let tries = 0; tries < order.length + 2; ++tries) {
            const at = await this.focused();
            if (at === id)
                return since;
            since = mark();
            xdotool('key', order.indexOf(id) > order.indexOf(at) ? 'Tab' : 'shift+Tab');
            const moved = await this.until(async () => (await this.focused()) !== at, `Tab left ${at}`, { seconds: 5 });
            if (!moved)
                return since;
            const now = await this.focused();
            if (names[now] && !(await this.until(() => followed(since, names[now]), `Orca did not follow the focus to ${now}`)))
                return since;
        }
        this.steps.at(-1).misses.push({ what: `Tab never reached ${id}` });
        return since;
    }

    async type(id, text) {
        this.step(`${id}: ${text}`);
        const since = await this.tabTo(id);
        if (!(await this.until(() => inFocusMode(since, names[id]), `Orca did not take ${id} in focus mode`)))
            return;
        xdotool('key', 'ctrl+a');
        xdotool('type', text);
        await this.until(() => this.page.$eval(`#${id}`, field => field.value).then(value => value === text),
            `${id} does not show '${text}'`);
    }

    // A press sets one sentence in the status line; Orca must say it.
    async press(name, keys) {
        const before = await this.page.evaluate(() => window.toldCount);
        const since = this.step(name);
        for (const key of keys)
            xdotool('key', key);
        if (!(await this.until(async () => (await this.page.evaluate(() => window.toldCount)) > before,
            'the press set no sentence')))
            return;
        const sentence = await this.page.$eval('#Status', status => status.textContent);
        const box = await this.page.$eval('#ErrorBox', dialog => (dialog.open ? dialog.querySelector('#ErrorText').textContent : null));
        if (box === null) {
            await this.until(() => this.saidAll(since, [sentence]), `Orca did not say '${sentence}'`, { words: [sentence] });
            return;
        }
        // The box is said with its text and then the sentence, whether or
        // not the status line's sentence came through before it opened.
        await this.until(() => this.saidAfter(since, box, [box, sentence]),
            `Orca did not say the error box's text '${box}' and then '${sentence}'`, { words: [box, sentence] });
        xdotool('key', 'Return');
        await this.until(() => this.page.$eval('#ErrorBox', dialog => !dialog.open), 'the error box did not close');
    }

    // Moves the keyboard cursor with keys and checks where the page says it rests.
    async moveCursor(keys, x, y) {
        this.step(`arrows to ${x}, ${y}`);
        for (const key of keys)
            xdotool('key', key);
        await this.until(
            () => this.page.$eval('#Image1Where', where => where.textContent).then(text => text === `Курсор: ${x}, ${y}`),
            `the arrows did not bring the cursor to ${x}, ${y}`);
    }
}

const times = (count, key) => Array(count).fill(key);

// Each browser at the page's own width, and Chromium as narrow as a phone.
const rows = [
    { browser: 'firefox' },
    { browser: 'chrome' },
    { browser: 'chrome', width: 390, height: 844 },
];

for (const { browser, width, height } of rows) {
    const where = width ? `${browser} at ${width} px` : browser;
    test(`Orca says every step of the typical road in ${where}`, { timeout: 360_000 }, async t => {
        // Orca may follow the focus into the page while the browser opens it.
        const opening = mark();
        const session = await launch({
            browser,
            headless: false,
            args: browser === 'chrome' ? ['--force-renderer-accessibility'] : [],
        });
        try {
            const page = await openPage(session, width ? { width, height } : {});
            // Counts the sentences set: a sentence equal to the one before is a new node too.
            await page.evaluate(() => {
                window.toldCount = 0;
                new MutationObserver(() => ++window.toldCount).observe(document.getElementById('Status'), { childList: true });
            });
            const windowId = xdotool('search', '--sync', '--onlyvisible', '--name', '^Form1').trim().split('\n').at(-1);
            xdotool('windowactivate', '--sync', windowId);
            const road = new Road(page, where, t.signal);
            // The road starts once Orca has found the focus in the page.
            road.step('the page opens', opening);
            await road.until(() => followed(road.steps[0].since, names.Edit1), 'Orca did not follow the focus to Edit1');

            // The drawing area: its name and keys when Tab reaches it.
            road.step('Tab to the drawing area');
            const since = await road.tabTo('Image1');
            const hint = await page.$eval('#Image1Keys', keys => keys.textContent);
            await road.until(() => road.saidAll(since, ['Рисунок графа', hint]), 'Orca did not say the drawing area\'s name and keys',
                { words: ['Рисунок графа', hint] });
            // Once in the whole step, however late a second saying comes: the
            // application around the canvas has no name of its own.
            road.steps.at(-1).once.push('Рисунок графа');
            await road.quiet();

            // From the centre (352, 240) to 100, 50; 300, 80; 200, 300.
            await road.moveCursor([...times(25, 'shift+Left'), ...times(2, 'Left'), ...times(19, 'shift+Up')], 100, 50);
            await road.press('Space', ['space']);
            await road.moveCursor([...times(20, 'shift+Right'), ...times(2, 'shift+Down'), ...times(10, 'Down')], 300, 80);
            await road.press('Space', ['space']);
            await road.moveCursor([...times(10, 'shift+Left'), ...times(22, 'shift+Down'), 'Up', 'Down'], 200, 300);
            await road.press('Enter', ['Return']);

            for (const [first, second, weight] of [['1', '2', '4'], ['2', '3', '7'], ['1', '3', '9']]) {
                await road.type('Edit2', first);
                await road.type('Edit3', second);
                await road.type('Edit1', weight);
                await road.tabTo('Button1');
                await road.press('Ввод', ['space']);
            }
            await road.type('Edit1', 'x');
            await road.tabTo('Button1');
            await road.press('Ввод with a weight that is not a number', ['space']);

            await road.tabTo('Button2');
            await road.press('Алгоритм', ['space']);
            const total = await page.$eval('#Edit4', field => field.value);
            const wrongTotal = total === '11' ? [] : [`Мин.вес shows '${total}', not 11`];
            await road.tabTo('Button3');
            await road.press('Вывод', ['space']);
            await road.press('Вывод', ['Return']);

            assert.deepEqual([...road.failures(), ...wrongTotal], [], `in ${where}; each step above, as it ended`);
        } finally {
            await session.close();
        }
    });
}
