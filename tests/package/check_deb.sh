#!/usr/bin/env bash
# Builds the .deb with cpack and checks it as a Debian user would meet it:
# its files and control fields, lintian (no errors; the warnings are
# listed), then the program unpacked into a scratch root (dpkg-deb -x)
# converts a document from another, empty folder with the packaged preamble.
#
#   check_deb.sh BUILD_DIR SOURCE_DIR
#
# Exit status 77 (skipped) when dpkg-deb, dpkg-shlibdeps or cpack is missing; lintian is
# skipped, with a note, when it is missing.
set -uo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
for tool in dpkg-deb dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done
[ -f "$build/CPackConfig.cmake" ] || { echo "no CPackConfig.cmake in $build"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
die() { echo "FAIL $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; die "cpack failed"; }
debs=("$tmp"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || die "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# ---- control fields
field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^project(velmo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || die "no project version in CMakeLists.txt"
[ "$(field Package)" = velmo ] || die "package name is not velmo"
[[ "$(field Version)" == "$version"-* ]] || die "package version $(field Version) is not $version-REVISION"
[ "$(field Section)" = text ] || die "section $(field Section), expected text"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || die "maintainer '$(field Maintainer)' is no name and address"
description=$(field Description)
synopsis=${description%%$'\n'*}
[ -n "$synopsis" ] && [ "${#synopsis}" -le 80 ] || die "no synopsis line of at most 80 characters: $synopsis"
[ "$(printf '%s\n' "$description" | wc -l)" -ge 3 ] || die "no long description under the synopsis"
long=$(printf '%s\n' "$description" | awk 'NR > 1 && length($0) > 80')
[ -z "$long" ] || die "description lines over 80 characters: $long"
depends=$(field Depends)
for lib in libc6 libstdc++6; do
  [[ ", $depends" == *", $lib (>= "[0-9]* ]] || die "Depends '$depends' has no versioned $lib"
done

# ---- files: exactly these, the preamble the project's own
listing=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
# (the PDF drawing program where the build made it, poppler's library found)
helper=()
[ -x "$build/velmo-pdfdraw" ] && helper=(./usr/libexec/velmo/velmo-pdfdraw)
expected=$(printf '%s\n' ./usr/bin/velmo ./usr/share/doc/velmo/changelog.Debian.gz \
             ./usr/share/doc/velmo/copyright ./usr/share/man/man1/velmo.1.gz \
             ./usr/share/velmo/preamble.rtf "${helper[@]}" | sort)
[ "$listing" = "$expected" ] || die "the package holds"$'\n'"$listing"$'\n'"expected"$'\n'"$expected"
dpkg-deb -x "$deb" "$tmp/root" || die "dpkg-deb -x failed"
[ -x "$tmp/root/usr/bin/velmo" ] || die "/usr/bin/velmo is not executable"
cmp -s "$src/preamble.rtf" "$tmp/root/usr/share/velmo/preamble.rtf" || die "packaged preamble differs from preamble.rtf"
gzip -t "$tmp/root/usr/share/man/man1/velmo.1.gz" || die "the manual page is no gzip file"
zcat "$tmp/root/usr/share/man/man1/velmo.1.gz" | head -n 1 | grep -q "\"velmo $version\"" ||
  die "the manual page does not carry version $version"
zcat "$tmp/root/usr/share/doc/velmo/changelog.Debian.gz" | head -n 1 | grep -q "^velmo ($(field Version))" ||
  die "changelog.Debian does not open with version $(field Version)"

# ---- lintian: errors fail the test, warnings are listed
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1
  grep -v '^running with root privileges' "$tmp/lintian.txt" | sed 's/^/lintian: /'
  ! grep -q '^E: ' "$tmp/lintian.txt" || die "lintian reports errors"
else
  echo "lintian not found: not run"
fi

# ---- the unpacked program, run from an empty folder, finds the packaged
# preamble beside it (when /usr/local/src/preamble.rtf, which comes first,
# is absent)
mkdir "$tmp/docs" "$tmp/work"
cp "$src/examples/clanak.tex" "$tmp/docs/"
(cd "$tmp/work" && "$tmp/root/usr/bin/velmo" ../docs/clanak >out.txt 2>err.txt) \
  || { cat "$tmp/work/out.txt" "$tmp/work/err.txt"; die "the packaged velmo failed"; }
[ -z "$(ls -A "$tmp/work" | grep -v -e '^out.txt$' -e '^err.txt$')" ] || die "velmo wrote into the working folder"
cmp -s -n "$(stat -c %s "$src/preamble.rtf")" "$src/preamble.rtf" "$tmp/docs/clanak.rtf" ||
  die "clanak.rtf does not begin with the preamble"
grep -q "tr\\\\'9enica" "$tmp/docs/clanak.rtf" || die "the Croatian letters were not converted"
tail -n 1 "$tmp/docs/clanak.rtf" | grep -qx '\\par }' || die "document not closed"
if [ -e /usr/local/src/preamble.rtf ]; then
  echo "note: /usr/local/src/preamble.rtf exists and comes first: the packaged preamble's use not checked"
else
  printf '{\\rtf1 packaged preamble\n' >"$tmp/root/usr/share/velmo/preamble.rtf"
  (cd "$tmp/work" && "$tmp/root/usr/bin/velmo" ../docs/clanak >out.txt 2>err.txt) || die "the packaged velmo failed"
  head -n 1 "$tmp/docs/clanak.rtf" | grep -qx '{\\rtf1 packaged preamble' ||
    die "the program did not copy /usr/share/velmo/preamble.rtf of its root"
fi
echo "packaged $(basename "$deb"): $(echo "$listing" | wc -l) files, lintian without errors, the program converts from another folder"
