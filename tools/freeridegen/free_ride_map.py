"""The free-ride map: the roaming circuit with its hills, yard ramps, coins, crates and barrels,
the hill challenges, the six mission courses, the cargo transport zone and the map's HUD panels.
Everything stands on the free-ride circuit's centre line so that it can be reached on the road."""
import json
import math
import os

import content_io
from looks import PAINTS, SUITS, body, rider
from ui_widgets import art, panel, rect, stretch, text, face, PRESS_DEPTH

FREE_RIDE_TRACK = 2
FREE_RIDE_STARTS = [0, 8, 16, 24]
MISSION_COUNT = 6
# Mission 6 swaps its route barriers at 98 coins; it counts 100.
MISSION_SIX_COINS = 100
DROP_POINTS_PER_KIND = 7
# Roaming riders of each kind, and the points round the map they roam.
ROAMERS_PER_KIND = 8
ROAM_POINTS = 24


def centre_line():
    with open(os.path.join(content_io.ROOT, "tracks", f"track{FREE_RIDE_TRACK}.json")) as f:
        description = json.load(f)
    return description["points"], description["width"]


def catmull_rom(p0, p1, p2, p3, f):
    """The track's own curve through its control points (the road is built on it)."""
    f2, f3 = f * f, f * f * f
    return [0.5 * (2 * p1[i] + (-p0[i] + p2[i]) * f + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * f2
                   + (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * f3) for i in range(3)]


def along(points, t):
    """The road's centre a fraction t (0..1, wrapping) round the circuit and its heading (degrees)."""
    n = len(points)
    u = (t % 1.0) * n
    k = int(u)
    f = u - k
    ring = [points[(k + j) % n] for j in (-1, 0, 1, 2)]
    here = catmull_rom(*ring, f)
    ahead = catmull_rom(*ring, min(f + 0.01, 1.0)) if f < 0.99 else catmull_rom(*ring[1:], points[(k + 3) % n], 0.01)
    heading = math.degrees(math.atan2(ahead[0] - here[0], ahead[2] - here[2]))
    return [round(v, 2) for v in here], round(heading, 2)


def slope(points, t):
    """The road's pitch at t, degrees (positive: climbing)."""
    a, _ = along(points, t)
    b, _ = along(points, t + 0.002)
    run = math.hypot(b[0] - a[0], b[2] - a[2])
    return math.degrees(math.atan2(b[1] - a[1], run)) if run > 1e-6 else 0.0


def aside(position, heading, metres):
    """`position` moved `metres` to the right of `heading`."""
    h = math.radians(heading)
    return [round(position[0] + metres * math.cos(h), 2), position[1], round(position[2] - metres * math.sin(h), 2)]


def up(position, metres):
    return [position[0], round(position[1] + metres, 2), position[2]]


def placement(name, t, points, lift=1.0, side=0.0):
    p, h = along(points, t)
    return {"name": name, "position": up(aside(p, h, side), lift), "rotation": [0, h, 0]}


# Trigger volumes float this far above the road: a static volume that touches the road's mesh
# costs a box-against-triangles test every physics step for nothing.
CLEARANCE = 0.6


def inner(width):
    """The width of a volume across the road: the middle six tenths, whose edges the road's
    banking lifts by less than the volumes' clearance."""
    return round(width * 0.6, 2)


def volume(name, tag, position, size, heading=0.0, extra=(), children=(), active=True, on_ground=True, pitch=0.0):
    """A trigger volume; with `on_ground`, `position` is on the road and the box stands clear above
    it. A long volume takes the road's `pitch` so that it follows a climb instead of cutting into it."""
    if on_ground:
        position = up(position, CLEARANCE + size[1] / 2)
    o = {"name": name, "tag": tag, "position": position, "rotation": [round(-pitch, 2), heading, 0],
         "components": [{"type": "BoxCollider", "size": list(size), "isTrigger": True}, *extra],
         "children": list(children)}
    if not active:
        o["active"] = False
    return o


def prop(name, tag, position, size, colour, heading=0.0, solid=True, extra=()):
    return {"name": name, "tag": tag, "position": position, "rotation": [0, heading, 0],
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": list(size)},
                           {"type": "MeshRenderer", "color": colour},
                           *([{"type": "BoxCollider", "size": list(size)}] if solid else []), *extra]}


def coin(name, position, counted):
    """A coin: a gold disc with a trigger; a mission's coins carry the item marker."""
    return {"name": name, "tag": "Coin", "position": position,
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [0.9, 0.9, 0.15]},
                           {"type": "MeshRenderer", "color": "#f2b705"},
                           {"type": "SphereCollider", "radius": 1.0, "isTrigger": True},
                           *([{"type": "ItemsManager"}] if counted else [])]}


def ramp(name, position, heading, colour="#c9772b"):
    """A yard ramp: a tilted slab the bikes jump off."""
    return {"name": name, "position": up(position, 0.6), "rotation": [-14, heading, 0],
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [6, 0.6, 9]},
                           {"type": "MeshRenderer", "color": colour},
                           {"type": "BoxCollider", "size": [6, 0.6, 9]}]}


def hill(name, position, heading, size):
    return {"name": name, "position": up(position, -size[1] * 0.35), "rotation": [-8, heading, 0],
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": list(size)},
                           {"type": "MeshRenderer", "color": "#5f7f3a"},
                           {"type": "BoxCollider", "size": list(size)}]}


def scenery(points, width):
    """Hills beside the road, the yard with its ramps, loose coins, crates and barrels."""
    hills = []
    for k in range(6):
        p, h = along(points, k / 6 + 0.05)
        hills.append(hill(f"Hill {k}", aside(p, h, (width + 45) * (1 if k % 2 else -1)), h, [40, 14, 60]))
    yard_p, yard_h = along(points, 0.5)
    yard = [ramp(f"Ramp {k}", aside(yard_p, yard_h, -width - 12 - 10 * k), yard_h) for k in range(4)]
    loose = []
    for k in range(30):
        p, h = along(points, 0.02 + k / 32)
        loose.append(coin(f"Coin {k}", up(aside(p, h, (k % 3 - 1) * 3), 1.6), False))
    crates, barrels = [], []
    for k in range(8):
        p, h = along(points, 0.07 + k / 9)
        crates.append(prop(f"Crate {k}", "Box", up(aside(p, h, 4.5), 0.6), [1.2, 1.2, 1.2], "#a0703c", h))
        p, h = along(points, 0.11 + k / 9)
        barrels.append(prop(f"Barrel {k}", "Barrel", up(aside(p, h, -4.5), 0.7), [0.9, 1.4, 0.9], "#b3261e", h))
    return ([{"name": "Hills", "children": hills}, {"name": "Yard", "children": yard},
             {"name": "Coins", "children": loose}, {"name": "Crates", "children": crates},
             {"name": "Barrels", "children": barrels}])


def zones(points, width):
    """Checkpoints that become the reset point, slow zones and the yard's wide camera (whose
    speed limit is lifted in free ride)."""
    out = []
    for k in range(8):
        p, h = along(points, 0.09 + k / 8)
        out.append(volume(f"CheckPoint {k}", "Untagged", p, [inner(width), 4, 2], h, [{"type": "CheckPointFreeMode"}],
                          [{"name": f"Flag {side}", "position": [side * (width / 2 + 0.5), 1.5, 0],
                            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [0.3, 5, 0.3]},
                                           {"type": "MeshRenderer", "color": "#ffd54f"}]} for side in (-1, 1)]))
    for k in range(3):
        p, h = along(points, 0.42 + k / 3)
        out.append(volume(f"SlowZone {k}", "Untagged", p, [inner(width), 3, 12], h, [{"type": "SpeedReducerFreeMode"}],
                          pitch=slope(points, 0.42 + k / 3),
                          children=[{"name": "Mud", "position": [0, -2.05, 0], "components": [
                              {"type": "ProceduralMesh", "shape": "Box", "size": [width, 0.05, 12]},
                              {"type": "MeshRenderer", "color": "#6d4c41"}]}]))
    p, h = along(points, 0.5)
    # Along the road past the yard the camera pulls back to show the ramps.
    out.append(volume("YardCamera", "Untagged", p, [inner(width), 4, 10], h,
                      [{"type": "FreeModeCameraChangeTrigger", "distance": 9, "height": 3, "angle": 18},
                       {"type": "SpeedReducer"}], pitch=slope(points, 0.5)))
    return out


def challenges(here, points, width):
    """Two hill challenges: an offer volume, start points, fly-over cameras and finish triggers."""
    objects = []
    # Between the mission markers (every sixth of the lap from 0.03), so no marker stops a challenge.
    for name, t in (("Uphill", 0.21), ("Downhill", 0.71)):
        p, h = along(points, t)
        objects.append(volume(f"{name}Offer", "Untagged", p, [inner(width), 4, 3], h,
                              [{"type": "FreeModeChallengeTrigger"}]))
        objects.append(placement(f"{name}Start", t + 0.01, points))
        end, eh = along(points, t + 0.08)
        objects.append(volume(f"{name}Finish", "Untagged", end, [inner(width), 5, 3], eh,
                              [{"type": "FreeModeHillChallengeCompleteTrigger"}], active=False))
        # The fly-over sweeps from above the start along the hill road to beside its finish.
        length = 10 if name == "Uphill" else 9.5
        a_p, a_h = along(points, t)
        m_p, m_h = along(points, t + 0.04)
        b_p, b_h = along(points, t + 0.09)
        keys = [(0, up(aside(a_p, a_h, -20), 28), [32, a_h + 40, 0]),
                (length / 2, up(aside(m_p, m_h, 30), 36), [38, m_h - 50, 0]),
                (length, up(aside(b_p, b_h, 22), 18), [26, b_h - 120, 0])]
        objects.append({"name": f"{name}FlyOver", "active": False, "position": keys[0][1], "rotation": keys[0][2],
                        "components": [{"type": "Camera", "depth": 5, "fieldOfView": 55},
                                       {"type": "ClipPlayer", "defaultClip": "FlyOver", "playOnEnable": True,
                                        "clips": [{"name": "FlyOver", "length": length, "wrap": "clamp", "curves": [
                                            {"property": "position", "keys": [[k, p] for k, p, _ in keys]},
                                            {"property": "rotation", "keys": [[k, r] for k, _, r in keys]}]}]}]})
    return objects


def mission_course(k, points, width):
    """Mission k's course: its coins or crates, a checkpoint, a fall-down volume, a ring and the
    finish line, on a stretch of the circuit."""
    start = 0.04 + k / MISSION_COUNT
    parts = []
    items = 10 if k in (0, 2) else MISSION_SIX_COINS if k == 5 else 0
    collect = []
    for c in range(items):
        p, h = along(points, start + 0.01 + c * (0.12 / max(items, 1)))
        if k == 2:
            collect.append(prop(f"Box {c}", "Box", up(aside(p, h, (c % 3 - 1) * 2.5), 0.6), [1.2, 1.2, 1.2],
                                "#7fc241", h))
        else:
            # The first mission's coins lie on the centre line: a rider keeping to the road gets them all.
            offset = 0 if k == 0 else (c % 3 - 1) * 2.5
            collect.append(coin(f"Coin {c}", up(aside(p, h, offset), 1.6), True))
    parts.append({"name": "Collectables", "children": collect})
    p, h = along(points, start + 0.05)
    parts.append(volume("CheckPoint", "checkPointsMission", p, [inner(width), 4, 2], h))
    p, h = along(points, start + 0.07)
    # Leaving the course's road for the grass counts as a fall: one strip each side.
    for side in (-1, 1):
        parts.append(volume(f"FellDown {'Left' if side < 0 else 'Right'}", "felldown",
                            aside(p, h, side * (width / 2 + 9)), [8, 3, 40], h,
                            pitch=slope(points, start + 0.07)))
    p, h = along(points, start + 0.09)
    parts.append(volume("Ring", "RingCrossing", p, [4, 4, 1], h))
    p, h = along(points, start + 0.135)
    parts.append(volume("Finish", "FinishMission", p, [inner(width), 5, 3], h))
    if k == 5:
        b1, bh = along(points, start + 0.125)
        parts.append(prop("RouteBlock1", "Untagged", up(b1, 1.5), [width, 3, 1], "#d9d9d9", bh))
        parts.append(prop("RouteBlock2", "Untagged", up(aside(b1, bh, width), 1.5), [width, 3, 1], "#d9d9d9", bh))
    return {"name": f"Mission {k}", "active": False, "children": parts}, items


def missions(here, points, width):
    markers, courses, onramps, returns, records = [], [], [], [], []
    for k in range(MISSION_COUNT):
        t = 0.04 + k / MISSION_COUNT
        p, h = along(points, t - 0.01)
        markers.append(volume(f"Marker {k}", "Mission1", aside(p, h, 0), [inner(width), 4, 3], h,
                              [{"type": "MissionTriggerCount", "num": k}],
                              [{"name": "Beacon", "position": [0, 3, 0],
                                "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [1, 6, 1]},
                                               {"type": "MeshRenderer", "color": "#2e86de"}]}]))
        onramps.append(placement(f"OnRamp {k}", t, points))
        returns.append(placement(f"Return {k}", t - 0.02, points))
        course, items = mission_course(k, points, width)
        courses.append(course)
        records.append({"hasTime": k in (1, 3, 4), "timer": [0, 90, 0, 75, 120, 0][k],
                        "hasAttempts": k in (0, 2, 4), "attempts": 3, "reward": 600 if k == 1 else 0,
                        "items": items, "missionNumer": k + 1,
                        "countChildsRef": f"{here}/Map/Missions/Mission {k}/Collectables"})
    objects = [{"name": "Markers", "children": markers}, {"name": "Missions", "children": courses},
               {"name": "OnRamps", "children": onramps}, {"name": "Returns", "children": returns}]
    return objects, records


def free_ride_track_points(root):
    """The track manager's free-ride points: where each mission's rider is put back and where the
    cargo trolley comes in and leaves."""
    here = f"{root}/FreeRide/Map"
    return {"missionPositions": [f"{here}/Returns/Return {k}" for k in range(MISSION_COUNT)],
            "transportAreaPoint": f"{here}/TransportIn", "transportOutAreaPoint": f"{here}/TransportOut"}


def transport(points, width):
    """The cargo zone: its start volume, where the trolley comes in and leaves, three pick-up
    points and the drop points of each kind."""
    p, h = along(points, 0.55)
    start = volume("TransportStart", "missionATV", p, [inner(width), 4, 4], h)
    picks, drops = [], []
    for k, kind in enumerate(("Barrels", "Box", "Wood")):
        pp, ph = along(points, 0.57 + 0.02 * k)
        picks.append(volume(f"Pick {kind}", "pick", aside(pp, ph, width + 6), [5, 4, 5], ph,
                            [{"type": "PickupObjects", "objName": kind}]))
        for d in range(DROP_POINTS_PER_KIND):
            dp, dh = along(points, 0.6 + 0.05 * d + 0.012 * k)
            drops.append(volume(f"Drop {kind} {d}", "drop", aside(dp, dh, -width - 6), [5, 4, 5], dh,
                                [{"type": "PickupObjects", "objName": kind}],
                                [{"name": "Delivered", "active": False,
                                  "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [1.5, 1.5, 1.5]},
                                                 {"type": "MeshRenderer", "color": "#8d6e63"}]}]))
    area = {"name": "TransportArea", "active": False, "children": picks + drops}
    return [start, area, placement("TransportIn", 0.56, points), placement("TransportOut", 0.545, points)]


def roamers(here, points):
    """The roaming riders: navigation agents that ride the map's road from point to point in a
    loop, each starting at its own place round the circuit. The free-mode manager wakes the kind
    the player rides."""
    roam = [placement(f"Point {k}", k / ROAM_POINTS, points, lift=0.0) for k in range(ROAM_POINTS)]
    groups = []
    for group, shape, seed in (("AI_freeMode", "sport", 1), ("AI_FreeModeQuadBike", "quad", 7)):
        riders = []
        for k in range(ROAMERS_PER_KIND):
            first = (k * ROAM_POINTS) // ROAMERS_PER_KIND
            p, h = along(points, (first + 0.5) / ROAM_POINTS)
            lane = 2.5 if k % 2 else -2.5
            riders.append({
                "name": f"Rider {k}", "tag": "AI_freemode", "position": aside(p, h, lane), "rotation": [0, h, 0],
                "components": [
                    {"type": "NavMeshAgent", "speed": 0, "acceleration": 20, "angularSpeed": 240, "radius": 0.9,
                     "height": 2, "autoBraking": False},
                    {"type": "navmesh_target_Script", "minSpeed": 10, "maxSpeed": 16,
                     "ai_Positions": [f"{here}/Map/RoamPoints/Point {(first + 1 + j) % ROAM_POINTS}"
                                      for j in range(ROAM_POINTS)]}],
                "children": [{"name": "Look", "children": [
                    body(shape, PAINTS[(seed + k) % 12]), rider(shape, SUITS[(seed + k) % 6], PAINTS[(seed + k + 5) % 12])]}]})
        groups.append({"name": group, "children": riders})
    return [{"name": "RoamPoints", "children": roam}] + groups


def hud_button(name, label, target, component, op, position, size=(360, 110), color="#2e7d32"):
    return {"name": name, "components": [rect(position=position, size=size), face(color),
                                         {"type": "Button", "pressedDepth": PRESS_DEPTH,
                                          "onClick": [{"target": target, "component": component, "op": op}]}],
            "children": [text("Label", label, size=list(size), font=44)]}


def coin_box(name, active):
    """The coin counter of one vehicle kind: the coin picture and the balance."""
    o = {"name": name, "components": [rect((0, 1), (260, -70), (300, 90))],
         "children": [{"name": "Icon", "components": [rect(position=(-110, 0), size=(64, 64)),
                                                      {"type": "UiImage", "sprite": art("coin"),
                                                       "preserveAspect": True, "raycastTarget": False}]},
                      text("Amount", "100", position=(30, 0), size=(220, 90), font=48, color="#f2b705")]}
    if not active:
        o["active"] = False
    return o


def canvas(here):
    """The free-ride panels: the coin counter, the challenge offer and banner, the mission
    objective box, the mission HUDs and the result panels, the cargo run's HUD."""
    m, fm, cargo = f"{here}/Missions", here, f"{here}/Canvas/Transport"
    mission_huds = [{"name": f"MissionHud {k}", "active": False, "components": [rect((0.5, 1), (0, -150), (500, 120))],
                     "children": [text("Counter", "", position=(-120, 0), size=(240, 80), font=44),
                                  text("Timer", "", position=(120, 0), size=(240, 80), font=44)]}
                    for k in range(MISSION_COUNT)]
    return {"name": "Canvas", "components": [{"type": "Canvas", "sortOrder": 6}, stretch()], "children": [
        coin_box("Coins", True), coin_box("CoinsATV", False),
        # The coins a pickup sends flying to the counter.
        {"name": "CoinFly", "components": [stretch(), {"type": "CoinFlyIn", "target": f"{here}/Canvas/Coins/Icon",
                                                       "flightSeconds": 0.5},
                                           {"type": "CoinsManager"}],
         "children": [{"name": f"Coin{k}", "active": False, "components": [
             rect(size=(56, 56)), {"type": "UiImage", "sprite": art("coin"), "preserveAspect": True,
                                   "raycastTarget": False}]} for k in range(3)]},
        text("WinOrLoss", "", active=False, position=(0, 200), size=(600, 120), font=90, color="#f2b705"),
        text("Congratulations", "HILL CHALLENGE WON!", active=False, position=(0, 80), size=(1100, 120), font=72),
        panel("ChallengeOffer", [
            text("Title", "HILL CHALLENGE", position=(0, 170), size=(900, 100), font=64),
            text("Body", "Reach the top in 90 seconds for 500 coins.", position=(0, 80), size=(900, 80), font=38),
            hud_button("Uphill", "UPHILL", fm, "FreeModeManager", "UpHillRide", (-220, -60)),
            hud_button("Downhill", "DOWNHILL", fm, "FreeModeManager", "DownHillRide", (220, -60)),
            hud_button("CloseChallenge", "CLOSE", fm, "FreeModeManager", "CloseChallengeOffer", (0, -200), color="#555555")],
            card_size=(1000, 560)),
        panel("Objective", [
            text("MissionNo", "Mission 1", position=(0, 170), size=(900, 100), font=64),
            text("Instruction", "", position=(0, 40), size=(900, 180), font=38),
            hud_button("StartMission", "START", m, "FreeModeMissions", "okMissionObjective", (-220, -170)),
            hud_button("NotNow", "NOT NOW", m, "FreeModeMissions", "closeMissionObjective", (220, -170),
                       color="#555555")],
            card_size=(1000, 560)),
        panel("Complete", [
            text("Title", "MISSION COMPLETE", position=(0, 170), size=(900, 100), font=64),
            text("Text", "", position=(0, 40), size=(900, 180), font=36),
            hud_button("MissionDone", "OK", m, "FreeModeMissions", "okBtnCompleteMission", (0, -170))],
            card_size=(1000, 560)),
        panel("Fail", [
            text("Title", "TIME UP", position=(0, 170), size=(900, 100), font=64),
            text("Text", "", position=(0, 40), size=(900, 180), font=36),
            hud_button("MissionFailedOK", "OK", m, "FreeModeMissions", "okBtnTimeUpMission", (0, -170))],
            card_size=(1000, 560)),
        panel("FirstFinish", [
            text("Text", "Finish the mission you are on first.", position=(0, 40), size=(900, 120), font=40)],
            card_size=(1000, 300)),
        panel("TransportStart", [
            text("Title", "Start Mission ", position=(0, 150), size=(900, 100), font=60),
            text("Body", "Transport some woods and barrels to highlighted point.", position=(0, 40), size=(900, 120),
                 font=38),
            hud_button("StartCargo", "START", cargo, "missionTransportUI", "okMissionBtnATVON", (-220, -150)),
            hud_button("NotNowCargo", "NOT NOW", cargo, "missionTransportUI", "notNowCargo", (220, -150),
                       color="#555555")],
            card_size=(1000, 500)),
        {"name": "Transport", "active": False, "components": [rect((0.5, 1), (0, -150), (600, 140))], "children": [
            text("Timer", "", position=(0, 20), size=(400, 80), font=48),
            text("Collected", "", position=(0, -40), size=(400, 60), font=32),
            panel("TimeUp", [
                text("Heading", "", position=(0, 120), size=(900, 100), font=60),
                text("Instruction", "", position=(0, 20), size=(900, 100), font=36),
                hud_button("CargoDone", "OK", cargo, "missionTransportUI", "okMissionBtnATVTrolleyOff", (0, -140))],
                card_size=(1000, 480))]},
        *mission_huds]}


BRIEFINGS = [
    "Hey rider! Coins are scattered along the river road. Collect every one of them and do not fall off.",
    "A race against the clock: get to the finish line before the time runs out and earn 600 coins.",
    "Someone left green crates all over the track. Smash every one of them for the super career.",
    "The finish line is far and the time is short. Make it in time for 1000 coins.",
    "I lend you my super bike. Ride it to the finish line in time and it pays 2000 coins.",
    "A hundred coins on the hill road. At 98 the barrier moves and the short way opens.",
]


def call_panels(here):
    """The incoming call and one briefing panel per mission."""
    calls = f"{here}/Calls"
    incoming = panel("IncomingCall", [
        text("Caller", "INCOMING CALL", position=(0, 150), size=(900, 100), font=64),
        text("CallText", "The boss is calling...", active=False, position=(0, 50), size=(900, 80), font=40),
        hud_button("Answer", "ANSWER", calls, "CallPanel", "receiveCall", (-220, -120)),
        hud_button("Decline", "DECLINE", calls, "CallPanel", "declineCall", (220, -120), color="#b3261e")],
        card_size=(1000, 520))
    briefings = []
    for k, story in enumerate(BRIEFINGS):
        b = panel(f"Briefing {k}", [
            text("Title", f"MISSION {k + 1}", position=(0, 180), size=(900, 100), font=64),
            text("Story", "", position=(0, 30), size=(900, 220), font=38),
            hud_button("BriefingOK", "GO", calls, "CallPanel", "okBtnMissionExplantionPanel", (0, -190))],
            card_size=(1000, 600))
        b["components"].append({"type": "MissionExplanation", "story": story, "speed": 0.04,
                                 "CallText": f"{here}/Canvas/Briefing {k}/Story"})
        briefings.append(b)
    return [incoming] + briefings


def free_ride(root):
    """The free-ride root: its manager, missions, map and panels."""
    here = f"{root}/FreeRide"
    points, width = centre_line()
    mission_objects, records = missions(here, points, width)
    starts = [placement(f"Start {k}", i / len(points), points) for k, i in enumerate(FREE_RIDE_STARTS)]
    ui = f"{here}/Canvas"
    manager = {"type": "FreeModeManager", "FreeModeEnvironment": f"{here}/Map",
               "TransportAreaENV": f"{here}/Map/TransportArea",
               "PlayerSpawnPoints": [f"{here}/Start {k}" for k in range(len(starts))],
               "playerNewSpawnPoint": f"{here}/Start 0",
               "UphillChallengeSpawnPoint": f"{here}/Map/Challenges/UphillStart",
               "DownHillhillChallengeSpawnPoint": f"{here}/Map/Challenges/DownhillStart",
               "FreeModeChallengeObjectivePanel": f"{ui}/ChallengeOffer",
               "CameraAnimUphill": f"{here}/Map/Challenges/UphillFlyOver",
               "CameraAnimDownHill": f"{here}/Map/Challenges/DownhillFlyOver",
               "textBox": f"{ui}/Coins", "CurrentCoins": f"{ui}/Coins/Amount",
               "textBoxATV": f"{ui}/CoinsATV", "CurrentCoinsATV": f"{ui}/CoinsATV/Amount",
               "WinOrLossText": f"{ui}/WinOrLoss", "congratulations": f"{ui}/Congratulations",
               "AI_freeMode": f"{here}/Map/AI_freeMode", "AI_FreeModeQuadBike": f"{here}/Map/AI_FreeModeQuadBike",
               "completeColliders": [f"{here}/Map/Challenges/UphillFinish", f"{here}/Map/Challenges/DownhillFinish"]}
    mission_component = {
        "type": "FreeModeMissions", "mission": records,
        "missionTriggerObj": [f"{here}/Map/Markers/Marker {k}" for k in range(MISSION_COUNT)],
        "missionObjects": [f"{here}/Map/Missions/Mission {k}" for k in range(MISSION_COUNT)],
        "missionPositions": [f"{here}/Map/Returns/Return {k}" for k in range(MISSION_COUNT)],
        "missionOnRampPositions": [f"{here}/Map/OnRamps/OnRamp {k}" for k in range(MISSION_COUNT)],
        "missionUI": [f"{ui}/MissionHud {k}" for k in range(MISSION_COUNT)],
        "missonObjectivesTxt": [
            "Collect all the coins on the course.\\nFalling off costs an attempt.",
            "Reach the finish line before the time runs out.",
            "Smash all the green crates.\\nFalling off costs an attempt.",
            "Race to the finish line in time.",
            "Ride the borrowed super bike to the finish line.",
            "Collect the coins: at 98 the route opens."],
        "routeBlock1": f"{here}/Map/Missions/Mission 5/RouteBlock1",
        "routeBlock2": f"{here}/Map/Missions/Mission 5/RouteBlock2",
        "missionObjectiveBox": f"{ui}/Objective", "missionNo": f"{ui}/Objective/MissionNo",
        "missionInstruction": f"{ui}/Objective/Instruction",
        "completePanel": f"{ui}/Complete", "completePanelText": f"{ui}/Complete/Text",
        "failPanel": f"{ui}/Fail", "txtToShowCollectedItem": f"{ui}/Fail/Text",
        "firstFinishLastMission": f"{ui}/FirstFinish"}
    transport_ui = {"type": "missionTransportUI", "timerTxt": f"{ui}/Transport/Timer",
                    "collectedThingsTxt": f"{ui}/Transport/Collected", "maxTime": 180,
                    "txtAnim": f"{ui}/WinOrLoss", "timeUpPanel": f"{ui}/Transport/TimeUp",
                    "heading": f"{ui}/Transport/TimeUp/Heading",
                    "instruction": f"{ui}/Transport/TimeUp/Instruction",
                    "startObjective": f"{ui}/TransportStart"}
    canvas_object = canvas(here)
    canvas_object["children"] += call_panels(here)
    call_component = {"type": "CallPanel", "Bg": f"{ui}/IncomingCall", "CallText": f"{ui}/IncomingCall/CallText",
                      "callTime": 2, "timeRemaining": 40, "missions": len(BRIEFINGS), "num": -1,
                      "missionExplanationUI": [f"{ui}/Briefing {k}" for k in range(len(BRIEFINGS))],
                      # The phone rings once the rider has passed the map's ad trigger.
                      "afterAdsTrigger": False}
    for child in canvas_object["children"]:
        if child["name"] == "Transport":
            child["components"].append(transport_ui)
    p_ad, h_ad = along(points, 0.02)
    return {"name": "FreeRide", "components": [manager], "children": [
        {"name": "Missions", "components": [mission_component]},
        {"name": "Calls", "components": [call_component]},
        {"name": "Map", "active": False, "components": [
            {"type": "TrackBuilder", "description": f"tracks/track{FREE_RIDE_TRACK}.json"},
            {"type": "NavMeshSurface", "childrenOnly": True, "agentRadius": 0.9, "cellSize": 0.5,
             "cellHeight": 0.2, "maxClimb": 0.6, "maxSlope": 30}],
         "children": [{"name": n} for n in ("Road", "Waypoints", "SpawnPoints", "Finish", "ResetPoints",
                                            "BrakeZones", "NitroZones")]
         + [{"name": "Obstacles", "active": False}]
         + scenery(points, width)
         + [{"name": "Challenges", "children": challenges(here, points, width)},
            {"name": "Zones", "children": zones(points, width)}]
         + mission_objects + transport(points, width) + roamers(here, points)
         # Riding through starts the ad countdown and lets the phone ring from then on.
         + [volume("AdTrigger", "Untagged", p_ad, [inner(width), 5, 3], h_ad,
                   extra=[{"type": "AdsTrigger_Script"}])]},
        canvas_object] + starts}
