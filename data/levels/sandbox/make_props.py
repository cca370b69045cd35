"""Lays out the props sandbox, levels/sandbox/props.tmj (run from anywhere; writes next to
itself). Not a level of the game's themes: the level sign, a breakable cage, a switched car
and its stopper, both swivels, a rope car, a caged ball, and past the gate a water basin that a crate and a
boat fall into. World units, y up, the ground's top at y = 3."""
import json, os
HERE = os.path.dirname(os.path.abspath(__file__))
H, W = 16, 60   # map size, units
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

def point(layer, cls, name, x, y, props=()):
    o = dict(name=name, template="../tiled/%s.tj" % cls, x=px(x), y=py(y))
    if props: o["properties"] = list(props)
    return add(layer, **o)

def plain(layer, cls, name, x, y):
    return add(layer, name=name, type=cls, point=True, x=px(x), y=py(y), width=0, height=0)

def rect(layer, cls, name, x0, y0, x1, y1):
    return add(layer, name=name, type=cls, x=px(x0), y=py(y1), width=px(x1 - x0), height=px(y1 - y0))

def polygon(layer, cls, name, pts):
    x0, y0 = pts[0]
    return add(layer, name=name, type=cls, x=px(x0), y=py(y0), width=0, height=0,
               polygon=[{"x": px(x - x0), "y": round(-(y - y0) * 64, 2)} for x, y in pts])

def targets(cls, refs):
    return [{"name": "%s.lstObj[%d]" % (cls, i), "type": "object", "value": r} for i, r in enumerate(refs)]


# Terrain: one floor with the water basin cut in past the gate.
polygon("Terrain", "Ground", "Floor",
        [(0, G), (44, G), (44, 0.5), (54, 0.5), (54, G), (W, G), (W, 0), (0, 0)])
rect("Zones", "OutOfBounds", "Fall zone", -8, -2.5, W + 8, -0.5)

plain("Actors", "Ball", "Ball", 3, G + 0.5)
point("Scenery", "BoachLevel", "Level sign", 6, G)

# A breakable cage round a coin: the ball breaks it by running into it.
point("Props", "CageCS", "Cage", 10, G + 0.8)
plain("Pickups", "Coin", "Coin in the cage", 10, G + 0.8)

# A plate drives the car on to its stopper and sets both swivels going.
car = point("Props", "CarNormal", "Car", 17, G)
wood = point("Props", "WoodSwivel", "Wood swivel", 21, G + 5)
wool = point("Props", "WoolSwivel2", "Wool swivel", 26, G + 4)
point("Props", "SwitchCS", "Car plate", 13.5, G, targets("SwitchCS", [car, wood, wool]))
point("Props", "StopCar", "Stopper", 24, G)

# A rope car, let go by its own plate.
rope = point("Props", "CarRope", "Rope car", 34, G + 0.08)
point("Props", "SwitchCS", "Rope plate", 30.5, G, targets("SwitchCS", [rope]))

plain("Actors", "Gate", "Gate", 40, G + 1.5)

# The basin: a crate and a boat fall in and float on the bobbing surface.
rect("Water", "Water", "Basin", 44, 0.5, 54, 2.6)
point("Props", "BoxWater", "Crate", 46.5, 6)
point("Props", "BoatCS", "Boat", 50.5, 4.5)

# A caged ball before the gate: the way on is over it, and landing on it frees the ball.
point("Props", "BoxHelp", "Caged ball", 37.5, G, [{"name": "BoxHelp.idBall", "type": "string", "value": "Ball_5"}])

layers = []
for i, name in enumerate(["Terrain", "Zones", "Scenery", "Water", "Pickups", "Props", "Actors"], 1):
    layers.append({"draworder": "topdown", "id": i, "name": name, "opacity": 1, "type": "objectgroup",
                   "visible": True, "x": 0, "y": 0, "objects": [o for l, o in objs if l == name]})
m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "orientation": "orthogonal",
     "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 64, "tilewidth": 64, "type": "map",
     "version": "1.10", "nextlayerid": len(layers) + 1, "nextobjectid": len(objs) + 1, "tilesets": [],
     "properties": [{"name": "levelMap", "type": "int", "value": 0},
                    {"name": "theme", "type": "string", "value": "GrassField"},
                    {"name": "worldOrigin", "type": "string", "value": "BottomLeft"}],
     "layers": layers}
json.dump(m, open(os.path.join(HERE, "props.tmj"), "w"), indent=1)
print("props.tmj:", len(objs), "objects")
