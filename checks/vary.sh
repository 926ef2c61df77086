#!/bin/sh
# Runs COMMAND as another user on another machine would, for the check that
# the release files do not depend on who makes them or where: in FOLDER
# (made here), under another user id and host name (namespaces of its own,
# unshare), with umask 077 and another time zone, locale and home folder.
# Usage: vary.sh FOLDER COMMAND...
set -eu
# shellcheck source=checks/cannot-run.sh
. "$(dirname "$0")/cannot-run.sh"
folder=$1
shift
# The kernel refuses user namespaces to some processes: to any chrooted one
# (a brand-new Debian root), or where the administrator turned them off.
if ! refusal=$(unshare --user --map-root-user true 2>&1); then
  cannot_run "the kernel gives no user namespace here, for another user and host name: $refusal"
fi
mkdir -p "$folder/home"
cd "$folder"
umask 077
TZ=Pacific/Chatham LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$folder/home
export TZ LANG LC_ALL HOME
echo "as user $(id -u) on $(hostname), then as user 4242 on area-elsewhere; umask $(umask), TZ $TZ, LC_ALL $LC_ALL, in $folder"
# Root in a user namespace of its own may name its host; the command then
# runs as user 4242 in a namespace inside that one.
# shellcheck disable=SC2016 # expanded by the inner shell
exec unshare --user --map-root-user --uts \
  sh -c 'hostname area-elsewhere && exec unshare --user --map-user=4242 --map-group=4242 "$@"' sh "$@"
