"""The victory celebration's stages: a podium on its own patch of ground far below every circuit,
with its camera (drawn over the race cameras), the three rider figures and confetti, dressed with
the circuits' generated props (PropSet) so the podium stands at a race track."""
from looks import figure

# Far below every circuit and its ground, out of sight of the race cameras.
STAGE = (0.0, -400.0, 0.0)
FIGURE_COLOURS = [("#d7261e", "#f2b705"), ("#1e63d7", "#f5f5f5"), ("#1a9e4b", "#222222")]


def at(dx, dy, dz):
    return [STAGE[0] + dx, STAGE[1] + dy, STAGE[2] + dz]


def box(name, position, size, colour):
    return {"name": name, "position": position,
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": size},
                           {"type": "MeshRenderer", "color": colour}]}


def stage(name, floor, podium, lit=True):
    """A stage: floor, backdrop, three podium steps and the camera that looks at them."""
    return {"name": name, "active": False, "children": [
        box("Floor", at(0, -0.5, 0), [60, 1, 60], floor),
        box("Backdrop", at(0, 5, 9), [30, 10, 0.5], "#2b2f3a"),
        box("First", at(0, 0.75, 0), [2.4, 1.5, 2.4], podium),
        box("Second", at(-2.6, 0.5, 0.2), [2.4, 1.0, 2.4], podium),
        box("Third", at(2.6, 0.35, 0.2), [2.4, 0.7, 2.4], podium),
        {"name": "StageCamera", "position": at(0, 3.2, -11), "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 45, "far": 300, "depth": 5}]},
        dressing(podium)]}


def dressing(paint):
    """Banners and tyre walls round the podium, grandstands to the sides and pines behind the backdrop."""
    props = [{"kind": "banner", "position": [x, 0, 7], "yaw": 180, "size": 5, "paint": c}
             for x, c in [(-5.5, paint), (5.5, "#1e88e5")]]
    props += [{"kind": "tyres", "position": [x, 0, -1.5], "size": 4, "paint": "#e53935"} for x in (-7, 7)]
    props += [{"kind": "grandstand", "position": [x, 0, 4], "yaw": yaw, "size": 12, "variant": k}
              for k, (x, yaw) in enumerate([(-12.5, 0), (12.5, 180)])]
    props += [{"kind": "bush", "position": [x, 0, z], "variant": k} for k, (x, z) in enumerate([(-4.6, 2), (4.4, 2.5)])]
    props += [{"kind": "pine" if k % 3 else "tree", "position": [-15 + 3.1 * k, 0, 13 + 4 * (k % 2)],
               "size": 13 + (k * 7) % 5, "variant": k} for k in range(11)]
    return {"name": "Dressing", "position": at(0, 0, 0), "components": [{"type": "PropSet", "props": props}]}


# From the hips (the figure's origin) down to the soles of a 1.75 m rider standing straight.
HIP_HEIGHT = 0.95


def rider_figure(k):
    """A rider on the top step with both fists up, in racing colours until the winner's own suit and
    helmet are put on it; the celebration shows one of the three."""
    suit, helmet = FIGURE_COLOURS[k]
    return {"name": f"Rider {k}", "active": False, "position": at(0, 1.5 + HIP_HEIGHT, 0), "rotation": [0, 180, 0],
            "components": [figure(suit, helmet, "#f5f5f5" if suit != "#f5f5f5" else "#d7261e"),
                           {"type": "PodiumPose"}]}


def confetti(k):
    """One of four confetti fountains round the podium."""
    spots = [(-5, 0, -2), (5, 0, -2), (-5, 0, 4), (5, 0, 4)]
    colours = [("#ffd700", "#e7548000"), ("#ff7f11", "#1e63d700"), ("#1a9e4b", "#f5f5f500"), ("#e75480", "#ffd70000")]
    start, end = colours[k]
    return {"name": f"WinParticles {k}", "active": False, "position": at(*spots[k]), "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", "looping": True, "duration": 1.5, "burstCount": 40,
                            "emissionRate": 30, "lifetime": 2.5, "speed": 9, "spreadAngle": 25, "gravity": 0.3,
                            "drag": 0.5, "startSize": 0.22, "endSize": 0.18, "startColor": start, "endColor": end}]}


def celebration_children():
    """The Celebration object's children, in the order its GameWinHandler refers to them."""
    return ([stage("VictoryCelebration", "#3f7f3a", "#c0c0c0")] +
            [stage(f"SuperCelebration {k}", floor, podium)
             for k, (floor, podium) in enumerate([("#2f3f6a", "#ffd700"), ("#5a2f6a", "#c0c0c0"), ("#6a3f2f", "#cd7f32")])] +
            [confetti(k) for k in range(4)] +
            [rider_figure(k) for k in range(3)] +
            [{"name": f"WinCollider {k}", "active": False} for k in range(3)] +
            [{"name": "DefaultWinCollider", "active": False}])
