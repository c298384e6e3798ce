"""The driving HUD canvas of the gameplay scene: what the player reads and presses while racing.

Laid out for two thumbs in landscape on the 1920x1080 reference canvas: steering at the bottom
left, accelerator, brake and nitro at the bottom right, pause and
camera view in the top right corner above the minimap, the gauges between steering and pedals."""
from ui_widgets import PRESS_DEPTH, face, icon, rect, stretch, text

ROOT = "Gameplay"
# The smallest canvas the driving HUD is laid out for (4:3); wider screens add room in the middle.
REFERENCE = (1440, 1080)
BIKE_CAMERA = f"{ROOT}/BikeCamera"
DRIVING_INPUT = f"{ROOT}/DrivingInput"


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def face_content(label, picture, size, font):
    """What a driving button shows: its icon, sized to the smaller side, or its word."""
    if picture:
        side = min(size) * 0.62
        return [icon(picture, (side, side), position=(0, 4))]
    return [text("Label", label, size=list(size), font=font, color="#ffffff")]


def hold_button(name, label, anchor, position, size, color, down, up=None, font=56, active=True, picture=None):
    """A button that acts while a finger (or the mouse) holds it: `down` on press, `up` on release."""
    button = {"type": "Button", "onPointerDown": down, "pressedDepth": PRESS_DEPTH}
    if up:
        button["onPointerUp"] = up
    o = {"name": name, "components": [rect(anchor, position, size), face(color), button],
         "children": face_content(label, picture, size, font)}
    if not active:
        o["active"] = False
    return o


def click_button(name, label, anchor, position, size, color, click, font=48, picture=None):
    return {"name": name, "components": [rect(anchor, position, size), face(color),
                                         {"type": "Button", "onClick": click, "pressedDepth": PRESS_DEPTH}],
            "children": face_content(label, picture, size, font)}


def backing(color):
    """The rounded slate behind a gauge or a card, which the pointer passes through."""
    o = face(color, "panel")
    o["raycastTarget"] = False
    return o


def group(name, children, active=True):
    o = {"name": name, "components": [stretch()], "children": children}
    if not active:
        o["active"] = False
    return o


GAS, BRAKE, STEER, NITRO, TOOL = "#2fae4fcc", "#c8342bcc", "#26324acc", "#2a7fe0cc", "#1b1f2acc"
KICK = "#e8552acc"


def bike(op, arg):
    return [call(BIKE_CAMERA, "BikeCamera", op, arg)]


def atv(op, arg):
    return [call(DRIVING_INPUT, "PlayerDrivingInput", op, arg)]


def pedals(drive):
    """Accelerator and brake, bottom right under the right thumb."""
    return [hold_button("Accelerator", "GAS", (1, 0), (-40, 40), (240, 320), GAS, *drive("gas"), picture="gas"),
            hold_button("Brake", "BRAKE", (1, 0), (-310, 40), (230, 220), BRAKE, *drive("brake"), font=44,
                        picture="brake")]


def steering(drive):
    """Left and right, bottom left under the left thumb."""
    return [hold_button("Left", "<", (0, 0), (40, 40), (230, 230), STEER, *drive("left"), picture="arrow_left"),
            hold_button("Right", ">", (0, 0), (300, 40), (230, 230), STEER, *drive("right"), picture="arrow_right")]


def bike_drive(what):
    return {"gas": (bike("BikeAccelForward", 1.0), bike("BikeAccelForward", 0.0)),
            "brake": (bike("BikeAccelForward", -1.0), bike("BikeAccelForward", 0.0)),
            "left": (bike("BikeSteer", -1.0), bike("bikesteerup", None)),
            "right": (bike("BikeSteer", 1.0), bike("bikesteerup", None))}[what]


def atv_drive(what):
    return {"gas": (atv("AtvThrottle", 1.0), atv("AtvThrottle", 0.0)),
            "brake": (atv("AtvThrottle", -1.0), atv("AtvThrottle", 0.0)),
            "left": (atv("AtvSteer", -1.0), atv("AtvSteer", 0.0)),
            "right": (atv("AtvSteer", 1.0), atv("AtvSteer", 0.0))}[what]


def bike_nitro():
    return click_button("Nitro", "NITRO", (1, 0), (-40, 380), (240, 150), NITRO, bike("BikeShift", True),
                        picture="nitro")


def kick_buttons():
    """Kick left above the steering, kick right above the nitro: each thumb kicks on its own side.
    The group is tagged "KickBtn"; the race decides whether it shows."""
    kick = [call(ROOT, "PlayerKickManager", op) for op in ("KickLeft", "KickRight")]
    return {"name": "KickBtn", "tag": "KickBtn", "active": False, "components": [stretch()], "children": [
        hold_button("KickLeft", "< KICK", (0, 0), (40, 300), (230, 150), KICK, [kick[0]], font=44),
        hold_button("KickRight", "KICK >", (1, 0), (-40, 560), (240, 150), KICK, [kick[1]], font=44)]}


STICK = "#7b3fe4cc"
# The throw counter reads up to this many; past it the last figure stays.
STICK_COUNTS = 10


def stick_button():
    """The super-hero races' stick throw, where the ordinary races' right kick sits. The race
    shows it in super races only; the throw leaves on release, as with the keyboard's key."""
    throw = [call(f"{ROOT}/ObjectReferences", "UIController", "stickEvent", False)]
    o = click_button("ShieldButton", "STICK", (1, 0), (-40, 560), (240, 150), STICK, throw, font=44)
    o["active"] = False
    return o


def stick_indicator():
    """The throw counter under the race clock: exactly one of its figures shows."""
    counts = [text(f"Throws {k}", f"STICK THROWS {k}" + ("+" if k == STICK_COUNTS - 1 else ""), active=k == 0,
                   size=(460, 60), font=40, color="#d8c4ff") for k in range(STICK_COUNTS)]
    return {"name": "StickImage", "active": False, "components": [rect((0.5, 1), (0, -105), (460, 60))],
            "children": counts}


def bike_camera_button():
    return click_button("CameraView", "CAM", (1, 1), (-180, -30), (130, 110), TOOL,
                        bike("CameraSwitch", None), font=40, picture="camera")


def gauges(name="BikeGauges", needle=True):
    """Speed in km/h, gear letter, tachometer needle and nitro bar, beside the steering buttons (the
    bike itself rides in the bottom middle). The quad bike's car controller turns no engine, so its
    dial has no needle."""
    needle_pivot = [{"name": "NeedlePivot", "components": [rect((0.5, 0.5), (0, 0), (0, 0))], "children": [
        {"name": "Needle", "components": [rect((0.5, 0.5), (0, 0), (10, 128), pivot=(0.5, 0)),
                                          {"type": "UiImage", "color": "#ff5a1f", "raycastTarget": False}]}]}]
    dial = {"name": "Tachometer", "components": [rect((0, 0), (580, 16), (300, 300), pivot=(0, 0)), backing("#ffffffb0")],
            "children": (needle_pivot if needle else []) + [
                text("Speed", "0", anchor=(0.5, 0.5), position=(0, -62), size=(260, 96), font=88),
                text("Unit", "km/h", anchor=(0.5, 0.5), position=(0, -122), size=(200, 40), font=30, color="#c8d2e0"),
                text("Gear", "N", anchor=(0.5, 0.5), position=(0, 62), size=(120, 84), font=72, color="#00ffff"),
            ]}
    nitro = {"name": "NitroGauge", "components": [rect((0, 0), (580, 326), (300, 30), pivot=(0, 0)),
                                                  {"type": "UiImage", "color": "#0d101890", "raycastTarget": False}],
             "children": [{"name": "NitroBar", "components": [
                 rect((0.5, 0.5), (0, 0), (290, 22)),
                 {"type": "UiImage", "color": "#38b6ff", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1,
                  "raycastTarget": False}]},
                 text("Label", "NITRO", anchor=(0.5, 0.5), size=(290, 28), font=22, color="#ffffff")]}
    return group(name, [dial, nitro], active=False)


def key_card():
    """The keys (and pad buttons) for a player without a touch screen, in the bottom left corner
    where the steering buttons would be; filled in by DesktopControls."""
    def column(name, x, width, align, color="#ffffff"):
        return {"name": name, "components": [rect((0, 1), (x, -64), (width, 240), pivot=(0, 1)),
                                             {"type": "Text", "fontSize": 26, "alignment": align, "color": color,
                                              "bold": True, "lineSpacing": 1.15}]}
    return {"name": "KeyCard", "active": False,
            "components": [rect((0, 0), (40, 40), (520, 320), pivot=(0, 0)), backing("#ffffffd8")],
            "children": [text("Title", "CONTROLS", anchor=(0, 1), position=(20, -14), size=(480, 40), font=30,
                              align="UpperLeft", color="#ffd21f"),
                         column("Actions", 20, 130, "UpperLeft", "#c8d2e0"), column("Keys", 150, 230, "UpperLeft"),
                         column("Pad", 380, 130, "UpperLeft", "#9fd8ff")]}


def desktop_controls(hud, ui):
    pause = f"{ui}/Panels/Pause"
    return {"type": "DesktopControls",
            "touchControls": [f"{hud}/{g}" for g in
                              ["BikeControls", "AtvControls", "TiltControls", "TiltBikeControls", "TiltAtvControls",
                               "KickBtn", "ShieldButton"]],
            "tiltChoices": [f"{pause}/Tilt", f"{pause}/TiltMarker"],
            "countdown": f"{hud}/ReadyStart", "keyCard": f"{hud}/KeyCard",
            "actionsText": f"{hud}/KeyCard/Actions", "keysText": f"{hud}/KeyCard/Keys", "padText": f"{hud}/KeyCard/Pad"}


def driving_canvas(hud):
    ui = hud.rsplit("/", 1)[0]
    pause = click_button("Pause", "II", (1, 1), (-30, -30), (130, 110), TOOL,
                         [call(DRIVING_INPUT, "PlayerDrivingInput", "Pause")], font=56, picture="pause")
    # Expanding from a 4:3 reference keeps every widget below on screen and apart from 4:3 to
    # 21:9 (and beyond): another shape only adds room between the corners.
    # The arrows steer here: the keyboard and pad focus stays off the driving buttons.
    canvas = {"type": "Canvas", "referenceResolution": list(REFERENCE), "expand": True, "navigation": False}
    return {"name": "Canvas", "active": False, "components": [canvas, stretch(), desktop_controls(hud, ui)],
            "children": [
            text("PositionText", "1/4", anchor=(0, 1), position=(40, -30), font=64, align="UpperLeft"),
            text("LapText", "1/1", anchor=(0, 1), position=(40, -120), font=44, align="UpperLeft"),
            text("TimeText", "00:00", anchor=(0.5, 1), position=(0, -30), font=52, align="UpperCenter"),
            # The level number and the racers' checkpoint counters are written by the race logic
            # but mean nothing to the player: they stay hidden.
            text("LevelText", "1", active=False, anchor=(1, 1), position=(-340, -40), size=(300, 70), font=40,
                 align="UpperRight"),
            # Above the countdown and clear of the minimap even on a 4:3 screen.
            text("WrongDirection", "WRONG WAY", active=False, position=(0, 260), size=(640, 110), font=90,
                 color="#ff3030"),
            {"name": "Checkpoints", "active": False, "components": [rect((0, 0.5), (40, 60), (220, 260))],
             "children": [text(f"Racer {k}", "0", anchor=(0, 1), position=(0, -60 * k), size=(220, 56),
                               font=32, align="MiddleLeft", color="#ffe680") for k in range(4)]},
            {"name": "ReadyStart", "components": [rect(size=(600, 300))],
             "children": [text(n, n, active=False, size=(600, 300), font=200, color="#ffd21f")
                          for n in ["3", "2", "1", "GO"]]},
            {"name": "Buttons", "children": [{"name": f"Button {k}"} for k in range(6)]},
            {"name": "NosButton"}, {"name": "AtvNosButton"}, stick_button(), stick_indicator(),
            gauges(), gauges("AtvGauges", needle=False), kick_buttons(),
            # Where the minimap camera draws: under the pause and camera buttons.
            {"name": "MiniMapArea", "components": [rect((1, 1), (-37, -170), (346, 270))]},
            group("BikeControls", steering(bike_drive) + pedals(bike_drive) + [bike_nitro(), bike_camera_button()]),
            group("AtvControls", steering(atv_drive) + pedals(atv_drive) + [
                hold_button("Nitro", "NITRO", (1, 0), (-40, 380), (240, 150), NITRO,
                            atv("AtvNitro", True), atv("AtvNitro", False), font=48, picture="nitro")], active=False),
            group("TiltControls", pedals(bike_drive), active=False),
            group("TiltBikeControls", [bike_nitro(), bike_camera_button()], active=False),
            group("TiltAtvControls", pedals(atv_drive), active=False),
            key_card(),
            pause]}


def quad_bike_hud_references(hud):
    """The quad bike HUD's widgets, driven from the car controller."""
    g = f"{hud}/AtvGauges"
    return {"speedText": f"{g}/Tachometer/Speed", "GearText": f"{g}/Tachometer/Gear",
            "barShiftGUI": f"{g}/NitroGauge/NitroBar", "gauges": g}


def bike_hud_references(hud):
    """The bike camera's HUD widgets (its BikeUI record) and the gauge group it shows."""
    g = f"{hud}/BikeGauges"
    return {"BikeUI": {"tachometerNeedle": f"{g}/Tachometer/NeedlePivot/Needle", "barShiftGUI": f"{g}/NitroGauge/NitroBar",
                       "speedText": f"{g}/Tachometer/Speed", "GearText": f"{g}/Tachometer/Gear"},
            "gauges": g}
