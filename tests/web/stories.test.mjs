// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The random stories of the page-against-desktop comparison: they are the
// same for a seed, they reach every kind of input they are meant to, and the
// comparison keeps and reports a story that differs, or that a side refuses.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch } from '../../tools/webdriver/browser.mjs';
import { FONT_MARK } from '../../tools/webdriver/scenario.mjs';
import { compareStories, playOnDesktop, playOnPage } from './webvsdesktop.mjs';
import { makeStories } from './stories.mjs';

// Every line is one the scenario players take.
const validLine = new RegExp(
    [
        /^click -?\d+ -?\d+( (left|right|middle))?( shift)?( ctrl)?( alt)?$/,
        /^text Edit[1-4] .*$/,
        /^press Button[1-3]$/,
        /^separator [.,]$/,
        /^show$/,
        /^pixel -?\d+ -?\d+$/,
    ]
        .map(pattern => pattern.source)
        .join('|'),
    'u');

const clicks = lines => lines.filter(line => line.startsWith('click')).map(line => line.split(' ').slice(1, 3).map(Number));
const typed = (lines, field) => lines.filter(line => line.startsWith(`text ${field} `)).map(line => line.slice(11));
const before_ = (lines, first, second) => {
    const a = lines.indexOf(first);
    const b = lines.indexOf(second);
    return a >= 0 && (b < 0 || a < b);
};

// What some story of the first few hundred must have, by name.
const reached = [
    ['a right press', lines => lines.some(line => /^click .* right/.test(line))],
    ['a middle press', lines => lines.some(line => /^click .* middle/.test(line))],
    ['Shift, Ctrl and Alt held together', lines => lines.some(line => / shift ctrl alt$/.test(line))],
    ['a press in the band around the area', lines => clicks(lines).some(([x, y]) => (x < 0 || x >= 705 || y < 0 || y >= 481) && Math.abs(x) < 1000 && Math.abs(y) < 1000)],
    ['a press far outside the picture', lines => clicks(lines).some(([x, y]) => Math.abs(x) >= 1e8 || Math.abs(y) >= 1e8)],
    ['more than 100 presses', lines => clicks(lines).length > 100],
    ['a vertex number in hexadecimal', lines => typed(lines, 'Edit2').some(text => /^[+-]?(\$|0?[xX])[0-9a-fA-F]+$/.test(text))],
    ['a vertex number beyond 32 bits', lines => typed(lines, 'Edit3').some(text => /^\d{11,}$/.test(text))],
    ['a vertex number with blanks', lines => typed(lines, 'Edit2').some(text => /^ +[+-]?\d+ *$/.test(text))],
    ['a weight with a full stop', lines => typed(lines, 'Edit1').some(text => /^\d+\.\d+$/.test(text))],
    ['a weight with a comma', lines => typed(lines, 'Edit1').some(text => /^\d+,\d+$/.test(text))],
    ['a weight with an exponent', lines => typed(lines, 'Edit1').some(text => /^[+-]?\d[eE][+-]?\d+$/.test(text))],
    ['a weight beyond a double', lines => typed(lines, 'Edit1').includes('1e400')],
    ['a weight below a double', lines => typed(lines, 'Edit1').includes('1e-400')],
    ['a weight beyond the extended range', lines => typed(lines, 'Edit1').includes('1e4933')],
    ['a weight of over 100 digits', lines => typed(lines, 'Edit1').some(text => (text.match(/\d/g) ?? []).length > 100)],
    ['a weight in hexadecimal', lines => typed(lines, 'Edit1').some(text => /^(0[xX]|\$|x)/.test(text))],
    ['non-ASCII digits', lines => [...typed(lines, 'Edit1'), ...typed(lines, 'Edit2')].some(text => /[\u0660-\u0669\uff10-\uff19]/.test(text))],
    ['markup', lines => typed(lines, 'Edit1').some(text => text.includes('<'))],
    ['an empty field', lines => typed(lines, 'Edit1').includes('')],
    ['text typed into Edit4', lines => typed(lines, 'Edit4').length > 0],
    ['"Вывод" before any "Алгоритм"', lines => before_(lines, 'press Button3', 'press Button2')],
    ['"Алгоритм" before any "Ввод"', lines => before_(lines, 'press Button2', 'press Button1')],
    ['"Вывод" pressed again and again', lines => lines.join('\n').includes('press Button3\npress Button3\npress Button3')],
    ['the separator switched', lines => lines.includes('separator ,') && lines.includes('separator .')],
    ['a pixel off the picture', lines => lines.some(line => /^pixel (-1|705) /.test(line))],
];

describe('random stories', () => {
    const stories = makeStories(20261214, 400);

    test('a seed gives the same stories, another seed others', () => {
        assert.deepEqual(makeStories(20261214, 400), stories);
        assert.notDeepEqual(makeStories(20261215, 5), stories.slice(0, 5));
    });

    test('every line is a scenario line, and every story ends by showing the state', () => {
        for (const [index, lines] of stories.entries()) {
            for (const line of lines)
                assert.match(line, validLine, `story ${index + 1}`);
            assert.ok(lines.includes('show'), `story ${index + 1} shows nothing`);
        }
    });

    for (const [name, has] of reached)
        test(`some story has ${name}`, () => assert.ok(stories.some(has)));
});

describe('the comparison', () => {
    let folder;
    before(() => {
        folder = mkdtempSync(join(tmpdir(), 'spantree-stories-'));
    });
    after(() => rmSync(folder, { recursive: true, force: true }));

    // Stand-ins for the desktop's replay program: each reads the story on
    // its standard input.
    const script = (name, body) => {
        const file = join(folder, name);
        writeFileSync(file, `#!/bin/sh\n${body}\n`);
        chmodSync(file, 0o755);
        return file;
    };
    const story = ['click 10 10', 'click 20 20', 'show', 'click 30 30', 'show'];
    const desktopCases = [
        ['prints and succeeds', 'cat >/dev/null; echo "vertices 0"; echo "edit4 \\"\\""', {}, ['show'],
            ['vertices 0', 'edit4 ""']],
        ['refuses a line', 'cat >/dev/null; echo "vertices 1"; echo "line 3: press takes Button1..Button3" >&2; exit 2',
            {}, ['show'], ['vertices 1', 'failed at story line 3: press takes Button1..Button3']],
        ['crashes', 'cat >/dev/null; echo "vertices 2"; kill -SEGV $$', {}, ['show'],
            ['vertices 2', 'failed at story line 1: exit SIGSEGV']],
        // Crashes once it has been given the third line, after printing
        // what the lines before it did.
        ['crashes on the third line of five', '[ "$(wc -l)" -lt 3 ] || { echo "vertices 2"; kill -SEGV $$; }', {}, story,
            ['vertices 2', 'failed at story line 3: exit SIGSEGV']],
        ['does not answer', 'exec sleep 5', { timeoutMs: 300 }, story,
            ['failed at no known story line: no answer within 0.3 s']],
    ];
    for (const [name, body, options, lines, expected] of desktopCases)
        test(`a desktop that ${name}`, async () => {
            const replay = script(name.replaceAll(' ', '-'), body);
            assert.deepEqual(await playOnDesktop(replay, lines, options), expected);
        });

    test('a story that differs is kept with both outputs, and its first differing line reported', async () => {
        const keep = join(folder, 'kept');
        const differing = makeStories(3, 2)[1];
        const reports = [];
        // The page itself stands in for the desktop: it agrees on the first
        // story, and on the second but for one more vertex shown.
        const browser = await launch();
        try {
            const desktop = async lines => {
                const { printed } = await playOnPage(browser, lines);
                const plain = printed.map(line => line.replace(FONT_MARK, ''));
                if (lines.join('\n') !== differing.join('\n'))
                    return plain;
                const shown = plain.findIndex(line => line.startsWith('vertices '));
                plain[shown] = `vertices ${Number(plain[shown].slice(9)) + 1}`;
                return plain;
            };
            const result = await compareStories({ seed: 3, count: 2, keep, report: line => reports.push(line), desktop });
            assert.equal(result.agreed, 1);
            assert.deepEqual(result.differing.map(story => story.number), [2]);
            const file = join(keep, 'story-3-2.scn');
            assert.equal(readFileSync(file, 'utf8'), differing.map(line => `${line}\n`).join(''));
            assert.match(readFileSync(join(keep, 'story-3-2.expected'), 'utf8'), /^vertices \d+$/m);
            assert.ok(existsSync(join(keep, 'story-3-2.page')));
            assert.ok(!existsSync(join(keep, 'story-3-1.scn')), 'an agreeing story was kept');
            assert.equal(reports.length, 1);
            assert.match(reports[0], /^story 2 differs, kept in .*story-3-2\.scn: output line \d+: page "vertices \d+", desktop "vertices \d+" \(story line \d+: show\)$/);
        } finally {
            await browser.close();
        }
    });
});
