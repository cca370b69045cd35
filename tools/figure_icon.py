#!/usr/bin/env python3
"""Composes a posed figure (data/anim/<figure>.json) into one self-contained SVG icon.

The parts' SVGs are inlined under their bone transforms and the slot tints are multiplied
into their colours, so the icon uses only what the game's rasteriser draws (no filters).

  tools/figure_icon.py ball --skin 7 --out data/art/ball_icons/ball_7.svg
  tools/figure_icon.py boss1 --pose Idle@0 --disc "#FFF4DC" --out data/art/bosses/boss1_icon.svg
  tools/figure_icon.py ball --all-skins --out-dir data/art/ball_icons      every skin, one frame

With --all-skins every icon shares one view box (the union of all skins), so the balls keep
the same size whatever hat they wear. The posing follows docs/FIGURES.md, as
tools/figure_sheet.sh does.
"""
import argparse
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "data", "art")
INK = "#2B2340"


def ease(name, u):
    if name in (None, "Linear"):
        return u
    if name == "Step":
        return 0.0
    kind = re.match(r"(InOut|In|Out)(.*)", name)
    f = {"Quad": lambda x: x ** 2, "Cubic": lambda x: x ** 3, "Quart": lambda x: x ** 4,
         "Quint": lambda x: x ** 5, "Sine": lambda x: 1 - math.cos(x * math.pi / 2),
         "Back": lambda x: x * x * (2.70158 * x - 1.70158)}.get(kind.group(2) if kind else "")
    if f is None:
        return u
    if kind.group(1) == "In":
        return f(u)
    if kind.group(1) == "Out":
        return 1 - f(1 - u)
    return f(2 * u) / 2 if u < 0.5 else 1 - f(2 - 2 * u) / 2


def sample(keys, t, stepped=False):
    if t <= keys[0]["time"] or len(keys) == 1:
        return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if t < b["time"]:
            if stepped or isinstance(a["value"], str) or a["value"] is None or a.get("ease") == "Step":
                return a["value"]
            u = ease(a.get("ease"), (t - a["time"]) / (b["time"] - a["time"]))
            va, vb = a["value"], b["value"]
            if isinstance(va, list):
                return [x + (y - x) * u for x, y in zip(va, vb)]
            return va + (vb - va) * u
    return keys[-1]["value"]


def mat(x, y, r, sx, sy):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return [c * sx, s * sx, -s * sy, c * sy, x, y]


def mul(a, b):
    return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]]


def pose(fig, skin, clip, t):
    """Parts in draw order: (attachment, sprite-to-world matrix, colour #RRGGBBAA, alpha)."""
    c = fig["clips"].get(clip) if clip else None
    if clip and c is None:
        sys.exit(f"figure {fig.get('figure')}: no clip {clip}")
    world = {}
    for b in fig["bones"]:
        x, y, r = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = (c or {}).get("bones", {}).get(b["name"], {})
        if "translate" in tl:
            dx, dy = sample(tl["translate"], t)
            x, y = x + dx, y + dy
        if "rotation" in tl:
            r += sample(tl["rotation"], t)
        if "scale" in tl:
            kx, ky = sample(tl["scale"], t)
            sx, sy = sx * kx, sy * ky
        m = mat(x, y, r, sx, sy)
        world[b["name"]] = mul(world[b["parent"]], m) if b.get("parent") else m
    sk = fig["skins"].get(skin, {}) if skin else {}
    base = fig["skins"]["default"]
    parts = []
    for s in fig["slots"]:
        name = s.get("attachment")
        color = sk.get("colors", {}).get(s["name"], s.get("color", "#FFFFFFFF"))
        alpha = 1.0
        st = (c or {}).get("slots", {}).get(s["name"], {})
        if "attachment" in st:
            name = sample(st["attachment"], t, True)
        if "color" in st:
            k = sample(st["color"], t, True)
            color = "#" + "".join("%02X" % round(int(color[i:i + 2], 16) * int(k[i:i + 2], 16) / 255)
                                  for i in (1, 3, 5, 7))
        if "alpha" in st:
            alpha = sample(st["alpha"], t)
        if name is None:
            continue
        own = sk.get("attachments", {}).get(s["name"], {})
        a = own[name] if name in own else base["attachments"].get(s["name"], {}).get(name)
        if a is None:
            continue
        pivot = a.get("pivot", [a["size"][0] / 2, a["size"][1] / 2])
        m = mul(world[s["bone"]], mat(a.get("x", 0), a.get("y", 0), a.get("rotation", 0),
                                      a.get("scaleX", 1), a.get("scaleY", 1)))
        m = mul(m, [1, 0, 0, -1, -pivot[0], pivot[1]])  # sprite pixels are y down
        parts.append((a, m, color, alpha))
    return parts


def tint_colour(hex6, tint):
    r, g, b = (int(hex6[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (round(r * tint[0]), round(g * tint[1]), round(b * tint[2]))


def inline(sprite, prefix, tint):
    """The sprite's drawing (without its <svg> element), ids made unique, colours tinted."""
    src = open(os.path.join(ART, sprite)).read()
    src = re.sub(r"<!--.*?-->", "", src, flags=re.S)
    head = re.search(r"<svg\b[^>]*>", src)
    body = src[head.end():src.rindex("</svg>")]
    attrs = head.group(0)
    w = float(re.search(r'\bwidth="([0-9.]+)"', attrs).group(1))
    h = float(re.search(r'\bheight="([0-9.]+)"', attrs).group(1))
    vb = re.search(r'viewBox="([^"]+)"', attrs)
    vx, vy, vw, vh = (float(v) for v in vb.group(1).replace(",", " ").split()) if vb else (0, 0, w, h)
    body = re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', body)
    body = re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", body)
    if tint != (1.0, 1.0, 1.0):
        body = re.sub(r'((?:fill|stroke|stop-color)=")#([0-9A-Fa-f]{6})"',
                      lambda m: m.group(1) + tint_colour(m.group(2), tint) + '"', body)
    if (vx, vy, vw, vh) == (0, 0, w, h):
        return body.strip(), (w, h)
    inner = " ".join(fmt(v) for v in (w / vw, 0, 0, h / vh, -vx * w / vw, -vy * h / vh))
    return f'<g transform="matrix({inner})">{body.strip()}</g>', (w, h)


def fmt(v):
    text = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def bounds(parts):
    xs, ys = [], []
    for a, m, _, _ in parts:
        w, h = a["size"]
        for px, py in ((0, 0), (w, 0), (0, h), (w, h)):
            xs.append(m[0] * px + m[2] * py + m[4])
            ys.append(-(m[1] * px + m[3] * py + m[5]))  # world y up -> SVG y down
    return [min(xs), min(ys), max(xs), max(ys)]


def compose(parts, box, size, disc):
    x0, y0, x1, y1 = box
    body = []
    if disc:
        rim = (x1 - x0) / size * 5  # 5 icon px
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - rim * 0.6
        body.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{disc}" stroke="{INK}" '
                    f'stroke-width="{fmt(rim)}"/>')
    for i, (a, m, color, alpha) in enumerate(parts):
        tint = tuple(int(color[j:j + 2], 16) / 255 for j in (1, 3, 5))
        opacity = int(color[7:9], 16) / 255 * alpha
        if opacity <= 0.001:
            continue
        drawing, _ = inline(a["sprite"], f"p{i}", tint)
        op = f' opacity="{fmt(opacity)}"' if opacity < 0.999 else ""
        body.append(f'<g transform="matrix({" ".join(fmt(v) for v in (m[0], -m[1], m[2], -m[3], m[4], -m[5]))})"'
                    f'{op}>{drawing}</g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="{fmt(x0)} {fmt(y0)} {fmt(x1 - x0)} {fmt(y1 - y0)}">\n'
            f'  <!-- Made by tools/figure_icon.py; edit the figure, not this file. -->\n  '
            + "\n  ".join(body) + "\n</svg>\n")


def square(box, pad):
    x0, y0, x1, y1 = box
    side = max(x1 - x0, y1 - y0) + 2 * pad
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return [cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("figure")
    ap.add_argument("--skin")
    ap.add_argument("--all-skins", action="store_true")
    ap.add_argument("--pose", help="CLIP@SECONDS (default: the setup pose)")
    ap.add_argument("--size", type=int, default=96, help="width and height of the icon in art px")
    ap.add_argument("--pad", type=float, default=4, help="margin round the figure, in figure px")
    ap.add_argument("--disc", help="colour of a round backing disc with an ink rim")
    ap.add_argument("--out")
    ap.add_argument("--out-dir")
    ap.add_argument("--prefix", default=None, help="file name before the skin name (--all-skins)")
    args = ap.parse_args()
    fig = json.load(open(os.path.join(ROOT, "data", "anim", args.figure + ".json")))
    clip, t = (args.pose.split("@")[0], float(args.pose.split("@")[1])) if args.pose else (None, 0.0)
    if args.all_skins:
        if not args.out_dir:
            sys.exit("--all-skins needs --out-dir")
        skins = [k for k in fig["skins"] if k != "default"]
        posed = {k: pose(fig, k, clip, t) for k in skins}
        union = None
        for p in posed.values():
            b = bounds(p)
            union = b if union is None else [min(union[0], b[0]), min(union[1], b[1]),
                                             max(union[2], b[2]), max(union[3], b[3])]
        box = square(union, args.pad)
        os.makedirs(args.out_dir, exist_ok=True)
        prefix = args.prefix if args.prefix is not None else args.figure + "_"
        for k, p in posed.items():
            with open(os.path.join(args.out_dir, f"{prefix}{k}.svg"), "w") as f:
                f.write(compose(p, box, args.size, args.disc))
        print(f"wrote {len(posed)} icons to {args.out_dir}")
        return
    if not args.out:
        sys.exit("--out is required")
    p = pose(fig, args.skin, clip, t)
    with open(args.out, "w") as f:
        f.write(compose(p, square(bounds(p), args.pad), args.size, args.disc))
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
