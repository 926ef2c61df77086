#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The publisher's last step, once the release files in DIST (dist/ at the top
# of the clone when not given) have been checked by building them again:
# signs SHA256SUMS with minisign, its trusted comment naming the release
# ("area VERSION SHA256SUMS"), into SHA256SUMS.minisig, and makes an OpenPGP
# detached signature of the source tarball, area-VERSION.tar.gz.asc, for
# distributions (Debian's watch file checks it). The secret keys are the
# publisher's and never in the repository: the minisign key by its path,
# the OpenPGP key by its id in GnuPG's keyring (GNUPGHOME, when set). Both
# signatures are made before either is written; an existing signature is
# refused, and no other file is touched. Anyone checks them with the public
# keys in packaging/keys, as README says ("Check what you downloaded").
# Needs minisign and gpg. Never run by CI.
# Usage: sign-release.sh --minisign-key SECRET_KEY_FILE --openpgp-key KEY_ID [DIST]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$top/scripts/common.sh"
allowed_environment "$@"
usage="Usage: $0 --minisign-key SECRET_KEY_FILE --openpgp-key KEY_ID [DIST]"
read_options "$usage" 0 1 "--minisign-key=minisign_key --openpgp-key:openpgp_key" "$@"
shift "$options_read"
if [ -z "$minisign_key" ] || [ -z "$openpgp_key" ]; then
  echo "$usage" >&2
  exit 2
fi
output_folder "$top/dist" "$@"
dist=$out

refuse_signing() {
  echo "$(basename "$0"): $1; nothing is signed" >&2
  exit 2
}
[ -f "$dist/SHA256SUMS" ] || refuse_signing "$dist holds no SHA256SUMS"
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

make_work sign
minisign -S -s "$minisign_key" -m "$dist/SHA256SUMS" -x "$work/SHA256SUMS.minisig" \
  -c "signature of SHA256SUMS by area's publisher" -t "area $version SHA256SUMS"
gpg --batch --local-user "$openpgp_key" --armor --detach-sign --output "$work/signature.asc" "$tarball"
# Written only where no file is (noclobber: the shell creates each exclusively).
set -C
cat "$work/SHA256SUMS.minisig" >"$minisig"
cat "$work/signature.asc" >"$asc"
echo "signed: $minisig, $asc"
