#!/usr/bin/env python3
"""Writes the front-door menu scenes: the consent screen, the main menu, the mode screen, the
classic-variant chooser (the garage is tools/content/make_garage_scenes.py), plus the menus' web addresses
(content/settings/menus.json).

Every screen stands on one 3D backdrop (a vehicle turning on a stand under the sky, trackside
props behind it), draws large rounded buttons with hover and pressed looks, shows the coin
balance with its icon, pops its panels in, and can be left with the mouse, the keyboard (arrows,
Enter, Esc) and a pad (d-pad, A, B).

Run from the repository root: tools/content/make_menu_scenes.py [--out DIR] (DIR instead of the
repository's content/ folder: the content check compares a fresh run with what is committed).
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "trackgen"))

from looks import body, rider  # noqa: E402
from ui_widgets import SLICE, art  # noqa: E402

GENERATOR = "tools/content/make_menu_scenes.py"


def content_folder():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into")
    return parser.parse_args().out


CONTENT = content_folder()

# The interface palette: calm panels, one warm accent, white text.
PANEL = "#1f2a38e6"
OVERLAY = "#18212d"  # notices over a screen are opaque, so the screen under them does not show through
ACCENT = "#f5a623"
BUTTON = "#e8552a"
BUTTON_DARK = "#34465c"
GOOD = "#43a047"
TEXT = "#ffffff"
MUTED = "#b8c4d6"
COIN = "#f7c948"

# UI pictures the interface art set draws at build time (generated/ui/<name>.png).
UI = "generated/ui/"
ART = True


def picture(name, color="#ffffff"):
    """A UiImage showing an interface picture (it keeps its proportions)."""
    return {"type": "UiImage", "color": color, "sprite": art(name), "preserveAspect": True}


def face(color, name="button"):
    """A rounded face tinted by `color`: the 9-slice button (or panel) picture."""
    return {"type": "UiImage", "color": color, "sprite": art(name), **SLICE}

SOUNDS = ["click", "BuySound", "MoneyCollect", "LevelWin", "Celebration", "SelectionSound", "SlotMachine",
          "ShutterOpen", "Coin2", "DirtSound", "BoxBreaking", "ShieldThrow", "Ringing", "LetterTyping", "ooh",
          "peopleCheer2", "Fantastic", "Crowdyay", "wowvoice", "peopleCheer"]
CUES = ["musicBG", "RacingMode", "SuperModeGP", "StuntModeGP", "FreeModeMusic", "ATVBackgroundMusic",
        "AdventureModeMusic", "AdventureModeCutSceneSound", "StoryModeCutSceneSound"]

# The addresses the menus open; only https:// addresses are ever opened.
LINKS = {
    "privacyPolicy": "https://kickstand.example/privacy",
    "moreApps": "https://kickstand.example/store/developer",
    "rateUs": "https://kickstand.example/store/kickstand",
    "cpNewBike": "https://kickstand.example/store/kickstand-trials",
}

# The come-back reminder texts of the consent screen (one is picked at every start).
REMINDERS = [
    ("Your bike is cooling down", "The track is waiting. Come back and win the next race!"),
    ("New levels to unlock", "Three stars are one good lap away. Ride again!"),
    ("Coins are waiting", "Race today and fill your garage."),
]


# --- widgets --------------------------------------------------------------------------------

def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch():
    return rect((0, 0), (1, 1))


def label(name, value, size, position=(0, 0), box=(1400, 120), color=TEXT, bold=True, align="MiddleCenter",
          active=True):
    return {"name": name, "active": active, "components": [
        rect(position=position, size=box),
        {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "wrap": True}]}


def call(target, component, op, arg=None):
    entry = {"target": target, "component": component, "op": op}
    if arg is not None:
        entry["arg"] = arg
    return entry


def pop_in(name="BtnPopIn", length=0.28):
    """A panel or button that grows into place whenever it is shown."""
    return {"type": "ClipPlayer", "defaultClip": name, "playOnEnable": True, "unscaledTime": True, "clips": [
        {"name": name, "length": length, "curves": [
            {"property": "scale", "interpolation": "smooth",
             "keys": [[0, [0.6, 0.6, 1]], [length * 0.7, [1.06, 1.06, 1]], [length, [1, 1, 1]]]}]}]}


def track_pops():
    """The chosen track's button grows a little and the one chosen before shrinks back."""
    return {"type": "ClipPlayer", "playOnEnable": False, "unscaledTime": True, "clips": [
        {"name": "BtnPopUp", "length": 0.2, "curves": [
            {"property": "scale", "interpolation": "smooth", "keys": [[0, [1, 1, 1]], [0.2, [1.12, 1.12, 1]]]}]},
        {"name": "BtnPopDown", "length": 0.2, "curves": [
            {"property": "scale", "interpolation": "smooth", "keys": [[0, [1.12, 1.12, 1]], [0.2, [1, 1, 1]]]}]}]}


def button(name, text, position, on_click, size=(560, 120), color=BUTTON, font=50, active=True, extra=(),
           icon=None, tints=None):
    """A large rounded button: a tinted face, a light frame while hovered, darker while pressed,
    and an optional icon above its word."""
    children = []
    label_box = stretch()
    if icon:
        side = min(size[0], size[1]) * 0.5
        children.append({"name": "Icon", "components": [rect(position=(0, size[1] * 0.17), size=(side, side)),
                                                         dict(picture(icon), raycastTarget=False)]})
        label_box = rect((0, 0), (1, 0.4), pivot=(0.5, 0))
    return {"name": name, "active": active, "components": [
        rect(position=position, size=size),
        face(color),
        {"type": "Button", "onClick": list(on_click), "highlightedColor": [0.9, 0.9, 0.9, 1],
         "pressedColor": [0.7, 0.7, 0.7, 1], "edgeWidth": 6, **(tints or {})}, *extra],
        "children": children + [{"name": "Label", "components": [
            label_box, {"type": "Text", "text": text, "fontSize": font, "color": TEXT, "alignment": "MiddleCenter",
                        "bold": True, "bestFit": True, "minSize": 24, "maxSize": font}]}]}


def panel(name, children, first=None, back=(), size=None, color=PANEL, active=True, position=(0, 0), pops=True,
          extra=()):
    """A panel: an optional backing plate and its children. The keyboard and pad focus starts on
    `first` when it opens and stays among its widgets while it is the topmost panel shown; Esc or
    the pad's B runs `back`."""
    components = [rect(position=position, size=size) if size else stretch()]
    if size:
        components.append(face(color, "panel"))
    if first:
        components.append({"type": "FocusScope", "firstSelected": f"{name_path(name)}/{first}"})
    if back:
        components.append({"type": "BackAction", "onBack": list(back)})
    if pops:
        components.append(pop_in())
    components.extend(extra)
    return {"name": name, "active": active, "components": components, "children": list(children)}


# Panels are written as Canvas/<name>; nested panels pass their full path as the name.
def name_path(name):
    return name if name.startswith("Canvas/") else "Canvas/" + name


def coin_balance(position=(770, 335)):
    """The coin balance with its icon, top right."""
    return {"name": "Coins", "components": [rect(position=position, size=(320, 96)),
                                            face("#1f2a38cc", "panel"),
                                            {"type": "CoinBalance", "label": "Canvas/Coins/Amount"}],
            "children": [
                {"name": "Icon", "components": [rect(position=(-110, 0), size=(64, 64)),
                                                picture("coin", COIN)]},
                {"name": "Amount", "components": [rect(position=(40, 0), size=(220, 80)),
                                                  {"type": "Text", "text": "0", "fontSize": 50, "color": TEXT,
                                                   "alignment": "MiddleLeft", "bold": True}]}]}


def title_bar(name, text, active=True):
    return {"name": name, "active": active, "components": [rect(position=(0, 335), size=(1100, 130)),
                                                           face("#1f2a38d9", "panel")],
            "children": [label("Text", text, 72, box=(1060, 120))]}


def coming_panel():
    """The notice for a mode whose screens are still to come."""
    name = "Coming"
    return panel(name, [
        label("Title", "COMING SOON", 64, (0, 90), (900, 220)),
        label("Hint", "This part of the game is still being built.", 36, (0, -30), (900, 80), color=MUTED, bold=False),
        button("Close", "OK", (0, -160), [call(name_path(name), "ComingPanel", "Close")], size=(360, 110), color=GOOD)],
        first="Close", back=[call(name_path(name), "ComingPanel", "Close")], size=(1000, 520), color=OVERLAY,
        active=False, extra=[{"type": "ComingPanel", "title": name_path(name) + "/Title"}])


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}],
            "children": children}


# --- the 3D backdrop ------------------------------------------------------------------------

def backdrop(family="sport", paint="#d7261e", suit="#1c2f8b", speed=18):
    """A vehicle with its rider turning on a stand, trackside props and the sky behind it."""
    props = [{"kind": "pine" if k % 3 else "tree", "position": [round(-30 + 7.5 * k, 1), 0, round(34 + 4 * (k % 3), 1)],
              "size": 9 + (k * 5) % 7, "variant": k} for k in range(9)]
    props += [{"kind": "banner", "position": [-9, 0, 16], "yaw": 8, "size": 6, "paint": ACCENT},
              {"kind": "tyres", "position": [8.5, 0, 11], "yaw": -20, "size": 4, "paint": "#e53935"},
              {"kind": "barrier", "position": [1, 0, 18], "yaw": 0, "size": 14}]
    return [
        {"name": "Lighting", "rotation": [46, -35, 0], "components": [
            {"type": "DirectionalLight", "color": "#fff1d6", "intensity": 1.15},
            {"type": "RenderSettings", "ambientColor": "#9fb8d0", "fogMode": "Linear", "fogColor": "#cfe3f2",
             "fogStart": 70, "fogEnd": 320, "skyTopColor": "#4a90d9", "skyHorizonColor": "#cfe3f2"}]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 1.45, -4.6], "rotation": [7, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "far": 300}]},
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [240, 1, 240], "vertexColor": [0.42, 0.6, 0.3, 1]}]},
        {"name": "Apron", "position": [1.9, -0.48, 2.5], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [9, 1, 7], "vertexColor": [0.33, 0.34, 0.36, 1]}]},
        {"name": "Stand", "position": [1.9, 0.0, 1.2], "components": [
            {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 1.7, "height": 0.08,
             "vertexColor": [0.96, 0.65, 0.14, 1]}]},
        {"name": "Turntable", "position": [1.9, 0.04, 1.2], "rotation": [0, 120, 0],
         "components": [{"type": "RotationScript", "speed": speed}],
         "children": [body(family, paint), rider(family, suit, "#f5f5f5")]},
        {"name": "Trackside", "components": [{"type": "PropSet", "props": props}]},
    ]


def persistent_services():
    """The audio manager and the ad wrapper live for the whole run; the first scene makes them."""
    return [
        {"name": "AudioManagerMy", "components": [{"type": "AudioManagerMy",
            "sounds": [{"name": s, "clips": "sounds/" + s} for s in SOUNDS],
            "musics": [{"name": c, "clips": "sounds/" + c, "loop": True} for c in CUES]}]},
        {"name": "AdsManagerWrapper", "components": [{"type": "AdsManagerWrapper"}]},
        promotion_keeper(),
        # The frame-rate cap, and the low-memory upkeep of small devices, for the whole run.
        {"name": "LowMemory", "components": [{"type": "LowMemory"}, {"type": "fpsscript"}]},
        # The main-thread watchdog, started once at launch.
        {"name": "PreemptANRs", "components": [{"type": "PreemptANRs"}]},
        # The placeholder under the top banner (the banner itself is drawn by the ad service).
        {"name": "BannerDummyBar", "components": [{"type": "BannerDummyBar"}]},
    ]


def promotion_keeper():
    """Fetches the other-games pictures and keeps them fresh for the whole run (the first scene
    that has it makes it; later copies remove themselves)."""
    return {"name": "CPPluginInitializer", "components": [
        {"type": "UpdateManager"}, {"type": "CPPluginInitializer", "updateManager": "CPPluginInitializer"}]}


def icon_ad():
    """The home panel's icon ad: a small sponsored tile under the coin balance, hidden while the
    daily reward shows (DisableIconAdUpdate on the Daily object)."""
    return {"name": "IconAd", "components": [
        rect(position=(800, 190), size=(170, 170)), face(BUTTON_DARK),
        {"type": "EnableDisableIconAd", "consolIcon": "Canvas/Home/IconAd"},
        {"type": "DiactivateIconAd", "iconAds": "Canvas/Home/IconAd"}], "children": [
        label("Ad", "AD", 64, (0, 15), (150, 90), color=ACCENT),
        label("Caption", "sponsored", 26, (0, -50), (160, 40), color=MUTED, bold=False)]}


def other_games_button(panel_path):
    """The other-games button: a promotion picture that opens the promoted game's store page. It
    stays hidden until a picture is ready (CPPlugin, on its own object so hiding the button does
    not stop it)."""
    button_path = f"{panel_path}/OtherGames"
    button_object = {"name": "OtherGames", "active": False, "components": [
        rect(position=(700, -300), size=(320, 200)),
        {"type": "UiImage", "color": "#ffffff", "preserveAspect": True},
        {"type": "Button", "onClick": [call("CPPlugin", "CPPlugin", "OpenURL")], "highlightedColor": [0.9, 0.9, 0.9, 1],
         "pressedColor": [0.7, 0.7, 0.7, 1], "edgeWidth": 6}],
        "children": [label("Caption", "OTHER GAMES", 30, (0, -125), (320, 44), color=ACCENT)]}
    plugin = {"name": "CPPlugin", "components": [
        {"type": "CPPlugin", "adButton": button_path, "adImage": button_path}]}
    return button_object, plugin


def write(relative, document):
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1) + "\n")


def write_scene(name, objects, comment):
    write("scenes/" + name, {"comment": f"{comment} Written by {GENERATOR}.", "objects": objects})


# --- the consent screen ---------------------------------------------------------------------

def consent():
    agree = "Canvas/Dialog"
    ua = "Agreement"
    dialog = panel("Dialog", [
        label("Title", "WELCOME TO KICKSTAND", 72, (0, 250), (1100, 120)),
        label("Body", "We use your data to show ads and to keep the game free. Please read our privacy policy and "
              "agree to continue. You can still play if you decline.", 40, (0, 95), (1100, 200), color=MUTED,
              bold=False),
        button("Policy", "PRIVACY POLICY", (0, -50), [call(ua, "UserAgreement", "PrivacyPolicy")], size=(560, 100),
               color=BUTTON_DARK, font=40),
        button("Agree", "AGREE", (-230, -200), [call(ua, "UserAgreement", "Ok")], size=(400, 120), color=GOOD),
        button("Decline", "DECLINE", (230, -200), [call(ua, "UserAgreement", "No")], size=(400, 120),
               color=BUTTON_DARK)],
        first="Agree", size=(1240, 680), active=False)
    loading = panel("Loading", [
        label("Title", "KICKSTAND", 150, (0, 330), (1600, 220)),
        label("Tagline", "motorcycle and quad-bike racing", 52, (0, 200), color=ACCENT, bold=False),
        label("Hint", "starting...  (press any key to skip)", 36, (0, -460), color=MUTED, bold=False)],
        active=False, pops=False)
    write_scene("Consent.json", [
        *persistent_services(),
        *backdrop("sport", "#d7261e", "#1c2f8b", speed=14),
        {"name": ua, "components": [{"type": "UserAgreement", "loadingPanel": "Canvas/Loading",
                                     "DialgouePrivacyPolicy": agree,
                                     "notificationString": [{"Line1": a, "Line2": b} for a, b in REMINDERS],
                                     "TestDeviceId": "00000000000000000000000000000000"}]},
        canvas([loading, dialog])],
        "The first scene of every start: the consent dialog (asked until the player agrees), then the "
        "main-menu cut scene 11 seconds after the answer. It creates the persistent audio manager and "
        "ad wrapper.")


# --- the daily gift and the lucky-spin slot machine -----------------------------------------

GIFTS = [2000, 2500, 4000, 2500, 3000, 3500, 4000]


def daily_gift():
    """The seven-day gift over the home panel, and the notice that confirms a claim."""
    daily = "Daily"
    op = lambda name: [call(daily, "DailyRewardNew", name)]  # noqa: E731
    cards = []
    for k, coins in enumerate(GIFTS):
        x = -540 + 180 * k
        cards.append({"name": f"Day{k + 1}", "components": [rect(position=(x, -10), size=(160, 200)),
                                                          face("#2c3e55" if k < 6 else "#7a4b12")],
                      "children": [label("Name", f"DAY {k + 1}", 28, (0, 70), (150, 40), color=MUTED),
                                   {"name": "Coin", "components": [rect(position=(0, 5), size=(70, 70)),
                                                                   dict(picture("coin", COIN), raycastTarget=False)]},
                                   label("Amount", str(coins), 32, (0, -65), (150, 44), color=COIN)]})
    gift = panel("DailyReward", [
        {"name": "Gift", "components": [rect(position=(0, 235), size=(150, 150)), picture("gift", ACCENT)]},
        label("Title", "DAILY REWARD", 68, (0, 120), (900, 100)),
        label("Day", "Day 1", 44, (0, -160), (600, 70), color=ACCENT),
        *cards,
        button("Claim", "CLAIM", (-160, -270), op("OnClickClaim"), size=(380, 120), color=GOOD, font=56),
        button("Later", "LATER", (200, -270), op("onRewardCompleted"), size=(260, 100), color=BUTTON_DARK, font=40)],
        first="Claim", back=op("onRewardCompleted"), size=(1380, 760), color=OVERLAY, active=False,
        extra=[{"type": "TurnOFFDailyReward", "Player": "Turntable"}])
    notice = panel("DailyNotice", [
        {"name": "Coin", "components": [rect(position=(0, 120), size=(120, 120)), picture("coin", COIN)]},
        label("Text", "", 48, (0, -10), (900, 120)),
        button("Ok", "OK", (0, -150), op("closeNotice"), size=(320, 110), color=GOOD)],
        first="Ok", back=op("closeNotice"), size=(1000, 460), color=OVERLAY, active=False)
    return gift, notice


# What each reel shows from the top of its strip (y 10) to the bottom (y -10); the same table
# the machine pays from.
REELS = [
    ["600", "500", "750", "800", "BIKE 6", "1000", "150", "300", "200"],
    ["750", "BIKE 7", "800", "900", "450", "600", "200", "150", "300"],
    ["900", "800", "1000", "450", "500", "HULK", "300", "750", "150"],
]
SCALE = 64  # canvas units per strip unit: one picture (2.5 units) is 160 canvas units high
START = [0, 5, -5]  # the reels' start positions (multiples of 2.5)


def reel_picture(name, prize, local_y, glow=True):
    vehicle = not prize.isdigit()
    children = [{"name": "Icon", "components": [rect(position=(0, 22), size=(80, 80)),
                                               dict(picture("bike" if vehicle else "coin", TEXT if vehicle else COIN),
                                                    raycastTarget=False)]},
                label("Amount", prize, 34, (0, -45), (150, 44), color=TEXT)]
    if glow:
        children.insert(0, {"name": "Glow", "active": False, "components": [
            rect(size=(156, 156)), {"type": "UiImage", "color": "#ffd54a", "sprite": art("button"), **SLICE,
                                    "raycastTarget": False},
            {"type": "TweenAnimation", "kind": "scale", "to": [1.08, 1.08, 1], "duration": 0.35, "loops": -1,
             "loopMode": "yoyo", "unscaledTime": True}]})
    return {"name": name, "components": [rect(position=(0, local_y * SCALE), size=(140, 140)),
                                         face("#b23a2e" if vehicle else "#2c3e55")],
            "children": children}


def reel(k, x):
    base = f"Canvas/SlotMachine/Machine/Reel{k + 1}"
    strip = f"{base}/Window/Scale/Strip"
    prizes = REELS[k]
    pictures = []
    for row, prize in enumerate(prizes):
        y = 10 - 2.5 * row  # the strip position at which this picture is under the window
        pictures.append(reel_picture(f"Prize{9 - row}", prize, -y))
    # Copies past each end, so the window never shows a gap while the strip wraps round.
    pictures.append(reel_picture("AboveTop", prizes[1], 12.5, glow=False))
    pictures.append(reel_picture("BelowBottom", prizes[7], -12.5, glow=False))
    rows_type = ["Rows", "Rows1", "Rows2"][k]
    machine = "Canvas/SlotMachine"
    return {"name": f"Reel{k + 1}", "components": [rect(position=(x, 130), size=(10, 10))], "children": [
        {"name": "Frame", "components": [rect(size=(250, 350)), face("#0d141d", "panel")]},
        {"name": "Window", "components": [rect(size=(210, 320)), {"type": "ScrollView", "horizontal": False,
                                                                   "vertical": False, "clipContent": True}],
         "children": [{"name": "Scale", "scale": [SCALE, SCALE, 1], "components": [stretch()], "children": [
             {"name": "Strip", "position": [0, START[k], 0], "components": [
                 rect(size=(3, 3)),
                 {"type": rows_type, "machineControlRef": machine, "xpos": 0, "slotName": f"Slot{k + 1}",
                  "buttonSpin": f"{base}/Spin", "videoBtn": f"{base}/Video", "timeText": f"{base}/Time",
                  "noVideoNotice": "Canvas/Coming"}],
              "children": [{"name": "Pictures", "scale": [1 / SCALE, 1 / SCALE, 1],
                            "components": [rect(size=(200, 200))], "children": pictures}]}]}]},
        {"name": "PayLeft", "components": [rect(position=(-150, 0), size=(44, 44)), picture("arrow_right", ACCENT)]},
        {"name": "PayRight", "components": [rect(position=(150, 0), size=(44, 44)), picture("arrow_left", ACCENT)]},
        {"name": "Handle", "components": [rect(position=(175, -20), size=(22, 150), pivot=(0.5, 0)),
                                          {"type": "UiImage", "color": "#b8c4d6"},
                                          {"type": "TweenAnimation", "kind": "rotate", "to": [0, 0, -160],
                                           "duration": 0.18, "loops": 2, "loopMode": "yoyo", "autoPlay": False,
                                           "unscaledTime": True}],
         "children": [{"name": "Knob", "components": [rect(position=(0, 75), size=(48, 48)), face("#e53935")]}]},
        button("Spin", "SPIN", (0, -230), [call(machine, "SlotMachineControl", f"spinClick{k + 1}")], size=(250, 100),
               color=GOOD, font=48),
        label("Time", "VIDEO SPIN", 30, (0, -300), (300, 44), color=ACCENT),
        button("Video", "VIDEO", (0, -360), [call(strip, rows_type, "videoRewardedSpin1")], size=(300, 80),
               color=BUTTON_DARK, font=26)]}


def slot_machine():
    """Panel 3 of the main menu: three reels with their spin and video buttons, the close / claim
    button and the claim panel."""
    name = "Canvas/SlotMachine"
    op = lambda o: [call(name, "SlotMachineControl", o)]  # noqa: E731
    machine = panel(f"{name}/Machine", [
        label("Title", "LUCKY SPIN", 72, (0, 420), (900, 100)),
        label("Hint", "Spin each reel once for free. A video spin re-arms a reel.", 32, (0, 350), (1100, 50),
              color=MUTED, bold=False),
        *[reel(k, x) for k, x in enumerate((-400, 0, 400))],
        label("Bike", "", 30, (0, -310), (1300, 44), color=ACCENT),
        {"name": "Win", "active": False, "components": [
            rect(position=(0, 130), size=(600, 100)),
            {"type": "Text", "text": "YOU WIN!", "fontSize": 80, "color": COIN, "alignment": "MiddleCenter",
             "bold": True},
            {"type": "ClipPlayer", "defaultClip": "Win", "playOnEnable": True, "unscaledTime": True, "clips": [
                {"name": "Win", "length": 1.6, "curves": [
                    {"property": "scale", "interpolation": "smooth",
                     "keys": [[0, [0.3, 0.3, 1]], [0.25, [1.25, 1.25, 1]], [0.4, [1, 1, 1]], [1.3, [1, 1, 1]],
                              [1.6, [0, 0, 1]]]}]}]}]}],
        pops=False)
    claim = panel(f"{name}/Claim", [
        {"name": "Coin", "components": [rect(position=(0, 170), size=(130, 130)), picture("coin", COIN)]},
        label("Title", "YOUR WINNINGS", 60, (0, 60), (900, 100)),
        label("Coins", "YOU GOT 0 Coins", 48, (0, -30), (900, 80), color=COIN),
        button("GetReward", "Watch video to claim this reward!", (0, -150), op("getReward"), size=(700, 110),
               color=GOOD, font=36),
        button("Close", "CLOSE", (0, -270), op("closeGetRewardBtn"), size=(300, 90), color=BUTTON_DARK, font=36)],
        first="GetReward", back=op("closeGetRewardBtn"), size=(1000, 700), color=OVERLAY, active=False)
    machine["name"], claim["name"] = "Machine", "Claim"
    close = button("Close", "CLOSE", (0, -410), op("closeSlotMachine"), size=(340, 100), color=BUTTON, font=48,
                   extra=[{"type": "TweenAnimation", "kind": "scale", "to": [1.08, 1.08, 1], "duration": 0.4,
                           "loops": -1, "loopMode": "yoyo", "autoPlay": False, "unscaledTime": True}])
    reels = [f"{name}/Machine/Reel{k + 1}/Window/Scale/Strip" for k in range(3)]
    return panel("SlotMachine", [machine, close, claim], first="Machine/Reel1/Spin", back=op("back"),
                 size=(1500, 980), position=(0, -40), active=False, extra=[{
                     "type": "SlotMachineControl", "row": reels[0], "row1": reels[1], "row2": reels[2],
                     "rewardObjectsOBJ": [{f"reward{i}": f"{r}/Pictures/Prize{i}/Glow" for i in range(1, 10)}
                                          for r in reels],
                     "slotMachinePanel": f"{name}/Machine", "rewardedPanelSlotMachine": f"{name}/Claim",
                     "AnimatedSprite1": f"{name}/Machine/Reel1/Handle", "AnimatedSprite2": f"{name}/Machine/Reel2/Handle",
                     "AnimatedSprite3": f"{name}/Machine/Reel3/Handle", "close": f"{name}/Close",
                     "coinsText1": f"{name}/Claim/Coins", "bikeText": f"{name}/Machine/Bike",
                     "closeClaimText": f"{name}/Close/Label", "getRewardBtn": f"{name}/Claim/GetReward",
                     "coinSources": [f"{name}/Machine/Reel{k + 1}/Window" for k in range(3)],
                     "coinFly": "Canvas/CoinFly", "winBurst": f"{name}/Machine/Win"}])


def coin_fly():
    """The coins that fly from a prize to the balance (hidden until they fly)."""
    return {"name": "CoinFly", "components": [stretch(), {"type": "CoinFlyIn", "target": "Canvas/Coins/Icon"}],
            "children": [{"name": f"Coin{k}", "active": False, "components": [
                rect(size=(64, 64)), dict(picture("coin", COIN), raycastTarget=False)]} for k in range(8)]}


# --- the main menu --------------------------------------------------------------------------

def main_menu():
    menu = "Menu"
    ev = lambda name: [call(menu, "MainMenuController", "btnEvents", name)]  # noqa: E731
    promo_button, promo_plugin = other_games_button("Canvas/Home")
    home = panel("Home", [
        {"name": "Logo", "components": [rect(position=(-470, 250), size=(820, 200)), picture("logo")]},
        button("Play", "PLAY", (-470, 90), ev("play"), size=(620, 150), font=72, color=GOOD),
        button("Settings", "SETTINGS", (-470, -60), ev("settings"), size=(620, 110), color=BUTTON_DARK),
        button("SlotMachine", "LUCKY SPIN", (-470, -180), ev("slotMachine"), size=(620, 110), color=BUTTON_DARK),
        button("RateUs", "RATE US", (-625, -300), ev("rateUs"), size=(300, 100), color=BUTTON_DARK, font=40),
        button("MoreApps", "MORE GAMES", (-315, -300), ev("moreApps"), size=(300, 100), color=BUTTON_DARK, font=40),
        button("Exit", "EXIT", (-470, -420), ev("exit"), size=(620, 100), color=BUTTON, font=44),
        {"name": "SpinTimer", "components": [rect(position=(-20, -180), size=(10, 10))], "children": [
            label("Time", "06:00:00", 36, (0, 0), (260, 60), color=ACCENT),
            label("Ready", "READY!", 36, (0, 0), (260, 60), color=ACCENT)]},
        promo_button, icon_ad()],
        first="Play", back=ev("exit"), extra=[{"type": "CrossPromotionController"}])
    toggle = lambda name, text, y: {  # noqa: E731
        "name": name, "components": [rect(position=(0, y), size=(560, 120)), face(BUTTON_DARK),
                                     {"type": "Button", "onClick": ev(name.lower()), "edgeWidth": 6}],
        "children": [label("Label", text, 48, (-90, 0), (340, 100)),
                     label("State", "ON", 44, (110, 0), (120, 100), color=ACCENT)] + ([
                     {"name": "Face", "components": [rect(position=(220, 0), size=(80, 80)),
                                                     dict(picture(name.lower() + "_on"), raycastTarget=False)]}]
                     if ART else [])}
    settings = panel("Settings", [
        label("Title", "SETTINGS", 72, (0, 230), (800, 120)),
        toggle("Sound", "SOUND", 80), toggle("Music", "MUSIC", -60),
        button("Back", "BACK", (0, -220), ev("cross"), size=(400, 110), color=BUTTON)],
        first="Sound", back=ev("cross"), size=(900, 640), active=False)
    exit_panel = panel("ExitConfirm", [
        label("Title", "LEAVE THE GAME?", 64, (0, 110), (800, 120)),
        button("Quit", "QUIT", (-190, -80), ev("quit"), size=(330, 120), color=BUTTON),
        button("Stay", "STAY", (190, -80), ev("cross"), size=(330, 120), color=GOOD)],
        first="Stay", back=ev("cross"), size=(860, 420), active=False)
    slot = slot_machine()
    gift, gift_notice = daily_gift()
    faces = {f: f"{UI}{f}.png" if ART else "" for f in ("sound_on", "sound_off", "music_on", "music_off")}
    face_list = lambda a, b: [faces[a], faces[b]] if ART else []  # noqa: E731
    write_scene("MainMenu.json", [
        *backdrop("sport", "#1e63d7", "#26262b"),
        promotion_keeper(), promo_plugin,
        {"name": "Daily", "components": [{"type": "DailyRewardNew", "DailyRwdPanel": "Canvas/DailyReward",
            "notifypanel": "Canvas/DailyNotice", "daytxt": "Canvas/DailyReward/Day",
            "notifytxt": "Canvas/DailyNotice/Text", "coinSource": "Canvas/DailyReward/Claim",
            "coinFly": "Canvas/CoinFly"},
            {"type": "DisableIconAdUpdate", "dailyRewardPanel": "Canvas/DailyReward", "iconAds": "Canvas/Home/IconAd"}]},
        {"name": menu, "components": [{"type": "MainMenuController", "slotMachineRef": "Canvas/SlotMachine",
            "panels": ["Canvas/Home", "Canvas/Settings", "Canvas/ExitConfirm", "Canvas/SlotMachine"],
            "MainmenuSCore": "Canvas/Coins/Amount",
            "timeText": "Canvas/Home/SpinTimer/Time", "spinReadyTxtOn": "Canvas/Home/SpinTimer/Ready",
            "sm_timerIsRunning": False,
            "sound_on_off": face_list("sound_on", "sound_off"),
            "sound_on_off_pressed": face_list("sound_on", "sound_off"),
            "music_on_off": face_list("music_on", "music_off"),
            "music_on_off_pressed": face_list("music_on", "music_off"),
            "sound_state_text": "Canvas/Settings/Sound/State", "music_state_text": "Canvas/Settings/Music/State",
            **({"sound_image": "Canvas/Settings/Sound/Face", "music_image": "Canvas/Settings/Music/Face"} if ART else {}),
            "sound_btn": "Canvas/Settings/Sound", "music_btn": "Canvas/Settings/Music"}]},
        canvas([coin_balance(), home, settings, exit_panel, slot, gift, gift_notice, coming_panel(), coin_fly()])],
        "The main menu: play, settings with the sound and music toggles, the exit confirmation, the lucky "
        "spin slot machine, the daily gift and the store links, over the turning bike.")


# --- the mode screen ------------------------------------------------------------------------

def mode_screen():
    nms = "Modes"
    op = lambda name, arg=None: [call(nms, "NewModeSelection", name, arg)]  # noqa: E731
    kind = panel("Kind", [
        button("Bike", "MOTORCYCLE", (-320, -200), op("bikeSelection"), size=(560, 300), font=56, color=BUTTON,
               icon="bike"),
        button("Atv", "QUAD BIKE", (320, -200), op("atvSelection"), size=(560, 300), font=56, color=BUTTON,
               icon="quad"),
        button("Back", "BACK", (-780, -440), op("BackButtonAtvAndBikes"), size=(300, 110), color=BUTTON_DARK)],
        first="Bike", back=op("BackButtonAtvAndBikes"))

    def modes(name):
        grid = [("Classic", "CLASSIC RACE", 1, (-480, 90)), ("Super", "SUPER HEROES", 5, (0, 90)),
                ("Stunt", "STUNTS", 2, (480, 90)), ("Free", "FREE RIDE", 3, (-480, -120)),
                ("Adventure", "ADVENTURE", 4, (0, -120)), ("Multiplayer", "ONE-ON-ONE", 6, (480, -120))]
        buttons = [button(b, text, pos, op("ModeSelection", mode), size=(440, 180), font=48,
                          color=GOOD if mode == 1 else BUTTON) for b, text, mode, pos in grid]
        buttons.append(button("Back", "BACK", (-780, -440), op("BackButtonModes"), size=(300, 110), color=BUTTON_DARK))
        # Watch again: the first race's lesson.
        buttons.append(button("Lesson", "WATCH AGAIN: FIRST RACE LESSON", (0, -330),
                              [call(nms, "TutorialReplay", "WatchTutorialAgain")], size=(900, 110), font=40,
                              color=BUTTON_DARK))
        return panel(name, buttons, first="Classic", back=op("BackButtonModes"), active=False)

    roster = panel("Opponent", [
        label("Title", "RACE ONE RIVAL", 64, (0, 220), (900, 110)),
        label("Fee", "Entry needs more than 200 coins.", 38, (0, 130), (900, 80), color=MUTED, bold=False),
        button("SimpleBike", "RIDERS", (-230, -10), op("SimpleBikeSelection"), size=(400, 150)),
        button("SuperBike", "SUPER HEROES", (230, -10), op("SuperBikeSelection"), size=(400, 150)),
        button("SimpleAtv", "RIDERS", (-230, -10), op("SimpleBikeSelection"), size=(400, 150), active=False),
        button("SuperAtv", "SUPER HEROES", (230, -10), op("SuperBikeSelection"), size=(400, 150), active=False),
        button("Back", "BACK", (0, -200), op("BAck_OpponentSelection"), size=(360, 110), color=BUTTON_DARK)],
        first="SimpleBike", back=op("BAck_OpponentSelection"), size=(1040, 600), active=False)
    poor = panel("NotEnoughCoins", [
        label("Title", "NOT ENOUGH COINS", 60, (0, 90), (800, 110)),
        label("Hint", "Win races to earn more than 200 coins.", 36, (0, 0), (800, 80), color=MUTED, bold=False),
        button("Close", "OK", (0, -120), op("CloseNotEnoughCoins"), size=(320, 110), color=GOOD)],
        first="Close", back=op("CloseNotEnoughCoins"), size=(880, 440), color=OVERLAY, active=False)
    write_scene("GameModeSelection.json", [
        *backdrop("quad", "#f2b705", "#8b0000"),
        {"name": nms, "components": [{"type": "TutorialReplay"}, {"type": "NewModeSelection",
            "playerVehicleTopBar": "Canvas/KindTitle", "modeSelectionTopBar": "Canvas/ModeTitle",
            "bikeAndAtvPanel": "Canvas/Kind", "bikeModesSelection": "Canvas/BikeModes",
            "atvModesSelection": "Canvas/AtvModes",
            "simpleBikeMultiplayer": "Canvas/Opponent/SimpleBike", "superBikeMultiplayer": "Canvas/Opponent/SuperBike",
            "simpleATVMultiplayer": "Canvas/Opponent/SimpleAtv", "superATVMultiplayer": "Canvas/Opponent/SuperAtv",
            "backSceneName": "MainMenu", "watchClassicAgainSceneName": "Classic Mode Cut Scene",
            "watchFreeAgainSceneName": "",
            "MultiPlayer_OpponentPanel": "Canvas/Opponent", "NotEnoughCoins_Panel": "Canvas/NotEnoughCoins",
            "CoinsText": "Canvas/Coins/Amount"}]},
        canvas([title_bar("KindTitle", "CHOOSE YOUR RIDE"), title_bar("ModeTitle", "CHOOSE A MODE", active=False),
                coin_balance(), kind, modes("BikeModes"), modes("AtvModes"), roster, poor, coming_panel()])],
        "The mode screen: the vehicle kind, then the mode, then the vehicle screen that fits it; the roster "
        "panel of the race against one rival.")


# --- the classic-variant chooser ------------------------------------------------------------

# The chosen variant's button takes no presses (it is already chosen): it shows at full colour,
# the others dimmed until hovered.
CHOSEN = {"normalColor": [0.55, 0.55, 0.55, 1], "highlightedColor": [0.85, 0.85, 0.85, 1],
          "pressedColor": [0.45, 0.45, 0.45, 1], "disabledColor": [1, 1, 1, 1]}


def variant_screen():
    ms = "Variants"
    ev = lambda name: [call(ms, "ModeSelection", "btnEvents", name)]  # noqa: E731
    choose = panel("Choose", [
        button("Mode0", "CLASSIC", (-560, 40), ev("0"), size=(500, 260), font=56, tints=CHOSEN),
        button("Mode1", "PRACTICE", (0, 40), ev("1"), size=(500, 260), font=56, tints=CHOSEN),
        button("Mode2", "KNOCKOUT", (560, 40), ev("2"), size=(500, 260), font=56, tints=CHOSEN),
        button("Unlock", "UNLOCK WITH A VIDEO", (560, -160), [call(ms, "ModeSelection", "LockModeRVPanel", True)],
               size=(500, 100), font=34, color=BUTTON_DARK),
        # The chosen variant's own button takes no presses: this one races the chosen variant.
        button("Go", "RACE", (0, -300), ev("select"), size=(500, 130), font=64, color=GOOD),
        button("Back", "BACK", (-780, -440), ev("return"), size=(300, 110), color=BUTTON_DARK)],
        first="Go", back=ev("return"))
    video = panel("Video", [
        label("Title", "UNLOCK KNOCKOUT", 60, (0, 120), (800, 110)),
        label("Hint", "Watch a short video to unlock the knockout races.", 36, (0, 20), (820, 90), color=MUTED,
              bold=False),
        button("Watch", "WATCH", (-190, -120), [call(ms, "ModeSelection", "showRewardedVideo")], size=(330, 110),
               color=GOOD),
        button("Close", "CLOSE", (190, -120), [call(ms, "ModeSelection", "LockModeRVPanel", False)],
               size=(330, 110), color=BUTTON_DARK)],
        first="Watch", back=[call(ms, "ModeSelection", "LockModeRVPanel", False)], size=(900, 460), color=OVERLAY,
        active=False)
    write_scene("ModeSelection.json", [
        *backdrop("cross", "#1a9e4b", "#2f4f4f"),
        {"name": ms, "components": [{"type": "ModeSelection", "panels": ["Canvas/Choose"],
                                     "mode_buttons": ["Canvas/Choose/Mode0", "Canvas/Choose/Mode1",
                                                      "Canvas/Choose/Mode2"],
                                     "rewardImage": "Canvas/Choose/Unlock", "modeRvPanel": "Canvas/Video"}]},
        canvas([title_bar("Title", "CHOOSE A RACE"), coin_balance(), choose, video, coming_panel()])],
        "The classic-racing variants: classic, practice and knockout (unlocked by a video), then the "
        "level grid.")


def settings():
    write("settings/menus.json", {
        "comment": f"The web addresses the menus open; only https:// addresses are opened. Written by {GENERATOR}.",
        "links": LINKS})


# The garage's generator builds on these widgets, so the screens are written only when run.
if __name__ == "__main__":
    consent()
    main_menu()
    mode_screen()
    variant_screen()
    settings()
