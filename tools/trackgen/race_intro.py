"""The race intro of each circuit: a short camera flight over the grid, a skip button, and the
hand-over that gives the race its HUD and starts the countdown.

The flight is keyed around the player's start slot (x right, y up, z along the road): the
IntroGridAnchor carries it to whichever grid the level uses. Three shots: a sweep in front of
the grid, a low pass along its side, and a drop from behind into the chase camera's own view,
so the race picks up where the flight ends."""
import math

from ui_widgets import rect, stretch, text

# The shots, and how densely (seconds) each one's look-at direction is sampled into keys.
SHOTS = [
    # (seconds, camera from, camera to, look-at from, look-at to)
    (2.0, (-14.0, 7.0, 22.0), (10.0, 5.0, 18.0), (0.0, 0.8, -9.0), (0.0, 0.8, -9.0)),
    (2.0, (-6.5, 2.0, -24.0), (-6.0, 2.2, -2.0), (0.0, 1.0, -16.0), (0.0, 1.0, 4.0)),
    # Ends on the bike chase camera's pose: 6.5 m back, 1.8 m up, pitched down 20 degrees.
    (1.5, (0.0, 9.0, -30.0), (0.0, 4.02, -6.11), (0.0, 1.0, 6.0),
     (0.0, 4.02 - 12.11 * math.tan(math.radians(20)), 6.0)),
]
STEP = 0.25
CUT = 0.001  # a cut between shots: the keys of the next shot start this much later


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def look_angles(eye, target):
    """Pitch (positive looks down) and yaw, degrees, of a camera at `eye` looking at `target`."""
    dx, dy, dz = (t - e for e, t in zip(eye, target))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return pitch, yaw


def flight_keys():
    """Position and rotation keys of the whole flight, and its length."""
    positions, rotations = [], []
    start, last_yaw = 0.0, None
    for k, (seconds, eye_a, eye_b, look_a, look_b) in enumerate(SHOTS):
        steps = max(1, round(seconds / STEP))
        for i in range(steps + 1):
            t = i / steps
            eye, look = lerp(eye_a, eye_b, t), lerp(look_a, look_b, t)
            if k == len(SHOTS) - 1 and i == steps:
                pitch, yaw = 20.0, 0.0  # exactly the chase view the race starts in
            else:
                pitch, yaw = look_angles(eye, look)
            # Rotations interpolate as numbers: keep each yaw within half a turn of the last.
            if last_yaw is not None:
                while yaw - last_yaw > 180:
                    yaw -= 360
                while yaw - last_yaw < -180:
                    yaw += 360
            last_yaw = yaw
            time = round(start + seconds * t + (CUT if i == 0 and k > 0 else 0), 4)
            positions.append([time, [round(v, 3) for v in eye]])
            rotations.append([time, [round(pitch, 2), round(yaw, 2), 0]])
        start += seconds
    return positions, rotations, round(start, 3)


def intro_length():
    return flight_keys()[2]


def race_intro(track_path, hud):
    """The intro object of one circuit (a child of its track root, so only the raced circuit's runs)."""
    intro = f"{track_path}/Intro"
    positions, rotations, length = flight_keys()
    flight = {"name": "Flight", "length": length, "wrap": "once",
              "curves": [{"path": "Rig/Camera", "property": "position", "keys": positions},
                         {"path": "Rig/Camera", "property": "rotation", "keys": rotations}],
              # The flight's end hands the picture to the chase camera, then the race its start.
              "events": [{"time": "end", "op": "Animation_Camera_Event", "component": "CameraAnimation_three"},
                         {"time": "end", "op": "On_Convas", "component": "CanvasOn_OFF"}]}
    skip = {"name": "Skip", "active": False, "components": [{"type": "Canvas", "sortOrder": 6}, stretch()],
            "children": [
                {"name": "SkipIntro", "components": [
                    rect((1, 0), (-40, 40), (300, 100), pivot=(1, 0)), {"type": "UiImage", "color": "#1b1f2acc"},
                    {"type": "Button", "onClick": [{"target": intro, "component": "CanvasOn_OFF", "op": "On_Convas"}]}],
                 "children": [text("Label", "SKIP  >>", size=(300, 100), font=44)]},
                text("Hint", "Enter, Space or click to skip", anchor=(1, 0), position=(-190, 160), size=(520, 44),
                     font=28, color="#c8d2e0")]}
    return {"name": "Intro", "components": [
        {"type": "CanvasOn_OFF", "Canvas": hud, "SkipIntroButton": f"{intro}/Skip", "intro": f"{intro}/Rig"},
        {"type": "CameraAnimation_three"},
        {"type": "ClipPlayer", "defaultClip": "Flight", "clips": [flight]}],
        "children": [{"name": "Rig", "components": [{"type": "IntroGridAnchor"}], "children": [
            {"name": "Camera", "tag": "MainCamera", "position": positions[0][1],
             "rotation": rotations[0][1], "components": [{"type": "Camera", "fieldOfView": 55, "far": 3000},
                                                        {"type": "AudioListener"}]}]},
                     skip]}
