// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page's style sheet against the browsers of src/web/.browserslistrc,
// by the feature tables of caniuse (stylelint-no-unsupported-browser-features).
// A feature a browser has in part counts as had: the page uses the parts
// every one of them has.
export default {
    plugins: ['stylelint-no-unsupported-browser-features'],
    reportNeedlessDisables: true,
    rules: {
        'plugin/no-unsupported-browser-features': [true, { severity: 'error', ignorePartialSupport: true }],
    },
};
