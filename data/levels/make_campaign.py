"""Lays out the first draft of GrassField levels 06-10 and Factory levels 00-10 as Tiled JSON
(run from anywhere; writes data/levels/<theme>/NN.tmj). Each level is a route of set pieces
walked from the left; the pieces are the proven ones of the sandbox levels, each level with its
own new element (alone first, in a safe spot), the older ones mixed in, and a secret with
extra coins. World units in, Tiled pixels out (64 px a unit, y down from the map's top)."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
H = 18  # map height, units
G = 3.0  # the usual ground height


def prop(name, type_, value):
    return {"name": name, "type": type_, "value": value}


def vec(name, x, y):
    return {"name": name, "type": "class", "propertytype": "Vec2", "value": {"x": x, "y": y}}


def vec3(name, x, y, z):
    return {"name": name, "type": "class", "propertytype": "Vec3", "value": {"x": x, "y": y, "z": z}}


def targets(cls, refs):
    return [prop("%s.lstObj[%d]" % (cls, i), "object", r) for i, r in enumerate(refs)]


class Level:
    def __init__(self, theme, index, name):
        self.theme, self.index, self.name = theme, index, name
        self.oid = 1
        self.layers = {"Terrain": [], "Zones": [], "Mechanisms": [], "Pickups": [], "Actors": []}
        self.x, self.h = 0.0, G  # where the route stands
        self.runs = [[(0.0, G)]]  # the ground's top outline, one list per piece of terrain

    # --- objects ---
    def add(self, layer, obj):
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        obj["id"] = self.oid
        self.oid += 1
        self.layers[layer].append(obj)
        return obj["id"]

    @staticmethod
    def px(x, y):
        return round(x * 64, 2), round((H - y) * 64, 2)

    def point(self, layer, cls, x, y, name=None, props=(), template=True):
        ox, oy = self.px(x, y)
        o = {"name": name or cls, "x": ox, "y": oy}
        if template:
            o["template"] = "../tiled/%s.tj" % cls
        else:
            o.update({"type": cls, "point": True, "width": 0, "height": 0})
        if props:
            o["properties"] = [dict(p) for p in props]
        return self.add(layer, o)

    def rect(self, layer, cls, x, y, w, h, name=None, props=(), rotation=0, template=True):
        """A rectangle of class `cls` centred on (x, y), turned `rotation` degrees clockwise."""
        cx, cy = self.px(x, y)
        hx, hy = w * 32, h * 32
        r = math.radians(rotation)
        c, s = math.cos(r), math.sin(r)
        ox, oy = cx - (c * hx - s * hy), cy - (s * hx + c * hy)
        o = {"name": name or cls, "x": round(ox, 2), "y": round(oy, 2), "width": round(w * 64, 2),
             "height": round(h * 64, 2)}
        if template:
            o["template"] = "../tiled/%s.tj" % cls
        else:
            o["type"] = cls
        if rotation:
            o["rotation"] = rotation
        if props:
            o["properties"] = [dict(p) for p in props]
        return self.add(layer, o)

    def block(self, x0, x1, y0, y1, name="Ledge"):
        """A block of terrain off the route (roofs, ledges, posts)."""
        self.polygon(name, [(x0, y1), (x0, y0), (x1, y0), (x1, y1)])

    def polygon(self, name, pts):
        ox, oy = self.px(*pts[0])
        poly = []
        for x, y in pts:
            px, py = self.px(x, y)
            poly.append({"x": round(px - ox, 2), "y": round(py - oy, 2)})
        self.add("Terrain", {"name": name, "type": "Ground", "x": ox, "y": oy, "width": 0, "height": 0,
                             "polygon": poly})

    def coin(self, x, y):
        self.point("Pickups", "Coin", x, y)

    def coins(self, xs, y):
        for x in xs:
            self.coin(x, y)

    def heart(self, x, y):
        self.point("Pickups", "Heart", x, y, template=False)

    def checkpoint(self, x=None):
        self.point("Actors", "CheckPoint", self.x + 1 if x is None else x, self.h, "Checkpoint", template=False)

    # --- the route ---
    def flat(self, n, coins=True):
        if coins:
            self.coins([self.x + i * 3 + 1.5 for i in range(int(n // 3))], self.h + 0.9)
        self.x += n
        self.runs[-1].append((self.x, self.h))

    def step(self, dy):
        self.runs[-1].append((self.x, self.h + dy))
        self.h += dy

    def slope(self, dx, dy):
        self.x += dx
        self.h += dy
        self.runs[-1].append((self.x, self.h))

    def gap(self, w, coins=True, to=None):
        if coins:
            for i in range(3):
                self.coin(self.x + w * (i + 1) / 4, self.h + 1.6 + (0.5 if i == 1 else 0))
        self.x += w
        if to is not None:
            self.h = to
        self.runs.append([(self.x, self.h)])

    # --- set pieces (each starts and ends on the route's ground) ---
    def spikes(self, n=2, lead=4):
        self.flat(lead, coins=False)
        for i in range(n):
            self.rect("Mechanisms", "Spear", self.x + 0.5 * i, self.h + 0.6, 0.3, 1.2, "Spike")
        self.coin(self.x + 0.25 * (n - 1), self.h + 2.6)
        self.flat(4, coins=False)

    def planks(self, n=2, floor=None, saws=False):
        """Planks that give way over a pit; with a floor the pit is a safe dip to climb out of."""
        self.flat(2, coins=False)
        x0 = self.x
        top = self.h
        for i in range(n):
            self.rect("Mechanisms", "DropWooden", x0 + 1.5 + 3 * i, top - 0.2, 3, 0.4, "Plank")
            cx = x0 + 1.5 + 3 * i
            if floor is not None or min(cx - x0, x0 + 3 * n - cx) < 2.5:
                self.coin(cx, top + 0.9)
        if floor is None:
            self.gap(3 * n, coins=False)
        else:
            self.step(floor - top)
            if saws:
                for i in range(n):
                    self.point("Mechanisms", "SawCS", x0 + 1.5 + 3 * i, floor + 0.7, "Pit saw")
            self.flat(3 * n, coins=False)
            self.step(top - floor)
        self.flat(3, coins=False)

    def mushroom_ledge(self, up=3.5, secret=False):
        """A bounce pad sunk flush before a ledge too high to jump."""
        self.flat(3, coins=False)
        self.step(-1.6)
        self.point("Mechanisms", "MushRoom", self.x + 1, self.h, "Bounce pad")
        self.flat(2, coins=False)
        self.step(1.6 + up)
        if secret:
            self.coins([self.x + 0.8, self.x + 1.6], self.h + 2.2)
        self.flat(6)

    def launcher_wall(self, up=4.0):
        self.flat(2.5, coins=False)
        self.rect("Mechanisms", "MushroomCS", self.x + 2, self.h + 0.375, 1.5, 0.75, "Launcher")
        self.flat(3.5, coins=False)
        self.step(up)
        self.flat(4)

    def saw_pit(self, time=1.5):
        """A rail saw rising and sinking in a gap of three."""
        self.flat(2, coins=False)
        end = self.point("Mechanisms", "Marker", self.x + 1.5, self.h - 2.6, "Saw rail end")
        self.point("Mechanisms", "Sawblade", self.x + 1.5, self.h - 0.9, "Rail saw",
                   props=[prop("Sawblade.endPoint", "object", end), prop("Sawblade.time", "float", time)])
        self.gap(3, coins=False)
        self.flat(3, coins=False)

    def saw_floor(self, n=2, spacing=4):
        """Standing saws on the floor to hop."""
        self.flat(3, coins=False)
        for i in range(n):
            self.point("Mechanisms", "SawCS", self.x + i * spacing, self.h + 0.55, "Saw")
            self.coin(self.x + i * spacing, self.h + 2.7)
        self.flat(spacing * (n - 1) + 3, coins=False)

    def walker(self, span=8, chaser=False):
        self.flat(2, coins=False)
        self.rect("Zones", "Bound", self.x, self.h + 1, 0.5, 2, "Patrol stop", template=False)
        kind = "Chaser" if chaser else "Walker"
        self.point("Actors", kind, self.x + span / 2, self.h + (0.5 if chaser else 0.45), kind)
        self.coin(self.x + span / 2, self.h + 3.2)
        self.rect("Zones", "Bound", self.x + span, self.h + 1, 0.5, 2, "Patrol stop", template=False)
        self.flat(span + 2, coins=False)

    def bomb(self, span=9):
        self.flat(2, coins=False)
        self.rect("Zones", "Bound", self.x, self.h + 1, 0.5, 2, "Patrol stop", template=False)
        self.point("Actors", "Bomb", self.x + span / 2, self.h + 0.5, "Bomb")
        self.rect("Zones", "Bound", self.x + span, self.h + 1, 0.5, 2, "Patrol stop", template=False)
        self.flat(span + 3, coins=False)

    def press(self, top=1.2):
        self.flat(2, coins=False)
        self.block(self.x, self.x + 4, self.h + 4.2, self.h + 6, "Press roof")
        self.point("Mechanisms", "Press", self.x + 2, self.h + 3.7, "Press",
                   props=[prop("stamping.timeMoveTop", "float", top)])
        self.flat(6, coins=False)

    def drop_blocks(self, n=3):
        self.flat(2, coins=False)
        for i in range(n):
            self.rect("Mechanisms", "DropItem", self.x + 0.5 + i, self.h - 0.5, 1, 1, "Crumbling block")
            self.coin(self.x + 0.5 + i, self.h + 0.9)
        self.gap(n, coins=False)
        self.flat(2, coins=False)

    def carrier(self, w=10):
        """A platform carrying the ball across a pit as its child."""
        self.flat(2, coins=False)
        end = self.point("Mechanisms", "EndPoint", self.x + w - 1.55, self.h - 0.25, "Carrier end")
        self.point("Mechanisms", "MakeBallParent", self.x + 1.55, self.h - 0.25, "Carrier",
                   props=[prop("AutoMove.endPoint", "object", end), prop("AutoMove.speed", "float", 2)])
        self.gap(w, coins=False)
        self.flat(3, coins=False)

    def shuttle(self, w=10):
        self.flat(2, coins=False)
        self.point("Mechanisms", "GroundMoveCS", self.x + w / 2, self.h - 0.25, "Shuttle",
                   props=[prop("GroundMoveCS.speed", "float", 2)])
        self.gap(w, coins=False)
        self.flat(3, coins=False)

    def drift(self, w=8):
        self.flat(2, coins=False)
        self.point("Mechanisms", "AutoMovePosition", self.x - 0.5, self.h - 1.25, "Drift",
                   props=[prop("AutoMovePosition.speed", "float", 1.0),
                          prop("SpriteRenderer.orderInLayer", "int", 8)])
        self.gap(w, coins=False)
        self.flat(3, coins=False)

    def elevator_up(self, up=5.0):
        """A lift cycling up a wall and back (rest, up, rest, fall)."""
        self.flat(2, coins=False)
        self.point("Mechanisms", "ElevatorVelocity", self.x + 1.45, self.h + 0.45, "Cycling lift",
                   props=[prop("ElevatorVelocity.time", "float", 2), prop("ElevatorVelocity.timeDrop", "float", 2),
                          prop("MoveVelocity.speed", "float", 1.5)])
        self.flat(3, coins=False)
        self.step(up)
        self.flat(4)

    def gun_roof(self):
        self.flat(2, coins=False)
        self.block(self.x, self.x + 10, self.h + 5, self.h + 7, "Gun roof")
        t = self.point("Mechanisms", "Marker", self.x + 4, self.h + 0.3, "Gun target")
        self.rect("Mechanisms", "Gun", self.x + 6, self.h + 4.5, 1, 1, "Roof gun", rotation=180,
                  props=[prop("GunCS.fireTarget", "object", t), prop("GunCS.timeNextTurn", "float", 1.6)])
        self.coins([self.x + 4, self.x + 5, self.x + 6], self.h + 0.9)
        self.flat(12, coins=False)

    def gun_post(self, reach=10):
        """A gun on a post firing back along the floor: jump its bullets."""
        self.flat(reach, coins=False)
        t = self.point("Mechanisms", "Marker", self.x - reach, self.h + 0.5, "Gun target")
        self.block(self.x, self.x + 2, self.h, self.h + 0.6, "Gun post")
        self.rect("Mechanisms", "GunLeft", self.x + 0.6, self.h + 1.1, 1, 1, "Post gun",
                  props=[prop("GunCS.fireTarget", "object", t), prop("GunCS.timeNextTurn", "float", 2.4)])
        self.flat(4, coins=False)

    def pit_laser(self):
        self.flat(2, coins=False)
        self.rect("Mechanisms", "Laser", self.x + 0.05, self.h - 1.2, 0.5, 0.5, "Pit laser", rotation=90)
        self.gap(3)
        self.flat(3, coins=False)

    def roof_laser(self, w=6):
        """A laser under a low roof: roll under it, do not jump."""
        self.flat(2, coins=False)
        self.block(self.x, self.x + w, self.h + 2.6, self.h + 4, "Low roof")
        self.block(self.x, self.x + 0.6, self.h + 1.4, self.h + 2.6, "Laser mount")
        self.rect("Mechanisms", "LaserItem", self.x + 0.65, self.h + 2.0, 0.5, 0.5, "Roof laser", rotation=90)
        self.coins([self.x + 2 + i for i in range(int(w) - 3)], self.h + 0.9)
        self.flat(w + 2, coins=False)

    def sweep_hall(self):
        self.flat(2, coins=False)
        self.block(self.x, self.x + 12, self.h + 7, self.h + 9, "Hall roof")
        self.rect("Mechanisms", "SweepLaser", self.x + 6, self.h + 6.9, 0.5, 0.5, "Sweeping laser", rotation=180,
                  props=[prop("AutoRotation.angle", "float", 40)])
        self.flat(14)

    def shaft(self, w=8):
        """A shaft sliding overhead between two stops: roll under it."""
        self.flat(2, coins=False)
        self.point("Mechanisms", "SpearStop", self.x, self.h + 2.8, "Shaft stop")
        self.point("Mechanisms", "SpearStop", self.x + w, self.h + 2.8, "Shaft stop")
        self.point("Mechanisms", "SpearCS", self.x + w / 2, self.h + 2.8, "Sliding shaft",
                   props=[vec("SpearCS.dir", 2, 0), prop("SpearCS.delay", "float", 0.8)])
        self.flat(w + 2)

    def saw_arm(self):
        self.flat(2, coins=False)
        self.point("Mechanisms", "SawArm", self.x + 5, self.h + 3.9, "Saw arm",
                   props=[prop("AutoRotation.angle", "float", 60)])
        self.coins([self.x + 3, self.x + 7], self.h + 0.9)
        self.flat(10, coins=False)

    def balloon(self):
        self.flat(2, coins=False)
        self.point("Mechanisms", "Balloon", self.x + 2, self.h + 3.2, "Balloon")
        self.flat(5, coins=False)

    def lever_door(self):
        self.flat(2, coins=False)
        door = self.rect("Mechanisms", "MoveObject", self.x + 5, self.h + 1.5, 0.5, 3, "Door")
        self.point("Mechanisms", "Lever", self.x + 0.5, self.h, "Lever",
                   props=[prop("Lever.ob", "object", door), vec3("Lever.dir", 0, 3, 0)])
        self.flat(8, coins=False)

    def plate_drop(self):
        """A zone that drops a block the ball has rolled through: it turns solid behind it."""
        self.flat(2, coins=False)
        drop = self.rect("Mechanisms", "ItemDropSwitch", self.x + 0.5, self.h + 1.1, 1, 1, "Drop block")
        self.rect("Mechanisms", "SwitchBase", self.x + 4, self.h + 1, 2, 2, "Drop zone",
                  props=[prop("SwitchBase.timeDelay", "float", 0)] + targets("SwitchBase", [drop]))
        self.flat(6, coins=False)

    def plate_signals(self):
        sigs = [self.rect("Mechanisms", "MoveObject", self.x + 1.5 + i, self.h + 5.5, 0.5, 1, "Signal")
                for i in range(3)]
        self.point("Mechanisms", "SwitchCS", self.x + 2.5, self.h, "Signal plate",
                   props=[prop("SwitchCS.timeDelay", "float", 0.5)] + targets("SwitchCS", sigs))
        self.flat(6, coins=False)

    # --- movers, locks and yard pieces (Factory 06-10) ---
    def set_props(self, ref, props):
        """Properties of an object made before the objects they name."""
        for objs in self.layers.values():
            for o in objs:
                if o["id"] == ref:
                    o["properties"] = [dict(p) for p in props]

    def carrier_dip(self, w=9):
        """A carrier over a dip with a floor: missed, the ball rolls through and hops out."""
        self.flat(2, coins=False)
        x0 = self.x
        end = self.point("Mechanisms", "EndPoint", x0 + w - 1.55, self.h - 0.25, "Carrier end")
        self.point("Mechanisms", "MakeBallParent", x0 + 1.55, self.h - 0.25, "First carrier",
                   props=[prop("AutoMove.endPoint", "object", end), prop("AutoMove.speed", "float", 2)])
        self.coins([x0 + w / 2 - 1, x0 + w / 2 + 1], self.h + 0.9)
        top = self.h
        self.step(-1.6)
        self.flat(w, coins=False)
        self.step(1.6)
        self.h = top
        self.flat(3, coins=False)

    def lift_bridge(self, w=7.5, drop=4.0):
        """A lift hanging over a pit too wide to jump: the plate lowers it level with the floor,
        and it stays there (it only stops when the plate is left, it never goes back)."""
        self.flat(3, coins=False)
        x0 = self.x
        bottom = self.point("Mechanisms", "EndPoint", x0 + w / 2, self.h - 0.05, "Lift bottom")
        lift = self.point("Mechanisms", "ElevatorCS", x0 + w / 2, self.h + drop - 0.05, "Bridge lift",
                          props=[prop("ElevatorCS.endPoint", "object", bottom), prop("ElevatorCS.speed", "float", 3),
                                 prop("ElevatorCS.CanBack", "bool", False)])
        self.point("Mechanisms", "SwitchCS", x0 - 1, self.h, "Lift plate", props=targets("SwitchCS", [lift]))
        self.coins([x0 - 0.5, x0 + w + 0.5], self.h + 0.9)
        self.gap(w, coins=False)
        self.flat(3, coins=False)

    def bombs(self, span=9, n=1):
        self.flat(2, coins=False)
        self.rect("Zones", "Bound", self.x, self.h + 1, 0.5, 2, "Patrol stop", template=False)
        for i in range(n):
            self.point("Actors", "Bomb", self.x + span * (i + 1) / (n + 1), self.h + 0.5, "Bomb")
        self.coin(self.x + span / 2, self.h + 3.2)
        self.rect("Zones", "Bound", self.x + span, self.h + 1, 0.5, 2, "Patrol stop", template=False)
        self.flat(span + 3, coins=False)

    def combo_lock(self):
        """A lock of two plates: the laser under the roof is out while neither is pressed, and only a
        call puts it out, so the ball must cross a plate first."""
        self.flat(2, coins=False)
        x0 = self.x
        self.block(x0 + 9.5, x0 + 13.5, self.h + 2.6, self.h + 4, "Lock roof")
        wall = self.rect("Mechanisms", "LaserItem", x0 + 10.5, self.h + 2.35, 0.5, 0.5, "Lock laser", rotation=180)
        combo = self.point("Mechanisms", "ComboSwitch", x0 + 4.5, self.h, "Lock")
        slide = self.point("Mechanisms", "SwitchCS", x0 + 1, self.h, "First lock plate", props=targets("SwitchCS", [combo]))
        plate = self.point("Mechanisms", "SwitchCS", x0 + 7, self.h, "Lock plate", props=targets("SwitchCS", [combo]))
        self.set_props(combo, [
            {"name": "ComboSwitch.lstSwitchCode[0]", "type": "class", "propertytype": "SwitchCode",
             "value": {"switchBase": slide, "status": False}},
            {"name": "ComboSwitch.lstSwitchCode[1]", "type": "class", "propertytype": "SwitchCode",
             "value": {"switchBase": plate, "status": False}},
            prop("ComboSwitch.lstObj[0]", "object", wall)])
        self.flat(14, coins=False)

    def car_trench(self, w=8):
        """A plate calls the car along a trench; rolling off the plate it drives back with the ball."""
        self.flat(3, coins=False)
        x0 = self.x
        car = self.point("Mechanisms", "CarSwitch", x0 + w - 1.1, self.h - 0.7, "Car",
                         props=[vec("MoveVelocity.direction", -1, 0), prop("MoveVelocity.speed", "float", 2.5)])
        self.point("Mechanisms", "SwitchCS", x0 - 1.6, self.h, "Car plate", props=targets("SwitchCS", [car]))
        top = self.h
        self.step(-0.7)
        self.flat(w, coins=False)
        self.step(0.7)
        self.h = top
        self.flat(3, coins=False)

    def car_ledge(self, up=3.0):
        """A plate sends a car to its stopper under a wall too high to jump: its roof is the step."""
        self.flat(2, coins=False)
        x0 = self.x
        car = self.point("Mechanisms", "CarNormal", x0 + 3.5, self.h, "Yard car")
        self.point("Mechanisms", "SwitchCS", x0 + 0.5, self.h, "Car plate", props=targets("SwitchCS", [car]))
        self.point("Mechanisms", "StopCar", x0 + 9.6, self.h, "Car stopper")
        self.flat(10, coins=False)
        self.step(up)
        self.coins([self.x + 1, self.x + 2], self.h + 0.9)
        self.flat(5, coins=False)

    def swivels(self):
        """A plate sets a swivel turning and swings another over a stretch of floor."""
        self.flat(2, coins=False)
        x0 = self.x
        wood = self.point("Mechanisms", "WoodSwivel", x0 + 5, self.h + 5, "Wood swivel")
        wool = self.point("Mechanisms", "WoolSwivel2", x0 + 10, self.h + 4, "Wool swivel")
        self.point("Mechanisms", "SwitchCS", x0 + 1, self.h, "Swivel plate", props=targets("SwitchCS", [wood, wool]))
        self.coins([x0 + 5, x0 + 10], self.h + 0.9)
        self.flat(14, coins=False)

    def rope_car(self):
        self.flat(2, coins=False)
        x0 = self.x
        rope = self.point("Mechanisms", "CarRope", x0 + 3.5, self.h + 0.08, "Rope car")
        self.point("Mechanisms", "SwitchCS", x0, self.h, "Rope plate", props=targets("SwitchCS", [rope]))
        self.flat(8, coins=False)

    def basin(self, w=8, crates=1, boat=False):
        """A basin of water in the floor, a crate (and a boat) floating in it."""
        self.flat(2, coins=False)
        x0 = self.x
        floor = self.h - 2.5
        self.rect("Zones", "Water", x0 + w / 2, (floor + self.h - 0.2) / 2, w, self.h - 0.2 - floor, "Basin",
                  template=False)
        for i in range(crates):
            self.point("Mechanisms", "BoxWater", x0 + 1.5 + i * 2, self.h + 1, "Crate")
        if boat:
            self.point("Mechanisms", "BoatCS", x0 + w - 3, self.h + 0.5, "Boat")
        self.coins([x0 - 0.5, x0 + w + 0.5], self.h + 0.9)
        top = self.h
        self.step(floor - top)
        self.flat(w - 3, coins=False)
        self.slope(3, top - floor)  # a ramp out of the water
        self.h = top
        self.flat(3, coins=False)

    def cage_secret(self):
        """A cage on a ledge above the route with a coin in it."""
        self.flat(2, coins=False)
        self.step(1.2)
        self.flat(3, coins=False)
        self.step(-1.2)
        self.block(self.x + 1, self.x + 6, self.h + 3.2, self.h + 3.6, "Cage ledge")
        self.point("Mechanisms", "CageCS", self.x + 4, self.h + 4.4, "Cage")
        self.coin(self.x + 4, self.h + 4.4)
        self.coins([self.x + 1.5, self.x + 2.5], self.h + 4.5)
        self.flat(8, coins=False)

    def high_secret(self, n=4):
        """A ledge above the route with a row of coins on it, reached from a bump."""
        self.flat(2, coins=False)
        self.step(1.2)
        self.flat(3, coins=False)
        self.step(-1.2)
        self.block(self.x + 1, self.x + 6, self.h + 3.2, self.h + 3.6, "Secret ledge")
        self.coins([self.x + 1.5 + i for i in range(n)], self.h + 4.5)
        self.flat(8, coins=False)

    # --- the file ---
    def write(self, tail=8):
        self.flat(tail, coins=False)
        gate_x = self.x - 3
        self.point("Actors", "Gate", gate_x, self.h + 1.5, "Gate", template=False,
                   props=[prop("FigureRenderer.initialSkin", "string", "Factory")] if self.theme == "Factory" else ())
        self.point("Actors", "Ball", 2, G + 0.5, "Ball", template=False)
        for i, run in enumerate(self.runs):
            pts = [run[0]] + run[1:]
            x0, x1 = run[0][0], run[-1][0]
            self.polygon("Ground %d" % (i + 1), pts + [(x1, 0), (x0, 0)])
        width = self.x
        ox, oy = self.px(-8, -0.5)
        self.add("Zones", {"name": "Fall zone", "type": "OutOfBounds", "x": ox, "y": oy,
                           "width": (width + 16) * 64, "height": 128})
        layers = []
        for i, (name, objs) in enumerate(self.layers.items()):
            layers.append({"draworder": "topdown", "id": i + 1, "name": name, "objects": objs, "opacity": 1,
                           "type": "objectgroup", "visible": True, "x": 0, "y": 0})
        m = {"compressionlevel": -1, "height": H, "width": int(math.ceil(width)), "infinite": False,
             "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 64,
             "tilewidth": 64, "type": "map", "version": "1.10", "nextlayerid": len(layers) + 1,
             "nextobjectid": self.oid, "tilesets": [],
             "properties": [prop("levelMap", "int", self.index), prop("theme", "string", self.theme),
                            prop("worldOrigin", "string", "BottomLeft")],
             "layers": layers}
        folder = os.path.join(HERE, self.theme.lower())
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "%02d.tmj" % self.index), "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")
        print("%s %02d %-18s width %5.1f objects %d" % (self.theme, self.index, self.name, width, self.oid - 1))


LEVELS = {}


def level(theme, index, name):
    def wrap(fn):
        LEVELS[(theme, index)] = (name, fn)
        return fn
    return wrap


# ---------------------------------------------------------------- GrassField 06-10
@level("GrassField", 6, "Planks")
def grass06(L):
    # Planks that give way: first over a dip with a floor (nothing to lose), then over a gap.
    L.flat(8)
    L.planks(2, floor=G - 1.2)
    L.flat(6)
    L.step(1.0)
    L.flat(6)
    L.checkpoint()
    L.flat(4, coins=False)
    L.planks(2)
    L.flat(5)
    L.high_secret()
    L.heart(L.x - 4, L.h + 1.2)
    L.flat(4)
    L.step(-1.0)
    L.checkpoint()
    L.flat(8)
    L.planks(2)
    L.gap(2.5)
    L.flat(6)


@level("GrassField", 7, "Bounce pads")
def grass07(L):
    # Bounce pads: one sunk in the floor before a ledge, then pads that climb, then planks.
    L.flat(8)
    L.mushroom_ledge(up=3.0)
    L.flat(4)
    L.checkpoint()
    L.flat(3, coins=False)
    L.gap(3)
    L.flat(4)
    L.step(-3.0)
    L.flat(6)
    L.mushroom_ledge(up=3.5, secret=True)
    L.checkpoint()
    L.planks(2)
    L.flat(4)
    L.slope(6, -3.5)
    L.flat(6)
    L.heart(L.x - 3, L.h + 1.2)
    L.mushroom_ledge(up=2.5)
    L.gap(3)
    L.flat(6)


@level("GrassField", 8, "Spikes and saws")
def grass08(L):
    # Spikes to hop, first alone with a checkpoint before them; standing saws; a rail saw in
    # a pit; planks over a pit of saws.
    L.flat(8)
    L.checkpoint()
    L.spikes(1, lead=4)
    L.flat(6)
    L.spikes(2, lead=2)
    L.step(1.0)
    L.flat(6)
    L.checkpoint()
    L.saw_floor(2, spacing=5)
    L.flat(4)
    L.high_secret(3)
    L.checkpoint()
    L.saw_pit()
    L.flat(6)
    L.heart(L.x - 3, L.h + 1.2)
    L.planks(2, floor=G - 1.0 - 1.0, saws=True)
    L.flat(4)
    L.spikes(2, lead=2)
    L.flat(4)


@level("GrassField", 9, "Walkers")
def grass09(L):
    # Walkers patrolling between stops: one on the flat, one past a step, a chaser; then spikes.
    L.flat(8)
    L.walker(8)
    L.flat(4)
    L.checkpoint()
    L.step(1.0)
    L.flat(4)
    L.walker(10)
    L.gap(2.5)
    L.flat(6)
    L.checkpoint()
    L.walker(10, chaser=True)
    L.high_secret(4)
    L.spikes(2, lead=3)
    L.heart(L.x - 3, L.h + 1.2)
    L.flat(4)
    L.step(-1.0)
    L.checkpoint()
    L.walker(8)
    L.mushroom_ledge(up=2.5)
    L.flat(4)


@level("GrassField", 10, "Switches")
def grass10(L):
    # A plate that lowers signals overhead, a zone that drops a block behind the ball, then
    # both among planks, pads and walkers.
    L.flat(8)
    L.plate_signals()
    L.flat(4)
    L.checkpoint()
    L.plate_drop()
    L.flat(4)
    L.planks(2)
    L.flat(4)
    L.checkpoint()
    L.walker(8)
    L.plate_signals()
    L.high_secret(4)
    L.mushroom_ledge(up=3.0)
    L.heart(L.x - 3, L.h + 1.2)
    L.checkpoint()
    L.saw_floor(1)
    L.plate_drop()
    L.gap(3)
    L.flat(6)


# ---------------------------------------------------------------- Factory 00-10
@level("Factory", 0, "Launchers")
def factory00(L):
    # The first Factory floor: launchers up walls, then down steps and gaps.
    L.flat(8)
    L.launcher_wall(3.0)
    L.flat(4)
    L.step(-3.0)
    L.checkpoint()
    L.flat(6)
    L.gap(2.5)
    L.flat(4)
    L.launcher_wall(4.0)
    L.high_secret(4)
    L.heart(L.x - 3, L.h + 1.2)
    L.checkpoint()
    L.gap(3)
    L.flat(4)
    L.step(-4.0)
    L.flat(6)


@level("Factory", 1, "Crumbling blocks")
def factory01(L):
    # Blocks that drop soon after the ball touches them: keep rolling.
    L.flat(8)
    L.drop_blocks(2)
    L.flat(4)
    L.checkpoint()
    L.drop_blocks(3)
    L.step(1.0)
    L.flat(4)
    L.launcher_wall(3.0)
    L.checkpoint()
    L.high_secret(4)
    L.drop_blocks(3)
    L.heart(L.x - 2, L.h + 1.2)
    L.gap(2.5)
    L.flat(4)
    L.step(-4.0)
    L.drop_blocks(3)
    L.flat(4)


@level("Factory", 2, "Presses")
def factory02(L):
    # Presses under low roofs: wait for the head to rise, then pass.
    L.flat(8)
    L.checkpoint()
    L.press(1.2)
    L.flat(6)
    L.drop_blocks(2)
    L.checkpoint()
    L.press(1.0)
    L.press(1.4)
    L.high_secret(4)
    L.launcher_wall(3.0)
    L.checkpoint()
    L.press(1.2)
    L.drop_blocks(3)
    L.flat(4)


@level("Factory", 3, "Lasers")
def factory03(L):
    # A laser across a pit below the jump, a laser under a low roof to roll under, then mixed.
    L.flat(8)
    L.checkpoint()
    L.pit_laser()
    L.flat(6)
    L.roof_laser(6)
    L.flat(4)
    L.checkpoint()
    L.drop_blocks(3)
    L.pit_laser()
    L.high_secret(4)
    L.checkpoint()
    L.press(1.2)
    L.roof_laser(7)
    L.heart(L.x - 2, L.h + 1.2)
    L.launcher_wall(3.0)
    L.flat(4)


@level("Factory", 4, "Guns")
def factory04(L):
    # A gun in the roof firing at the floor, a gun on a post firing along it; then both.
    L.flat(8)
    L.checkpoint()
    L.gun_roof()
    L.flat(4)
    L.checkpoint()
    L.gun_post(10)
    L.drop_blocks(3)
    L.high_secret(4)
    L.checkpoint()
    L.gun_roof()
    L.roof_laser(6)
    L.heart(L.x - 2, L.h + 1.2)
    L.gun_post(9)
    L.flat(4)


@level("Factory", 5, "Saw works")
def factory05(L):
    # A turning arm of saws overhead, a sliding shaft, rail saws in pits and floor saws.
    L.flat(8)
    L.checkpoint()
    L.saw_floor(1)
    L.saw_pit()
    L.flat(4)
    L.checkpoint()
    L.shaft(8)
    L.saw_arm()
    L.checkpoint()
    L.high_secret(4)
    L.press(1.2)
    L.saw_pit(1.2)
    L.heart(L.x - 2, L.h + 1.2)
    L.balloon()
    L.flat(4)



@level("Factory", 6, "Carriers")
def factory06(L):
    # Things that carry the ball: a carrier over a dip with a floor first, then carriers and a
    # shuttle over open pits, each with a checkpoint before it.
    L.flat(8)
    L.carrier_dip(9)
    L.flat(4)
    L.checkpoint()
    L.carrier(7)
    L.flat(4)
    L.high_secret(4)
    L.checkpoint()
    L.carrier(7)
    L.flat(4)
    L.step(1.0)
    L.flat(4)
    L.heart(L.x - 2, L.h + 1.2)
    L.checkpoint()
    L.carrier_dip(9)
    L.drop_blocks(2)
    L.flat(4)


@level("Factory", 7, "Lifts")
def factory07(L):
    # Up and over: a platform drifting over a dip at the start, a lift that cycles by itself up a
    # wall, then crumbling blocks off the top.
    L.flat(2.5, coins=False)
    L.point("Mechanisms", "AutoMovePosition", L.x - 0.5, L.h - 1.25, "Drift",
            props=[prop("AutoMovePosition.speed", "float", 1.0), prop("SpriteRenderer.orderInLayer", "int", 8)])
    top = L.h
    L.step(-2.0)
    L.coins([L.x + 2, L.x + 4, L.x + 6], top + 0.4)
    L.flat(8, coins=False)
    L.step(2.0)
    L.flat(6)
    L.checkpoint()
    L.flat(4)
    L.high_secret(3)
    L.checkpoint()
    L.elevator_up(3.5)
    L.flat(4)
    L.heart(L.x - 2, L.h + 1.2)
    L.checkpoint()
    L.drop_blocks(2)
    L.flat(3)
    L.step(-3.5)
    L.flat(6)


@level("Factory", 8, "Bombs and the sweeping laser")
def factory08(L):
    # A bomb alone on the flat after a checkpoint, a hall with a laser turning in its roof,
    # then two bombs, a press and a carrier.
    L.flat(8)
    L.checkpoint()
    L.bombs(10, 1)
    L.flat(4)
    L.checkpoint()
    L.sweep_hall()
    L.flat(3)
    L.high_secret(4)
    L.checkpoint()
    L.bombs(12, 2)
    L.press(1.2)
    L.heart(L.x - 2, L.h + 1.2)
    L.carrier(7)
    L.flat(4)


@level("Factory", 9, "Locks")
def factory09(L):
    # Switches the ball works by rolling: a car called along a trench, a lock of two plates that
    # puts out a laser, then crumbling blocks.
    L.flat(8)
    L.checkpoint()
    L.car_trench(8)
    L.flat(4)
    L.checkpoint()
    L.high_secret(4)
    L.combo_lock()
    L.flat(4)
    L.heart(L.x - 2, L.h + 1.2)
    L.checkpoint()
    L.drop_blocks(3)
    L.flat(4)


@level("Factory", 10, "The yard")
def factory10(L):
    # The yard: a car to drive under a wall and climb, swivels, a rope car, a basin with crates
    # and a boat, a caged coin, and the carriers once more.
    L.flat(8)
    L.checkpoint()
    L.car_ledge(3.0)
    L.flat(3)
    L.step(-3.0)
    L.swivels()
    L.checkpoint()
    L.basin(8, crates=2, boat=False)
    L.flat(3)
    L.cage_secret()
    L.rope_car()
    L.heart(L.x - 2, L.h + 1.2)
    L.checkpoint()
    L.basin(10, crates=1, boat=True)
    L.flat(4)

if __name__ == "__main__":
    import sys
    only = sys.argv[1:]  # e.g. factory/03
    for (theme, index), (name, fn) in sorted(LEVELS.items()):
        key = "%s/%02d" % (theme.lower(), index)
        if only and key not in only:
            continue
        L = Level(theme, index, name)
        fn(L)
        L.write()
