// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The dialogue table, packaging/smoke-dialogues.txt, as
// packaging/smoke-dialogues.sh reads it (the table's comment says how it is
// written): its menu, and each dialogue with its arguments (words), its
// standard input, exit status, standard error and standard output, the
// texts unescaped, {menu} and {version} replaced.
import { readFile } from 'node:fs/promises';

export async function read_dialogue_table(table, version) {
  const text = await readFile(table, 'utf8');
  const definition = text.match(/^\{menu\} = (.*)$/m);
  if (!definition) throw new Error(`${table} gives no {menu}`);
  const menu = definition[1].replaceAll('\\n', '\n');
  const unescape = (s) => s.replaceAll('{menu}', menu).replaceAll('{version}', version).replaceAll('\\n', '\n');
  const dialogues = text.split('\n').filter((line) => line.trim() && !/^[#{]/.test(line)).map((line) => {
    const [name, args, input, status, err, out] = line.split('|').map((field) => field.trim());
    return { name, args: args ? args.split(/ +/) : [], input: unescape(input), status: Number(status),
             err: unescape(err), out: unescape(out) };
  });
  if (!dialogues.length) throw new Error(`no dialogue in ${table}`);
  return { menu, dialogues };
}
