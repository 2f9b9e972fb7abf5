const mouse = 0;
// The keyboard's field always holds something, or a phone would not report a backspace.
const padding = '.'.repeat(64);

// Passes the mouse, fingers and keys on to the game.
export function listen(game, canvas) {
  const pointer = kind => event => {
    if (event.pointerType === 'mouse' && event.button > 0) return;
    if (kind === 'down') canvas.setPointerCapture(event.pointerId);
    const number = event.pointerType === 'mouse' ? mouse : 1 + (event.pointerId & 0xfffffff);
    game.pointer(kind, number, ...toPixels(canvas, event));
  };
  canvas.addEventListener('pointerdown', pointer('down'));
  canvas.addEventListener('pointermove', pointer('move'));
  canvas.addEventListener('pointerup', pointer('up'));
  canvas.addEventListener('pointercancel', pointer('up'));
  // No menus, zooms or made-up clicks, which would also take the focus from the keyboard's field.
  for (const name of ['contextmenu', 'touchend', 'gesturestart', 'wheel']) {
    canvas.addEventListener(name, event => event.cancelable && event.preventDefault(), {passive: false});
  }

  addEventListener('keydown', event => {
    const altGraph = event.getModifierState('AltGraph');
    if (((event.ctrlKey || event.metaKey) && !altGraph) || event.target instanceof HTMLButtonElement) return;
    const known = game.key(true, event.key, event.code);
    const letter = [...event.key].length === 1;
    if (letter) game.text(event.key);
    if (known || letter) event.preventDefault();
  });
  addEventListener('keyup', event => game.key(false, event.key, event.code));
  addEventListener('paste', event => {
    game.text(event.clipboardData.getData('text'));
    event.preventDefault();
  });
  addEventListener('blur', () => game.focusLost());
  document.addEventListener('visibilitychange', () => game.focusLost());
}

function toPixels(canvas, event) {
  const box = canvas.getBoundingClientRect();
  return [(event.clientX - box.x) * canvas.width / box.width, (event.clientY - box.y) * canvas.height / box.height];
}

// A phone's keyboard. It types into an unseen field of the page, whose changes are replayed in the game's.
export class ScreenKeyboard {
  #game;
  #field = document.getElementById('keyboard');
  #before = padding;

  constructor(game, canvas) {
    this.#game = game;
    this.#field.addEventListener('input', () => this.#replay());
    // Phones raise their keyboard only during a touch, so this cannot wait for the game's next tick.
    canvas.addEventListener('touchend', ({changedTouches: [touch]}) => {
      if (game.fieldAt(...toPixels(canvas, touch))) this.#raise(touch);
    });
  }

  // Called after a tick.
  update() {
    if (document.activeElement === this.#field && !this.#game.editing()) this.#field.blur();
  }

  #raise({clientX, clientY}) {
    Object.assign(this.#field.style, {left: `${clientX}px`, top: `${clientY}px`});
    this.#field.value = this.#before = padding;
    this.#field.focus();
    this.#field.setSelectionRange(padding.length, padding.length);
  }

  #replay() {
    const [before, after] = [[...this.#before], [...this.#field.value]];
    let same = 0;
    while (same < before.length && before[same] === after[same]) ++same;
    for (let erased = same; erased < before.length; ++erased) this.#game.key(true, 'Backspace', '');
    this.#game.text(after.slice(same).join(''));
    this.#before = this.#field.value;
  }
}
