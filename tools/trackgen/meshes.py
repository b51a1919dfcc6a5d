"""Triangle meshes of a track: road, the two walls, terrain; for the Desert the open plain.

Indices wind so that cross(b - a, c - a) points out of the surface: up for road and terrain,
towards the road for walls.
"""

import math

from centreline import smoothstep

MAX_STATION_STEP = 6.0
MAX_STATION_TURN = math.radians(3.0)


class Mesh:
    def __init__(self, name, kind, surface):
        self.name = name
        self.kind = kind
        self.surface = surface
        self.vertices = []  # (x, y, z)
        self.indices = []

    def add(self, point):
        self.vertices.append(point)
        return len(self.vertices) - 1

    def compact(self):
        """Drops vertices no triangle uses."""
        remap = {}
        vertices = []
        for i in self.indices:
            if i not in remap:
                remap[i] = len(vertices)
                vertices.append(self.vertices[i])
        self.indices = [remap[i] for i in self.indices]
        self.vertices = vertices

    def to_json(self):
        return {
            "name": self.name,
            "kind": self.kind,
            "surface": self.surface,
            "vertices": [c for v in self.vertices for c in v],
            "indices": self.indices,
        }


def stations(line):
    """Arc lengths where the road is cut across: at most 6 m apart, closer in corners."""
    result = [0.0]
    last = 0
    for i in range(1, line.n):
        turn = abs(math.atan2(math.sin(line.headings[i] - line.headings[last]),
                              math.cos(line.headings[i] - line.headings[last])))
        if (i - last) * line.step >= MAX_STATION_STEP or turn >= MAX_STATION_TURN:
            result.append(i * line.step)
            last = i
    return result


def road_meshes(line, width, surfaces, wall):
    half = width / 2.0
    cuts = stations(line)
    road = Mesh("road", "road", surfaces["road"])
    left = Mesh("wallLeft", "wall", surfaces["wall"])
    right = Mesh("wallRight", "wall", surfaces["wall"])
    for s in cuts:
        road.add(line.surface_point(s, -half))
        road.add(line.surface_point(s, 0.0))
        road.add(line.surface_point(s, half))
        for mesh, side in ((left, -half), (right, half)):
            mesh.add(line.surface_point(s, side, -wall["below"]))
            mesh.add(line.surface_point(s, side, wall["height"]))
    count = len(cuts)
    for i in range(count):
        j = (i + 1) % count
        for k in range(2):
            a0, a1 = 3 * i + k, 3 * i + k + 1
            b0, b1 = 3 * j + k, 3 * j + k + 1
            road.indices += [a0, b0, a1, a1, b0, b1]
        ab, at, bb, bt = 2 * i, 2 * i + 1, 2 * j, 2 * j + 1
        left.indices += [ab, at, bb, at, bt, bb]
        right.indices += [ab, bb, at, at, bb, bt]
    return [road, left, right]


class _RoadIndex:
    """Centre-line samples bucketed on a coarse grid for nearest-road queries."""

    def __init__(self, line, bucket=40.0):
        self.line = line
        self.bucket = bucket
        self.cells = {}
        stride = max(1, int(round(2.0 / line.step)))
        for i in range(0, line.n, stride):
            key = (int(math.floor(line.xs[i] / bucket)), int(math.floor(line.zs[i] / bucket)))
            self.cells.setdefault(key, []).append(i)

    def nearest(self, x, z, radius, low_radius):
        """Nearest sample within radius and its distance, and the lowest road height within
        low_radius (None if no sample is that close)."""
        reach = int(math.ceil(radius / self.bucket))
        cx, cz = int(math.floor(x / self.bucket)), int(math.floor(z / self.bucket))
        best, best_d2 = -1, radius * radius
        lowest = None
        low2 = low_radius * low_radius
        for gx in range(cx - reach, cx + reach + 1):
            for gz in range(cz - reach, cz + reach + 1):
                for i in self.cells.get((gx, gz), ()):
                    d2 = (self.line.xs[i] - x) ** 2 + (self.line.zs[i] - z) ** 2
                    if d2 < best_d2:
                        best, best_d2 = i, d2
                    if d2 < low2 and (lowest is None or self.line.ys[i] < lowest):
                        lowest = self.line.ys[i]
        return best, math.sqrt(best_d2), lowest


def base_height(terrain, x, z):
    h = terrain.get("base", 0.0)
    for hx, hz, height, radius in terrain.get("hills", []):
        h += height * math.exp(-((x - hx) ** 2 + (z - hz) ** 2) / (radius * radius))
    for amplitude, wavelength_x, wavelength_z in terrain.get("waves", []):
        h += amplitude * math.sin(x * 2 * math.pi / wavelength_x) * math.cos(
            z * 2 * math.pi / wavelength_z)
    return h


def terrain_mesh(line, width, terrain):
    """A height grid over the track's area that sinks below the road near it and blends into
    the landscape further out. Cells are small enough that no cell under the road reaches
    outside the sunk band, so the terrain never pokes through the road."""
    cell = terrain["cell"]
    margin = terrain["margin"]
    below = terrain["below"]
    flat = width / 2.0 + cell * math.sqrt(2.0) + 2.0
    blend = terrain["blend"]
    min_x, max_x = min(line.xs) - margin, max(line.xs) + margin
    min_z, max_z = min(line.zs) - margin, max(line.zs) + margin
    nx = int(math.ceil((max_x - min_x) / cell))
    nz = int(math.ceil((max_z - min_z) / cell))
    index = _RoadIndex(line)
    mesh = Mesh("terrain", "terrain", terrain["surface"])
    sink = width / 2.0 * math.sin(max(abs(b) for b in line.banks)) + below
    for j in range(nz + 1):
        z = min_z + j * cell
        for i in range(nx + 1):
            x = min_x + i * cell
            base = base_height(terrain, x, z)
            nearest, distance, lowest = index.nearest(x, z, flat + blend, flat)
            if nearest < 0:
                y = base
            else:
                # Where two stretches of road pass close by, sink below the lower one.
                road_y = (line.ys[nearest] if lowest is None else lowest) - sink
                t = smoothstep((distance - flat) / blend)
                y = road_y + (base - road_y) * t
            mesh.add((x, y, z))
    row = nx + 1
    for j in range(nz):
        for i in range(nx):
            v00 = j * row + i
            v10, v01, v11 = v00 + 1, v00 + row, v00 + row + 1
            mesh.indices += [v00, v01, v10, v10, v01, v11]
    return mesh


def plain_height(plain, x, z):
    """Height of the triangulated plain (not of the smooth function it samples), so markers
    sit exactly on the mesh."""
    half, cell = plain["halfSize"], plain["cell"]
    cells = int(round(2 * half / cell))
    u = min(max((x + half) / cell, 0.0), cells)
    v = min(max((z + half) / cell, 0.0), cells)
    i, j = min(int(u), cells - 1), min(int(v), cells - 1)
    fu, fv = u - i, v - j
    x0, z0 = -half + i * cell, -half + j * cell

    def h(di, dj):
        return base_height(plain, x0 + di * cell, z0 + dj * cell)

    # Cells split along the v10-v01 diagonal, as plain_meshes triangulates them.
    if fu + fv <= 1.0:
        return h(0, 0) + (h(1, 0) - h(0, 0)) * fu + (h(0, 1) - h(0, 0)) * fv
    return h(1, 1) + (h(0, 1) - h(1, 1)) * (1.0 - fu) + (h(1, 0) - h(1, 1)) * (1.0 - fv)


def plain_meshes(plain, surfaces, wall, terrain):
    """The Desert: a square open plain fenced by a wall, dunes rising outside it."""
    half = plain["halfSize"]
    cell = plain["cell"]
    cells = int(round(2 * half / cell))
    road = Mesh("road", "road", surfaces["road"])
    row = cells + 1
    for j in range(row):
        z = -half + j * cell
        for i in range(row):
            x = -half + i * cell
            road.add((x, base_height(plain, x, z), z))
    for j in range(cells):
        for i in range(cells):
            v00 = j * row + i
            road.indices += [v00, v00 + row, v00 + 1, v00 + 1, v00 + row, v00 + row + 1]

    # The fence runs clockwise seen from above (+X right, +Z up), so the inside is on its right.
    fence = Mesh("wall", "wall", surfaces["wall"])
    corners = [(-half, -half), (-half, half), (half, half), (half, -half)]
    ring = []
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        for step in range(cells):
            t = step / cells
            ring.append((ax + (bx - ax) * t, az + (bz - az) * t))
    for x, z in ring:
        y = plain_height(plain, x, z)
        fence.add((x, y - wall["below"], z))
        fence.add((x, y + wall["height"], z))
    count = len(ring)
    for i in range(count):
        j = (i + 1) % count
        ab, at, bb, bt = 2 * i, 2 * i + 1, 2 * j, 2 * j + 1
        fence.indices += [ab, at, bb, at, bt, bb]

    # Dunes: a grid ring outside the fence, rising with distance from it.
    dunes = Mesh("terrain", "terrain", terrain["surface"])
    outer = half + terrain["margin"]
    dcell = terrain["cell"]
    dcells = int(round(2 * outer / dcell))
    drow = dcells + 1
    for j in range(drow):
        z = -outer + j * dcell
        for i in range(drow):
            x = -outer + i * dcell
            outside = max(abs(x), abs(z)) - half
            rise = smoothstep(outside / terrain["margin"]) * (
                terrain["rise"] + base_height(terrain, x, z))
            dunes.add((x, plain_height(plain, x, z) + rise - terrain["below"], z))
    for j in range(dcells):
        for i in range(dcells):
            x0, z0 = -outer + i * dcell, -outer + j * dcell
            if x0 >= -half and x0 + dcell <= half and z0 >= -half and z0 + dcell <= half:
                continue
            v00 = j * drow + i
            dunes.indices += [v00, v00 + drow, v00 + 1, v00 + 1, v00 + drow, v00 + drow + 1]
    dunes.compact()
    return [road, fence, dunes]
