// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Checks the bills of materials of a release (scripts/sbom.mjs) in DIST:
// - every release file a person runs, installs or builds from has both
//   documents, and nothing else has any;
// - each CycloneDX document passes @cyclonedx/cyclonedx-library's JSON
//   validator for 1.6 (strict: no property the schema does not know), each
//   SPDX document the SPDX 3.0.1 JSON schema (SCHEMA, with ajv) and its
//   SHACL model (beside SCHEMA, with the context: spdx-shacl.mjs);
// - what they say is so: the file's SHA-256 is its line of SHA256SUMS, its
//   version the release's; both documents name the same components, each
//   with a Debian purl (distro and source package), version, licence and
//   supplier, and they are exactly the packages its NOTICES name (NOTICES
//   unpacked by checks/release-files.sh into UNPACKED; the Debian packages,
//   which carry none, against the RPM's, built by the same compiler and C
//   library);
// - each file's list of what it holds is the list of its regular files, the
//   program among them with the hashes of its bytes; every object file the
//   link map names (WORK's builds) is a component's, by package, with the
//   licence its source file has (a table below, from the packages'
//   copyright files); every library the program needs at run time
//   (NEEDED, or a DLL it imports) is a dependency, with the versions the
//   Debian package's Depends asks for; the upstream projects carry their
//   CPE and version;
// - a debug package's documents describe debug data or sources, never a
//   program or what is linked into one, and point to the program's;
// - the source tarball's documents list each of its files with its SHA-256,
//   as GNU tar unpacks them, and its build and test dependencies.
// Usage: node check-release-sboms.mjs DIST UNPACKED VERSION SCHEMA [WORK]
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import Ajv2020 from 'ajv/dist/2020.js';
import { Spec, Validation } from '@cyclonedx/cyclonedx-library';
import { shaclValidator } from './spdx-shacl.mjs';

const [dist, unpacked, version, schemaPath, work] = process.argv.slice(2);
if (!schemaPath) {
  console.error('usage: node check-release-sboms.mjs DIST UNPACKED VERSION SCHEMA [WORK]');
  process.exit(2);
}
const modelPath = join(dirname(schemaPath), 'spdx-3.0.1-model.ttl');
const contextPath = join(dirname(schemaPath), 'spdx-3.0.1-context.jsonld');
if (![schemaPath, modelPath, contextPath].every(existsSync)) {
  const reason = `no SPDX 3.0.1 schema, model and context at ${dirname(schemaPath)} (the shared data beside the clone)`;
  if (process.env.CI === 'true') {
    console.log(`cannot run: ${reason} (CI=true: a check that cannot run fails)`);
    process.exit(1);
  }
  console.log(`skipped: ${reason}`);
  process.exit(77);
}

let failures = 0;
const failed = (message) => {
  console.log(message);
  failures++;
};
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const sha256 = (data) => createHash('sha256').update(data).digest('hex');

const sums = new Map(
  readFileSync(join(dist, 'SHA256SUMS'), 'utf8')
    .trim()
    .split('\n')
    .map((line) => [line.slice(66), line.slice(0, 64)]),
);
// The files that have bills of materials, and the notices of each.
const v = version.replace(/\./g, '\\.');
const rpmNotices = join(unpacked, `rpm/usr/share/licenses/area-${version}/NOTICES`);
const noticesOf = [
  [new RegExp(`^area-${v}(-1\\.src\\.rpm|\\.tar\\.gz)$`), () => null],
  [new RegExp(`^area-${v}-([a-z0-9_]+)-linux\\.tar\\.gz$`), (m) => join(unpacked, `area-${version}-${m[1]}-linux/NOTICES`)],
  [new RegExp(`^area-${v}-wasm32-wasi\\.wasm$`), () => join(dist, `area-${version}-wasm32-wasi-NOTICES.txt`)],
  [new RegExp(`^area-${v}\\.html$`), () => join(unpacked, 'page-notices')],
  [new RegExp(`^area-${v}-web\\.zip$`), () => 'zip'],
  [new RegExp(`^area-${v}-x86_64-windows\\.zip$`), () => join(unpacked, 'windows/NOTICES.txt')],
  [new RegExp(`^area_${v}-1_[a-z0-9]+\\.deb$`), () => rpmNotices],
  [new RegExp(`^area-${v}-1\\.[a-z0-9_]+\\.rpm$`), () => rpmNotices],
  // Debug data and sources: no program, nothing linked.
  [new RegExp(`^area-dbgsym_${v}-1_[a-z0-9]+\\.deb$`), () => null],
  [new RegExp(`^area-debug(info|source)-${v}-1\\.[a-z0-9_]+\\.rpm$`), () => null],
];
// The NOTICES text of FILE in DIST: for a zip whose notices are not
// unpacked elsewhere, the NOTICES file in it, or the notices of the page in it.
function notices(name, path) {
  if (path !== 'zip') return readFileSync(path, 'utf8');
  const entries = execFileSync('unzip', ['-Z1', join(dist, name)], { encoding: 'utf8' }).split('\n');
  const entry = entries.find((e) => /NOTICES(\.txt)?$/.test(e)) ?? entries.find((e) => e.endsWith('.html'));
  if (!entry) throw new Error(`${name} holds no notices`);
  const text = execFileSync('unzip', ['-p', join(dist, name), entry], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return entry.endsWith('.html') ? text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&') : text;
}
// The packages NOTICES name, "NAME VERSION" a line (notices.sh's headings).
const named = (text) =>
  [...text.replace(/\r/g, '').matchAll(/^(\S+) (\S+) \(Debian package\), from its copyright file$/gm)]
    .map((m) => `${m[1]} ${m[2]}`)
    .sort();

const cyclonedxValidator = new Validation.JsonStrictValidator(Spec.Version.v1dot6);
const ajv = new Ajv2020({ strict: false, allErrors: true });
const validateSpdx = ajv.compile(JSON.parse(readFileSync(schemaPath, 'utf8')));
const validateShacl = shaclValidator(modelPath, contextPath);

const run = (command, args) => execFileSync(command, args, { maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe'] });
const text = (command, args) => run(command, args).toString('utf8');
const scripts = join(dirname(fileURLToPath(import.meta.url)), '../../scripts');
const osRelease = readFileSync('/etc/os-release', 'utf8');
// The distribution whose packages the release is built with, as package URLs name it.
const distro = `debian-${/^VERSION_ID="?([^"\n]*)/m.exec(osRelease)?.[1]}`;
const trimmed = (path) => path.replace(/^\.?\//, '');
// The regular files of a release file, as its own format's tools list them.
function listing(name) {
  const path = join(dist, name);
  const regular = (lines) => lines.filter((l) => l.startsWith('-')).map((l) => trimmed(l.split(/\s+/).pop()));
  if (name.endsWith('.tar.gz')) return regular(text('tar', ['-tvzf', path]).split('\n'));
  if (name.endsWith('.deb')) return regular(text('dpkg-deb', ['-c', path]).split('\n'));
  if (name.endsWith('.rpm')) return regular(text('rpm', ['-qp', '--qf', '[%{FILEMODES:perms} %{FILENAMES}\\n]', path]).split('\n'));
  if (name.endsWith('.zip')) return text('unzip', ['-Z1', path]).split('\n').filter((e) => e && !e.endsWith('/'));
  return [];
}
// The bytes of the file PATH in the release file NAME.
function extract(name, path) {
  const file = join(dist, name);
  if (name.endsWith('.tar.gz')) return run('tar', ['-xOzf', file, path]);
  if (name.endsWith('.zip')) return run('unzip', ['-p', file, path]);
  if (name.endsWith('.deb')) return run('sh', ['-c', 'dpkg-deb --fsys-tarfile "$1" | tar -xO "./$2"', 'sh', file, path]);
  if (name.endsWith('.rpm')) return run('sh', ['-c', 'rpm2cpio "$1" | cpio -i --quiet --to-stdout "./$2"', 'sh', file, path]);
  return readFileSync(file);
}
// What a program needs at run time: the libraries its dynamic section names, or the DLLs it imports.
function neededBy(bytes) {
  const folder = mkdtempSync(join(tmpdir(), 'area-sboms.'));
  try {
    writeFileSync(join(folder, 'program'), bytes);
    if (bytes.subarray(0, 2).toString('latin1') === 'MZ')
      return [...text('objdump', ['-p', join(folder, 'program')]).matchAll(/DLL Name: (\S+)/g)].map((m) => m[1]);
    if (bytes.subarray(1, 4).toString('latin1') !== 'ELF') return [];
    return [...text('readelf', ['-dW', join(folder, 'program')]).matchAll(/\(NEEDED\)\s+Shared library: \[([^\]]+)\]/g)].map((m) => m[1]);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
// The build (a folder of WORK) of the program in each release file.
const builds = [
  [new RegExp(`^area-${v}-([a-z0-9_]+)-linux\\.tar\\.gz$`), (m) => m[1]],
  [new RegExp(`^area-${v}(-wasm32-wasi\\.wasm|\\.html|-web\\.zip)$`), () => 'wasi'],
  [new RegExp(`^area-${v}-x86_64-windows\\.zip$`), () => 'windows'],
  [new RegExp(`^area_${v}-1_[a-z0-9]+\\.deb$`), () => 'debian-packages'],
  [new RegExp(`^area-${v}-1\\.[a-z0-9_]+\\.rpm$`), () => 'rpm'],
];
// Each file the linker took code from, with the package that holds it
// (name:architecture): from the build's link map, member by member, as
// NOTICES are made from it; for the packages, whose build trees are gone,
// as their builds listed them.
function linkedFiles(build) {
  const map = join(work, build, 'area.map');
  if (existsSync(map)) {
    const members = text('sh', [join(scripts, 'linked-files.sh'), '--members', map]).split('\n').filter(Boolean);
    const owners = text('sh', [join(scripts, 'owners.sh'), ...members.map((m) => m.replace(/\(.*/, ''))]).split('\n');
    return members.map((path, i) => ({ owner: owners[i].split(':')[0], path: normalize(path) }));
  }
  const list = join(work, build, 'NOTICES.packages');
  return existsSync(list) ? readFileSync(list, 'utf8').split('\n').filter((l) => l.split(' ')[1] === 'linked')
    .map((l) => ({ owner: l.split(' ')[0].split(':')[0], path: normalize(l.split(' ')[2]) })) : null;
}
// The licence of each linked object file, as its package's copyright file
// gives the source file it is built from (read by hand): the package, the
// file, and a term its component's licence must hold.
const objectLicences = [
  [/^mingw-w64-/, /libmingwex\.a\([^)]*-(gdtoa|dmisc|gmisc|misc)\.o\)$/, 'LicenseRef-Lucent'],
  [/^mingw-w64-/, /libmingwex\.a\([^)]*-mingw_pformat\.o\)$/, 'LicenseRef-Lucent'],
  [/^mingw-w64-/, /\/crt2\.o$|libmingw32\.a\(/, 'LicenseRef-public-domain'],
  [/^libc6-dev/, /\/S?crt[1in]\.o$|libc_nonshared\.a\(/, 'LGPL-2.1-or-later WITH GCC-exception-2.0'],
  [/^musl-dev$/, /./, 'MIT'],
  [/^(libgcc-12-dev|gcc-mingw-w64-)/, /./, 'GPL-3.0-or-later WITH GCC-exception-3.1'],
];
// The upstream project and version of each package a program may hold, and
// the start of its CPE where NVD names the product.
const upstreams = [
  [/^libc6(-dev)?(-[a-z0-9]+-cross)?$/, 'glibc', '2.36', 'cpe:2.3:a:gnu:glibc:2.36:'],
  [/^(libgcc-12-dev|libstdc\+\+-12-dev)(-[a-z0-9]+-cross)?$|^g(cc|\+\+)-mingw-w64-x86-64-/, 'GCC', '12.2.0', 'cpe:2.3:a:gnu:gcc:12.2.0:'],
  [/^musl-dev$/, 'musl', '1.2.3', 'cpe:2.3:a:musl-libc:musl:1.2.3:'],
  [/^libfast-float-dev$/, 'fast_float', '3.9.0', null],
  [/^mingw-w64-(common|x86-64-dev)$/, 'MinGW-w64', '10.0.0', null],
  [/^(libc\+\+|libc\+\+abi|libclang-common|libclang-rt)-14/, 'LLVM', '14.0.6', 'cpe:2.3:a:llvm:llvm:14.0.6:'],
  [/^linux-libc-dev(-[a-z0-9]+-cross)?$/, 'Linux', null, 'cpe:2.3:o:linux:linux_kernel:'],
  [/^wasi-libc$/, 'wasi-libc', null, null],
];
// The package URLs of the packages themselves.
const ownPurls = [
  [new RegExp(`^area_${v}-1_amd64\\.deb$`), `pkg:deb/debian/area@${version}-1?arch=amd64&`],
  [new RegExp(`^area-dbgsym_${v}-1_amd64\\.deb$`), `pkg:deb/debian/area-dbgsym@${version}-1?arch=amd64&`],
  [new RegExp(`^area-${v}-1\\.x86_64\\.rpm$`), `pkg:rpm/area/area@${version}-1?arch=x86_64&`],
  [new RegExp(`^area-(debuginfo|debugsource)-${v}-1\\.x86_64\\.rpm$`), (m) => `pkg:rpm/area/area-${m[1]}@${version}-1?arch=x86_64&`],
  [new RegExp(`^area-${v}-1\\.src\\.rpm$`), `pkg:rpm/area/area@${version}-1?arch=src&`],
];
// A debug package, and the package whose program it is the debug data of.
const debugOf = [
  [new RegExp(`^area-dbgsym_${v}-1_([a-z0-9]+)\\.deb$`), (m) => `area_${version}-1_${m[1]}.deb`],
  [new RegExp(`^area-debug(info|source)-${v}-1\\.([a-z0-9_]+)\\.rpm$`), (m) => `area-${version}-1.${m[2]}.rpm`],
];
const property = (c, name) => (c.properties ?? []).filter((p) => p.name === name).map((p) => p.value);
let linkMapsRead = 0;

const documented = readdirSync(dist).filter((name) => name.endsWith('.cdx.json') || name.endsWith('.spdx.json'));
for (const name of documented) {
  if (!sums.has(name)) failed(`SHA256SUMS does not list ${name}`);
}
let checked = 0;
for (const [name, sum] of sums) {
  if (name.endsWith('.json')) continue;
  const row = noticesOf.map(([pattern, where]) => [pattern.exec(name), where]).find(([m]) => m);
  const cdxName = `${name}.cdx.json`;
  const spdxName = `${name}.spdx.json`;
  if (!row) {
    if (existsSync(join(dist, cdxName)) || existsSync(join(dist, spdxName))) failed(`${name} has a bill of materials`);
    continue;
  }
  if (!existsSync(join(dist, cdxName)) || !existsSync(join(dist, spdxName))) {
    failed(`${name} has no bill of materials in both formats`);
    continue;
  }
  checked++;
  const cdxText = readFileSync(join(dist, cdxName), 'utf8');
  const cdx = JSON.parse(cdxText);
  const spdx = JSON.parse(readFileSync(join(dist, spdxName), 'utf8'));
  const invalid = await cyclonedxValidator.validate(cdxText);
  if (invalid !== null) failed(`${cdxName} is not valid CycloneDX 1.6: ${JSON.stringify(invalid).slice(0, 2000)}`);
  if (!validateSpdx(spdx)) failed(`${spdxName} is not valid SPDX 3.0.1: ${JSON.stringify(validateSpdx.errors).slice(0, 2000)}`);
  const violations = await validateShacl(spdx);
  if (violations.length) failed(`${spdxName} breaks SPDX 3.0.1's SHACL model: ${violations.slice(0, 10).join('; ')}`);

  // The file itself.
  const file = cdx.metadata?.component ?? {};
  const graph = spdx['@graph'] ?? [];
  const byId = new Map(graph.filter((e) => e.spdxId).map((e) => [e.spdxId, e]));
  const sbom = graph.find((e) => e.type === 'software_Sbom');
  const spdxFile = byId.get(sbom?.rootElement?.[0]) ?? {};
  const cdxSum = file.hashes?.find((h) => h.alg === 'SHA-256')?.content;
  const spdxSum = spdxFile.verifiedUsing?.find((h) => h.algorithm === 'sha256')?.hashValue;
  if (file.name !== name || spdxFile.name !== name) failed(`${name}: the documents name ${file.name} and ${spdxFile.name}`);
  if (cdxSum !== sum || spdxSum !== sum) failed(`${name}: SHA256SUMS says ${sum}, the documents ${cdxSum} and ${spdxSum}`);
  if (file.version !== version || spdxFile.software_packageVersion !== version)
    failed(`${name}: the documents give the version ${file.version} and ${spdxFile.software_packageVersion}, not ${version}`);
  if (!file.purl?.includes(`checksum=sha256:${sum}`) || spdxFile.software_packageUrl !== file.purl)
    failed(`${name}: its purls are ${file.purl} and ${spdxFile.software_packageUrl}`);
  if (!cdx.metadata?.supplier?.name || !cdx.metadata?.authors?.length || !cdx.metadata?.tools?.components?.length)
    failed(`${cdxName} names no supplier, author or tool`);
  const creation = graph.find((e) => e.type === 'CreationInfo');
  if (creation?.created !== cdx.metadata?.timestamp || !creation?.createdBy?.length || !creation?.createdUsing?.length)
    failed(`${spdxName}: its creation (${JSON.stringify(creation)}) is not the CycloneDX document's`);
  if (!spdxFile.suppliedBy || !byId.has(spdxFile.suppliedBy)) failed(`${spdxName} names no supplier of ${name}`);

  // What is built into it: the same packages in both documents, as NOTICES names them.
  // The Debian packages in the file, or needed to build it (those needed at
  // run time have no version, the source packages are named by their binaries).
  const debian = (cdx.components ?? []).filter((c) => c.purl?.startsWith('pkg:deb/debian/') && c.version);
  const spdxDebian = graph.filter((e) => e.type === 'software_Package' && e.software_packageUrl?.startsWith('pkg:deb/debian/') &&
    e.software_packageVersion && !e.software_packageUrl.includes('arch=source') && e !== spdxFile);
  const listed = (list) => list.map((c) => `${c.name} ${c.version ?? c.software_packageVersion}`).sort();
  if (!same(listed(debian), listed(spdxDebian))) failed(`${name}: the two documents name other packages`);
  for (const c of debian) {
    const purl = `pkg:deb/debian/${c.name}@${encodeURIComponent(c.version).replace(/%3A/g, ':')}?arch=`;
    if (!c.purl.startsWith(purl) || !c.supplier?.name || (!c.licenses?.length && c.scope !== 'excluded'))
      failed(`${name}: ${c.name} lacks its purl (${c.purl}), supplier or licence`);
  }
  // Each package as Debian's database has it, one record of one
  // architecture (two records run together once gave a home page of
  // "https://github.com/google/googletestlibgtest-dev").
  for (const c of debian) {
    const arch = /[?&]arch=([^&]+)/.exec(c.purl)?.[1];
    const record = text('dpkg-query', ['-W', '-f', '${Homepage}\\n', `${c.name}:${arch}`]).trim();
    const homepage = c.externalReferences?.find((r) => r.type === 'website')?.url ?? '';
    if (homepage !== record) failed(`${name}: ${c.name}'s home page is ${homepage}, Debian's ${record}`);
  }
  // Identifiers a scanner matches: the distribution, the source package, the upstream project.
  for (const c of (cdx.components ?? []).filter((c) => c.purl?.startsWith('pkg:deb/'))) {
    if (!c.purl.includes(`distro=${distro}`)) failed(`${name}: ${c.name}'s purl ${c.purl} names no distro=${distro}`);
    if (!c.version) continue;
    const ancestor = c.pedigree?.ancestors?.[0]?.purl ?? '';
    if (!/[?&]upstream=[^&]/.test(c.purl) || !ancestor.includes('?arch=source&') || !ancestor.includes(`distro=${distro}`))
      failed(`${name}: ${c.name} does not name its source package (${c.purl}; ${ancestor})`);
    if (c.scope === 'excluded') continue;
    const expected = upstreams.find(([pattern]) => pattern.test(c.name));
    if (!expected) {
      failed(`${name}: ${c.name} is no package this check knows the upstream project of`);
      continue;
    }
    const [, project, upstreamVersion, cpe] = expected;
    if (property(c, 'area:upstream-project')[0] !== project || (upstreamVersion && property(c, 'area:upstream-version')[0] !== upstreamVersion))
      failed(`${name}: ${c.name} is ${property(c, 'area:upstream-project')} ${property(c, 'area:upstream-version')}, not ${project} ${upstreamVersion}`);
    if (cpe ? !c.cpe?.startsWith(cpe) : c.cpe) failed(`${name}: ${c.name}'s CPE is ${c.cpe}, not ${cpe}…`);
    const spdxCpe = spdxDebian.find((e) => e.name === c.name)?.externalIdentifier?.find((i) => i.externalIdentifierType === 'cpe23');
    if (spdxCpe?.identifier !== c.cpe) failed(`${spdxName}: ${c.name}'s CPE is ${spdxCpe?.identifier}, not ${c.cpe}`);
  }
  const own = ownPurls.map(([pattern, purl]) => [pattern.exec(name), purl]).find(([m]) => m);
  if (own) {
    const purl = typeof own[1] === 'function' ? own[1](own[0]) : own[1];
    if (!file.purl?.startsWith(purl) || (name.endsWith('.deb') && !file.purl.includes(`distro=${distro}`)))
      failed(`${name}: its purl is ${file.purl}, not ${purl}…`);
  }
  const where = row[1](row[0]);
  if (where !== null) {
    const expected = named(notices(name, where));
    if (expected.length === 0) failed(`${name}: its notices name no package`);
    if (!same(listed(debian), expected))
      failed(`${name}: the documents name ${listed(debian).join(', ')}; its notices ${expected.join(', ')}`);
    if (!cdx.compositions?.some((c) => c.aggregate === 'complete'))
      failed(`${cdxName} does not say that its list of components is complete`);
    const program = (cdx.components ?? []).find((c) => c['bom-ref'] === 'program');
    if (program?.version !== version) failed(`${name}: the program's version is ${program?.version}, not ${version}`);
  }
  // What the file holds: each of its regular files, the program among them;
  // a list called complete only where it is.
  const held = listing(name);
  const program = (cdx.components ?? []).find((c) => c['bom-ref'] === 'program');
  const fileComponents = (cdx.components ?? []).filter((c) => c.type === 'file').map((c) => c.name);
  const programPath = program && held.find((path) => basename(path) === program.name);
  const listedHere = [...fileComponents, ...(programPath ? [programPath] : [])].sort();
  if (held.length && !same(listedHere, [...held].sort()))
    failed(`${name}: the documents list ${listedHere.join(' ')}; it holds ${held.join(' ')}`);
  const spdxFiles = graph.filter((e) => e.type === 'software_File' && e.spdxId !== spdxFile.spdxId);
  // (The page's program is inside the page, not a file of the web app.)
  const contained = graph.filter((e) => e.relationshipType === 'contains' && e.from === spdxFile.spdxId).flatMap((e) => e.to)
    .filter((id) => !(id.endsWith('#program') && !programPath));
  if (held.length && contained.length !== held.length)
    failed(`${spdxName}: the file contains ${contained.length} elements; it holds ${held.length} files`);
  if (!cdx.compositions?.some((c) => c.aggregate === 'complete' && c.assemblies?.includes('release-file')))
    failed(`${cdxName} does not say that its list of what the file holds is complete`);
  const spdxProgram = graph.find((e) => e.spdxId?.endsWith('#program'));
  const debugFor = debugOf.map(([pattern, sibling]) => [pattern.exec(name), sibling]).find(([m]) => m);
  if (where !== null) {
    // The program: its file name, hashes and executable property, its bytes' own.
    const bytes = programPath ? extract(name, programPath) : name.endsWith('.wasm') ? readFileSync(join(dist, name))
      : work && existsSync(join(work, 'wasi/area.async.wasm')) ? readFileSync(join(work, 'wasi/area.async.wasm')) : null;
    if (!program || !bytes) failed(`${name}: no program in its documents (${program?.name}) or in it`);
    else {
      const programSum = program.hashes?.find((h) => h.alg === 'SHA-256')?.content;
      if (programSum !== sha256(bytes) || !program.hashes?.some((h) => h.alg === 'SHA-512') ||
        property(program, 'bsi:component:executable')[0] !== 'executable' || property(program, 'bsi:component:filename')[0] !== program.name)
        failed(`${name}: its program ${program.name} is given with ${programSum}, not ${sha256(bytes)}, or without its SHA-512 or properties`);
      if (spdxProgram?.verifiedUsing?.find((h) => h.algorithm === 'sha256')?.hashValue !== sha256(bytes))
        failed(`${spdxName}: the program's hash is not its bytes'`);
      // What it needs at run time, each a dependency in both documents.
      const runtimeDeps = (cdx.components ?? []).filter((c) => property(c, 'area:dependency-scope')[0] === 'runtime');
      const programDeps = cdx.dependencies?.find((d) => d.ref === 'program')?.dependsOn ?? [];
      const dynamic = graph.filter((e) => e.relationshipType === 'hasDynamicLink' && e.from === spdxProgram?.spdxId)
        .flatMap((e) => e.to).map((id) => byId.get(id)?.summary ?? '');
      for (const library of neededBy(bytes)) {
        const dep = runtimeDeps.find((c) => property(c, 'area:needed').includes(library));
        if (!dep || dep.scope !== 'required' || !programDeps.includes(dep['bom-ref']))
          failed(`${name}: its program needs ${library}, which no run-time dependency names`);
        if (!dynamic.some((summary) => summary.includes(library))) failed(`${spdxName}: no hasDynamicLink to what gives ${library}`);
      }
      if (name.endsWith('.deb'))
        for (const asked of text('dpkg-deb', ['-f', join(dist, name), 'Depends']).trim().split(/,\s*/).filter(Boolean)) {
          const [, pkg, op, min] = /^(\S+)(?: \(([<>=]+) ([^)]+)\))?$/.exec(asked) ?? [];
          const dep = runtimeDeps.find((c) => c.purl?.startsWith(`pkg:deb/debian/${pkg}?`));
          if (!dep || (op && property(dep, 'area:version-range')[0] !== `vers:deb/${op}${min}`))
            failed(`${name}: Depends asks for ${asked}, which its documents do not say (${dep?.purl} ${property(dep ?? {}, 'area:version-range')})`);
        }
    }
    // Every object file the link map names, as its package's, with its licence.
    const build = builds.map(([pattern, b]) => [pattern.exec(name), b]).find(([m]) => m);
    const linked = work && build ? linkedFiles(build[1](build[0])) : null;
    if (linked) linkMapsRead++;
    for (const { owner, path } of linked ?? []) {
      const c = debian.find((d) => d.name === owner);
      const e = spdxDebian.find((d) => d.name === owner);
      const occurrence = c?.evidence?.occurrences?.find((o) => o.location === path);
      const line = e?.comment?.split('\n').find((l) => l.startsWith(`statically linked: ${path} (`));
      if (!occurrence || !line) {
        failed(`${name}: ${path} (${owner}) is not among its components' files`);
        continue;
      }
      // The object's own licence, and its package's, hold what its source file's copyright says.
      const spdxLicence = graph.find((r) => r.relationshipType === 'hasConcludedLicense' && r.from === e.spdxId)?.to
        ?.map((id) => byId.get(id)?.simplelicensing_licenseExpression)[0];
      for (const [, , term] of objectLicences.filter(([who, file]) => who.test(owner) && file.test(path)))
        if (![occurrence.additionalContext, line, c.licenses?.[0]?.expression, spdxLicence].every((l) => l?.includes(term)))
          failed(`${name}: ${path} is under ${term}, which its documents leave out (${occurrence.additionalContext}; ${line})`);
    }
    // Each LicenseRef- with its text.
    for (const e of graph.filter((e) => e.type === 'simplelicensing_LicenseExpression'))
      for (const ref of e.simplelicensing_licenseExpression.match(/LicenseRef-[A-Za-z0-9.-]+/g) ?? []) {
        const textId = e.simplelicensing_customIdToUri?.find((entry) => entry.key === ref)?.value;
        if (!byId.get(textId)?.simplelicensing_licenseText) failed(`${spdxName}: ${ref} has no text`);
      }
  }
  if (debugFor) {
    // Debug data or sources: no program in the file, nothing linked, and the
    // debug data pointing to the program it describes.
    if (program || (cdx.components ?? []).some((c) => c.type === 'application' ||
      property(c, 'area:included-as').some((how) => how === 'statically linked' || how === 'headers compiled in')))
      failed(`${name}: its documents describe a program or what is built into one`);
    if (graph.some((e) => ['hasStaticLink', 'hasDynamicLink'].includes(e.relationshipType)) ||
      contained.some((id) => byId.get(id)?.software_primaryPurpose === 'executable'))
      failed(`${spdxName} says the file holds a program or what is linked into one`);
    const sibling = debugFor[1](debugFor[0]);
    const siblingSerial = JSON.parse(readFileSync(join(dist, `${sibling}.cdx.json`), 'utf8')).serialNumber?.replace(/^urn:uuid:/, '');
    for (const c of (cdx.components ?? []).filter((c) => /\.debug$/.test(c.name)))
      if (!c.externalReferences?.some((r) => r.type === 'bom' && r.url === `urn:cdx:${siblingSerial}/1#program`))
        failed(`${name}: ${c.name} does not point to the program in ${sibling}'s bill of materials`);
    if (held.some((path) => /\.debug$/.test(path)) && !graph.some((e) => e.relationshipType === 'hasMetadata'))
      failed(`${spdxName} does not relate the debug data to the program`);
    const copies = held.filter((path) => path.includes('/fast_float-include/'));
    const fastFloat = debian.find((c) => c.name === 'libfast-float-dev');
    if (copies.some((path) => !fastFloat?.evidence?.occurrences?.some((o) => o.location === path)))
      failed(`${name}: holds fast_float's headers, which no libfast-float-dev component names`);
  }
  // The source tarball: its files with their hashes, its build and test dependencies.
  if (name === `area-${version}.tar.gz`) {
    const tarball = join(dist, name);
    const paths = execFileSync('tar', ['-tzf', tarball], { encoding: 'utf8' }).split('\n').filter((p) => p && !p.endsWith('/'));
    const files = (cdx.components ?? []).filter((c) => c.type === 'file');
    const spdxFiles = graph.filter((e) => e.type === 'software_File');
    if (!same(files.map((f) => f.name).sort(), [...paths].sort()) || spdxFiles.length !== paths.length)
      failed(`${name}: the documents list ${files.length} and ${spdxFiles.length} files; it holds ${paths.length}`);
    const folder = mkdtempSync(join(tmpdir(), 'area-sboms.'));
    try {
      execFileSync('tar', ['-xzf', tarball, '-C', folder]);
      for (const f of files) {
        const bytes = readFileSync(join(folder, f.name));
        if (f.hashes?.find((h) => h.alg === 'SHA-256')?.content !== sha256(bytes)) failed(`${name}: the hash of ${f.name} is wrong`);
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    const scopes = Object.fromEntries(debian.map((c) => [c.name, c.properties?.find((p) => p.name === 'area:dependency-scope')?.value]));
    for (const [dependency, scope] of [['cmake', 'build'], ['libfast-float-dev', 'build'], ['libgtest-dev', 'test']])
      if (scopes[dependency] !== scope) failed(`${name}: ${dependency} is not named as a ${scope} dependency`);
    const scoped = graph.filter((e) => e.type === 'LifecycleScopedRelationship').map((e) => e.scope).sort();
    if (!same(scoped, ['build', 'test'])) failed(`${spdxName}: its dependencies have the scopes ${scoped}`);
  }
}
if (checked === 0) failed(`no release file in ${dist} has a bill of materials`);
if (!work) console.log('no WORK given: the link maps were not compared with the documents');
else if (linkMapsRead === 0) failed(`${work} holds no link map of a released program`);
console.log(`${checked} release files, each with a CycloneDX 1.6 and an SPDX 3.0.1 bill of materials` +
  (failures ? `: ${failures} faults` : ' that are valid and say what NOTICES and SHA256SUMS say'));
process.exit(failures ? 1 : 0);
