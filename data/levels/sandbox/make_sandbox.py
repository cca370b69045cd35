"""Lays out the sandbox levels traps.tmj and shooters.tmj as Tiled JSON (run from anywhere;
writes next to itself). Test levels: every trap, and every shooter, on one winnable route,
not in the game's level list (levels/sandbox is not a theme)."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
H = 18  # map height, units


class Level:
    def __init__(self):
        self.oid = 1
        self.layers = {"Terrain": [], "Zones": [], "Traps": [], "Pickups": [], "Actors": []}

    def add(self, layer, obj):
        obj["id"] = self.oid
        self.oid += 1
        self.layers[layer].append(obj)
        return obj["id"]

    @staticmethod
    def px(x, y):
        return round(x * 64, 2), round((H - y) * 64, 2)

    def ground(self, x0, x1, y0, y1, name="Ground"):
        """A block of terrain from x0 to x1, y0 to y1 (world units)."""
        ox, oy = self.px(x0, y1)
        w, h = (x1 - x0) * 64, (y1 - y0) * 64
        poly = [{"x": 0, "y": 0}, {"x": w, "y": 0}, {"x": w, "y": h}, {"x": 0, "y": h}]
        return self.add("Terrain", {"name": name, "type": "Ground", "rotation": 0, "visible": True,
                                    "x": ox, "y": oy, "width": 0, "height": 0, "polygon": poly})

    def point(self, layer, cls, x, y, name=None, props=()):
        ox, oy = self.px(x, y)
        o = {"template": "../tiled/%s.tj" % cls, "x": ox, "y": oy}
        if name:
            o["name"] = name
        if props:
            o["properties"] = [dict(p) for p in props]
        return self.add(layer, o)

    def rect(self, layer, cls, x, y, w, h, name=None, props=(), rotation=0):
        """A rectangle of class `cls` centred on (x, y), turned `rotation` degrees clockwise
        (Tiled turns a rectangle about its top-left corner)."""
        import math
        cx, cy = self.px(x, y)
        hx, hy = w * 32, h * 32
        r = math.radians(rotation)
        c, s = math.cos(r), math.sin(r)
        ox, oy = cx - (c * hx - s * hy), cy - (s * hx + c * hy)
        o = {"template": "../tiled/%s.tj" % cls, "x": round(ox, 2), "y": round(oy, 2), "width": w * 64, "height": h * 64}
        if name:
            o["name"] = name
        if rotation:
            o["rotation"] = rotation
        if props:
            o["properties"] = [dict(p) for p in props]
        return self.add(layer, o)

    def plain(self, layer, cls, x, y, name=None):
        ox, oy = self.px(x, y)
        return self.add(layer, {"name": name or cls, "type": cls, "point": True, "rotation": 0, "visible": True,
                                "x": ox, "y": oy, "width": 0, "height": 0})

    def write(self, file, width, theme="Factory"):
        zone_w = width + 16
        ox, oy = self.px(-8, -0.5)
        self.add("Zones", {"name": "Fall zone", "type": "OutOfBounds", "rotation": 0, "visible": True,
                           "x": ox, "y": oy, "width": zone_w * 64, "height": 128})
        layers = []
        for i, (name, objs) in enumerate(self.layers.items()):
            layers.append({"draworder": "topdown", "id": i + 1, "name": name, "objects": objs, "opacity": 1,
                           "type": "objectgroup", "visible": True, "x": 0, "y": 0})
        m = {"compressionlevel": -1, "height": H, "width": int(width), "infinite": False, "orientation": "orthogonal",
             "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 64, "tilewidth": 64, "type": "map",
             "version": "1.10", "nextlayerid": len(layers) + 1, "nextobjectid": self.oid, "tilesets": [],
             "properties": [{"name": "theme", "type": "string", "value": theme},
                            {"name": "worldOrigin", "type": "string", "value": "BottomLeft"}],
             "layers": layers}
        with open(os.path.join(HERE, file), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")


def prop(name, type_, value):
    return {"name": name, "type": type_, "value": value}


def vec(name, x, y):
    return {"name": name, "type": "class", "propertytype": "Vec2", "value": {"x": x, "y": y}}


def coins(lv, xs, y):
    for x in xs:
        lv.point("Pickups", "Coin", x, y)


def traps():
    lv = Level()
    F = 3.0  # floor
    # Start, and a row of spikes to jump.
    lv.ground(-2, 16, 0, F, "Start")
    lv.plain("Actors", "Ball", 2, F + 0.5)
    lv.rect("Traps", "Spear", 10.0, F + 0.6, 0.3, 1.2, "Spike 1")
    lv.rect("Traps", "Spear", 10.5, F + 0.6, 0.3, 1.2, "Spike 2")
    coins(lv, [6, 7, 13], F + 0.9)
    # A bridge of planks that give way, over a pit of standing saws.
    lv.ground(16, 25, 0, 0.8, "Saw pit floor")
    for i, x in enumerate([17.5, 20.5, 23.5]):
        lv.rect("Traps", "DropWooden", x, F - 0.2, 3, 0.4, "Plank %d" % (i + 1))
    for x in [18, 21, 24]:
        lv.point("Traps", "SawCS", x, 0.8 + 0.7, "Pit saw")
    # Blocks that drop, over a gap.
    lv.ground(25, 33, 0, F, "Middle")
    lv.plain("Actors", "CheckPoint", 27, F)
    for i, x in enumerate([33.5, 34.5, 35.5]):
        lv.rect("Traps", "DropItem", x, F - 0.5, 1, 1, "Block %d" % (i + 1))
    coins(lv, [29, 30, 31], F + 0.9)
    # The launcher up a wall.
    lv.ground(36, 44, 0, F, "Before the wall")
    lv.rect("Traps", "MushroomCS", 40.5, F + 0.375, 1.5, 0.75, "Launcher")
    HI = F + 4
    lv.ground(44, 63, 0, HI, "High ledge")
    lv.plain("Actors", "CheckPoint", 46, HI)
    # A press over the ledge, under a ceiling; then a turning arm of saws overhead.
    lv.ground(48.5, 52.5, HI + 4.2, H, "Press roof")
    lv.point("Traps", "Press", 50.5, HI + 0.7 + 3.0, "Press", props=[prop("stamping.timeMoveTop", "float", 1.2)])
    lv.point("Traps", "SawArm", 58, HI + 3.9, "Saw arm", props=[prop("AutoRotation.angle", "float", 60)])
    coins(lv, [55, 56, 60, 61], HI + 0.9)
    # Down again, a saw rising and sinking in a pit to jump.
    lv.ground(63, 71, 0, F, "Under the ledge")
    lv.plain("Actors", "CheckPoint", 66, F)
    end = lv.point("Traps", "Marker", 72.5, F - 2.6, "Saw rail end")
    lv.point("Traps", "Sawblade", 72.5, F - 0.9, "Rail saw",
             props=[prop("Sawblade.endPoint", "object", end), prop("Sawblade.time", "float", 1.5)])
    # A bounce pad sunk flush with the floor, thrown over a wall of spikes.
    lv.ground(74, 80, 0, F, "Before the pad")
    lv.ground(80, 82, 0, F - 1.6, "Pad pit")
    lv.point("Traps", "MushRoom", 81, F - 1.6, "Mushroom", props=[prop("MushRoom.mutiJump", "float", 1.6)])
    lv.ground(82, 120, 0, F, "Run out")
    for i, x in enumerate([84, 84.5, 85, 85.5]):
        lv.rect("Traps", "Spear", x, F + 0.6, 0.3, 1.2, "Spike wall %d" % (i + 1))
    # A shaft sliding overhead between two stops, a balloon on its string, a laser to roll
    # under.
    lv.point("Traps", "SpearStop", 93, F + 2.8, "Shaft stop left")
    lv.point("Traps", "SpearStop", 101, F + 2.8, "Shaft stop right")
    lv.point("Traps", "SpearCS", 97, F + 2.8, "Sliding shaft",
             props=[vec("SpearCS.dir", 2, 0), prop("SpearCS.delay", "float", 0.8)])
    lv.point("Traps", "Balloon", 104, F + 3.2, "Balloon")
    lv.ground(107, 113, F + 2.6, F + 4, "Low roof")
    lv.ground(107, 107.6, F + 1.4, F + 2.6, "Laser mount")
    lv.rect("Traps", "LaserItem", 107.65, F + 2.0, 0.5, 0.5, "Laser", rotation=90)
    coins(lv, [109, 110, 111], F + 0.9)
    lv.plain("Actors", "Gate", 115, F + 1.5)
    lv.write("traps.tmj", 120)


def shooters():
    lv = Level()
    F = 3.0
    lv.ground(-2, 24, 0, F, "Start")
    lv.plain("Actors", "Ball", 2, F + 0.5)
    # A gun hanging from a roof, shooting down at the floor in front of it.
    lv.ground(10, 20, F + 5, F + 7, "Gun roof")
    t1 = lv.point("Traps", "Marker", 14, F + 0.3, "Gun 1 target")
    lv.rect("Traps", "Gun", 16, F + 4.5, 1, 1, "Gun 1", rotation=180,
             props=[prop("GunCS.fireTarget", "object", t1), prop("GunCS.timeNextTurn", "float", 1.6)])
    coins(lv, [14, 15, 16], F + 0.9)
    # A pit with a laser across it, below the jump.
    lv.rect("Traps", "Laser", 24.05, F - 1.2, 0.5, 0.5, "Pit laser", rotation=90)
    lv.ground(27, 64, 0, F, "Floor")
    lv.plain("Actors", "CheckPoint", 29, F)
    # A gun on a post firing back along the floor: jump its bullets.
    lv.ground(38, 40, F, F + 0.6, "Gun post")
    t2 = lv.point("Traps", "Marker", 28, F + 0.5, "Gun 2 target")
    lv.rect("Traps", "GunLeft", 38.6, F + 1.1, 1, 1, "Gun 2",
             props=[prop("GunCS.fireTarget", "object", t2), prop("GunCS.timeNextTurn", "float", 2.4)])
    coins(lv, [32, 33, 34], F + 0.9)
    # A switchable laser under a low roof: roll under it.
    lv.ground(44, 52, F + 2.6, F + 4, "Low roof")
    lv.ground(44, 44.6, F + 1.4, F + 2.6, "Laser mount")
    lv.rect("Traps", "LaserItem", 44.65, F + 2.0, 0.5, 0.5, "Roof laser", rotation=90)
    lv.plain("Actors", "CheckPoint", 53, F)
    # A hall: a laser turning on its roof, and a gun on a shelf shooting at the roof.
    lv.ground(54, 66, F + 7, F + 9, "Hall roof")
    lv.rect("Traps", "SweepLaser", 60, F + 6.9, 0.5, 0.5, "Sweeping laser", rotation=180,
             props=[prop("AutoRotation.angle", "float", 40)])
    lv.ground(55, 57, F + 2.6, F + 3.0, "Gun shelf")
    t3 = lv.point("Traps", "Marker", 62, F + 7, "Gun 3 target")
    lv.rect("Traps", "Gun", 56, F + 3.5, 1, 1, "Gun 3",
             props=[prop("GunCS.fireTarget", "object", t3), prop("GunCS.timeNextTurn", "float", 1.2)])
    lv.ground(64, 84, 0, F, "Run out")
    coins(lv, [70, 71, 72], F + 0.9)
    lv.plain("Actors", "Gate", 79, F + 1.5)
    lv.write("shooters.tmj", 84)


if __name__ == "__main__":
    traps()
    shooters()
    print("wrote traps.tmj and shooters.tmj")
