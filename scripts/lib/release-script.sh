# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# How every release and package script starts, written once.
# Sourced; defines release_script and nothing else.
# shellcheck shell=sh

# Reads the libraries every release script uses (options.sh, settings.sh,
# output.sh, version.sh, beside this one in the folder of the script's
# lib/), takes the release settings (release_settings) and runs the script
# again in the environment allowed (allowed_environment), before anything
# else; the script passes its arguments.
release_script() { # ARGUMENT...
  # shellcheck source=scripts/lib/options.sh
  . "$(dirname "$0")/lib/options.sh"
  # shellcheck source=scripts/lib/settings.sh
  . "$(dirname "$0")/lib/settings.sh"
  # shellcheck source=scripts/lib/output.sh
  . "$(dirname "$0")/lib/output.sh"
  # shellcheck source=scripts/lib/version.sh
  . "$(dirname "$0")/lib/version.sh"
  release_settings
  allowed_environment "$@"
}
