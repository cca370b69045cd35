#!/usr/bin/env python3
"""Writes the reward pages' templates (data/templates/ui/home/): the reward page, the ball
pop-up, the lucky spin, the daily reward and the shop. Layout in canvas units (1080 high, at
least 1440 wide); art from data/art/ui/{rewards,spin,daily,shop}/. Run from the repository root:
    python3 tools/ui/reward_pages.py
"""
import copy
import json
import math
import os

OUT = "data/templates/ui/home"
INK = "#2B2340FF"
WHITE = "#FFFFFFFF"
SHADE = "#1A1030A6"
_ids = set()


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def stretch(inset=0):
    return rt((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def image(sprite=None, color=None, sliced=None, raycast=False, aspect=False, **extra):
    f = {}
    if sprite:
        f["sprite"] = sprite
    if color:
        f["color"] = color
    f["raycastTarget"] = raycast
    if sliced:
        f.update({"type": "Sliced", "sliceBorder": sliced, "borderScale": 1.0})
    if aspect:
        f["preserveAspect"] = True
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(content, size, color=WHITE, align="MiddleCenter", term=None, wrap=False, min_size=18, rich=None):
    f = {"text": content, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
         "bestFit": True, "minFontSize": min_size}
    comps = [{"type": "Text", "fields": f}]
    if term:
        comps.append({"type": "Localize", "fields": {"term": term}})
    return comps


def node(name, comps, children=None, id=None, active=None, rotation=None, scale=None):
    n = {}
    if id:
        assert id not in _ids, id
        _ids.add(id)
        n["id"] = id
    n["name"] = name
    if active is not None:
        n["active"] = active
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = [scale, scale]
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def ref(id, component=None):
    r = {"ref": id}
    if component:
        r["component"] = component
    return r


def button(name, id, colour, amin, pos, size, children, sound="OnClick", pressed_scale=0.95):
    return node(name, [rt(amin, None, pos, size),
                       image(f"art/ui/button_{colour}.svg", raycast=True, sliced=36),
                       {"type": "Button", "fields": {"pressedSprite": f"art/ui/button_{colour}_pressed.svg",
                                                     "pressedScale": pressed_scale}},
                       {"type": "AudioButton", "fields": {"soundType": sound}}], children, id=id)


def icon(sprite, pos, size, name="Icon", id=None, amin=(0.5, 0.5)):
    return node(name, [rt(amin, None, pos, (size, size)), image(sprite, aspect=True)], id=id)


def label(name, content, pos, size, font, term=None, color=WHITE, id=None, align="MiddleCenter", wrap=False,
          amin=(0.5, 0.5), amax=None):
    return node(name, [rt(amin, amax, pos, size)] + text(content, font, color, align, term, wrap), id=id)


def ribbon(term, pos, width=640, height=160, amin=(0.5, 1)):
    return node("Title", [rt(amin, None, pos, (width, height))], [
        node("Ribbon", [rt((0, 0), (1, 1), (0, 0), (0, 0)), image("art/ui/panel_header.svg")]),
        label("Caption", term, (0, 14), (width * 0.7, height * 0.6), 60, term=term)])


def close_button(name, id, pos=(-70, -70), amin=(1, 1)):
    return button(name, id, "red", amin, pos, (112, 112), [icon("art/ui/icons/close.svg", (0, 6), 64)])


def page_root(name, page_type, page_fields, children, panel_id, dim_id, extra=None, active=True, id=None):
    comps = [stretch(), {"type": page_type, "fields": page_fields},
             {"type": "PageAnim", "fields": {"panel": ref(panel_id, "Transform"),
                                             **({"dimmer": ref(dim_id, "Image")} if dim_id else {})}}]
    comps += extra or []
    return node(name, comps, children, id=id, active=active)


def write(name, root):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump({"root": root}, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- the reward page ----------------------------------------------------------------------

def item_show(prefix, id, icon_box, amount_box, font, amount_color=WHITE):
    """An ItemStackShow with its icon, ball figure and amount, laid out in its parent."""
    return node(prefix, [stretch(), {"type": "ItemStackShow", "fields": {
        "icon": ref(id + "I", "Image"), "txtAmount": ref(id + "T", "Text"), "addBefor": "x",
        "ballFigure": ref(id + "B", "UiFigure")}}], [
        node("Icon", [rt(*icon_box), image("art/ui/icons/coin.svg", aspect=True)], id=id + "I"),
        node("Ball", [rt(*icon_box), {"type": "UiFigure", "fields": {
            "figure": "anim/ball.json", "animationName": "Idle_Home", "loop": True, "scale": 100}}],
            id=id + "B", active=False),
        node("Amount", [rt(*amount_box)] + text("x0", font, amount_color), id=id + "T")], id=id)


def reward_page():
    slots = []
    for k in range(10):
        sid = f"slot{k}"
        slots.append(node(f"Slot {k}", [rt((0, 1), None, (0, 0), (120, 120)), image("art/ui/cell.svg", sliced=30),
                                         {"type": "ItemEffect", "fields": {
                                             "skeletonGraphic": ref(sid + "P", "UiFigure"), "anim_Open": "Open",
                                             "itemShow": ref(sid + "S", "ItemStackShow"), "presentScale": 0.42}}], [
            node("Present", [rt((0.5, 0.12), None, (0, 0), (10, 10)), {"type": "UiFigure", "fields": {
                "figure": "anim/present.json", "animationName": "Close", "loop": True, "scale": 80}}],
                id=sid + "P"),
            item_show("Reward", sid + "S", ((0.14, 0.3), (0.86, 0.94), (0, 0), (0, 0)),
                      ((0, 0.04), (1, 0.3), (0, 0), (0, 0)), 44, INK)], id=sid, active=False))
    one = node("One reward", [stretch()], [
        node("Glow", [rt((0.5, 0.5), None, (0, 60), (400, 400)), image("art/present/rays.svg", color="#FFFFFFB0")]),
        item_show("Reward", "oneS", ((0.5, 0.5), None, (0, 70), (220, 220)),
                  ((0.5, 0.5), None, (0, -110), (420, 90)), 76, INK)], id="one")
    grid = node("Grid", [rt((0.5, 0.5), None, (0, 30), (780, 300)),
                         {"type": "GridLayoutGroup", "fields": {"cellSize": [120, 120], "spacing": [45, 60]}}],
                slots, id="grid", active=False)
    claim_ads = button("Reward claim x2", "claimAds", "blue", (0.5, 0.5), (-210, -250), (400, 130), [
        icon("art/ui/icons/video.svg", (-130, 6), 80),
        label("Label", "claim x2", (40, 4), (250, 80), 50, term="claim x2")])
    border = node("Border", [rt((0.5, 0.5), None, (-210, -250), (440, 166)),
                             image("art/ui/rewards/border.svg", type="Filled", fillMethod="Radial360",
                                   fillOrigin=1, fillAmount=1.0, fillClockwise=True)], id="border")
    no_thanks = button("Reward no thanks", "noThanks", "grey", (0.5, 0.5), (250, -250), (320, 110), [
        label("Label", "no thanks", (0, 4), (280, 70), 44, term="no thanks", color=INK)])
    claim = button("Reward claim", "claim", "green", (0.5, 0.5), (0, -250), (420, 130), [
        icon("art/ui/icons/tick.svg", (-130, 4), 80),
        label("Label", "claim", (40, 4), (260, 80), 54, term="claim")], sound="OnClaim")
    style = node("btnStyle", [rt((0.5, 0.5), None, (0, 0), (0, 0)),
                              {"type": "DisplayObjects", "fields": {"lstObj": [ref("ofr"), ref("clm")]}}], [
        node("Video offer", [stretch()], [border, claim_ads, no_thanks], id="ofr", active=False),
        node("Plain claim", [stretch()], [claim], id="clm", active=False)], id="btnStyle")
    display = node("objDisplayStyle", [stretch(),
                                       {"type": "DisplayObjects", "fields": {"lstObj": [ref("one"), ref("grid")]}}],
                   [one, grid], id="display")
    panel = node("Reward panel", [rt((0.5, 0.5), None, (0, 60), (1100, 740)), image("art/ui/panel.svg", sliced=48)],
                 [ribbon("reward", (0, -30)), display, style], id="rpanel")
    fields = {"objDisplayStyle": ref("display", "DisplayObjects"), "showOneItem": ref("oneS", "ItemStackShow"),
              "lstItemEffect": [ref(f"slot{k}", "ItemEffect") for k in range(10)],
              "btn_NoThanks": ref("noThanks", "Button"), "btn_ClaimAds": ref("claimAds", "Button"),
              "btn_Claim": ref("claim", "Button"), "borderCountDown": ref("border", "Image"),
              "time_RenderReward": 0.5, "btnStyle": ref("btnStyle", "DisplayObjects"),
              "gridlayout": ref("grid", "GridLayoutGroup")}
    root = page_root("RewardPage", "RewardPage", fields, [
        node("Dim", [stretch(), image(color=SHADE, raycast=True)], id="rdim"),
        node("Reward safe area", [stretch(), {"type": "SafeArea"}], [panel])], "rpanel", "rdim", active=False)
    write("RewardPage.json", root)


def reward_ball():
    panel = node("Ball panel", [rt((0.5, 0.5), None, (0, 60), (860, 740)), image("art/ui/panel.svg", sliced=48)], [
        ribbon("new ball", (0, -30)),
        node("Glow", [rt((0.5, 0.5), None, (0, 90), (420, 420)), image("art/present/rays.svg", color="#FFE680C0")]),
        node("Ball", [rt((0.5, 0.5), None, (0, 90), (10, 10)), {"type": "UiFigure", "fields": {
            "figure": "anim/ball.json", "animationName": "Win", "loop": True, "scale": 220}}], id="bfig"),
        node("Description", [rt((0.5, 0.5), None, (0, -140), (760, 110))] +
             text("", 44, INK, wrap=True), id="bdesc"),
        button("Ball claim", "bclaim", "green", (0.5, 0.5), (0, -265), (420, 130), [
            icon("art/ui/icons/tick.svg", (-130, 4), 80),
            label("Label", "claim", (40, 4), (260, 80), 54, term="claim")], sound="OnClaim")], id="bpanel")
    root = page_root("RewardBall", "RewardBall", {"animBall": ref("bfig", "UiFigure"),
                                                   "txt_Description": ref("bdesc", "Text"),
                                                   "btn_Claim": ref("bclaim", "Button")}, [
        node("Dim", [stretch(), image(color=SHADE, raycast=True)], id="bdim"),
        node("Ball safe area", [stretch(), {"type": "SafeArea"}], [panel])], "bpanel", "bdim", active=False)
    write("RewardBall.json", root)


# ---- the lucky spin -----------------------------------------------------------------------

def spin_page():
    slots = []
    for i in range(8):
        a = 90 - 45 * i  # slot i sits 45 degrees clockwise of slot i - 1; slot 0 at the top
        x, y = 165 * math.cos(math.radians(a)), 165 * math.sin(math.radians(a))
        sid = f"ws{i}"
        slots.append(node(f"Slot {i}", [rt((0.5, 0.5), None, (round(x, 1), round(y, 1)), (110, 130)),
                                         {"type": "WheelSlot", "fields": {
                                             "itemShow": ref(sid + "S", "ItemStackShow"), "percentRandom": 12.5}}],
                          [item_show("Reward", sid + "S", ((0.5, 1), None, (0, -38), (76, 76)),
                                     ((0.5, 0), None, (0, 34), (110, 46)), 34, INK)],
                          id=sid, rotation=a - 90))
    lights = node("Lights", [rt((0.5, 0.5), None, (0, 0), (580, 580)),
                             {"type": "DisplayObjects", "fields": {"lstObj": [ref("la"), ref("lb"), ref("lall")]}},
                             {"type": "ControllerAnimWheel", "fields": {
                                 "lights": ref("lights", "DisplayObjects"),
                                 "lstAnim": [{"status": 0, "time": 0.35}, {"status": 1, "time": 0.35},
                                             {"status": 0, "time": 0.35}, {"status": 1, "time": 0.35},
                                             {"status": 2, "time": 0.25}, {"status": 1, "time": 0.25},
                                             {"status": 2, "time": 0.25}]}}], [
        node("Even", [stretch(), image("art/ui/spin/lights_a.svg")], id="la"),
        node("Odd", [stretch(), image("art/ui/spin/lights_b.svg")], id="lb", active=False),
        node("All", [stretch(), image("art/ui/spin/lights_all.svg")], id="lall", active=False)], id="lights")
    wheel_group = node("Wheel group", [rt((0.5, 0.5), None, (-270, -40), (580, 580)),
                                       {"type": "WheelController", "fields": {
                                           "wheel": ref("wheel", "Transform"),
                                           "lstWheelSlot": [ref(f"ws{i}", "WheelSlot") for i in range(8)],
                                           "imgLight": ref("flash", "Image"),
                                           "soundWheel": ref("wsnd", "AudioSource"),
                                           "soundWin": ref("wwin", "AudioSource")}}], [
        lights,
        node("Wheel", [rt((0.5, 0.5), None, (0, 0), (516, 516)), image("art/ui/spin/wheel.svg")], slots, id="wheel"),
        node("Flash", [rt((0.5, 0.5), None, (0, 0), (580, 580)), image("art/ui/spin/flash.svg", color="#5BD15B00")],
             id="flash"),
        node("Pointer", [rt((0.5, 0.5), None, (0, 266), (80, 100)), image("art/ui/spin/pointer.svg")]),
        node("Wheel sound", [{"type": "AudioSource", "fields": {"clip": "spin_loop", "loop": True, "volume": 0.8}}],
             id="wsnd"),
        node("Win sound", [{"type": "AudioSource", "fields": {"clip": "spin_win"}}], id="wwin")], id="wgroup")
    free = node("btn_SpineFree", [rt((0.5, 0.5), None, (390, 150), (430, 150)), {"type": "InputBlocker"},
                                  {"type": "Button", "fields": {"pressedScale": 0.95}},
                                  {"type": "AudioButton", "fields": {"soundType": "OnClick"}}], [
        node("objDisplayBtn_Free", [stretch(), {"type": "DisplayObjects",
                                                "fields": {"lstObj": [ref("face0"), ref("face1")]}}], [
            node("Free face", [stretch(), image("art/ui/button_green.svg", sliced=36)], [
                icon("art/ui/icons/spin.svg", (-140, 6), 88),
                label("Label", "free", (46, 6), (270, 90), 62, term="free")], id="face0"),
            node("Coin face", [stretch(), image("art/ui/button_orange.svg", sliced=36)], [
                icon("art/ui/icons/spin.svg", (-150, 6), 76),
                node("Label", [rt((0.5, 0.5), None, (40, 4), (300, 130))] +
                     text("", 38, WHITE, wrap=True), id="freeTxt")], id="face1", active=False)], id="faces")],
        id="btnFree")
    ads = button("btn_SpineAds", "btnAds", "blue", (0.5, 0.5), (390, -20), (430, 150), [
        icon("art/ui/icons/video.svg", (-140, 6), 88),
        label("Label", "spin", (46, 6), (270, 90), 62, term="spin")])
    ten = button("btn_SpineCoin", "btnTen", "orange", (0.5, 0.5), (390, -190), (430, 150), [
        icon("art/ui/icons/gift.svg", (-150, 6), 84),
        label("Label", "spin x10", (40, 28), (290, 64), 48, term="spin x10"),
        label("Price", "2500 <sprite=\"coin\" name=\"coin\">", (40, -32), (290, 56), 40)])
    panel = node("Spin panel", [rt((0.5, 0.5), None, (0, 70), (1300, 800)), image("art/ui/panel.svg", sliced=48)], [
        ribbon("lucky spin", (0, -30), 600), wheel_group, free, ads, ten,
        close_button("Spin close", "spinClose", (-40, -40))], id="spanel")
    root = page_root("SpinPage", "SpinPage", {
        "btn_Close": ref("spinClose", "Button"), "btn_SpineCoin": ref("btnTen", "Button"),
        "btn_SpineFree": ref("btnFree", "Button"), "btn_SpineAds": ref("btnAds", "Button"),
        "objDisplayBtn_Free": ref("faces", "DisplayObjects"), "countDownt": ref("spinPageRoot", "CountDownt"),
        "wheelCtrl": ref("wgroup", "WheelController"), "txt_Btn_Free": ref("freeTxt", "Text")}, [
        node("Dim", [stretch(), image(color=SHADE, raycast=True)], id="sdim"),
        node("Spin safe area", [stretch(), {"type": "SafeArea"}], [panel])], "spanel", "sdim",
        extra=[{"type": "CountDownt"}], id="spinPageRoot")
    write("SpinPage.json", root)


# ---- full-screen pages: the daily reward and the shop ----------------------------------------

def home_parts():
    with open(os.path.join(OUT, "HomeCanvas.json")) as f:
        doc = json.load(f)

    def find(o, name):
        if o.get("name") == name:
            return o
        for c in o.get("children", []):
            x = find(c, name)
            if x:
                return x
    return doc, find


def strip_ids(n):
    n = copy.deepcopy(n)

    def walk(o):
        o.pop("id", None)
        for c in o.get("children", []):
            walk(c)
    walk(n)
    return n


def counters(prefix):
    """Coin and heart counters like the home page's, which the flight lands on while it is hidden."""
    def counter(item, x, sprite, cid):
        return node(f"{item} counter", [rt((0, 1), None, (x, -70), (280, 80)), image("art/ui/counter.svg", sliced=30),
                                        {"type": "CollecItemTarget", "fields": {"soundType": "GetCoin"}},
                                        {"type": "ItemListen", "fields": {"txt_Amount": ref(cid + "T"),
                                                                          "icon": ref(cid + "I"), "IdItem": item}}], [
            node("Icon", [rt((0.5, 0.5), None, (-100, 0), (86, 86)), image(sprite, aspect=True)], id=cid + "I"),
            node("Amount", [rt((0.5, 0.5), None, (10, 2), (150, 60))] + text("0", 50), id=cid + "T")], id=cid)
    return [counter("Coin", 176, "art/ui/icons/coin.svg", prefix + "Coin"),
            counter("Heart", 492, "art/ui/icons/heart.svg", prefix + "Heart")]


def full_page(name, page_type, fields, prefix, title, content, close_id, centre=-100, height=844):
    """A page over the whole screen: the home backdrop, the counters, the close button and a panel
    (its centre and height in canvas units; the ribbon sits under the counters' row)."""
    doc, find = home_parts()
    backdrop = strip_ids(find(doc["root"], "Backdrop"))
    panel = node(f"{title} panel", [rt((0, 0), (1, 1), (0, centre), (-72, height - 1080)),
                                    image("art/ui/panel.svg", sliced=48)],
                 [ribbon(title, (0, -10), 520, 124)] + content, id=prefix + "panel")
    safe = node(f"{title.capitalize()} safe area", [stretch(), {"type": "SafeArea"}],
                counters(prefix) + [panel, close_button(f"{title} close", close_id, (-101, -84))], id=prefix + "safe")
    fields = dict(fields, posCoin=ref(prefix + "Coin", "RectTransform"), posHeart=ref(prefix + "Heart", "RectTransform"))
    return page_root(name, page_type, fields, [backdrop, node("Shade", [stretch(), image(color="#1A103040")]), safe],
                     prefix + "safe", None)


def daily_page():
    cells = []
    place = [(-420, 150, 250), (-140, 150, 250), (140, 150, 250), (420, 150, 250),
             (-420, -150, 250), (-140, -150, 250), (280, -150, 530)]
    for d, (x, y, w) in enumerate(place):
        cid = f"day{d}"
        cells.append(node(f"Day {d + 1}", [rt((0.5, 0.5), None, (x, y), (w, 280)), image("art/ui/daily/cell.svg", sliced=40),
                                            {"type": "DailyRewardShow", "fields": {
                                                "txtBanner": ref(cid + "B", "Text"), "Icon": ref(cid + "I", "Image"),
                                                "txtDescriptiton": ref(cid + "D", "Text"),
                                                "border": ref(cid + "F"), "dark_border": ref(cid + "K"),
                                                "claim": ref(cid + "C"), "day": d}}], [
            node("Banner", [rt((0, 1), (1, 1), (0, -34), (-24, 52))] + text("Day", 40), id=cid + "B"),
            node("Icon", [rt((0.5, 0.5), None, (0, 6), (120, 120)), image("art/ui/icons/gift.svg", aspect=True)],
                 id=cid + "I"),
            node("Description", [rt((0, 0), (1, 0), (0, 46), (-28, 60))] + text("", 36, INK), id=cid + "D"),
            node("Claimed frame", [stretch(), image("art/ui/daily/frame_claimed.svg", sliced=40)], id=cid + "K",
                 active=False),
            node("Today frame", [rt((0, 0), (1, 1), (0, 0), (16, 16)), image("art/ui/daily/frame_today.svg", sliced=40)],
                 id=cid + "F", active=False),
            icon("art/ui/icons/tick.svg", (0, 6), 110, name="Claimed mark", id=cid + "C")], id=cid))
    claim = button("Daily claim", "dclaim", "green", (0.5, 0), (0, 90), (440, 130), [
        icon("art/ui/icons/tick.svg", (-140, 4), 80),
        label("Label", "claim", (40, 4), (270, 80), 54, term="claim"),
        node("bgClaim", [stretch(), image("art/ui/button_grey.svg", sliced=36, color="#FFFFFFF2")], [
            label("Label", "come back tomorrow", (0, 4), (400, 80), 40, term="come back tomorrow", color=INK)],
            id="dbg", active=False)], sound="OnClaim")
    content = [node("Cells", [rt((0.5, 0.5), None, (0, 40), (1200, 620))], cells), claim]
    fields = {"btn_Close": ref("dclose", "Button"), "btn_Claim": ref("dclaim", "Button"),
              "lstDailyShow": [ref(f"day{d}", "DailyRewardShow") for d in range(7)], "bgClaim": ref("dbg")}
    write("DailyRewardPage.json", full_page("DailyRewardPage", "DailyRewardPage", fields, "d", "daily reward",
                                            content, "dclose"))


def shop_page():
    cards = []
    for k in range(6):
        x, y = (-420 + 420 * (k % 3)), (130 if k < 3 else -190)
        pid = f"pack{k}"
        cards.append(node(f"Pack {k}", [rt((0.5, 0.5), None, (x, y), (390, 310)), image("art/ui/shop/card.svg", sliced=48),
                                         {"type": "PackView", "fields": {
                                             "icon": ref(pid + "I", "Image"), "txt_Name": ref(pid + "N", "Text"),
                                             "txt_Descript": ref(pid + "D", "Text"), "txt_Price": ref(pid + "P", "Text"),
                                             "btn_Buy": ref(pid + "B", "Button"), "obj_ADS": ref(pid + "A"),
                                             "bg_btn_disable": ref(pid + "X")}}], [
            node("Stage", [rt((0.5, 1), None, (0, -58), (100, 100)), image("art/ui/shop/icon_stage.svg")]),
            node("Icon", [rt((0.5, 1), None, (0, -58), (84, 84)), image("art/ui/icons/coin.svg", aspect=True)],
                 id=pid + "I"),
            node("Name", [rt((0, 0.5), (1, 0.5), (0, 26), (-36, 52))] + text("", 42, INK), id=pid + "N"),
            node("Description", [rt((0, 0.5), (1, 0.5), (0, -24), (-36, 40))] + text("", 30, "#5F5A70FF"),
                 id=pid + "D"),
            button("Buy", pid + "B", "blue", (0.5, 0), (0, 56), (320, 90), [
                node("Video mark", [rt((0.5, 0.5), None, (-106, 4), (70, 70)), image("art/ui/shop/ads_mark.svg",
                                                                                    aspect=True)], id=pid + "A"),
                node("Price", [rt((0.5, 0.5), None, (30, 4), (220, 70))] + text("", 40), id=pid + "P"),
                node("Owned", [stretch(), image("art/ui/button_grey.svg", sliced=36, color="#FFFFFFF2")], [
                    icon("art/ui/icons/tick.svg", (-100, 4), 64),
                    label("Label", "owned", (30, 4), (200, 70), 42, term="owned", color=INK)],
                    id=pid + "X", active=False)], sound="OnBuy")], id=pid))
    content = [node("Packs", [rt((0.5, 0.5), None, (0, 0), (1260, 740))], cards)]
    fields = {"lstPackView": [ref(f"pack{k}", "PackView") for k in range(6)], "btn_Close": ref("shclose", "Button")}
    # The shop shows the banner: its panel ends above the banner's 150 units.
    write("ShopPage.json", full_page("ShopPage", "ShopCS", fields, "sh", "shop", content, "shclose", -10, 740))


if __name__ == "__main__":
    reward_page()
    _ids.clear()
    reward_ball()
    _ids.clear()
    spin_page()
    _ids.clear()
    daily_page()
    _ids.clear()
    shop_page()
