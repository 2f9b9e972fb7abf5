import assert from 'node:assert/strict';
import {chmodSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import test from 'node:test';
import {computer, Player} from './player.mjs';

// Browsers that never get going: one that stops with a word of its own as soon as it is called, as Chromium does where the
// machine lends it no sandbox, and one that says nothing and never answers. This file's players find them first on the path.
const browsers = {
  'stops at once': [
    'head -c 1 <&3 >/dev/null',
    'echo "[0101/000000.000000:FATAL:zygote_host_impl_linux.cc(128)] No usable sandbox!" >&2',
    'exit 1',
  ],
  'never answers': ['exec sleep 600'],
};
const found = {
  'stops at once': /^Chromium ended with status 1, saying:\n.*No usable sandbox!$/,
  'never answers': /^Chromium did not answer within 30 s, saying nothing$/,
};

// The programs that this process has started and not yet seen end.
function children() {
  return readdirSync('/proc').filter(name => /^\d+$/.test(name)).flatMap(pid => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const [, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return Number(parent) === process.pid ? [stat.slice(0, stat.lastIndexOf(')') + 1)] : [];
    } catch {
      return []; // it ended while it was being read
    }
  });
}

for (const [kind, lines] of Object.entries(browsers)) {
  // Within the minute, whatever the browser does.
  test(`a browser that ${kind} fails the player's arrival in its own words, and leaves nothing running`, {timeout: 60000},
    async context => {
      const bin = mkdtempSync(join(tmpdir(), 'vandrel-browser-'));
      context.after(() => rmSync(bin, {recursive: true}));
      writeFileSync(join(bin, 'chromium'), ['#!/bin/sh', ...lines, ''].join('\n'));
      chmodSync(join(bin, 'chromium'), 0o755);
      process.env.PATH = `${bin}:${process.env.PATH}`;

      await context.test('arriving', async arrival => {
        await assert.rejects(Player.arrive(arrival, computer), {message: found[kind]});
        assert.notDeepEqual(children(), [], 'the server had not been started');
      });
      assert.deepEqual(children(), []);
    });
}
