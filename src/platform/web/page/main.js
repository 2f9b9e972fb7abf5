import {Files, loadInBackground, unzip} from './files.js';
import {listen, ScreenKeyboard} from './input.js';
import {Network} from './network.js';
import {Painter} from './painter.js';
import {Pictures} from './pictures.js';
import {Sound} from './sound.js';
import {Storage} from './storage.js';
import {reportTrouble} from './trouble.js';

const canvas = document.getElementById('screen');
const waitBar = document.getElementById('wait');
const files = new Files();
const pictures = new Pictures(files);
const painter = new Painter(canvas, pictures);

// The program, the clips and the type face, without which not even the preloader can show.
async function loadProgram() {
  const names = ['vandrel.js', 'vandrel.wasm.gz', 'clips.txt.gz', 'art/font.otf'];
  const timer = setInterval(() => {
    const {loaded, total} = files.progress(names);
    waitBar.value = loaded / total;
  }, 50);
  const [script, wasm, clips, font] = await Promise.all(names.map(name => files.need(name)));
  clearInterval(timer);
  waitBar.removeAttribute('value');

  document.fonts.add(await new FontFace('Vandrel', await font.arrayBuffer()).load());
  const {default: instantiate} = await import(URL.createObjectURL(script));
  const program = await instantiate({wasmBinary: await unzip(wasm), locateFile: name => name});
  return {program, clips: await unzip(clips)};
}

// What the preloader's bar counts: the pictures of the opening and the title. The rest follows unseen.
class Preloading {
  #first = [];

  begin(first) {
    this.#first = first;
  }

  progress() {
    const arrived = this.#first.filter(name => pictures.need(name)).length === this.#first.length;
    const {loaded, total} = files.progress(this.#first);
    return {loaded: arrived ? total : Math.min(loaded, total - 1), total};
  }
}

// Sound and art are fetched ahead once somebody is playing, so that a mere visit costs little.
function prefetchOnFirstTouch() {
  const once = new AbortController();
  const prefetch = async () => {
    once.abort();
    await loadInBackground(files.namesIn('sounds'), name => files.get(name));
    await loadInBackground(files.namesIn('art').filter(name => name.endsWith('.png')), name => pictures.prefetch(name));
  };
  for (const gesture of ['pointerup', 'keydown']) addEventListener(gesture, prefetch, {signal: once.signal});
}

// One pixel of the canvas for each of the screen's. Returns whether that wiped it.
function fitCanvas(game) {
  const box = canvas.getBoundingClientRect();
  const [width, height] = [box.width, box.height].map(side => Math.max(1, Math.round(side * devicePixelRatio)));
  game.resize(width, height);
  if (width === canvas.width && height === canvas.height) return false;
  Object.assign(canvas, {width, height});
  painter.clear();
  return true;
}

// The game stands still while a picture that it shows is missing: nobody is hit by what they cannot see.
async function play(game) {
  const keyboard = new ScreenKeyboard(game, canvas);
  listen(game, canvas);
  for (let shown = true; ;) {
    const now = await new Promise(requestAnimationFrame);
    const wiped = fitCanvas(game);
    const ticked = shown && game.advance(now / 1000);
    if (ticked) keyboard.update();
    if (ticked || wiped || !shown) shown = painter.paint(game.frame());
    waitBar.hidden = shown;
  }
}

async function start() {
  const storage = new Storage();
  const [{program, clips}] = await Promise.all([files.open().then(loadProgram), storage.open()]);
  const setting = name => document.querySelector(`meta[name="${name}"]`).content;
  const content = new Preloading();
  const game = new program.PageGame(clips, {
    sound: new Sound(files),
    network: new Network(),
    storage,
    content,
    server: location.host,
    secure: location.protocol === 'https:',
    updatePage: setting('update-page'),
    supportersPage: setting('supporters-page'),
    touch: matchMedia('(pointer: coarse)').matches,
    width: innerWidth,
    height: innerHeight,
    seed: crypto.getRandomValues(new Uint32Array(1))[0],
  });
  window.vandrel = game;
  content.begin(game.firstPictures());
  prefetchOnFirstTouch();
  await play(game);
}

start().catch(async error => {
  console.error(error);
  waitBar.hidden = true;
  await reportTrouble('The game has stopped.');
  location.reload();
});
