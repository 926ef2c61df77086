// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The page's WASI host (web/wasi-host.mjs) under Node.js, without a browser:
// the program the page holds (area.async.wasm, transformed by Asyncify) runs
// each dialogue of packaging/smoke-dialogues.txt through it, its input
// handed whole, then a byte a read after a wait each time (the program's
// state saved and restored at every byte); a megabyte-long number read in
// the program's largest reads; and a run that its caller stops while it
// waits, as Ctrl-C does in the page.
// Environment: AREA_ASYNC_WASM (the program), AREA_DIALOGUES (the table),
// AREA_VERSION.
// Usage: node --test tests/wasi-host.test.mjs
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { setImmediate } from 'node:timers/promises';
import { read_dialogue_table } from './dialogue-table.mjs';
import { Exit, startProgram } from '../web/wasi-host.mjs';

const setting = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const program = await WebAssembly.compile(await readFile(setting('AREA_ASYNC_WASM')));
const { menu, dialogues } = await read_dialogue_table(setting('AREA_DIALOGUES'), setting('AREA_VERSION'));

// Runs the program with `args` on `input` (bytes). `hand(vectors, left)`
// says how many bytes the next read gets, or null to have the program wait
// first. Returns the exit status, the standard output and error, and the
// length of each read that handed bytes.
async function run(args, input, hand) {
  const written = { 1: '', 2: '' };
  const reads = [];
  let offset = 0;
  const read = (vectors) => {
    const room = vectors.reduce((sum, [, length]) => sum + length, 0);
    const count = hand(room, input.length - offset);
    if (count === null) return setImmediate();
    let left = count;
    for (const [address, length] of vectors) {
      const part = input.subarray(offset, offset + Math.min(length, left));
      vectors.copy(address, part);
      offset += part.length;
      left -= part.length;
    }
    if (count) reads.push(count);
    return count;
  };
  const start = await startProgram(program, { args: ['area', ...args], write: (text, fd) => { written[fd] += text; }, read });
  const status = await start();
  return { status, out: written[1], err: written[2], reads, unread: input.length - offset };
}

const whole = (room, left) => Math.min(room, left);
// A byte a read, each after a wait; the end of the input after a wait too.
function byte_by_byte() {
  let waited = false;
  return (room, left) => {
    waited = !waited;
    return waited ? null : Math.min(1, left);
  };
}

test('each dialogue of the table, its input handed whole and a byte at a time after a wait', async () => {
  for (const { name, args, input, status, err, out } of dialogues) {
    const bytes = new TextEncoder().encode(input);
    for (const [how, hand] of [['whole', () => whole], ['a byte at a time', byte_by_byte]]) {
      const got = await run(args, bytes, hand());
      assert.deepEqual({ status: got.status, out: got.out, err: got.err }, { status, out, err }, `${name}, ${how}`);
      if (how !== 'whole') assert.ok(got.reads.every((count) => count === 1), `${name}, ${how}: ${got.reads}`);
    }
  }
});

test('a number a megabyte long, read in the largest reads the program asks for', async () => {
  // The circle's radius with a mebibyte of leading zeros: the same number.
  const circle = dialogues.find((dialogue) => dialogue.name === 'circle');
  const [choice, radius] = circle.input.split(' ');
  const input = new TextEncoder().encode(`${choice} ${'0'.repeat(1 << 20)}${radius}`);
  const got = await run(circle.args, input, whole);
  assert.deepEqual({ status: got.status, out: got.out, err: got.err },
                   { status: circle.status, out: circle.out, err: circle.err });
  assert.equal(got.unread, 0);
  // Reads of the program's whole buffer, 64 KiB, each handed in one call.
  assert.ok(Math.max(...got.reads) >= 65536, `the longest read: ${Math.max(...got.reads)} bytes`);
});

test('a run its caller stops while it waits ends with the caller\'s status, after what it wrote', async () => {
  const written = { 1: '', 2: '' };
  const start = await startProgram(program, {
    args: ['area'], write: (text, fd) => { written[fd] += text; }, read: () => Promise.reject(new Exit(130)),
  });
  assert.equal(await start(), 130);
  assert.deepEqual(written, { 1: menu, 2: '' });
});
