# Shared by the scripts beside it: where the checkout is, the packages that it needs, and how a preset is built.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

packages=(
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config ccache mold clang-format
    libfmt-dev libicu-dev libpugixml-dev libgsf-1-dev libfreexl-dev libpcre2-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev valgrind
    python3 python3-olefile python3-openpyxl python3-xlwt locales-all
)

install_packages() {
    local package missing=() sudo=()
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: the build's own output goes to standard error.
build() {
    local preset=$1
    shift
    install_packages
    # Whoever has no compiler cache yet gets one among the build's files, not in the home folder.
    [[ -d $(ccache --get-config cache_dir) ]] || export CCACHE_DIR=$root/build/ccache
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING >&2
    cmake --build "$root/build/$preset" --parallel "$jobs" ${1:+--target "$@"} >&2
}
