#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks its control fields and contents, runs
# lintian and the desktop validators, installs it into a throw-away root with dpkg, runs
# quilbra-mousectl from there, and purges it again.
#
# usage: check-package.sh BUILD_DIR VERSION ACCEPTED_TAGS_FILE
set -uo pipefail

build=$1
version=$2
accepted_tags=$3

for tool in cpack dpkg-deb dpkg lintian desktop-file-validate appstreamcli objdump; do
  command -v "$tool" >/dev/null || { echo "package: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "package: FAILED: $*"; failures=$((failures + 1)); }
step() { echo "package: $*"; }

step "building with cpack"
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; exit 1; }
deb="$work/out/quilbra-mouse_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; exit 1; }

step "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quilbra-mouse ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
depended_on=" $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends" | xargs) "
depends_on() { [[ $depended_on == *" $1 "* ]]; }
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libhidapi-hidraw0 libudev1 libjpeg62-turbo; do
  depends_on "$package" || fail "Depends lacks $package: $depends"
done
grep -q '^qt6-wayland' <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"

step "contents"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/bin/quilbra-mouse /usr/bin/quilbra-mousectl /usr/bin/quilbra-skin-render
  /usr/share/quilbra-mouse/skins/skin_config.ini /usr/share/quilbra-mouse/Icon.ico
  /usr/share/quilbra-mouse/IconUnplug.ico /usr/share/quilbra-mouse/config-set.ini
  /usr/share/applications/io.github.quilbra_mouse.QuilbraMouse.desktop /etc/xdg/autostart/io.github.quilbra_mouse.QuilbraMouse.desktop
  /usr/share/metainfo/io.github.quilbra_mouse.QuilbraMouse.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/io.github.quilbra_mouse.QuilbraMouse.svg
  /usr/share/dbus-1/interfaces/io.github.quilbra_mouse.QuilbraMouse1.xml
  /usr/share/man/man1/quilbra-mouse.1.gz /usr/share/man/man1/quilbra-mousectl.1.gz
  /usr/share/man/man1/quilbra-skin-render.1.gz
  /usr/share/bash-completion/completions/quilbra-mousectl
  /usr/share/gnome-shell/extensions/foreground@quilbra-mouse.github.io/metadata.json
  /usr/share/gnome-shell/extensions/foreground@quilbra-mouse.github.io/extension.js
  /usr/lib/udev/rules.d/70-quilbra-mouse.rules
  /usr/share/doc/quilbra-mouse/copyright /usr/share/doc/quilbra-mouse/changelog.gz
)
for side in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${side}x${side}/apps/io.github.quilbra_mouse.QuilbraMouse.png"
             "/usr/share/icons/hicolor/${side}x${side}@2/apps/io.github.quilbra_mouse.QuilbraMouse.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
# Everything belongs under /usr or is the autostart entry; nothing of the build tree.
unexpected=$(grep -Ev '^/(usr/|usr/?$|etc/?$|etc/xdg/?$|etc/xdg/autostart/?$|etc/xdg/autostart/io\.github\.quilbra_mouse\.QuilbraMouse\.desktop$|$)' "$work/contents")
[ -z "$unexpected" ] || fail "unexpected paths: $unexpected"
grep -q '/\.generated$' "$work/contents" && fail "the build's stamp file is in the package"
dpkg-deb -e "$deb" "$work/control"
[ "$(cat "$work/control/conffiles")" = /etc/xdg/autostart/io.github.quilbra_mouse.QuilbraMouse.desktop ] ||
  fail "conffiles: $(cat "$work/control/conffiles")"
for script in postinst postrm; do
  [ -x "$work/control/$script" ] || fail "no executable $script"
  grep -q 'udevadm control --reload-rules' "$work/control/$script" || fail "$script does not reload the udev rules"
done

step "desktop files and AppStream data"
dpkg-deb -x "$deb" "$work/tree"
desktop-file-validate "$work/tree/usr/share/applications/io.github.quilbra_mouse.QuilbraMouse.desktop" \
  "$work/tree/etc/xdg/autostart/io.github.quilbra_mouse.QuilbraMouse.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=quilbra-mouse Hide' "$work/tree/etc/xdg/autostart/io.github.quilbra_mouse.QuilbraMouse.desktop" ||
  fail "the autostart entry does not start quilbra-mouse Hide"
appstreamcli validate --no-net "$work/tree/usr/share/metainfo/"*.metainfo.xml || fail "appstreamcli validate"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$work/tree/usr/share/metainfo/"*.metainfo.xml ||
  fail "the AppStream data does not name the licence"
grep -q '^License: GPL-3.0-or-later' "$work/tree/usr/share/doc/quilbra-mouse/copyright" ||
  fail "the copyright file does not name the licence"
grep -q "<release version=\"$version\"" "$work/tree/usr/share/metainfo/"*.metainfo.xml ||
  fail "the AppStream data has no release $version"
zcat "$work/tree/usr/share/doc/quilbra-mouse/changelog.gz" | head -n1 | grep -q "^quilbra-mouse ($version)" ||
  fail "the changelog does not start with $version"

step "lintian"
lintian --display-info --fail-on none "$deb" >"$work/lintian" 2>&1
sed -n 's/^[EWI]: quilbra-mouse[^:]*: \([^ ]*\).*/\1/p' "$work/lintian" | sort -u >"$work/reported"
grep -Ev '^\s*(#|$)' "$accepted_tags" | cut -d: -f1 | sort -u >"$work/accepted"
unexplained=$(comm -23 "$work/reported" "$work/accepted")
[ -z "$unexplained" ] || { cat "$work/lintian"; fail "lintian tags not in $(basename "$accepted_tags"): $unexplained"; }
for gone in $(comm -13 "$work/reported" "$work/accepted"); do
  echo "package: note: lintian no longer reports $gone; take it out of $(basename "$accepted_tags")"
done

step "installing into a throw-away root"
# The root's package database holds the host's entries for the packages depended on, so that dpkg
# checks the computed dependencies against real Debian versions; their files are the host's.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
for package in $depended_on; do
  dpkg-query -s "$package" >>"$root/var/lib/dpkg/status" 2>/dev/null && echo >>"$root/var/lib/dpkg/status" ||
    fail "the host lacks $package, which the package depends on"
done
dpkg_root=(dpkg --root="$root" --force-script-chrootless --force-not-root --log=/dev/null)
"${dpkg_root[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg-query --root="$root" -W -f='${Status}' quilbra-mouse | grep -q 'install ok installed' ||
  fail "quilbra-mouse is not installed in the root"
output=$("$root/usr/bin/quilbra-mousectl" --version 2>&1)
[ "$output" = "quilbra-mousectl $version" ] || fail "quilbra-mousectl --version printed '$output'"
# The installed tool finds its program data beside it.
"$root/usr/bin/quilbra-mousectl" --config-dir "$work/config" settings >"$work/settings" 2>&1 ||
  fail "quilbra-mousectl settings: $(cat "$work/settings")"
grep -qxF "ProgramData: $root/usr/share/quilbra-mouse" "$work/settings" ||
  fail "the installed tool does not use the installed data: $(head -n2 "$work/settings")"
# Every library the programs link to directly comes from a package they depend on.
owning_package() {  # the package of a library path, looked up also under /usr (merged /usr)
  local path=$1
  for candidate in "$path" "/usr${path#/usr}" "${path#/usr}" "$(readlink -f "$path")"; do
    dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 && return
  done
}
for program in quilbra-mouse quilbra-mousectl quilbra-skin-render; do
  for library in $(objdump -p "$root/usr/bin/$program" | awk '$1 == "NEEDED" { print $2 }'); do
    # "lib => /path (address)", or "/path (address)" for the dynamic loader
    path=$(ldd "$root/usr/bin/$program" | awk -v lib="$library" '
      $1 == lib && $3 ~ /^\// { print $3 } $1 ~ ("/" lib "$") { print $1 }')
    owner=$([ -n "$path" ] && owning_package "$path")
    { [ -n "$owner" ] && depends_on "$owner"; } ||
      fail "$program needs $library (${owner:-no package found}), which Depends does not name"
  done
done

step "purging"
"${dpkg_root[@]}" -P quilbra-mouse >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -P"; }
left=$(find "$root" -mindepth 1 -not -path "$root/var/lib/dpkg*" -not -type d)
[ -z "$left" ] || fail "purging left files behind: $left"

if [ "$failures" -gt 0 ]; then
  echo "package: $failures check(s) failed"
  exit 1
fi
echo "package: passed"
