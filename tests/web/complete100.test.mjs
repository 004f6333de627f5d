// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// A complete graph on 100 vertices, run and shown on the page: the same log,
// total, grid and pixels as the desktop's (complete100.expected is what
// tools/replay prints for the story of complete100.mjs).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { ScenarioPlayer } from '../../tools/webdriver/scenario.mjs';
import { completeGraphStory } from './complete100.mjs';
import { differences } from './compare.mjs';

test('a complete graph on 100 vertices gives the desktop\'s output', async () => {
    const story = completeGraphStory();
    const firstEdge = story.findIndex(line => line.startsWith('text'));
    const run = story.indexOf('press Button2');
    const browser = await launch();
    try {
        const page = await openPage(browser);
        const printed = [];
        const player = new ScenarioPlayer(page, line => printed.push(line), { markFontPixels: true });
        const playAll = async lines => {
            for (const line of lines)
                assert.equal(await player.play(line), '', line);
        };
        await playAll(story.slice(0, firstEdge));
        // The 4,950 edges go in through the fields and "Ввод" as the page
        // wires them, but without an input event each: real key presses for
        // all of them would take minutes. The keyboard and the mouse have
        // tests of their own.
        const edges = [];
        const fields = {};
        for (const line of story.slice(firstEdge, run)) {
            const [, field, text] = line.split(' ');
            if (line === 'press Button1')
                edges.push([fields.Edit2, fields.Edit3, fields.Edit1]);
            else
                fields[field] = text;
        }
        const shownErrors = await page.evaluate(edgeTexts => {
            const byId = id => document.getElementById(id);
            let errors = 0;
            for (const [first, second, weight] of edgeTexts) {
                byId('Edit2').value = first;
                byId('Edit3').value = second;
                byId('Edit1').value = weight;
                byId('Button1').click();
                errors += byId('ErrorBox').open;
            }
            return errors;
        }, edges);
        assert.equal(shownErrors, 0);
        await playAll(story.slice(run));
        const expected = readFileSync(new URL('complete100.expected', import.meta.url), 'utf8');
        assert.deepEqual(differences(printed, expected), []);
    } finally {
        await browser.close();
    }
});
