#!/bin/bash
# Builds everything: installs what is missing, then the native tools and the
# 32-bit Windows deliverables, dist/ZARO.gau and dist/gauge-host.exe; then
# runs the demo scenario on them under Wine, as an animated PNG too, and
# draws day and night strips of the knob from full left to full right, into
# out/demo/, the example panel's two windows into out/panel/, and the
# builder's panel (TIY among gauges not on this machine) into out/builder_panel/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j2

host() { dist/gauge-host "$@"; }  # under Wine, in the user's own prefix
host run dist/ZARO.gau examples/demo.scenario --out out/demo
# Again at half size as an animation; its events and snapshots go aside.
host run dist/ZARO.gau examples/demo.scenario --out out/demo/animation --scale 0.5 --animation out/demo/demo.png |
    tail -1
mkdir -p out/demo/strip
for light in day night; do
    frames=()
    # Clicks of 100 on the left half (150, 300) or the right (450, 300): -16000 to 16000.
    for clicks in "150 300 160" "150 300 80" "" "450 300 80" "450 300 160"; do
        frames+=("out/demo/strip/$light-${#frames[@]}.png")
        host snapshot dist/ZARO.gau "${frames[-1]}" ${clicks:+--click $clicks} --scale 0.5 --light $light >/dev/null
    done
    convert "${frames[@]}" +append +repage "out/demo/strip-$light.png"
done

# The example panel's two windows, its module from dist/ as from a
# simulator's gauges folder.
for window in Window00 VCockpit01; do
    host snapshot examples/panel/panel.cfg "out/panel/${window,,}.png" --window "$window" --gauges dist
done

# The builder's panel: TIY runs, the gauges whose modules are not here are
# marked; each says so in a warning line.
host snapshot examples/builder_panel/panel.cfg out/builder_panel/window00.png --gauges dist

echo
echo "Built:"
ls -l dist/
echo "Artwork previews: build/artwork/face.png, build/artwork/knob.png"
echo "Demo: out/demo/events.csv, its snapshots out/demo/{zero,middle,full-right,full-left}.png"
echo "The demo animated (APNG, half size): out/demo/demo.png"
echo "Strips, full left to full right: out/demo/strip-day.png, out/demo/strip-night.png"
echo "The example panel's windows: out/panel/window00.png, out/panel/vcockpit01.png"
echo "The builder's panel, TIY among placeholders: out/builder_panel/window00.png"
