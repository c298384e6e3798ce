"""The two adventure vehicles as templates: a body, two forks (swing arms on spring hinges) and two
wheels on free hinges, with a ragdoll rider held on by five joints (hands and feet on hinges, the
hips on a configurable joint whose target leans the rider). Every part stays in the x-y plane
while it is ridden; the bike's parts sit on the "Motorcycle" layer, the rider's on "Ragdoll"."""

MOTORCYCLE_LAYER = 20
RAGDOLL_LAYER = 21
# Solver passes of every joint: a light wheel under a heavy body and a rider on five joints
# drift apart with the simulation's usual few.
SOLVER_ITERATIONS = 14
# Moving along z and turning about x or y are frozen (see the engine's body constraints).
PLANAR = (1 << 3) | (1 << 4) | (1 << 5)


# Masses are a tenth of a real bike's: the drive and tilt torques are sized for a light bike,
# and the joints only care how the masses compare.
MASS_SCALE = 0.1


def body(mass, angular_drag=0.05, drag=0.0, constraints=PLANAR, center=None):
    b = {"type": "RigidBody", "mass": round(mass * MASS_SCALE, 4), "drag": drag, "angularDrag": angular_drag, "constraints": constraints}
    if center:
        b["centerOfMass"] = list(center)
    return b


def box_mesh(size, color, center=(0, 0, 0)):
    return {"name": "Mesh", "position": list(center),
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": list(size), "vertexColor": color}]}


def hinge(connected, anchor=(0, 0, 0), spring=None, limits=None):
    j = {"type": "HingeJoint", "connectedBody": connected, "axis": [0, 0, 1], "anchor": list(anchor),
         "solverIterations": SOLVER_ITERATIONS}
    # The suspension spring is left to the simulation to soften where the light arm could not
    # take it at the step rate: at full strength it rings and throws the wheel off under the rider.
    if spring:
        j.update({"useSpring": True, "spring": spring})
    if limits:
        j.update({"useLimits": True, "limits": {"min": limits[0], "max": limits[1]}})
    return j


def capsule_between(a, b):
    """Centre, length and z-roll of a limb from point a to point b (x-y plane)."""
    import math
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    roll = math.degrees(math.atan2(dy, dx)) - 90  # the capsule's own axis is y
    return [round((a[0] + b[0]) / 2, 3), round((a[1] + b[1]) / 2, 3)], round(length, 3), round(roll, 2)


def limb(name, start, end, z, radius, mass, color, grip_to):
    """One straight limb from `start` to `end`, held at `end` on `grip_to` by its rider joint."""
    center, length, roll = capsule_between(start, end)
    return {"name": name, "layer": RAGDOLL_LAYER, "position": [center[0], center[1], z], "rotation": [0, 0, roll],
            "components": [
                body(mass, angular_drag=0.4, constraints=0),
                {"type": "CapsuleCollider", "radius": radius, "height": length},
                {"type": "ProceduralMesh", "shape": "Capsule", "radius": radius, "height": length, "vertexColor": color},
                {"type": "HingeJoint", "connectedBody": grip_to, "axis": [0, 0, 1], "anchor": [0, length / 2, 0],
                 "solverIterations": SOLVER_ITERATIONS}]}


def local_point(point, center, roll_degrees):
    """A world point (x-y) in the space of a body at `center` turned by `roll_degrees` about z."""
    import math
    a = math.radians(-roll_degrees)
    dx, dy = point[0] - center[0], point[1] - center[1]
    return [round(dx * math.cos(a) - dy * math.sin(a), 4), round(dx * math.sin(a) + dy * math.cos(a), 4)]


def rider(root, seat, bar, peg, suit, skin, helmet):
    """The ragdoll: a torso with head (carrying the body trigger), two arms to the bar, two legs
    to the pegs. The torso holds the shoulder and hip hinges; each limb holds its one rider joint
    (hand or foot), which the joint list names and a last-life crash removes."""
    hip = (seat[0], seat[1] + 0.05)
    torso_len = 0.95
    torso_roll = -8
    torso_center = [hip[0] - 0.08, hip[1] + torso_len / 2]
    shoulder = (hip[0] - 0.02, hip[1] + 0.72)
    torso_path = f"{root}/Rider/Torso"
    limbs, joints, body_hinges = [], {}, []
    for side, z in (("Left", 0.2), ("Right", -0.2)):
        for kind, start, end, radius, mass, color, joint_name in (
                ("Arm", shoulder, bar, 0.07, 4, suit, f"{side}Hand"),
                ("Leg", hip, peg, 0.09, 7, [0.16, 0.17, 0.2, 1], f"{side}Foot")):
            part = limb(f"{side}{kind}", start, end, z, radius, mass, color, f"{root}/Body")
            limbs.append(part)
            joints[joint_name] = f"{root}/Rider/{part['name']}"
            anchor = local_point(start, torso_center, torso_roll)
            body_hinges.append({"type": "HingeJoint", "connectedBody": f"{root}/Rider/{part['name']}", "axis": [0, 0, 1],
                                "anchor": [anchor[0], anchor[1], z], "useLimits": True,
                                "limits": {"min": -80, "max": 80}, "solverIterations": SOLVER_ITERATIONS})
    torso = {"name": "Torso", "tag": "Player", "layer": RAGDOLL_LAYER, "position": [torso_center[0], torso_center[1], 0],
             "rotation": [0, 0, torso_roll],
             "components": [
                 body(30, angular_drag=0.6, constraints=0),
                 {"type": "CapsuleCollider", "radius": 0.2, "height": torso_len},
                 {"type": "ProceduralMesh", "shape": "Capsule", "radius": 0.2, "height": torso_len - 0.2,
                  "vertexColor": suit},
                 {"type": "ConfigurableJoint", "connectedBody": f"{root}/Body", "anchor": [0, -torso_len / 2, 0],
                  "xMotion": "Limited", "yMotion": "Limited", "zMotion": "Locked",
                  "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Limited",
                  "linearLimit": 0.3, "angularZLimit": 35,
                  "xDrive": {"positionSpring": 600, "positionDamper": 30},
                  "yDrive": {"positionSpring": 600, "positionDamper": 30},
                  "angularYZDrive": {"positionSpring": 80, "positionDamper": 6},
                  "solverIterations": SOLVER_ITERATIONS},
                 *body_hinges,
                 {"type": "BodyTrigger", "bonesCrackSound": "sounds/crash", "hitSound": "sounds/kickSound",
                  "oohCrowdSound": "sounds/ooh"}],
             "children": [
                 {"name": "Helmet", "position": [0.02, torso_len / 2 + 0.02, 0],
                  "components": [{"type": "ProceduralMesh", "shape": "Sphere", "radius": 0.19, "vertexColor": helmet}]},
                 {"name": "Visor", "position": [0.14, torso_len / 2 + 0.03, 0],
                  "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [0.1, 0.09, 0.26],
                                  "vertexColor": [0.08, 0.09, 0.12, 1]}]}]}
    handler = {"type": "JointHandler", "leftHand": joints["LeftHand"], "rightHand": joints["RightHand"],
               "leftFoot": joints["LeftFoot"], "rightFoot": joints["RightFoot"], "hips": torso_path}
    return {"name": "Rider", "tag": "Player", "components": [handler], "children": [torso] + limbs}


def wheel(root, name, hub, radius, holder, color, width):
    return {"name": name, "layer": MOTORCYCLE_LAYER, "position": list(hub), "components": [
        body(6, angular_drag=0.3),
        {"type": "SphereCollider", "radius": radius, "friction": 1.4},
        hinge(f"{root}/{holder}"),
        {"type": "wheelCollideFun"}],
        "children": [
            {"name": "Tyre", "rotation": [90, 0, 0], "components": [
                {"type": "ProceduralMesh", "shape": "Cylinder", "radius": radius, "height": width, "vertexColor": color}]},
            {"name": "Hub", "rotation": [90, 0, 0], "components": [
                {"type": "ProceduralMesh", "shape": "Cylinder", "radius": radius * 0.45, "height": width + 0.02,
                 "vertexColor": [0.75, 0.76, 0.8, 1]}]},
            # A spoke shows the wheel turning.
            {"name": "Spoke", "components": [{"type": "ProceduralMesh", "shape": "Box",
                                              "size": [radius * 1.7, 0.05, width + 0.04],
                                              "vertexColor": [0.55, 0.56, 0.6, 1]}]}]}


def fork(root, name, pivot, hub, mass, color, spring, limits):
    """A swing arm from `pivot` on the body to the wheel `hub`, sprung at the pivot."""
    middle = [round((h - p) / 2, 3) for h, p in zip(hub, pivot)]
    center, length, roll = capsule_between(pivot, hub)
    return {"name": name, "layer": MOTORCYCLE_LAYER, "position": list(pivot), "components": [
        body(mass, angular_drag=0.5, center=middle),
        # A short slide along the arm's vertical is the suspension; every other axis is held.
        {"type": "ConfigurableJoint", "connectedBody": f"{root}/Body", "xMotion": "Locked", "yMotion": "Limited",
         "zMotion": "Locked", "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked",
         "linearLimit": 0.05, "yDrive": {"positionSpring": spring["spring"], "positionDamper": spring["damper"]},
         "solverIterations": SOLVER_ITERATIONS}],
        # The arm's collider runs its whole length: a point-sized one leaves the arm almost no
        # inertia, and the joints at its two ends then cannot hold the wheel to the body.
        "children": [{"name": "Bar", "layer": MOTORCYCLE_LAYER, "position": middle, "rotation": [0, 0, roll], "components": [
            {"type": "BoxCollider", "size": [0.09, length, 0.3]},
            {"type": "ProceduralMesh", "shape": "Box", "size": [0.09, length, 0.3], "vertexColor": color}]}]}


def vehicle(name, kind):
    root = name
    quad = kind == "quad"
    r = 0.42 if quad else 0.36
    rear_hub, front_hub = ((-0.72, r, 0), (0.72, r, 0)) if quad else ((-0.74, r, 0), (0.76, r, 0))
    paint = [0.16, 0.45, 0.9, 1] if quad else [0.92, 0.3, 0.08, 1]
    dark = [0.12, 0.12, 0.14, 1]
    body_y = 0.9 if quad else 0.86
    seat = (-0.22, body_y + 0.2)
    bar = (0.42, body_y + 0.42)
    peg = (-0.1, body_y - 0.32)
    suit = [0.95, 0.8, 0.1, 1] if quad else [0.2, 0.62, 0.25, 1]
    helmet = [0.95, 0.95, 0.97, 1]
    spring = {"spring": 3000, "damper": 150, "targetPosition": 0}
    body_size = [1.2, 0.36, 0.9 if quad else 0.36]
    body_object = {"name": "Body", "layer": MOTORCYCLE_LAYER, "position": [0, body_y, 0], "components": [
        body(70 if quad else 55, angular_drag=0.2, center=(0, -0.12, 0)),
        {"type": "BoxCollider", "size": body_size},
        {"type": "AudioSource", "clip": "sounds/engineAtv" if quad else "sounds/engineBike", "loop": True, "playOnEnable": True,
         "volume": 0.5, "spatial": False}],
        "children": [
            box_mesh(body_size, paint),
            box_mesh([0.55, 0.12, 0.3 if not quad else 0.7], dark, center=(-0.2, 0.22, 0)),   # seat
            box_mesh([0.4, 0.3, 0.3 if not quad else 0.6], [0.3, 0.31, 0.34, 1], center=(0.05, -0.28, 0)),  # engine
            box_mesh([0.08, 0.08, 0.7 if not quad else 1.0], dark, center=(bar[0], bar[1] - body_y, 0)),  # bar
            box_mesh([0.5, 0.06, 0.5 if not quad else 1.1], paint, center=(0.6, 0.1, 0)),  # mudguard
        ]}
    if quad:
        body_object["children"].append(box_mesh([0.6, 0.08, 1.2], paint, center=(-0.7, 0.05, 0)))
    rear_pivot = (-0.12, body_y - 0.22, 0)
    front_pivot = (0.5, body_y + 0.05, 0)
    width = 0.5 if quad else 0.2
    controller = {"type": "Motorcycle_Controller", "is2D": False,
                  "body": f"{root}/Body", "frontFork": f"{root}/FrontFork", "rearFork": f"{root}/RearFork",
                  "frontWheel": f"{root}/FrontWheel", "rearWheel": f"{root}/RearWheel",
                  "speed": 55 if quad else 60, "groundedWeightFactor": 22 if quad else 20,
                  "inAirRotationSpeed": 11 if quad else 12, "wheelieStrength": 15,
                  "leanBackwardTargetPosition": [-0.22, 0.0, 0], "leanForwardTargetPosition": [0.26, -0.06, 0],
                  "leanSpeed": 3, "dirt": f"{root}/Dirt"}
    return {"name": name, "tag": "Player", "comment": f"The adventure {'quad bike' if quad else 'motorcycle'}.",
            "components": [controller],
            "children": [
                body_object,
                fork(root, "RearFork", rear_pivot, rear_hub, 8, dark, spring, (-5, 5)),
                fork(root, "FrontFork", front_pivot, front_hub, 6, [0.75, 0.76, 0.8, 1], spring, (-4, 4)),
                wheel(root, "RearWheel", rear_hub, r, "RearFork", dark, width),
                wheel(root, "FrontWheel", front_hub, r, "FrontFork", dark, width),
                rider(root, seat, bar, peg, suit, [0.9, 0.72, 0.6, 1], helmet),
                {"name": "Dirt", "position": list(rear_hub), "components": [
                    {"type": "ParticleSystem", "playOnAwake": False, "emissionRate": 40, "lifetime": 0.6,
                     "speed": 3, "spreadAngle": 35, "gravity": 0.6, "startSize": 0.25, "endSize": 0.6,
                     "startColor": [0.55, 0.42, 0.28, 0.8], "endColor": [0.55, 0.42, 0.28, 0]}]}]}


TEMPLATES = {"adventure/AdventureBike": ("AdventureBike", "bike"), "adventure/AdventureQuad": ("AdventureQuad", "quad")}


def make_vehicles(write):
    for path, (name, kind) in TEMPLATES.items():
        write(f"templates/{path}.json", vehicle(name, kind))
    return list(TEMPLATES)
