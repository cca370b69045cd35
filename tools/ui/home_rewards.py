#!/usr/bin/env python3
"""Wires the reward pages into the home page (data/templates/ui/home/HomeCanvas.json): the reward
page and the ball pop-up placed in the scene, the lucky spin, daily reward and shop templates of
the page system, the badges on the spin and daily buttons and the counters' plus. Safe to run
again. Run from the repository root: python3 tools/ui/home_rewards.py
"""
import json

PATH = "data/templates/ui/home/HomeCanvas.json"
with open(PATH) as f:
    doc = json.load(f)
root = doc["root"]


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        x = find(c, name)
        if x:
            return x


def comp(o, t):
    return next(c for c in o["components"] if c["type"] == t)


ui = comp(root, "UIManager")["fields"]
ui["rewardPage"] = {"ref": "rewardPage"}
ui["rewardBall"] = {"ref": "rewardBall"}
ui["lstPrefPage"] = ["templates/ui/home/SpinPage.json", "templates/ui/home/DailyRewardPage.json",
                     "templates/ui/home/ShopPage.json"]

kids = root["children"]
kids[:] = [k for k in kids if k.get("id") not in ("rewardPage", "rewardBall")]
at = next(i for i, k in enumerate(kids) if k.get("name") == "Home") + 1
kids[at:at] = [{"id": "rewardPage", "template": "templates/ui/home/RewardPage.json", "name": "RewardPage"},
               {"id": "rewardBall", "template": "templates/ui/home/RewardBall.json", "name": "RewardBall"}]


def badge(button_name, component, bid):
    b = find(root, button_name)
    b["components"] = [c for c in b["components"] if c["type"] != component]
    b["components"].append({"type": component, "fields": {"display": {"ref": bid}}})
    b["children"] = [c for c in b.get("children", []) if c.get("id") != bid]
    b["children"].append({"id": bid, "name": "Badge", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                                             "anchoredPosition": [-14, -14], "sizeDelta": [52, 52]}},
        {"type": "Image", "fields": {"sprite": "art/ui/badge.svg", "raycastTarget": False}}]})


badge("btn_Spine", "NotifySpine", "spinBadge")
badge("btn_DailyReward", "NotifyDailyReward", "dailyBadge")


def plus(counter_name, pid):
    c = find(root, counter_name)
    comp(c, "ItemListen")["fields"]["btn_Plus"] = {"ref": pid, "component": "Button"}
    c["children"] = [k for k in c.get("children", []) if k.get("id") != pid]
    # The plus is drawn in the counter's art; this is its touch area.
    c["children"].append({"id": pid, "name": "Plus", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                             "anchoredPosition": [-36, 0], "sizeDelta": [80, 80]}},
        {"type": "InputBlocker"},
        {"type": "Button", "fields": {"pressedScale": 0.9}},
        {"type": "AudioButton", "fields": {"soundType": "OnClick"}}]})


plus("Coin counter", "coinPlus")
plus("Heart counter", "heartPlus")

with open(PATH, "w") as f:
    json.dump(doc, f, indent=1, ensure_ascii=False)
    f.write("\n")
