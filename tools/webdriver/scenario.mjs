// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Plays the scenario language of tools/replay on the page through real
// input events, and prints what tools/replay prints: "show", "pixel" and the
// error boxes' texts.
const quoted = text => `"${text}"`;
const hex = rgb => `#${rgb.toString(16).padStart(6, '0')}`;

const mouseButtons = { left: 'left', right: 'right', middle: 'middle' };
const modifierKeys = { shift: 'Shift', ctrl: 'Control', alt: 'Alt' };

export class ScenarioPlayer {
    // page: an open page; out(line): takes each printed line.
    // markFontPixels: a pixel line inside a vertex number's text box on the
    // page ends in FONT_MARK, for comparisons that let the glyphs differ.
    constructor(page, out, { markFontPixels = false } = {}) {
        this.page = page;
        this.out = out;
        this.markFontPixels = markFontPixels;
    }

    // Plays one line; returns the problem with it, or '' when it was played.
    async play(line) {
        const problem = await this.perform(line);
        // Only a press of the mouse or of a button runs a handler.
        if (/^\s*(click|press)\b/.test(line))
            await this.takeErrors();
        return problem;
    }

    async perform(line) {
        const words = line.split(' ').filter(word => word !== '');
        if (words.length === 0 || words[0].startsWith('#'))
            return '';
        const [command] = words;
        switch (command) {
        case 'click':
            return this.click(words);
        case 'text':
            return this.text(line);
        case 'press':
            return this.press(words);
        case 'separator':
            return this.separator(words);
        case 'pixel':
            return this.pixel(words);
        case 'wait': {
            const milliseconds = Number(words[1]);
            if (words.length !== 2 || !/^\d+$/.test(words[1]))
                return 'wait takes MILLISECONDS';
            await new Promise(done => setTimeout(done, milliseconds));
            return '';
        }
        case 'save':
            return this.save(words);
        case 'show':
            if (words.length === 1) {
                await this.show();
                return '';
            }
            break;
        case 'told':
            // The status line, the live region a screen reader reads.
            if (words.length === 1) {
                this.out(`told ${quoted(await this.page.$eval('#Status', element => element.textContent))}`);
                return '';
            }
        }
        return `unknown command: ${line.trim()}`;
    }

    async click(words) {
        const x = wholeNumber(words[1]);
        const y = wholeNumber(words[2]);
        if (x === null || y === null)
            return 'click takes X Y [left|right|middle] [shift] [ctrl] [alt]';
        let button = 'left';
        const modifiers = [];
        for (const word of words.slice(3)) {
            if (word in mouseButtons)
                button = mouseButtons[word];
            else if (word in modifierKeys)
                modifiers.push(modifierKeys[word]);
            else
                return `unknown click word: ${word}`;
        }
        // The press lands on the top-left corner of the drawing area's pixel
        // (x, y): Firefox rounds a mouse position to whole CSS pixels.
        const box = (await this.boxes()).Image1;
        const mouse = this.page.mouse;
        for (const key of modifiers)
            await this.page.keyboard.down(key);
        await this.moveTo(box.left + x, box.top + y);
        await mouse.down({ button });
        await mouse.up({ button });
        for (const key of modifiers.reverse())
            await this.page.keyboard.up(key);
        return '';
    }

    // Everything after the single space behind the field's name is the text.
    async text(line) {
        const rest = line.slice(line.indexOf('text ') + 5);
        const space = rest.indexOf(' ');
        const name = space < 0 ? rest : rest.slice(0, space);
        const text = space < 0 ? '' : rest.slice(space + 1);
        if (!/^Edit[1-4]$/.test(name))
            return `text takes Edit1..Edit4, not ${name}`;
        await this.type(name, text);
        return '';
    }

    // Where the controls are on the screen; the layout never changes.
    async boxes() {
        this.boxesOnScreen ??= await this.page.evaluate(() =>
            Object.fromEntries(['Image1', 'Button1', 'Button2', 'Button3'].map(id => {
                const rect = document.getElementById(id).getBoundingClientRect();
                return [id, { left: rect.left, top: rect.top, width: rect.width, height: rect.height }];
            })));
        return this.boxesOnScreen;
    }

    // Gives the field the focus with all its text selected, then types over
    // it; an empty text deletes the selection. Chromium takes the whole text
    // as one input event, as a paste or an input method gives it, so that a
    // long story plays in minutes; Firefox's driver types it key by key.
    async type(name, text) {
        await this.page.evaluate(id => {
            const field = document.getElementById(id);
            field.focus();
            field.select();
        }, name);
        if (text === '')
            await this.page.keyboard.press('Backspace');
        else if (this.page.browser().protocol === 'cdp')
            await this.page.keyboard.sendCharacter(text);
        else
            await this.page.keyboard.type(text);
    }

    // A click in the middle of the button.
    async press(words) {
        if (words.length !== 2 || !/^Button[1-3]$/.test(words[1]))
            return 'press takes Button1..Button3';
        const box = (await this.boxes())[words[1]];
        await this.moveTo(box.left + box.width / 2, box.top + box.height / 2);
        await this.page.mouse.down();
        await this.page.mouse.up();
        return '';
    }

    // The mouse moves only when it is elsewhere: the presses of one button
    // in a row come with no move between them, as a user's do.
    async moveTo(x, y) {
        if (this.pointer?.x === x && this.pointer?.y === y)
            return;
        await this.page.mouse.move(x, y);
        this.pointer = { x, y };
    }

    async separator(words) {
        if (words.length !== 2 || words[1].length !== 1 || words[1].charCodeAt(0) > 0x7f)
            return 'separator takes one character';
        await this.page.evaluate(c => window.spantree.session.setSeparator(c), words[1]);
        return '';
    }

    async pixel(words) {
        const x = wholeNumber(words[1]);
        const y = wholeNumber(words[2]);
        if (words.length !== 3 || x === null || y === null)
            return 'pixel takes X Y';
        const { rgb, inTextBox } = await this.page.evaluate(
            (x, y) => ({
                rgb: window.spantree.session.pixelAt(x, y),
                inTextBox: window.spantree.session.inNumberBox(x, y),
            }),
            x, y);
        // A point off the picture has no pixel to mark, inside a box or not.
        const mark = this.markFontPixels && inTextBox && rgb >= 0 ? FONT_MARK : '';
        this.out(`pixel ${x} ${y} ${rgb < 0 ? 'none' : hex(rgb)}${mark}`);
        return '';
    }

    async save(words) {
        if (words.length !== 2 || !words[1].endsWith('.png'))
            return 'save takes FILE.png';
        const drawn = await this.page.evaluate(() => window.spantree.session.drawn());
        if (!drawn)
            return 'nothing has been drawn yet';
        const image = await this.page.$('#Image1');
        await image.screenshot({ path: words[1] });
        await image.dispose();
        return '';
    }

    async show() {
        const state = await this.page.evaluate(() => {
            const session = window.spantree.session;
            const picks = session.pickLog();
            const log = [];
            for (let i = 0; i < picks.size(); ++i)
                log.push(picks.get(i));
            picks.delete();
            // The grid as it is shown: the row count its table announces, the
            // fixed rows, and each row's cells as the page shows them; a row
            // scrolled out of the page is read from the core's rows it shows.
            const table = document.querySelector('#StringGrid1 table');
            const shown = new Map([...table.rows].map(row => [Number(row.getAttribute('aria-rowindex')) - 1, row]));
            const cells = [];
            for (let row = 0; row < Number(table.getAttribute('aria-rowcount')); ++row) {
                const tr = shown.get(row);
                cells.push(tr ? [...tr.cells].map(cell => cell.textContent)
                    : Array.from({ length: session.gridColCount() }, (_, col) => session.gridCell(col, row)));
            }
            return {
                vertices: session.vertexCount(),
                edit4: document.getElementById('Edit4').value,
                picks: log,
                fixedRows: [...table.rows].filter(row => row.classList.contains('fixed')).length,
                cells,
            };
        });
        this.out(`vertices ${state.vertices}`);
        this.out(`edit4 ${quoted(state.edit4)}`);
        let picks = 'picks';
        for (let i = 0; i < state.picks.length; i += 3)
            picks += ` (${state.picks[i]},${state.picks[i + 1]},${state.picks[i + 2]})`;
        this.out(picks);
        this.out(`grid ${state.cells.length} ${state.fixedRows}`);
        for (let row = 1; row < state.cells.length; ++row) {
            const cells = [1, 2, 3].map(col => state.cells[row][col] ?? '');
            if (cells.some(cell => cell !== ''))
                this.out(`row ${row}: ${cells.map(quoted).join(' ')}`);
        }
    }

    // The error box, if a handler opened it: its text is printed and its OK
    // button pressed.
    async takeErrors() {
        const shown = await this.page.evaluate(() => {
            const box = document.getElementById('ErrorBox');
            return box.open ? document.getElementById('ErrorText').textContent : null;
        });
        if (shown === null)
            return;
        this.out(`error ${quoted(shown)}`);
        await this.page.click('#ErrorOk');
        this.pointer = null; // the mouse is on OK now
        await this.page.waitForFunction(() => !document.getElementById('ErrorBox').open);
    }
}

// What a pixel line inside a vertex number's text box ends in, when asked for.
export const FONT_MARK = ' # in a vertex number';

function wholeNumber(word) {
    return word !== undefined && /^[+-]?\d+$/.test(word) ? Number(word) : null;
}
