"""Lays out the boss arenas, levels/sandbox/boss<N>.tmj (run from anywhere; writes next to
itself). Arenas are not levels of the game's themes yet. World units, y up; the map's
centre is the world origin (`worldOrigin` Center): the floor's top at y = 0, the portal
drops the boss from (0, 5), the coin rain falls on x = -3..3 above the floor."""
import json, os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 28, 18          # map size, units: x -14..14, y -9..9
X0, Y0 = -W / 2, -H / 2


def px(x): return round((x - X0) * 64, 2)
def py(y): return round((H - (y - Y0)) * 64, 2)


def arena(boss, theme, bound_x=8.0):
    objs = []
    def add(layer, **o):
        o.setdefault("rotation", 0)
        o.setdefault("visible", True)
        o["id"] = len(objs) + 1
        objs.append((layer, o))
    def point(layer, cls, name, x, y, template=None):
        if template:
            add(layer, name=name, template="../tiled/%s.tj" % template, x=px(x), y=py(y))
        else:
            add(layer, name=name, type=cls, point=True, x=px(x), y=py(y), width=0, height=0)
    def rect(layer, cls, name, x0, y0, x1, y1):
        add(layer, name=name, type=cls, x=px(x0), y=py(y1), width=round((x1 - x0) * 64, 2),
            height=round((y1 - y0) * 64, 2))
    def polygon(layer, cls, name, pts):
        x0, y0 = pts[0]
        add(layer, name=name, type=cls, x=px(x0), y=py(y0), width=0, height=0,
            polygon=[{"x": round((x - x0) * 64, 2), "y": round(-(y - y0) * 64, 2)} for x, y in pts])

    # The floor and the two end walls.
    polygon("Terrain", "Ground", "Floor", [(X0, 0), (-X0, 0), (-X0, Y0), (X0, Y0)])
    polygon("Terrain", "Ground", "Wall left", [(X0, 0), (X0 + 1, 0), (X0 + 1, 8), (X0, 8)])
    polygon("Terrain", "Ground", "Wall right", [(-X0 - 1, 0), (-X0, 0), (-X0, 8), (-X0 - 1, 8)])
    rect("Zones", "OutOfBounds", "Fall zone", X0 - 4, Y0 - 2, -X0 + 4, Y0 - 1)
    # Where the boss turns and attacks.
    for name, x in [("Boss stop L", -bound_x), ("Boss stop R", bound_x)]:
        rect("Zones", "Bound", name, x - 0.25, 0, x + 0.25, 3.2)
    point("Actors", "GateBoss", "Boss portal", 0, 5, "GateBoss")
    point("Actors", boss, boss, 0, 5, boss)
    point("Actors", "Ball", "Ball", X0 + 2.5, 0.5)
    point("Actors", "Gate", "Gate", -X0 - 2.5, 1.5)

    layers = []
    for i, name in enumerate(["Terrain", "Zones", "Actors"], 1):
        layers.append({"draworder": "topdown", "id": i, "name": name, "opacity": 1, "type": "objectgroup",
                       "visible": True, "x": 0, "y": 0, "objects": [o for l, o in objs if l == name]})
    return {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 64, "tilewidth": 64,
            "type": "map", "version": "1.10", "nextlayerid": len(layers) + 1, "nextobjectid": len(objs) + 1,
            "tilesets": [],
            "properties": [{"name": "levelMap", "type": "int", "value": 0},
                           {"name": "theme", "type": "string", "value": theme},
                           {"name": "worldOrigin", "type": "string", "value": "Center"}],
            "layers": layers}


ARENAS = {"boss1": ("Boss1", "GrassField"), "boss2": ("Boss2", "GrassField"),
          "boss3": ("Boss3", "GrassField"), "boss5": ("Boss5", "Factory"), "boss4": ("Boss4", "Factory")}

for name, (boss, theme) in ARENAS.items():
    if len(sys.argv) > 1 and name not in sys.argv[1:]:
        continue
    json.dump(arena(boss, theme), open(os.path.join(HERE, name + ".tmj"), "w"), indent=1)
    print(name + ".tmj")
