#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build needs and the machine
# lacks; does nothing when all is in place.
#
#   scripts/setup.sh [--tests] [--windows] [--bench]
#
# Alone, what the programs need to build and run (run.sh); --tests adds the
# tests', the fuzz targets' and the package's tools, --windows the cross build
# and wine, --bench the benchmarks'.
set -euo pipefail

# The programs: the build, the locale's name order, the window, its font,
# its result boxes (QScintilla) and Qt's own texts in Japanese.
packages=(
    cmake ninja-build g++ pkg-config
    libicu-dev
    qt6-base-dev fonts-ipafont-gothic
    libqscintilla2-qt6-dev qt6-translations-l10n
)
# The tests, a virtual display for looking at the window and its clipboard,
# a slow folder for the windows to read (FUSE), the fuzz targets (libFuzzer), the naming check (clang-tidy), and the
# package's checks.
tests=(
    libgtest-dev
    xvfb xauth xdotool xclip
    fuse3 python3-fusepy
    clang libclang-rt-14-dev clang-tidy
    dpkg-dev lintian desktop-file-utils appstream groff-base libx11-protocol-perl
)
# The Windows build: the cross compiler, GoogleTest's sources and wine; the
# programs' icon (rendered from the SVG); the packages (a zip and an NSIS
# installer, whose test reads the zip and the shortcut); the IPA fonts
# that the wine prefix draws the Japanese faces with; and a virtual display
# with its keyboard and clipboard, on which the window's end-to-end test
# drives it. Its tests run in code page 932, which wine takes from the Unix
# locale: ja_JP.UTF-8 must exist.
windows=(
    g++-mingw-w64-x86-64-posix googletest wine wine64 locales
    librsvg2-bin icoutils
    nsis zip unzip python3
    fonts-ipafont-gothic fonts-ipafont-mincho
    xvfb xdotool xclip
)
bench=(libbenchmark-dev libabsl-dev libboost1.81-dev python3 locales)

# The Windows window's result boxes are Scintilla, built from the sources of
# Debian's package scite (see fetch_scintilla below).
scintilla_package=scite=5.3.3-1
scintilla_tarball=scite_5.3.3.orig.tar.gz
scintilla_sha256=79275a4a7e01bf429ff05e0fd699b79dc016d705335b393905b4f2cc43799a64
downloads="${TOMBRELI_DOWNLOADS:-$(cd "$(dirname "$0")/.." && pwd)/build/downloads}"

windows_locale=
windows_sources=false
for flag in "$@"; do
    case "$flag" in
        --tests) packages+=("${tests[@]}") ;;
        --windows)
            packages+=("${windows[@]}")
            windows_locale=ja_JP.UTF-8
            windows_sources=true
            ;;
        --bench) packages+=("${bench[@]}") ;;
        *)
            echo "setup.sh: unknown option $flag" >&2
            exit 2
            ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done
locale_missing=false
if [[ -n "$windows_locale" ]] && ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    locale_missing=true
fi
# Fetches Scintilla's sources into $downloads with apt's own client, through
# a sources list and package lists of the project's own: the machine's apt
# configuration and lists stay as they are, and no root is needed. The
# tarball is kept only when its SHA-256 is the one pinned above.
fetch_scintilla() {
    [[ -f "$downloads/$scintilla_tarball" ]] && return 0
    echo "Fetching Scintilla's sources ($scintilla_package) into $downloads ..." >&2
    local apt="$downloads/apt"
    mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/fetch"
    cat >"$apt/sources/debian-sources.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    local options=(
        -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o APT::Sandbox::User="$(id -un)"
    )
    apt-get -qq "${options[@]}" update
    (cd "$apt/fetch" && apt-get -qq "${options[@]}" source --download-only "$scintilla_package") >/dev/null
    if ! echo "$scintilla_sha256  $apt/fetch/$scintilla_tarball" | sha256sum --check --status; then
        echo "setup.sh: $scintilla_tarball does not have the SHA-256 $scintilla_sha256" >&2
        exit 1
    fi
    mv "$apt/fetch"/* "$downloads/"
}

if [[ ${#missing[@]} -eq 0 && $locale_missing == false ]]; then
    [[ $windows_sources == true ]] && fetch_scintilla
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    if [[ ${#missing[@]} -gt 0 ]]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    fi
    if [[ $locale_missing == true ]]; then
        echo "The locale $windows_locale is missing; make it with: sudo localedef -i ja_JP -f UTF-8 $windows_locale" >&2
    fi
    exit 1
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [[ $locale_missing == true ]]; then
    echo "Making the locale $windows_locale ..." >&2
    localedef -i ja_JP -f UTF-8 "$windows_locale"
fi
[[ $windows_sources == true ]] && fetch_scintilla
exit 0
