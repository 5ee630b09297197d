#!/usr/bin/env bash
# Installs the Debian packages the project needs that this machine lacks.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format python3
    libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libutf8proc-dev
    fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
    libpng-dev libsqlite3-dev postgresql libpq-dev
    libx11-dev libxext-dev libxtst-dev libxdamage-dev libxcursor-dev libxfixes-dev adwaita-icon-theme
    xvfb x11-utils xclip
    zenity
    libatk1.0-dev libatk-bridge2.0-dev libatspi2.0-dev at-spi2-core dbus-bin dbus-daemon python3-pyatspi
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev doxygen
    dpkg-dev file lintian abigail-tools
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
