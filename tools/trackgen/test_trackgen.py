"""Invariants of the generated tracks: python3 -m unittest test_trackgen (from this folder)."""

import contextlib
import functools
import io
import json
import math
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import trackgen  # noqa: E402
from centreline import Centreline  # noqa: E402

ROAD_TRACKS = ["Canyon", "Country", "Monza", "Test"]


@functools.lru_cache(maxsize=None)
def _track(name):
    track = trackgen.Track(trackgen.load_description(name))
    return track, track.markers_json(), track.mesh_json()


def _along(heading_degrees, frm, to):
    """Signed distance from frm to to along a heading, in the ground plane."""
    h = math.radians(heading_degrees)
    return (to[0] - frm[0]) * math.sin(h) + (to[2] - frm[2]) * math.cos(h)


def _yaw_difference(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0)


class MeshHeights:
    """Height of a mesh under a point, through a bucket grid of its triangles."""

    def __init__(self, mesh, bucket=50.0):
        v = mesh["vertices"]
        self.points = [(v[i], v[i + 1], v[i + 2]) for i in range(0, len(v), 3)]
        self.triangles = [mesh["indices"][i:i + 3] for i in range(0, len(mesh["indices"]), 3)]
        self.bucket = bucket
        self.cells = {}
        for t, tri in enumerate(self.triangles):
            xs = [self.points[i][0] for i in tri]
            zs = [self.points[i][2] for i in tri]
            for gx in range(int(math.floor(min(xs) / bucket)), int(math.floor(max(xs) / bucket)) + 1):
                for gz in range(int(math.floor(min(zs) / bucket)),
                                int(math.floor(max(zs) / bucket)) + 1):
                    self.cells.setdefault((gx, gz), []).append(t)

    def heights(self, x, z):
        result = []
        for t in self.cells.get((int(math.floor(x / self.bucket)), int(math.floor(z / self.bucket))),
                                ()):
            a, b, c = (self.points[i] for i in self.triangles[t])
            det = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2])
            if abs(det) < 1e-9:
                continue
            w0 = ((b[2] - c[2]) * (x - c[0]) + (c[0] - b[0]) * (z - c[2])) / det
            w1 = ((c[2] - a[2]) * (x - c[0]) + (a[0] - c[0]) * (z - c[2])) / det
            w2 = 1.0 - w0 - w1
            if min(w0, w1, w2) >= -1e-6:
                result.append(w0 * a[1] + w1 * b[1] + w2 * c[1])
        return result


class CentrelineTest(unittest.TestCase):
    def test_segment_loops_close_exactly(self):
        segments = [{"straight": 100, "adjust": True}, {"radius": 30, "angle": 90},
                    {"straight": 40, "adjust": True}, {"radius": 30, "angle": 90},
                    {"straight": 130}, {"radius": 30, "angle": 90}, {"straight": 60},
                    {"radius": 30, "angle": 90}]
        line = Centreline.from_segments(segments, 5.0, -3.0, 30.0)
        gap = math.hypot(line.xs[-1] - line.xs[0], line.zs[-1] - line.zs[0])
        self.assertAlmostEqual(gap, line.step, delta=0.01)
        self.assertAlmostEqual(line.headings[0], math.radians(30.0))

    def test_bad_corner_lists_are_refused(self):
        cases = [
            ("angles short of a full turn",
             [{"straight": 100}, {"radius": 30, "angle": 180}, {"straight": 100},
              {"radius": 30, "angle": 170}]),
            ("open loop without adjustable straights",
             [{"straight": 100}, {"radius": 30, "angle": 180}, {"straight": 90},
              {"radius": 30, "angle": 180}]),
            ("parallel adjustable straights",
             [{"straight": 100, "adjust": True}, {"radius": 30, "angle": 180},
              {"straight": 90, "adjust": True}, {"radius": 30, "angle": 180}]),
        ]
        for label, segments in cases:
            with self.subTest(label):
                with self.assertRaises(ValueError):
                    Centreline.from_segments(segments, 0.0, 0.0, 0.0)

    def test_spline_passes_through_its_points(self):
        points = [(0, 0), (200, 0), (260, 120), (100, 220), (-60, 120)]
        line = Centreline.from_points(points, (0, 0))
        for x, z in points:
            _, _, distance = line.project(x, z)
            self.assertLess(distance, 1.0)


class TrackInvariantsTest(unittest.TestCase):
    def test_markers_are_evenly_spaced_loops(self):
        for name in ROAD_TRACKS:
            track, data, _ = _track(name)
            for key, count in (("buoys", track.buoy_count), ("waypoints", track.waypoint_count)):
                with self.subTest(track=name, markers=key):
                    markers = data[key]
                    self.assertEqual(len(markers), count)
                    spacing = track.line.length / count
                    for i in range(count):
                        a, b = markers[i], markers[(i + 1) % count]
                        gap = math.dist(a[:3], b[:3])
                        self.assertAlmostEqual(gap, spacing, delta=0.03 * spacing + 0.02)

    def test_start_buoy_sits_at_each_start_line(self):
        for name in ROAD_TRACKS:
            track, data, _ = _track(name)
            buoys = data["buoys"]
            spacing = data["buoySpacing"]
            for key, direction in data["directions"].items():
                with self.subTest(track=name, direction=key):
                    line = direction["finishLine"]
                    step = -1 if direction["indexAgainstDriving"] else 1
                    start = direction["startBuoy"]
                    self.assertLess(abs(_along(line[3], line, buoys[start])), spacing)
                    # The index moves on the way this direction drives.
                    following = buoys[(start + step) % len(buoys)]
                    self.assertAlmostEqual(_along(line[3], buoys[start], following), spacing,
                                           delta=0.05 * spacing)
                    # Buoys face the way their index grows.
                    facing = _yaw_difference(buoys[start][3], line[3])
                    self.assertLess(abs(facing - (180.0 if step < 0 else 0.0)), 1.0)

    def test_fixed_grid_positions_are_behind_every_start_line(self):
        poles = {"Monza": ["normal pole", "reversed pole"], "Canyon": ["pole"]}
        for name, labels in poles.items():
            track, data, _ = _track(name)
            fixed = {f["name"]: f["position"] for f in track.desc["fixedPositions"]}
            for label in labels:
                keys = ["normal", "reversed"] if label == "pole" else [label.split()[0]]
                for key in keys:
                    with self.subTest(track=name, position=label, direction=key):
                        line = data["directions"][key]["finishLine"]
                        behind = -_along(line[3], line, fixed[label])
                        self.assertGreater(behind, 1.0)
                        self.assertLess(behind, 30.0)

    def test_index_directions(self):
        expected = {"Monza": (False, True), "Canyon": (True, False), "Country": (False, True),
                    "Test": (False, True)}
        for name, (normal, reversed_) in expected.items():
            with self.subTest(track=name):
                directions = _track(name)[1]["directions"]
                self.assertEqual(directions["normal"]["indexAgainstDriving"], normal)
                self.assertEqual(directions["reversed"]["indexAgainstDriving"], reversed_)

    def test_grid_lies_on_the_road_behind_the_line_facing_the_way(self):
        for name in ROAD_TRACKS:
            track, data, _ = _track(name)
            for key, direction in data["directions"].items():
                with self.subTest(track=name, direction=key):
                    line = direction["finishLine"]
                    grid = direction["grid"]
                    self.assertEqual(len(grid), 8)
                    for slot in grid:
                        surface, inside = track.surface_height(slot[0], slot[2])
                        self.assertTrue(inside, slot)
                        self.assertGreater(slot[1] - surface, 0.0)
                        self.assertLess(_along(line[3], line, slot), 0.0)
                        self.assertLess(_yaw_difference(slot[3], line[3]), 15.0)
                    for a in range(8):
                        for b in range(a + 1, 8):
                            self.assertGreater(math.dist(grid[a][:3], grid[b][:3]), 4.0)

    def test_checkpoints_run_in_driving_order_from_the_line(self):
        for name in ROAD_TRACKS:
            track, data, _ = _track(name)
            for key, direction in data["directions"].items():
                with self.subTest(track=name, direction=key):
                    boxes = direction["checkpoints"]
                    self.assertGreaterEqual(len(boxes), 8)
                    line = direction["finishLine"]
                    self.assertLess(math.dist(boxes[0][:3:2], line[:3:2]), 0.05)
                    backwards = key == "reversed"
                    arcs = []
                    for box in boxes:
                        self.assertGreaterEqual(box[4], track.width)
                        s, lateral, _ = track.line.project(box[0], box[2])
                        self.assertLess(abs(lateral), 0.5)
                        arcs.append(s)
                    start = arcs[0]
                    progress = [((start - s) if backwards else (s - start)) % track.line.length
                                for s in arcs]
                    progress[0] = 0.0
                    self.assertEqual(progress, sorted(progress))

    def test_checkpoints_close_enough_for_a_timely_wrong_way_warning(self):
        # The warning comes at the second checkpoint passed in falling order: a car that turns
        # just short of a checkpoint drives back nearly two gaps first. Showing 150 km/h (the
        # speedometer reads 7.2 x m/s, and the race clock runs 1.5 times the real one) it
        # covers 31.25 m a second; the two gaps have to take 5 s at most.
        for name in ROAD_TRACKS:
            track, data, _ = _track(name)
            for key, direction in data["directions"].items():
                with self.subTest(track=name, direction=key):
                    arcs = [track.line.project(box[0], box[2])[0]
                            for box in direction["checkpoints"]]
                    gaps = [(arcs[(i + 1) % len(arcs)] - arcs[i]) % track.line.length
                            for i in range(len(arcs))]
                    if key == "reversed":
                        gaps = [track.line.length - g for g in gaps]
                    self.assertLessEqual(2.0 * max(gaps) / (150.0 / 7.2 * 1.5), 5.0)

    def test_road_never_folds_or_meets_itself(self):
        for name in ROAD_TRACKS:
            track, data, _ = _track(name)
            line = track.line
            with self.subTest(track=name):
                for corner in data["corners"]:
                    self.assertGreater(corner["radius"], track.width / 2.0 + 2.0)
                stride = max(1, int(round(5.0 / line.step)))
                samples = list(range(0, line.n, stride))
                clearance = track.width + 4.0
                apart = 3.0 * clearance
                for ai, a in enumerate(samples):
                    for b in samples[ai + 1:]:
                        along = min(b - a, line.n - (b - a)) * line.step
                        if along < apart:
                            continue
                        gap = math.hypot(line.xs[a] - line.xs[b], line.zs[a] - line.zs[b])
                        self.assertGreater(gap, clearance, (a, b))

    def test_grades_stay_drivable(self):
        for name in ROAD_TRACKS:
            track = _track(name)[0]
            line = track.line
            span = max(1, int(round(20.0 / line.step)))
            with self.subTest(track=name):
                worst = max(abs(line.ys[(i + span) % line.n] - line.ys[i]) / (span * line.step)
                            for i in range(line.n))
                self.assertLess(worst, 0.09)

    def test_fixed_positions_lie_on_the_road(self):
        for name in trackgen.track_names():
            track = _track(name)[0]
            for fixed in track.desc.get("fixedPositions", []):
                with self.subTest(track=name, position=fixed["name"]):
                    x, y, z = fixed["position"]
                    surface, inside = track.surface_height(x, z)
                    self.assertTrue(inside)
                    self.assertGreaterEqual(y - surface, 0.0)
                    self.assertLess(y - surface, 1.5)

    def test_monza_corners_fall_in_its_slow_sections(self):
        track, data, _ = _track("Monza")
        sections = track.desc["designSections"]

        def section_speed(index):
            for first, last, speed in sections:
                if first <= index <= last:
                    return speed
            raise AssertionError("waypoint %d is in no section" % index)

        for corner in data["corners"]:
            if corner["radius"] >= 400.0:
                continue
            first, last = corner["waypoints"]
            inside = [(first + k) % track.waypoint_count
                      for k in range((last - first) % track.waypoint_count + 1)]
            slowest = min(section_speed(i) for i in inside)
            with self.subTest(corner=corner["waypoints"]):
                self.assertLess(slowest, 360)
        for first, last, speed in sections:
            if speed >= 360:
                continue
            with self.subTest(section=(first, last)):
                self.assertTrue(any(
                    (first - 2) <= c["waypoints"][0] <= last or
                    first <= c["waypoints"][1] <= last + 2
                    for c in data["corners"] if c["radius"] < 400.0))

    def test_meshes_are_well_formed_and_terrain_stays_under_the_road(self):
        for name in trackgen.track_names():
            track, data, mesh = _track(name)
            by_name = {m["name"]: m for m in mesh["meshes"]}
            with self.subTest(track=name):
                self.assertEqual({m["kind"] for m in mesh["meshes"]}, {"road", "wall", "terrain"})
                for m in mesh["meshes"]:
                    self.assertEqual(len(m["vertices"]) % 3, 0)
                    self.assertEqual(len(m["indices"]) % 3, 0)
                    self.assertLess(max(m["indices"]), len(m["vertices"]) // 3)
                road = MeshHeights(by_name["road"])
                up = 0
                for tri in road.triangles:
                    a, b, c = (road.points[i] for i in tri)
                    ny = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2])
                    up += ny > 0
                self.assertEqual(up, len(road.triangles))
                for buoy in data["buoys"]:
                    above = road.heights(buoy[0], buoy[2])
                    self.assertTrue(above, buoy)
                    self.assertAlmostEqual(max(above), buoy[1], delta=0.05)
                # Terrain stays under the road everywhere, its edges and centre included.
                terrain = MeshHeights(by_name["terrain"])
                for x, y, z in road.points:
                    for ground in terrain.heights(x, z):
                        self.assertLess(ground, y - 0.2, (x, y, z))

    def test_files_stay_small(self):
        for name in trackgen.track_names():
            _, data, mesh = _track(name)
            with self.subTest(track=name):
                size = len(json.dumps(data)) + len(json.dumps(mesh, separators=(",", ":")))
                self.assertLess(size, 2_000_000)


class DesertTest(unittest.TestCase):
    def test_gate_pool_is_numbered_on_the_plain(self):
        track, data, _ = _track("Desert")
        gates = data["gates"]
        self.assertGreaterEqual(len(gates), 21)
        self.assertEqual([g[0] for g in gates], list(range(1, len(gates) + 1)))
        for gate in gates:
            surface, inside = track.surface_height(gate[1], gate[3])
            self.assertTrue(inside)
            self.assertGreater(gate[2], surface)

    def test_extra_points_sort_between_the_course_gates(self):
        track = _track("Desert")[0]
        plain_half = track.desc["desert"]["plain"]["halfSize"]
        for extra in track.desc["desert"]["extraPoints"]:
            content = track.desert_extras()[extra["resource"]]
            with self.subTest(course=extra["resource"]):
                points = content["points"]
                self.assertEqual(len(points), extra["count"])
                gates = ["Point%02d" % i for i in range(len(extra["course"]))]
                names = sorted(gates + [p["name"] for p in points])
                # The first gate is preceded by one extra point, and no two gates are
                # neighbours once the extras are sorted in.
                self.assertEqual(names[0], "Point0")
                for a, b in zip(names, names[1:]):
                    self.assertFalse(a in gates and b in gates, (a, b))
                ox, oy, oz = content["offset"]
                for p in points:
                    x, y, z = p["position"][0] + ox, p["position"][1] + oy, p["position"][2] + oz
                    self.assertLessEqual(max(abs(x), abs(z)), plain_half)
                    surface, _ = track.surface_height(x, z)
                    self.assertAlmostEqual(y, surface, delta=0.02)


class RegenerationTest(unittest.TestCase):
    def test_check_passes_a_fresh_generation_and_catches_drift(self):
        with tempfile.TemporaryDirectory() as assets, contextlib.redirect_stdout(io.StringIO()):
            written = trackgen.generate("Test", assets)
            self.assertEqual(trackgen.check(assets, ["Test"]), 0)
            with open(written[0], "r+b") as f:
                first = f.read(1)
                f.seek(0)
                f.write(b" " if first != b" " else b"x")
            self.assertEqual(trackgen.check(assets, ["Test"]), 1)
            os.remove(written[1])
            self.assertEqual(trackgen.check(assets, ["Test"]), 1)

    def test_generation_refuses_a_fixed_position_off_the_road(self):
        desc = trackgen.load_description("Test")
        desc["fixedPositions"] = [{"name": "in the infield", "position": [60.0, 0.7, 80.0]}]
        with self.assertRaises(ValueError):
            trackgen.check_fixed_positions(trackgen.Track(desc))
        desc["fixedPositions"] = [{"name": "on the start straight", "position": [1.0, 0.7, 5.0]}]
        trackgen.check_fixed_positions(trackgen.Track(desc))


if __name__ == "__main__":
    unittest.main()


@functools.lru_cache(maxsize=None)
def _scenery(name):
    track, _, mesh = _track(name)
    return track, mesh, json.loads(json.dumps(track.scenery_json()))


class SceneryTest(unittest.TestCase):
    """What is only drawn: it must sit on what the race drives on and keep off it."""

    KINDS = {
        "Monza": {"tree", "stand", "gantry"},
        "Canyon": {"rock", "cliff", "gantry"},
        "Country": {"fence", "hedge", "house", "tree", "gantry"},
        "Desert": {"gatepost", "dune"},
        "Test": {"cone", "gantry"},
    }

    def test_each_track_has_its_own_roadside_objects(self):
        for name, kinds in self.KINDS.items():
            with self.subTest(track=name):
                _, _, scenery = _scenery(name)
                present = {o[0] for o in scenery["objects"]}
                self.assertLessEqual(kinds, present)

    def test_objects_keep_off_every_stretch_of_road_and_stand_on_the_ground(self):
        for name in ROAD_TRACKS:
            track, mesh, scenery = _scenery(name)
            terrain = MeshHeights(next(m for m in mesh["meshes"] if m["kind"] == "terrain"))
            half = track.width / 2.0
            xs, zs = track.line.xs, track.line.zs
            for kind, x, y, z, _, scale in scenery["objects"]:
                if kind == "gantry":
                    continue  # spans the road on towers outside the walls
                with self.subTest(track=name, kind=kind, at=(x, z)):
                    nearest = min(math.hypot(px - x, pz - z) for px, pz in zip(xs[::4], zs[::4]))
                    self.assertGreater(nearest, half)
                    ground = terrain.heights(x, z)
                    self.assertTrue(ground)
                    self.assertAlmostEqual(y, ground[0], delta=0.05)

    def test_drawn_road_and_walls_lie_on_the_solid_ones(self):
        for name in ROAD_TRACKS:
            _, mesh, scenery = _scenery(name)
            solid = {m["name"]: m for m in mesh["meshes"]}
            for drawn in scenery["meshes"]:
                if drawn["name"] not in solid:
                    continue
                with self.subTest(track=name, mesh=drawn["name"]):
                    points = solid[drawn["name"]]["vertices"]
                    known = {tuple(points[i:i + 3]) for i in range(0, len(points), 3)}
                    v = drawn["vertices"]
                    drawn_points = {tuple(v[i:i + 3]) for i in range(0, len(v), 3)}
                    self.assertEqual(drawn_points, known)
                    self.assertEqual(len(drawn["uv"]) // 2, len(v) // 3)

    def test_kerbs_lie_on_the_road_inside_the_walls(self):
        for name in ROAD_TRACKS:
            track, mesh, scenery = _scenery(name)
            road = MeshHeights(next(m for m in mesh["meshes"] if m["kind"] == "road"))
            kerbs = next(m for m in scenery["meshes"] if m["name"] == "kerbs")
            v = kerbs["vertices"]
            self.assertTrue(v)
            for i in range(0, len(v), 3 * 25):
                x, y, z = v[i:i + 3]
                with self.subTest(track=name, at=(x, z)):
                    _, lateral, _ = track.line.project(x, z)
                    self.assertLess(abs(lateral), track.width / 2.0)
                    surface = road.heights(x, z)
                    self.assertTrue(surface)
                    self.assertAlmostEqual(y, max(surface) + 0.02, delta=0.06)

    def test_the_generator_is_seeded_by_the_track_alone(self):
        first = scenery_random("Monza")
        self.assertEqual(first, scenery_random("Monza"))
        self.assertNotEqual(first, scenery_random("Canyon"))


def scenery_random(text):
    import scenery
    rng = scenery.Random(text)
    return [rng.next() for _ in range(5)]
