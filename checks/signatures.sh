#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# scripts/sign-release.sh and README's commands ("Check what you
# downloaded"), with keys made for this check alone in its own temporary
# folder (minisign without a password, GnuPG with a home of its own), over a
# small release of made-up files:
# - the signatures verify, by each Linux command of README as written (the
#   publisher's key and <version> replaced by this check's);
# - signing the same files again gives the same minisign signature; signing
#   where a signature is already refused, and nothing else is ever touched;
# - a changed file, a changed SHA256SUMS, the signature of another release,
#   the signature of another file under the name of this one's, a file that
#   SHA256SUMS does not list (a copy under another name) and another
#   release's tarball with its own signature, renamed, are each refused by
#   those commands; the trusted comment they print names the release;
# - README's Windows line, emulated (no PowerShell here): its shape is read
#   from README and each PowerShell step done by its sh equivalent
#   (Get-FileHash by sha256sum, "(Get-Content F) -ccontains S" by grep -qxF,
#   whole line and case; Select-String -SimpleMatch by grep -qiF, a
#   substring in any case): it says OK for a listed file, FAILED for another
#   file renamed to a listed name and for a file not listed;
# - the public keys stand in one place: README's is packaging/keys', the
#   OpenPGP key's fingerprint in README is packaging/keys/openpgp.asc's, and
#   debian/upstream/signing-key.asc is packaging/keys/openpgp.asc.
# Usage: signatures.sh SOURCE_DIR
set -eu
source=$1
work=$(mktemp -d)
# GnuPG's agent, which this home starts, ends with it.
trap 'gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
fail=0
failed() {
  echo "$*"
  fail=1
}
version=9.8.7

# The keys, made here.
export GNUPGHOME="$work/gnupg"
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key 'area signing test <test@invalid>' ed25519 sign never 2>/dev/null
key_id=$(gpg --with-colons --list-keys | awk -F: '/^fpr/ { print $10; exit }')
gpg --armor --export "$key_id" >"$work/openpgp.asc"
minisign -G -W -p "$work/minisign.pub" -s "$work/minisign.key" >/dev/null
public_key=$(sed -n 2p "$work/minisign.pub")

# release VERSION FOLDER: made-up release files and their SHA256SUMS.
release() {
  mkdir -p "$2/area-$1"
  printf 'project(area VERSION %s)\n' "$1" >"$2/area-$1/CMakeLists.txt"
  (cd "$2" && tar --mtime=@0 --owner=0 --group=0 --numeric-owner -cf - "area-$1" | gzip -n >"area-$1.tar.gz" && rm -r "area-$1")
  printf 'a program of %s\n' "$1" >"$2/area-$1-x86_64-linux.tar.gz"
  printf '{"its bill of materials": "%s"}\n' "$1" >"$2/area-$1-x86_64-linux.tar.gz.cdx.json"
  printf 'notices of %s\n' "$1" >"$2/area-$1-wasm32-wasi-NOTICES.txt"
  (cd "$2" && sha256sum -- * >SHA256SUMS)
}
sign() { # FOLDER
  sh "$source/scripts/sign-release.sh" --minisign-key "$work/minisign.key" --openpgp-key "$key_id" "$1"
}
# What a folder holds, with each file's hash.
state() { (cd "$1" && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }

release $version "$work/release"
before=$(state "$work/release")
sign "$work/release" >"$work/sign.log" 2>&1 || { cat "$work/sign.log"; failed "sign-release.sh failed"; }
after=$(state "$work/release")
added=$(printf '%s\n' "$after" | grep -vxF "$before" | sed 's|.*  \./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$added" = "SHA256SUMS.minisig area-$version.tar.gz.asc " ] || failed "sign-release.sh added or changed: $added"
printf '%s\n' "$before" | grep -vxF "$after" | grep . && failed "sign-release.sh changed or removed the files above"
grep -qx "trusted comment: area $version SHA256SUMS" "$work/release/SHA256SUMS.minisig" ||
  failed "the signature's trusted comment is not 'area $version SHA256SUMS'"

# Again, elsewhere: the same bytes. Again, here: refused, nothing touched.
release $version "$work/again"
sign "$work/again" >/dev/null 2>&1 || failed "signing a second time failed"
cmp "$work/release/SHA256SUMS.minisig" "$work/again/SHA256SUMS.minisig" || failed "the same files signed twice differ"
signed=$(state "$work/release")
if sign "$work/release" >"$work/refused.log" 2>&1; then
  failed "sign-release.sh signed where signatures were already"
fi
[ "$(state "$work/release")" = "$signed" ] || failed "a refused signing changed the folder"
grep -q 'is there already' "$work/refused.log" || { cat "$work/refused.log"; failed "the refusal does not say why"; }

# README's commands, each with this check's key and version.
readme_key=$(sed -n 2p "$source/packaging/keys/minisign.pub")
commands=$(grep -E '^(minisign -Vm SHA256SUMS|gpg --dearmor)' "$source/README.md" | sed "s|$readme_key|$public_key|g; s|<version>|$version|g")
[ "$(printf '%s\n' "$commands" | wc -l)" = 3 ] || failed "README has not the three commands expected: $commands"
grep -F -e '-P ' "$source/README.md" | grep -F minisign.exe | grep -qF "$readme_key" ||
  failed "README's Windows command does not name packaging/keys/minisign.pub's key"
printf '%s\n' "$commands" | grep -E '^minisign' | grep -vqF "$readme_key" || failed "README's commands name no key"
cp "$work/openpgp.asc" "$work/release/"
# verify FOLDER: each command, in FOLDER; prints those that refuse.
verify() {
  printf '%s\n' "$commands" | while IFS= read -r command; do
    (cd "$1" && sh -c "$command") >"$1/../verify.log" 2>&1 || printf '%s\n' "$command"
  done
}
refused=$(verify "$work/release")
[ -z "$refused" ] || { cat "$work/verify.log"; failed "README's commands refuse a good release: $refused"; }
# What a person reads: each file OK, and the trusted comment naming the release.
(cd "$work/release" && sh -c "$(printf '%s\n' "$commands" | grep -m 1 '^minisign')") >"$work/read.log" 2>&1
grep -qx "Trusted comment: area $version SHA256SUMS" "$work/read.log" || { cat "$work/read.log"; failed "README's line prints no trusted comment naming $version"; }
[ "$(grep -c ': OK$' "$work/read.log")" = 4 ] || { cat "$work/read.log"; failed "README's Linux line does not say OK for each of the 4 files"; }
grep -q 'read the trusted comment' "$source/README.md" || failed "README does not say to read the trusted comment"

# Each fault refused by the commands that check it: copies of the good release, each with one fault.
expect_refused() { # WHAT FOLDER COMMAND_PATTERN: every command matching the pattern refuses
  refused=$(verify "$2")
  [ "$(printf '%s\n' "$refused" | grep -c "$3")" = "$(printf '%s\n' "$commands" | grep -c "$3")" ] ||
    failed "$1 was not refused by each of README's commands $3: only by: $refused"
}
fault() { # NAME: a fresh copy of the signed release
  rm -rf "${work:?}/$1" && cp -R "$work/release" "$work/$1"
}
fault changed-file
printf 'x' >>"$work/changed-file/area-$version-x86_64-linux.tar.gz"
expect_refused "a changed file" "$work/changed-file" '^minisign'
fault changed-sums
printf 'x' >>"$work/changed-sums/area-$version-x86_64-linux.tar.gz"
(cd "$work/changed-sums" && sha256sum -- area-* openpgp.asc | grep -v '\.asc$' >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
expect_refused "a changed SHA256SUMS" "$work/changed-sums" '^minisign'
fault changed-tarball
printf 'x' >>"$work/changed-tarball/area-$version.tar.gz"
expect_refused "a changed source tarball" "$work/changed-tarball" '^gpg'
release 9.8.6 "$work/other"
sign "$work/other" >/dev/null 2>&1 || failed "signing another release failed"
fault other-release
cp "$work/other/SHA256SUMS.minisig" "$work/other-release/"
cp "$work/other/area-9.8.6.tar.gz.asc" "$work/other-release/area-$version.tar.gz.asc"
expect_refused "the signatures of another release" "$work/other-release" '^minisign'
expect_refused "the source tarball's signature of another release" "$work/other-release" '^gpg'
# Another release's tarball with its own genuine signature, renamed: refused
# by the check of the tarball's version.
fault other-tarball
cp "$work/other/area-9.8.6.tar.gz" "$work/other-tarball/area-$version.tar.gz"
cp "$work/other/area-9.8.6.tar.gz.asc" "$work/other-tarball/area-$version.tar.gz.asc"
expect_refused "another release's tarball and its signature, renamed" "$work/other-tarball" '^gpg'
# A file that SHA256SUMS does not list: a copy under the name a browser gives a second download.
fault unlisted
cp "$work/unlisted/area-$version-x86_64-linux.tar.gz" "$work/unlisted/area-$version-x86_64-linux (1).tar.gz"
expect_refused "a file SHA256SUMS does not list" "$work/unlisted" '^minisign'
(cd "$work/unlisted" && sh -c "$(printf '%s\n' "$commands" | grep -m 1 '^minisign')") 2>&1 |
  grep -qxF "area-$version-x86_64-linux (1).tar.gz: FAILED" || failed "README's Linux line does not name the unlisted file FAILED"

# README's Windows line, emulated: its minisign step, then its comparison,
# read from the line and done as PowerShell does it.
windows=$(grep -F '.\minisign.exe -Vm SHA256SUMS -P' "$source/README.md" | sed "s|$readme_key|$public_key|g")
# shellcheck disable=SC2016 # PowerShell's words, as README has them
hash_of='"$((Get-FileHash -Algorithm SHA256 -LiteralPath $f).Hash.ToLower())  $f"'
# shellcheck disable=SC2016 # PowerShell's words, as README has them
case $windows in
*"if ((Get-Content SHA256SUMS) -ccontains $hash_of) { \"\${f}: OK\" } else { \"\${f}: FAILED\" } }") match='grep -qxF' ;;
*'if (Select-String -Quiet -SimpleMatch "$((Get-FileHash -Algorithm SHA256 $f).Hash.ToLower())  $f" SHA256SUMS) { "${f}: OK" } else { "${f}: FAILED" } }') match='grep -qiF' ;;
*) failed "README's Windows line is none this check can emulate: $windows"; match=false ;;
esac
case $windows in
".\minisign.exe -Vm SHA256SUMS -P $public_key; if (\$?) { \$f = '"*) ;;
*) failed "README's Windows line does not check the signature first: $windows" ;;
esac
windows_line() { # FOLDER FILE: what README's Windows line prints there for FILE
  (cd "$1" && minisign -Vm SHA256SUMS -P "$public_key" >/dev/null 2>&1 &&
    if $match -- "$(sha256sum -- "$2" 2>/dev/null | cut -d' ' -f1)  $2" SHA256SUMS; then echo "$2: OK"; else echo "$2: FAILED"; fi)
}
[ "$(windows_line "$work/release" "area-$version-x86_64-linux.tar.gz")" = "area-$version-x86_64-linux.tar.gz: OK" ] ||
  failed "README's Windows line does not accept a listed file"
fault renamed-document
cp "$work/renamed-document/area-$version-x86_64-linux.tar.gz.cdx.json" "$work/renamed-document/area-$version-x86_64-linux.tar.gz"
[ "$(windows_line "$work/renamed-document" "area-$version-x86_64-linux.tar.gz")" = "area-$version-x86_64-linux.tar.gz: FAILED" ] ||
  failed "README's Windows line accepts another release file renamed to the program's name"
[ "$(windows_line "$work/unlisted" "area-$version-x86_64-linux (1).tar.gz")" = "area-$version-x86_64-linux (1).tar.gz: FAILED" ] ||
  failed "README's Windows line accepts a file SHA256SUMS does not list"

# A genuine signature, with the right trusted comment, of another file of
# the release, renamed to stand for this one's.
fault renamed
minisign -S -s "$work/minisign.key" -m "$work/renamed/area-$version-wasm32-wasi-NOTICES.txt" \
  -x "$work/renamed/SHA256SUMS.minisig.new" -t "area $version SHA256SUMS" >/dev/null
mv "$work/renamed/SHA256SUMS.minisig.new" "$work/renamed/SHA256SUMS.minisig"
gpg --batch --local-user "$key_id" --armor --detach-sign --output "$work/renamed/NOTICES.asc" \
  "$work/renamed/area-$version-wasm32-wasi-NOTICES.txt"
mv "$work/renamed/NOTICES.asc" "$work/renamed/area-$version.tar.gz.asc"
expect_refused "another file's minisign signature, renamed" "$work/renamed" '^minisign'
expect_refused "another file's OpenPGP signature, renamed" "$work/renamed" '^gpg'

# One place for the public keys.
cmp "$source/packaging/keys/openpgp.asc" "$source/debian/upstream/signing-key.asc" ||
  failed "debian/upstream/signing-key.asc is not packaging/keys/openpgp.asc"
grep -qF -- "-P $readme_key &&" "$source/README.md" || failed "README does not name packaging/keys/minisign.pub's key"
gpg --show-keys "$source/packaging/keys/openpgp.asc" >/dev/null 2>&1 || failed "packaging/keys/openpgp.asc is no OpenPGP key"
# The fingerprint as gpg --show-keys prints it, groups of four, two halves.
fingerprint=$(gpg --show-keys --with-colons "$source/packaging/keys/openpgp.asc" 2>/dev/null | awk -F: '/^fpr/ { print $10; exit }' |
  sed 's/..../& /g; s/ $//; s/^\(\([^ ]* \)\{5\}\)/\1 /')
grep -qxF "$fingerprint" "$source/README.md" || failed "README does not print packaging/keys/openpgp.asc's fingerprint ($fingerprint)"
[ $fail = 0 ] && echo "signed, verified by README's commands (the Windows one emulated), and each of 11 faults refused"
exit $fail
