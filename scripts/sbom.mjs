// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Writes the bills of materials of the release files: beside each file that a
// person downloads to run, install or build from, FILE.cdx.json (CycloneDX
// 1.6) and FILE.spdx.json (SPDX 3.0.1, JSON-LD), both from one description
// of the file (describe() below):
// - what the file holds, each regular file in it with its hashes: the
//   program (or, in a debug package, the program's debug data or sources),
//   its manual page, README, LICENSE, NOTICES;
// - what is built into the program: the packages that hold the files its
//   link map names (each archive member and start file) and the headers its
//   objects were compiled from (NOTICES.packages, written by
//   scripts/notices.sh), each as Debian's package database describes it,
//   with its source package, upstream project and CPE
//   (packaging/upstream-projects.txt) and the licence of the files it gave
//   (packaging/component-licences.txt);
// - what the program needs at run time: each shared library its ELF header
//   names (NEEDED) or DLL it imports, with the versions the package asks for
//   (Depends) or the symbol versions it needs;
// - for the source: its files and what building and testing it needs.
// Everything is the same bytes from any machine: times are
// SOURCE_DATE_EPOCH's, identifiers are made from the content.
//
// Usage: node sbom.mjs SOURCE WORK FILES
//   SOURCE  the unpacked source tarball the release is built from
//   WORK    the release's work folder (scripts/release.sh): the build of each
//           program, with its NOTICES.packages, and debian/control
//   FILES   the release files, beside which the documents are written
// Needs Node.js 18 or later and nothing but its standard library; dpkg-query,
// dpkg-deb, rpm, rpm2cpio, unzip, readelf and objdump.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, normalize } from 'node:path';
import { gunzipSync } from 'node:zlib';

const [source, work, files] = process.argv.slice(2);
if (!files) {
  console.error('usage: node sbom.mjs SOURCE WORK FILES');
  process.exit(2);
}
const fail = (message) => {
  console.error(`sbom.mjs: ${message}`);
  process.exit(1);
};
// A text file the documents are made from; one that cannot be read stops
// the script with a line naming it, not a stack trace.
const readText = (path) => {
  try {
    return readFileSync(path, 'utf8');
  } catch (error) {
    return fail(`cannot read ${path}: ${error.code === 'ENOENT' ? 'it is not there' : error.message}`);
  }
};

const version = /^project\(area VERSION ([0-9.]+)/m.exec(readText(join(source, 'CMakeLists.txt')))?.[1];
if (!version) fail(`no version in ${source}/CMakeLists.txt`);
const epoch = process.env.SOURCE_DATE_EPOCH;
if (!/^[0-9]+$/.test(epoch ?? '')) fail('SOURCE_DATE_EPOCH is not set: the documents are dated from it');
const created = new Date(Number(epoch) * 1000).toISOString().replace(/\.000Z$/, 'Z');

// "key: value" lines, and "a | b" tables, without their comments.
const lines = (path) =>
  readText(path)
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'));
const rows = (path) => lines(path).map((line) => line.split(' | ').map((f) => f.trim()));
const publisherFields = Object.fromEntries(
  lines(join(source, 'packaging/publisher.txt')).map((line) => line.split(/: (.*)/).slice(0, 2)),
);
const publisher = { name: publisherFields.name, email: publisherFields.email, home: publisherFields.home };
if (!publisher.name || !publisher.email || !publisher.home) fail('packaging/publisher.txt lacks name, email or home');
// A table's "*" as any letters.
const glob = (pattern) => new RegExp(`^${pattern.split('*').map((p) => p.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*')}$`);
const licenceRows = rows(join(source, 'packaging/component-licences.txt')).map(([key, licence]) => {
  const [pkg, file] = key.split(' ');
  return { pkg: glob(pkg), file: file ? glob(file) : null, licence };
});
const upstreamRows = rows(join(source, 'packaging/upstream-projects.txt')).map(([pkg, project, cpe]) => ({
  pkg: glob(pkg), project, cpe: cpe === '-' ? null : cpe,
}));
const tool = { name: 'area-sbom', version, description: "area's scripts/sbom.mjs" };
// The distribution the packages come from, as package URLs name it ("debian-12").
const osRelease = Object.fromEntries(
  readText('/etc/os-release').split('\n').filter((l) => l.includes('='))
    .map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1).replace(/^"|"$/g, '')]),
);
if (osRelease.ID !== 'debian' || !osRelease.VERSION_ID) fail('the build machine is not a Debian release with a version');
const distro = `debian-${osRelease.VERSION_ID}`;
const temporary = mkdtempSync(join(tmpdir(), 'area-sbom.'));
process.on('exit', () => rmSync(temporary, { recursive: true, force: true }));

const sha = (algorithm, data) => createHash(algorithm).update(data).digest('hex');
const hashed = (data) => ({ sha256: sha('sha256', data), sha512: sha('sha512', data), size: data.length });
// A name-based UUID (RFC 4122 version 5) of NAME: the same name, the same UUID.
const uuid = (name) => {
  const namespace = Buffer.from('6ba7b8119dad11d180b400c04fd430c8', 'hex'); // RFC 4122's URL namespace
  const bytes = createHash('sha1').update(namespace).update(name).digest().subarray(0, 16);
  bytes[6] = (bytes[6] & 0x0f) | 0x50;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = bytes.toString('hex');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
};
// A purl's version and qualifier values, percent-encoded as package URLs
// want them (a colon stays as it is).
const purlEncode = (text) => encodeURIComponent(text).replace(/%3A/g, ':');
// Qualifiers in the order package URLs want them: sorted by key.
const qualifiers = (pairs) =>
  Object.entries(pairs).filter(([, value]) => value !== undefined).sort(([a], [b]) => (a < b ? -1 : 1))
    .map(([key, value]) => `${key}=${purlEncode(value)}`).join('&');
const releaseUrl = (name) => `${publisher.home}/releases/${name}`;
const programPurl = `pkg:generic/area@${purlEncode(version)}`;
// A CPE 2.3 name, its version escaped as CPE 2.3's naming rules want.
const cpe = (name, upstreamVersion) =>
  name && `cpe:2.3:${name}:${upstreamVersion ? upstreamVersion.replace(/[^A-Za-z0-9._-]/g, '\\$&') : '*'}:*:*:*:*:*:*:*`;
const run = (command, args, options = {}) =>
  execFileSync(command, args, { maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe'], ...options });
// What a function of the shell scripts' libraries (SOURCE/scripts/lib)
// prints, given ARGS: the scripts and these documents read the release
// files' list, the package revisions and Build-Depends through one reader.
const fromLibraries = (name, ...args) => {
  const script = 'top=$1 && shift && for library in version machines release-files packages; do ' +
    `. "$top/scripts/lib/$library.sh" || exit; done && ${name} "$@"`;
  try {
    return run('sh', ['-c', script, 'sbom.mjs', source, ...args], { encoding: 'utf8' }).trim();
  } catch (error) {
    return fail(`${name} ${args.join(' ')}: ${error.stderr?.toString().trim() || error.message}`);
  }
};
// The packages' revisions: the Debian package's (debian/changelog's), the RPM's (its spec's).
const debianRevision = `${version}-${fromLibraries('package_revision', join(work, 'debian/changelog'))}`;
const rpmRevision = `${version}-${fromLibraries('package_revision', join(source, 'packaging/rpm/area.spec'))}`;
// The release files, as packaging/release-files.txt names them: NAME MACHINE FILE.
const releaseFiles = fromLibraries('release_files', source, join(work, 'debian'), version).split('\n')
  .map((line) => line.split(' '));
const releaseFile = (name) => releaseFiles.find((row) => row[0] === name)[2];

// Debian's package database, asked once for each package: a record a line,
// the one of this machine's architecture (or "all") where a package is
// installed for several.
const native = run('dpkg', ['--print-architecture'], { encoding: 'utf8' }).trim();
const known = new Map();
function debianPackage(spec) {
  if (known.has(spec)) return known.get(spec);
  const fields = ['Package', 'Version', 'Architecture', 'source:Package', 'source:Version', 'Maintainer', 'Homepage'];
  let output;
  try {
    output = run('dpkg-query', ['-W', '-f', `${fields.map((f) => `\${${f}}`).join('\\t')}\\n`, spec], { encoding: 'utf8' });
  } catch {
    fail(`Debian's package database knows no ${spec}`);
  }
  const records = output.split('\n').filter(Boolean).map((line) => line.split('\t'));
  const record = records.length === 1 ? records[0] : records.find(([, , arch]) => arch === native || arch === 'all');
  if (!record) fail(`${spec} is installed for several architectures, none of them ${native}`);
  const [name, packageVersion, arch, sourcePackage, sourceVersion, maintainer, homepage] = record;
  const contact = /^(.*?)\s*<([^>]+)>$/.exec(maintainer);
  // The upstream project, for what a program holds or needs (builtIn(), runtime()).
  const upstream = upstreamRows.find((row) => row.pkg.test(name));
  // Debian's version policy: [epoch:]upstream[-revision].
  const upstreamVersion = packageVersion.replace(/^[0-9]+:/, '').replace(/-[^-]*$/, '');
  const described = {
    name,
    version: packageVersion,
    arch,
    sourcePackage,
    sourceVersion,
    supplier: { name: contact ? contact[1] : maintainer, email: contact?.[2] },
    homepage: homepage || undefined,
    // Debian's security tracker is keyed by source package: "upstream"
    // names it (with its version where it differs), as scanners read it.
    purl: `pkg:deb/debian/${name}@${purlEncode(packageVersion)}?${qualifiers({ arch, distro,
      upstream: sourceVersion === packageVersion ? sourcePackage : `${sourcePackage}@${sourceVersion}` })}`,
    sourcePurl: `pkg:deb/debian/${sourcePackage}@${purlEncode(sourceVersion)}?${qualifiers({ arch: 'source', distro })}`,
    upstream: upstream && { project: upstream.project, version: upstreamVersion, cpe: cpe(upstream.cpe, upstreamVersion) },
  };
  known.set(spec, described);
  return described;
}

// The text of a "LicenseRef-NAME" of a package: the paragraph "License:
// NAME" of its copyright file that holds the text, or else the Files
// paragraph that names it.
function licenceText(packageName, name) {
  const path = `/usr/share/doc/${packageName}/copyright`;
  const paragraphs = readText(path).split(/\n[ \t]*\n/);
  const named = paragraphs.filter((p) => new RegExp(`^License: ${name}$`, 'm').test(p));
  const withText = named.map((p) => /^License: .*\n((?:[ \t].*\n?)+)/m.exec(p)?.[1]).find(Boolean);
  const text = withText ? withText.split('\n').map((l) => l.replace(/^[ \t]/, '').replace(/^\.$/, '')).join('\n').trim()
    : named[0]?.trim();
  if (!text) fail(`${path} has no paragraph "License: ${name}"`);
  return text;
}

// A licence expression that joins others with AND, each term once.
const allOf = (expressions) => {
  const terms = expressions.flatMap((e) => (/ OR |\(/.test(e) ? [e] : e.split(' AND ')));
  const distinct = [...new Set(terms)].sort();
  return distinct.length === 1 ? distinct[0] : distinct.map((e) => (/ /.test(e) ? `(${e})` : e)).join(' AND ');
};

// The packages whose code a program holds, from its NOTICES.packages ("PACKAGE
// HOW FILE" a line): each with the files it gave, linked or compiled in, and
// their licence, file by file.
function builtIn(folder) {
  const list = join(work, folder, 'NOTICES.packages');
  if (!existsSync(list)) fail(`no ${list}: the program was built without its notices`);
  const bySpec = new Map();
  for (const line of lines(list)) {
    const [spec, how, file] = line.split(' ');
    if (!file) fail(`${list}: "${line}" names no file (a NOTICES.packages of an older notices.sh?)`);
    if (!bySpec.has(spec)) bySpec.set(spec, []);
    bySpec.get(spec).push({ how, path: normalize(file) });
  }
  return [...bySpec].map(([spec, given]) => {
    const described = debianPackage(spec);
    if (!described.upstream) fail(`packaging/upstream-projects.txt names no upstream project for ${described.name}`);
    const texts = {};
    const licensed = given.map((f) => {
      const short = f.how === 'linked' ? basename(f.path.replace(/\(.*/, '')) + (/\(.*\)$/.exec(f.path)?.[0] ?? '') : f.path;
      const row = licenceRows.find((r) => (r.pkg.test(described.sourcePackage) || r.pkg.test(described.name)) &&
        (!r.file || r.file.test(short)));
      if (!row) fail(`packaging/component-licences.txt gives no licence for ${short} of ${described.name} (source ${described.sourcePackage})`);
      for (const ref of row.licence.match(/LicenseRef-[A-Za-z0-9.-]+/g) ?? [])
        texts[ref] = licenceText(described.name, ref.slice('LicenseRef-'.length));
      return { ...f, licence: row.licence };
    });
    const how = [...new Set(licensed.map((f) => f.how))].sort();
    return { ...described, files: licensed, how, licence: allOf(licensed.map((f) => f.licence)), texts };
  });
}

// The entries of a tar archive: regular files with their bytes, in the archive's order.
function tarEntries(tar) {
  const found = [];
  let longName = null;
  for (let at = 0; at + 512 <= tar.length; ) {
    const header = tar.subarray(at, at + 512);
    if (header.every((byte) => byte === 0)) break;
    const text = (from, length) => header.toString('latin1', from, from + length).replace(/\0.*$/s, '');
    const size = parseInt(text(124, 12).trim() || '0', 8);
    const type = text(156, 1) || '0';
    const body = tar.subarray(at + 512, at + 512 + size);
    const prefix = text(345, 155);
    const name = longName ?? (prefix ? `${prefix}/${text(0, 100)}` : text(0, 100));
    longName = null;
    if (type === 'x') longName = /(?:^|\n)\d+ path=([^\n]*)\n/.exec(body.toString('utf8'))?.[1] ?? null;
    else if (type === '0')
      found.push({ path: name.replace(/^\.\//, ''), data: body, executable: (parseInt(text(100, 8), 8) & 0o111) !== 0 });
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return found;
}
// The entries of a cpio archive ("newc", as rpm2cpio writes it): regular files.
function cpioEntries(cpio) {
  const found = [];
  for (let at = 0; at + 110 <= cpio.length; ) {
    const field = (index) => parseInt(cpio.toString('latin1', at + 6 + index * 8, at + 14 + index * 8), 16);
    const mode = field(1);
    const size = field(6);
    const nameSize = field(11);
    const name = cpio.toString('utf8', at + 110, at + 110 + nameSize - 1);
    const dataAt = at + Math.ceil((110 + nameSize) / 4) * 4;
    if (name === 'TRAILER!!!') break;
    if ((mode & 0o170000) === 0o100000)
      found.push({ path: name.replace(/^\.\//, ''), data: cpio.subarray(dataAt, dataAt + size), executable: (mode & 0o111) !== 0 });
    at = dataAt + Math.ceil(size / 4) * 4;
  }
  return found;
}
// The regular files of a release file, each with its bytes.
function contents(name) {
  const path = join(files, name);
  if (name.endsWith('.tar.gz')) return tarEntries(gunzipSync(readFileSync(path)));
  if (name.endsWith('.deb')) return tarEntries(run('dpkg-deb', ['--fsys-tarfile', path]));
  if (name.endsWith('.rpm')) return cpioEntries(run('rpm2cpio', [path]));
  if (name.endsWith('.zip'))
    return run('unzip', ['-Z1', path], { encoding: 'utf8' }).split('\n').filter((e) => e && !e.endsWith('/'))
      .map((entry) => ({ path: entry, data: run('unzip', ['-p', path, entry]), executable: entry.endsWith('.exe') }));
  return [];
}

// What a program needs at run time: each shared library its dynamic section
// names (NEEDED), with the newest symbol version it needs of each; each DLL
// it imports.
function needed(data) {
  const path = join(temporary, 'program');
  writeFileSync(path, data);
  if (data.subarray(0, 2).toString('latin1') === 'MZ')
    return [...run('objdump', ['-p', path], { encoding: 'utf8' }).matchAll(/^\s*DLL Name: (\S+)$/gm)]
      .map((m) => ({ library: m[1], dll: true }));
  const dynamic = run('readelf', ['-dW', path], { encoding: 'utf8' });
  const libraries = [...dynamic.matchAll(/\(NEEDED\)\s+Shared library: \[([^\]]+)\]/g)].map((m) => m[1]);
  const versions = run('readelf', ['-VW', path], { encoding: 'utf8' });
  const newest = {};
  let file = null;
  for (const line of versions.split('\n')) {
    const library = /File: (\S+)/.exec(line)?.[1];
    if (library) file = library;
    const need = /Name: GLIBC_([0-9.]+)/.exec(line)?.[1];
    if (need && file) {
      const older = (a, b) => a.split('.').map(Number).reduce((r, n, i) => r || n - (Number(b.split('.')[i]) || 0), 0) < 0;
      if (!newest[file] || older(newest[file], need)) newest[file] = need;
    }
  }
  const machine = /Machine:\s+(.*)/.exec(run('readelf', ['-hW', path], { encoding: 'utf8' }))?.[1];
  return libraries.map((library) => ({ library, minimum: newest[library], machine }));
}
// The Debian package that holds LIBRARY for a program of MACHINE here: of the
// files of that name dpkg knows, the one built for that machine.
function libraryOwner(library, machine) {
  const owners = run('dpkg-query', ['-S', `*/${library}`], { encoding: 'utf8' }).split('\n').filter(Boolean);
  for (const line of owners) {
    const at = line.indexOf(': /');
    const path = line.slice(at + 2);
    const [owner] = line.slice(0, at).split(', ');
    try {
      if (/Machine:\s+(.*)/.exec(run('readelf', ['-hW', path], { encoding: 'utf8' }))?.[1] === machine) return debianPackage(owner);
    } catch {
      // a link to elsewhere, or no ELF file: not the library
    }
  }
  return fail(`no Debian package holds ${library} for ${machine}`);
}
// The run-time dependencies of PROGRAM (bytes) in a release file: for a
// Debian package, as its Depends field asks for them; otherwise by the
// upstream project and the symbol versions the program needs.
function runtime(data, name) {
  const depends = name.endsWith('.deb') ? run('dpkg-deb', ['-f', join(files, name), 'Depends'], { encoding: 'utf8' }).trim() : null;
  return needed(data).map((need) => {
    if (need.dll) return { name: need.library, libraries: [need.library], system: 'Windows' };
    const owner = libraryOwner(need.library, need.machine);
    if (!owner.upstream) fail(`packaging/upstream-projects.txt names no upstream project for ${owner.name}`);
    if (depends !== null) {
      const asked = depends.split(/,\s*/).map((d) => /^([a-z0-9][a-z0-9+.-]*)(?:\s*\(([<>=]+)\s*([^)]+)\))?/.exec(d))
        .find((m) => m && m[1] === owner.name.replace(/-.*-cross$/, ''));
      if (!asked) fail(`${name} needs ${need.library} (${owner.name}) but its Depends (${depends}) does not name it`);
      return { name: asked[1], libraries: [need.library], range: asked[2] ? `vers:deb/${asked[2]}${asked[3]}` : undefined,
        purl: `pkg:deb/debian/${asked[1]}?${qualifiers({ arch: owner.arch, distro })}`, upstream: owner.upstream,
        sourcePackage: owner.sourcePackage };
    }
    return { name: owner.upstream.project, libraries: [need.library],
      range: need.minimum ? `vers:generic/>=${need.minimum}` : undefined, upstream: owner.upstream };
  }).reduce((merged, dep) => {
    // The C library's two files (libc.so.6 and its loader) are one dependency.
    const same = merged.find((m) => m.name === dep.name);
    if (same) {
      same.libraries.push(...dep.libraries);
      if (dep.range && (!same.range || same.range < dep.range)) same.range = dep.range;
    } else merged.push(dep);
    return merged;
  }, []);
}

// The source's build and test dependencies: debian/control's Build-Depends
// as build_depends (scripts/lib/packages.sh) reads it, "test" what only the
// tests need, with build-essential, which Debian takes as given, each as
// the package installed here; a virtual package (debhelper-compat) as the
// package that provides it.
function buildDependencies() {
  const control = join(work, 'debian/control');
  readText(control); // one that is not there is said in a line
  const named = fromLibraries('build_depends', control);
  if (!named) fail(`${control} has no Build-Depends`);
  const wanted = [{ name: 'build-essential', scope: 'build' }];
  for (const [name, scope] of named.split('\n').map((line) => line.split(' '))) wanted.push({ name, scope });
  const installed = run('dpkg-query', ['-W', '-f', '${Package}\\t${Provides}\\t${db:Status-Status}\\n'], {
    encoding: 'utf8',
  })
    .split('\n')
    .filter((line) => line.endsWith('\tinstalled'));
  return wanted.map(({ name, scope }) => {
    const provider =
      installed.find((line) => line.startsWith(`${name}\t`)) ??
      installed.find((line) => line.split('\t')[1].split(/,\s*/).some((p) => p.split(' ')[0] === name));
    if (!provider) fail(`the build dependency ${name} is not installed`);
    return { ...debianPackage(provider.split('\t')[0]), scope };
  });
}

// What each release file is, by its name in packaging/release-files.txt:
// what it holds, the build of the program in it (the folder of WORK that
// holds its NOTICES.packages), and where the program is in it. Without
// documents: the notices themselves, and the Debian source package (the
// orig tarball is the source tarball's bytes again).
const tarball = releaseFile('source');
const ownPurl = (type, name, arch) => (file) =>
  `pkg:${type}/${name}@${purlEncode(type === 'deb' ? debianRevision : rpmRevision)}?${qualifiers({ arch, checksum: `sha256:${file.sha256}`,
    distro: type === 'deb' ? distro : undefined, download_url: releaseUrl(file.name) })}`;
// The program of a release archive: its one executable file named area.
const programIn = (entries) => entries.find((e) => /(^|\/)area(\.exe)?$/.test(e.path) && e.executable);
// The page and the web app run the program that binaryen made ready to
// wait for input (the build's area.async.wasm), inside the page.
const embedded = () => ({ path: 'area.async.wasm', data: readFileSync(join(work, 'wasi/area.async.wasm')), embedded: true });
// A package's architecture, as its name gives it.
const debArch = (file) => /_([a-z0-9]+)\.deb$/.exec(file)[1];
const rpmArch = (file) => /\.([a-z0-9_]+)\.rpm$/.exec(file)[1];
const table = {
  source: () => ({ kind: 'source', purpose: 'source',
    summary: `the source of area ${version}, from which every other release file is built` }),
  srpm: () => ({ kind: 'source', purpose: 'source', purl: ownPurl('rpm', 'area/area', 'src'),
    summary: `the source RPM of area ${version}: the source tarball and the RPM's spec file` }),
  linux: (file, machine) => ({ build: machine, purpose: 'archive', archive: true,
    program: programIn, summary: `area for Linux on ${machine}: the program, its manual page, README, LICENSE and NOTICES` }),
  wasi: (file) => ({ build: 'wasi', purpose: 'executable',
    program: () => ({ path: file, data: readFileSync(join(files, file)), itself: true }),
    summary: 'area for any WebAssembly runtime with WASI' }),
  page: () => ({ build: 'wasi', purpose: 'application', program: embedded,
    summary: 'the page that runs area in a browser: the WebAssembly program and its notices inside it' }),
  'web-app': () => ({ build: 'wasi', purpose: 'archive', archive: true, program: embedded,
    summary: 'the web app: the page and the WebAssembly program it runs, with their notices' }),
  windows: () => ({ build: 'windows', purpose: 'archive', archive: true,
    program: programIn, summary: 'area for 64-bit Windows: area.exe, README.txt, LICENSE.txt and NOTICES.txt' }),
  deb: (file) => ({ build: 'debian-packages', purpose: 'install', archive: true, purl: ownPurl('deb', 'debian/area', debArch(file)),
    program: programIn, summary: 'the Debian package of area' }),
  'deb-dbgsym': (file) => ({ build: 'debian-packages', purpose: 'install', archive: true,
    purl: ownPurl('deb', 'debian/area-dbgsym', debArch(file)), kind: 'debug', debugOf: releaseFile('deb'),
    summary: "the debug symbols of the Debian package's program: its debug data, none of its code" }),
  rpm: (file) => ({ build: 'rpm', purpose: 'install', archive: true, purl: ownPurl('rpm', 'area/area', rpmArch(file)),
    program: programIn, summary: 'the RPM of area' }),
  'rpm-debuginfo': (file) => ({ build: 'rpm', purpose: 'install', archive: true,
    purl: ownPurl('rpm', 'area/area-debuginfo', rpmArch(file)), kind: 'debug', debugOf: releaseFile('rpm'),
    summary: "the debug data of the RPM's program, none of its code" }),
  'rpm-debugsource': (file) => ({ build: 'rpm', purpose: 'install', archive: true,
    purl: ownPurl('rpm', 'area/area-debugsource', rpmArch(file)), kind: 'debug', debugOf: releaseFile('rpm'),
    summary: "the sources of the RPM's program, for its debugger: area's own and the fast_float headers it compiles" }),
};
const withoutDocuments = new Set(['wasi-notices', 'orig', 'dsc', 'debian-tar']);
for (const [name] of releaseFiles)
  if (!table[name] && !withoutDocuments.has(name)) fail(`no description of the release file ${name}: add it to the table of scripts/sbom.mjs`);

// The Debian package that holds each copy of its headers in a debug
// package's sources (the build tree's fast_float-include/, copied from
// /usr/include), the copy checked to be the installed file's bytes.
function copiedHeaders(entries) {
  const copies = entries.map((e) => [e, /\/fast_float-include\/(.*)$/.exec(e.path)?.[1]]).filter(([, installed]) => installed);
  const bySpec = new Map();
  for (const [entry, installed] of copies) {
    const path = `/usr/include/${installed}`;
    if (!existsSync(path) || !readFileSync(path).equals(entry.data)) fail(`${entry.path} is not ${path} as installed here`);
    const spec = run('dpkg-query', ['-S', path], { encoding: 'utf8' }).split(': /')[0];
    if (!bySpec.has(spec)) bySpec.set(spec, []);
    bySpec.get(spec).push({ how: 'copied', path: entry.path, licence: null });
  }
  return [...bySpec].map(([spec, copied]) => {
    const described = debianPackage(spec);
    const row = licenceRows.find((r) => (r.pkg.test(described.sourcePackage) || r.pkg.test(described.name)) && !r.file);
    if (!row) fail(`packaging/component-licences.txt gives no licence for ${described.name}`);
    return { ...described, how: ['copied'], files: copied.map((f) => ({ ...f, licence: row.licence })), licence: row.licence, texts: {} };
  });
}

// The one description of a release file, from which both documents are written.
function describe(name) {
  const [kind, machine] = releaseFiles.find((row) => row[2] === name);
  const what = table[kind](name, machine);
  const bytes = readFileSync(join(files, name));
  const file = { name, version, ...hashed(bytes), url: releaseUrl(name), purpose: what.purpose, summary: what.summary,
    archive: Boolean(what.archive), kind: what.kind ?? 'program' };
  file.purl = what.purl ? what.purl(file)
    : `pkg:generic/area@${purlEncode(version)}?${qualifiers({ checksum: `sha256:${file.sha256}`, download_url: file.url })}`;
  const description = { file, publisher, tool, created, sourceUrl: releaseUrl(tarball) };
  const entries = contents(name);
  const listed = (list, role) => list.map((e) => ({ path: e.path, ...hashed(e.data), executable: e.executable, role }));
  if (what.kind === 'source') {
    description.dependencies = buildDependencies();
    description.contents = listed(entries, 'source');
  } else if (what.kind === 'debug') {
    description.debugOf = what.debugOf;
    description.contents = entries.map((e) => ({ ...listed([e], /\.debug$/.test(e.path) ? 'debug data'
      : /^usr\/src\/debug\//.test(e.path) ? 'source' : 'other')[0] }));
    description.components = copiedHeaders(entries);
  } else {
    const program = what.program(entries);
    if (!program) fail(`${name} holds no program`);
    description.program = { name: basename(program.path), path: program.path, ...hashed(program.data), purl: programPurl,
      licence: 'MIT', summary: 'area, the program', embedded: Boolean(program.embedded), itself: Boolean(program.itself) };
    description.contents = listed(entries.filter((e) => e !== program), 'other');
    description.components = builtIn(what.build);
    // WebAssembly imports its system's functions from the WASI runtime, which is no package.
    description.runtime = what.build === 'wasi' ? [] : runtime(program.data, name);
  }
  return description;
}

const contact = (who) => ({ name: who.name, ...(who.email ? { email: who.email } : {}) });
// The licence of a file as a whole: area's own (MIT) and that of everything in it.
const wholeLicence = (d) => allOf(['MIT', ...(d.components ?? []).map((c) => c.licence)]);
// How a package's code is in the program, in words.
const included = { linked: 'statically linked', compiled: 'headers compiled in', copied: 'headers copied, as sources for the debugger' };

function cyclonedx(d, serial, serials) {
  const supplier = { name: d.publisher.name, url: [d.publisher.home], contact: [contact(d.publisher)] };
  // Declared and concluded licences: CycloneDX 1.6 takes one expression in
  // "licenses", the concluded one; the declared one is the evidence's.
  const licensed = (expression) => ({ licenses: [{ expression, acknowledgement: 'concluded' }] });
  const evidence = (expression, more = {}) => ({ evidence: { licenses: [{ expression, acknowledgement: 'declared' }], ...more } });
  const bsi = (filename, executable, archive) => [
    { name: 'bsi:component:filename', value: filename },
    { name: 'bsi:component:executable', value: executable ? 'executable' : 'non-executable' },
    { name: 'bsi:component:archive', value: archive ? 'archive' : 'no archive' },
    { name: 'bsi:component:structured', value: archive ? 'structured' : 'unstructured' },
  ];
  const hashes = (f) => [{ alg: 'SHA-256', content: f.sha256 }, { alg: 'SHA-512', content: f.sha512 }];
  const sourceReference = { type: 'source-distribution', url: d.sourceUrl };
  const fileComponent = {
    type: d.file.kind === 'program' ? 'application' : 'file',
    'bom-ref': 'release-file',
    supplier,
    manufacturer: supplier,
    authors: [contact(d.publisher)],
    name: d.file.name,
    version: d.file.version,
    description: d.file.summary,
    hashes: hashes(d.file),
    ...licensed(wholeLicence(d)),
    purl: d.file.purl,
    externalReferences: [{ type: 'distribution', url: d.file.url }, { type: 'website', url: d.publisher.home }, sourceReference],
    properties: bsi(d.file.name, d.file.purpose === 'executable' || d.file.purpose === 'application', d.file.archive),
    ...evidence(wholeLicence(d)),
  };
  const components = [];
  const dependencies = [];
  const compositions = [];
  const packageComponent = (c, scope) => ({
    type: 'library',
    'bom-ref': c.purl,
    supplier: { name: c.supplier.name, contact: [contact(c.supplier)] },
    name: c.name,
    version: c.version,
    description: `Debian's ${c.name}, from the source package ${c.sourcePackage} ${c.sourceVersion}` +
      (c.upstream ? `: ${c.upstream.project} ${c.upstream.version}` : '') + (c.how ? `; ${c.how.map((h) => included[h]).join(', ')}` : ''),
    ...(scope ? { scope } : {}),
    ...(c.licence ? licensed(c.licence) : {}),
    purl: c.purl,
    ...(c.upstream?.cpe ? { cpe: c.upstream.cpe } : {}),
    pedigree: { ancestors: [{ type: 'library', name: c.sourcePackage, version: c.sourceVersion, purl: c.sourcePurl,
      description: `Debian's source package ${c.sourcePackage}` }] },
    ...(c.homepage ? { externalReferences: [{ type: 'website', url: c.homepage }] } : {}),
    properties: [
      ...(c.how ?? []).map((h) => ({ name: 'area:included-as', value: included[h] })),
      ...(c.upstream ? [{ name: 'area:upstream-project', value: c.upstream.project },
        { name: 'area:upstream-version', value: c.upstream.version }] : []),
      ...(scope ? [{ name: 'area:dependency-scope', value: c.scope }] : []),
    ],
    // Each file the package gave, with how it is in the program and its licence.
    ...(c.licence ? evidence(c.licence, { occurrences: c.files.map((f) => ({ location: f.path,
      additionalContext: `${included[f.how]}, under ${f.licence}` })) }) : {}),
  });
  const fileEntry = (f, extra = {}) => ({
    type: 'file',
    'bom-ref': `file:${f.path}`,
    name: f.path,
    version: d.file.version,
    hashes: hashes(f),
    ...extra,
    properties: [...bsi(basename(f.path), f.executable, false), ...(extra.properties ?? [])],
  });
  if (d.program) {
    const p = d.program;
    components.push({
      type: 'application',
      'bom-ref': 'program',
      supplier,
      authors: [contact(d.publisher)],
      name: p.name,
      version: d.file.version,
      description: p.itself ? `${p.summary}: the file itself` : p.embedded
        ? `${p.summary}: the WebAssembly program inside the page (base64), ${p.path} as the build made it` : `${p.summary}: ${p.path}`,
      hashes: hashes(p),
      ...licensed(p.licence),
      purl: p.purl,
      externalReferences: [sourceReference],
      properties: bsi(p.name, true, false),
      ...evidence(p.licence),
    });
    for (const f of d.contents) components.push(fileEntry(f));
    for (const c of d.components) components.push(packageComponent(c));
    for (const r of d.runtime)
      components.push({
        type: 'library',
        'bom-ref': `runtime:${r.name}`,
        name: r.name,
        description: `needed at run time, not in this file: ${r.libraries.join(', ')}` +
          (r.system ? `, part of ${r.system}` : `, from ${r.upstream.project}`) + (r.sourcePackage ? ` (Debian's source package ${r.sourcePackage})` : ''),
        scope: 'required',
        ...(r.purl ? { purl: r.purl } : {}),
        ...(r.upstream?.cpe ? { cpe: r.upstream.cpe.replace(/^(cpe:2\.3:[^:]+:[^:]+:[^:]+):[^:]+/, '$1:*') } : {}),
        // CycloneDX 1.6 has no field for a range of versions, nor for a
        // component outside the file: properties say them.
        properties: [...r.libraries.map((l) => ({ name: 'area:needed', value: l })),
          ...(r.range ? [{ name: 'area:version-range', value: r.range }] : []),
          { name: 'area:dependency-scope', value: 'runtime' }],
      });
    dependencies.push({ ref: 'release-file', dependsOn: ['program'] });
    dependencies.push({ ref: 'program', dependsOn: [...d.components.map((c) => c.purl), ...d.runtime.map((r) => `runtime:${r.name}`)] });
    for (const c of d.components) dependencies.push({ ref: c.purl, dependsOn: [] });
    for (const r of d.runtime) dependencies.push({ ref: `runtime:${r.name}`, dependsOn: [] });
    // The archive's files are all listed; the link map names every file the
    // linker took code from, the dependency files every header compiled
    // in, the dynamic section every library needed at run time.
    compositions.push({ aggregate: 'complete', assemblies: ['release-file', 'program'], dependencies: ['program'] });
  } else if (d.file.kind === 'debug') {
    for (const f of d.contents)
      components.push(fileEntry(f, f.role === 'debug data' ? {
        description: `the debug data of area's program in ${d.debugOf}: symbols and line tables, none of its code`,
        externalReferences: [{ type: 'bom', url: `urn:cdx:${serials.get(d.debugOf)}/1#program`,
          comment: `the program whose debug data this is, in the bill of materials of ${d.debugOf}` }],
      } : {}));
    for (const c of d.components) components.push(packageComponent(c));
    dependencies.push({ ref: 'release-file', dependsOn: [] });
    for (const c of d.components) dependencies.push({ ref: c.purl, dependsOn: [] });
    compositions.push({ aggregate: 'complete', assemblies: ['release-file'] });
  } else {
    for (const f of d.contents) components.push(fileEntry(f));
    for (const c of d.dependencies) components.push(packageComponent(c, 'excluded'));
    dependencies.push({ ref: 'release-file', dependsOn: d.dependencies.map((c) => c.purl) });
    for (const c of d.dependencies) dependencies.push({ ref: c.purl, dependsOn: [] });
    // Every file is listed; the build's dependencies are those it names, not theirs.
    compositions.push({ aggregate: 'complete', assemblies: ['release-file'] });
    compositions.push({ aggregate: 'incomplete_first_party_only', dependencies: ['release-file'] });
  }
  return {
    $schema: 'http://cyclonedx.org/schema/bom-1.6.schema.json',
    bomFormat: 'CycloneDX',
    specVersion: '1.6',
    serialNumber: `urn:uuid:${serial}`,
    version: 1,
    metadata: {
      timestamp: d.created,
      lifecycles: [{ phase: 'build' }],
      tools: { components: [{ type: 'application', supplier, name: d.tool.name, version: d.tool.version,
        description: d.tool.description }] },
      authors: [contact(d.publisher)],
      component: fileComponent,
      manufacturer: supplier,
      supplier,
    },
    components,
    dependencies,
    compositions,
  };
}

function spdx(d, serial, descriptions) {
  const base = `${d.publisher.home}/spdx/${d.file.name}/${serial}#`;
  const graph = [];
  const creationInfo = '_:creationinfo';
  const element = (type, local, fields) => {
    const id = base + local;
    graph.push({ type, spdxId: id, creationInfo, ...fields });
    return id;
  };
  graph.push({ type: 'CreationInfo', '@id': creationInfo, specVersion: '3.0.1', created: d.created,
    createdBy: [base + 'publisher'], createdUsing: [base + 'tool'] });
  const publisherId = element('Organization', 'publisher', { name: d.publisher.name,
    externalIdentifier: [{ type: 'ExternalIdentifier', externalIdentifierType: 'email', identifier: d.publisher.email }] });
  element('Tool', 'tool', { name: `${d.tool.name} ${d.tool.version}`, description: d.tool.description });
  const agents = new Map();
  const agent = (who) => {
    if (!agents.has(who.name))
      agents.set(who.name, element('Organization', `supplier-${agents.size + 1}`, { name: who.name,
        ...(who.email ? { externalIdentifier: [{ type: 'ExternalIdentifier', externalIdentifierType: 'email',
          identifier: who.email }] } : {}) }));
    return agents.get(who.name);
  };
  // Each LicenseRef- with its text, as the copyright file that names it gives it.
  const texts = Object.assign({}, ...(d.components ?? []).map((c) => c.texts));
  const textIds = new Map();
  const licenceIds = new Map();
  const licence = (expression) => {
    if (!licenceIds.has(expression)) {
      const refs = [...new Set(expression.match(/LicenseRef-[A-Za-z0-9.-]+/g) ?? [])].sort();
      const customIdToUri = refs.map((ref) => {
        if (!textIds.has(ref))
          textIds.set(ref, element('simplelicensing_SimpleLicensingText', `licence-text-${textIds.size + 1}`,
            { name: ref, simplelicensing_licenseText: texts[ref] }));
        return { type: 'DictionaryEntry', key: ref, value: textIds.get(ref) };
      });
      licenceIds.set(expression, element('simplelicensing_LicenseExpression', `licence-${licenceIds.size + 1}`,
        { simplelicensing_licenseExpression: expression, ...(refs.length ? { simplelicensing_customIdToUri: customIdToUri } : {}) }));
    }
    return licenceIds.get(expression);
  };
  let relationships = 0;
  // A relationship to nothing is left out: an empty list says nothing.
  const relate = (from, relationshipType, to, extra = {}) =>
    to.length && element(extra.scope ? 'LifecycleScopedRelationship' : 'Relationship', `relationship-${++relationships}`,
      { from, relationshipType, to, ...extra });
  const hashes = (f) => [{ type: 'Hash', algorithm: 'sha256', hashValue: f.sha256 },
    { type: 'Hash', algorithm: 'sha512', hashValue: f.sha512 }];
  const licensed = (id, expression) => {
    relate(id, 'hasDeclaredLicense', [licence(expression)]);
    relate(id, 'hasConcludedLicense', [licence(expression)]);
  };
  const purlId = (purl) => ({ type: 'ExternalIdentifier', externalIdentifierType: 'packageUrl', identifier: purl });
  const sourceIds = new Map();
  const debianPackageElement = (c, local) => {
    const id = element('software_Package', local, { name: c.name,
      summary: `Debian's ${c.name}, from the source package ${c.sourcePackage} ${c.sourceVersion}` +
        (c.upstream ? `: ${c.upstream.project} ${c.upstream.version}` : '') + (c.how ? `; ${c.how.map((h) => included[h]).join(', ')}` : ''),
      software_packageVersion: c.version, software_packageUrl: c.purl, suppliedBy: agent(c.supplier),
      externalIdentifier: [purlId(c.purl), ...(c.upstream?.cpe ? [{ type: 'ExternalIdentifier', externalIdentifierType: 'cpe23',
        identifier: c.upstream.cpe }] : [])],
      software_sourceInfo: `built from Debian's source package ${c.sourcePackage} ${c.sourceVersion}` +
        (c.upstream ? `, ${c.upstream.project} ${c.upstream.version} upstream` : ''),
      ...(c.files ? { comment: c.files.map((f) => `${included[f.how]}: ${f.path} (${f.licence})`).join('\n') } : {}),
      ...(c.homepage ? { software_homePage: c.homepage } : {}), software_primaryPurpose: 'library' });
    if (c.licence) licensed(id, c.licence);
    // The source package, which Debian's security tracker is keyed by.
    if (!sourceIds.has(c.sourcePurl)) {
      const sourceId = element('software_Package', `source-package-${sourceIds.size + 1}`, { name: c.sourcePackage,
        summary: `Debian's source package ${c.sourcePackage}`, software_packageVersion: c.sourceVersion,
        software_packageUrl: c.sourcePurl, externalIdentifier: [purlId(c.sourcePurl)], software_primaryPurpose: 'source' });
      sourceIds.set(c.sourcePurl, { id: sourceId, built: [] });
    }
    sourceIds.get(c.sourcePurl).built.push(id);
    return id;
  };
  const fileElement = (f, local, extra = {}) => element('software_File', local, { name: f.path, software_fileKind: 'file',
    verifiedUsing: hashes(f), ...(f.executable ? { software_primaryPurpose: 'executable' } : {}), ...extra });

  const fileId = element('software_Package', 'release-file', {
    name: d.file.name,
    summary: d.file.summary,
    software_packageVersion: d.file.version,
    software_packageUrl: d.file.purl,
    software_downloadLocation: d.file.url,
    software_homePage: d.publisher.home,
    software_primaryPurpose: d.file.purpose,
    suppliedBy: publisherId,
    originatedBy: [publisherId],
    builtTime: d.created,
    releaseTime: d.created,
    verifiedUsing: hashes(d.file),
    externalIdentifier: [purlId(d.file.purl)],
    externalRef: [{ type: 'ExternalRef', externalRefType: 'sourceArtifact', locator: [d.sourceUrl] }],
  });
  licensed(fileId, wholeLicence(d));
  const held = d.contents.map((f, i) => fileElement(f, `file-${i + 1}`,
    f.role === 'debug data' ? { summary: `the debug data of area's program in ${d.debugOf}: symbols and line tables, none of its code`,
      software_primaryPurpose: 'other' } : {}));
  if (d.program) {
    const p = d.program;
    const programId = element('software_File', 'program', { name: p.name, software_fileKind: 'file',
      summary: p.itself ? `${p.summary}: the file itself` : p.embedded
        ? `${p.summary}: the WebAssembly program inside the page (base64), ${p.path} as the build made it` : `${p.summary}: ${p.path}`,
      verifiedUsing: hashes(p), software_primaryPurpose: 'executable', suppliedBy: publisherId, originatedBy: [publisherId],
      externalIdentifier: [purlId(p.purl)],
      externalRef: [{ type: 'ExternalRef', externalRefType: 'sourceArtifact', locator: [d.sourceUrl] }] });
    licensed(programId, p.licence);
    relate(fileId, 'contains', [programId, ...held], { completeness: 'complete' });
    const ids = d.components.map((c, i) => [c, debianPackageElement(c, `component-${i + 1}`)]);
    // The link map names every file the linker took code from, the
    // compiler's dependency files every header compiled in: each list is complete.
    relate(programId, 'hasStaticLink', ids.filter(([c]) => c.how.includes('linked')).map(([, id]) => id), { completeness: 'complete' });
    relate(programId, 'contains', ids.filter(([c]) => c.how.includes('compiled')).map(([, id]) => id), { completeness: 'complete' });
    const needs = d.runtime.map((r, i) => element('software_Package', `runtime-${i + 1}`, { name: r.name,
      summary: `needed at run time, not in this file: ${r.libraries.join(', ')}` + (r.system ? `, part of ${r.system}`
        : `, from ${r.upstream.project}`) + (r.range ? `; versions ${r.range}` : ''),
      ...(r.purl ? { software_packageUrl: r.purl } : {}),
      externalIdentifier: [...(r.purl ? [purlId(r.purl)] : []), ...(r.upstream?.cpe ? [{ type: 'ExternalIdentifier',
        externalIdentifierType: 'cpe23', identifier: r.upstream.cpe.replace(/^(cpe:2\.3:[^:]+:[^:]+:[^:]+):[^:]+/, '$1:*') }] : [])],
      software_primaryPurpose: 'library' }));
    // The dynamic section names every library needed: the list is complete.
    relate(programId, 'hasDynamicLink', needs, { scope: 'runtime', completeness: 'complete' });
  } else if (d.file.kind === 'debug') {
    relate(fileId, 'contains', held, { completeness: 'complete' });
    const debugIds = held.filter((id, i) => d.contents[i].role === 'debug data');
    if (debugIds.length) {
      // The program these are the debug data of, as the bill of materials
      // of the file that holds it describes it; not in this file.
      const p = descriptions.get(d.debugOf).program;
      const programId = element('software_File', 'program', { name: p.name, software_fileKind: 'file',
        summary: `area's program in ${d.debugOf} (see its bill of materials), not in this file`,
        verifiedUsing: hashes(p), software_primaryPurpose: 'executable', externalIdentifier: [purlId(p.purl)] });
      relate(programId, 'hasMetadata', debugIds);
    }
    const ids = d.components.map((c, i) => [c, debianPackageElement(c, `component-${i + 1}`)]);
    for (const [c, id] of ids)
      relate(id, 'copiedTo', held.filter((h, i) => c.files.some((f) => f.path === d.contents[i].path)));
  } else {
    relate(fileId, 'contains', held, { completeness: 'complete' });
    for (const scope of ['build', 'test']) {
      const ids = d.dependencies.map((c, i) => [c, i]).filter(([c]) => c.scope === scope)
        .map(([c, i]) => debianPackageElement(c, `${scope}-dependency-${i + 1}`));
      if (ids.length) relate(fileId, 'dependsOn', ids, { scope });
    }
  }
  for (const { id, built } of sourceIds.values()) relate(id, 'generates', built);
  const dataLicence = licence('CC0-1.0');
  const everything = graph.filter((e) => e.spdxId).map((e) => e.spdxId);
  const sbomId = base + 'sbom';
  graph.push({ type: 'software_Sbom', spdxId: sbomId, creationInfo, rootElement: [fileId], element: everything,
    software_sbomType: ['build'], profileConformance: ['core', 'software', 'simpleLicensing'] });
  graph.push({ type: 'SpdxDocument', spdxId: base + 'document', creationInfo, name: `${d.file.name} ${d.file.version}`,
    dataLicense: dataLicence, rootElement: [sbomId], element: [...everything, sbomId],
    profileConformance: ['core', 'software', 'simpleLicensing'] });
  return { '@context': 'https://spdx.org/rdf/3.0.1/spdx-context.jsonld', '@graph': graph };
}

// Every file of FILES is a release file, which packaging/release-files.txt lists.
const names = readdirSync(files).filter((name) => !/\.(cdx|spdx)\.json$|^SHA256SUMS/.test(name)).filter((name) => {
  const row = releaseFiles.find((r) => r[2] === name);
  if (!row) fail(`${name} is no release file: packaging/release-files.txt does not list it`);
  return !withoutDocuments.has(row[0]);
}).sort();
const descriptions = new Map(names.map((name) => [name, describe(name)]));
// The serial number and the documents' identifiers: a UUID of the description itself.
const serials = new Map([...descriptions].map(([name, d]) => [name, uuid(`area release file description ${JSON.stringify(d)}`)]));
for (const [name, description] of descriptions) {
  if (description.debugOf && !descriptions.get(description.debugOf)?.program)
    fail(`${name} is the debug data of ${description.debugOf}, which is not a release file with a program`);
  const serial = serials.get(name);
  writeFileSync(join(files, `${name}.cdx.json`), `${JSON.stringify(cyclonedx(description, serial, serials), null, 2)}\n`);
  writeFileSync(join(files, `${name}.spdx.json`), `${JSON.stringify(spdx(description, serial, descriptions), null, 2)}\n`);
  console.log(`${name}: ${description.program ? `the program, ${description.components.length} components built in, ` +
    `${description.runtime.length} needed at run time` : description.debugOf ? `debug data or sources of ${description.debugOf}`
    : `${description.contents.length} files, ${description.dependencies.length} build and test dependencies`}`);
}
