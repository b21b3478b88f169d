#!/usr/bin/env python3
"""Writes the composite meshes in Assets/Meshes (clouds, building trims, rubble) as raw meshes.

Each mesh is a few transformed primitives merged into one, so one renderer draws them all.
Team trims come in pairs: the player's part and a slightly larger shell of the same part,
which covers it on opponent buildings. Run from the repository root: python3 docs/tools/make_meshes.py
"""
import json
import math
import random

MARGIN = 0.01  # how much an opponent shell stands out from the part it covers


def sphere(seg=16, rings=10):
    pos, nrm, tri = [], [], []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(seg + 1):
            th = 2 * math.pi * s / seg
            n = (math.sin(phi) * math.cos(th), math.cos(phi), math.sin(phi) * math.sin(th))
            pos.append(tuple(0.5 * c for c in n))
            nrm.append(n)
    for r in range(rings):
        for s in range(seg):
            a, b = r * (seg + 1) + s, (r + 1) * (seg + 1) + s
            tri += [(a, b, a + 1), (a + 1, b, b + 1)]
    return pos, nrm, tri


def ring_solid(seg, top_radius, bottom_radius=0.5, caps=True):
    """Cylinder (top 0.5) or cone (top 0) of height 1 centred on the origin."""
    pos, nrm, tri = [], [], []
    slope = bottom_radius - top_radius
    for s in range(seg):
        t0, t1 = 2 * math.pi * s / seg, 2 * math.pi * (s + 1) / seg
        tm = (t0 + t1) / 2
        n = (math.cos(tm), slope, math.sin(tm))
        ln = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2)
        n = tuple(c / ln for c in n)
        i = len(pos)
        for t, r, y in ((t0, bottom_radius, -0.5), (t1, bottom_radius, -0.5), (t1, top_radius, 0.5), (t0, top_radius, 0.5)):
            pos.append((r * math.cos(t), y, r * math.sin(t)))
            nrm.append(n)
        tri += [(i, i + 1, i + 2), (i, i + 2, i + 3)]
    if caps:
        for y, r in ((0.5, top_radius), (-0.5, bottom_radius)):
            if r <= 0:
                continue
            c = len(pos)
            pos.append((0, y, 0))
            nrm.append((0, 1 if y > 0 else -1, 0))
            for s in range(seg):
                pos.append((r * math.cos(2 * math.pi * s / seg), y, r * math.sin(2 * math.pi * s / seg)))
                nrm.append((0, 1 if y > 0 else -1, 0))
            for s in range(seg):
                tri.append((c, c + 1 + s, c + 1 + (s + 1) % seg))
    return pos, nrm, tri


def box():
    pos, nrm, tri = [], [], []
    for axis in range(3):
        for sign in (1, -1):
            n = [0, 0, 0]
            n[axis] = sign
            u, v = [a for a in range(3) if a != axis]
            i = len(pos)
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0, 0, 0]
                p[axis], p[u], p[v] = 0.5 * sign, 0.5 * du, 0.5 * dv
                pos.append(tuple(p))
                nrm.append(tuple(n))
            tri += [(i, i + 1, i + 2), (i, i + 2, i + 3)]
    return pos, nrm, tri


SHAPES = {
    "box": box,
    "sphere": sphere,
    "cylinder": lambda seg=20: ring_solid(seg, 0.5),
    "cone": lambda seg=20: ring_solid(seg, 0.0),
    "frustum": lambda seg=20, top=0.35: ring_solid(seg, top),
}


def rotation(deg):
    """heading(y) * pitch(x) * roll(z), as the engine reads Euler angles."""
    x, y, z = (math.radians(a) for a in deg)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

    return mul(mul(ry, rx), rz)


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


class Builder:
    def __init__(self):
        self.pos, self.nrm, self.idx = [], [], []

    def add(self, shape, at=(0, 0, 0), size=(1, 1, 1), rot=(0, 0, 0), grow=0.0, **kw):
        p, n, t = SHAPES[shape](**kw)
        grown = [s + 2 * grow for s in size]
        if shape == "cone" and grow:
            # Growing a cone's width and height alike can leave its sides inside the original:
            # scale it whole about a point inside instead, so every face stands out by `grow`.
            a = 0.5 * size[0] * math.cos(math.pi / kw.get("seg", 20))
            h = size[1]
            k = grow / min(h / 4, 0.75 * h * a / math.sqrt(a * a + h * h))
            p = [(v[0] * (1 + k), -0.25 + (v[1] + 0.25) * (1 + k), v[2] * (1 + k)) for v in p]
            grown = size
        size = grown
        r = rotation(rot)
        base = len(self.pos)
        for v, vn in zip(p, n):
            w = apply(r, tuple(v[i] * size[i] for i in range(3)))
            self.pos.append(tuple(w[i] + at[i] for i in range(3)))
            wn = apply(r, tuple(vn[i] / size[i] for i in range(3)))
            ln = math.sqrt(sum(c * c for c in wn)) or 1
            self.nrm.append(tuple(c / ln for c in wn))
        for a, b, c in t:
            a, b, c = a + base, b + base, c + base
            pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
            e1 = [pb[i] - pa[i] for i in range(3)]
            e2 = [pc[i] - pa[i] for i in range(3)]
            cr = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
            avg = [self.nrm[a][i] + self.nrm[b][i] + self.nrm[c][i] for i in range(3)]
            if sum(cr[i] * avg[i] for i in range(3)) < 0:
                b, c = c, b
            self.idx += [a, b, c]
        return self

    def write(self, name):
        r = lambda v: [round(c, 4) for c in v]
        data = {"positions": [r(p) for p in self.pos], "normals": [r(n) for n in self.nrm], "indices": self.idx}
        with open(f"Assets/Meshes/{name}.json", "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")


def team_pair(name, parts):
    """The player's trim and the opponent's shell over it."""
    for suffix, grow in (("", 0.0), ("Shell", MARGIN)):
        b = Builder()
        for shape, kw in parts:
            b.add(shape, grow=grow, **kw)
        b.write(name + suffix)


# Headquarters: a hipped roof, a door and a pennant.
team_pair("HeadquartersTrim", [
    ("cone", dict(at=(0, 0.53, 0), size=(0.84, 0.26, 0.84), rot=(0, 45, 0), seg=4)),
    ("box", dict(at=(0, 0.1, -0.252), size=(0.13, 0.2, 0.02))),
    ("box", dict(at=(0.1, 0.93, 0), size=(0.17, 0.11, 0.015))),
])

# Launcher: a band round the pad, the turret and the rail the rocket rides on.
team_pair("LauncherTrim", [
    ("cylinder", dict(at=(0, 0.03, 0), size=(0.48, 0.03, 0.48), seg=24)),
    ("box", dict(at=(0, 0.14, 0.0), size=(0.22, 0.12, 0.22))),
    ("box", dict(at=(0.02, 0.3, 0.0), size=(0.06, 0.5, 0.025), rot=(40, 0, -30))),
])

# Gear factory: a gabled roof and a wide gate.
team_pair("GearFactoryTrim", [
    ("box", dict(at=(0, 0.38, -0.12), size=(0.6, 0.025, 0.28), rot=(-28, 0, 0))),
    ("box", dict(at=(0, 0.38, 0.12), size=(0.6, 0.025, 0.28), rot=(28, 0, 0))),
    ("box", dict(at=(0.12, 0.09, -0.232), size=(0.18, 0.18, 0.02))),
])

# Anti-missile building: a dome and a band round the tower.
team_pair("AbmTrim", [
    ("sphere", dict(at=(0, 0.27, 0), size=(0.4, 0.24, 0.4))),
    ("cylinder", dict(at=(0, 0.07, 0), size=(0.42, 0.05, 0.42), seg=24)),
])

# A gear: a disc, a hub and eight teeth, lying in x-y (facing -z).
gear = Builder()
gear.add("cylinder", size=(0.8, 0.3, 0.8), rot=(90, 0, 0), seg=24)
gear.add("cylinder", at=(0, 0, -0.05), size=(0.3, 0.3, 0.3), rot=(90, 0, 0), seg=16)
for k in range(8):
    a = 2 * math.pi * k / 8
    gear.add("box", at=(0.45 * math.cos(a), 0.45 * math.sin(a), 0), size=(0.2, 0.22, 0.3),
             rot=(0, 0, math.degrees(a)))
gear.write("Gear")

# A radar dish: a shallow bowl opening upwards, with a feed in the middle.
dish = Builder()
dish.add("frustum", at=(0, 0.0, 0), size=(1, 0.18, 1), seg=24, top=0.5)
dish.add("cone", at=(0, -0.16, 0), size=(0.5, 0.16, 0.5), rot=(180, 0, 0), seg=20)
dish.add("cylinder", at=(0, 0.22, 0), size=(0.06, 0.45, 0.06), seg=8)
dish.add("sphere", at=(0, 0.45, 0), size=(0.14, 0.14, 0.14), seg=10, rings=6)
dish.write("Dish")

# A fog cloud: a big puff in the middle, a ring of smaller ones, two on top.
cloud = Builder()
cloud.add("sphere", at=(0, 0.05, 0), size=(0.95, 0.8, 0.95), seg=20, rings=12)
for k in range(6):
    a = 2 * math.pi * k / 6 + 0.3
    rr = 0.36 + 0.04 * (k % 2)
    s = 0.62 + 0.08 * ((k * 7) % 3) / 2
    cloud.add("sphere", at=(rr * math.cos(a), -0.05 + 0.04 * (k % 3), rr * math.sin(a)), size=(s, s * 0.75, s),
              seg=16, rings=10)
cloud.add("sphere", at=(-0.12, 0.3, 0.08), size=(0.55, 0.45, 0.55), seg=16, rings=10)
cloud.add("sphere", at=(0.16, 0.25, -0.12), size=(0.45, 0.38, 0.45), seg=16, rings=10)
cloud.write("CloudPuff")

# Rubble: a heap of broken blocks; a second heap of lighter stones.
rng = random.Random(7)
for name, count, spread, big in (("Rubble", 9, 0.2, 0.16), ("Debris", 7, 0.26, 0.09)):
    b = Builder()
    for k in range(count):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0, spread)
        s = big * rng.uniform(0.6, 1.2)
        b.add("box", at=(d * math.cos(a), s * 0.3 + (0.05 if k < 3 and name == "Rubble" else 0), d * math.sin(a)),
              size=(s * rng.uniform(0.8, 1.5), s * rng.uniform(0.5, 0.9), s * rng.uniform(0.8, 1.4)),
              rot=(rng.uniform(-25, 25), rng.uniform(0, 90), rng.uniform(-25, 25)))
    if name == "Rubble":
        b.add("sphere", at=(0, 0.0, 0), size=(0.42, 0.16, 0.38), seg=12, rings=6)
    b.write(name)

# The gable ends under the factory roof: a three-sided prism lying along x, apex up.
gable = Builder()
gable.add("cylinder", at=(0, 0.362, 0), size=(0.168, 0.54, 0.564), rot=(0, 0, 90), seg=3)
gable.write("FactoryGable")
