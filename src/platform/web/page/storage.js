const prefix = 'vandrel.';

function finished(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// Texts go to the browser's local storage. A secret goes to its database, sealed under a key that no script can
// export; where the browser offers no such key, it is not kept.
export class Storage {
  #database = null;
  #secrets = new Map();
  #writing = Promise.resolve();

  // Unseals the secrets ahead, since the game cannot wait when it asks for one.
  async open() {
    if (!crypto.subtle) return;
    try {
      const request = indexedDB.open('vandrel');
      request.onupgradeneeded = () => request.result.createObjectStore('secrets', {keyPath: 'name'});
      this.#database = await finished(request);
      for (const {name, key, iv, sealed} of await finished(this.#store('readonly').getAll())) {
        this.#secrets.set(name, new TextDecoder().decode(await crypto.subtle.decrypt({name: 'AES-GCM', iv}, key, sealed)));
      }
    } catch {
      // The player logs in by hand.
    }
  }

  read(name) {
    try {
      return localStorage.getItem(prefix + name);
    } catch {
      return null;
    }
  }

  write(name, text) {
    try {
      localStorage.setItem(prefix + name, text);
    } catch {
      // Private windows may refuse.
    }
  }

  readSecret(name) {
    return this.#secrets.get(name) || null;
  }

  writeSecret(name, text) {
    if (!this.#database) return false;
    this.#secrets.set(name, text);
    this.#writing = this.#writing.then(() => this.#seal(name, text)).catch(() => {});
    return true;
  }

  async #seal(name, text) {
    if (!text) return finished(this.#store('readwrite').delete(name));
    const key = await crypto.subtle.generateKey({name: 'AES-GCM', length: 256}, false, ['encrypt', 'decrypt']);
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealed = await crypto.subtle.encrypt({name: 'AES-GCM', iv}, key, new TextEncoder().encode(text));
    return finished(this.#store('readwrite').put({name, key, iv, sealed}));
  }

  #store(mode) {
    return this.#database.transaction('secrets', mode).objectStore('secrets');
  }
}
