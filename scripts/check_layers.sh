#!/usr/bin/env bash
# Checks that includes run one way: the toolkit knows no game folder, the race rules know only the
# toolkit, a mode knows no other mode and not the front end, and the front end reaches each mode
# only through its entry header; a module loaded beside the program knows only the header of what it
# makes. Prints each include that breaks this and fails if there is one.
set -u
cd "$(dirname "$0")/../src" || exit 2

allowed() { # folder, included folder, included file
    local from=$1 to=$2 file=$3
    [ "$from" = "$to" ] && return 0
    case "$from:$to" in
        race:common) return 0 ;;
        stages:race | stages:common | duel:race | duel:common | netduel:race | netduel:common) return 0 ;;
        bonus:race | bonus:common) return 0 ;;
        frontend:common | effects:common) return 0 ;;
        tcp:netduel) [ "$file" = netduel/link.h ] || [ "$file" = netduel/tcp_link.h ] ;;
        frontend:stages) [ "$file" = stages/stages.h ] ;;
        frontend:duel) [ "$file" = duel/duel.h ] ;;
        frontend:netduel) [ "$file" = netduel/netduel.h ] ;;
        frontend:bonus) [ "$file" = bonus/bonus.h ] ;;
        *) return 1 ;;
    esac
}

bad=0
while IFS=: read -r path _ line; do
    from=${path%%/*}
    file=$(sed -E 's/^#include *"([^"]+)".*/\1/' <<<"$line")
    case "$file" in */*) ;; *) continue ;; esac
    to=${file%%/*}
    [ -d "$to" ] || continue
    if ! allowed "$from" "$to" "$file"; then
        echo "src/$path: $line"
        bad=1
    fi
done < <(grep -rn '^#include *"' common race stages duel netduel bonus frontend effects tcp 2>/dev/null)
exit $bad
