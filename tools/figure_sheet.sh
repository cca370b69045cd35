#!/usr/bin/env bash
# Poses a figure from data/anim/<figure>.json (setup pose, or a clip at a time)
# for every skin and lays the results out as one labelled sheet.
#   tools/figure_sheet.sh ball docs/contact_sheet_skins.png            every skin, setup pose
#   tools/figure_sheet.sh gate docs/contact_sheet_figures.png "Idle@0 Open@1 Opened@0.5"
#   tools/figure_sheet.sh gate out.png "Idle@0/Factory Open@1/Factory"   the same clips in a skin
# The posing follows docs/FIGURES.md exactly, so the sheet doubles as a check of the data.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
figure="$1"; out="$2"; poses="${3:-}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
python3 - "$here" "$figure" "$work" "$poses" <<'EOF'
import json, math, re, sys, os
root, name, work, poses = sys.argv[1:5]
fig = json.load(open(f"{root}/data/anim/{name}.json"))
art = f"{root}/data/art"

def ease(n, u):
    if n in (None, "Linear"): return u
    if n == "Step": return 0.0
    kind = re.match(r"(InOut|In|Out)(.*)", n)
    f = {"Quad": lambda x: x**2, "Cubic": lambda x: x**3, "Quart": lambda x: x**4, "Quint": lambda x: x**5,
         "Sine": lambda x: 1 - math.cos(x * math.pi / 2),
         "Back": lambda x: x * x * (2.70158 * x - 1.70158)}[kind.group(2)]
    if kind.group(1) == "In": return f(u)
    if kind.group(1) == "Out": return 1 - f(1 - u)
    return f(2 * u) / 2 if u < 0.5 else 1 - f(2 - 2 * u) / 2

def sample(keys, t, stepped=False):
    if t <= keys[0]["time"] or len(keys) == 1: return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if t < b["time"]:
            if stepped: return a["value"]
            u = ease(a.get("ease"), (t - a["time"]) / (b["time"] - a["time"]))
            va, vb = a["value"], b["value"]
            if isinstance(va, list): return [x + (y - x) * u for x, y in zip(va, vb)]
            if isinstance(va, str): return va
            return va + (vb - va) * u
    return keys[-1]["value"]

def mat(x, y, r, sx, sy):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return [c * sx, s * sx, -s * sy, c * sy, x, y]   # columns of a 2x3 affine, y up
def mul(a, b):
    return [a[0]*b[0]+a[2]*b[1], a[1]*b[0]+a[3]*b[1], a[0]*b[2]+a[2]*b[3], a[1]*b[2]+a[3]*b[3],
            a[0]*b[4]+a[2]*b[5]+a[4], a[1]*b[4]+a[3]*b[5]+a[5]]

def pose(skin, clip, t):
    c = fig["clips"].get(clip) if clip else None
    world = {}
    for b in fig["bones"]:
        x, y, r = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = (c or {}).get("bones", {}).get(b["name"], {})
        if "translate" in tl: dx, dy = sample(tl["translate"], t); x += dx; y += dy
        if "rotation" in tl: r += sample(tl["rotation"], t)
        if "scale" in tl: kx, ky = sample(tl["scale"], t); sx *= kx; sy *= ky
        m = mat(x, y, r, sx, sy)
        world[b["name"]] = mul(world[b["parent"]], m) if b.get("parent") else m
    parts = []
    sk = fig["skins"].get(skin, {}) if skin else {}
    base = fig["skins"]["default"]
    for s in fig["slots"]:
        an = s.get("attachment")
        color = sk.get("colors", {}).get(s["name"], s.get("color", "#FFFFFFFF"))
        alpha = 1.0
        st = (c or {}).get("slots", {}).get(s["name"], {})
        if "attachment" in st: an = sample(st["attachment"], t, True)
        if "color" in st:
            k = sample(st["color"], t, True)
            color = "#" + "".join("%02X" % round(int(color[i:i+2], 16) * int(k[i:i+2], 16) / 255) for i in (1, 3, 5, 7))
        if "alpha" in st: alpha = sample(st["alpha"], t)
        if an is None: continue
        A = sk.get("attachments", {}).get(s["name"], {})
        a = A[an] if an in A else base["attachments"].get(s["name"], {}).get(an)
        if a is None: continue
        m = mul(world[s["bone"]], mat(a.get("x", 0), a.get("y", 0), a.get("rotation", 0), a.get("scaleX", 1), a.get("scaleY", 1)))
        m = mul(m, [1, 0, 0, -1, -a["pivot"][0], a["pivot"][1]])  # sprite pixels are y down
        parts.append((a, m, color, alpha))
    return parts

def svg_of(parts, size, ox, oy):
    defs, body = [], []
    for i, (a, m, color, alpha) in enumerate(parts):
        src = open(f"{art}/{a['sprite']}").read()
        src = re.sub(r'id="([^"]+)"', rf'id="p{i}\1"', src)
        src = re.sub(r'url\(#([^)]+)\)', rf'url(#p{i}\1)', src)
        r, g, b, al = (int(color[j:j+2], 16) / 255 for j in (1, 3, 5, 7))
        defs.append(f'<filter id="t{i}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 {al*alpha} 0"/></filter>')
        body.append(f'<g transform="matrix({m[0]} {-m[1]} {m[2]} {-m[3]} {m[4]} {-m[5]})" filter="url(#t{i})">{src}</g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="{-ox} {-oy} {size} {size}">'
            f'<defs>{"".join(defs)}</defs>{"".join(body)}</svg>')

box = {"ball": (112, 56, 62), "gate": (320, 160, 180), "checkpoint": (256, 64, 224), "present": (224, 112, 176), "banner_win": (560, 280, 300), "banner_lose": (560, 280, 300), "gun": (128, 48, 96), "walker": (112, 56, 90), "chaser": (112, 56, 90), "bomb": (112, 56, 100),
       "boss1": (320, 160, 280), "boss2": (320, 160, 280), "boss3": (320, 160, 290), "boss4": (320, 160, 170), "boss5": (320, 160, 300),
       "boss3_creep": (112, 56, 90), "boss_gate": (272, 136, 136), "tutorial": (224, 100, 80), "wheel_lights": (600, 300, 300)}.get(name, (256, 128, 128))
items = []
if poses:
    for p in poses.split():  # CLIP@SECONDS, or CLIP@SECONDS/SKIN
        p, _, skin = p.partition("/")
        clip, t = p.split("@"); items.append((skin or None, clip, float(t), f"{clip} {t}s" + (f" {skin}" if skin else "")))
else:
    for k in fig["skins"]:
        if k == "default": continue
        items.append((k, None, 0, f'{k} {fig["skins"][k].get("label", "")}'))
with open(f"{work}/list.txt", "w") as lst:
    for i, (skin, clip, t, label) in enumerate(items):
        path = f"{work}/{i:03d}.svg"
        open(path, "w").write(svg_of(pose(skin, clip, t), *box))
        lst.write(f"{path}\t{label}\n")
EOF
args=()
while IFS=$'\t' read -r svg label; do
  rsvg-convert -w 160 -h 160 "$svg" -o "${svg%.svg}.png"
  args+=(-label "$label" "${svg%.svg}.png")
done < "$work/list.txt"
cols=6  # a row of poses stays one row, up to eight
if [ -n "$poses" ]; then cols=$(wc -l < "$work/list.txt"); [ "$cols" -gt 8 ] && cols=8; [ "$cols" -lt 6 ] && cols=6; fi
montage "${args[@]}" -tile ${cols}x -geometry 160x160+6+6 -background '#EAF6FF' -font DejaVu-Sans -pointsize 13 "$out"
echo "wrote $out"
