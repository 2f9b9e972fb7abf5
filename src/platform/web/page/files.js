import {readBody} from './network.js';
import {missingPart, reportTrouble} from './trouble.js';

const patience = 20000;
const prefetchers = 3;

// The page's own files. Each is downloaded once, and its bytes are counted as they arrive.
export class Files {
  #sizes = new Map();
  #arrived = new Map();
  #downloads = new Map();
  #spoilt = new Set();

  async open() {
    const list = await (await this.need('files.txt')).text();
    for (const line of list.trim().split('\n')) {
      const [name, size] = line.split(' ');
      this.#sizes.set(name, Number(size));
    }
  }

  has(name) {
    return this.#sizes.has(name);
  }

  namesIn(folder) {
    return [...this.#sizes.keys()].filter(name => name.startsWith(`${folder}/`));
  }

  progress(names) {
    const sum = bytes => names.reduce((total, name) => total + (bytes.get(name) ?? 0), 0);
    return {loaded: sum(this.#arrived), total: sum(this.#sizes)};
  }

  // One attempt, which fails without a word to the player.
  get(name) {
    if (!this.#downloads.has(name)) {
      this.#downloads.set(name, this.#download(name).catch(error => {
        this.#downloads.delete(name);
        this.#arrived.delete(name);
        throw error;
      }));
    }
    return this.#downloads.get(name);
  }

  // As many attempts as the player asks for.
  async need(name) {
    for (;;) {
      try {
        return await this.get(name);
      } catch {
        await reportTrouble(missingPart);
      }
    }
  }

  // Drops a file that came but turned out to be something else. It is fetched afresh, past the browser's copy.
  forget(name) {
    this.#downloads.delete(name);
    this.#arrived.delete(name);
    this.#spoilt.add(name);
  }

  async #download(name) {
    const abort = new AbortController();
    let timer;
    const stayPatient = () => {
      clearTimeout(timer);
      timer = setTimeout(() => abort.abort(), patience);
    };
    stayPatient();
    try {
      // A picture is named after its content, so a cached one is never stale.
      const cache = this.#spoilt.has(name) ? 'reload' : name.endsWith('.png') ? 'force-cache' : 'default';
      const response = await fetch(name, {cache, signal: abort.signal});
      if (!response.ok) throw new Error(`${name}: status ${response.status}`);
      return await readBody(response, loaded => {
        this.#arrived.set(name, loaded);
        stayPatient();
      });
    } finally {
      clearTimeout(timer);
    }
  }
}

// Loads a few at a time, leaving the line free for what is needed now. What fails is fetched again when needed.
export function loadInBackground(names, load) {
  const queue = names.values();
  const work = async () => {
    for (const name of queue) await load(name).catch(() => {});
  };
  return Promise.all(Array.from({length: prefetchers}, work));
}

export function unzip(blob) {
  return new Response(blob.stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
}
