// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Reads the window's form description (the .ui file) into what the page is
// laid out from: the title, the font, the client area, and each control's
// kind, position, size, caption, accessible name, buddy and grid settings,
// with the tab order.

// A small reader for the plain XML of a .ui file: elements, attributes and
// text; no DTD, no processing instructions beyond the declaration.
function parseXml(text) {
    const root = { name: '#root', attributes: {}, children: [], text: '' };
    const stack = [root];
    const token = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<\/([\w:.-]+)\s*>|<([\w:.-]+)((?:\s+[\w:.-]+\s*=\s*"[^"]*")*)\s*(\/?)>|([^<]+)/g;
    let match;
    while ((match = token.exec(text)) !== null) {
        const [, closing, opening, attributeText, selfClosing, characters] = match;
        const top = stack[stack.length - 1];
        if (closing) {
            if (top.name !== closing)
                throw new Error(`form description: </${closing}> closes <${top.name}>`);
            stack.pop();
        } else if (opening) {
            const element = { name: opening, attributes: {}, children: [], text: '' };
            for (const [, key, value] of attributeText.matchAll(/([\w:.-]+)\s*=\s*"([^"]*)"/g))
                element.attributes[key] = unescape(value);
            top.children.push(element);
            if (!selfClosing)
                stack.push(element);
        } else if (characters) {
            top.text += unescape(characters);
        }
    }
    if (stack.length !== 1)
        throw new Error(`form description: <${stack[stack.length - 1].name}> is not closed`);
    return root;
}

function unescape(text) {
    return text.replace(/&(lt|gt|amp|quot|apos|#\d+|#x[0-9a-fA-F]+);/g, (_, entity) => {
        const named = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };
        if (entity in named)
            return named[entity];
        return String.fromCodePoint(entity[1] === 'x' ? parseInt(entity.slice(2), 16) : parseInt(entity.slice(1), 10));
    });
}

const child = (element, name) => element.children.find(c => c.name === name);
const children = (element, name) => element.children.filter(c => c.name === name);

function property(widget, name) {
    const found = children(widget, 'property').find(p => p.attributes.name === name);
    return found ? found.children[0] : undefined;
}

const textOf = (element, name) => (element && child(element, name) ? child(element, name).text.trim() : undefined);

function rect(widget) {
    const value = property(widget, 'geometry');
    if (!value)
        throw new Error(`form description: ${widget.attributes.name} has no geometry`);
    const number = name => Number(textOf(value, name));
    return { x: number('x'), y: number('y'), width: number('width'), height: number('height') };
}

function widgetsIn(element) {
    return element.children.flatMap(c => (c.name === 'widget' ? [c] : widgetsIn(c)));
}

export function readForm(text) {
    const ui = child(parseXml(text), 'ui');
    const form = child(ui, 'widget');
    const fontValue = property(form, 'font');
    const clientArea = allBelow(form).find(w => w.attributes.name === 'ClientArea');
    const controls = widgetsIn(clientArea).map(widget => {
        const control = { kind: widget.attributes.class, name: widget.attributes.name, ...rect(widget) };
        const text = property(widget, 'text');
        if (text)
            control.caption = text.text;
        // The name a screen reader gives the control, where the form sets one.
        const accessibleName = property(widget, 'accessibleName');
        if (accessibleName)
            control.accessibleName = accessibleName.text.trim();
        const buddy = property(widget, 'buddy');
        if (buddy)
            control.buddy = buddy.text.trim();
        for (const setting of ['ColCount', 'RowCount', 'DefaultColWidth', 'DefaultRowHeight']) {
            const value = property(widget, setting);
            if (value)
                control[setting] = Number(value.text);
        }
        return control;
    });
    return {
        title: property(form, 'windowTitle').text,
        font: { family: textOf(fontValue, 'family'), pointSize: Number(textOf(fontValue, 'pointsize')) },
        client: rect(clientArea),
        controls,
        tabOrder: children(child(ui, 'tabstops'), 'tabstop').map(t => t.text.trim()),
    };
}

function allBelow(widget) {
    return widgetsIn(widget).flatMap(w => [w, ...allBelow(w)]);
}
