#!/usr/bin/env python3
"""Writes the wheel-system vehicle kit: the two kit vehicles as templates
(templates/kit/MotocrossBikeTemplate.json, templates/kit/SportQuadTemplate.json) and the
"VehicleKit" viewer scene that shows them one at a time on a test ground with a ramp and a
garage door.

A kit vehicle is a chassis body with suspension arms on spring hinges, wheel bodies on motor
hinges (front wheels on a steering knuckle), a generated vehicle model that follows those bodies,
coil springs that stretch with the arms, and a rider who is thrown off in a crash.

Run from the repository root: tools/kitgen/make_kit_content.py [--out DIR] (DIR instead of the
repository's content/ folder: the content check compares a fresh run with what is committed).
"""
import argparse
import json
import pathlib

GENERATOR = "tools/kitgen/make_kit_content.py"


def content_folder():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into")
    return parser.parse_args().out


def write(folder, relative, document):
    path = folder / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    note = f"Written by {GENERATOR}."
    comment = document.pop("comment", "")
    with open(path, "w") as f:
        json.dump({"comment": f"{comment} {note}".strip(), **document}, f, indent=1)
        f.write("\n")


# --- parts


def body(mass=10, drag=0.0, angular_drag=0.05):
    return {"type": "RigidBody", "mass": mass, "drag": drag, "angularDrag": angular_drag}


def hinge(connected, axis=(1, 0, 0), anchor=(0, 0, 0), sprung=False):
    joint = {"type": "HingeJoint", "connectedBody": connected, "axis": list(axis), "anchor": list(anchor),
             "solverIterations": SOLVER_ITERATIONS}
    # A suspension or steering spring carries the whole vehicle on a light part: at full strength.
    if sprung:
        joint["fullStrengthSpring"] = True
    return joint


def mesh(shape, size, color):
    return {"type": "ProceduralMesh", "shape": shape, "size": list(size), "vertexColor": list(color)}


def cylinder(radius, height, color):
    return {"type": "ProceduralMesh", "shape": "Cylinder", "radius": radius, "height": height, "vertexColor": list(color)}


# Solver passes of every kit joint: the light arms, knuckles and wheels under a heavy chassis
# need more than the simulation's usual few to stay together.
SOLVER_ITERATIONS = 40
STEEL = [0.62, 0.64, 0.68, 1]
SPRING_RED = [0.85, 0.2, 0.12, 1]


def arm(root, name, pivot, hub, absorber):
    """A swinging suspension arm hinged to the chassis at `pivot`, reaching to the wheel `hub`."""
    middle = [round((h - p) / 2, 4) for h, p in zip(hub, pivot)]
    length = round(sum((h - p) ** 2 for h, p in zip(hub, pivot)) ** 0.5, 4)
    # The arm's mass sits along it, so it swings with the inertia of a real arm.
    return {"name": name, "position": list(pivot), "components": [
        dict(body(absorber["mass"]), centerOfMass=middle),
        {"type": "BoxCollider", "size": [0.1, 0.08, length], "center": middle},
        hinge(root, sprung=True),
        {"type": "AngularAbsorber", "parameters": {"name": name, **absorber}}]}


def knuckle(root, name, hub, arm_name, steering):
    """The steering knuckle a front wheel turns on: a small body hinged upright on its arm."""
    return {"name": name, "position": list(hub), "components": [
        body(steering["mass"]),
        {"type": "BoxCollider", "size": [0.12, 0.2, 0.12]},
        hinge(f"{root}/{arm_name}", axis=(0, 1, 0), sprung=False)]}


def wheel(root, name, hub, radius, holder, absorber, motor, steer=None):
    """A wheel body on a motor hinge; a steering wheel names its knuckle and the steering."""
    component = {"type": "Wheel", "absorber": f"{root}/{absorber}", "connectedBody": f"{root}/{holder}"}
    if steer:
        component.update({"turnBody": f"{root}/{steer}", "turnJoint": f"{root}/{steer}", "steering": f"{root}/Steering"})
    return {"name": name, "position": list(hub), "scale": [2 * radius] * 3, "components": [
        body(12, angular_drag=0.02),
        {"type": "SphereCollider", "radius": 0.5, "friction": 1.2},
        dict(hinge(f"{root}/{holder}"), useMotor=motor),
        component]}


def spring(root, name, top, arm_pivot, arm_name, bottom_local, turns=9):
    """A visible coil from a point on the chassis to a point on the arm (in the arm's space); the
    coil is one unit long, so its object is scaled along Z to the rest distance."""
    bottom = [p + b for p, b in zip(arm_pivot, bottom_local)]
    length = round(sum((t - b) ** 2 for t, b in zip(top, bottom)) ** 0.5, 4)
    return [
        {"name": f"{name}UpPivot", "position": list(top)},
        {"name": f"{name}Coil", "position": list(top), "scale": [1, 1, length],
         "components": [{"type": "KitCoil", "radius": 0.045, "wireRadius": 0.009, "turns": turns,
                         "color": SPRING_RED}]},
        {"name": f"{name}UpDetail", "position": list(top),
         "components": [cylinder(0.035, 0.03, STEEL)]},
        {"name": f"{name}DownDetail", "position": list(top),
         "components": [cylinder(0.035, 0.03, STEEL)]},
        {"name": f"{name}Spring", "components": [{
            "type": "Spring", "upPivot": f"{root}/{name}UpPivot", "downPivot": f"{root}/{arm_name}/{name}DownPivot",
            "spring": f"{root}/{name}Coil", "springUpDetail": f"{root}/{name}UpDetail",
            "springDownDetail": f"{root}/{name}DownDetail"}]},
    ], {"name": f"{name}DownPivot", "position": list(bottom_local)}


def driver_ik(seat_height):
    """The rider's IK targets: hand and foot pivots (placed on the model's grips and pegs when
    the vehicle starts) and the elbow and knee hints."""
    pivot = lambda name: {"name": name, "children": [{"name": "Target"}]}
    return {"name": "DriverIK", "children": [
        pivot("RightHandPivot"), pivot("LeftHandPivot"), pivot("RightFootPivot"), pivot("LeftFootPivot"),
        {"name": "RightElbow", "position": [0.45, seat_height + 0.2, -0.1]},
        {"name": "LeftElbow", "position": [-0.45, seat_height + 0.2, -0.1]},
        {"name": "RightKnee", "position": [0.3, seat_height - 0.05, 0.35]},
        {"name": "LeftKnee", "position": [-0.3, seat_height - 0.05, 0.35]}]}


def rider(root, seat_height, suit, helmet):
    return {"name": "Rider", "components": [
        {"type": "Driver"},
        {"type": "DriverPhysics", "ragdoll": f"{root}/Rider/Ragdoll", "animated": f"{root}/Rider/Driver"}],
        "children": [
            {"name": "Driver", "components": [
                {"type": "RiderFigure", "suit": suit, "helmet": helmet},
                {"type": "RiderIK"},
                {"type": "Animator", "speed": 0, "states": [
                    {"name": state, "clip": "", "speed": 0} for state in ["FrontBack", "LeftTurn", "RightTurn", "LeftRight"]]},
                {"type": "DriverPoseControl"}]},
            {"name": "Head", "position": [0, seat_height + 0.75, -0.1], "components": [
                {"type": "SphereCollider", "radius": 0.16},
                {"type": "CrashChecker"}]},
            {"name": "Ragdoll", "position": [0, seat_height + 0.3, -0.15], "components": [
                body(70, angular_drag=0.5),
                {"type": "CapsuleCollider", "radius": 0.2, "height": 1.5},
                {"type": "ProceduralMesh", "shape": "Capsule", "radius": 0.2, "height": 1.5, "vertexColor": suit}]}]}


def vehicle_root(name, parameters, steering, wheel_names, wheel_parameters, chassis, center_of_mass, balance):
    return {"name": name, "tag": "Player", "components": [
        body(parameters["mass"], angular_drag=0.1),
        {"type": "BoxCollider", "size": chassis[0], "center": chassis[1]},
        {"type": "Vehicle", "parameters": parameters, "centerOfMass": center_of_mass,
         "steeringParameter": steering, "steering": f"{name}/Steering",
         "wheels": [f"{name}/{w}" for w in wheel_names], "wheelsParameters": wheel_parameters},
        {"type": "VehicleController", "balanceTorque": balance},
        {"type": "VehicleResset"}]}


def model(family, paint, accent):
    return {"name": "Model", "components": [
        {"type": "VehicleModel", "family": family, "paint": paint, "accent": accent},
        {"type": "KitModel"}]}


def motocross_bike():
    root = "MotocrossBikeTemplate"
    steering = {"name": "Steering", "mass": 6, "torque": 2500, "velocity": 90, "damper": 120, "limit": 28,
                "driftFactorVal": 1}
    wheels = [{"name": "FrontWheel", "useMotor": False, "useBrake": True, "mass": 10, "physicMaterial": 1.3},
              {"name": "RearWheel", "useMotor": True, "useBrake": True, "mass": 12, "physicMaterial": 1.3}]
    front_absorber = {"torque": 2600, "damper": 160, "limit": 22, "mass": 6}
    rear_absorber = {"torque": 3200, "damper": 200, "limit": 22, "mass": 8}
    document = vehicle_root(root, {"maxVelocityMPS": 22, "acceleration": 9, "horsepower": 45, "mass": 150},
                            steering, ["FrontWheel", "RearWheel"], wheels,
                            ([0.32, 0.42, 1.1], [0, 0.78, 0]), [0, 0.55, 0], 2600)
    front_parts, front_down = spring(root, "Front", [0, 0.98, 0.5], [0, 0.55, 0.38], "FrontArm", [0, 0.02, 0.3], turns=10)
    rear_parts, rear_down = spring(root, "Rear", [0, 0.86, -0.28], [0, 0.48, -0.16], "RearArm", [0, -0.04, -0.3])
    front_arm = arm(root, "FrontArm", [0, 0.55, 0.38], [0, 0.33, 0.72], front_absorber)
    front_arm["children"] = [front_down]
    rear_arm = arm(root, "RearArm", [0, 0.48, -0.16], [0, 0.33, -0.72], rear_absorber)
    rear_arm["children"] = [rear_down]
    document["children"] = [
        model("cross", "#f2c014", "#1d1d1f"),
        {"name": "CameraTarget", "position": [0, 0.9, 0]},
        {"name": "Steering", "components": [{"type": "Steering", "parameters": steering}]},
        driver_ik(0.95),
        front_arm,
        knuckle(root, "FrontKnuckle", [0, 0.33, 0.72], "FrontArm", steering),
        wheel(root, "FrontWheel", [0, 0.33, 0.72], 0.33, "FrontKnuckle", "FrontArm", False, steer="FrontKnuckle"),
        rear_arm,
        wheel(root, "RearWheel", [0, 0.33, -0.72], 0.33, "RearArm", "RearArm", True),
        *front_parts, *rear_parts,
        rider(root, 0.95, "#1f3b73", "#f2c014")]
    document["comment"] = "The motocross bike of the wheel-system kit."
    return document


def sport_quad():
    root = "SportQuadTemplate"
    steering = {"name": "Steering", "mass": 10, "torque": 2000, "velocity": 80, "damper": 100, "limit": 26,
                "driftFactorVal": 1}
    names = ["FrontLeft", "FrontRight", "RearLeft", "RearRight"]
    wheels = [{"name": n, "useMotor": n.startswith("Rear"), "useBrake": True, "mass": 16, "physicMaterial": 1.2}
              for n in names]
    absorber = {"torque": 2400, "damper": 180, "limit": 20, "mass": 12}
    document = vehicle_root(root, {"maxVelocityMPS": 18, "acceleration": 8, "horsepower": 55, "mass": 130},
                            steering, names, wheels, ([0.8, 0.42, 1.3], [0, 0.72, 0]), [0, 0.5, 0], 0)
    parts, springs = [], []
    for n in names:
        side = -1 if n.endswith("Left") else 1
        front = n.startswith("Front")
        z = 0.65 if front else -0.65
        hub = [0.55 * side, 0.3, z]
        pivot = [0.28 * side, 0.42, 0.3 if front else -0.3]
        arm_part = arm(root, f"{n}Arm", pivot, hub, absorber)
        coil, down = spring(root, n, [0.36 * side, 0.88, 0.44 if front else -0.44], pivot, f"{n}Arm",
                            [0.22 * side, -0.06, 0.28 if front else -0.28], turns=8)
        arm_part["children"] = [down]
        parts.append(arm_part)
        springs += coil
        if front:
            parts.append(knuckle(root, f"{n}Knuckle", hub, f"{n}Arm", steering))
            parts.append(wheel(root, n, hub, 0.3, f"{n}Knuckle", f"{n}Arm", False, steer=f"{n}Knuckle"))
        else:
            parts.append(wheel(root, n, hub, 0.3, f"{n}Arm", f"{n}Arm", True))
    document["children"] = [
        model("quadsport", "#2e9e48", "#f4f4f4"),
        {"name": "CameraTarget", "position": [0, 0.9, 0]},
        {"name": "Steering", "components": [{"type": "Steering", "parameters": steering}]},
        driver_ik(0.9),
        *parts, *springs,
        rider(root, 0.9, "#3a2a1e", "#2e9e48")]
    document["comment"] = "The sport quad bike of the wheel-system kit."
    return document


# --- the viewer scene


def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}


def label(text, size=30, color="#ffffff", alignment="MiddleCenter"):
    return {"name": "Label", "components": [
        rect((0, 0), (1, 1)),
        {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": alignment, "bold": True}]}


def touch_button(name, text, anchor, position, down, up):
    target = "VehicleKit/Controls"
    return {"name": name, "components": [
        rect(anchor, anchor, position, (200, 200), anchor),
        {"type": "UiImage", "color": "#26324acc"},
        {"type": "Button",
         "onPointerDown": [{"target": target, "component": "CrossPlatformControl", "op": down}],
         "onPointerUp": [{"target": target, "component": "CrossPlatformControl", "op": up}]}],
        "children": [label(text, 40)]}


def canvas():
    root = "VehicleKit/Canvas"
    help_text = ("W / Up: gas    S / Down: brake, reverse    A D: steer    Mouse drag: orbit    Wheel: zoom    "
                 "Space: hold camera    C: follow\n"
                 "Pad: left stick drives, A gas, X brake, right stick orbits, Y next vehicle    "
                 "V: next vehicle    Click the garage door")
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "expand": True},
        rect((0, 0), (1, 1))],
        "children": [
            {"name": "Title", "components": [
                rect((0, 1), (0, 1), (24, -20), (420, 50), (0, 1)),
                {"type": "Text", "text": "VEHICLE KIT", "fontSize": 34, "color": "#ffffff", "alignment": "MiddleLeft",
                 "bold": True}]},
            {"name": "VehiclesData", "components": [
                rect((1, 1), (1, 1), (-24, -20), (380, 56), (1, 1)),
                {"type": "UiImage", "color": "#f4f4f4"},
                {"type": "Dropdown", "captionText": f"{root}/VehiclesData/Label",
                 "onValueChanged": [{"target": "VehicleKit/Controls", "component": "CrossPlatformControl",
                                     "op": "SwichVehicles"}]}],
                "children": [label("", 28, "#1d1d1f")]},
            {"name": "PcInput", "components": [
                rect((0, 0), (1, 0), (0, 16), (-48, 70), (0.5, 0)),
                {"type": "Text", "text": help_text, "fontSize": 19, "color": "#ffffff", "alignment": "MiddleCenter"}]},
            {"name": "MobileInput", "active": False, "components": [rect((0, 0), (1, 1))], "children": [
                touch_button("Left", "<", (0, 0), (40, 40), "LeftDown", "SteerUp"),
                touch_button("Right", ">", (0, 0), (280, 40), "RightDown", "SteerUp"),
                touch_button("Brake", "BRAKE", (1, 0), (-280, 40), "BrakeDown", "BrakeUp"),
                touch_button("Gas", "GAS", (1, 0), (-40, 40), "GasDown", "GasUp")]}]}


def ground():
    return [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [240, 1, 240]},
            mesh("Box", [240, 1, 240], [0.45, 0.5, 0.4, 1])]},
        {"name": "Track", "position": [0, 0.005, 10], "components": [
            mesh("Box", [8, 0.01, 60], [0.36, 0.36, 0.38, 1])]},
        # A ramp of 12 degrees up the track ahead of the vehicles.
        {"name": "Ramp", "position": [0, 0.4, 26], "rotation": [-12, 0, 0], "components": [
            {"type": "BoxCollider", "size": [6, 0.4, 8]},
            mesh("Box", [6, 0.4, 8], [0.72, 0.55, 0.32, 1])]},
    ]


def garage():
    """A shed beside the start with a door that opens when clicked (its hinge is the door's Z)."""
    wall = [0.78, 0.76, 0.7, 1]
    return {"name": "Garage", "position": [-9, 0, 2], "children": [
        {"name": "Back", "position": [0, 1.5, -2], "components": [mesh("Box", [5, 3, 0.2], wall)]},
        {"name": "SideLeft", "position": [-2.5, 1.5, 0], "components": [mesh("Box", [0.2, 3, 4], wall)]},
        {"name": "SideRight", "position": [2.5, 1.5, 0], "components": [mesh("Box", [0.2, 3, 4], wall)]},
        {"name": "Roof", "position": [0, 3.05, 0], "components": [mesh("Box", [5.4, 0.2, 4.4], [0.5, 0.2, 0.18, 1])]},
        {"name": "DoorHinge", "position": [-2.3, 1.4, 2], "rotation": [-90, 0, 0], "children": [
            {"name": "Door", "components": [{"type": "DoorTrigger"}], "children": [
                {"name": "Panel", "position": [2.3, 0, 0], "components": [
                    {"type": "BoxCollider", "size": [4.6, 0.12, 2.8]},
                    mesh("Box", [4.6, 0.12, 2.8], [0.3, 0.45, 0.62, 1])]}]}]}]}


def viewer_scene():
    return {
        "comment": "The wheel-system vehicle viewer: both kit vehicles, one shown at a time.",
        "objects": [
            {"name": "VehicleKit", "children": [
                {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "DirectionalLight"}]},
                {"name": "Input", "components": [{"type": "InputOutput"}]},
                {"name": "MainCamera", "tag": "MainCamera", "position": [6, 3, -6], "components": [
                    # First on its object, so that a reference to the object's first component
                    # (VehicleSwitch's "cameraControl") finds the orbit camera.
                    {"type": "CameraControl", "distance": 6.5, "x": -35, "y": 14, "yMin": 2, "yMax": 80,
                     "maxDistance": 15, "minDistance": 2.5},
                    {"type": "Camera", "fieldOfView": 50, "far": 500}]},
                *ground(),
                garage(),
                {"name": "Controls", "components": [
                    {"type": "VehicleSwitch", "cameraControl": "VehicleKit/MainCamera"},
                    {"type": "CrossPlatformControl", "pcInput": "VehicleKit/Canvas/PcInput",
                     "mobileInput": "VehicleKit/Canvas/MobileInput", "vehicleSwitch": "VehicleKit/Controls",
                     "vehiclesData": "VehicleKit/Canvas/VehiclesData", "cameraControl": "VehicleKit/MainCamera"}]},
                canvas()]},
            {"template": "kit/MotocrossBikeTemplate", "position": [0, 0.02, 0]},
            {"template": "kit/SportQuadTemplate", "position": [3.5, 0.02, 0]}]}


def main():
    folder = content_folder()
    write(folder, "templates/kit/MotocrossBikeTemplate.json", motocross_bike())
    write(folder, "templates/kit/SportQuadTemplate.json", sport_quad())
    write(folder, "scenes/VehicleKit.json", viewer_scene())


if __name__ == "__main__":
    main()
