"""What a track looks like beyond its solid meshes: the road and walls again with texture
coordinates, the kerbs, and the roadside objects, for assets/Tracks/<Name>/scenery.json.

Nothing here is read by the race: the drawn road and walls lie exactly on the solid ones
(same cuts, same points) and only add texture coordinates, with the loop's first cut repeated
at its end so the texture runs on across the start. Objects are placed from the description's
"scenery" rules along the centre line, off every stretch of road, standing on the terrain,
with a generator seeded by the track's name, so the same description gives the same file.
"""

import math

import markers
import meshes

# Metres of road per repeat of the asphalt texture along the road, and of wall texture.
ROAD_REPEAT = 8.0
WALL_REPEAT = 4.0
# Kerb stripes: one red and one white block per this many metres.
KERB_REPEAT = 2.0
KERB_STEP = 2.0
KERB_LIFT = 0.02
KERB_EDGE_GAP = 0.15
# Kerbs reach this far before and after the corner itself.
KERB_LEAD = 8.0

# Metres kept clear round each intro camera's position.
KEEP_OUT = 10.0

# How far from the road's centre line each kind must keep, beyond the road's half width
# (its footprint's radius at scale 1).
FOOTPRINT = {
    "tree": 2.5, "stand": 3.0, "rock": 1.5, "cliff": 9.0, "fence": 0.4, "hedge": 1.2,
    "house": 6.0, "gatepost": 0.3, "dune": 30.0, "cone": 0.3, "gantry": 0.0, "bush": 1.0,
}


class Random:
    """A small linear congruential generator, the same on every Python."""

    def __init__(self, text):
        self.state = 1469598103
        for ch in text:
            self.state = (self.state * 31 + ord(ch)) % 2147483647 or 1

    def next(self):
        self.state = (self.state * 48271) % 2147483647
        return self.state / 2147483647.0

    def between(self, lo, hi):
        return lo + (hi - lo) * self.next()


class _Grid:
    """Heights of a regular triangle grid (as meshes.terrain_mesh lays it out)."""

    def __init__(self, mesh, min_x, min_z, cell, nx, nz):
        self.mesh, self.min_x, self.min_z, self.cell = mesh, min_x, min_z, cell
        self.nx, self.nz = nx, nz

    def height(self, x, z):
        u = min(max((x - self.min_x) / self.cell, 0.0), self.nx - 1e-6)
        v = min(max((z - self.min_z) / self.cell, 0.0), self.nz - 1e-6)
        i, j = int(u), int(v)
        fu, fv = u - i, v - j
        row = self.nx + 1

        def h(di, dj):
            return self.mesh.vertices[(j + dj) * row + i + di][1]

        # Cells split along the v10-v01 diagonal.
        if fu + fv <= 1.0:
            return h(0, 0) + (h(1, 0) - h(0, 0)) * fu + (h(0, 1) - h(0, 0)) * fv
        return h(1, 1) + (h(0, 1) - h(1, 1)) * (1.0 - fu) + (h(1, 0) - h(1, 1)) * (1.0 - fv)

    def inside(self, x, z, border):
        return (self.min_x + border <= x <= self.min_x + self.nx * self.cell - border and
                self.min_z + border <= z <= self.min_z + self.nz * self.cell - border)


def _terrain_grid(line, terrain, mesh):
    cell, margin = terrain["cell"], terrain["margin"]
    min_x, max_x = min(line.xs) - margin, max(line.xs) + margin
    min_z, max_z = min(line.zs) - margin, max(line.zs) + margin
    nx = int(math.ceil((max_x - min_x) / cell))
    nz = int(math.ceil((max_z - min_z) / cell))
    return _Grid(mesh, min_x, min_z, cell, nx, nz)


def _mesh(name, look, vertices, uvs, indices):
    return {
        "name": name,
        "look": look,
        "vertices": [c for v in vertices for c in v],
        "uv": [c for t in uvs for c in t],
        "indices": indices,
    }


def road_looks(line, width, wall):
    """The road and both walls on the solid meshes' cuts, with texture coordinates."""
    half = width / 2.0
    cuts = meshes.stations(line) + [line.length]
    road_v, road_uv, road_i = [], [], []
    walls = {"wallLeft": ([], [], []), "wallRight": ([], [], [])}
    for s in cuts:
        for lateral, u in ((-half, 0.0), (0.0, 0.5), (half, 1.0)):
            road_v.append(line.surface_point(s, lateral))
            road_uv.append((u, s / ROAD_REPEAT))
        for name, side in (("wallLeft", -half), ("wallRight", half)):
            vs, uvs, _ = walls[name]
            vs.append(line.surface_point(s, side, -wall["below"]))
            vs.append(line.surface_point(s, side, wall["height"]))
            uvs.append((s / WALL_REPEAT, 0.0))
            uvs.append((s / WALL_REPEAT, 1.0))
    for i in range(len(cuts) - 1):
        j = i + 1
        for k in range(2):
            a0, a1 = 3 * i + k, 3 * i + k + 1
            b0, b1 = 3 * j + k, 3 * j + k + 1
            road_i += [a0, b0, a1, a1, b0, b1]
        ab, at, bb, bt = 2 * i, 2 * i + 1, 2 * j, 2 * j + 1
        walls["wallLeft"][2].extend([ab, at, bb, at, bt, bb])
        walls["wallRight"][2].extend([ab, bb, at, at, bb, bt])
    out = [_mesh("road", "asphalt", road_v, road_uv, road_i)]
    for name in ("wallLeft", "wallRight"):
        vs, uvs, idx = walls[name]
        out.append(_mesh(name, "wall", vs, uvs, idx))
    return out


def kerbs(line, width, corners, spec):
    """Striped kerbs along the inside of every corner and the outside of its exit."""
    half = width / 2.0
    outer = half - KERB_EDGE_GAP
    inner = outer - spec["width"]
    vertices, uvs, indices = [], [], []

    def strip(s0, s1, side):
        count = max(2, int(math.ceil((s1 - s0) / KERB_STEP)) + 1)
        first = len(vertices)
        for k in range(count):
            s = s0 + (s1 - s0) * k / (count - 1)
            v = (s - s0) / KERB_REPEAT
            for lateral, u in ((side * inner, 0.0), (side * outer, 1.0)):
                vertices.append(line.surface_point(s, lateral, KERB_LIFT))
                uvs.append((u, v))
        for k in range(count - 1):
            a, b = first + 2 * k, first + 2 * k + 2
            # Up-facing whichever side the strip lies on.
            if side > 0:
                indices.extend([a, b, a + 1, a + 1, b, b + 1])
            else:
                indices.extend([a, a + 1, b, a + 1, b + 1, b])

    for corner in corners:
        if abs(corner["angle"]) < spec["minAngle"]:
            continue
        length = (corner["end"] - corner["start"]) % line.length
        inside = 1.0 if corner["angle"] > 0 else -1.0
        start = corner["start"]
        strip(start - KERB_LEAD, start + length + KERB_LEAD, inside)
        strip(start + length * 0.6, start + length + 2 * KERB_LEAD, -inside)
    return _mesh("kerbs", "kerb", vertices, uvs, indices)


class _Placer:
    """Keeps objects off every stretch of road and on the ground."""

    def __init__(self, track, height, inside, keep_out=()):
        self.keep_out = list(keep_out)
        self.line = track.line
        self.half = track.width / 2.0
        self.index = meshes._RoadIndex(track.line)
        self.height = height
        self.inside = inside
        self.objects = []

    def clear_of_road(self, x, z, radius):
        reach = self.half + radius
        nearest, _, _ = self.index.nearest(x, z, reach + 3.0, 0.0)
        if nearest < 0:
            return True
        # The index holds samples 2 m apart; measure to the road's own line near them.
        best = min(math.hypot(self.line.xs[i % self.line.n] - x, self.line.zs[i % self.line.n] - z)
                   for i in range(nearest - 3, nearest + 4))
        return best >= reach

    def add(self, kind, x, z, yaw, scale, lift=0.0, check=True):
        radius = FOOTPRINT[kind] * scale
        if check and (not self.inside(x, z, radius + 5.0) or not self.clear_of_road(x, z, radius)):
            return False
        if check and any(math.hypot(x - kx, z - kz) < radius + KEEP_OUT for kx, kz in self.keep_out):
            return False
        self.objects.append([kind, x, self.height(x, z) + lift, z, yaw % 360.0, scale])
        return True


def _rows(placer, rules, rng):
    line, half = placer.line, placer.half
    for rule in rules:
        kind = rule["kind"]
        spacing = rule["spacing"]
        lo, hi = rule["offset"]
        chance = rule.get("chance", 1.0)
        scale_lo, scale_hi = rule.get("scale", [1.0, 1.0])
        sides = {"left": (-1.0,), "right": (1.0,)}.get(rule.get("sides", "both"), (-1.0, 1.0))
        span_from = rule.get("from")
        span_to = rule.get("to")
        s = rng.between(0.0, spacing)
        while s < line.length:
            here = s
            s += spacing
            if span_from is not None:
                signed = here if here <= line.length / 2 else here - line.length
                if not span_from <= signed <= span_to:
                    continue
            for side in sides:
                if rng.next() > chance:
                    continue
                lateral = side * (half + rng.between(lo, hi))
                along = here + rng.between(-0.3, 0.3) * spacing * rule.get("jitter", 1.0)
                x, _, z = line.surface_point(along, lateral)
                heading = math.degrees(line.frame(along)[3])
                if rule.get("facing") == "road":
                    # +Z of the object looks at the road.
                    yaw = heading + (90.0 if side < 0 else -90.0)
                elif rule.get("facing") == "along":
                    yaw = heading
                else:
                    yaw = rng.between(0.0, 360.0)
                placer.add(kind, x, z, yaw, rng.between(scale_lo, scale_hi))


def road_objects(track, terrain_mesh, spec):
    line, desc = track.line, track.desc
    grid = _terrain_grid(line, desc["terrain"], terrain_mesh)
    # The intro cameras look at the grid from beside the road: nothing may stand there.
    cameras = [(p[0], p[2]) for rig in track.markers_json()["cameraRigs"] for p in rig["poses"]]
    placer = _Placer(track, grid.height, grid.inside, cameras)
    rng = Random(desc["name"])
    if spec.get("gantry"):
        finish = markers.direction_data(line, track.width, desc["directions"]["normal"],
                                        track.buoy_count, track.against, False,
                                        track.normal_start)
        x, y, z, yaw = finish["finishLine"]
        placer.objects.append(["gantry", x, y, z, yaw % 360.0, track.width])
    _rows(placer, spec.get("rows", []), rng)
    return placer.objects


def desert_objects(track, spec):
    desert = track.desc["desert"]
    plain, terrain = desert["plain"], track.desc["terrain"]
    half = plain["halfSize"]
    rng = Random(track.desc["name"])
    objects = []
    for gate in markers.gate_poses(track.line, desert["gates"], desert["gateWidth"]):
        _, x, _, z, yaw = gate[:5]
        h = math.radians(yaw)
        rx, rz = math.cos(h), -math.sin(h)
        for side in (-1.0, 1.0):
            px = x + rx * side * (desert["gateWidth"] / 2.0 + 0.6)
            pz = z + rz * side * (desert["gateWidth"] / 2.0 + 0.6)
            objects.append(["gatepost", px, meshes.plain_height(plain, px, pz), pz, yaw, 1.0])

    def dune_height(x, z):
        outside = max(abs(x), abs(z)) - half
        rise = meshes.smoothstep(outside / terrain["margin"]) * (
            terrain["rise"] + meshes.base_height(terrain, x, z))
        return meshes.plain_height(plain, x, z) + rise - terrain["below"]

    for rule in spec.get("rows", []):
        lo, hi = rule["offset"]
        scale_lo, scale_hi = rule.get("scale", [1.0, 1.0])
        for _ in range(rule["count"]):
            # A point on a square ring outside the fence.
            side = int(rng.next() * 4) % 4
            along = rng.between(-half - lo, half + lo)
            out = half + rng.between(lo, hi)
            x, z = [(along, out), (out, along), (along, -out), (-out, along)][side]
            objects.append([rule["kind"], x, dune_height(x, z) - rule.get("sink", 0.0), z,
                            rng.between(0.0, 360.0), rng.between(scale_lo, scale_hi)])
    return objects


def fence_looks(track):
    """The Desert's fence again, with texture coordinates."""
    plain, wall = track.desc["desert"]["plain"], track.desc["wall"]
    half, cell = plain["halfSize"], plain["cell"]
    cells = int(round(2 * half / cell))
    corners = [(-half, -half), (-half, half), (half, half), (half, -half)]
    ring = []
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        for step in range(cells):
            t = step / cells
            ring.append((ax + (bx - ax) * t, az + (bz - az) * t))
    ring.append(ring[0])
    vertices, uvs, indices = [], [], []
    along = 0.0
    for n, (x, z) in enumerate(ring):
        if n > 0:
            along += math.hypot(x - ring[n - 1][0], z - ring[n - 1][1])
        y = meshes.plain_height(plain, x, z)
        vertices.append((x, y - wall["below"], z))
        vertices.append((x, y + wall["height"], z))
        uvs.append((along / WALL_REPEAT, 0.0))
        uvs.append((along / WALL_REPEAT, 1.0))
    for i in range(len(ring) - 1):
        ab, at, bb, bt = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        indices.extend([ab, at, bb, at, bt, bb])
    return _mesh("wall", "wall", vertices, uvs, indices)


def scenery_json(track, mesh_parts, version):
    desc = track.desc
    spec = desc.get("scenery", {})
    if "desert" in desc:
        looks = [fence_looks(track)]
        objects = desert_objects(track, spec)
    else:
        looks = road_looks(track.line, track.width, desc["wall"])
        if "kerbs" in spec:
            looks.append(kerbs(track.line, track.width, markers.corners(track.line),
                               spec["kerbs"]))
        terrain = next(m for m in mesh_parts if m.kind == "terrain")
        objects = road_objects(track, terrain, spec)
    return {"format": version, "meshes": looks, "objects": objects}
