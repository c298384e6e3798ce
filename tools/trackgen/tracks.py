"""The five circuit descriptions: centre lines, widths, surfaces and what the builder places on them."""
import math

from content_io import write


# Each circuit is a closed polar curve r(theta) with a height profile, sampled into control
# points and scaled to its lap length. Banking follows the local bend.
TRACKS = [
    dict(name="Harbour Oval", length=1900, width=14, surface="asphalt", count=24,
         radius=lambda t: 1.0 / math.sqrt((math.cos(t) / 1.9) ** 2 + (math.sin(t) / 0.75) ** 2),
         height=lambda t: 0.0),
    dict(name="Quarry Kidney", length=2300, width=12, surface="dirt", count=28,
         radius=lambda t: 1.0 + 0.32 * math.cos(2 * t) - 0.12 * math.sin(t),
         height=lambda t: 6.0 * math.sin(t) + 3.0 * math.sin(2 * t)),
    dict(name="Ridge Loop", length=2700, width=12, surface="asphalt", count=32,
         radius=lambda t: 1.0 + 0.22 * math.sin(3 * t),
         height=lambda t: 12.0 * math.sin(t + 0.6)),
    dict(name="Valley Sprint", length=2100, width=13, surface="asphalt", count=30,
         radius=lambda t: 1.0 + 0.18 * math.cos(3 * t) + 0.08 * math.sin(5 * t),
         height=lambda t: 4.0 * math.cos(2 * t)),
    dict(name="Coast Circuit", length=3000, width=14, surface="asphalt", count=36,
         radius=lambda t: 1.0 + 0.16 * math.sin(4 * t) + 0.1 * math.cos(2 * t),
         height=lambda t: 8.0 * math.sin(t) - 3.0 * math.cos(3 * t)),
]


def track_points(plan):
    n = plan["count"]
    raw = []
    for k in range(n):
        t = 2 * math.pi * k / n
        r = plan["radius"](t)
        raw.append([r * math.cos(t), r * math.sin(t)])
    perimeter = sum(math.dist(raw[k], raw[(k + 1) % n]) for k in range(n))
    scale = plan["length"] / perimeter
    points = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x, z = raw[k][0] * scale, raw[k][1] * scale
        a, b, c = raw[(k - 1) % n], raw[k], raw[(k + 1) % n]
        h1 = math.atan2(b[1] - a[1], b[0] - a[0])
        h2 = math.atan2(c[1] - b[1], c[0] - b[0])
        turn = (h2 - h1 + math.pi) % (2 * math.pi) - math.pi
        bank = max(-8.0, min(8.0, -turn * 40.0))
        points.append([round(x, 2), round(plan["height"](t), 2), round(z, 2), round(bank, 2)])
    return start_on_straight(points)


def start_on_straight(points):
    """Rotates the loop so that its first point, where the start grid and the finish line go,
    sits in the middle of its straightest stretch: a grid in a bend points the riders off the road."""
    n = len(points)

    def turn(k):
        a, b, c = points[(k - 1) % n], points[k % n], points[(k + 1) % n]
        h1 = math.atan2(b[2] - a[2], b[0] - a[0])
        h2 = math.atan2(c[2] - b[2], c[0] - b[0])
        return abs((h2 - h1 + math.pi) % (2 * math.pi) - math.pi)

    best = min(range(n), key=lambda k: sum(turn(k + j) for j in range(-3, 4)))
    return points[best:] + points[:best]


def make_tracks():
    for i, plan in enumerate(TRACKS):
        write(f"tracks/track{i}.json", {
            "comment": "Centre-line control points [x, height, z, banking degrees] of a closed circuit, in driving order.",
            "name": plan["name"], "width": plan["width"], "surface": plan["surface"],
            "checkpoints": 16 + 2 * i, "spawnSlots": 6, "obstacles": 8, "resetPoints": 8,
            "points": track_points(plan)})
