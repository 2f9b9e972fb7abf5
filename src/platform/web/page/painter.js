// The layout of a command's numbers, as frame.cpp packs them. Places are in the canvas's pixels.
const stride = 19;
const [image, fill, text] = [0, 1, 2];
const field = {kind: 0, colour: 1, alpha: 2, laying: 3, outline: 4, box: 5, transform: 9, clip: 15};
// How a command's paint is laid: over the scene, added to it, as the night's dark, or as light added to the dark.
const [glow, dark, light] = [1, 2, 3];

const css = colour => `#${colour.toString(16).padStart(6, '0')}`;
// What shows where nothing is painted, as the desktop has it.
const bareGround = '#2b1d33';

// Paints the game's frames on a canvas.
export class Painter {
  #context;
  #pictures;
  // The night's dark and the light on it, as large as the canvas, which all painted before the dark is multiplied by.
  #lightMap = null;

  constructor(canvas, pictures) {
    this.#context = canvas.getContext('2d', {alpha: false});
    this.#pictures = pictures;
    this.clear();
  }

  // An opaque canvas starts black, and so does one that has changed its size; the game's pictures may be a while in
  // coming.
  clear() {
    const context = this.#context;
    context.fillStyle = bareGround;
    context.fillRect(0, 0, context.canvas.width, context.canvas.height);
  }

  // Paints nothing and returns false while a picture of the frame is still on its way.
  paint({numbers, words}) {
    const names = words.split('\0');
    const missing = names.filter((name, index) => numbers[index * stride] === image && !this.#pictures.need(name));
    if (missing.length > 0) return false;

    const context = this.#context;
    this.clear();
    Object.assign(context, {imageSmoothingQuality: 'medium', lineJoin: 'round', fontKerning: 'none'});
    let clip = null;
    context.save();
    for (let at = 0; at < numbers.length; at += stride) {
      const command = numbers.subarray(at, at + stride);
      if (command[field.laying] === light) continue;
      if (command[field.laying] === dark) {
        // Over the whole canvas, whatever the last command's clip.
        context.restore();
        context.save();
        clip = null;
        this.#liftDark(command, numbers, names);
        continue;
      }
      if (!clip?.every((side, index) => side === command[field.clip + index])) this.#clipTo(clip = command.subarray(field.clip));
      this.#draw(context, command, names[at / stride]);
    }
    context.restore();
    return true;
  }

  // Lays the frame's lights, wherever they lie in it, on its dark, and multiplies all painted so far by that.
  #liftDark(darkness, numbers, names) {
    const context = this.#context, {width, height} = context.canvas;
    if (this.#lightMap?.width !== width || this.#lightMap?.height !== height) {
      this.#lightMap = new OffscreenCanvas(width, height);
    }
    const map = this.#lightMap.getContext('2d', {alpha: false});
    map.setTransform(1, 0, 0, 1, 0, 0);
    map.globalCompositeOperation = 'source-over';
    // A faint dark lies between its colour and white.
    map.globalAlpha = 1;
    map.fillStyle = '#ffffff';
    map.fillRect(0, 0, width, height);
    map.globalAlpha = darkness[field.alpha];
    map.fillStyle = css(darkness[field.colour]);
    map.fillRect(0, 0, width, height);
    for (let at = 0; at < numbers.length; at += stride) {
      const command = numbers.subarray(at, at + stride);
      if (command[field.laying] !== light) continue;
      map.save();
      map.setTransform(1, 0, 0, 1, 0, 0);
      map.beginPath();
      map.rect(...command.subarray(field.clip));
      map.clip();
      this.#draw(map, command, names[at / stride]);
      map.restore();
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalAlpha = 1;
    context.globalCompositeOperation = 'multiply';
    context.drawImage(this.#lightMap, 0, 0);
  }

  #clipTo(box) {
    this.#context.restore();
    this.#context.save();
    this.#context.beginPath();
    this.#context.rect(...box);
    this.#context.clip();
  }

  #draw(context, command, words) {
    const [x, y, width, height] = command.subarray(field.box);
    context.setTransform(...command.subarray(field.transform, field.clip));
    context.globalAlpha = command[field.alpha];
    const adds = command[field.laying] === glow || command[field.laying] === light;
    context.globalCompositeOperation = adds ? 'lighter' : 'source-over';
    if (command[field.kind] === image) {
      return context.drawImage(this.#pictures.get(words, command[field.colour]), x, y, width, height);
    }
    context.fillStyle = css(command[field.colour]);
    if (command[field.kind] === fill) context.fillRect(x, y, width, height);
    if (command[field.kind] !== text) return;

    context.font = `${height}px Vandrel`;
    if (command[field.outline] >= 0) {
      context.strokeStyle = css(command[field.outline]);
      context.lineWidth = height / 5;
      context.strokeText(words, x, y, width);
    }
    context.fillText(words, x, y, width);
  }
}
