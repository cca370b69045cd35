"""Lays out the enemy sandbox, levels/sandbox/enemies.tmj (run from anywhere; writes next to
itself). Not a level of the game's themes: it holds every enemy and sensor once, for its
replay and its tests. World units, y up, the ground's top at y = 3."""
import json, os
HERE = os.path.dirname(os.path.abspath(__file__))
H, W = 16, 66   # map size, units
G = 3.0         # the ground's top


def px(x): return round(x * 64, 2)
def py(y): return round((H - y) * 64, 2)


objs = []
def add(layer, **o):
    o.setdefault("rotation", 0)
    o.setdefault("visible", True)
    o["id"] = len(objs) + 1
    objs.append((layer, o))
    return o["id"]

def point(layer, cls, name, x, y, template=None):
    if template:
        return add(layer, name=name, template="../tiled/%s.tj" % template, x=px(x), y=py(y))
    return add(layer, name=name, type=cls, point=True, x=px(x), y=py(y), width=0, height=0)

def rect(layer, cls, name, x0, y0, x1, y1):
    """A rectangle from (x0, y0) to (x1, y1), world units."""
    return add(layer, name=name, type=cls, x=px(x0), y=py(y1), width=px(x1 - x0), height=px(y1 - y0))

def polygon(layer, cls, name, pts):
    x0, y0 = pts[0]
    return add(layer, name=name, type=cls, x=px(x0), y=py(y0), width=0, height=0,
               polygon=[{"x": px(x - x0), "y": round(-(y - y0) * 64, 2)} for x, y in pts])

# Terrain: one long floor, and the chaser's wall (ground hides the ball from its rays).
polygon("Terrain", "Ground", "Floor", [(0, G), (W, G), (W, 0), (0, 0)])
polygon("Terrain", "Ground", "Wall", [(20, G), (21, G), (21, G + 1.2), (20, G + 1.2)])
rect("Zones", "OutOfBounds", "Fall zone", -8, -2.5, W + 8, -0.5)

# Patrol stops: each enemy walks between two.
for name, x in [("Walker stop L", 7), ("Walker stop R", 15), ("Chaser stop L", 23), ("Chaser stop R", 34),
                ("Bomb stop L", 37), ("Bomb stop R", 46)]:
    rect("Zones", "Bound", name, x - 0.25, G, x + 0.25, G + 2)

# Enemies (points at their centres) and the sensors.
point("Actors", "Walker", "Walker", 11, G + 0.45, "Walker")
point("Actors", "Chaser", "Chaser", 28, G + 0.5, "Chaser")
point("Actors", "Bomb", "Bomb", 41.5, G + 0.5, "Bomb")
point("Actors", "RayPost", "Ray post", 51, G + 0.72, "RayPost")
point("Actors", "LandingGauge", "Landing gauge", 1.2, G + 6, "LandingGauge")

# A coin over each enemy: the stomp's bounce passes through it.
for x in (11, 28, 41.5):
    point("Pickups", "Coin", "Coin", x, G + 3.2, "Coin")

point("Actors", "Ball", "Ball", 3, G + 0.5)
point("Actors", "Gate", "Gate", W - 5, G + 1.5)

layers = []
for i, name in enumerate(["Terrain", "Zones", "Pickups", "Actors"], 1):
    layers.append({"draworder": "topdown", "id": i, "name": name, "opacity": 1, "type": "objectgroup",
                   "visible": True, "x": 0, "y": 0, "objects": [o for l, o in objs if l == name]})
m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "orientation": "orthogonal",
     "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 64, "tilewidth": 64, "type": "map",
     "version": "1.10", "nextlayerid": len(layers) + 1, "nextobjectid": len(objs) + 1, "tilesets": [],
     "properties": [{"name": "levelMap", "type": "int", "value": 0},
                    {"name": "theme", "type": "string", "value": "GrassField"},
                    {"name": "worldOrigin", "type": "string", "value": "BottomLeft"}],
     "layers": layers}
json.dump(m, open(os.path.join(HERE, "enemies.tmj"), "w"), indent=1)
print("enemies.tmj:", len(objs), "objects")
