import assert from 'node:assert/strict';
import test from 'node:test';
import {computer, phone, Player, playing} from './player.mjs';

const [name, password] = ['Ada', 'open-sesame'];

// A corridor with the way to the map at its left end, and one weak enemy near its right.
function corridor() {
  const tiles = {'#': 10, '.': 1, M: 340, g: 901};
  const rows = ['################', '#.M..........g.#', '################'];
  const settings = [0, 1, rows[0].length, rows.length, 0, 1, 1, 0, 0, 0, 0, 99, ...Array(17).fill(0)];
  const cells = [...rows.join('').padEnd(2000, '.')].map(tile => tiles[tile]);
  return [settings.join('a'), 'overworld_0_0_0_0_0_0_______', cells.join('a')].join('xxx');
}

// The map saves as soon as it shows.
function saveWithOneKill(player) {
  const hasKill = ({postData}) => new URLSearchParams(postData).get('kills') === '1';
  return player.until('a save that counts the kill', () => player.sent('savedata').some(hasKill));
}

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

// The first beacon lies just north of where a new knight stands.
async function enterTheFirstBeacon(player) {
  await player.until('the beacon', async () => {
    const [beacon, knight] = [await player.find('megamap.beacon1'), await player.node('playerpad')];
    if ((await player.node('enterbutton')).picture === 1) return true;
    await player.walk(beacon.y < knight.y ? 'Up' : 'Down');
  });
  // A busy machine can show the map a few frames before its far pictures have arrived, so the edges get the same
  // patience as every other wait; a map that leaves them bare for good still fails here.
  await player.until('the map to reach the edges of the window', async () => (await player.bareEdges()).length === 0);
  await player.screenshot('map');
  if (player.device.mobile) await player.press(await player.node('enterbutton'));
  else for (const down of [true, false]) await player.key(' ', down);
  await player.reach('GAME');
}

// A monster can slip past him as he strikes, and one left far behind stands still, so once the wall at the far end
// stops him he goes back for it, and turns again a few cells short of where he came in, which is the way out.
async function slayTheEnemyAndLeave(player) {
  const enemies = async () => (await player.node('ground.enemies'))?.children;
  const along = async () => -(await player.node('ground'))?.x;
  const cell = 64 * Math.min(player.device.width / 1024, player.device.height / 768);
  await player.until('the enemy', enemies);
  const start = await along();
  let way = 'Right';
  await player.until('the enemy to fall', async () => {
    const before = await along();
    await player.walk(way, {striking: true});
    if (await enemies() === 0) return true;
    const after = await along();
    if (way === 'Right' && Math.abs(after - before) < 1 && after - start > 6 * cell) way = 'Left';
    else if (way === 'Left' && after - start < 3 * cell) way = 'Right';
    return false;
  });
  await player.screenshot('level');
  await player.until('the way out', async () => {
    if (!await player.node('ground')) return true;
    await player.walk('Left');
  });
  await player.reach('MAP');
}

async function continueAfterReload(player) {
  await reachTitle(player);
  player.requests = [];
  await player.choose('continueasbutton', async () => !await player.node('continueasbutton'));
  await player.reach('MAP');
  assert.doesNotMatch(await player.browser.run(() => JSON.stringify(localStorage)), /sesame/);
}

for (const [kind, device] of Object.entries({computer, phone})) {
  test(`a first adventure on a ${kind}`, playing, async context => {
    const player = await Player.arrive(context, device);
    await player.storeLevel('kingdomtown', 56, corridor());
    const bytes = await reachTitle(player);
    assert.ok(bytes < 5e6, `${bytes} bytes came before the title`);
    await player.find('startdemo');
    await player.until('the title song', () => player.browser.run(() => heard.tracks));
    await player.screenshot('title');

    await createAccount(player);
    assert.ok(await player.browser.run(() => heard.effects), 'the buttons made no sound');
    await logIn(player);
    await enterTheFirstBeacon(player);
    await slayTheEnemyAndLeave(player);
    await saveWithOneKill(player);
    await continueAfterReload(player);
    await saveWithOneKill(player);
    assert.deepEqual(player.errors, []);
  });
}
