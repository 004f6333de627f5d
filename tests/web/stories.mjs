// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Random user stories in the scenario language, from a seed: presses in and
// around the drawing area with every button and modifier, sometimes more
// vertices than the store holds, edges typed with good and bad vertex
// numbers and weights, the three buttons in any order, text typed into
// Edit4, the separator switched, and "show" and "pixel" lines to read the
// result.

// A small seeded generator (mulberry32): the same seed gives the same
// stories on every machine and node version.
export function seededRandom(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const random = {
        next,
        // A whole number from low to high, both included.
        between: (low, high) => low + Math.floor(next() * (high - low + 1)),
        chance: probability => next() < probability,
        pick: items => items[Math.floor(next() * items.length)],
        digits: count => Array.from({ length: count }, () => random.between(0, 9)).join(''),
    };
    return random;
}

// The drawing area, in its own pixels.
const AREA = { width: 705, height: 481 };

// Where a press lands: mostly inside the area, some in the band around it
// (the window's margin, the labels to its right, below its bottom edge),
// a few far outside the picture.
function pressPoint(random) {
    const where = random.next();
    if (where < 0.8)
        return [random.between(0, AREA.width - 1), random.between(0, AREA.height - 1)];
    if (where < 0.95)
        return [random.between(-24, AREA.width + 55), random.between(-16, AREA.height + 30)];
    const far = random.pick([100000000, -100000000, 2147483647, -2147483648, 40000, -40000]);
    return random.chance(0.5) ? [far, random.between(0, AREA.height - 1)] : [random.between(0, AREA.width - 1), far];
}

function pressLine(random) {
    const [x, y] = pressPoint(random);
    const words = ['click', x, y];
    if (random.chance(0.4))
        words.push(random.pick(['left', 'right', 'middle']));
    for (const modifier of ['shift', 'ctrl', 'alt'])
        if (random.chance(0.15))
            words.push(modifier);
    return words.join(' ');
}

// Characters that look like digits but are not ASCII ones: Arabic-Indic,
// fullwidth, Devanagari, superscript.
const FOREIGN_DIGITS = ['\u0661', '\u0662', '\uff11', '\uff15', '\u0967', '\u00b2', '\u2075'];
const MARKUP = ['<b>1</b>', '&amp;', '<script>x</script>', '&#49;', '<i>', '"2"', "'3'"];

function foreignDigits(random, length) {
    return Array.from({ length }, () => random.pick(FOREIGN_DIGITS)).join('');
}

function blanks(random, text) {
    const where = random.between(0, 3);
    const lead = where & 1 ? ' '.repeat(random.between(1, 3)) : '';
    const trail = where & 2 ? ' '.repeat(random.between(1, 2)) : '';
    return lead + text + trail;
}

function sign(random) {
    return random.pick(['', '', '+', '-']);
}

// A vertex number's text: usually a placed vertex, sometimes one beyond the
// count, zero or negative, and every way the integer conversion can be
// written or miswritten.
function vertexText(random, count) {
    const placed = String(random.between(1, Math.max(1, count)));
    const kind = random.next();
    if (kind < 0.6)
        return placed;
    return random.pick([
        () => String(count + random.between(1, 3)),
        () => random.pick(['0', '-1', '-0', '+0']),
        () => blanks(random, sign(random) + placed),
        () => sign(random) + random.pick(['$', 'x', 'X', '0x', '0X']) + Number(placed).toString(16),
        () => random.pick(['$FFFFFFFF', '$80000000', '0x7FFFFFFF', '$100000000', '0x', '$', '$G']),
        () => random.pick(['2147483647', '2147483648', '-2147483648', '-2147483649', '99999999999']),
        () => '0'.repeat(random.between(1, 40)) + placed,
        () => (random.chance(0.3) ? random.digits(random.between(100, 300)) : random.digits(random.between(11, 30))),
        () => foreignDigits(random, random.between(1, 3)),
        () => random.pick(MARKUP),
        () => random.pick(['', ' ', '1.0', '1,0', '1e1', '1 2', '++1', '--1', 'one']),
    ])();
}

// A long run of digits, now and then hundreds of them: a whole number, a
// tiny fraction, or a long whole part and fraction.
function longDigits(random, separator) {
    const length = random.chance(0.25) ? random.between(100, 400) : random.between(20, 60);
    return random.pick([
        () => random.digits(length),
        () => `0${separator}${'0'.repeat(length)}${random.between(1, 9)}`,
        () => `${random.digits(random.between(1, 30))}${separator}${random.digits(length)}`,
    ])();
}

// A weight's text: plain numbers with either separator (only one is right
// for the moment), signs, blanks, exponents, hexadecimal, values beyond a
// double and beyond the extended range, long digit strings, non-ASCII
// digits and markup.
function weightText(random) {
    const separator = random.pick(['.', ',']);
    const kind = random.next();
    if (kind < 0.45)
        return String(random.between(1, 99));
    return random.pick([
        () => `${random.between(0, 999)}${separator}${random.digits(random.between(1, 6))}`,
        () => blanks(random, sign(random) + random.between(0, 50)),
        () => `${sign(random)}${random.between(1, 9)}${random.pick(['e', 'E'])}${sign(random)}${random.between(0, 30)}`,
        () => `${random.between(1, 9)}${separator}${random.digits(2)}e${random.pick(['308', '309', '-308', '-320', '-324'])}`,
        () => random.pick(['1e400', '-1e400', '1e-400', '1e4932', '1e4933', '1e-4950', '1e99999', '1.8e308']),
        () => random.pick(['0x10', '$10', '0X1F', 'x1']),
        () => longDigits(random, separator),
        () => foreignDigits(random, random.between(1, 3)),
        () => `1${separator}${foreignDigits(random, 1)}`,
        () => random.pick(MARKUP),
        () => random.pick(['', ' ', '-', '+', '.', ',', 'e5', '1e', '1e+', '1.5.5', '1,5,5', 'inf', 'NaN', '1 5', '٫5']),
        () => random.pick(['0', '-0', '0.0', '0,0', '-5', '-0.5']),
    ])();
}

// A pixel worth reading: near a placed vertex (its circle, its number), on
// the way between two vertices, anywhere in the area, or just off its edges.
function pixelLine(random, points) {
    const kind = random.next();
    let x;
    let y;
    if (points.length > 0 && kind < 0.4) {
        const [px, py] = random.pick(points);
        x = px + random.between(-21, 6);
        y = py + random.between(-11, 6);
    } else if (points.length > 1 && kind < 0.7) {
        const [ax, ay] = random.pick(points);
        const [bx, by] = random.pick(points);
        const t = random.next();
        x = Math.round(ax + (bx - ax) * t);
        y = Math.round(ay + (by - ay) * t);
    } else if (kind < 0.9) {
        x = random.between(0, AREA.width - 1);
        y = random.between(0, AREA.height - 1);
    } else {
        x = random.pick([-1, 0, AREA.width - 1, AREA.width]);
        y = random.pick([-1, 0, AREA.height - 1, AREA.height]);
    }
    return `pixel ${x} ${y}`;
}

// One story as its lines. Most are short; one in twelve places more than
// the 100 vertices the store holds.
export function makeStory(random) {
    const lines = [];
    const points = [];
    const many = random.chance(1 / 12);
    const vertices = many ? random.between(101, 115) : random.between(0, 12);
    const actions = many ? random.between(15, 30) : random.between(3, 25);
    let count = 0;
    const place = () => {
        const line = pressLine(random);
        lines.push(line);
        const [, x, y] = line.split(' ').map(Number);
        if (x >= 0 && x < AREA.width && y >= 0 && y < AREA.height) {
            points.push([x, y]);
            count = Math.min(count + 1, 100);
        }
    };
    if (random.chance(0.3))
        lines.push(`separator ${random.pick([',', '.'])}`);
    // Presses placed first or scattered among the other actions.
    const upFront = random.between(0, vertices);
    for (let i = 0; i < upFront; ++i)
        place();
    let left = vertices - upFront;
    for (let i = 0; i < actions; ++i) {
        const kind = random.next();
        if (left > 0 && kind < 0.2) {
            place();
            --left;
        } else if (kind < 0.55) {
            const fields = [
                ['Edit2', vertexText(random, count)],
                ['Edit3', vertexText(random, count)],
                ['Edit1', weightText(random)],
            ];
            // Usually all three and "Ввод"; sometimes a field is left as it was.
            for (const [field, text] of fields)
                if (random.chance(0.9))
                    lines.push(`text ${field} ${text}`);
            lines.push('press Button1');
        } else if (kind < 0.68) {
            lines.push(`press ${random.pick(['Button1', 'Button2', 'Button3'])}`);
        } else if (kind < 0.76) {
            lines.push('press Button2');
            for (let n = random.between(1, 6); n > 0; --n)
                lines.push('press Button3');
        } else if (kind < 0.8) {
            lines.push(`text Edit4 ${random.pick([weightText(random), 'total', ''])}`);
        } else if (kind < 0.83) {
            lines.push(`separator ${random.pick([',', '.'])}`);
        } else if (kind < 0.9) {
            lines.push('show');
        } else {
            lines.push(pixelLine(random, points));
        }
    }
    for (; left > 0; --left)
        place();
    // Every story ends by reading the state and a few pixels.
    lines.push('show');
    for (let n = random.between(2, 8); n > 0; --n)
        lines.push(pixelLine(random, points));
    return lines;
}

// The stories of a seed, in order.
export function makeStories(seed, count) {
    const random = seededRandom(seed);
    return Array.from({ length: count }, () => makeStory(random));
}
