#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# e2e.sh SPANTREE CLOSEWINDOW LOCALE_DIR [SESSION]: runs the built program on
# a virtual screen and uses it as a person would: real clicks and keys from
# xdotool, results read from screenshots and the clipboard. SESSION is "bare"
# (no window manager, the default) or "openbox" (a window manager that frames
# the window). LOCALE_DIR keeps the compiled Russian locale between runs.
set -euo pipefail

SPANTREE=$1
CLOSEWINDOW=$2
LOCALE_DIR=$3
SESSION=${4:-bare}
here=$(dirname "$0")
# shellcheck source=tools/xsession.sh
source "$here/../../tools/xsession.sh"
tools=(Xvfb xdotool xclip import convert localedef xwininfo xprop)
case $SESSION in
bare) ;;
openbox) tools+=(openbox wmctrl) ;;
*) echo "FAIL: unknown session '$SESSION' (bare or openbox)" >&2; exit 2 ;;
esac
require_tools "${tools[@]}"

start_session
# shellcheck source=tests/e2e/xwindow.sh
source "$here/xwindow.sh"
start_screen 1440x800x24
if [ "$SESSION" = openbox ]; then
    start_window_manager
fi

# The drawing area's points the cases use: three vertices and points on the
# lines between them (1-2 across, 2-3 down, 1-3 on the diagonal).
WHITE=FFFFFF
BLACK=000000
RED=FF0000

place_vertices() {
    local x y point
    for point in "$@"; do
        IFS=, read -r x y <<<"$point"
        click Image1 "$x" "$y"
    done
}

# enter_edge A B WEIGHT: the vertex fields by click and Tab, the weight field
# by click, then "Ввод".
enter_edge() {
    type_into Edit2 "$1"
    xdotool key Tab
    xdotool type "$2"
    type_into Edit1 "$3"
    click Button1
}

# expect_stored_place WHEN: the window stands at its stored place with its
# stored outer size. Without a window manager there is no frame and the client
# area shows them as they are; under one, the frame's top-left is the stored
# place and the frame and client area together have the stored size.
expect_stored_place() {
    local extents outer
    extents=$(frame_extents_of "$WINDOW")
    if [ "$SESSION" = bare ]; then
        [ "$extents" = "0 0 0 0" ] || fail "$CASE: $1, a frame of $extents with no window manager"
    else
        [ "$extents" != "0 0 0 0" ] || fail "$CASE: $1, the window manager announces no frame"
    fi
    outer=$(settled_outer_geometry "$WINDOW")
    [ "$outer" = "275 166 1114 563" ] ||
        fail "$CASE: $1, the window's outer left, top, width, height are $outer (frame $extents)"
}

typical_road() {
    CASE="typical road"
    start_program LANG=C.UTF-8
    local geometry x y
    if [ "$SESSION" = bare ]; then
        # No window manager, so no frame: the stored place and outer size show as they are.
        geometry=$(geometry_of "$WINDOW")
        [ "$geometry" = "275 166 1114 563" ] || fail "$CASE: the window's left, top, width, height are $geometry"
    fi
    expect_stored_place "at start"

    # Until the first press the drawing area has no picture and cannot be seen.
    local background
    read -r background <<<"$(screen_colours $((WINDOW_X + 5)) $((WINDOW_Y + 5)))"
    [ "$background" != "$WHITE" ] || fail "$CASE: the window background is white"
    expect_drawing 100 100 "$background" 704 480 "$background"

    place_vertices 100,100 300,100 300,300
    expect_drawing 0 0 $WHITE 704 480 $WHITE 100 100 $WHITE 300 100 $WHITE 300 300 $WHITE
    for centre in "100 100" "300 100" "300 300"; do
        read -r x y <<<"$centre"
        (($(ink_in_drawing $((x - 5)) $((y - 5)) 11 11) >= 20)) || fail "$CASE: no circle at $centre"
        (($(ink_in_drawing $((x - 20)) $((y - 10)) 10 14) > 0)) || fail "$CASE: no number beside $centre"
    done

    enter_edge 1 2 4
    enter_edge 2 3 7
    enter_edge 1 3 9
    expect_drawing 200 100 $BLACK 300 200 $BLACK 200 200 $BLACK

    click Button2
    expect_field Edit4 11

    # First press: strokes a quarter of the way, 1 toward 2, 2 toward 1, 3 toward 2.
    click Button3
    expect_drawing 125 100 $RED 275 100 $RED 300 275 $RED \
        200 100 $BLACK 300 200 $BLACK 200 200 $BLACK
    # Second press: the picked edges at full length; 1-3 is not picked.
    click Button3
    expect_drawing 200 100 $RED 300 200 $RED 200 200 $BLACK
    close_program
}

bad_texts() {
    CASE="bad texts"
    start_program LANG=C.UTF-8
    place_vertices 100,100 300,100
    enter_edge 1 2 x
    expect_error_box "'x' is not a valid floating point value."
    expect_drawing 200 100 $WHITE

    # The window goes on with what it has: the next good weight is drawn.
    type_into Edit1 3
    click Button1
    expect_drawing 200 100 $BLACK
    enter_edge abc 2 3
    expect_error_box "'abc' is not a valid integer value."
    click Button2
    expect_field Edit4 3
    close_program
}

ensure_russian_locale() {
    if [ ! -e "$LOCALE_DIR/ru_RU.UTF-8/LC_NUMERIC" ]; then
        mkdir -p "$LOCALE_DIR"
        localedef -i ru_RU -f UTF-8 "$LOCALE_DIR/ru_RU.UTF-8"
    fi
    [ "$(LOCPATH=$LOCALE_DIR LC_ALL=ru_RU.UTF-8 locale decimal_point)" = "," ] ||
        fail "the Russian locale could not be made"
}

russian_locale() {
    CASE="Russian locale"
    ensure_russian_locale
    start_program LANG=ru_RU.UTF-8 LOCPATH="$LOCALE_DIR"
    place_vertices 100,100 300,100
    type_into Edit2 1
    xdotool key Tab
    xdotool type 2
    type_into Edit1 1.5
    # From the weight field Tab leads to "Ввод", which Space presses.
    xdotool key Tab space
    expect_error_box "'1.5' is not a valid floating point value."
    expect_drawing 200 100 $WHITE

    type_into Edit1 1,5
    click Button1
    expect_drawing 200 100 $BLACK
    click Button2
    expect_field Edit4 1,5
    close_program
}

# From the first field Tab, Tab leads to "Алгоритм", and Return presses it;
# with no vertices the total is 0.
keyboard_press() {
    CASE="keyboard press"
    start_program LANG=C.UTF-8
    click Edit1
    xdotool key Tab Tab Return
    expect_field Edit4 0
    no_error_box || fail "$CASE: an error box appeared"
    close_program
}

# wait_for_state STATE WHAT: the window reaches map state STATE within 5 s.
wait_for_state() {
    poll 50 window_in_state "$WINDOW" "$1" || fail "$CASE: the window was not $2"
}

minimise_and_restore() {
    xdotool windowminimize "$WINDOW"
    wait_for_state IsUnMapped minimised
    xdotool windowactivate "$WINDOW"
    wait_for_state IsViewable "restored from minimised"
}

hide_and_show() {
    xdotool windowunmap "$WINDOW"
    wait_for_state IsUnMapped hidden
    xdotool windowmap "$WINDOW"
    wait_for_state IsViewable "shown again"
}

# expect_outer_geometry WHEN "LEFT TOP WIDTH HEIGHT": once it has settled,
# the window with its frame stands there with that size.
expect_outer_geometry() {
    local outer
    outer=$(settled_outer_geometry "$WINDOW")
    [ "$outer" = "$2" ] || fail "$CASE: $1, the window's outer left, top, width, height are $outer, not $2"
}

# Under a window manager: the stored outer size from the first show, given back
# after minimise, maximise and hide.
frame_sizes() {
    CASE="frame sizes"
    start_program LANG=C.UTF-8
    expect_stored_place "at start"

    minimise_and_restore
    expect_stored_place "after minimise and restore"

    wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
    expect_outer_geometry "maximised" "0 0 1440 800"
    wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
    expect_stored_place "after maximise and restore"

    hide_and_show
    expect_stored_place "after hide and show"
    close_program
}

# openbox_rule [XML]: the system's openbox configuration with XML among its
# rules for new windows, or without XML the system's configuration as it is,
# taken up before it returns.
openbox_rule() {
    local config=$XDG_CONFIG_HOME/openbox/rc.xml system=/etc/xdg/openbox/rc.xml
    if [ -n "${1:-}" ]; then
        mkdir -p "$(dirname "$config")"
        sed "s|<applications>|&$1|" "$system" >"$config"
        grep -qF "$1" "$config" || fail "$CASE: $system has no <applications> to add a rule to"
    else
        rm -f "$config"
    fi
    reconfigure_window_manager
}

# Under a window manager that shows the window maximised from the start: the
# frame is first known while the window is maximised, and the stored outer
# size is still the one it is restored to. Then openbox follows the system's
# configuration again: Super+D, a key binding of it that openbox's built-in
# defaults lack, hides the window to show the desktop, and once more shows
# it again.
first_shown_maximised() {
    CASE="first shown maximised"
    openbox_rule '<application class="*"><maximized>yes</maximized></application>'
    start_program LANG=C.UTF-8
    expect_outer_geometry "at start" "0 0 1440 800"
    openbox_rule
    wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
    expect_stored_place "after the first restore"
    xdotool key super+d
    wait_for_state IsUnMapped "hidden to show the desktop"
    xdotool key super+d
    wait_for_state IsViewable "shown again after the desktop"
    close_program
}

# The frame's bottom-right corner, dragged 150 left and 100 up with the mouse.
drag_frame_corner() {
    local left top width height
    read -r left top width height <<<"$(outer_geometry_of "$WINDOW")"
    local corner_x=$((left + width - 1)) corner_y=$((top + height - 1))
    xdotool mousemove $corner_x $corner_y sleep 0.2 mousedown 1 sleep 0.2 \
        mousemove $((corner_x - 75)) $((corner_y - 50)) sleep 0.2 \
        mousemove $((corner_x - 150)) $((corner_y - 100)) sleep 0.2 mouseup 1
    RESIZED="$((width - 150)) $((height - 100))"
}

# Another client (a script, a tiling window manager) asks for a client area
# of 800 x 400, as a keyboard resize would set it: no mouse button is down.
request_size() {
    local left right top bottom
    read -r left right top bottom <<<"$(frame_extents_of "$WINDOW")"
    xdotool windowsize "$WINDOW" 800 400
    RESIZED="$((800 + left + right)) $((400 + top + bottom))"
}

# size_kept RESIZE: under a window manager, a size given by RESIZE, which
# sets RESIZED to the outer width and height it gives, before the window was
# ever minimised, is the size it keeps through a later move, maximise and
# restore, and minimise and restore. A program that asks for its stored size
# back during a drag is not obeyed, as openbox holds the dragged size while
# the mouse button is down, but Qt then takes the asked size for the
# window's own until the real size next changes; the maximise and restore
# is that change.
size_kept() {
    start_program LANG=C.UTF-8
    expect_stored_place "at start"
    RESIZED=""
    "$1"
    expect_outer_geometry "resized to $RESIZED" "275 166 $RESIZED"

    # Another client moves the client area's corner to 100, 50.
    local left right top bottom moved
    read -r left right top bottom <<<"$(frame_extents_of "$WINDOW")"
    xdotool windowmove "$WINDOW" 100 50
    moved="$((100 - left)) $((50 - top)) $RESIZED"
    expect_outer_geometry "moved" "$moved"

    wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
    expect_outer_geometry "maximised" "0 0 1440 800"
    wmctrl -i -r "$WINDOW" -b remove,maximized_vert,maximized_horz
    expect_outer_geometry "after maximise and restore" "$moved"

    minimise_and_restore
    expect_outer_geometry "after minimise and restore" "$moved"
    close_program
}

dragged_size_kept() {
    CASE="dragged size kept"
    size_kept drag_frame_corner
}

requested_size_kept() {
    CASE="requested size kept"
    size_kept request_size
}

# processor_time: the program's processor time so far, user and system, all
# its threads, in clock ticks.
processor_time() {
    local stat fields
    stat=$(cat "/proc/$PROGRAM_PID/stat") || fail "$CASE: the program has ended: $(cat "$WORK/program.log")"
    # The fields after the command's name, which may hold spaces: the state
    # is the first of them, user and system time the twelfth and thirteenth.
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# expect_at_rest WHEN: over 3 s the program takes less than a tenth of one
# processor. A window with nothing to do waits for events and takes almost
# none; a loop that never sleeps takes a whole one. Processor time is the
# program's own, so other programs loading the machine can only make it
# smaller.
expect_at_rest() {
    local ticks_per_second before after started elapsed used
    ticks_per_second=$(getconf CLK_TCK)
    before=$(processor_time)
    started=$(date +%s%N)
    sleep 3
    after=$(processor_time)
    elapsed=$((($(date +%s%N) - started) / 1000000))
    used=$(((after - before) * 1000 / ticks_per_second))
    ((used * 10 < elapsed)) || fail "$CASE: $1, the window took $used ms of processor time in $elapsed ms"
}

# The window waits for events when it has nothing to do: after its first
# show, after a run and after a restore (a hide and show on a bare screen,
# where nothing minimises).
at_rest() {
    CASE="at rest"
    start_program LANG=C.UTF-8
    expect_stored_place "at start"
    expect_at_rest "after the first show"

    place_vertices 100,100 300,100 300,300
    enter_edge 1 2 4
    enter_edge 2 3 7
    enter_edge 1 3 9
    click Button2
    expect_field Edit4 11
    expect_at_rest "after a run"

    if [ "$SESSION" = bare ]; then
        hide_and_show
    else
        minimise_and_restore
    fi
    expect_stored_place "after a restore"
    expect_at_rest "after a restore"
    close_program
}

closed_at_once() {
    CASE="closed at once"
    start_program LANG=C.UTF-8
    close_program
}

default_cases="typical_road bad_texts russian_locale keyboard_press at_rest closed_at_once"
if [ "$SESSION" = openbox ]; then
    default_cases+=" frame_sizes dragged_size_kept requested_size_kept first_shown_maximised"
fi
for test_case in ${CASES:-$default_cases}; do
    started=$SECONDS
    "$test_case"
    echo "PASS: $CASE ($((SECONDS - started)) s)"
done
