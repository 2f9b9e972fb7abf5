import assert from 'node:assert/strict';
import test from 'node:test';
import {computer, phone, Player} from './player.mjs';

for (const [name, device] of Object.entries({computer, phone})) {
  test(`a visit on a ${name}`, async context => {
    const player = await Player.arrive(context, device);
    await player.visit();
    await player.read(/^SKIP$/);
    await player.screenshot('opening');
    assert.ok(player.bytes < 5e6, `${player.bytes} bytes came before the title`);
    await player.press(/^SKIP$/);
    await player.until('the version check', () => player.requests.some(({url}) => url.includes('onlinetest')));
    assert.deepEqual(player.errors, []);
  });
}

test('a failed download says so and can be tried again', async context => {
  const player = await Player.arrive(context, computer);
  const retryButton = () => player.browser.run(() => {
    const {x, y, width, height} = document.querySelector('[role=alert] button').getBoundingClientRect();
    return width > 0 && {x: x + width / 2, y: y + height / 2};
  });

  await player.browser.send('Network.setBlockedURLs', {urls: ['*.wasm.gz', '*.png']});
  await player.visit();
  for (const stillBlocked of [['*.png'], []]) {
    const button = await player.until('the notice', retryButton);
    await player.screenshot('trouble');
    await player.browser.send('Network.setBlockedURLs', {urls: stillBlocked});
    await player.press(button);
  }
  await player.read(/^SKIP$/);
  assert.equal(await retryButton(), false);
});
