#!/usr/bin/env bash
# The one list of Debian packages the project needs. Idempotent and non-interactive.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

SYSDBA_PASSWORD="${ORVIX_SYSDBA_PASSWORD:-dbsec7x2q}"

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config git clang-format
  # desktop toolkit
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  # database
  firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
  # files, QR codes
  libpugixml-dev libqrencode-dev libpng-dev
  # tests and report checks
  libgtest-dev libgmock-dev poppler-utils zbar-tools xvfb xauth
  # printing and fonts
  cups cups-bsd cups-ipp-utils printer-driver-cups-pdf fonts-liberation2 fonts-dejavu-core fontconfig
  # tools used by scripts
  procps util-linux
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "deps.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi

# The Firebird server package asks one question on first install.
echo "firebird3.0-server shared/firebird/sysdba_password/first_install password ${SYSDBA_PASSWORD}" | debconf-set-selections
echo "firebird3.0-server shared/firebird/sysdba_password/first_install_again password ${SYSDBA_PASSWORD}" | debconf-set-selections || true

apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
