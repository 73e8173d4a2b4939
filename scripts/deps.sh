# Installs the Debian packages the build and the tests need, when any is missing.
qj_ensure_deps() {
  # Real package names only: dpkg-query does not know virtual ones (libqt6svg6-dev), so they
  # would count as missing on every run. MinGW-w64 cross-builds the Windows runner and checks the
  # Win32 files; Wine (64-bit only) runs them; clang-format serves the lint step; mold links the
  # test programs quickly. The X libraries build the start benchmark's outside view (bench/start_watch).
  local pkgs=(cmake ninja-build mold g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev
              libgl-dev libssl-dev libsimdjson-dev fonts-noto-cjk python3 python3-openpyxl unzip libxlsxwriter-dev
              xvfb xauth libx11-dev libxext-dev libxdamage-dev g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64 clang-format)
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
