import {spawn} from 'node:child_process';
import {EventEmitter, once} from 'node:events';
import {setTimeout as sleep} from 'node:timers/promises';

// How long Chromium may take to answer its first call, and to leave once it is asked to.
const startLimit = 30000;
const closeLimit = 10000;
// How much of what Chromium last wrote to its standard error is kept, to say why it stopped.
const wordsKept = 4000;

// A headless Chromium, driven through its debugging pipe. The page's events are emitted under their own names. Once it has
// ended, for whatever reason, every call that waits and every later one fails with that reason and Chromium's last words.
export class Chromium extends EventEmitter {
  #process;
  #calls = new Map();
  #lastCall = 0;
  #session;
  #words = '';
  #stopped;
  #ending;
  #end;

  static async launch(profile) {
    const chromium = new Chromium(profile);
    const silence = setTimeout(() => chromium.#stop(`did not answer within ${startLimit / 1000} s`), startLimit);
    try {
      const {targetId} = await chromium.send('Target.createTarget', {url: 'about:blank'});
      chromium.#session = (await chromium.send('Target.attachToTarget', {targetId, flatten: true})).sessionId;
    } catch (error) {
      await chromium.close();
      throw error;
    } finally {
      clearTimeout(silence);
    }
    return chromium;
  }

  constructor(profile) {
    super();
    const flags = [
      '--headless', '--disable-gpu', '--disable-dev-shm-usage', '--mute-audio', '--no-first-run',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--disable-background-networking', '--no-proxy-server', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    ];
    // Chromium will not start its sandbox as root; anybody else keeps it.
    if (process.getuid() === 0) flags.push('--no-sandbox');
    this.#process = spawn('chromium', flags, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const [stderr, input, output] = this.#process.stdio.slice(2);
    // A pipe to a Chromium that has gone fails to be read or written; its ending tells why.
    for (const pipe of [stderr, input, output]) pipe.on('error', () => {});
    stderr.setEncoding('utf8').on('data', text => this.#words = (this.#words + text).slice(-wordsKept));
    let unread = '';
    output.setEncoding('utf8').on('data', text => {
      const messages = (unread + text).split('\0');
      unread = messages.pop();
      for (const message of messages) this.#receive(JSON.parse(message));
    });
    this.#ending = new Promise(resolve => {
      this.#process.on('error', ({message}) => resolve(`could not be started: ${message}`));
      this.#process.on('exit', (code, signal) => resolve(signal ? `was ended by ${signal}` : `ended with status ${code}`));
    }).then(async how => {
      // What it said last may still be on its way.
      await Promise.race([once(stderr, 'close'), sleep(2000)]);
      const words = this.#words.trim();
      this.#end = new Error(`Chromium ${this.#stopped ?? how}${words ? `, saying:\n${words}` : ', saying nothing'}`);
      for (const {reject} of this.#calls.values()) reject(this.#end);
      this.#calls.clear();
    });
  }

  send(method, params = {}) {
    if (this.#end) return Promise.reject(this.#end);
    const id = ++this.#lastCall;
    this.#process.stdio[3].write(`${JSON.stringify({id, method, params, sessionId: this.#session})}\0`);
    return new Promise((resolve, reject) => this.#calls.set(id, {method, resolve, reject}));
  }

  // Runs a function in the page, and gives back its result.
  async run(action, ...values) {
    const expression = `(${action})(...${JSON.stringify(values)})`;
    const {result, exceptionDetails} = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) throw new Error(result.description);
    return result.value;
  }

  // Asks Chromium to leave, and makes it if it will not; it is gone when this returns.
  async close() {
    this.#session = undefined;
    this.send('Browser.close').catch(() => {});
    const stubborn = setTimeout(() => this.#stop(`did not leave within ${closeLimit / 1000} s`), closeLimit);
    await this.#ending;
    clearTimeout(stubborn);
  }

  #stop(why) {
    this.#stopped ??= why;
    this.#process.kill('SIGKILL');
  }

  #receive({id, result, error, method, params}) {
    if (!id) return this.emit(method, params);
    const call = this.#calls.get(id);
    this.#calls.delete(id);
    error ? call.reject(new Error(`${call.method}: ${error.message}`)) : call.resolve(result);
  }
}
