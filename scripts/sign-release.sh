#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The publisher's last step, once the release files in DIST (dist/ at the top
# of the clone when not given) have been checked by building them again:
# checks every file against SHA256SUMS, then signs SHA256SUMS with minisign,
# its trusted comment naming the release ("area VERSION SHA256SUMS"), into
# SHA256SUMS.minisig, and makes an OpenPGP detached signature of the source
# tarball, area-VERSION.tar.gz.asc, for distributions (Debian's watch file
# checks it). The secret keys are the publisher's and never in the clone
# nor readable by others: the minisign key by its path, the OpenPGP key by
# its id in GnuPG's keyring (GNUPGHOME, when set); each signature must
# verify with the public key in packaging/keys (said, and not checked,
# while those are the placeholders). DIST is held as the other scripts
# hold their output folder (every folder up to / the user's or root's, and
# locked); both signatures are made in a private folder and put in place in
# one step, both or neither; an existing signature, or any name where one
# goes (a link, a device), is refused, and no other file is touched. Anyone
# checks them with the public keys in packaging/keys, as README says
# ("Check what you downloaded"). Needs minisign, gpg and gpgv. Never run by CI.
# Usage: sign-release.sh --minisign-key SECRET_KEY_FILE --openpgp-key KEY_ID [DIST]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/lib/release-script.sh
. "$top/scripts/lib/release-script.sh"
release_script "$@"
read_options 0 1 "--minisign-key=minisign_key --openpgp-key:openpgp_key" "$@"
shift "$options_read"
if [ -z "$minisign_key" ] || [ -z "$openpgp_key" ]; then usage_error; fi
output_folder "$top/dist" "$@"
dist=$out
need_tools sign

refuse_signing() {
  echo "$(basename "$0"): $1; nothing is signed" >&2
  exit 2
}
# The release folder is held as an output folder is: every folder from / to
# it is the user's or root's, writable by nobody else unless sticky, and it
# is the user's, writable by nobody else, and locked while signing: nobody
# else may put a file, a link or another folder in it meanwhile.
if ! resolved_dist=$(resolved "$dist") || [ ! -d "${resolved_dist%x}" ]; then refuse_signing "$dist is not a folder"; fi
dist=${resolved_dist%x}
unsafe=$(unsafe_on_path "${dist%/*}/") ||
  refuse_signing "$dist is in $unsafe ($(stat -c '%U, %A' -- "$unsafe")), where another user may rename what it holds"
owned_here "$dist" || refuse_signing "$dist is not a folder of the user running this script, writable by nobody else (owner $(stat -c %U -- "$dist"), mode $(stat -c %A -- "$dist"))"
dist_identity=$(stat -c %d:%i -- "$dist")
hold_lock "$dist" || refuse_signing "$dist is taken by another run"

# The secret keys are the publisher's alone: never in the clone (which the
# source tarball ships), never readable by others.
key_folder=$(cd -P -- "$(dirname -- "$minisign_key")" 2>/dev/null && pwd -P) || refuse_signing "$minisign_key is not there"
minisign_key=$key_folder/$(basename -- "$minisign_key")
if [ ! -f "$minisign_key" ] || [ -L "$minisign_key" ]; then refuse_signing "$minisign_key is not a file"; fi
clone=$(cd -P -- "$top" && pwd -P)
gnupg=$(cd -P -- "${GNUPGHOME:-${HOME:-/nonexistent}/.gnupg}" 2>/dev/null && pwd -P) || gnupg=''
for secret in "$minisign_key" "$gnupg"; do
  case $secret/ in
  "$clone"/*) refuse_signing "$secret is inside the clone $clone, whose files may be committed and shipped in the source tarball: keep secret keys outside it" ;;
  esac
done
case $(stat -c %A -- "$minisign_key") in
???????r?? | ????r?????) refuse_signing "$minisign_key may be read by others: chmod 600 it" ;;
esac

if [ ! -f "$dist/SHA256SUMS" ] || [ -L "$dist/SHA256SUMS" ]; then refuse_signing "$dist holds no SHA256SUMS"; fi
set -- "$dist"/area-*.tar.gz
tarball=
for file in "$@"; do
  case $(basename "$file") in
  area-*-*) ;; # a program's archive, area-VERSION-MACHINE-linux.tar.gz
  *)
    [ -z "$tarball" ] || refuse_signing "$dist holds more than one source tarball"
    tarball=$file
    ;;
  esac
done
[ -n "$tarball" ] || refuse_signing "$dist holds no source tarball area-VERSION.tar.gz"
version=$(tarball_version "$tarball")
grep -q "  $(basename "$tarball")\$" "$dist/SHA256SUMS" || refuse_signing "SHA256SUMS does not list $(basename "$tarball")"
minisig=$dist/SHA256SUMS.minisig
asc=$tarball.asc
for signature in "$minisig" "$asc"; do
  if [ -e "$signature" ] || [ -L "$signature" ]; then
    refuse_signing "$signature is there already; it is left as it is"
  fi
done

# Every file as SHA256SUMS says, a file of its own (no link): what is signed
# is what was checked.
while IFS= read -r line; do
  name=${line#*  }
  case $name in */* | '' | .*) refuse_signing "SHA256SUMS names $name, not a file of $dist" ;; esac
  if [ ! -f "$dist/$name" ] || [ -L "$dist/$name" ]; then refuse_signing "$dist/$name, which SHA256SUMS names, is not a file there"; fi
done <"$dist/SHA256SUMS"
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) >&2 ||
  refuse_signing "files of $dist do not match SHA256SUMS (above)"

make_work sign
minisign -S -s "$minisign_key" -m "$dist/SHA256SUMS" -x "$work/SHA256SUMS.minisig" \
  -c "signature of SHA256SUMS by area's publisher" -t "area $version SHA256SUMS"
gpg --batch --local-user "$openpgp_key" --armor --detach-sign --output "$work/signature.asc" "$tarball"
# Each signature checked against the public key in packaging/keys: another
# key is refused (unless packaging/keys still holds the placeholders, which
# nobody can sign with: said).
keys=$top/packaging/keys
if grep -q placeholder "$keys/minisign.pub"; then
  echo "$(basename "$0"): packaging/keys holds the placeholder keys, so the keys used cannot be checked: put the publisher's public keys there before a release (packaging/placeholders.txt)" >&2
else
  if ! minisign -V -q -p "$keys/minisign.pub" -m "$dist/SHA256SUMS" -x "$work/SHA256SUMS.minisig" >/dev/null 2>&1; then
    refuse_signing "$minisign_key is not the secret key of packaging/keys/minisign.pub (key id $(sed -n 2p "$work/SHA256SUMS.minisig" | base64 -d | od -An -tx1 -j2 -N8 | tr -d ' \n'), not $(sed -n 2p "$keys/minisign.pub" | base64 -d | od -An -tx1 -j2 -N8 | tr -d ' \n'))"
  fi
  gpg --batch --quiet --dearmor <"$keys/openpgp.asc" >"$work/publisher.gpg"
  gpgv --keyring "$work/publisher.gpg" "$work/signature.asc" "$tarball" >/dev/null 2>&1 ||
    refuse_signing "the OpenPGP key $openpgp_key is not packaging/keys/openpgp.asc's"
fi
# Both published or neither, in one step (output.sh's publish_step): made
# in a private folder in $dist, then linked into place, which refuses a
# name that is there (a file, a link, a device).
incoming=$(mktemp -d "$dist/.incoming.XXXXXXXX")
cp -- "$work/SHA256SUMS.minisig" "$incoming/SHA256SUMS.minisig"
cp -- "$work/signature.asc" "$incoming/${asc##*/}"
trap '' HUP INT TERM
publish_step "$dist" "$dist_identity" "$(stat -c %a -- "$dist")" "$incoming" "$minisig" "$asc" ||
  refuse_signing "the signatures could not be put in $dist"
incoming=''
echo "signed: $minisig, $asc"
