# Files from the web, the list of addresses, and configuration files for levels, off a real server.
source "$(dirname "$0")/common.bash"
source "$here/server.bash"

mkdir served
open_server "$box/served" '$HTTP["url"] == "/slow.zip" { connection.kbytes-per-second = 100 }'
trap 'kill $server; wait $server || :; rm -rf "$box"' EXIT
head -c 300000 /dev/urandom >served/level.zip
cp served/level.zip served/slow.zip

for words in "fetch" "fetch $site/a" "fetch $site/a b c" "urls" "urls lists" "urls add 6 a b" \
    "urls add 1 a" "urls remove" "urls open 1 2" "urls update --json" "urls list --kind nine" \
    "config find" "config find a b" "set update-servers ftp://a" \
    "set update-servers http://name:word@h.example/" "set wad-server $site/ $site/"; do
    # shellcheck disable=SC2086
    expect 2 $words
    silent
done

# Whole or not at all, and never unasked over a file that is there.
expect 0 fetch "$site/level.zip" "$box/got.zip"
cmp -s got.zip served/level.zip || die "what was fetched"
echo mine >mine
expect 1 fetch "$site/level.zip" "$box/mine"
expect 0 --yes fetch "$site/level.zip" "$box/mine"
cmp -s mine served/level.zip || die "what was replaced"
expect 1 --yes fetch "$site/missing" "$box/mine"
errs "the server answered 404"
cmp -s mine served/level.zip || die "a page in place of a good file"
expect 1 fetch http://127.0.0.1:1/level.zip "$box/none"
errs "nothing has been replaced"
expect 1 fetch file:///etc/passwd "$box/none"
[[ ! -e none ]] || die "a file of a failed fetch"

# begun NAME: the slow file on its way, until some of it is there.
begun() {
    "$ctl" --home "$box/home" fetch "$site/slow.zip" "$box/$1/slow.zip" >out 2>err </dev/null &
    fetching=$!
    for _ in {1..400}; do
        [[ -n $(find "$1" -name ".kv~$(printf %x $fetching)-*" -size +10k) ]] && return
        sleep 0.05
    done
    die "nothing comes"
}
# Ctrl-C keeps what came for the next time; what a kill leaves is cleared by it.
mkdir halves
begun halves
kill -KILL $fetching
wait $fetching || :
begun halves
kill -INT $fetching
got=0
wait $fetching || got=$?
[[ $got == 1 ]] || die "a stopped download ends with $got"
errs "nothing has been replaced"
errs "goes on from there"
[[ $(cd halves && echo .kv~*) == ".kv~part-slow.zip .kv~part-slow.zip.json" ]] || die "what is left"
printf mark | dd conv=notrunc status=none of=halves/.kv~part-slow.zip
expect 0 fetch "$site/slow.zip" "$box/halves/slow.zip"
cmp -s -i 4 halves/slow.zip served/level.zip || die "what was gone on with"
[[ $(head -c 4 halves/slow.zip) == mark ]] || die "a download that began anew"
[[ $(ls -A halves) == slow.zip ]] || die "leftovers of a download"

# One's own addresses; the same host needs a yes.
expect 0 urls list
silent
expect 0 urls add 1 "My site - Reviews" "$site/a"
expect 1 urls add 1 Another "$site/b"
errs "server of current url 'http://127.0.0.1:$port'"
expect 0 --yes urls add 1 Another "$site/b"
expect 0 urls change 2 Other http://other.example/
expect 0 urls list --json
json "[(u['description'], u['user'], u['number']) for u in j] == [('My site - Reviews', True, 1), ('Other', True, 2)]"
expect 0 urls list --kind 1
said "{User} My site - reviews"
expect 0 urls list --kind 8
silent
expect 1 urls open 3
mv home/UrlList.bin kept.bin
echo cut >home/UrlList.bin
for verb in list "remove 1" "open 1"; do
    # shellcheck disable=SC2086
    expect 1 urls $verb
    errs "this is no list of addresses"
done
expect 0 urls add 1 new http://new.example/
errs "The old file is kept: $box/home/UrlList.bin.1"
[[ $(<home/UrlList.bin.1) == cut ]] || die "a list that could not be read is lost"
mv kept.bin home/UrlList.bin
expect 0 --yes urls remove 2
expect 1 urls remove 2

# A community's own list, with an entry for a level that brings no configuration file.
mkdir -p made/valley/data
head -c 123 /dev/zero >made/valley/data/valley.tr4
expect 0 config write "$box/made/valley" "name=The lost valley"
(cd made/valley && zip -q ../../served/Config_valley.zip kestrova.cfg)
cp served/Config_valley.zip made
rm made/valley/kestrova.cfg
cat >made/list.json <<JSON
[{"kind": 8, "url": "$site/Config_valley.zip", "package": "Config_valley.zip", "folder": "valley",
  "files": ["data/valley.tr4"]},
 {"kind": 3, "url": "http://p.example/", "description": "The program"}]
JSON
expect 0 urls make "$box/made/list.json" "$box/served/urllist.bin"
expect 0 urls make "$box/served/urllist.bin" "$box/back"
grep -qF 'The lost valley - data\\valley.tr4;123' back || die "the list read back"
echo '[{"kind": 8}]' >made/wrong.json
expect 1 urls make "$box/made/wrong.json" "$box/served/wrong.bin"
errs "record 1 of the list"
[[ ! -e served/wrong.bin ]] || die "a list of a wrong text"

expect 1 urls update
errs "No update server is set"
mv home/UrlList.bin "$box/set aside"
expect 1 config find "$box/made/valley"
errs "There is no list of addresses yet"
mv "$box/set aside" home/UrlList.bin
expect 0 set update-servers "http://127.0.0.1:1/urllist.bin $site/urllist.bin"
expect 1 urls update
before=$(cksum home/UrlList.bin)
expect 1 urls update
[[ $(cksum home/UrlList.bin) == "$before" ]] || die "a list that was not updated"
expect 0 --yes urls update
expect 0 urls list --json
json "[(u['kind'], u['user']) for u in j] == [(1, True), (8, False), (3, False)]"
expect 0 config find "$box/made/valley" --json
json "j == [{'name': 'The lost valley', 'url': '$site/Config_valley.zip'}]"
expect 0 config find "$box/served"
silent
expect 1 config find "$box/nowhere"

# A level that comes without one is added with it: only when that is said, and where a server is set.
make_trle "$box/trle"
expect 0 setup --trle "$box/trle" --full --folder-is-original
expect 0 new --folder "$box/levels" "$box/my.kva"
cat >made/list.json <<JSON
[{"kind": 8, "url": "$site/Config_valley.zip", "package": "Config_valley.zip", "folder": "valley/data",
  "files": ["valley.tr4"]}]
JSON
expect 0 --yes urls make "$box/made/list.json" "$box/served/urllist.bin"
expect 0 set update-servers "$site/urllist.bin"
expect 0 set check-equal off
expect 0 urls update
for switch in "" --no --yes; do
    # shellcheck disable=SC2086
    expect 0 $switch add "$box/made/valley/data" --name Unasked
    said "Unasked"
    errs "with --fetch"
done
expect 0 add "$box/made/valley/data" --fetch
said "The lost valley"
expect 0 set update-servers ""
expect 0 add --fetch "$box/made/valley/data" --name Unasked
said "Unasked"
! grep -q "Probably there is" err || die "asked without a server"
