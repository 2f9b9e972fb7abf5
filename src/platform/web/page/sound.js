import {missingPart, reportTrouble} from './trouble.js';

// An effect that arrives later than this, in seconds, no longer fits what is on the screen.
const latestStart = 0.5;

function isMp3(bytes) {
  return String.fromCharCode(...bytes.subarray(0, 3)) === 'ID3' || (bytes[0] === 0xff && bytes[1] >= 0xe0);
}

// Web Audio. Browsers allow sound only after a touch or a key: until then effects are dropped and a track waits.
export class Sound {
  #files;
  #context = null;
  #musicVolume = null;
  #volume = 1;
  #decoded = new Map();
  #effects = new Map();
  #lastChannel = 0;
  #track = null;

  constructor(files) {
    this.#files = files;
    for (const gesture of ['pointerup', 'mousedown', 'keydown']) addEventListener(gesture, () => this.#wake(), true);
    document.addEventListener('visibilitychange', () => document.hidden ? this.#context?.suspend() : this.#context?.resume());
  }

  playEffect(name) {
    const channel = ++this.#lastChannel;
    const file = `sounds/${name}.mp3`;
    if (this.#context && this.#files.has(file)) {
      this.#startEffect(channel, file).catch(() => {
        this.stopEffect(channel);
        this.#files.forget(file); // the next time, it is fetched afresh
      });
    }
    return channel;
  }

  stopEffect(channel) {
    this.#effects.get(channel)?.stop();
    this.#effects.delete(channel);
  }

  playMusic(name, loop) {
    const file = `music/${name}.mp3`;
    return this.#setTrack(this.#files.has(file) ? () => this.#decodeFile(file) : null, loop);
  }

  // The bytes lie in the game's memory, and are good only during the call.
  playMusicData(bytes) {
    const copy = new Blob([bytes]);
    return this.#setTrack(isMp3(bytes) ? () => this.#decode(copy) : null, true);
  }

  setMusicVolume(volume) {
    this.#volume = volume;
    if (this.#musicVolume) this.#musicVolume.gain.value = volume;
  }

  stopMusic() {
    this.#track?.source?.stop();
    this.#track = null;
  }

  stopAll() {
    this.stopMusic();
    for (const channel of this.#effects.keys()) this.stopEffect(channel);
  }

  #wake() {
    if (this.#context) return this.#context.resume();
    this.#context = new AudioContext();
    this.#musicVolume = new GainNode(this.#context, {gain: this.#volume});
    this.#musicVolume.connect(this.#context.destination);
    this.#startTrack();
  }

  #setTrack(load, loop) {
    this.stopMusic();
    if (!load) return false;
    this.#track = {load, loop};
    this.setMusicVolume(1);
    this.#startTrack();
    return true;
  }

  async #startTrack() {
    const track = this.#track;
    if (!track || !this.#context) return;
    const buffer = await track.load().catch(() => null);
    if (buffer && track === this.#track) track.source = this.#start({buffer, loop: track.loop}, this.#musicVolume);
  }

  async #startEffect(channel, file) {
    const asked = this.#context.currentTime;
    this.#effects.set(channel, null);
    if (!this.#decoded.has(file)) this.#decoded.set(file, await this.#decode(this.#files.get(file)));
    if (!this.#effects.has(channel) || this.#context.currentTime > asked + latestStart) return this.stopEffect(channel);
    const source = this.#start({buffer: this.#decoded.get(file)}, this.#context.destination);
    source.onended = () => this.#effects.delete(channel);
    this.#effects.set(channel, source);
  }

  // A track that came as something else, such as a network's own sign-in page, is as lost as one that never came.
  async #decodeFile(file) {
    for (;;) {
      const blob = await this.#files.need(file);
      try {
        return await this.#decode(blob);
      } catch {
        this.#files.forget(file);
        await reportTrouble(missingPart);
      }
    }
  }

  async #decode(blob) {
    return this.#context.decodeAudioData(await (await blob).arrayBuffer());
  }

  #start(options, output) {
    const source = new AudioBufferSourceNode(this.#context, options);
    source.connect(output);
    source.start();
    return source;
  }
}
