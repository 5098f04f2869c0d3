#!/usr/bin/env bash
# Makes the family host's short welcome clip from the game's own pictures and sounds: an island rises over the sky,
# the game's logo fades in, and a card and a creature slide in with the sound of cards landing in the box.
# Needs ffmpeg (tools/video/packages.txt). Writes assets/BrimloFamily/Video/Welcome.webm.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/../..
assets=$root/assets
out=$assets/BrimloFamily/Video/Welcome.webm
mkdir -p "$(dirname "$out")"

ffmpeg -hide_banner -loglevel error -y \
    -width 640 -height 360 -loop 1 -framerate 24 -t 4 -i "$assets/Images/fond/Fond1.svg" \
    -width 220 -loop 1 -framerate 24 -t 4 -i "$assets/Images/Family/Apps/AlgebraIsland.svg" \
    -width 260 -loop 1 -framerate 24 -t 4 -i "$assets/Images/Family/Apps/AlgebraLogo.svg" \
    -width 90 -loop 1 -framerate 24 -t 4 -i "$assets/Images/Cartes/3.svg" \
    -width 110 -loop 1 -framerate 24 -t 4 -i "$assets/Zalmors/L1_01.svg" \
    -i "$assets/Sons/SndEff_A_CardsToBox.ogg" \
    -filter_complex "
        [0]scale=640:360,setsar=1,format=rgba[sky];
        [2]format=rgba,fade=t=in:st=0.6:d=0.8:alpha=1[logo];
        [sky][1]overlay=x=(W-w)/2:y='H-min(t,1.2)/1.2*(h+40)+8*sin(t*3)'[a];
        [a][logo]overlay=x=(W-w)/2:y=18[b];
        [b][3]overlay=x='-w+min(max(t-1.6,0),1)*(W/2-w-20+w)':y=H-h-30[c];
        [c][4]overlay=x='W-min(max(t-2.2,0),0.8)/0.8*(W/2-10)':y=H-h-24,format=yuv420p[v];
        [5]adelay=2600|2600,apad,atrim=0:4[s]" \
    -map '[v]' -map '[s]' -t 4 -c:v libvpx -b:v 600k -c:a libvorbis -q:a 3 "$out"
