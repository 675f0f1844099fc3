#!/usr/bin/env bash
# Checks the installation's metadata with the tools the desktop uses, where they are installed:
# the AppStream description (appstreamcli), the MIME package (xmllint), the menu entry
# (desktop-file-validate, else its required keys). Exit 77 (skipped) when none can check.
set -u
dir=$(dirname "$0")
checked=0
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dir/ru.qrn.Solvo.metainfo.xml" || exit 1
  checked=1
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$dir/qrnsolvo-mime.xml" || exit 1
  checked=1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dir/qrnsolvo.desktop" || exit 1
else
  for key in 'Type=Application' 'Exec=qrnsolvo %f' 'Icon=qrnsolvo' 'Categories=Engineering;Science;' \
    'MimeType=application/x-qrnsolvo-project;'; do
    grep -qxF "$key" "$dir/qrnsolvo.desktop" || { echo "qrnsolvo.desktop lacks $key"; exit 1; }
  done
fi
# The menu entry, the MIME type and the AppStream description name the same type and program.
grep -q 'type="application/x-qrnsolvo-project"' "$dir/qrnsolvo-mime.xml" || exit 1
grep -q '<mediatype>application/x-qrnsolvo-project</mediatype>' "$dir/ru.qrn.Solvo.metainfo.xml" || exit 1
grep -q '<launchable type="desktop-id">qrnsolvo.desktop</launchable>' \
  "$dir/ru.qrn.Solvo.metainfo.xml" || exit 1
[ "$checked" = 1 ] || exit 77
echo "metadata checked"
