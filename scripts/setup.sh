#!/usr/bin/env bash
# Installs what the build needs and unpacks JUCE 8 into a cache outside the clone.
# Safe to run again: when everything is present it only checks and returns.
set -euo pipefail

JUCE_VERSION="8.0.6+ds-2"
CACHE_ROOT="${SHARDVALE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shardvale}"
JUCE_DIR="$CACHE_ROOT/juce-8.0.6"

APT_PACKAGES=(
  build-essential cmake pkgconf dpkg-dev
  libasound2-dev libx11-dev libxcomposite-dev libxcursor-dev libxext-dev
  libxinerama-dev libxrandr-dev libxrender-dev libfreetype-dev libfontconfig-dev
  libjpeg-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${APT_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The URI of the machine's own main Debian archive, so we use whatever mirror it is set up for.
debian_mirror_uri() {
  local uri=""
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
    uri=$(awk '
      /^[[:space:]]*$/ { if (u != "" && s ~ /(bookworm|trixie|stable)([[:space:]]|$)/ && u !~ /security/) { print u; exit } u=""; s=""; next }
      /^URIs:/   { u=$2 }
      /^Suites:/ { $1=""; s=$0 }
      END { if (u != "" && s ~ /(bookworm|trixie|stable)([[:space:]]|$)/ && u !~ /security/) print u }
    ' /etc/apt/sources.list.d/*.sources | head -n 1)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z+]+:\/\//) { print $i; exit } }' \
      /etc/apt/sources.list | head -n 1)
  fi
  printf '%s' "$uri"
}

fetch_juce() {
  if [ -f "$JUCE_DIR/CMakeLists.txt" ] && [ -d "$JUCE_DIR/modules/juce_audio_processors" ]; then
    return 0
  fi
  local uri
  uri=$(debian_mirror_uri)
  if [ -z "$uri" ]; then
    echo "setup: no Debian archive found in the apt sources" >&2
    exit 1
  fi
  local work="$CACHE_ROOT/apt"
  rm -rf "$work"
  mkdir -p "$work/lists/partial" "$work/download"
  cat > "$work/trixie-src.sources" <<SRC
Types: deb-src
URIs: $uri
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  local opts=(-o "Dir::Etc::sourcelist=$work/trixie-src.sources" -o "Dir::Etc::sourceparts=/dev/null"
              -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=root")
  mkdir -p "$work/cache/archives/partial"
  echo "setup: fetching the juce $JUCE_VERSION source package"
  apt-get "${opts[@]}" -qq update
  (cd "$work/download" && apt-get "${opts[@]}" -qq source --download-only "juce=$JUCE_VERSION")
  rm -rf "$JUCE_DIR.tmp"
  (cd "$work/download" && dpkg-source -q -x juce_*.dsc "$JUCE_DIR.tmp" >/dev/null)
  rm -rf "$JUCE_DIR"
  mv "$JUCE_DIR.tmp" "$JUCE_DIR"
  rm -rf "$work"
}

install_packages
fetch_juce
echo "$JUCE_DIR"
