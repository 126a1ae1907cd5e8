# Sourced by build.sh and tools/fuzz.sh: the Debian packages every build of
# Tizaro needs, and how the missing ones are installed.

PAQUETES_BUILD=(build-essential cmake pkg-config qt6-base-dev libqt6sql6-sqlite
  libzip-dev libfreexl-dev libkainjow-mustache-dev libsimpleini-dev libxlsxwriter-dev
  libgl-dev libsqlite3-dev zlib1g-dev)

# Installs those of the packages given that are not installed yet, with
# apt-get (through sudo when not root).
instala_paquetes() {
  local faltan=() p sudo=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  [ ${#faltan[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${faltan[@]}"
}
