import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createInterface} from 'node:readline';
import {setTimeout as sleep} from 'node:timers/promises';
import {fileURLToPath} from 'node:url';
import {Chromium} from './chromium.mjs';

const build = fileURLToPath(new URL('../../build/', import.meta.url));
const patience = 60000;
const authorKey = 'testing';
const ways = {Left: {x: -1, y: 0}, Right: {x: 1, y: 0}, Up: {x: 0, y: -1}, Down: {x: 0, y: 1}};
const thumbReach = 40;

export const computer = {width: 1280, height: 720, deviceScaleFactor: 1, mobile: false};
export const phone = {width: 844, height: 390, deviceScaleFactor: 2, mobile: true};

// Every player's test is given these: one that goes on for longer than five minutes has stuck, and fails.
export const playing = {timeout: 5 * 60000};

// Runs in the page before its own scripts, and counts what a player would hear.
function listenIn() {
  window.heard = {effects: 0, tracks: 0};
  const {start} = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function () {
    ++heard[this.buffer.duration > 20 ? 'tracks' : 'effects'];
    start.call(this);
  };
}

// Somebody at a browser, with a server to themselves.
export class Player {
  errors = [];
  requests = [];
  bytes = 0;

  static async arrive(test, device) {
    const scratch = mkdtempSync(join(tmpdir(), 'vandrel-'));
    const flags = ['--listen', '127.0.0.1:0', '--data', join(scratch, 'data'), '--now', '2026-06-01T12:00:00Z'];
    const server = spawn(join(build, 'vandrel-server'), flags, {
      stdio: ['ignore', 'pipe', 'inherit'],
      env: {...process.env, VANDREL_AUTHOR_KEY: authorKey},
    });
    const serverGone = once(server, 'exit').catch(() => {});
    let browser;
    // Whatever happens from here on, the server and the browser go when the test does.
    test.after(async () => {
      server.kill();
      const stubborn = setTimeout(() => server.kill('SIGKILL'), 10000);
      await Promise.all([serverGone, browser?.close()]);
      clearTimeout(stubborn);
      rmSync(scratch, {recursive: true, maxRetries: 10});
    });
    const greeting = await Promise.race([
      once(createInterface(server.stdout), 'line').then(([line]) => line),
      once(server, 'exit').then(([code, signal]) => {
        throw new Error(`the server ended before it listened, ${signal ? `by ${signal}` : `with status ${code}`}`);
      }),
    ]);
    browser = await Chromium.launch(join(scratch, 'profile'));
    const player = Object.assign(new Player(), {browser, url: greeting.match(/http:\S+/)[0]});
    await player.#watch();
    await player.use(device);
    return player;
  }

  async use(device) {
    this.device = device;
    await this.browser.send('Emulation.setDeviceMetricsOverride', device);
    await this.browser.send('Emulation.setTouchEmulationEnabled', {enabled: device.mobile, maxTouchPoints: 5});
  }

  // Puts a level in the place of one of the world's, as the editor does.
  async storeLevel(area, levelnumber, string) {
    const {status} = await fetch(`${this.url}/duzivevor/appsupport/vandrel/levelsaver.php`, {
      method: 'POST',
      headers: {Authorization: `Bearer ${authorKey}`},
      body: new URLSearchParams({area, levelnumber, string}),
    });
    if (status !== 200) throw new Error(`the level was refused with status ${status}`);
  }

  async visit() {
    await Promise.all([once(this.browser, 'Page.loadEventFired'), this.browser.send('Page.navigate', {url: this.url})]);
  }

  async until(what, check) {
    for (const end = Date.now() + patience; Date.now() < end; await sleep(50)) {
      const found = await check();
      if (found) return found;
    }
    await this.screenshot('stuck');
    throw new Error(`waited in vain for ${what} in ${await this.scene()}\n${this.errors.join('\n')}`);
  }

  scene() {
    return this.browser.run(() => window.vandrel?.scene());
  }

  reach(scene) {
    return this.until(scene, async () => await this.scene() === scene);
  }

  sent(script) {
    return this.requests.filter(({url}) => url.includes(script));
  }

  // A node of the scene, with its middle in the page's units; null when there is none.
  async node(path) {
    const node = await this.browser.run(path => window.vandrel?.node(path), path);
    return node && {...node, x: node.x / this.device.deviceScaleFactor, y: node.y / this.device.deviceScaleFactor};
  }

  // Waits for a node to show and come to rest.
  find(path) {
    return this.until(path, async () => {
      const before = await this.node(path);
      await sleep(150);
      const now = await this.node(path);
      return before && now && Math.hypot(before.x - now.x, before.y - now.y) < 3 && now;
    });
  }

  // Presses a button until something follows, since a window takes no presses while it is still coming in.
  async choose(path, followed) {
    await this.find(path);
    await this.until(`${path} to answer`, async () => {
      if (await followed()) return true;
      const button = await this.node(path);
      if (button) await this.press(button);
      await sleep(300);
    });
  }

  // Clicks or taps a place.
  async press({x, y}) {
    if (this.device.mobile) {
      await this.touch({x, y});
      return this.touch();
    }
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.browser.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  }

  // Puts fingers down; with none, lifts them all.
  touch(...fingers) {
    const touchPoints = fingers.map(({x, y}, id) => ({x, y, id}));
    return this.browser.send('Input.dispatchTouchEvent', {type: fingers.length ? 'touchStart' : 'touchEnd', touchPoints});
  }

  key(key, down) {
    return this.browser.send('Input.dispatchKeyEvent', {type: down ? 'keyDown' : 'keyUp', key});
  }

  // Walks a few steps by an arrow key or the disc. To strike as well, Space or a second finger joins in.
  async walk(way, {striking = false} = {}) {
    const moment = () => sleep(120);
    if (this.device.mobile) {
      // While a level is being left its disc may already be gone; the caller's wait then looks again.
      const disc = await this.node('controldisc');
      if (!disc) return;
      const thumb = {x: disc.x + thumbReach * ways[way].x, y: disc.y + thumbReach * ways[way].y};
      await this.touch(thumb);
      await moment();
      const button = striking && await this.node('attackbutton');
      if (button) await this.touch(thumb, button).then(moment);
      return this.touch();
    }
    const keys = striking ? [`Arrow${way}`, ' '] : [`Arrow${way}`];
    for (const key of keys) await this.key(key, true).then(moment);
    for (const key of keys) await this.key(key, false);
  }

  // A phone's keyboard sends no keys, and types only where the page has put the focus.
  async fillIn(field, text) {
    await this.press(await this.find(field));
    if (this.device.mobile) return this.browser.send('Input.insertText', {text});
    for (const letter of text) for (const down of [true, false]) await this.key(letter, down);
  }

  // The stretches round the window's edge where the canvas shows only black or the bare ground, which a scene that
  // fills the window leaves nowhere. A stretch, not a pixel: the art's outlines are drawn in the ground's colour, and
  // one of them can cross the edge just where it is looked at.
  async bareEdges() {
    const colours = await this.browser.run(() => {
      const canvas = document.querySelector('canvas');
      const context = canvas.getContext('2d');
      const [right, bottom, run] = [canvas.width - 1, canvas.height - 1, 32];
      const [across, down] = [[run, 1], [1, run]];
      const stretches = [
        [0, 0, ...across], [right - run + 1, 0, ...across], [0, bottom, ...across], [right - run + 1, bottom, ...across],
        [(right - run) >> 1, 0, ...across], [(right - run) >> 1, bottom, ...across],
        [0, (bottom - run) >> 1, ...down], [right, (bottom - run) >> 1, ...down],
      ];
      return stretches.map(stretch => [...context.getImageData(...stretch).data]);
    });
    const bare = [[0, 0, 0], [0x2b, 0x1d, 0x33]];
    const isBare = (data, at) =>
      bare.some(ground => ground.every((part, index) => Math.abs(part - data[at + index]) < 8));
    return colours
      .filter(data => data.every((_, at) => at % 4 || isBare(data, at)))
      .map(data => [...data.slice(0, 3)]);
  }

  async screenshot(name) {
    const {data} = await this.browser.send('Page.captureScreenshot');
    mkdirSync(join(build, 'screenshots'), {recursive: true});
    writeFileSync(join(build, 'screenshots', `${this.device.mobile ? 'phone' : 'computer'}-${name}.png`), data, 'base64');
  }

  async #watch() {
    const {browser, errors} = this;
    browser.on('Runtime.exceptionThrown', ({exceptionDetails}) => errors.push(exceptionDetails.exception?.description));
    browser.on('Runtime.consoleAPICalled', ({type, args}) => type === 'error' && errors.push(JSON.stringify(args)));
    browser.on('Log.entryAdded', ({entry}) => entry.level === 'error' && errors.push(`${entry.text} ${entry.url}`));
    browser.on('Network.requestWillBeSent', ({request}) => this.requests.push(request));
    browser.on('Network.loadingFinished', ({encodedDataLength}) => this.bytes += encodedDataLength);
    for (const domain of ['Runtime', 'Log', 'Network', 'Page']) await browser.send(`${domain}.enable`);
    await browser.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    await browser.send('Page.addScriptToEvaluateOnNewDocument', {source: `(${listenIn})()`});
  }
}
