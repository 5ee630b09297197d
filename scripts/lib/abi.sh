# Sourced by check-abi.sh and update-abi.sh: how the ABI of libqeledit.so is described. The
# description keeps the exported symbols and the types of the public headers (qeledit/), without
# source locations, so that it changes only when the ABI does.

qel_abi_file() {
    echo "abi/libqeledit.so.$1.abi.gz"
}

# qel_abi_dump LIBRARY OUT: the description of LIBRARY, as XML, written to OUT.
qel_abi_dump() {
    abidw --no-corpus-path --no-show-locs --drop-private-types --drop-undefined-syms \
        --type-id-style hash --headers-dir qeledit --out-file "$2" "$1"
}

# qel_abi_library BUILD: the shared library in the build folder BUILD, or an error.
qel_abi_library() {
    local library
    library=$(find "$1" -maxdepth 1 -regextype posix-extended -regex '.*/libqeledit\.so\.[0-9]+' | head -n 1)
    if [ -z "$library" ]; then
        echo "no shared library libqeledit.so.MAJOR in $1 (configure it with -DBUILD_SHARED_LIBS=ON)" >&2
        return 1
    fi
    echo "$library"
}
