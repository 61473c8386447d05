# window-test-lib.sh: what the live-window tests share, sourced by them: a
# display of their own, polling, and gauge-host show started until its
# window is up. The test sets HOST, WINE_RUN, WINEPREFIX and work (its
# folder) first, and show_pid and xvfb_pid are its to clean up.

fail() {
    echo "FAIL: $*"
    exit 1
}

# until_true SECONDS COMMAND...: polls the command until it succeeds.
until_true() {
    local deadline=$(($(date +%s%N) + ${1%.*} * 1000000000))
    shift
    until "$@"; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.1
    done
}

# An X display of the test's own (Xvfb), exported as DISPLAY.
start_display() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    until_true 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=:$(head -1 "$work/display")
}

has_window() { xdotool search --name 'gauge-host show$' >/dev/null 2>&1; }
show_exited() { ! kill -0 "$show_pid" 2>/dev/null; }
window_or_exit() { has_window || show_exited; }
# The copies of modules the window loads, in the Windows temporary folder.
temp_copies() { find "$WINEPREFIX/drive_c/users" -name 'gauge-host-show-*' 2>/dev/null | sort; }

# Wine's desktop process outlives the last program on it by a second; one
# that a program without a display started refuses windows to the next,
# which then says it cannot open one (Windows error 1400, an invalid window
# handle).
desktop_gone() {
    local process
    for process in /proc/[0-9]*; do
        grep -qz 'explorer\.exe' "$process/cmdline" 2>/dev/null &&
            grep -qzx "WINEPREFIX=$WINEPREFIX" "$process/environ" 2>/dev/null && return 1
    done
    return 0
}

# open_show ARGS...: gauge-host show ARGS in the background (show_pid), its
# output in $work/show.out and $work/show.err, until its window is up. The
# desktop process is waited out first; as one may still be leaving when
# no process of it is left to see, a refused window is tried again.
open_show() {
    local try
    for try in 1 2 3; do
        until_true 30 desktop_gone || fail "the Wine desktop process of an earlier program is still running"
        "$WINE_RUN" "$HOST" show "$@" >"$work/show.out" 2>"$work/show.err" &
        show_pid=$!
        until_true 30 window_or_exit || fail "no window after 30 s: $(cat "$work/show.err")"
        has_window && return 0
        grep -q "cannot open a window" "$work/show.err" || break
        wait "$show_pid" || true
        show_pid=""
        sleep 1
    done
    fail "no window: $(cat "$work/show.err")"
}
