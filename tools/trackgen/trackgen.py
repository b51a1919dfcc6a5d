#!/usr/bin/env python3
"""Generates the tracks' data files from the descriptions in tracks/*.json.

    trackgen.py [--assets DIR] [TRACK ...]   write assets (default: the repository's assets/)
    trackgen.py --check [--assets DIR] [TRACK ...]
                                             regenerate into a temporary folder and compare
                                             byte for byte; exit 1 on any difference

Each track gives Tracks/<Name>/track.json (markers), Tracks/<Name>/mesh.json (triangle
meshes) and Tracks/<Name>/scenery.json (what is only drawn: textured road and walls, kerbs,
roadside objects); the Desert also gives AI/DesertExtraPoints_<n>.json. See README.md for the
layout.
"""

import argparse
import filecmp
import json
import math
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import jsonout  # noqa: E402
import markers  # noqa: E402
import meshes  # noqa: E402
import scenery  # noqa: E402
from centreline import Centreline  # noqa: E402

TRACKS_DIR = os.path.join(HERE, "tracks")
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
FORMAT_VERSION = 1


def load_description(name):
    with open(os.path.join(TRACKS_DIR, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def track_names():
    return sorted(f[:-5] for f in os.listdir(TRACKS_DIR) if f.endswith(".json"))


def build_centreline(desc):
    spec = desc["centreLine"]
    if "segments" in spec:
        x, z, yaw = spec["start"]
        line = Centreline.from_segments(spec["segments"], x, z, yaw)
        line.set_elevation([(f * line.length, y) for f, y in desc["elevation"]])
    else:
        points = [(p[0], p[1]) for p in spec["points"]]
        line = Centreline.from_points(points, spec["start"])
        line.set_elevation([(s, p[2]) for s, p in zip(line.control_s, spec["points"])])
    bank = desc["banking"]
    line.set_banking(bank["degreesPerCurvature"], bank["maxDegrees"])
    return line


class Track:
    """Everything generated for one track."""

    def __init__(self, desc):
        self.desc = desc
        self.line = build_centreline(desc)
        if "desert" in desc:
            # The tour lies on the open plain, so its markers follow the plain's undulation.
            plain = desc["desert"]["plain"]
            self.line.ys = [meshes.plain_height(plain, x, z)
                            for x, z in zip(self.line.xs, self.line.zs)]
        self.width = desc["width"]
        self.against = desc.get("indexAgainstDriving", False)
        self.buoy_count = desc["buoys"]
        self.waypoint_count = desc.get("waypoints", 0)
        self.normal_start = desc["directions"]["normal"]["startBuoy"]

    def waypoint_index(self, s):
        return markers.s_to_index(self.line, s, self.waypoint_count, self.normal_start,
                                  self.against)

    def buoy_index(self, s):
        return markers.s_to_index(self.line, s, self.buoy_count, self.normal_start,
                                  self.against)

    def markers_json(self):
        desc, line = self.desc, self.line
        out = {
            "format": FORMAT_VERSION,
            "name": desc["name"],
            "scene": desc["scene"],
            "lengthMetres": line.length,
            "width": self.width,
            "indexAgainstDriving": self.against,
            "buoySpacing": line.length / self.buoy_count,
            "buoys": markers.loop_markers(line, self.buoy_count, self.normal_start, self.against),
        }
        if "desert" in desc:
            out["waypoints"] = [desc["desert"]["trackPointsRoot"] + [0.0]]
        else:
            out["waypoints"] = markers.loop_markers(line, self.waypoint_count, self.normal_start,
                                                    self.against)
        directions = {}
        for key, spec in desc["directions"].items():
            if "desert" in desc:
                directions[key] = self.desert_direction(spec)
            else:
                directions[key] = markers.direction_data(line, self.width, spec, self.buoy_count,
                                                         self.against, key == "reversed",
                                                         self.normal_start)
        out["directions"] = directions
        out["cameraRigs"] = markers.camera_rigs(line, desc.get("cameraRigs", []), directions)
        track_corners = markers.corners(line) if "desert" not in desc else []
        for corner in track_corners:
            corner["waypoints"] = [self.waypoint_index(corner["start"]),
                                   self.waypoint_index(corner["end"])]
            corner["buoys"] = [self.buoy_index(corner["start"]),
                               self.buoy_index(corner["end"])]
        out["corners"] = track_corners
        out["arrows"] = (markers.arrows(line, self.width, track_corners, desc["arrows"])
                         if "arrows" in desc else [])
        out["gates"] = (markers.gate_poses(line, desc["desert"]["gates"],
                                           desc["desert"]["gateWidth"])
                        if "desert" in desc else [])
        return out

    def desert_direction(self, spec):
        x, z, yaw = spec["gridCentre"]
        plain = self.desc["desert"]["plain"]
        heading = math.radians(yaw)
        fx, fz = math.sin(heading), math.cos(heading)
        rx, rz = math.cos(heading), -math.sin(heading)
        grid = []
        for slot in range(8):
            back = (slot // 2) * spec["grid"]["spacing"]
            side = (-1.0 if slot % 2 == 0 else 1.0) * spec["grid"]["lateral"]
            gx, gz = x - fx * back + rx * side, z - fz * back + rz * side
            grid.append([gx, meshes.plain_height(plain, gx, gz) + markers.SPAWN_LIFT, gz, yaw])
        return {
            "indexAgainstDriving": False,
            "startBuoy": spec["startBuoy"],
            "startWaypoint": spec["startWaypoint"],
            "startLineMetres": 0.0,
            "grid": grid,
            "checkpoints": [],
        }

    def mesh_parts(self):
        desc = self.desc
        if "desert" in desc:
            return meshes.plain_meshes(desc["desert"]["plain"], desc["surfaces"], desc["wall"],
                                       desc["terrain"])
        parts = meshes.road_meshes(self.line, self.width, desc["surfaces"], desc["wall"])
        parts.append(meshes.terrain_mesh(self.line, self.width, desc["terrain"]))
        return parts

    def mesh_json(self, parts=None):
        parts = parts if parts is not None else self.mesh_parts()
        return {"format": FORMAT_VERSION, "meshes": [m.to_json() for m in parts]}

    def scenery_json(self, parts=None):
        parts = parts if parts is not None else self.mesh_parts()
        return scenery.scenery_json(self, parts, FORMAT_VERSION)

    def surface_height(self, x, z):
        """Height of the drivable surface under a point, and whether the point is on it."""
        if "desert" in self.desc:
            plain = self.desc["desert"]["plain"]
            inside = max(abs(x), abs(z)) <= plain["halfSize"]
            return meshes.plain_height(plain, x, z), inside
        s, lateral, _ = self.line.project(x, z)
        y = self.line.surface_point(s, lateral)[1]
        return y, abs(lateral) <= self.width / 2.0

    def desert_extras(self):
        """Route points between the gates of each fixed course, for the AI's route."""
        desert = self.desc["desert"]
        plain = desert["plain"]
        gates = desert["gates"]
        start = self.desc["directions"]["normal"]["gridCentre"][:2]
        files = {}
        for extra in desert["extraPoints"]:
            route = [start] + [gates[n - 1] for n in extra["course"]]
            gaps = len(route) - 1
            # One point per gap; the rest go to the gaps with the longest legs.
            counts = [1] * gaps
            for _ in range(extra["count"] - gaps):
                lengths = [math.dist(route[i], route[i + 1]) / (counts[i] + 1)
                           for i in range(1, gaps)]
                counts[1 + lengths.index(max(lengths))] += 1
            ox, oy, oz = extra["offset"]
            points = []
            prev = route[0]
            for gap in range(gaps):
                (ax, az), (bx, bz) = route[gap], route[gap + 1]
                length = math.hypot(bx - ax, bz - az)
                nx, nz = -(bz - az) / length, (bx - ax) / length
                bulge = extra["bulge"] * length * (1 if gap % 2 == 0 else -1)
                for k in range(counts[gap]):
                    f = (k + 1) / (counts[gap] + 1)
                    side = bulge * math.sin(math.pi * f)
                    x, z = ax + (bx - ax) * f + nx * side, az + (bz - az) * f + nz * side
                    if gap == 0 and "lead" in extra:
                        x, z = extra["lead"]
                    y = meshes.plain_height(plain, x, z)
                    # Facing along the way in: a driver's sideways offset from the point
                    # is then its offset from the line it drives.
                    px, pz = prev
                    yaw = math.degrees(math.atan2(x - px, z - pz)) % 360.0
                    points.append({"name": _extra_name(gap, k),
                                   "position": [x - ox, y - oy, z - oz], "yaw": yaw})
                    prev = (x, z)
                prev = (bx, bz)
            files[extra["resource"]] = {"format": FORMAT_VERSION, "offset": extra["offset"],
                                        "points": points}
        return files


def _extra_name(gap, k):
    """Names that sort between the gates' "Point00".."PointNN": the one before the first
    gate is "Point0"; those after gate g are "Point" + two-digit g + a letter."""
    if gap == 0:
        if k > 0:
            raise ValueError("only one extra point fits before the first gate")
        return "Point0"
    return "Point%02d%s" % (gap - 1, "abcdefghij"[k])


def check_fixed_positions(track):
    for fixed in track.desc.get("fixedPositions", []):
        x, y, z = fixed["position"]
        surface, inside = track.surface_height(x, z)
        if not inside or not 0.0 <= y - surface <= 1.5:
            raise ValueError("%s: %s at %s is off the road (surface %.2f)" %
                             (track.desc["name"], fixed["name"], fixed["position"], surface))


def generate(name, assets):
    track = Track(load_description(name))
    check_fixed_positions(track)
    folder = os.path.join(assets, "Tracks", track.desc["name"])
    os.makedirs(folder, exist_ok=True)
    written = []
    parts = track.mesh_parts()
    for file_name, content in (("track.json", track.markers_json()),
                               ("mesh.json", track.mesh_json(parts)),
                               ("scenery.json", track.scenery_json(parts))):
        path = os.path.join(folder, file_name)
        _write(path, content)
        written.append(path)
    if "desert" in track.desc:
        ai = os.path.join(assets, "AI")
        os.makedirs(ai, exist_ok=True)
        for resource, content in track.desert_extras().items():
            path = os.path.join(ai, resource + ".json")
            _write(path, content)
            written.append(path)
    return written


def _write(path, content):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(jsonout.dumps(content))
        f.write("\n")


def check(assets, names=None):
    differences = []
    with tempfile.TemporaryDirectory() as temp:
        for name in names or track_names():
            for path in generate(name, temp):
                relative = os.path.relpath(path, temp)
                committed = os.path.join(assets, relative)
                if not os.path.isfile(committed):
                    differences.append(relative + ": missing from the assets")
                elif not filecmp.cmp(path, committed, shallow=False):
                    differences.append(relative + ": differs from a fresh generation")
    for line in differences:
        print(line)
    return 1 if differences else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=DEFAULT_ASSETS, help="the assets folder")
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh generation with the assets folder")
    parser.add_argument("tracks", nargs="*", help="description names (default: all)")
    args = parser.parse_args(argv)
    if args.check:
        return check(args.assets, args.tracks)
    for name in args.tracks or track_names():
        for path in generate(name, args.assets):
            print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
