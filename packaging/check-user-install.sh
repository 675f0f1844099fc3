#!/usr/bin/env bash
# What the desktop program installs for a user when it starts, in a scratch home: the menu
# entries pass desktop-file-validate (where installed), the MIME database built from the file
# type maps *.qrn and the project files' signature to the type (where update-mime-database is
# installed; and as GIO sees it where installed), and a second start changes no file.
# Usage: check-user-install.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "check-user-install: $*" >&2
  exit 1
}
start() {
  # The machine-wide folder is redirected too: a run with the rights to write it installs there.
  env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_DIRS="$scratch/system" \
    XDG_RUNTIME_DIR="$scratch/run" QRNSOLVO_MACHINE_DATA_DIR="$scratch/machine" \
    QRNSOLVO_SETTINGS_DIR="$scratch/settings" QT_QPA_PLATFORM=offscreen QRN_STARTUP_PROBE=1 \
    "$program" >/dev/null 2>"$scratch/stderr" || { cat "$scratch/stderr" >&2; fail "start failed"; }
}
mkdir -m 700 "$scratch/run"
start
# Per user, or for every user when the test runs with the rights for that.
data="$scratch/home/.local/share"
[ -f "$data/qrnsolvo/uninstall.manifest" ] || data="$scratch/machine"
[ -f "$data/qrnsolvo/uninstall.manifest" ] || fail "no uninstall manifest was written"
grep -qx "InstallLocation=$program" "$data/qrnsolvo/uninstall.manifest" ||
  fail "the manifest does not name the program"
while read -r file; do
  [ -f "$file" ] || fail "the manifest lists $file, which is not there"
done < <(sed -n 's/^File=//p' "$data/qrnsolvo/uninstall.manifest")

if command -v desktop-file-validate >/dev/null; then
  for entry in "$data"/applications/qrnsolvo.desktop "$data"/applications/qrnsolvo-uninstall.desktop; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
  done
fi
if command -v update-mime-database >/dev/null; then
  grep -q ':application/x-qrnsolvo-project:\*\.qrn' "$data/mime/globs2" ||
    fail "the MIME database does not map *.qrn"
  grep -q 'Q3T' "$data/mime/magic" || fail "the MIME database lacks the signature"
fi

# What a file manager sees (where GIO's tool is installed): a *.qrn file and a file with the
# compressed projects' signature are projects, opened by the program's menu entry.
if command -v gio >/dev/null && command -v update-mime-database >/dev/null; then
  printf 'Q3T\001\002' >"$scratch/signature.dat"
  printf 'any bytes\n' >"$scratch/named.qrn"
  gio_data() { env -i HOME="$scratch/home" XDG_DATA_DIRS="$scratch/system" XDG_DATA_HOME="$data" "$@"; }
  for file in "$scratch/signature.dat" "$scratch/named.qrn"; do
    type=$(gio_data gio info -a standard::content-type "$file")
    [[ "$type" == *application/x-qrnsolvo-project* ]] || fail "$file is not seen as a project"
  done
  opener=$(gio_data gio mime application/x-qrnsolvo-project)
  [[ "$opener" == *qrnsolvo.desktop* ]] || fail "projects are not opened by the program"
fi

snapshot() { { find "$scratch/home" "$scratch/machine" -printf '%p %s %T@\n' 2>/dev/null || true; } | sort; }
before=$(snapshot)
sleep 1
start
[ "$(snapshot)" = "$before" ] || fail "a second start changed files"
echo "user installation checked in $data"
