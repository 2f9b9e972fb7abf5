import assert from 'node:assert/strict';
import test from 'node:test';
import {computer, phone, Player, playing} from './player.mjs';

test('a failed download says so and can be tried again', playing, async context => {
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
  await player.find('skipbutton');
  assert.equal(await retryButton(), false);
});

// As a hotel's network may answer: a page of its own, with a good status, in the place of a picture or a song.
test('a picture or a song that arrives as something else says so and can be fetched again', playing, async context => {
  const player = await Player.arrive(context, computer);
  const {browser} = player;
  const spoilt = new Set();
  browser.on('Fetch.requestPaused', ({requestId, request}) => {
    spoilt.add(new URL(request.url).pathname.split('/')[1]);
    const body = Buffer.from('<p>Sign in to use this network</p>').toString('base64');
    const responseHeaders = [{name: 'Content-Type', value: 'text/html'}];
    // Once the spoiling stops, a request that it held goes on by itself, and answering it fails.
    browser.send('Fetch.fulfillRequest', {requestId, responseCode: 200, responseHeaders, body}).catch(error => {
      if (!error.message.endsWith('Fetch domain is not enabled')) throw error;
    });
  });
  const spoil = (...endings) => endings.length
    ? browser.send('Fetch.enable', {patterns: endings.map(ending => ({urlPattern: `*.${ending}`}))})
    : browser.send('Fetch.disable');
  // The player answers every notice, for a part may fail after the one that was tried again.
  const untilAnswering = (what, check) => player.until(what, async () => {
    if (await check()) return true;
    const button = await browser.run(() => {
      const {x, y, width, height} = document.querySelector('[role=alert] button').getBoundingClientRect();
      return width > 0 && {x: x + width / 2, y: y + height / 2};
    });
    if (button) await player.press(button);
  });

  await spoil('png', 'mp3');
  await player.visit();
  await player.until('a spoilt picture', () => spoilt.has('art'));
  await spoil('mp3');
  await untilAnswering('the preloader', () => player.node('skipbutton'));
  await player.choose('skipbutton', async () => await player.scene() === 'BULK CODE');
  await player.until('a spoilt song', () => spoilt.has('music'));
  await spoil();
  await untilAnswering('the title song', () => browser.run(() => heard.tracks));
  assert.deepEqual(player.errors, []);
});

test('the page fills the window, pixel for pixel and to its edges, however the phone is held', playing, async context => {
  const player = await Player.arrive(context, phone);
  await player.visit();
  await player.find('skipbutton');
  await player.choose('skipbutton', async () => await player.scene() === 'BULK CODE');
  await player.find('startdemo');
  // Wider than 16:9 and taller than 4:3, at each density: the title's sky, landscape and wall reach every edge.
  for (const [width, height, deviceScaleFactor] of [[390, 844, 2], [844, 390, 2], [915, 412, 3], [1024, 1366, 1]]) {
    await player.use({...phone, width, height, deviceScaleFactor});
    await player.until(`a canvas of ${width} x ${height}`, () => player.browser.run((width, height, ratio) => {
      const canvas = document.querySelector('canvas');
      const {scrollWidth, scrollHeight} = document.scrollingElement;
      return canvas.width === ratio * width && canvas.height === ratio * height && scrollWidth <= width && scrollHeight <= height;
    }, width, height, deviceScaleFactor));
    await player.screenshot(`title-${width}x${height}`);
    await player.until(`the title to reach the edges of ${width} x ${height}`, async () => (await player.bareEdges()).length === 0);
  }
});

test('a secret outlasts the page, sealed under a key that cannot be taken out', playing, async context => {
  const player = await Player.arrive(context, computer);
  const storage = (method, ...values) => player.browser.run(async (method, values) => {
    const storage = new (await import('./storage.js')).Storage();
    await storage.open();
    return storage[method](...values);
  }, method, values);
  const records = () => player.browser.run(() => new Promise(resolve => {
    indexedDB.open('vandrel').onsuccess = ({target}) => {
      target.result.transaction('secrets').objectStore('secrets').getAll().onsuccess = ({target}) => resolve(
        target.result.map(({key, sealed}) => ({extractable: key.extractable, text: new TextDecoder().decode(sealed)})));
    };
  }));

  await player.visit();
  assert.equal(await storage('writeSecret', 'login', 'open sesame'), true);
  const record = await player.until('the record', async () => (await records())[0]);
  assert.equal(record.extractable, false);
  assert.doesNotMatch(record.text, /sesame/);

  await player.visit();
  assert.equal(await storage('readSecret', 'login'), 'open sesame');
  await storage('writeSecret', 'login', '');
  await player.until('the record to go', async () => (await records()).length === 0);
});
