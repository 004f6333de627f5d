// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Random stories of a fixed seed played on the page and through the
// desktop's replay program (SPANTREE_REPLAY) must print the same lines; a
// story that differs is kept in SPANTREE_KEEP. tools/web-vs-desktop plays
// more of them, from any seed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { compareStories } from './webvsdesktop.mjs';

const SEED = 20261214;
const COUNT = 40;

test(`${COUNT} random stories of seed ${SEED} print the same on the page as on the desktop`, async () => {
    const replay = process.env.SPANTREE_REPLAY;
    assert.ok(replay, 'SPANTREE_REPLAY names no replay program');
    const { agreed, differing } = await compareStories({
        seed: SEED,
        count: COUNT,
        replay,
        keep: process.env.SPANTREE_KEEP ?? 'web-vs-desktop',
        report: line => console.log(line),
    });
    console.log(`seed ${SEED}: ${agreed} of ${COUNT} stories agreed`);
    assert.deepEqual(differing.map(story => story.first), []);
});
