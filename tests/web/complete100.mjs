// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The story of a complete graph on 100 vertices, as scenario lines: the
// vertices on a 10 × 10 lattice, every edge with a weight of few distinct
// values (so equal weights meet), a run and the display.
//   node complete100.mjs    prints it, for tools/replay to make complete100.expected
import { latticeClicks, latticeVertices } from './lattice.mjs';

export function completeGraphStory() {
    const lines = latticeClicks();
    for (let a = 1; a <= latticeVertices; ++a) {
        lines.push(`text Edit2 ${a}`);
        for (let b = a + 1; b <= latticeVertices; ++b)
            lines.push(`text Edit3 ${b}`, `text Edit1 ${1 + ((a * 37 + b * 91) % 50) / 4}`, 'press Button1');
    }
    // Vertex 1 (40, 30) picks vertex 43 (170, 210): its stroke, then its line.
    lines.push('press Button2', 'show', 'press Button3', 'pixel 72 75', 'pixel 105 120', 'press Button3',
        'pixel 105 120', 'press Button3', 'press Button3', 'press Button3', 'pixel 300 300');
    return lines;
}

if (import.meta.url === `file://${process.argv[1]}`)
    process.stdout.write(`${completeGraphStory().join('\n')}\n`);
