# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# What the release and package scripts set before any work: the one call
# release_settings; the environment they run in; the tools they need.
# Sourced; defines functions and nothing else. Needs output.sh (clean_up)
# and version.sh (callers_release_date).
# shellcheck shell=sh

# Called by each release and package script first, then allowed_environment:
# the settings below, and the traps that clean up however the script ends.
release_settings() {
  # What these scripts make is for everybody to read, whatever the caller's
  # umask: the packages and archives record the modes of the files they hold.
  umask 022
  # cd goes where it is told, silently, whatever the caller's CDPATH.
  unset CDPATH
  # A relative TMPDIR is taken from where the script was called, once: the
  # scripts and what they start change folders.
  case ${TMPDIR-} in
  '' | /*) ;;
  *) TMPDIR=$PWD/$TMPDIR && export TMPDIR ;;
  esac

  # What the builder has set cannot change the release files or leak into
  # them. Every text tool parses, sorts and matches as in the C locale. The
  # compilers, their flags and the build tools' settings are the ones the
  # scripts and the packaging give: the caller's are set aside, and so are
  # DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES (a release runs the package
  # builds' tests; "nocheck" would skip them), said when set.
  LC_ALL=C
  export LC_ALL
  unset LANGUAGE
  case ${DEB_BUILD_OPTIONS-}${DEB_BUILD_PROFILES-} in
  '') ;;
  *) echo "$(basename "$0"): DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES are set aside: the packages are built as released, tests included" >&2 ;;
  esac
  # (A name is taken from each line of env that starts like one.)
  for name in $(env | sed -n 's/^\(DEB_[A-Za-z0-9_]*\|DPKG_[A-Za-z0-9_]*\|CMAKE_[A-Za-z0-9_]*\|GTEST_[A-Za-z0-9_]*\|RPM_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$name"
  done
  unset CC CXX CPP AS ASMFLAGS CFLAGS CXXFLAGS CPPFLAGS LDFLAGS LDLIBS MAKEFLAGS MFLAGS GNUMAKEFLAGS \
    GCC_EXEC_PREFIX COMPILER_PATH LIBRARY_PATH CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH DEPENDENCIES_OUTPUT SUNPRO_DEPENDENCIES
  # git reads the clone at the top of the tree and its last commit as they
  # are, whatever the caller's git settings: no GIT_DIR, GIT_INDEX_FILE or
  # other variable of git's; no global or system configuration, attributes or
  # replacement objects; line ends, umask and attributes file fixed for every
  # git command (as configuration given on the command line, which the
  # clone's own cannot override). The folders the user trusts (safe.directory)
  # are still trusted.
  # (Read once, from the caller's configuration: a script run again in the
  # allowed environment, or started by another, has them in
  # AREA_SAFE_DIRECTORIES.)
  if [ -n "${AREA_SAFE_DIRECTORIES+set}" ]; then
    trusted=$AREA_SAFE_DIRECTORIES
  else
    # (git sees the caller's home and nothing else of its environment.)
    trusted=$(for scope in --global --system; do
      env -i PATH="$PATH" ${HOME+"HOME=$HOME"} ${XDG_CONFIG_HOME+"XDG_CONFIG_HOME=$XDG_CONFIG_HOME"} \
        git config "$scope" --get-all safe.directory 2>/dev/null
    done) || true
  fi
  AREA_SAFE_DIRECTORIES=$trusted
  export AREA_SAFE_DIRECTORIES
  for name in $(env | sed -n 's/^\(GIT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$name"
  done
  GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_ATTR_NOSYSTEM=1 GIT_NO_REPLACE_OBJECTS=1
  export GIT_CONFIG_NOSYSTEM GIT_CONFIG_GLOBAL GIT_ATTR_NOSYSTEM GIT_NO_REPLACE_OBJECTS
  GIT_CONFIG_COUNT=0
  for setting in core.attributesFile=/dev/null core.autocrlf=false core.eol=lf core.safecrlf=false tar.umask=0022 \
    log.showSignature=false; do
    export "GIT_CONFIG_KEY_$GIT_CONFIG_COUNT=${setting%%=*}" "GIT_CONFIG_VALUE_$GIT_CONFIG_COUNT=${setting#*=}"
    GIT_CONFIG_COUNT=$((GIT_CONFIG_COUNT + 1))
  done
  while IFS= read -r trusted_folder; do
    [ -n "$trusted_folder" ] || continue
    export "GIT_CONFIG_KEY_$GIT_CONFIG_COUNT=safe.directory" "GIT_CONFIG_VALUE_$GIT_CONFIG_COUNT=$trusted_folder"
    GIT_CONFIG_COUNT=$((GIT_CONFIG_COUNT + 1))
  done <<EOF
$trusted
EOF
  export GIT_CONFIG_COUNT
  trap clean_up EXIT
  trap 'exit 1' HUP INT TERM
  [ -z "${SOURCE_DATE_EPOCH+set}" ] || callers_release_date
}

# The caller's variables that reach the release scripts and every tool they
# start, by script; the one place that names them. Any other (GZIP,
# TAR_OPTIONS, ZIPOPT, ZIP, one nobody thought of) could change what the
# tools make, or how, so it never reaches them: allowed_environment.
allowed_variables() {
  echo PATH TMPDIR SOURCE_DATE_EPOCH AREA_SAFE_DIRECTORIES AREA_DATE_SAID
  # Signing asks for the keys' passphrases, on the terminal or the desktop.
  case ${0##*/} in
  sign-release.sh) echo HOME GNUPGHOME GPG_TTY TERM DISPLAY WAYLAND_DISPLAY XAUTHORITY ;;
  esac
}
# Called by each script after release_settings, with its arguments: unless
# its environment holds the allowed variables alone (with those
# release_settings sets, and PWD, which the shell sets), runs the script
# again at once with them alone (env -i), so that everything it starts has
# an environment set from nothing.
allowed_environment() { # ARGUMENT...
  kept=$(allowed_variables)
  # shellcheck disable=SC2086 # one word a name
  pattern="$(echo $kept LC_ALL PWD GIT_CONFIG_NOSYSTEM GIT_CONFIG_GLOBAL GIT_ATTR_NOSYSTEM GIT_NO_REPLACE_OBJECTS | tr ' ' '|')"
  if ! env -0 | sed -z 's/=.*//' | tr '\0\n' '\n?' | grep -qvxE "($pattern|GIT_CONFIG_(COUNT|KEY_[0-9]+|VALUE_[0-9]+))"; then
    return 0
  fi
  set -- sh "$0" "$@"
  for name in $kept; do
    eval "[ -z \"\${$name+set}\" ] || set -- \"$name=\$$name\" \"\$@\""
  done
  exec env -i "$@"
}

# Exits 2 before any build, naming the Debian package to install, unless
# every tool that scripts/tools.txt gives for KIND is found, and every TOOL
# besides (a command, with its package after a colon).
need_tools() { # KIND [TOOL:PACKAGE...]
  tools=$(awk -v kind="$1" '!/^[[:space:]]*(#|$)/ { for (i = 3; i <= NF; i++) if ($i == kind) print $1 ":" $2 }' \
    "$(dirname "$0")/tools.txt") || tools=''
  if [ -z "$tools" ]; then
    echo "$(basename "$0"): $(dirname "$0")/tools.txt names no tool for $1" >&2
    exit 2
  fi
  shift
  # shellcheck disable=SC2086 # one word a tool
  set -- $tools "$@"
  lacking=''
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || lacking="$lacking ${tool%%:*} (package ${tool#*:})"
  done
  [ -z "$lacking" ] || {
    echo "$(basename "$0"): not found:$lacking; install them (apt-get install), or all of them with sh scripts/install-packages.sh test" >&2
    exit 2
  }
}
