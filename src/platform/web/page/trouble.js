const panel = document.getElementById('trouble');
const button = panel.querySelector('button');

export const missingPart = 'A part of the game could not be downloaded.';

// Tells the player what went wrong, and resolves when they ask to try again.
export function reportTrouble(words) {
  panel.querySelector('p').textContent = words;
  panel.hidden = false;
  return new Promise(resolve => button.addEventListener('click', () => {
    panel.hidden = true;
    resolve();
  }, {once: true}));
}
