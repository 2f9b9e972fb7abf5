import {missingPart, reportTrouble} from './trouble.js';

const tintedPixelsKept = 8_000_000;

// The art's pictures, by their files' names. The browser decides which of them to keep decoded.
export class Pictures {
  #files;
  #ready = new Map();
  #needed = new Set();
  #tinted = new Map();
  #tintedPixels = 0;

  constructor(files) {
    this.#files = files;
  }

  async prefetch(name) {
    const blob = await this.#files.get(name);
    await this.#adopt(name, blob).catch(error => {
      this.#files.forget(name);
      throw error;
    });
  }

  // Whether the picture is here. If not, it is sent for.
  need(name) {
    if (this.#ready.has(name)) return true;
    if (!this.#needed.has(name)) this.#fetch(name);
    this.#needed.add(name);
    return false;
  }

  // The picture multiplied by a colour, given as 0xRRGGBB.
  get(name, tint) {
    if (tint === 0xffffff) return this.#ready.get(name);
    const key = `${name} ${tint}`;
    const canvas = this.#tinted.get(key) ?? this.#tint(this.#ready.get(name), tint);
    this.#tinted.delete(key);
    this.#tinted.set(key, canvas); // the most recently used come last
    return canvas;
  }

  // Bytes that are no picture, such as a network's own sign-in page, are as lost as bytes that never came.
  async #fetch(name) {
    for (;;) {
      try {
        return await this.#adopt(name, await this.#files.need(name));
      } catch {
        this.#files.forget(name);
        await reportTrouble(missingPart);
      }
    }
  }

  async #adopt(name, blob) {
    if (this.#ready.has(name)) return;
    const image = new Image();
    await new Promise((resolve, reject) => {
      image.onload = resolve;
      image.onerror = () => reject(new Error(`${name} is no picture`));
      image.src = URL.createObjectURL(blob);
    });
    this.#ready.set(name, image);
  }

  // The canvas's own multiplying would colour the translucent pixels, and with them every shadow.
  #tint(image, tint) {
    const {width, height} = image;
    this.#makeRoom(width * height);
    const canvas = Object.assign(document.createElement('canvas'), {width, height});
    const context = canvas.getContext('2d', {willReadFrequently: true});
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, width, height);
    const [data, red, green, blue] = [pixels.data, (tint >> 16) / 255, (tint >> 8 & 255) / 255, (tint & 255) / 255];
    for (let at = 0; at < data.length; at += 4) {
      data[at] *= red;
      data[at + 1] *= green;
      data[at + 2] *= blue;
    }
    context.putImageData(pixels, 0, 0);
    return canvas;
  }

  #makeRoom(pixels) {
    this.#tintedPixels += pixels;
    for (const [key, canvas] of this.#tinted) {
      if (this.#tintedPixels <= tintedPixelsKept) return;
      this.#tintedPixels -= canvas.width * canvas.height;
      this.#tinted.delete(key);
    }
  }
}
