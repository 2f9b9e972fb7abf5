import {spawn} from 'node:child_process';
import {EventEmitter, once} from 'node:events';

// A headless Chromium, driven through its debugging pipe. The page's events are emitted under their own names.
export class Chromium extends EventEmitter {
  #process;
  #calls = new Map();
  #lastCall = 0;
  #session;

  static async launch(profile) {
    const chromium = new Chromium(profile);
    const {targetId} = await chromium.send('Target.createTarget', {url: 'about:blank'});
    chromium.#session = (await chromium.send('Target.attachToTarget', {targetId, flatten: true})).sessionId;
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
    this.#process = spawn('chromium', flags, {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
    let unread = '';
    this.#process.stdio[4].setEncoding('utf8').on('data', text => {
      const messages = (unread + text).split('\0');
      unread = messages.pop();
      for (const message of messages) this.#receive(JSON.parse(message));
    });
  }

  send(method, params = {}) {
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

  async close() {
    this.#session = undefined;
    this.send('Browser.close');
    await once(this.#process, 'exit');
  }

  #receive({id, result, error, method, params}) {
    if (!id) return this.emit(method, params);
    const call = this.#calls.get(id);
    this.#calls.delete(id);
    error ? call.reject(new Error(`${call.method}: ${error.message}`)) : call.resolve(result);
  }
}
