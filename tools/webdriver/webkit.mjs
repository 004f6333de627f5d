// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Opens the page in WebKitGTK: Debian's WebKitWebDriver drives its
// MiniBrowser over W3C WebDriver, through selenium-webdriver. The browser
// and tab it gives offer the part of puppeteer's Browser and Page that the
// page's runners use, so the scenario player and the tests drive either the
// same way; presses and keys are real W3C input actions.
// The browser needs a display: DISPLAY, as tools/xsession.sh starts one.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';

import { Builder, By, Key } from 'selenium-webdriver';

const driverPath = '/usr/bin/WebKitWebDriver';

// MiniBrowser lies in the library's folder for the machine's architecture
// (/usr/lib/<triplet>/webkit2gtk-4.1/); dpkg knows which package of which
// architecture holds it, so the path is asked for, not guessed.
function browserPath() {
    const dpkg = (...args) => execFileSync('dpkg', args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    let architecture;
    let owners = '';
    try {
        architecture = dpkg('--print-architecture').trim();
        owners = dpkg('-S', '*/webkit2gtk-4.1/MiniBrowser');
    } catch {
        // no dpkg, or no package holds it
    }
    // "libwebkit2gtk-4.1-0:arm64: /usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    const paths = owners.split('\n').map(line => line.match(/^[^:]+(?::([^:]+))?: (\/.*)$/)).filter(Boolean);
    const own = paths.find(([, arch]) => arch === architecture) ?? paths.find(([, arch]) => arch === undefined);
    if (!own || !existsSync(own[2]))
        throw new Error(`no MiniBrowser for ${architecture ?? 'this machine'}: tools/packages.sh installs it (webkit2gtk-driver)`);
    return own[2];
}

// The driver runs in a process group of its own, with the browser it starts.
// A watcher reads a pipe from this process and ends the group when the pipe
// closes, as it does however this process ends, a kill included, and needs
// no exit or signal listener of its own.
function spawnGroup(path, args, env) {
    const leader = spawn(path, args, { env, detached: true, stdio: ['ignore', 'ignore', 'inherit'] });
    const watcher = spawn('/bin/sh', ['-c', 'read -r _; kill -TERM "-$0" 2>/dev/null', String(leader.pid)], {
        stdio: ['pipe', 'ignore', 'ignore'],
    });
    watcher.unref();
    watcher.stdin.unref();
    return {
        process: leader,
        // The watcher ends the group at once.
        stop: () => watcher.stdin.end(),
    };
}

// puppeteer's key names, as the tests and the player use them.
const keys = {
    Alt: Key.ALT,
    ArrowDown: Key.ARROW_DOWN,
    ArrowLeft: Key.ARROW_LEFT,
    ArrowRight: Key.ARROW_RIGHT,
    ArrowUp: Key.ARROW_UP,
    Backspace: Key.BACK_SPACE,
    Control: Key.CONTROL,
    // WebDriver's RETURN is the main Enter key, its ENTER the keypad's.
    Enter: Key.RETURN,
    Escape: Key.ESCAPE,
    NumpadEnter: Key.ENTER,
    Shift: Key.SHIFT,
    Space: ' ',
    Tab: Key.TAB,
};
const keyOf = name => {
    if (name in keys)
        return keys[name];
    if ([...name].length === 1)
        return name;
    throw new Error(`no WebDriver key for ${name}`);
};
const mouseButtons = { left: 0, middle: 1, right: 2 };

// A free port on the loopback address for the driver to listen on.
function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Waits until the driver answers on its port; fails if it ends first or
// gives no answer within 20 s.
async function driverReady(url, driver) {
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline) {
        if (driver.exitCode !== null)
            throw new Error(`${driverPath} ended with ${driver.exitCode}`);
        try {
            if ((await fetch(`${url}/status`)).ok)
                return;
        } catch {
            // not listening yet
        }
        await new Promise(done => setTimeout(done, 50));
    }
    throw new Error(`${driverPath} gave no answer within 20 s`);
}

// ratio: the device pixel ratio, through GDK_SCALE (whole numbers only).
export async function launchWebKit({ ratio = 1 } = {}) {
    if (!process.env.DISPLAY)
        throw new Error('WebKitGTK needs a display: run it on one, e.g. through tools/on-screen');
    if (!existsSync(driverPath))
        throw new Error(`${driverPath} is missing: tools/packages.sh installs it (webkit2gtk-driver)`);
    const binary = browserPath();
    if (!Number.isInteger(ratio) || ratio < 1)
        throw new Error(`WebKitGTK takes whole device pixel ratios, not ${ratio}`);
    const port = await freePort();
    const url = `http://127.0.0.1:${port}`;
    const server = spawnGroup(driverPath, [`--port=${port}`],
        { ...process.env, GDK_SCALE: String(ratio), GDK_DPI_SCALE: '1' });
    try {
        await driverReady(url, server.process);
        const driver = await new Builder()
            .usingServer(url)
            .withCapabilities({
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': { binary, args: ['--automation'] },
            })
            .build();
        return new WebKitBrowser(driver, server, ratio);
    } catch (error) {
        server.stop();
        throw error;
    }
}

class WebKitBrowser {
    constructor(driver, server, ratio) {
        this.driver = driver;
        this.server = server;
        this.ratio = ratio;
        this.idle = []; // windows of closed tabs, kept for the next tabs
        this.current = null;
        // WebKitGTK 2.50's driver reports the release of any mouse button as
        // the left one's, so after a right or middle press every later key
        // of the session carries that button as held, and GTK then gives
        // each key its unshifted character and none for a character off the
        // keyboard. From then on text goes in as an input method commits it.
        this.buttonHeld = false;
    }

    protocol = 'webdriver';

    // The browser's version, e.g. "2.50.6".
    async version() {
        return (await this.driver.getCapabilities()).get('browserVersion');
    }

    // Each tab is a window of its own, so that each draws its frames. A
    // closed tab's window stays open, blank, for the next one: the session
    // lasts while a window does, and a new window takes seconds to open.
    async newPage() {
        if (this.current === null)
            this.current = await this.driver.getWindowHandle(); // the first, blank one
        else if (this.idle.length > 0)
            await this.use(this.idle.pop());
        else {
            await this.driver.switchTo().newWindow('window');
            this.current = await this.driver.getWindowHandle();
        }
        // No key or button held by the tab before.
        await this.driver.actions().clear();
        return new WebKitPage(this, this.current);
    }

    // Commands go to the window of `handle` from here on.
    async use(handle) {
        if (this.current === handle)
            return;
        await this.driver.switchTo().window(handle);
        this.current = handle;
    }

    async close() {
        try {
            await this.driver.quit();
        } finally {
            this.server.stop();
        }
    }
}

class WebKitPage {
    constructor(browser, handle) {
        this.owner = browser;
        this.handle = handle;
        this.driver = browser.driver;
        this.address = 'about:blank';
        this.viewport = null; // known once set
        this.mouse = new Mouse(this);
        this.keyboard = new Keyboard(this);
    }

    browser() {
        return this.owner;
    }

    url() {
        return this.address;
    }

    // A command on this tab's window, once the input queued before it is given.
    async on(command) {
        await this.owner.use(this.handle);
        if (this.queued) {
            const actions = this.queued;
            this.queued = null;
            await actions.perform();
        }
        return command(this.driver);
    }

    // Queues input actions, one after the other, to be given in one go
    // before the next command: a run of keys costs one request. The
    // pointer's place and the keys held stay from one go to the next.
    input(build) {
        this.queued = build(this.queued ?? this.driver.actions());
    }

    async goto(url) {
        await this.on(driver => driver.get(url));
        this.address = await this.on(driver => driver.getCurrentUrl());
    }

    title() {
        return this.on(driver => driver.getTitle());
    }

    // Runs a function (or the source of one) in the page with JSON-able
    // arguments, waits for its promise and gives back its value or throws
    // what it threw.
    async evaluate(fn, ...args) {
        const script = `const done = arguments[arguments.length - 1];
            const args = Array.prototype.slice.call(arguments, 0, -1);
            Promise.resolve().then(() => (${fn}).apply(null, args)).then(
                value => done({ value: value === undefined ? null : value }),
                error => done({ error: String(error && error.stack ? error.stack : error) }));`;
        const { value, error } = await this.on(driver => driver.executeAsyncScript(script, ...args));
        if (error !== undefined)
            throw new Error(error);
        return value;
    }

    $eval(selector, fn, ...args) {
        return this.evaluate(
            `(selector, ...args) => {
                const element = document.querySelector(selector);
                if (!element)
                    throw new Error('no element matches ' + selector);
                return (${fn})(element, ...args);
            }`,
            selector, ...args);
    }

    // An element, for its picture as the screen shows it. The driver's own
    // picture of an element is blacked out over the height of the browser's
    // tool bar: the element is cut out of the viewport's picture instead, by
    // the page's canvas.
    async $(selector) {
        await this.on(driver => driver.findElement(By.css(selector)));
        return {
            screenshot: async ({ path }) => {
                const viewport = await this.on(driver => driver.takeScreenshot());
                const picture = await this.evaluate(async (viewport, selector) => {
                    const bytes = Uint8Array.from(atob(viewport), c => c.charCodeAt(0));
                    const shot = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
                    const box = document.querySelector(selector).getBoundingClientRect();
                    const scale = shot.width / innerWidth;
                    const canvas = document.createElement('canvas');
                    canvas.width = Math.round(box.width * scale);
                    canvas.height = Math.round(box.height * scale);
                    canvas.getContext('2d').drawImage(shot, box.left * scale, box.top * scale, canvas.width, canvas.height,
                        0, 0, canvas.width, canvas.height);
                    return canvas.toDataURL('image/png').split(',')[1];
                }, viewport, selector);
                writeFileSync(path, Buffer.from(picture, 'base64'));
            },
            dispose: async () => {},
        };
    }

    // Polls the function in the page until it gives a true value, for up to 30 s.
    async waitForFunction(fn, options = {}, ...args) {
        const deadline = Date.now() + (options.timeout ?? 30000);
        for (;;) {
            const value = await this.evaluate(fn, ...args);
            if (value)
                return value;
            if (Date.now() > deadline)
                throw new Error(`waited 30 s in vain for ${fn}`);
            await new Promise(done => setTimeout(done, 20));
        }
    }

    // A press in the middle of the element, as puppeteer's click gives it.
    async click(selector) {
        const box = await this.$eval(selector, element => element.getBoundingClientRect().toJSON());
        await this.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }

    // The window's size is set so that its inner part, the page's viewport,
    // is width × height, or as near as the window may come (its toolbar sets
    // a least width); the viewport kept is the one the page has. The device
    // pixel ratio is the browser's own, set when it starts.
    async setViewport({ width, height, deviceScaleFactor = 1 }) {
        if (deviceScaleFactor !== this.owner.ratio)
            throw new Error(`this WebKit runs at ratio ${this.owner.ratio}; launch it at ${deviceScaleFactor}`);
        this.viewport = await this.on(async driver => {
            const window = driver.manage().window();
            const before = { window: await window.getRect(), viewport: await viewportOf(driver) };
            // The driver answers once the window has its size, but the page
            // takes it a moment later: until then innerWidth and innerHeight
            // still give the old one, from which the toolbar's size would
            // come out wrong. A window of another size has a viewport of
            // another size, so the page's is awaited until it moves.
            const first = await window.setRect({ width, height });
            const viewport = sameSize(first, before.window) ? before.viewport
                : await settledViewport(driver, seen => !sameSize(seen, before.viewport),
                    `other than the ${sizeText(before.viewport)} of the window at ${sizeText(before.window)}`);
            if (sameSize(viewport, { width, height }))
                return viewport;
            const toolbar = { width: first.width - viewport.width, height: first.height - viewport.height };
            const second = await window.setRect({ width: width + toolbar.width, height: height + toolbar.height });
            const expected = { width: second.width - toolbar.width, height: second.height - toolbar.height };
            return settledViewport(driver, seen => sameSize(seen, expected),
                `${sizeText(expected)}, the window's ${sizeText(second)} less the toolbar`);
        });
    }

    bringToFront() {
        return this.on(() => {});
    }

    async close() {
        await this.goto('about:blank');
        this.owner.idle.push(this.handle);
    }
}

const sameSize = (a, b) => a.width === b.width && a.height === b.height;
const sizeText = ({ width, height }) => `${width} × ${height}`;

async function viewportOf(driver) {
    const [width, height] = await driver.executeScript('return [innerWidth, innerHeight]');
    return { width, height };
}

// The page's viewport once `settled` holds for it (`what` says what it must
// be), asked for every 20 ms; after 30 s the error tells the last one seen.
async function settledViewport(driver, settled, what) {
    const deadline = Date.now() + 30000;
    for (;;) {
        const seen = await viewportOf(driver);
        if (settled(seen))
            return seen;
        if (Date.now() > deadline)
            throw new Error(`the page's viewport stayed ${sizeText(seen)} for 30 s, not ${what}`);
        await new Promise(done => setTimeout(done, 20));
    }
}

class Mouse {
    constructor(page) {
        this.page = page;
    }

    // WebDriver takes whole CSS pixels, inside the viewport: a point
    // outside it is off the window, where the page sees no press at all.
    move(x, y) {
        const { width, height } = this.page.viewport ?? { width: Infinity, height: Infinity };
        this.outside = !(x >= 0 && y >= 0 && x < width && y < height);
        if (!this.outside)
            this.page.input(actions => actions.move({ x: Math.floor(x), y: Math.floor(y), duration: 0 }));
    }

    down({ button = 'left' } = {}) {
        if (this.outside)
            return;
        this.page.input(actions => actions.press(mouseButtons[button]));
        this.page.owner.buttonHeld ||= button !== 'left';
    }

    up({ button = 'left' } = {}) {
        if (!this.outside)
            this.page.input(actions => actions.release(mouseButtons[button]));
    }

    click(x, y, { button = 'left' } = {}) {
        this.move(x, y);
        this.down({ button });
        this.up({ button });
    }
}

class Keyboard {
    constructor(page) {
        this.page = page;
    }

    down(name) {
        this.page.input(actions => actions.keyDown(keyOf(name)));
    }

    up(name) {
        this.page.input(actions => actions.keyUp(keyOf(name)));
    }

    press(name) {
        const key = keyOf(name);
        this.page.input(actions => actions.keyDown(key).keyUp(key));
    }

    // Key by key, each character down and up; once the driver holds a
    // button for good, as an input method's commit into the focused field.
    async type(text) {
        if (!this.page.owner.buttonHeld)
            this.page.input(actions => actions.sendKeys(...[...text]));
        else
            await this.page.evaluate(text => document.execCommand('insertText', false, text), text);
    }
}
