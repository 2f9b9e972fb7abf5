import assert from 'node:assert/strict';
import test from 'node:test';
import {computer, phone, Player} from './player.mjs';

const [name, password] = ['Ada', 'open-sesame'];

async function reachTitle(player) {
  await player.visit();
  await player.find('skipbutton');
  const bytes = player.bytes;
  await player.choose('skipbutton', async () => await player.scene() === 'BULK CODE');
  return bytes;
}

async function createAccount(player) {
  const shows = path => () => player.node(path);
  await player.choose('startdemo', shows('new1'));
  await player.choose('new1', shows('createnew'));
  await player.choose('createnew', shows('loginbutton'));
  await player.fillIn('loginscreen.usertext', name);
  await player.screenshot('name');
  await player.choose('loginbutton', shows('loginscreen.password1'));
  await player.fillIn('loginscreen.password1', password);
  await player.fillIn('loginscreen.password2', password);
  await player.choose('loginbutton', () => player.sent('createuser').length > 0);
  const form = new URLSearchParams(player.sent('createuser')[0].postData);
  assert.deepEqual([form.get('usertest'), form.get('passtest')], [name, password]);

  await player.until('the first save', () => player.sent('savedata').length > 0);
  if (player.device.mobile) {
    await player.reach('ANDROID');
    await player.screenshot('spacing');
    await player.choose('buttondone', async () => await player.scene() !== 'ANDROID');
  }
  await player.reach('INTRO 1');
}

async function logIn(player) {
  await reachTitle(player);
  await player.choose('startdemo', () => player.node('continuegame'));
  await player.choose('continuegame', () => player.node('loginbutton'));
  await player.fillIn('loginscreen.usertext', name);
  await player.fillIn('loginscreen.passtext', password);
  await player.choose('loginbutton', async () => !await player.node('loginbutton'));
  await player.reach('MAP');
}

async function continueAfterReload(player) {
  await reachTitle(player);
  await player.choose('continueasbutton', async () => !await player.node('continueasbutton'));
  await player.reach('MAP');
  assert.doesNotMatch(await player.browser.run(() => JSON.stringify(localStorage)), /sesame/);
}

for (const [kind, device] of Object.entries({computer, phone})) {
  test(`a first adventure on a ${kind}`, async context => {
    const player = await Player.arrive(context, device);
    const bytes = await reachTitle(player);
    assert.ok(bytes < 5e6, `${bytes} bytes came before the title`);
    await player.find('startdemo');
    await player.until('the title song', () => player.browser.run(() => heard.tracks));
    await player.screenshot('title');

    await createAccount(player);
    assert.ok(await player.browser.run(() => heard.effects), 'the buttons made no sound');
    await logIn(player);
    await continueAfterReload(player);
    assert.deepEqual(player.errors, []);
  });
}
