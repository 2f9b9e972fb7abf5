// Reads a reply into a Blob, telling the bytes so far.
export async function readBody(response, onProgress) {
  const chunks = [];
  let loaded = 0;
  const reader = response.body.getReader();
  for (let part = await reader.read(); !part.done; part = await reader.read()) {
    chunks.push(part.value);
    onProgress(loaded += part.value.length);
  }
  return new Blob(chunks, {type: response.headers.get('Content-Type') ?? ''});
}

// The game's requests. The browser keeps the session's cookie and checks certificates.
export class Network {
  #running = new Map();
  #events = [];

  async send(id, url, body, bearer) {
    const abort = new AbortController();
    this.#running.set(id, abort);
    const report = event => abort.signal.aborted || this.#events.push({id, ...event});
    try {
      const headers = {};
      if (body !== null) headers['Content-Type'] = 'application/x-www-form-urlencoded';
      if (bearer) headers.Authorization = `Bearer ${bearer}`;
      const method = body === null ? 'GET' : 'POST';
      const response = await fetch(url, {method, headers, body, redirect: 'error', signal: abort.signal});
      const total = Number(response.headers.get('Content-Length'));
      const reply = await readBody(response, loaded => report({kind: 'progress', loaded, total}));
      report({kind: 'done', status: response.status, body: await reply.arrayBuffer()});
    } catch {
      report({kind: 'failed'});
    } finally {
      this.#running.delete(id);
    }
  }

  cancel(id) {
    this.#running.get(id)?.abort();
    this.#events = this.#events.filter(event => event.id !== id);
  }

  poll() {
    return this.#events.splice(0);
  }
}
