#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/release) and checks it as an
# installation sees it: unpacked into a scratch root, it holds the programs, the menu entry, the
# file type, the icon and the AppStream description; the menu entry and the description pass the
# desktop's validators (where installed); the dependencies name Qt, its platform plugins and the
# fonts; and the installed command-line program designs the demo office.
# Needs dpkg-dev (dpkg-shlibdeps); without it the check is skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "check-package: dpkg-dev is not installed, the package was not built"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/qrnsolvo_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6svg6 qt6-qpa-plugins fonts-dejavu-core libc6; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/qrnsolvo usr/bin/qrnsolvo-cli usr/share/applications/qrnsolvo.desktop \
  usr/share/mime/packages/qrnsolvo.xml usr/share/icons/hicolor/scalable/apps/qrnsolvo.svg \
  usr/share/metainfo/ru.qrn.Solvo.metainfo.xml; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/qrnsolvo.desktop" || fail "menu entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/ru.qrn.Solvo.metainfo.xml" >/dev/null ||
    fail "AppStream description"
fi

# The installed program does the main job.
"$root/usr/bin/qrnsolvo-cli" demo --out "$scratch/demo" >/dev/null || fail "installed demo failed"
[ -s "$scratch/demo/project.qrn" ] && [ -s "$scratch/demo/report.rtf" ] ||
  fail "the installed demo wrote no project or report"
echo "package checked: $(basename "$deb") ($(stat -c %s "$deb") bytes), Depends: $depends"
