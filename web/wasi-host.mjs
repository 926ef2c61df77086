// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The WASI host of the page: the seven WASI functions area imports, on
// streams its caller gives, and the driver of binaryen's Asyncify, which
// lets the program wait in fd_read while the caller goes on. The page's
// script (terminal.js) runs each run through it; tests/wasi-host.test.mjs
// runs the program through it under Node.js. A module, for Node; in the
// page, the start of its one script (scripts/web-page.sh).

// How the program ended: proc_exit, or the end of _start (status 0). A
// caller's promise (see startProgram) that rejects with one ends the program
// with that status.
export class Exit { constructor(status) { this.status = status; } }

// Instantiates `module`, a wasm32-wasi program transformed by Asyncify with
// fd_read the import it may wait in, and resolves to a function that runs
// it, which resolves to its exit status. Of the streams:
//   args             the program's arguments, its name first;
//   write(text, fd)  what it wrote to fd 1 or 2, decoded from UTF-8 a stream
//                    at a time (a character split between two writes comes
//                    whole with the second);
//   read(vectors)    copies the program's input into its buffers: `vectors`
//                    lists [address, length] pairs, and vectors.copy(address,
//                    bytes) copies there; returns how many bytes it copied, 0
//                    at the end of the input; or a promise: the program's
//                    state is saved, and once the promise is fulfilled, it
//                    reads again (rejected: it ends, with that reason).
// Nothing is asked of the browser before this is called: a page that lacks
// TextEncoder says so itself.
export async function startProgram(module, { args, write, read }) {
  const encoder = new TextEncoder();
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const argBytes = args.map((arg) => encoder.encode(`${arg}\0`));
  let exports, memory, asyncifyData;
  let resumed = null; // what the program awaits while its state is saved
  const view = () => new DataView(memory.buffer);
  const bytes = (address, length) => new Uint8Array(memory.buffer, address, length);
  const vectors = (iovs, count) => {
    const list = [];
    for (let i = 0; i < count; i++) {
      list.push([view().getUint32(iovs + 8 * i, true), view().getUint32(iovs + 8 * i + 4, true)]);
    }
    return list;
  };
  const ERRNO_BADF = 8, ERRNO_SPIPE = 70;
  const wasi = {
    args_sizes_get(count, size) {
      view().setUint32(count, argBytes.length, true);
      view().setUint32(size, argBytes.reduce((sum, arg) => sum + arg.length, 0), true);
      return 0;
    },
    args_get(argv, buffer) {
      for (const [i, arg] of argBytes.entries()) {
        view().setUint32(argv + 4 * i, buffer, true);
        bytes(buffer, arg.length).set(arg);
        buffer += arg.length;
      }
      return 0;
    },
    fd_write(fd, iovs, count, written) {
      if (fd !== 1 && fd !== 2) return ERRNO_BADF;
      let total = 0, text = "";
      for (const [address, length] of vectors(iovs, count)) {
        text += decoders[fd].decode(bytes(address, length), { stream: true });
        total += length;
      }
      write(text, fd);
      view().setUint32(written, total, true);
      return 0;
    },
    fd_read(fd, iovs, count, done) {
      if (exports.asyncify_get_state() === 2) exports.asyncify_stop_rewind();
      if (fd !== 0) return ERRNO_BADF;
      const destinations = vectors(iovs, count);
      destinations.copy = (address, part) => bytes(address, part.length).set(part);
      const copied = read(destinations);
      if (typeof copied === "number") {
        view().setUint32(done, copied, true);
      } else {
        // The program's state is saved, and it goes on from this call.
        resumed = copied;
        exports.asyncify_start_unwind(asyncifyData);
      }
      return 0;
    },
    fd_seek() { return ERRNO_SPIPE; },
    fd_close() { return 0; },
    proc_exit(status) { throw new Exit(status); },
  };
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi });
  exports = instance.exports;
  memory = exports.memory;
  // Asyncify keeps the saved state in memory of the host's own, past the program's.
  const stateSize = 65536;
  asyncifyData = memory.grow(1) * 65536;
  view().setUint32(asyncifyData, asyncifyData + 8, true);
  view().setUint32(asyncifyData + 4, asyncifyData + stateSize, true);
  return async () => {
    try {
      for (;;) {
        exports._start();
        if (exports.asyncify_get_state() !== 1) return 0;
        exports.asyncify_stop_unwind();
        await resumed;
        resumed = null;
        exports.asyncify_start_rewind(asyncifyData);
      }
    } catch (error) {
      if (error instanceof Exit) return error.status;
      throw error;
    }
  };
}
