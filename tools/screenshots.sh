#!/usr/bin/env bash
# Takes the software centre's screenshots from the program itself, on a
# virtual screen of 1280x720 in English: each page of the wizard with a
# sample card, the window at the size it opens with.
#   bash tools/screenshots.sh <tessaro> [<folder>]    (default desktop/screenshots)
# The AppStream metadata name the files; run this again after the window
# changed, and look at the pictures before committing them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tests/scripts/lib/harness.sh"
tessaro=$(realpath "$1")
out=$(realpath -m "${2:-$root/desktop/screenshots}")
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || fatal "$tool is not installed"
done

use_private_home
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TESSARO_NO_SPLASH=1
# No print server: the PDF printer is the one the print page shows.
export CUPS_SERVER=$work/no-cups.sock
# The assistant's window would cover part of every page.
mkdir -p "$XDG_CONFIG_HOME/Ornak"
printf '[Assistent]\nDontShowAgain=1\n' >"$XDG_CONFIG_HOME/Ornak/Tessaro.conf"
printf '%s\r\n' '[Daten]' 'Name=Jane Example' 'Beruf0=Graphic Designer' 'Firma=Example Studio' \
    'Adresse0=12 Harbour Road' 'Adresse1=Springfield 62701' 'TelefonFaxEMail0=Phone: +1 555 0100' \
    'TelefonFaxEMail1=jane@example.org' '[QRCode]' 'Anzeigen=1' 'EckeAutomatisch=1' >"$work/Jane Example.tsx"

start_display 1280x720
background "$tessaro" "$work/Jane Example.tsx" 2>"$work/program.log"
main_window() { xdotool search --onlyvisible --name '^Tessaro - ' 2>/dev/null | head -1; }
window_open() { [ -n "$(main_window)" ]; }
wait_until 20 window_open || fatal "the window did not open"
window=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$window")"

# The wizard's buttons sit side by side below the page, centred: "Back"
# left of the middle, "Next" right of it, above the status bar.
click_button() { # <offset from the middle>
    xdotool mousemove --window "$window" $((WIDTH / 2 + $1)) $((HEIGHT - 44)) click 1
}
# Waits until the window shows something other than the last shot and
# holds still, then keeps it as <name>. No dates in the files: the same
# window gives the same bytes.
shoot() { # <name>
    local shot=$work/$1.png poll=$work/poll.png
    rm -f "$poll"
    for _ in $(seq 50); do
        sleep 0.2
        import -window "$window" -strip -define png:exclude-chunks=date,time "$shot"
        if [ -f "$poll" ] && cmp -s "$shot" "$poll" && ! { [ -n "${last:-}" ] && cmp -s "$shot" "$last"; }; then
            last=$shot
            return
        fi
        cp "$shot" "$poll"
    done
    fatal "$1: the window did not show a new page"
}

pages=(card-type details layout print)
shoot start
click_button -50
shoot "${pages[0]}"
for page in "${pages[@]:1}"; do
    click_button 50
    shoot "$page"
done
mkdir -p "$out"
for page in "${pages[@]}"; do
    cp "$work/$page.png" "$out/$page.png"
done
echo "screenshots: ${pages[*]} in $out"
