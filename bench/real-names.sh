#!/bin/bash
# Makes the corpora of real file names for zembrel-bench --synthetic, in the folder given:
#   real-1m.txt    1,000,000 names drawn at random from Debian's Contents-amd64 index (bookworm main)
#   real-100k.txt  the first 100,000 of them
#   real-20k.txt   the first 20,000 of them
#   usr.txt        the names of the files under /usr
# A name is the last part of a path; names beginning with "." are left out. The draw is the same on
# every run for the same index: shuf reads its random bytes from a stream of a fixed key.
# Needs apt-file, with its index fetched once: `apt-file update`.
set -eu

out=${1:?usage: real-names.sh FOLDER}
lists=$(apt-config shell dir Dir::State::lists/d | sed "s/^dir='\(.*\)'$/\1/")
index=$(ls "$lists"/*_dists_bookworm_main_Contents-amd64.lz4 2>/dev/null | head -n 1)
if [ -z "$index" ]; then
    echo "no Contents-amd64 index for bookworm main in $lists: run apt-file update" >&2
    exit 1
fi
mkdir -p "$out"

fixed_random() {
    openssl enc -aes-256-ctr -pass pass:zembrel -nosalt -pbkdf2 </dev/zero 2>/dev/null
}

# A line is a path, blanks, and the packages that hold it; a path may hold blanks too.
lz4cat "$index" |
    sed -E 's/[[:space:]]+[^[:space:]]+$//; s|.*/||' |
    grep -v '^\.' |
    shuf -n 1000000 --random-source=<(fixed_random) >"$out/real-1m.txt"
head -n 100000 "$out/real-1m.txt" >"$out/real-100k.txt"
head -n 20000 "$out/real-1m.txt" >"$out/real-20k.txt"
find /usr -type f -printf '%f\n' 2>/dev/null | grep -v '^\.' | LC_ALL=C sort >"$out/usr.txt"
wc -l "$out/real-1m.txt" "$out/real-100k.txt" "$out/real-20k.txt" "$out/usr.txt" >&2
