#!/usr/bin/env bash
# Copy and move speed: a 1 GB file copied to another directory of the same file system
# through the program's copy path, against `cp` on the same file in the same run; and a
# move there (a rename) against `mv`. The copies are checked byte for byte.
# Usage: bench/copy_1gb.sh [build dir]   (needs hyperfine; the file system of /tmp, or
# of $QV_BENCH_DIR when set, needs 2 GB free)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
command -v hyperfine >/dev/null || { echo "hyperfine is not installed"; exit 1; }
for lib in libqv_files.a libqv_core.a; do
  [ -f "$build/$lib" ] || { echo "no $lib in $build (build first)"; exit 1; }
done

T="$(mktemp -d "${QV_BENCH_DIR:-/tmp}/qv-copy.XXXXXX")"
trap 'rm -rf "$T"' EXIT
g++ -std=c++20 -O2 -I "$here/../src" "$here/copy_file.cpp" "$build/libqv_files.a" \
  "$build/libqv_core.a" -ldl $(pkg-config --libs libutf8proc) -o "$T/copy_file"
mkdir "$T/src" "$T/dst"
head -c 1073741824 /dev/urandom > "$T/src/big.bin"
head -c 1024 /dev/urandom > "$T/src/small.bin"
want="$(sha256sum < "$T/src/big.bin")"

hyperfine --warmup 1 --runs 5 --export-json "$T/copy.json" \
  --prepare "rm -f $T/dst/big.bin; sync" \
  -n "quorvanix copy" "$T/copy_file copy $T/src big.bin $T/dst" \
  -n "cp" "cp $T/src/big.bin $T/dst/big.bin"
"$T/copy_file" copy "$T/src" big.bin "$T/dst"
[ "$(sha256sum < "$T/dst/big.bin")" = "$want" ] || { echo "the copy differs"; exit 1; }
rm -f "$T/dst/big.bin"

hyperfine --warmup 2 --runs 20 -N --export-json "$T/move.json" \
  --prepare "sh -c 'mv $T/dst/big.bin $T/src/big.bin 2>/dev/null; true'" \
  -n "quorvanix move" "$T/copy_file move $T/src big.bin $T/dst" \
  -n "mv" "mv $T/src/big.bin $T/dst/big.bin"
hyperfine --warmup 2 --runs 20 -N --export-json "$T/small.json" \
  --prepare "sh -c 'mv $T/dst/small.bin $T/src/small.bin 2>/dev/null; true'" \
  -n "quorvanix move 1 KB" "$T/copy_file move $T/src small.bin $T/dst"
mv "$T/dst/big.bin" "$T/src/big.bin" 2>/dev/null || true
[ "$(sha256sum < "$T/src/big.bin")" = "$want" ] || { echo "the moved file differs"; exit 1; }

python3 - "$T/copy.json" "$T/move.json" "$T/small.json" <<'PY'
import json, sys
def means(path):
    return {x["command"]: x["mean"] for x in json.load(open(path))["results"]}
c, m, s = means(sys.argv[1]), means(sys.argv[2]), means(sys.argv[3])
gb = 1.0
print()
print(f"copy 1 GB: quorvanix {c['quorvanix copy']:.3f} s, cp {c['cp']:.3f} s, "
      f"speed ratio {c['cp'] / c['quorvanix copy']:.2f} x cp (at least 0.80 wanted)")
print(f"move 1 GB: quorvanix {m['quorvanix move'] * 1000:.2f} ms, mv {m['mv'] * 1000:.2f} ms, "
      f"speed ratio {m['mv'] / m['quorvanix move']:.2f} x mv (process start included)")
print(f"move 1 KB: quorvanix {s['quorvanix move 1 KB'] * 1000:.2f} ms: the 1 GB move takes "
      f"{m['quorvanix move'] / s['quorvanix move 1 KB']:.2f} x as long (a rename, whatever the size)")
PY
