// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// makepage.mjs --form tform1.ui --module spantree.js --out spantree.html
//     --version 1.0.0 --licence MIT
// Writes the page: the controls laid out from the form description, the
// style sheet, the module and the page's script, all in one file, which
// names its version and carries its licence, as a copy handed on must.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { readForm } from './formdescription.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
    options: {
        form: { type: 'string' },
        module: { type: 'string' },
        out: { type: 'string' },
        version: { type: 'string' },
        licence: { type: 'string' },
    },
});
for (const name of ['form', 'module', 'out', 'version', 'licence']) {
    if (!options[name]) {
        console.error('makepage.mjs --form FILE.ui --module FILE.js --out FILE.html --version VERSION --licence SPDX-ID');
        process.exit(2);
    }
}

const escapeHtml = text =>
    text.replace(/[&<>"']/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
// Nothing in a script may end its element early.
const inScript = text => text.replace(/<\/(script)/gi, '<\\/$1');

const form = readForm(readFileSync(options.form, 'utf8'));
const byName = new Map(form.controls.map(c => [c.name, c]));

const box = c => `left:${c.x}px;top:${c.y}px;width:${c.width}px;height:${c.height}px`;

// What a screen reader calls a control that has no caption: the form's
// accessible name, never the code name.
function spokenName(c) {
    if (!c.accessibleName)
        throw new Error(`makepage: ${c.name} has no accessibleName in the form description`);
    return escapeHtml(c.accessibleName);
}

// The drawing area takes the focus after the other controls. It is an
// application, so that screen readers pass it the arrows, Space and Enter:
// NVDA and JAWS switch to focus mode on the focused canvas itself; Orca
// switches only for a focused widget inside an application that has more
// than a name and an action, hence the wrapper of that role and the keys'
// hint inside the canvas (its fallback content, which screen readers read
// and no one sees) that also describes it. The wrapper has no name of its
// own, so that the one name heard is the canvas's, once (Orca 43 says only
// the focused canvas's; a reader that says the containers it enters would
// say a named wrapper's too). Above it lies the keyboard's
// cursor, a layer that is never part of the picture and that neither
// presses nor screen readers reach.
function drawingArea(c) {
    const keys =
        'Стрелки двигают курсор на пиксель, с Shift на 10 пикселей; пробел или Enter ставит вершину под курсором.';
    return (
        `<div id="${c.name}Application" role="application">` +
        `<canvas id="${c.name}" class="drawing" width="${c.width}" height="${c.height}" style="${box(c)}" ` +
        `tabindex="0" role="application" aria-label="${spokenName(c)}" aria-describedby="${c.name}Keys">` +
        `<p id="${c.name}Keys">${keys}</p></canvas></div>\n` +
        `<div id="${c.name}Cursor" class="cursor-layer" aria-hidden="true" style="${box(c)}"><div class="crosshair"></div></div>`
    );
}

function grid(c) {
    // The page's script fills the table from the core's grid rows, those
    // near the box only; the rows' box keeps the height of them all.
    return (
        `<div id="${c.name}" class="grid" role="region" aria-label="${spokenName(c)}" tabindex="0" style="${box(c)};` +
        `--col-width:${c.DefaultColWidth}px;--row-height:${c.DefaultRowHeight}px" ` +
        `data-col-count="${c.ColCount}" data-row-count="${c.RowCount}" data-row-height="${c.DefaultRowHeight}">` +
        `<div class="grid-rows"><table><tbody></tbody></table></div></div>`
    );
}

function control(c) {
    switch (c.kind) {
    case 'QLineEdit':
        // A plain text field: a phone's keyboard for it has the digits, the
        // minus, both separators and the exponent's letter, which a number
        // pad lacks; nor does it capitalise or correct what is typed.
        return (
            `<input id="${c.name}" type="text" autocomplete="off" autocapitalize="off" autocorrect="off" ` +
            `spellcheck="false" style="${box(c)}">`
        );
    case 'QPushButton':
        return `<button id="${c.name}" type="button" style="${box(c)}">${escapeHtml(c.caption ?? '')}</button>`;
    case 'TStringGrid':
        return grid(c);
    case 'TImage':
        return drawingArea(c);
    case 'TLabel': {
        const target = c.buddy ? ` for="${c.buddy}"` : '';
        // A label grows from its stored width to fit its caption, as the window's do.
        const place = `left:${c.x}px;top:${c.y}px;min-width:${c.width}px;height:${c.height}px`;
        return `<label id="${c.name}"${target} style="${place}">${escapeHtml(c.caption ?? '')}</label>`;
    }
    default:
        throw new Error(`makepage: no page control for ${c.kind} ${c.name}`);
    }
}

// The controls that take the focus come first, in the form's tab order, so
// the page's own order of focus is the window's; then the drawing area,
// which the page adds to that order for the keyboard; the rest follow.
const drawing = form.controls.filter(c => c.kind === 'TImage');
const ordered = [
    ...form.tabOrder.map(name => byName.get(name)),
    ...drawing,
    ...form.controls.filter(c => !form.tabOrder.includes(c.name) && !drawing.includes(c)),
];
if (ordered.some(c => c === undefined))
    throw new Error('makepage: the tab order names a control the form does not have');

const fontFamilies = [form.font.family, 'Liberation Sans', 'DejaVu Sans', 'sans-serif']
    .map(family => (family.includes(' ') ? `"${family}"` : family))
    .join(', ');

// The licence's permission notice (from "Permission ..." on, as in the
// package's copyright file), which the licence asks every copy to carry;
// the page's own header gives the copyright notice above it.
function permissionNotice(licence) {
    const text = readFileSync(join(here, '../../LICENSES', `${licence}.txt`), 'utf8');
    const start = text.indexOf('Permission is hereby granted');
    if (start < 0)
        throw new Error(`makepage: LICENSES/${licence}.txt has no permission notice`);
    // Nothing in it may end the comment it goes in.
    return text.slice(start).trim().replace(/--/g, '- -');
}

const replacements = {
    VERSION: escapeHtml(options.version),
    LICENCE: escapeHtml(options.licence),
    LICENCE_TEXT: permissionNotice(options.licence),
    TITLE: escapeHtml(form.title),
    FONT: `${form.font.pointSize}pt ${fontFamilies}`,
    CLIENT_WIDTH: String(form.client.width),
    CLIENT_HEIGHT: String(form.client.height),
    DRAWING_WIDTH: String(drawing[0].width),
    DRAWING_HEIGHT: String(drawing[0].height),
    CONTROLS: ordered.map(control).join('\n'),
    // The style sheet's narrow layout starts below the form's width.
    STYLE: readFileSync(join(here, 'page.css'), 'utf8').replaceAll('@@CLIENT_WIDTH@@', String(form.client.width)),
    START_FAILURE: inScript(readFileSync(join(here, 'startfailure.js'), 'utf8')),
    MODULE: inScript(readFileSync(options.module, 'utf8')),
    SCRIPT: inScript(readFileSync(join(here, 'page.js'), 'utf8')),
};
const page = readFileSync(join(here, 'page.html'), 'utf8').replace(/@@(\w+)@@/g, (whole, key) => {
    if (!(key in replacements))
        throw new Error(`makepage: page.html asks for ${whole}`);
    return replacements[key];
});
writeFileSync(options.out, page);
