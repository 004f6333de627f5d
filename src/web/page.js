// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The page's side of the window: it passes each press and the fields' texts
// to the core's handlers and shows what they leave — the drawing, the grid,
// "Мин.вес" and the error box. Every rule is the core's; nothing here
// decides one.
'use strict';

(() => {
    const byId = id => document.getElementById(id);
    const form = byId('Form1');
    const image = byId('Image1');
    const grid = byId('StringGrid1');
    const errorBox = byId('ErrorBox');
    const status = byId('Status');
    // The drawing area's logical size, the form's; the layout may show it
    // larger or smaller (a narrow screen scales it as a whole).
    const logicalSize = { width: image.width, height: image.height };

    // The font's ascent and descent above and below the baseline, as a
    // function of a text's canvas metrics: the metrics' own where the
    // browser gives them, else those of a line of the font as laid out (the
    // box of an inline text is its font's ascent and descent; a box of no
    // height on the baseline marks where that lies).
    function fontAscentDescent(font) {
        if ('fontBoundingBoxAscent' in TextMetrics.prototype) {
            // eslint-disable-next-line no-restricted-properties -- only where TextMetrics has them
            return metrics => ({ ascent: metrics.fontBoundingBoxAscent, descent: metrics.fontBoundingBoxDescent });
        }
        const holder = document.createElement('div');
        holder.style.cssText = 'position: absolute; left: 0; top: 0; visibility: hidden; white-space: nowrap';
        const line = document.createElement('span');
        line.style.cssText = `font: ${font}; line-height: normal`;
        const baseline = document.createElement('span');
        baseline.style.cssText = 'display: inline-block; width: 0; height: 0; vertical-align: baseline';
        line.append('0', baseline);
        holder.append(line);
        document.body.append(holder);
        const lineBox = line.getBoundingClientRect();
        const at = baseline.getBoundingClientRect().top;
        holder.remove();
        const laidOut = { ascent: at - lineBox.top, descent: lineBox.bottom - at };
        return () => laidOut;
    }

    // Text in the drawing area's font (the window's), for the core's canvas:
    // the box a text takes, and its glyphs painted into an image's words.
    function textPainter() {
        const scratch = document.createElement('canvas');
        const context = scratch.getContext('2d', { willReadFrequently: true });
        const style = getComputedStyle(image);
        const font = `${style.fontSize} ${style.fontFamily}`;
        // The box is measured on the font made 64 times larger: the browser
        // rounds a font's ascent and descent to the screen's pixels, so at
        // the text's own size they would move by a logical pixel with the
        // device ratio (and the number with them). Scaled back, each is
        // rounded to whole logical pixels, as the window's fonts round them.
        const scale = 64;
        const measuringFont = `${parseFloat(style.fontSize) * scale}px ${style.fontFamily}`;
        const fontBox = fontAscentDescent(measuringFont);
        // The font is read once, above, so a text's box is measured once:
        // a redraw paints each number again.
        const boxes = new Map();
        const metricsOf = text => {
            let box = boxes.get(text);
            if (box === undefined) {
                context.font = measuringFont;
                const metrics = context.measureText(text);
                const { ascent: fontAscent, descent: fontDescent } = fontBox(metrics);
                const ascent = Math.round(fontAscent / scale);
                box = {
                    width: Math.round(metrics.width / scale),
                    ascent,
                    height: ascent + Math.round(fontDescent / scale),
                };
                boxes.set(text, box);
            }
            return box;
        };
        return {
            measure: text => metricsOf(text),
            // x, y: the box's top-left corner in logical pixels; the glyphs
            // go onto the white box already in the image, clipped to it.
            paint(words, width, height, stride, ratio, x, y, text) {
                const size = metricsOf(text);
                const left = Math.floor(x * ratio);
                const top = Math.floor(y * ratio);
                const boxWidth = Math.max(1, Math.ceil((x + size.width) * ratio) - left);
                const boxHeight = Math.max(1, Math.ceil((y + size.height) * ratio) - top);
                // The scratch canvas only grows: a new size would allocate
                // its store afresh for every number a redraw paints.
                if (scratch.width < boxWidth || scratch.height < boxHeight) {
                    scratch.width = Math.max(scratch.width, boxWidth);
                    scratch.height = Math.max(scratch.height, boxHeight);
                }
                context.setTransform(1, 0, 0, 1, 0, 0);
                context.fillStyle = '#fff';
                context.fillRect(0, 0, boxWidth, boxHeight);
                context.setTransform(ratio, 0, 0, ratio, x * ratio - left, y * ratio - top);
                context.font = font;
                context.fillStyle = '#000';
                context.textBaseline = 'alphabetic';
                context.fillText(text, 0, size.ascent);
                context.setTransform(1, 0, 0, 1, 0, 0);
                const glyphs = context.getImageData(0, 0, boxWidth, boxHeight).data;
                for (let row = 0; row < boxHeight; ++row) {
                    const py = top + row;
                    if (py < 0 || py >= height)
                        continue;
                    for (let col = 0; col < boxWidth; ++col) {
                        const px = left + col;
                        if (px < 0 || px >= width)
                            continue;
                        const at = (row * boxWidth + col) * 4;
                        const rgb = (glyphs[at] << 16) | (glyphs[at + 1] << 8) | glyphs[at + 2];
                        if (rgb !== 0xffffff)
                            words[py * stride + px] = rgb;
                    }
                }
            },
        };
    }

    // Puts the text into a live region as a node of its own, so that a
    // screen reader reads a text equal to the one before again too.
    function announce(region, text) {
        const told = document.createElement('span');
        told.textContent = text;
        region.replaceChildren(told);
    }

    // The drawing area from the keyboard: a cursor that the arrows move by
    // one pixel, or by 10 with Shift, inside the area, and Space or Enter
    // pressing there as the mouse would (press(point) runs the handler). It
    // starts at the area's centre and follows the mouse's presses. It shows
    // only while the area has the focus from the keyboard: Tab, or a key
    // after a click; the focus that comes back to the area after the error
    // box or another window shows it as it was before.
    function keyboardCursor(press) {
        const layer = byId('Image1Cursor');
        const where = byId('Image1Where');
        let whereTimer = 0;
        const crosshair = layer.querySelector('.crosshair');
        const { width, height } = logicalSize;
        const at = { x: Math.floor(width / 2), y: Math.floor(height / 2) };
        let byMouse = false;
        // Centred on the pixel's centre, in the layer's pixels as laid out
        // (the drawing area's box, scaled as a whole on a narrow screen),
        // and placed again whenever that box changes size.
        const place = () => {
            const box = layer.getBoundingClientRect();
            crosshair.style.transform =
                `translate(${(at.x + 0.5) * box.width / width - 5.5}px, ${(at.y + 0.5) * box.height / height - 5.5}px)`;
        };
        new ResizeObserver(place).observe(layer);
        const show = shown => layer.classList.toggle('shown', shown);
        const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
        const inside = (value, size) => Math.min(Math.max(value, 0), size - 1);

        image.addEventListener('focus', () => show(!byMouse));
        image.addEventListener('blur', event => {
            // Only a focus that moves on to another control, or to nothing,
            // is left for good.
            const comesBack = !document.hasFocus() || errorBox.contains(event.relatedTarget);
            if (!comesBack)
                byMouse = false;
            show(false);
        });
        image.addEventListener('keydown', event => {
            // Keys with Ctrl, Alt or Meta stay the browser's (Alt+Left goes back).
            if (event.ctrlKey || event.altKey || event.metaKey)
                return;
            if (event.key in steps) {
                const [dx, dy] = steps[event.key];
                const step = event.shiftKey ? 10 : 1;
                at.x = inside(at.x + dx * step, width);
                at.y = inside(at.y + dy * step, height);
                place();
                // A screen reader hears where the cursor came to rest, not
                // every step of a held key, and again at an edge it stays at.
                clearTimeout(whereTimer);
                whereTimer = setTimeout(() => announce(where, `Курсор: ${at.x}, ${at.y}`), 200);
            } else if (event.key === ' ' || event.key === 'Enter') {
                // A held key places one vertex, as a held mouse button does.
                if (!event.repeat)
                    press({ ...at });
            } else {
                return;
            }
            event.preventDefault(); // no scrolling
            byMouse = false;
            // A press that opened the error box took the focus away.
            show(document.activeElement === image);
        });
        place();
        return {
            // A mouse press at (x, y) moves the cursor there and gives the area the focus.
            pressedAt(x, y) {
                at.x = inside(x, width);
                at.y = inside(y, height);
                place();
                if (document.activeElement !== image) {
                    byMouse = true;
                    image.focus({ preventScroll: true });
                }
            },
        };
    }

    // The rows of the grid to have in the page: the fixed ones, and those in
    // the box and a box's worth either side of it. count: all the rows;
    // fixed: the fixed ones among them; top: the first row scrolled to;
    // boxRows: as many as the box shows.
    function rowsNear({ count, fixed, top, boxRows }) {
        const first = Math.max(fixed, top - boxRows);
        const end = Math.min(count, top + 2 * boxRows + 1);
        return { first, end, wanted: row => row < fixed || (row >= first && row < end) };
    }

    // A row of the grid as the page shows it: the fixed column's cells as
    // headers, each cell's text as text, the row's place for a screen reader.
    function makeGridRow(session, row, fixedRows, fixedCols) {
        const tr = document.createElement('tr');
        tr.setAttribute('aria-rowindex', String(row + 1));
        tr.classList.toggle('fixed', row < fixedRows);
        for (let col = 0; col < session.gridColCount(); ++col) {
            const cell = document.createElement(col < fixedCols ? 'th' : 'td');
            cell.classList.toggle('fixed-col', col < fixedCols);
            cell.textContent = session.gridCell(col, row);
            tr.append(cell);
        }
        return tr;
    }

    // Brings the table's rows to `rows` (in order): drops the shown rows
    // not among them, keeps the others and makes the missing ones with
    // make(row) around them. shown: row number → its tr.
    function placeGridRows(table, shown, rows, wanted, make) {
        for (const [row, tr] of shown) {
            if (!wanted(row)) {
                tr.remove();
                shown.delete(row);
            }
        }
        let next = table.firstElementChild;
        for (const row of rows) {
            const kept = shown.get(row);
            if (kept) {
                next = kept.nextElementSibling;
                continue;
            }
            const tr = make(row);
            shown.set(row, tr);
            table.insertBefore(tr, next);
        }
    }

    // With the grid focused, the keys scroll it by whole rows at once: the
    // arrows by one, Page Up and Page Down by a box of rows, Home and End to
    // either end. scrolled() follows each scroll.
    function gridKeys(grid, rowHeight, fixedRows, rowCount, scrolled) {
        grid.addEventListener('keydown', event => {
            if (event.target !== grid || event.altKey || event.metaKey)
                return;
            const top = Math.floor(grid.scrollTop / rowHeight);
            const page = Math.max(1, Math.floor(grid.clientHeight / rowHeight) - fixedRows());
            const to = {
                ArrowUp: top - 1,
                ArrowDown: top + 1,
                PageUp: top - page,
                PageDown: top + page,
                Home: 0,
                End: rowCount(),
            }[event.key];
            if (to === undefined)
                return;
            event.preventDefault();
            grid.scrollTop = Math.max(0, to) * rowHeight;
            scrolled();
        });
    }

    // The grid shows the core's rows: the fixed row and column as headers,
    // each cell's text as text. Only the rows in the grid's box and a box's
    // worth either side of it are in the page, so a press lays out a few
    // dozen cells however long the grid; the rows' box is as tall as every
    // row, so the scroll bar measures the whole grid. The table tells a
    // screen reader the whole count and each row's place in it. follow()
    // brings it up to the core's changes.
    function gridView(grid, session, core) {
        const gridTable = grid.querySelector('table');
        const table = gridTable.tBodies[0];
        const rowsBox = grid.querySelector('.grid-rows');
        const rowHeight = Number(grid.dataset.rowHeight);
        const shownRows = new Map(); // row number → its tr
        let fixedRows = 0;
        let fixedCols = 0;
        // The fixed rows (FixedRows is 1, or 0 once dropped) stay at the top
        // of the table, where they stick; the rows near the box follow them.
        function showRows() {
            const count = session.gridRowCount();
            const fixed = Math.min(fixedRows, count);
            const top = Math.floor(grid.scrollTop / rowHeight);
            const { first, end, wanted } = rowsNear({ count, fixed, top, boxRows: Math.ceil(grid.clientHeight / rowHeight) });
            const rows = [...Array(fixed).keys(), ...Array.from({ length: Math.max(0, end - first) }, (_, i) => first + i)];
            placeGridRows(table, shownRows, rows, wanted, row => makeGridRow(session, row, fixedRows, fixedCols));
            gridTable.style.top = `${(first - fixed) * rowHeight}px`;
        }
        function fitRows() {
            if (fixedRows !== session.gridFixedRows() || fixedCols !== session.gridFixedCols()) {
                fixedRows = session.gridFixedRows();
                fixedCols = session.gridFixedCols();
                shownRows.forEach(tr => tr.remove());
                shownRows.clear();
            }
            const count = session.gridRowCount();
            gridTable.setAttribute('aria-rowcount', String(count));
            gridTable.setAttribute('aria-colcount', String(session.gridColCount()));
            rowsBox.style.height = `${count * rowHeight}px`;
            showRows();
        }
        function followGrid() {
            const changes = session.takeGridChanges();
            let resized = false;
            for (let i = 0; i < changes.size(); ++i) {
                const change = changes.get(i);
                if (change.kind === core.GridChangeKind.RowCount)
                    resized = true;
                else if (shownRows.has(change.row))
                    shownRows.get(change.row).cells[change.col].textContent = session.gridCell(change.col, change.row);
            }
            changes.delete();
            // A row the new count brings into view is made with its cells as they are now.
            if (resized)
                fitRows();
        }
        grid.addEventListener('scroll', showRows, { passive: true });
        gridKeys(grid, rowHeight, () => fixedRows, () => session.gridRowCount(), showRows);
        fitRows();
        return { follow: followGrid };
    }

    // The drawing at the screen's own density: the canvas's store has the
    // device's pixels of its box as laid out (the form's size, or scaled as
    // a whole on a narrow screen). It is drawn at the next
    // frame after schedule(); glyphs the text painter failed on go to
    // showError.
    function drawingView(session, core, showError) {
        let drawPending = false;
        // The core's version of the picture the canvas shows; 0: none, as
        // after the canvas was cleared.
        let shownVersion = 0;
        function draw() {
            drawPending = false;
            if (!session.drawn())
                return;
            const scale = image.getBoundingClientRect().width / logicalSize.width;
            const picture = session.pictureSince((window.devicePixelRatio || 1) * scale, shownVersion);
            let box = { x: picture.changedX, y: picture.changedY, width: picture.changedWidth, height: picture.changedHeight };
            // A canvas of a new size starts blank.
            if (image.width !== picture.width || image.height !== picture.height) {
                image.width = picture.width;
                image.height = picture.height;
                box = { x: 0, y: 0, width: picture.width, height: picture.height };
            }
            // Only the box that may differ from what the canvas shows is put.
            if (box.width > 0 && box.height > 0) {
                const bytes = new Uint8ClampedArray(core.HEAPU8.buffer, picture.bytes, picture.width * picture.height * 4);
                image.getContext('2d').putImageData(new ImageData(bytes, picture.width, picture.height), 0, 0,
                    box.x, box.y, box.width, box.height);
            }
            shownVersion = picture.version;
            image.classList.add('drawn');
            // What could be drawn is shown; the glyphs the text painter
            // failed on are reported.
            if (picture.error)
                showError(picture.error);
        }
        function scheduleDraw() {
            if (!drawPending) {
                drawPending = true;
                requestAnimationFrame(draw);
            }
        }
        // A change of the device ratio (a zoom, another screen) draws
        // everything again; a zoom also resizes the window in CSS pixels.
        function watchRatio() {
            matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
                watchRatio();
                scheduleDraw();
            }, { once: true });
        }
        watchRatio();
        window.addEventListener('resize', scheduleDraw);
        // A turn of the screen or another layout resizes the area's box.
        new ResizeObserver(scheduleDraw).observe(image);
        // A canvas whose context the browser lost comes back blank.
        image.addEventListener('contextrestored', () => {
            shownVersion = 0;
            scheduleDraw();
        });
        return { schedule: scheduleDraw };
    }

    // The modal error box: show(text) opens it, and a second error while it
    // is open joins the first. OK and Escape close it and give the focus
    // back at once: the box's close event comes a task later, after keys
    // already typed.
    function errorDialog() {
        const shown = byId('ErrorText');
        let focusBefore = null;
        let openings = 0;
        function show(text) {
            if (errorBox.open) {
                shown.textContent += `\n${text}`;
                return;
            }
            focusBefore = document.activeElement;
            shown.textContent = text;
            byId('ErrorTold').textContent = status.textContent;
            errorBox.showModal();
            // A focus that lands on OK in the task that shows the box can
            // reach a screen reader before the box does, which then says
            // nothing of it. So the box holds the focus until it has been
            // drawn; then OK takes it, and is said with its description.
            errorBox.focus();
            const opened = ++openings;
            requestAnimationFrame(() =>
                setTimeout(() => {
                    if (opened === openings && document.activeElement === errorBox)
                        byId('ErrorOk').focus();
                }));
        }
        function close(event) {
            event.preventDefault();
            errorBox.close();
            if (focusBefore && focusBefore !== document.body)
                focusBefore.focus();
            focusBefore = null;
        }
        errorBox.querySelector('form').addEventListener('submit', close);
        errorBox.addEventListener('cancel', close);
        return { show };
    }

    // Each press goes to its handler in the core, with the fields' texts;
    // report(outcome) shows what the handler left.
    function wirePresses(session, core, fields, report) {
        const cursor = keyboardCursor(at => report(session.image1MouseDown(at.x, at.y)));

        // Any button pressed on the drawing area places a vertex there.
        image.addEventListener('mousedown', event => {
            event.preventDefault(); // the middle button scrolls nothing; the cursor gives the focus
            const box = image.getBoundingClientRect();
            // The logical position, fractional at any density; the core says which pixel holds it.
            const x = core.pressPixel((event.clientX - box.left) * logicalSize.width / box.width);
            const y = core.pressPixel((event.clientY - box.top) * logicalSize.height / box.height);
            cursor.pressedAt(x, y);
            report(session.image1MouseDown(x, y));
        });
        image.addEventListener('contextmenu', event => event.preventDefault());
        image.addEventListener('auxclick', event => event.preventDefault());

        byId('Button1').addEventListener('click', () =>
            report(session.button1Click(fields.Edit2.value, fields.Edit3.value, fields.Edit1.value)));
        byId('Button2').addEventListener('click', () => report(session.button2Click()));
        byId('Button3').addEventListener('click', () => report(session.button3Click()));
    }

    function start(core) {
        if (!(core.HEAPU8 instanceof Uint8Array))
            throw new Error('the module does not export HEAPU8, its heap as bytes');
        const session = new core.PageSession(image.width, image.height, Number(grid.dataset.colCount),
            Number(grid.dataset.rowCount));
        // The separator follows the browser's language; ?lang= names another.
        const asked = new URLSearchParams(location.search).get('lang');
        session.followLanguage(asked ?? navigator.language ?? '');

        const fields = Object.fromEntries(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(id => [id, byId(id)]));
        const errors = errorDialog();
        const rows = gridView(grid, session, core);
        const drawing = drawingView(session, core, errors.show);
        // What a handler left: the grid's rows, the drawing, "Мин.вес", the
        // core's sentence in the status line (a polite live region) and
        // the error, if any.
        wirePresses(session, core, fields, outcome => {
            rows.follow();
            drawing.schedule();
            if (outcome.totalShown)
                fields.Edit4.value = outcome.total;
            announce(status, outcome.told);
            if (outcome.failed)
                errors.show(outcome.error);
        });

        // Tests and tools read the core's state through this.
        window.spantree = { session, core };
        form.inert = false;
        byId(form.querySelector('input, button, [tabindex]').id).focus();
        document.documentElement.dataset.ready = 'true';
        performance.mark('spantree-ready'); // for tools/web-bench
    }

    // A page that cannot start says why in the window's place (startfailure.js):
    // a browser older than the page has said so already.
    if (!byId('StartFailure').hidden)
        return;
    if (typeof WebAssembly !== 'object') {
        window.spantreeCannotStart('wasm');
        return;
    }
    try {
        SpanTreeModule({ spantreeText: null })
            .then(core => {
                core.spantreeText = textPainter();
                start(core);
            })
            .catch(error => window.spantreeCannotStart('error', error));
    } catch (error) {
        window.spantreeCannotStart('error', error);
    }
})();
