// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The typical road, played by keys alone and with the mouse, for the tests
// of the page from the keyboard in each browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { readForm } from '../../src/web/formdescription.mjs';
import { playLines } from './compare.mjs';

const form = readForm(readFileSync(new URL('../../src/app/tform1.ui', import.meta.url), 'utf8'));

export const focused = page => page.evaluate(() => document.activeElement?.id ?? '');
export const status = page => page.$eval('#Status', element => element.textContent);
export const placedAt = (number, x, y) => `Вершина ${number} поставлена в точке ${x}, ${y}.`;

// Presses each key; 'Shift+X' holds Shift for X; 'Nx KEY' presses KEY N times.
export async function keys(page, ...names) {
    for (const name of names) {
        const [, times = '1', key] = /^(?:(\d+)x )?(.+)$/.exec(name);
        for (let i = 0; i < Number(times); ++i) {
            const shift = key.startsWith('Shift+');
            if (shift)
                await page.keyboard.down('Shift');
            await page.keyboard.press(shift ? key.slice(6) : key);
            if (shift)
                await page.keyboard.up('Shift');
        }
    }
}

// Tab from the first control until the drawing area has the focus.
export async function tabToDrawing(page) {
    await keys(page, `${form.tabOrder.length}x Tab`);
    assert.equal(await focused(page), 'Image1');
}

// The typical road: where the vertices go, and the three edges.
export const road = { vertices: [[152, 90], [452, 120], [303, 401]], edges: [['1', '2', '4'], ['2', '3', '7'], ['1', '3', '9']] };

// The road with the mouse: "Алгоритм", then "Вывод" twice.
export function roadByMouse() {
    const lines = road.vertices.map(([x, y]) => `click ${x} ${y}`);
    for (const [first, second, weight] of road.edges)
        lines.push(`text Edit2 ${first}`, `text Edit3 ${second}`, `text Edit1 ${weight}`, 'press Button1');
    lines.push('press Button2', 'press Button3', 'press Button3');
    return lines;
}

// What the status line says after each step of the road.
export const roadTold = [
    placedAt(1, 152, 90),
    placedAt(2, 452, 120),
    placedAt(3, 303, 401),
    'Ребро 1–2 с весом 4 нарисовано.',
    'Ребро 2–3 с весом 7 нарисовано.',
    'Ребро 1–3 с весом 9 нарисовано.',
    'Алгоритм: выбрано 2 ребра за 1 раунд, «Мин.вес» 11.',
    'Вывод, раунд 1: короткие штрихи от вершины 1 к 2, от 2 к 1 и от 3 к 2.',
    'Вывод, раунд 1: выбранные рёбра 1–2 и 3–2 во всю длину. Показ закончен.',
];

// The same road by keys alone on a fresh page, from the first control:
// Tab to the drawing area, arrows and Enter or Space for the vertices, each
// field entered by Tab with its text selected. Returns what the status line
// said after each step.
export async function playRoadByKeys(page) {
    const told = [];
    const note = async () => told.push(await status(page));
    assert.equal(await focused(page), 'Edit1');
    await tabToDrawing(page);
    // From the centre (352, 240) to each vertex.
    await keys(page, '20x Shift+ArrowLeft', '15x Shift+ArrowUp', 'Enter');
    await note();
    await keys(page, '30x Shift+ArrowRight', '3x Shift+ArrowDown', 'Enter');
    await note();
    await keys(page, '15x Shift+ArrowLeft', '28x Shift+ArrowDown', 'ArrowRight', 'ArrowDown', 'Space');
    await note();
    // Back to "1ая вершина".
    await keys(page, '5x Shift+Tab');
    for (const [first, second, weight] of road.edges) {
        assert.equal(await focused(page), 'Edit2');
        await page.keyboard.type(first);
        await keys(page, 'Tab');
        await page.keyboard.type(second);
        await keys(page, '4x Shift+Tab');
        assert.equal(await focused(page), 'Edit1');
        await page.keyboard.type(weight);
        await keys(page, 'Tab', 'Enter');
        await note();
        await keys(page, 'Tab', 'Tab');
    }
    // "Алгоритм", then "Вывод" twice.
    await keys(page, 'Shift+Tab', 'Space');
    await note();
    await keys(page, 'Tab', 'Tab', 'Tab');
    assert.equal(await focused(page), 'Button3');
    await keys(page, 'Enter');
    await note();
    await keys(page, 'Enter');
    await note();
    return told;
}

// The mouse's road on a fresh page; returns the status line at its end.
export async function playRoadByMouse(page) {
    await playLines(page, roadByMouse());
    return status(page);
}

// The drawing area's picture, read at the next frame, once drawn; a tab in
// the background has none.
export async function picture(page) {
    await page.bringToFront();
    return page.evaluate(() => new Promise(done => requestAnimationFrame(() =>
        done(document.getElementById('Image1').toDataURL()))));
}
