#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# scripts/sign-release.sh as an attacker (another local user) and an unlucky
# publisher would try it, one case a row of the table below, on a small
# release of made-up files in a folder of the row's own, signed with keys
# made for this check alone (minisign without a password, GnuPG with a home
# of its own), whose public keys stand in packaging/keys of a copy of
# SOURCE_DIR's scripts. Each run either
# - signed: exits 0 and adds both signatures, which verify with those
#   public keys, and nothing else;
# - refused: exits non-zero, saying why, and adds, changes or removes
#   nothing in the release folder but what the row itself planted there;
# and whatever the row adds holds. The cases with another user (nobody, by
# setpriv) need root, and so does the one with a full disk (a mount
# namespace of its own).
# Usage: signing-hostile.sh SOURCE_DIR
# shellcheck disable=SC2016,SC2034,SC2317 # the table's runs call the helpers, with the words they expand
set -eu
source=$1
# shellcheck source=checks/cannot-run.sh
. "$(dirname "$0")/cannot-run.sh"
# shellcheck source=checks/hostile-table.sh
. "$(dirname "$0")/hostile-table.sh"
start_table "another user's folders and a full disk need root"
# GnuPG's agent, which this home starts, ends with it.
trap 'GNUPGHOME=$tmp/gnupg gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$tmp"' EXIT
version=9.8.7

# The scripts, with this check's public keys in packaging/keys.
c=$tmp/clone
mkdir -p "$c/packaging"
cp -R "$source/scripts" "$c/"
mkdir -m 700 "$tmp/keys" "$tmp/gnupg"
export GNUPGHOME="$tmp/gnupg"
gpg --batch --quiet --passphrase '' --quick-gen-key 'area signing test <test@invalid>' ed25519 sign never 2>/dev/null
gpg --batch --quiet --passphrase '' --quick-gen-key 'somebody else <else@invalid>' ed25519 sign never 2>/dev/null
key_id=$(gpg --with-colons --list-keys test@invalid 2>/dev/null | awk -F: '/^fpr/ { print $10; exit }')
other_id=$(gpg --with-colons --list-keys else@invalid 2>/dev/null | awk -F: '/^fpr/ { print $10; exit }')
mkdir "$c/packaging/keys"
gpg --armor --export "$key_id" >"$c/packaging/keys/openpgp.asc"
minisign -G -W -p "$c/packaging/keys/minisign.pub" -s "$tmp/keys/minisign.key" >/dev/null
minisign -G -W -p "$tmp/other.pub" -s "$tmp/keys/other.key" >/dev/null
chmod 600 "$tmp/keys/minisign.key" "$tmp/keys/other.key"
key=$tmp/keys/minisign.key

# release FOLDER: made-up release files and their SHA256SUMS.
release() {
  mkdir -p "$1"
  printf 'the source of %s\n' "$version" >"$1/area-$version.tar.gz"
  printf 'a program of %s\n' "$version" >"$1/area-$version-x86_64-linux.tar.gz"
  printf 'notices of %s\n' "$version" >"$1/area-$version-wasm32-wasi-NOTICES.txt"
  (cd "$1" && sha256sum -- * >SHA256SUMS)
}
sign() { # [MINISIGN_KEY [OPENPGP_KEY [FOLDER]]]
  sh "$c/scripts/sign-release.sh" --minisign-key "${1:-$key}" --openpgp-key "${2:-$key_id}" "${3:-$d}"
}
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}
# A fake gpg, first in PATH, that plants a link named SIGNATURE (minisig or
# asc) to TARGET in the release folder, as another user who may write there
# would once the script has looked, then signs as gpg does.
planting() { # SIGNATURE TARGET
  mkdir -p "$r/fakes"
  case $1 in minisig) name=SHA256SUMS.minisig ;; *) name=area-$version.tar.gz.asc ;; esac
  printf '#!/bin/sh\nln -s "%s" "%s/%s"\nexec /usr/bin/gpg "$@"\n' "$2" "$d" "$name" >"$r/fakes/gpg"
  chmod +x "$r/fakes/gpg"
  echo "PATH=$r/fakes:$PATH"
}
# The release folder on a small file system (tmpfs, 64 KiB) mounted at full
# in a mount namespace of its own, with room for one page more: signs
# there, then (room made) again; the statuses go to "statuses", what was
# left after the first to "left".
on_full_disk() {
  unshare --mount sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
    d=$1/dist
    mkdir "$d" && cp "$2"/* "$d/"
    free=$(($(stat -f -c "%a * %S" "$1") - 4096))
    head -c "$free" /dev/zero >"$1/filler" 2>/dev/null || true
    status=0
    sh "$3" --minisign-key "$4" --openpgp-key "$5" "$d" || status=$?
    ls -A "$d" >"$6/left"
    rm "$1/filler"
    again=0
    sh "$3" --minisign-key "$4" --openpgp-key "$5" "$d" || again=$?
    echo "$status $again" >"$6/statuses"
    ls -A "$d" >"$6/after"
    exit "$status"' sh "$r/full" "$r/dist" "$c/scripts/sign-release.sh" "$key" "$key_id" "$r"
}
# What a folder holds: each entry's type, mode, target and contents' hash.
state() {
  (cd "$1" && for entry in * .*; do
    case $entry in . | ..) continue ;; esac
    printf '%s %s %s\n' "$entry" "$(stat -c '%F %a' -- "$entry")" "$(if [ -L "$entry" ]; then readlink -- "$entry"; elif [ -f "$entry" ]; then sha256sum <"$entry"; fi)"
  done)
}
verifies() { # FOLDER: both signatures verify with the public keys of packaging/keys
  minisign -V -q -p "$c/packaging/keys/minisign.pub" -m "$1/SHA256SUMS" -x "$1/SHA256SUMS.minisig" >/dev/null &&
    gpg --batch --quiet --dearmor <"$c/packaging/keys/openpgp.asc" >"$r/publisher.gpg" &&
    gpgv --keyring "$r/publisher.gpg" "$1/area-$version.tar.gz.asc" "$1/area-$version.tar.gz" 2>/dev/null
}

# The table, a row a case, its columns apart by tabs: the case, what is
# expected, the setting made (after the release is made in $d), the run,
# what must hold besides (":" for nothing). Each runs in a subshell, in the
# row's folder $r, with no standard input.
row=0
while IFS='	' read -r case expected setup run also; do
  case $case in '' | '#'*) continue ;; esac
  row=$((row + 1))
  r=$tmp/row$row d=$tmp/row$row/dist
  mkdir -p "$r"
  release "$d"
  (cd "$r" && eval "$setup") </dev/null || failed "$case: the setting could not be made: $setup"
  before=$(state "$d")
  status=0
  (cd "$r" && eval "$run") </dev/null >"$r/said" 2>&1 || status=$?
  case $expected in
  signed)
    [ $status = 0 ] || failed "$case: status $status, expected 0: $(head -c 400 "$r/said")"
    added=$(state "$d" | grep -vxF "$before" | cut -d ' ' -f 1 | tr '\n' ' ')
    [ "$added" = "SHA256SUMS.minisig area-$version.tar.gz.asc " ] || failed "$case: added or changed $added"
    verifies "$d" || failed "$case: the signatures do not verify with packaging/keys"
    ;;
  refused)
    [ $status != 0 ] || failed "$case: status 0, expected a refusal"
    [ -s "$r/said" ] || failed "$case did not say why"
    # (Links to anything, which the row plants, aside.)
    [ "$(state "$d" | grep -v ' symbolic link ')" = "$(printf '%s\n' "$before" | grep -v ' symbolic link ')" ] ||
      failed "$case changed the release folder: $(state "$d" | grep -vxF "$before")"
    ;;
  esac
  if ! (cd "$r" && eval "$also") </dev/null; then failed "$case: not so: $also ($(head -c 400 "$r/said"))"; fi
done <<'EOF'
the publisher's keys, those of packaging/keys	signed	:	sign	! grep -q placeholder said
the placeholder keys still in packaging/keys: said, and signed	signed	cp -R "$c" placeholders && cp "$source/packaging/keys/minisign.pub" "$source/packaging/keys/openpgp.asc" placeholders/packaging/keys/	sh placeholders/scripts/sign-release.sh --minisign-key "$key" --openpgp-key "$key_id" "$d"	grep -q "placeholder keys" said
a file changed after SHA256SUMS was made	refused	printf x >>"$d/area-$version-x86_64-linux.tar.gz"	sign	grep -q "do not match SHA256SUMS" said
a file SHA256SUMS names replaced by a link to the same bytes	refused	cp "$d/area-$version-wasm32-wasi-NOTICES.txt" notices && ln -sf "$r/notices" "$d/area-$version-wasm32-wasi-NOTICES.txt"	sign	:
another minisign key	refused	:	sign "$tmp/keys/other.key"	grep -q "not the secret key of packaging/keys/minisign.pub" said
another OpenPGP key	refused	:	sign "$key" "$other_id"	grep -q "not packaging/keys/openpgp.asc's" said
a secret key inside the clone	refused	mkdir -m 700 "$c/private" && cp -p "$key" "$c/private/"	sign "$c/private/minisign.key"	grep -q "inside the clone" said
a secret key others may read	refused	cp "$key" readable && chmod 644 readable	sign "$r/readable"	grep -q "may be read by others" said
a release folder others may write in	refused	chmod 777 "$d"	sign	:
a release folder in a sticky folder of another user	refused	mkdir -m 1777 shared && chown nobody shared && mv "$d" shared/ && ln -s shared/dist "$d"	sign "$key" "$key_id" "$r/shared/dist"	[ ! -e shared/dist/SHA256SUMS.minisig ]
a signature there already	refused	echo mine >"$d/SHA256SUMS.minisig"	sign	grep -q "is there already" said
a link to a device planted for SHA256SUMS.minisig while signing	refused	mknod device c 1 3	env "$(planting minisig "$r/device")" sh "$c/scripts/sign-release.sh" --minisign-key "$key" --openpgp-key "$key_id" "$d"	[ -L "$d/SHA256SUMS.minisig" ] && [ ! -e "$d/area-$version.tar.gz.asc" ]
a link to a file planted for the tarball's signature while signing	refused	echo victim >victim	env "$(planting asc "$r/victim")" sh "$c/scripts/sign-release.sh" --minisign-key "$key" --openpgp-key "$key_id" "$d"	[ "$(cat victim)" = victim ] && [ ! -e "$d/SHA256SUMS.minisig" ]
a full disk while signing, then room made	refused	mkdir full	on_full_disk	[ "$(cat left)" = "$(ls -A dist)" ] && [ "$(cut -d " " -f 2 statuses)" = 0 ] && grep -q SHA256SUMS.minisig after && grep -q "tar.gz.asc" after
EOF

[ $fail = 0 ] && echo "$row cases: signed with the publisher's keys alone, every other case refused without touching the release"
exit $fail
