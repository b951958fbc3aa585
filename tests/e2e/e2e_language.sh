# Whole program in each language, chosen by the locale alone: the untitled window's
# title, the diagram window's title and the caption of a dialog opened from the menu,
# in English under en_US.UTF-8 and as the program's own Japanese under ja_JP.UTF-8.
source "$(dirname "$0")/harness.sh"

# Windows found by their UTF-8 title (_NET_WM_NAME): xdotool's own name search also reads
# WM_NAME, which Qt encodes in the program's locale, and ja_JP.UTF-8 may not be built.
window_titled() {
    local w
    for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do
        if xdotool getwindowname "$w" 2>/dev/null | grep -qx -- "$1"; then
            echo "$w"
            return
        fi
    done
}
titled() { [ -n "$(window_titled "$1")" ]; }
gone() { [ -z "$(window_titled "$1")" ]; }

start_x
install_app

# run_in LOCALE UNTITLED DIAGRAM GUIDE KEY: the three titles expected in that locale; KEY
# is the access key of the guide in the help menu.
run_in() {
    local locale=$1 untitled=$2 diagram=$3 guide=$4 key=$5
    echo "# LANG=$locale"
    # Started from this shell, not a subshell: ended_with waits for it as a child.
    unset LC_ALL LC_MESSAGES LANGUAGE
    export LANG=$locale
    start_app
    check "$locale: the untitled window is \"$untitled\"" wait_for 15 titled "$untitled"
    W=$(window_titled "$untitled")
    press "$W" alt+v c
    check "$locale: the diagram window is \"$diagram\"" wait_for 10 titled "$diagram"
    press "$W" alt+v c
    check "$locale: the diagram window hides again" wait_for 10 gone "$diagram"
    press "$W" alt+h "$key"
    check "$locale: the guide from the help menu is \"$guide\"" wait_for 10 titled "$guide"
    press "$(window_titled "$guide")" Escape
    check "$locale: the guide closes" wait_for 10 gone "$guide"
    check "$locale: exit from the file menu" exit_by_menu "$W"
}

run_in en_US.UTF-8 "Untitled - Lobrix" "Lobrix - Cam diagram" "Using Lobrix" q
run_in ja_JP.UTF-8 "無題 - Lobrix" "Lobrix - ｶﾑ曲線図" "Lobrix の操作説明" c

finish
