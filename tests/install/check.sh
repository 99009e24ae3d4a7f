#!/usr/bin/env bash
# The install as a router's build meets it. The library and the framework
# stand-in are installed each alone, into prefixes of their own, as a router
# installs the library beside its own framework; two small programs, one C
# and one C++, are then built against both, with find_package or with
# pkg-config, and run.
#
#   check.sh install      CMAKE BUILD_DIR WORK LIBDIR
#   check.sh find-package CMAKE WORK CC CXX SANITIZE
#   check.sh pkg-config   WORK LIBDIR CC CXX SANITIZE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "check.sh: $*" >&2
    exit 1
}

install_components() {
    local cmake=$1 build=$2 work=$3 libdir=$4
    rm -rf "$work"
    "$cmake" --install "$build" --prefix "$work/library" --component library >/dev/null
    "$cmake" --install "$build" --prefix "$work/framework" --component platform >/dev/null
    # The library alone brings its public headers and nothing of the
    # framework, the host or its own sources.
    local headers
    headers=$(cd "$work/library/include" && find . -type f | sort | tr '\n' ' ')
    [[ $headers == "./oc_transceiver/conversions.h ./oc_transceiver/debug_log.h \
./oc_transceiver/export.h ./oc_transceiver/flexbin.h ./oc_transceiver/handler.h \
./oc_transceiver/registration.h ./oc_transceiver/tables.h " ]] ||
        fail "the library installs the headers $headers"
    [[ -z $(find "$work/library" -path '*yfw*' -o -path '*/bin/*') ]] ||
        fail "the library installs a part of the framework or the host"
    [[ -z $(find "$work/framework" -path '*oc_transceiver*' -o -path '*/bin/*') ]] ||
        fail "the framework installs a part of the library or the host"
    [[ -f $work/library/$libdir/liboc_transceiver.so ]] || fail "no library in $libdir"
}

build_with_find_package() {
    local cmake=$1 work=$2 cc=$3 cxx=$4 sanitize=$5
    "$cmake" -S "$here" -B "$work/find-package" -G Ninja -DCMAKE_C_COMPILER="$cc" \
        -DCMAKE_CXX_COMPILER="$cxx" -DOCT_SANITIZE="$sanitize" \
        -DCMAKE_PREFIX_PATH="$work/library;$work/framework" >/dev/null
    "$cmake" --build "$work/find-package" >/dev/null
    "$work/find-package/consumer_c"
    "$work/find-package/consumer_cpp"
}

build_with_pkg_config() {
    local work=$1 libdir=$2 cc=$3 cxx=$4 sanitize=$5
    export PKG_CONFIG_PATH="$work/library/$libdir/pkgconfig:$work/framework/$libdir/pkgconfig"
    local out=$work/pkg-config flags
    mkdir -p "$out"
    read -ra flags < <(pkg-config --cflags --libs oc_transceiver)
    flags+=(-Wall -Wextra -Wpedantic -Werror
        "-Wl,-rpath,$(pkg-config --variable=libdir oc_transceiver)"
        "-Wl,-rpath,$(pkg-config --variable=libdir yfw_platform)")
    [[ -z $sanitize ]] || flags+=("-fsanitize=$sanitize")
    "$cc" -std=c11 "$here/consumer.c" -o "$out/consumer_c" "${flags[@]}"
    "$cxx" -std=c++17 "$here/consumer.cpp" -o "$out/consumer_cpp" "${flags[@]}"
    "$out/consumer_c"
    "$out/consumer_cpp"
}

mode=$1
shift
case $mode in
install) install_components "$@" ;;
find-package) build_with_find_package "$@" ;;
pkg-config) build_with_pkg_config "$@" ;;
*) fail "unknown mode $mode" ;;
esac
