// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Until the page is ready, anything that stops it starting puts a message in
// the window's place that says what is missing and what to do. The page's
// first script, in ECMAScript 5 (tools/lint holds it to that), so that old
// browsers run it too, which may fail on the page's other scripts.
(function () {
    var texts = {
        wasm: 'Программа не может запуститься: в этом браузере выключен или не поддерживается WebAssembly, на котором она работает. '
            + 'Включите WebAssembly в настройках браузера (или попросите об этом администратора) или откройте этот файл в другом современном браузере.',
        error: 'Программа не может запуститься: при запуске случилась ошибка. '
            + 'Откройте страницу снова; если ошибка повторится, откройте этот файл в другом современном браузере.',
        old: 'Программа не может запуститься: этот браузер слишком старый для неё. '
            + 'Обновите браузер (или попросите об этом администратора) или откройте этот файл в другом современном браузере.'
    };
    var ready = function () { return document.documentElement.getAttribute('data-ready') === 'true'; };
    var stopped = function () { return !document.getElementById('StartFailure').hidden; };
    // The first reason given stays: what follows from it says no more.
    window.spantreeCannotStart = function (kind, detail) {
        if (ready() || stopped())
            return;
        document.getElementById('Form1').hidden = true;
        document.getElementById('StartFailureText').textContent = texts[kind] || texts.error;
        var more = document.getElementById('StartFailureDetail');
        if (detail !== undefined && detail !== null && !more.textContent) {
            more.textContent = 'Подробности: ' + String(detail);
            more.hidden = false;
        }
        document.getElementById('StartFailure').hidden = false;
    };
    window.addEventListener('error', function (event) {
        window.spantreeCannotStart('error', event.error || event.message);
    });
    // What the page cannot work without and older browsers lack (the page
    // has its own way round the rest): the modal error box, the narrow
    // layout's box of the drawing's shape, the watch on the drawing's size,
    // the replacing of a region's text. The script of a browser that lacks
    // none of them parses the page's scripts too.
    window.spantreeMissingFeatures = function () {
        var has = {
            'dialog.showModal': typeof HTMLDialogElement === 'function' && 'showModal' in HTMLDialogElement.prototype,
            'aspect-ratio': typeof CSS === 'object' && CSS.supports('aspect-ratio', '1'),
            'ResizeObserver': typeof ResizeObserver === 'function',
            'replaceChildren': 'replaceChildren' in Element.prototype
        };
        var missing = [];
        for (var name in has) {
            if (!has[name])
                missing.push(name);
        }
        return missing;
    };
})();
