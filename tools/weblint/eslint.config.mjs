// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page's script against the browsers of src/web/.browserslistrc: the
// syntax of ECMAScript 2021, which all of them parse, and no browser API
// some of them lack (eslint-plugin-compat). That plugin sees the browser's
// globals and what hangs on them, not a style set in a string or a member
// of an object it cannot name; the newer ones of those the page's kind of
// code reaches for are listed here, with where they arrived.
import compat from 'eslint-plugin-compat';

const newUnits = /\d(cqw|cqh|cqi|cqb|cqmin|cqmax|[dsl]vh|[dsl]vw|[dsl]vi|[dsl]vb|[dsl]vmin|[dsl]vmax)\b/.source;
const unitsMessage =
    'Container units (Safari 16, Chrome 105, Firefox 110) and the dynamic and small viewport units (Safari 15.4, ' +
    'Chrome 108, Firefox 101) are newer than some browsers the page serves: compute the pixels in the script.';
const fontBoxMessage =
    'Firefox has the canvas font box only from 116: read it where TextMetrics has it, else measure the font otherwise.';

export default [
    {
        files: ['src/web/page.js'],
        plugins: { compat },
        languageOptions: { ecmaVersion: 2021, sourceType: 'script' },
        linterOptions: { reportUnusedDisableDirectives: 'error' },
        rules: {
            'compat/compat': 'error',
            'no-restricted-syntax': [
                'error',
                { selector: `TemplateElement[value.raw=/${newUnits}/]`, message: unitsMessage },
                { selector: `Literal[value=/${newUnits}/]`, message: unitsMessage },
            ],
            'no-restricted-properties': [
                'error',
                { property: 'fontBoundingBoxAscent', message: fontBoxMessage },
                { property: 'fontBoundingBoxDescent', message: fontBoxMessage },
            ],
        },
    },
    // The page's first script, which tells an older browser why the page
    // cannot start, must run in one: ECMAScript 5.
    {
        files: ['src/web/startfailure.js'],
        plugins: { compat },
        languageOptions: { ecmaVersion: 5, sourceType: 'script' },
        linterOptions: { reportUnusedDisableDirectives: 'error' },
        rules: { 'compat/compat': 'error' },
    },
];
