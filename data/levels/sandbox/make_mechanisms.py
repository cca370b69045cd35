"""Lays out the sandbox levels (switches.tmj, movers.tmj) as Tiled JSON, next to this file.
World units in, Tiled pixels out (64 px a unit, y down from the top of a map H units high)."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))


class Level:
    def __init__(self, width, height=16):
        self.W, self.H = width, height
        self.next_id = 1
        self.layers = {}

    def px(self, x, y):
        return round(x * 64, 2), round((self.H - y) * 64, 2)

    def add(self, layer, obj):
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        obj["id"] = self.next_id
        self.next_id += 1
        self.layers.setdefault(layer, []).append(obj)
        return obj["id"]

    def point(self, layer, cls, name, x, y, props=(), template=None):
        px, py = self.px(x, y)
        o = {"name": name, "x": px, "y": py}
        if template:
            o["template"] = "../tiled/%s.tj" % template
        else:
            o.update({"type": cls, "point": True, "width": 0, "height": 0})
        if props:
            o["properties"] = list(props)
        return self.add(layer, o)

    def rect(self, layer, cls, name, x0, y0, x1, y1, props=(), template=None):
        """A box from (x0, y0) to (x1, y1) in world units."""
        px, py = self.px(x0, y1)
        o = {"name": name, "x": px, "y": py, "width": round((x1 - x0) * 64, 2), "height": round((y1 - y0) * 64, 2)}
        if template:
            o["template"] = "../tiled/%s.tj" % template
        else:
            o["type"] = cls
        if props:
            o["properties"] = list(props)
        return self.add(layer, o)

    def set_props(self, ref, props):
        """Properties of an object made before the objects they name."""
        for objs in self.layers.values():
            for o in objs:
                if o["id"] == ref:
                    o["properties"] = list(props)

    def ground(self, name, outline):
        """Terrain from a world outline [(x, y), ...]; the object sits at the first point."""
        ox, oy = self.px(*outline[0])
        pts = []
        for x, y in outline:
            px, py = self.px(x, y)
            pts.append({"x": round(px - ox, 2), "y": round(py - oy, 2)})
        return self.add("Terrain", {"name": name, "type": "Ground", "x": ox, "y": oy, "width": 0, "height": 0,
                                    "polygon": pts})

    def write(self, file, theme="GrassField"):
        order = ["Terrain", "Zones", "Mechanisms", "Pickups", "Actors"]
        layers = []
        for i, name in enumerate(order, 1):
            layers.append({"draworder": "topdown", "id": i, "name": name, "objects": self.layers.get(name, []),
                           "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0})
        m = {"compressionlevel": -1, "width": self.W, "height": self.H, "infinite": False,
             "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2",
             "tileheight": 64, "tilewidth": 64, "type": "map", "version": "1.10",
             "nextlayerid": len(order) + 1, "nextobjectid": self.next_id, "tilesets": [],
             "properties": [{"name": "theme", "type": "string", "value": theme},
                            {"name": "worldOrigin", "type": "string", "value": "BottomLeft"}],
             "layers": layers}
        with open(os.path.join(HERE, file), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")


def obj(name, ref):
    return {"name": name, "type": "object", "value": ref}


def num(name, v):
    return {"name": name, "type": "float", "value": v}


def flag(name, v):
    return {"name": name, "type": "bool", "value": v}


def text(name, v):
    return {"name": name, "type": "string", "value": v}


def vec(name, x, y, z=None):
    if z is None:
        return {"name": name, "type": "class", "propertytype": "Vec2", "value": {"x": x, "y": y}}
    return {"name": name, "type": "class", "propertytype": "Vec3", "value": {"x": x, "y": y, "z": z}}


def code(name, ref, status):
    return {"name": name, "type": "class", "propertytype": "SwitchCode", "value": {"switchBase": ref, "status": status}}


def targets(cls, refs):
    return [obj("%s.lstObj[%d]" % (cls, i), r) for i, r in enumerate(refs)]


def switches():
    L = Level(64)
    G = 3.0  # ground height
    # Ground with a trench for the car (floor 0.7 below the ground, so its roof is about level).
    L.ground("Ground", [(0, 0), (64, 0), (64, G), (28, G), (28, G - 0.7), (20, G - 0.7), (20, G), (0, G)])
    L.rect("Zones", "OutOfBounds", "Fall zone", -8, -2, 72, -0.5)

    # 1. A block the ball rolls through once (it turns solid behind it), dropped by a zone.
    drop = L.rect("Mechanisms", "ItemDropSwitch", "Drop block", 5.5, G + 0.6, 6.5, G + 1.6, template="ItemDropSwitch")
    L.rect("Mechanisms", "SwitchBase", "Drop zone", 8.5, G, 10.5, G + 2,
           [num("SwitchBase.timeDelay", 0)] + targets("SwitchBase", [drop]), template="SwitchBase")

    # 2. A plate that lowers three signal blocks overhead one after another, 0.5 s apart.
    sigs = [L.rect("Mechanisms", "MoveObject", "Signal %d" % (i + 1), 12.25 + i, 8, 12.75 + i, 9, template="MoveObject")
            for i in range(3)]
    L.point("Mechanisms", "SwitchCS", "Signal plate", 13.5, G,
            [num("SwitchCS.timeDelay", 0.5)] + targets("SwitchCS", sigs), template="SwitchCS")

    # 3. A plate that drives a car along the trench; released, the car comes back carrying the ball.
    car = L.point("Mechanisms", "CarSwitch", "Car", 26.9, G - 0.7,
                  [vec("MoveVelocity.direction", -1, 0), num("MoveVelocity.speed", 2.5)], template="CarSwitch")
    L.point("Mechanisms", "SwitchCS", "Car plate", 18.4, G, targets("SwitchCS", [car]), template="SwitchCS")

    # 4. A combination lock: the slide switch on and the plate off lower the wall.
    wall = L.rect("Mechanisms", "MoveObject", "Lock wall", 43.75, G, 44.25, G + 3, template="MoveObject")
    combo = L.point("Mechanisms", "ComboSwitch", "Lock", 38.0, G, [], template="ComboSwitch")
    slide = L.point("Mechanisms", "SwitchDrag", "Slide switch", 33.5, G, targets("SwitchDrag", [combo]),
                    template="SwitchDrag")
    plate = L.point("Mechanisms", "SwitchCS", "Lock plate", 40.5, G, targets("SwitchCS", [combo]), template="SwitchCS")
    L.set_props(combo, [code("ComboSwitch.lstSwitchCode[0]", slide, True),
                        code("ComboSwitch.lstSwitchCode[1]", plate, False), obj("ComboSwitch.lstObj[0]", wall)])

    # 5. A lever that lifts a door out of the way.
    door = L.rect("Mechanisms", "MoveObject", "Lever door", 52.75, G, 53.25, G + 3, template="MoveObject")
    L.point("Mechanisms", "Lever", "Lever", 48.5, G, [obj("Lever.ob", door), vec("Lever.dir", 0, 3, 0)], template="Lever")

    L.point("Actors", "Ball", "Ball", 2, G + 0.5)
    L.point("Actors", "Gate", "Gate", 59, G + 1.5)
    L.write("switches.tmj")


def movers():
    L = Level(132)
    G = 3.0
    L.ground("Start", [(0, 0), (5, 0), (5, G), (0, G)])
    L.ground("Ferry bank", [(13, 0), (18, 0), (18, G), (13, G)])
    L.ground("Elevator shaft", [(26, 0), (48, 0), (48, 8), (33.1, 8), (33.1, 2), (30, 2), (30, G), (26, G)])
    L.ground("Carrier bank", [(48, 0), (51, 0), (51, G), (48, G)])
    L.ground("Shuttle bank", [(61, 0), (64, 0), (64, G), (61, G)])
    L.ground("Vessel bank", [(74, 0), (77, 0), (77, G), (74, G)])
    L.ground("Steps", [(87, 0), (132, 0), (132, 8.8), (120, 8.8), (120, 5.9), (110, 5.9), (110, G), (105, G),
                       (105, 6.5), (94, 6.5), (94, G), (87, G)])
    L.rect("Zones", "OutOfBounds", "Fall zone", -8, -2, 140, -0.5)

    # 1. A platform drifting right over the first pit, under the surface once past it.
    L.point("Mechanisms", "AutoMovePosition", "Drift", 4.5, 1.75,
            [num("AutoMovePosition.speed", 1.0), {"name": "SpriteRenderer.orderInLayer", "type": "int", "value": 8}],
            template="AutoMovePosition")

    # 2. A ferry: the plate calls it over, leaving the plate sends it home with the ball.
    ferry_end = L.point("Mechanisms", "EndPoint", "Ferry end", 19.55, 2.75)
    ferry = L.point("Mechanisms", "MovePointSwitch", "Ferry", 24.45, 2.75,
                    [obj("MovePointSwitch.endPoint", ferry_end), num("MovePointSwitch.speed", 2),
                     flag("MovePointSwitch.MoveBack", True)], template="MovePointSwitch")
    L.point("Mechanisms", "SwitchCS", "Ferry plate", 16.5, G, targets("SwitchCS", [ferry]), template="SwitchCS")

    # 3. An elevator waiting at the top: the plate calls it down, leaving the plate sends it up.
    lift_end = L.point("Mechanisms", "EndPoint", "Elevator bottom", 31.55, 2.95)
    lift = L.point("Mechanisms", "ElevatorCS", "Elevator", 31.55, 7.95,
                   [obj("ElevatorCS.endPoint", lift_end), num("ElevatorCS.speed", 2), flag("ElevatorCS.CanBack", True)],
                   template="ElevatorCS")
    L.point("Mechanisms", "SwitchCS", "Elevator plate", 29.0, G, targets("SwitchCS", [lift]), template="SwitchCS")

    # 4. A wall a slide switch lowers by one unit, and a ping-pong block that turns back on what is below it.
    wall = L.rect("Mechanisms", "MoveObject", "Wall", 40.75, 8, 41.25, 11, template="MoveObject")
    L.point("Mechanisms", "SwitchDrag", "Wall switch", 36.5, 8, targets("SwitchDrag", [wall]), template="SwitchDrag")
    crush_end = L.point("Mechanisms", "EndPoint", "Block bottom", 45, 8.25)
    L.point("Mechanisms", "AutoMove", "Block", 45, 11.5,
            [obj("AutoMove.endPoint", crush_end), num("AutoMove.speed", 2), text("AutoMove.easeType", "InOutSine")],
            template="AutoMove")

    # 5. A carrying platform over a pit: the ball rides it as its child.
    carry_end = L.point("Mechanisms", "EndPoint", "Carrier end", 59.45, 2.75)
    L.point("Mechanisms", "MakeBallParent", "Carrier", 52.55, 2.75,
            [obj("AutoMove.endPoint", carry_end), num("AutoMove.speed", 2)], template="MakeBallParent")

    # 6. A shuttle between the pit's walls.
    L.point("Mechanisms", "GroundMoveCS", "Shuttle", 66, 2.75, [num("GroundMoveCS.speed", 2)], template="GroundMoveCS")

    # 7. A vessel the ball drives by pushing, up to a bound.
    L.point("Mechanisms", "DriverPerent", "Vessel", 78.6, 2.78, [vec("DriverPerent.direction", 2, 0)],
            template="DriverPerent")
    L.rect("Mechanisms", "Bound", "Vessel stop", 86, 1, 86.5, 4)

    # 8. A cycling elevator on a velocity drive (rest, up, rest, fall).
    L.point("Mechanisms", "ElevatorVelocity", "Cycling lift", 92.45, 3.45,
            [num("ElevatorVelocity.time", 2), num("ElevatorVelocity.timeDrop", 2), num("MoveVelocity.speed", 1.5)],
            template="ElevatorVelocity")

    # 9. A cart that slides back when the ball pushes a wall from on top of it.
    L.point("Mechanisms", "MoveBackConner", "Cart", 108.75, G, [num("MoveBackConner.percent", 1.5)],
            template="MoveBackConner")

    # 10. A cart a plate drives to the wall, to climb on.
    cart = L.point("Mechanisms", "MoveBase", "Driven cart", 113.5, 5.9, [num("MoveBase.maxSpeed", 2)],
                   template="MoveBase")
    L.point("Mechanisms", "SwitchCS", "Cart plate", 111.5, 5.9, targets("SwitchCS", [cart]), template="SwitchCS")

    L.point("Actors", "Ball", "Ball", 2, G + 0.5)
    L.point("Actors", "Gate", "Gate", 126, 8.8 + 1.5)
    L.write("movers.tmj")


if __name__ == "__main__":
    switches()
    movers()
