"""Lays out GrassField levels 01-05 as Tiled JSON (run from anywhere; writes next to itself).
Also writes NN.bot.json to the temp folder: the x positions where a scripted run jumps."""
import json, os, sys, tempfile
HERE = os.path.dirname(os.path.abspath(__file__))
H = 16  # map height, units
def P(x, y): return {"x": round(x * 64, 2), "y": round((H - y) * 64, 2)}

def build(idx, name, segs, coins_extra=(), hearts=(), checkpoints=(), platforms=()):
    # segs: list of (kind, ...) walked from x=0, y=3
    x, y = 0.0, 3.0
    chunks, cur = [], [(x, y)]
    jumps = []  # x where the bot should jump
    coins = []
    for s in segs:
        k = s[0]
        if k == "flat":
            n = s[1]
            for i in range(1, int(n) // 3 + 1) if len(s) > 2 and s[2] else []:
                coins.append((x + i * 3 - 1.5, y + 0.9))
            x += n; cur.append((x, y))
        elif k == "slope":
            dx, dy = s[1], s[2]
            x += dx; y += dy; cur.append((x, y))
        elif k == "step":
            dy = s[1]
            if dy > 0: jumps.append(x - 1.6)
            x += 0.25; y += dy; cur.append((x, y))
        elif k == "gap":
            w = s[1]
            jumps.append(x - 0.9)
            chunks.append(cur)
            for i in range(3):
                coins.append((x + w * (i + 1) / 4, y + 1.6 + (0.5 if i == 1 else 0)))
            x += w; cur = [(x, y)]
    chunks.append(cur)
    end_x, end_y = x, y
    def ground(at):
        for c in chunks:
            for (ax, ay), (bx, by) in zip(c, c[1:]):
                if ax <= at <= bx and bx > ax: return ay + (by - ay) * (at - ax) / (bx - ax)
        return max(((px, py) for c in chunks for px, py in c if px <= at), default=(0, 3))[1]
    checkpoints = [(cx, ground(cx)) for cx in checkpoints]
    hearts = [(hx, ground(hx) + dy) for hx, dy in hearts]
    objs, oid = [], 1
    terrain = []
    for c in chunks:
        x0 = c[0][0]
        pts = [(px - x0, py) for px, py in c]
        xs = sorted({round(px, 3) for px, _ in pts}, reverse=True)
        poly = [P(px, py) for px, py in pts] + [P(bx, 0) for bx in xs]
        base = P(0, 0)  # origin of the polygon: its bottom-left, points relative
        ox, oy = x0 * 64, H * 64
        poly = [{"x": round(p["x"], 2), "y": round(p["y"] - oy, 2)} for p in poly]
        terrain.append({"id": oid, "name": "Ground %d" % oid, "type": "Ground", "rotation": 0, "visible": True,
                        "x": round(ox, 2), "y": oy, "width": 0, "height": 0, "polygon": poly}); oid += 1
    for (px, py, w) in platforms:
        ox, oy = px * 64, (H - py) * 64
        poly = [{"x": 0, "y": 0}, {"x": w * 64, "y": 0}, {"x": w * 64, "y": 48}, {"x": 0, "y": 48}]
        terrain.append({"id": oid, "name": "Ledge %d" % oid, "type": "Ground", "rotation": 0, "visible": True,
                        "x": ox, "y": oy, "width": 0, "height": 0, "polygon": poly}); oid += 1
    zones = [{"id": oid, "name": "Fall zone", "type": "OutOfBounds", "rotation": 0, "visible": True,
              "x": -8 * 64, "y": (H + 0.5) * 64, "width": (end_x + 16) * 64, "height": 128}]; oid += 1
    pick = []
    for (cx, cy) in list(coins) + list(coins_extra):
        pick.append({"id": oid, "template": "../tiled/Coin.tj", "x": round(cx * 64, 2), "y": round((H - cy) * 64, 2)}); oid += 1
    for (hx, hy) in hearts:
        pick.append({"id": oid, "name": "Heart", "type": "Heart", "point": True, "rotation": 0, "visible": True,
                     "x": hx * 64, "y": (H - hy) * 64, "width": 0, "height": 0}); oid += 1
    actors = [{"id": oid, "name": "Ball", "type": "Ball", "point": True, "rotation": 0, "visible": True,
               "x": 2 * 64, "y": (H - 3.5) * 64, "width": 0, "height": 0}]; oid += 1
    for (cx, cy) in checkpoints:
        actors.append({"id": oid, "name": "Checkpoint", "type": "CheckPoint", "point": True, "rotation": 0, "visible": True,
                       "x": cx * 64, "y": (H - cy) * 64, "width": 0, "height": 0}); oid += 1
    actors.append({"id": oid, "name": "Gate", "type": "Gate", "point": True, "rotation": 0, "visible": True,
                   "x": (end_x - 3) * 64, "y": (H - end_y - 1.5) * 64, "width": 0, "height": 0}); oid += 1
    # The level sign just past the start, between the first coins (every level starts on flat
    # ground at y = 3).
    actors.append({"id": oid, "name": "Level sign", "template": "../tiled/BoachLevel.tj", "rotation": 0, "visible": True,
                   "x": 6 * 64, "y": (H - 3) * 64}); oid += 1
    def layer(i, n, o): return {"draworder": "topdown", "id": i, "name": n, "objects": o, "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}
    m = {"compressionlevel": -1, "height": H, "width": int(end_x) + 1, "infinite": False, "orientation": "orthogonal",
         "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 64, "tilewidth": 64, "type": "map", "version": "1.10",
         "nextlayerid": 5, "nextobjectid": oid, "tilesets": [],
         "properties": [{"name": "levelMap", "type": "int", "value": idx}, {"name": "theme", "type": "string", "value": "GrassField"},
                        {"name": "worldOrigin", "type": "string", "value": "BottomLeft"}],
         "layers": [layer(1, "Terrain", terrain), layer(2, "Zones", zones), layer(3, "Pickups", pick), layer(4, "Actors", actors)]}
    json.dump(m, open(os.path.join(HERE, "%02d.tmj" % idx), "w"), indent=1)
    json.dump({"jumps": jumps, "end": end_x}, open(os.path.join(tempfile.gettempdir(), "level%02d.bot.json" % idx), "w"))
    print(idx, name, "length", end_x, "jumps", len(jumps), "coins", len(coins) + len(coins_extra))

# 01: rolling and the first hop
build(1, "Roll", [("flat", 12, 1), ("slope", 4, 1), ("flat", 6, 1), ("slope", 4, -1), ("flat", 8, 1), ("step", 0.8), ("flat", 10, 1),
                  ("gap", 2), ("flat", 10, 1), ("slope", 5, 1.2), ("flat", 8, 1), ("slope", 5, -1.2), ("flat", 14)],
      checkpoints=[47])
# 02: steps and gaps, a spare heart
build(2, "Hop", [("flat", 10, 1), ("step", 1.0), ("flat", 8, 1), ("step", 1.2), ("flat", 8, 1), ("gap", 2.5), ("flat", 10, 1),
                 ("step", -1.5), ("flat", 8, 1), ("gap", 3), ("flat", 12, 1), ("step", 1.2), ("flat", 6), ("step", 1.0), ("flat", 10, 1),
                 ("gap", 2.5), ("flat", 16)],
      hearts=[(40, 2.2)], checkpoints=[54])
# 03: hills and valleys
build(3, "Hills", [("flat", 8, 1), ("slope", 6, 2.5), ("flat", 5, 1), ("slope", 6, -2.5), ("flat", 6, 1), ("gap", 2.5), ("flat", 6),
                   ("slope", 5, 3), ("flat", 4, 1), ("gap", 3), ("flat", 6, 1), ("slope", 7, -3), ("flat", 10, 1), ("step", 1.2),
                   ("slope", 6, 2), ("flat", 6, 1), ("gap", 3), ("flat", 8, 1), ("slope", 8, -3.2), ("flat", 8, 1), ("gap", 2.5), ("flat", 16)],
      hearts=[(58, 2.2)], checkpoints=[40, 83])
# 04: stairs and wide gaps
build(4, "Stairs", [("flat", 8, 1), ("step", 1.0), ("flat", 4, 1), ("step", 1.0), ("flat", 4, 1), ("step", 1.0), ("flat", 6, 1),
                    ("gap", 3), ("flat", 5, 1), ("step", -1.5), ("flat", 5), ("gap", 3.2), ("flat", 8, 1), ("slope", 6, 2.5),
                    ("flat", 6, 1), ("gap", 3), ("flat", 6, 1), ("step", -1.2), ("flat", 5, 1), ("step", 1.2), ("flat", 10, 1),
                    ("gap", 3.2), ("flat", 6, 1), ("slope", 6, -2.5), ("flat", 8, 1), ("step", 1.0), ("flat", 4), ("step", 1.0),
                    ("flat", 8, 1), ("gap", 3.3), ("flat", 18)],
      hearts=[(60, 2.2)], checkpoints=[50, 100])
# 05: the long way: everything at once
build(5, "Long way", [("flat", 8, 1), ("slope", 5, 1.5), ("flat", 5, 1), ("gap", 3), ("flat", 5, 1), ("slope", 6, -1.5), ("flat", 6, 1),
                      ("step", 1.2), ("flat", 4), ("step", 1.2), ("flat", 6, 1), ("gap", 3.3), ("flat", 6, 1), ("slope", 8, -2.4),
                      ("flat", 6, 1), ("gap", 3), ("flat", 8, 1), ("slope", 6, 3), ("flat", 6, 1), ("gap", 3.2), ("flat", 5, 1),
                      ("step", -1.3), ("flat", 5, 1), ("gap", 3), ("flat", 8, 1), ("step", 1.1), ("flat", 4), ("step", 1.1),
                      ("flat", 5, 1), ("gap", 3.4), ("flat", 6, 1), ("slope", 8, -3), ("flat", 10, 1), ("gap", 3.2), ("flat", 6, 1),
                      ("slope", 5, 1.5), ("flat", 5), ("gap", 3), ("flat", 18)],
      hearts=[(70, 2.2), (125, 2.2)], checkpoints=[45, 95, 150])
