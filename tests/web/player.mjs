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

export const computer = {width: 1280, height: 720, deviceScaleFactor: 1, mobile: false};
export const phone = {width: 844, height: 390, deviceScaleFactor: 2, mobile: true};

// Runs in the page before its own scripts, and notes what a player would see and hear.
function watchPage() {
  window.seen = {words: [], sounds: 0, tracks: 0};
  const canvas = CanvasRenderingContext2D.prototype;
  const {fillRect, fillText} = canvas;
  canvas.fillRect = function (...box) {
    if (this.getTransform().isIdentity && box[2] === this.canvas.width && !seen.painting) {
      Object.assign(seen, {words: [], painting: true});
      queueMicrotask(() => seen.painting = false);
    }
    fillRect.apply(this, box);
  };
  canvas.fillText = function (text, x, y, width) {
    const at = this.getTransform().transformPoint({x: x + width / 2, y: y - parseFloat(this.font) / 3});
    seen.words.push({text, x: at.x / devicePixelRatio, y: at.y / devicePixelRatio});
    fillText.call(this, text, x, y, width);
  };
  const {start} = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function () {
    ++seen[this.loop ? 'tracks' : 'sounds'];
    start.call(this);
  };
}

// Somebody at a browser, with a server to themselves. They go by the words on the screen.
export class Player {
  errors = [];
  requests = [];
  bytes = 0;

  static async arrive(test, device) {
    const scratch = mkdtempSync(join(tmpdir(), 'vandrel-'));
    const flags = ['--listen', '127.0.0.1:0', '--data', join(scratch, 'data'), '--now', '2026-06-01T12:00:00Z'];
    const server = spawn(join(build, 'vandrel-server'), flags, {stdio: ['ignore', 'pipe', 'inherit']});
    const [greeting] = await once(createInterface(server.stdout), 'line');
    const browser = await Chromium.launch(join(scratch, 'profile'));
    test.after(async () => {
      server.kill();
      await browser.close();
      rmSync(scratch, {recursive: true, maxRetries: 10});
    });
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

  async visit() {
    await Promise.all([once(this.browser, 'Page.loadEventFired'), this.browser.send('Page.navigate', {url: this.url})]);
  }

  async until(what, check) {
    for (const end = Date.now() + patience; Date.now() < end; await sleep(50)) {
      const found = await check();
      if (found) return found;
    }
    await this.screenshot('stuck');
    const words = await this.browser.run(() => seen.words.map(word => word.text));
    throw new Error(`waited in vain for ${what}, seeing [${words.join(' | ')}] ${this.errors.join('\n')}`);
  }

  async sees(pattern) {
    return (await this.browser.run(() => seen.words)).findLast(word => pattern.test(word.text));
  }

  // Waits for words to show and come to rest, and tells where.
  async read(pattern) {
    return this.until(pattern, async () => {
      const before = await this.sees(pattern);
      await sleep(150);
      const now = await this.sees(pattern);
      return before && now && Math.hypot(before.x - now.x, before.y - now.y) < 3 && now;
    });
  }

  // A place of the stage, in the page's pixels.
  at(x, y) {
    const scale = this.device.height / 768;
    return {x: this.device.width / 2 + (x - 512) * scale, y: y * scale};
  }

  // Clicks or taps a place, or some words.
  async press(target) {
    const {x, y} = target instanceof RegExp ? await this.read(target) : target;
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

  // A phone's keyboard sends no keys, and types only where the page has put the focus.
  async type(text) {
    if (this.device.mobile) return this.browser.send('Input.insertText', {text});
    for (const letter of text) for (const down of [true, false]) await this.key(letter, down);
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
    await browser.send('Page.addScriptToEvaluateOnNewDocument', {source: `(${watchPage})()`});
  }
}
