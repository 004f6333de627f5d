# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=bash
# Sourced by e2e.sh once tools/xsession.sh has started the session: the
# program's window on the virtual screen, driven by real X input and read from
# screenshots and the clipboard.

SCREEN_SHOT=$WORK/screen.ppm # the latest screenshot of the whole screen
WINDOW=""             # the program's main window's X id
WINDOW_X=0            # where the client area of the window stands on the screen
WINDOW_Y=0

# Client rectangles (left top width height) of the controls the test touches.
declare -A CONTROL=(
    [Image1]="24 16 705 481"
    [Edit1]="816 96 121 21"
    [Edit2]="816 32 121 21"
    [Edit3]="816 64 121 21"
    [Edit4]="808 232 121 21"
    [Button1]="800 144 75 25"
    [Button2]="800 192 75 25"
    [Button3]="800 272 75 25"
)

# frame_extents_of WINDOW-ID: the left, right, top and bottom of the frame a
# window manager announces for the window; 0 0 0 0 where there is none.
frame_extents_of() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' 'NF == 2 { gsub(",", "", $2); print $2 }')
    echo "${extents:-0 0 0 0}"
}

# outer_geometry_of WINDOW-ID: left, top, width and height of the window with its frame.
outer_geometry_of() {
    local x y width height left right top bottom
    read -r x y width height <<<"$(geometry_of "$1")"
    read -r left right top bottom <<<"$(frame_extents_of "$1")"
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# settled_outer_geometry WINDOW-ID: the outer geometry once it has stayed the
# same for half a second, as the window manager and the program may still be
# settling it; after 10 s, the last one read.
settled_outer_geometry() {
    local last="" now same=0
    for ((try = 0; try < 100 && same < 5; try++)); do
        now=$(outer_geometry_of "$1")
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
        else
            same=0
            last=$now
        fi
        sleep 0.1
    done
    echo "$last"
}

# window_in_state WINDOW-ID STATE: its map state is STATE (IsViewable, IsUnMapped).
window_in_state() {
    [ "$(xwininfo -id "$1" | awk '/Map State:/ { print $NF }')" = "$2" ]
}

# start_program [VAR=value...]: runs spantree in the given environment and
# waits for its window to be mapped and painted.
start_program() {
    env -u LC_ALL -u LC_NUMERIC -u LANG -u QT_QPA_PLATFORM \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/runtime" "$@" \
        "$SPANTREE" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    WINDOW=$(wait_for_window Form1) || exit 1
    read -r WINDOW_X WINDOW_Y _ <<<"$(geometry_of "$WINDOW")"
    # The root behind the window is black; the painted window is not.
    poll 50 window_painted || fail "the window was never painted"
}

window_painted() {
    local colour
    read -r colour <<<"$(screen_colours "$WINDOW_X" "$WINDOW_Y")"
    [ "$colour" != 000000 ]
}

program_ended() {
    ! kill -0 "$PROGRAM_PID" 2>/dev/null
}

# Closes the window as a window manager's close button would and expects the
# program to end with exit code 0.
close_program() {
    "$CLOSEWINDOW" "$WINDOW" || fail "could not send the close request"
    poll 50 program_ended || fail "the program did not end after its window was closed"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status: $(cat "$WORK/program.log")"
}

program_alive() {
    program_ended && fail "the program has ended: $(cat "$WORK/program.log")"
    return 0
}

# Screen point of a point in a control, given relative to its top-left corner;
# without an offset, the control's centre.
screen_point() {
    local left top width height
    read -r left top width height <<<"${CONTROL[$1]}"
    local x=${2:-$((width / 2))} y=${3:-$((height / 2))}
    echo "$((WINDOW_X + left + x)) $((WINDOW_Y + top + y))"
}

# click CONTROL [X Y]: a left click, at the centre or at X, Y within the control.
click() {
    program_alive
    # shellcheck disable=SC2046  # two numbers, split on purpose
    xdotool mousemove $(screen_point "$@") click 1
}

# Clicks into a field and types TEXT over whatever it held.
type_into() {
    click "$1"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
}

take_shot() {
    import -window root -depth 8 "$SCREEN_SHOT"
}

# screen_colours X Y ...: the colours (RRGGBB) at screen points of a fresh screenshot.
screen_colours() {
    take_shot
    local format=""
    while [ $# -gt 0 ]; do
        format+="%[hex:p{$1,$2}] "
        shift 2
    done
    convert "$SCREEN_SHOT" -format "$format" info:
}

# expect_drawing X Y RRGGBB ...: waits until pixels of the drawing area, given
# in its own coordinates, have the given colours.
expect_drawing() {
    local left top rest points=() wanted=() screen=()
    read -r left top rest <<<"${CONTROL[Image1]}"
    while [ $# -gt 0 ]; do
        points+=("$1,$2")
        wanted+=("$3")
        screen+=($((WINDOW_X + left + $1)) $((WINDOW_Y + top + $2)))
        shift 3
    done
    local actual mismatch i
    for ((try = 0; try < 30; try++)); do
        read -r -a actual <<<"$(screen_colours "${screen[@]}")"
        mismatch=""
        for i in "${!wanted[@]}"; do
            [ "${actual[i]}" = "${wanted[i]}" ] ||
                mismatch+=$'\n'"  at ${points[i]}: ${actual[i]} instead of ${wanted[i]}"
        done
        [ -z "$mismatch" ] && return 0
        sleep 0.1
    done
    fail "$CASE: the drawing is not as expected$mismatch"
}

# ink_in_drawing X Y WIDTH HEIGHT: how many pixels of that box of the drawing
# area, in the latest screenshot, are not white.
ink_in_drawing() {
    local left top rest
    read -r left top rest <<<"${CONTROL[Image1]}"
    convert "$SCREEN_SHOT" -crop "$3x$4+$((WINDOW_X + left + $1))+$((WINDOW_Y + top + $2))" txt:- |
        awk 'NR > 1 && $3 != "#FFFFFF" { ink++ } END { print ink + 0 }'
}

clipboard() {
    timeout 3 xclip -o -selection "$1" 2>/dev/null || true
}

# expect_selection SELECTION TEXT ACTION...: runs ACTION, which should put
# TEXT into the selection. What it held before must differ from TEXT, so a
# stale copy cannot pass for a fresh one.
expect_selection() {
    local selection=$1 text=$2 got
    shift 2
    [ "$(clipboard "$selection")" != "$text" ] || fail "$CASE: the $selection selection already holds '$text'"
    "$@"
    for ((try = 0; try < 30; try++)); do
        got=$(clipboard "$selection")
        [ "$got" = "$text" ] && return 0
        sleep 0.1
    done
    fail "$CASE: expected '$text', read '$got'"
}

copy_field() {
    click "$1"
    xdotool key ctrl+a ctrl+c
}

# expect_field FIELD TEXT: selects the field's text, copies it, reads the clipboard.
expect_field() {
    expect_selection clipboard "$2" copy_field "$1"
}

no_error_box() {
    ! xdotool search --onlyvisible --name '^Spantree$' >/dev/null 2>&1
}

select_box_text() {
    local X Y WIDTH
    read -r X Y WIDTH _ <<<"$(geometry_of "$1")"
    # The text stands in the upper part of the box, right of its icon; a
    # triple click selects all of it into the PRIMARY selection.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 20)) click --repeat 3 --delay 80 1
}

# expect_error_box TEXT: one message box titled "Spantree" shows TEXT; Enter
# closes it and the window is left working.
expect_error_box() {
    local box
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Spantree$') || fail "$CASE: no error box appeared"
    [ "$(wc -l <<<"$box")" -eq 1 ] || fail "$CASE: more than one error box"
    expect_selection primary "$1" select_box_text "$box"
    xdotool key Return
    poll 50 no_error_box || fail "$CASE: Enter did not close the error box"
    program_alive
}
