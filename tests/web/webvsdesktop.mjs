// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// node webvsdesktop.mjs [COUNT] [SEED]: plays COUNT random user stories from
// SEED on the desktop window (tools/replay, offscreen) and on the page
// (headless Chromium, as tools/web-replay --mark-font-pixels plays them) and
// compares what the two print, line by line; only the glyph pixels of
// vertex numbers may differ. Every story that differs is kept with both
// outputs, and its first differing line printed. Exit code 1 when any
// story differs.
//   SPANTREE_REPLAY  the desktop's replay program (required)
//   SPANTREE_PAGE    the page (default build/web/spantree.html)
//   SPANTREE_KEEP    where differing stories are kept (default build/web-vs-desktop)
//   SPANTREE_BROWSER the page's browser: chrome (default), firefox or webkit
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, openPage } from '../../tools/webdriver/browser.mjs';
import { ScenarioPlayer } from '../../tools/webdriver/scenario.mjs';
import { differences } from './compare.mjs';
import { makeStories } from './stories.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// A line that one side refused or where it failed; the other side's output
// then differs from it at the latest there.
const failed = (index, problem) => `failed at story line ${index + 1}: ${problem}`;
// A failure no line can be blamed for: the program did not start, or did
// not answer in time.
const failedUnplaced = problem => `failed at no known story line: ${problem}`;

// Runs the desktop's replay program on the lines, in the environment CTest
// gives the test programs; resolves to what it printed and how it ended.
function runReplay(replay, lines, timeoutMs) {
    return new Promise(done => {
        const child = spawn(replay, [], {
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'C.UTF-8' },
            stdio: ['pipe', 'pipe', 'pipe'],
        });
        let out = '';
        let err = '';
        let timedOut = false;
        const timer = setTimeout(() => {
            timedOut = true;
            child.kill('SIGKILL');
        }, timeoutMs);
        child.stdout.setEncoding('utf8').on('data', text => (out += text));
        child.stderr.setEncoding('utf8').on('data', text => (err += text));
        child.on('error', error => {
            clearTimeout(timer);
            done({ printed: [], cannotStart: error.message });
        });
        child.on('close', (code, signal) => {
            clearTimeout(timer);
            const printed = out.split('\n');
            if (printed.at(-1) === '')
                printed.pop();
            done({ printed, code, signal, err, timedOut });
        });
        child.stdin.on('error', () => {}); // a replay that ended early
        child.stdin.end(lines.map(line => `${line}\n`).join(''));
    });
}

// Plays a story through the desktop's replay program; resolves to its
// printed lines, and where it failed, a last line that names the story line.
// A line it refused, replay names itself ("line N: problem"); a line it
// crashed on is found by playing ever shorter beginnings of the story: the
// shortest one that still crashes ends with it.
export async function playOnDesktop(replay, lines, { timeoutMs = 120000 } = {}) {
    const run = await runReplay(replay, lines, timeoutMs);
    if (run.cannotStart !== undefined)
        return [failedUnplaced(`cannot start ${replay}: ${run.cannotStart}`)];
    if (run.code === 0)
        return run.printed;
    if (run.timedOut)
        return [...run.printed, failedUnplaced(`no answer within ${timeoutMs / 1000} s`)];
    const refused = /^line (\d+): (.*)$/m.exec(run.err);
    if (refused)
        return [...run.printed, failed(Number(refused[1]) - 1, refused[2])];
    const crashes = async length => {
        const shorter = await runReplay(replay, lines.slice(0, length), timeoutMs);
        return shorter.code !== 0 && !shorter.timedOut;
    };
    let [low, high] = [1, lines.length];
    while (low < high) {
        const middle = Math.floor((low + high) / 2);
        if (await crashes(middle))
            high = middle;
        else
            low = middle + 1;
    }
    const exit = `exit ${run.code ?? run.signal}${run.err.trim() ? `: ${run.err.trim().split('\n')[0]}` : ''}`;
    return [...run.printed, failed(low - 1, exit)];
}

// Plays a story on a fresh tab of the page; resolves to its printed lines
// and, for each, the story line that printed it.
export async function playOnPage(browser, lines) {
    const printed = [];
    const from = [];
    const page = await openPage(browser);
    try {
        let current = 0;
        const take = line => {
            printed.push(line);
            from.push(current);
        };
        const player = new ScenarioPlayer(page, take, { markFontPixels: true });
        for (const [index, line] of lines.entries()) {
            current = index;
            let problem;
            try {
                problem = await player.play(line);
            } catch (error) {
                problem = error.message.split('\n')[0];
            }
            if (problem !== '') {
                printed.push(failed(index, problem));
                from.push(index);
                break;
            }
        }
    } finally {
        await page.close();
    }
    return { printed, from };
}

// Plays COUNT stories of SEED on both sides. Each differing story is kept in
// keep/ as story-SEED-N.scn, with the desktop's output beside it as
// .expected and the page's as .page. report(text) takes one line per
// difference. Resolves to the number of stories that agreed and the
// differing ones.
export async function compareStories({
    seed,
    count,
    replay,
    keep,
    report = () => {},
    desktop = lines => playOnDesktop(replay, lines),
    engine = process.env.SPANTREE_BROWSER ?? 'chrome',
}) {
    const stories = makeStories(seed, count);
    const differing = [];
    const browser = await launch({ browser: engine });
    try {
        for (const [index, lines] of stories.entries()) {
            const number = index + 1;
            const [onDesktop, onPage] = await Promise.all([desktop(lines), playOnPage(browser, lines)]);
            const found = differences(onPage.printed, onDesktop.join('\n'));
            if (found.length === 0)
                continue;
            const name = `story-${seed}-${number}`;
            mkdirSync(keep, { recursive: true });
            const file = resolve(keep, `${name}.scn`);
            writeFileSync(file, lines.map(line => `${line}\n`).join(''));
            writeFileSync(resolve(keep, `${name}.expected`), onDesktop.map(line => `${line}\n`).join(''));
            writeFileSync(resolve(keep, `${name}.page`), onPage.printed.map(line => `${line}\n`).join(''));
            const outputLine = Number(/^line (\d+)/.exec(found[0])[1]);
            const storyLine = onPage.from[Math.min(outputLine, onPage.from.length) - 1];
            const cause = storyLine === undefined ? '' : ` (story line ${storyLine + 1}: ${lines[storyLine]})`;
            const first = `story ${number} differs, kept in ${file}: output ${found[0]}${cause}`;
            differing.push({ number, file, first });
            report(first);
        }
    } finally {
        await browser.close();
    }
    return { agreed: count - differing.length, differing };
}

const wholeArgument = (text, name) => {
    if (!/^\d+$/.test(text)) {
        console.error(`web-vs-desktop: ${name} must be a whole number, not ${text}`);
        process.exit(2);
    }
    return Number(text);
};

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const count = wholeArgument(process.argv[2] ?? '100', 'COUNT');
    const seed = wholeArgument(process.argv[3] ?? String(Date.now() % 1000000), 'SEED');
    const replay = process.env.SPANTREE_REPLAY;
    if (!replay) {
        console.error('web-vs-desktop: set SPANTREE_REPLAY to the desktop replay program');
        process.exit(2);
    }
    const keep = resolve(process.env.SPANTREE_KEEP ?? `${repository}/build/web-vs-desktop`);
    console.log(`seed ${seed}, ${count} stories`);
    const started = Date.now();
    const { agreed } = await compareStories({ seed, count, replay, keep, report: line => console.log(line) });
    const seconds = ((Date.now() - started) / 1000).toFixed(0);
    console.log(`seed ${seed}: ${agreed} of ${count} stories agreed (${seconds} s)`);
    process.exit(agreed === count ? 0 : 1);
}
