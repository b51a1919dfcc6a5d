"""Markers laid along a centre line: buoys, waypoints, checkpoints, grid, rigs, arrows, corners.

Index layout. Buoys and waypoints are evenly spaced loops. Buoy `startBuoy` of the normal
direction is the first buoy past the normal start line (unless a direction shifts its line by
`lineShift` metres); when the indexes run against the
normal driving direction (`indexAgainstDriving`) they count down the way the cars go. Index i
of a loop of n markers lies at arc length (sign * (i - startBuoy) + 0.5) * length / n, where
arc length 0 is the normal start line and grows in the normal driving direction.
"""

import math

CHECKPOINT_HEIGHT = 6.0
CHECKPOINT_DEPTH = 2.0
SPAWN_LIFT = 0.5
CORNER_CURVATURE = 1.0 / 700.0
CORNER_MIN_ANGLE = 5.0


def index_s(line, index, count, start_index, against):
    sign = -1.0 if against else 1.0
    return (sign * (index - start_index) + 0.5) * line.length / count


def s_to_index(line, s, count, start_index, against):
    """The marker index nearest to arc length s."""
    u = s / (line.length / count) - 0.5
    index = start_index - u if against else start_index + u
    return int(round(index)) % count


def pose(line, s, backwards=False, lateral=0.0, lift=0.0):
    x, y, z = line.surface_point(s, lateral, lift)
    return [x, y, z, line.yaw_degrees(s, backwards)]


def loop_markers(line, count, start_index, against):
    """Poses facing the way the index grows."""
    return [pose(line, index_s(line, i, count, start_index, against), backwards=against)
            for i in range(count)]


def direction_data(line, width, spec, buoy_count, against, backwards, normal_start):
    """Start line, grid, finish line and checkpoints for one driving direction."""
    start_buoy = spec["startBuoy"]
    s_line = index_s(line, start_buoy, buoy_count, normal_start, against)
    half = 0.5 * line.length / buoy_count
    s_line = s_line + half if backwards else s_line - half
    ahead = -1.0 if backwards else 1.0
    # A shifted line keeps a grid position that both directions share behind both lines.
    s_line += ahead * spec.get("lineShift", 0.0)
    grid_spec = spec["grid"]
    grid = []
    for slot in range(8):
        s = s_line - ahead * (grid_spec["behind"] + slot * grid_spec["spacing"])
        side = -1.0 if slot % 2 == 0 else 1.0
        lateral = side * grid_spec["lateral"] * (-1.0 if backwards else 1.0)
        grid.append(pose(line, s, backwards, lateral, SPAWN_LIFT))
    checkpoints = []
    count = spec["checkpoints"]
    for k in range(count):
        s = s_line + ahead * k * line.length / count
        x, y, z, yaw = pose(line, s, backwards, 0.0, CHECKPOINT_HEIGHT / 2.0)
        checkpoints.append([x, y, z, yaw, width + 2.0, CHECKPOINT_HEIGHT, CHECKPOINT_DEPTH])
    return {
        "indexAgainstDriving": against != backwards,
        "startBuoy": start_buoy,
        "startWaypoint": spec["startWaypoint"],
        "startLineMetres": s_line % line.length,
        "finishLine": pose(line, s_line, backwards),
        "grid": grid,
        "checkpoints": checkpoints,
    }


def camera_rigs(line, rigs, directions):
    """Intro sweeps: each pose looks at the middle of the direction's grid."""
    result = []
    for rig in rigs:
        grid = directions[rig["direction"]]["grid"]
        tx = sum(p[0] for p in grid) / len(grid)
        ty = sum(p[1] for p in grid) / len(grid)
        tz = sum(p[2] for p in grid) / len(grid)
        heading = math.radians(grid[0][3])
        poses = []
        for angle, distance, height in rig["sweep"]:
            a = heading + math.radians(angle)
            x = tx + math.sin(a) * distance
            z = tz + math.cos(a) * distance
            y = ty + height
            dx, dy, dz = tx - x, ty - y, tz - z
            yaw = math.degrees(math.atan2(dx, dz)) % 360.0
            pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
            poses.append([x, y, z, yaw, pitch])
        result.append({"name": rig["name"], "direction": rig["direction"], "poses": poses})
    return result


def corners(line):
    """Runs of sustained curvature, each with its tightest radius and total turn."""
    n = line.n
    bent = [abs(k) > CORNER_CURVATURE for k in line.curvatures]
    if all(bent):
        raise ValueError("a track needs at least one straight")
    start = next(i for i in range(n) if not bent[i])
    runs = []
    i = start
    visited = 0
    while visited < n:
        if not bent[i % n]:
            i += 1
            visited += 1
            continue
        sign = math.copysign(1.0, line.curvatures[i % n])
        first = i
        while (visited < n and bent[i % n] and
               math.copysign(1.0, line.curvatures[i % n]) == sign):
            i += 1
            visited += 1
        runs.append((first, i - 1))
    result = []
    for first, last in runs:
        ks = [line.curvatures[j % n] for j in range(first, last + 1)]
        angle = math.degrees(sum(ks) * line.step)
        if abs(angle) < CORNER_MIN_ANGLE:
            continue
        result.append({
            "start": (first * line.step) % line.length,
            "end": ((last + 1) * line.step) % line.length,
            "radius": 1.0 / max(abs(k) for k in ks),
            "angle": angle,
        })
    return result


def arrows(line, width, track_corners, spec):
    """Direction boards on the outside of every corner tighter than the limit."""
    result = []
    for corner in track_corners:
        if corner["radius"] > spec["maxRadius"]:
            continue
        length = (corner["end"] - corner["start"]) % line.length
        outside = -1.0 if corner["angle"] > 0 else 1.0
        for f in spec["along"]:
            s = corner["start"] + length * f
            result.append(pose(line, s, False, outside * (width / 2.0 + spec["offset"]),
                               spec["lift"]))
    return result


def gate_poses(line, gates, width):
    """Numbered gates across the Desert tour, facing along it."""
    result = []
    for number, (x, z) in enumerate(gates, start=1):
        s, _, _ = line.project(x, z)
        gx, gy, gz, yaw = pose(line, s, False, 0.0, CHECKPOINT_HEIGHT / 2.0)
        result.append([number, gx, gy, gz, yaw, width, CHECKPOINT_HEIGHT, CHECKPOINT_DEPTH])
    return result
