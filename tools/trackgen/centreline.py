"""The closed centre line of a track, sampled densely by arc length.

A centre line is built either from a corner list (straights and arcs, turtle style) or from
control points (a closed centripetal Catmull-Rom spline). Either way the result is a loop of
samples one metre or less apart, each with position, heading, curvature, height and banking,
with arc length 0 at the normal start line.

Heading is yaw in degrees about +Y: 0 faces +Z, 90 faces +X. Positive curvature turns right.
"""

import math

SAMPLE_STEP = 1.0


def _wrap_angle(a):
    return (a + math.pi) % (2.0 * math.pi) - math.pi


class Centreline:
    """Uniformly spaced samples of a closed centre line."""

    def __init__(self, xs, zs, headings, curvatures, length):
        self.n = len(xs)
        self.length = length
        self.step = length / self.n
        self.xs = xs
        self.zs = zs
        self.headings = headings  # radians
        self.curvatures = curvatures  # 1/m, positive = right turn
        self.ys = [0.0] * self.n
        self.banks = [0.0] * self.n  # radians, positive = right side lower

    # --- construction -------------------------------------------------------------------

    @staticmethod
    def from_segments(segments, start_x, start_z, start_yaw):
        """Straights and arcs from the start line; two straights marked "adjust" take up the
        closing error so the loop ends exactly where it began."""
        total_turn = sum(seg.get("angle", 0.0) for seg in segments)
        if abs(abs(total_turn) - 360.0) > 1e-6:
            raise ValueError("corner angles sum to %.3f, not +-360" % total_turn)
        lengths = [_segment_length(seg) for seg in segments]
        adjustable = [i for i, seg in enumerate(segments) if seg.get("adjust")]
        end_x, end_z, headings = _walk(segments, lengths, start_x, start_z, start_yaw)
        if not adjustable and math.hypot(end_x - start_x, end_z - start_z) < 0.01:
            adjustable = None
        elif len(adjustable) != 2:
            raise ValueError("the loop is open: mark two straights to adjust")
        if adjustable:
            _close(segments, lengths, adjustable, headings, start_x - end_x, start_z - end_z)

        # Dense samples, then uniform resampling so the step divides the loop exactly.
        total = sum(lengths)
        n = max(8, int(round(total / SAMPLE_STEP)))
        step = total / n
        xs, zs, hs, ks = [], [], [], []
        seg_index, seg_start = 0, 0.0
        seg_x, seg_z, seg_h = start_x, start_z, math.radians(start_yaw)
        for i in range(n):
            s = i * step
            while seg_index < len(segments) - 1 and s >= seg_start + lengths[seg_index]:
                seg_x, seg_z, seg_h = _advance(segments[seg_index], lengths[seg_index], seg_x,
                                               seg_z, seg_h)
                seg_start += lengths[seg_index]
                seg_index += 1
            seg = segments[seg_index]
            px, pz, ph = _advance(seg, s - seg_start, seg_x, seg_z, seg_h)
            xs.append(px)
            zs.append(pz)
            hs.append(ph)
            ks.append(_segment_curvature(seg))
        line = Centreline(xs, zs, hs, ks, total)
        line.segment_lengths = lengths
        return line

    @staticmethod
    def from_points(points, start_point):
        """Closed centripetal Catmull-Rom spline through (x, z) points in driving order; arc
        length 0 is where the spline passes closest to start_point."""
        count = len(points)
        if count < 4:
            raise ValueError("a spline needs at least four points")
        fine = []
        knots = []  # index into fine where each control point's span starts
        per_span = 400
        for i in range(count):
            p0, p1, p2, p3 = (points[(i + k - 1) % count] for k in range(4))
            knots.append(len(fine))
            for j in range(per_span):
                fine.append(_catmull_rom(p0, p1, p2, p3, j / per_span))
        cumulative = [0.0]
        for i in range(1, len(fine) + 1):
            a, b = fine[i - 1], fine[i % len(fine)]
            cumulative.append(cumulative[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        total = cumulative[-1]

        # Origin at the fine sample nearest the start point.
        origin = min(range(len(fine)), key=lambda i: (fine[i][0] - start_point[0]) ** 2 +
                     (fine[i][1] - start_point[1]) ** 2)
        origin_s = cumulative[origin]
        m = len(fine)
        n = max(8, int(round(total / SAMPLE_STEP)))
        step = total / n

        def cum(j):
            return cumulative[j % m] + (j // m) * total

        xs, zs = [], []
        j = origin
        for i in range(n):
            target = origin_s + i * step
            while cum(j + 1) <= target:
                j += 1
            seg_len = cum(j + 1) - cum(j)
            t = (target - cum(j)) / seg_len if seg_len > 0 else 0.0
            a, b = fine[j % m], fine[(j + 1) % m]
            xs.append(a[0] + (b[0] - a[0]) * t)
            zs.append(a[1] + (b[1] - a[1]) * t)
        hs = []
        for i in range(n):
            nx, nz = xs[(i + 1) % n], zs[(i + 1) % n]
            px, pz = xs[i - 1], zs[i - 1]
            hs.append(math.atan2(nx - px, nz - pz))
        # Curvature from the heading change over a few metres, which irons out the chord noise.
        span = max(1, int(round(3.0 / step)))
        ks = []
        for i in range(n):
            dh = _wrap_angle(hs[(i + span) % n] - hs[i - span])
            ks.append(dh / (2 * span * step))
        line = Centreline(xs, zs, hs, ks, total)
        line.control_s = [((cumulative[k] - origin_s) % total) for k in knots]
        return line

    # --- profile ------------------------------------------------------------------------

    def set_elevation(self, keys):
        """keys: (s, y) pairs; heights between them follow a periodic cubic Hermite curve."""
        keys = sorted(((s % self.length), y) for s, y in keys)
        count = len(keys)
        if count == 1:
            self.ys = [keys[0][1]] * self.n
            return

        def key(i):
            q, r = divmod(i, count)
            return keys[r][0] + q * self.length, keys[r][1]

        tangents = []
        for i in range(count):
            s0, y0 = key(i - 1)
            s1, y1 = key(i + 1)
            tangents.append((y1 - y0) / (s1 - s0))
        k = 0
        for i in range(self.n):
            s = i * self.step
            while True:
                s0, _ = key(k)
                s1, _ = key(k + 1)
                if s < s0:
                    k -= 1
                elif s >= s1:
                    k += 1
                else:
                    break
            s0, y0 = key(k)
            s1, y1 = key(k + 1)
            m0, m1 = tangents[k % count], tangents[(k + 1) % count]
            h = s1 - s0
            t = (s - s0) / h
            t2, t3 = t * t, t * t * t
            self.ys[i] = ((2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * m0 +
                          (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * h * m1)

    def set_banking(self, degrees_per_curvature, max_degrees, window_metres=20.0):
        half = max(1, int(round(window_metres / self.step)))
        limit = math.radians(max_degrees)
        prefix = [0.0]
        for i in range(-half, self.n + half):
            prefix.append(prefix[-1] + self.curvatures[i % self.n])
        for i in range(self.n):
            mean = (prefix[i + 2 * half + 1] - prefix[i]) / (2 * half + 1)
            bank = math.radians(degrees_per_curvature * mean)
            self.banks[i] = max(-limit, min(limit, bank))

    # --- queries ------------------------------------------------------------------------

    def frame(self, s):
        """(x, y, z, heading radians, bank radians) at arc length s, interpolated."""
        u = (s % self.length) / self.step
        i = int(math.floor(u)) % self.n
        j = (i + 1) % self.n
        t = u - math.floor(u)
        heading = self.headings[i] + _wrap_angle(self.headings[j] - self.headings[i]) * t
        return (self.xs[i] + (self.xs[j] - self.xs[i]) * t,
                self.ys[i] + (self.ys[j] - self.ys[i]) * t,
                self.zs[i] + (self.zs[j] - self.zs[i]) * t,
                heading,
                self.banks[i] + (self.banks[j] - self.banks[i]) * t)

    def surface_point(self, s, lateral, lift=0.0):
        """World point `lateral` metres right of the centre line (on the banked surface),
        `lift` metres above it."""
        x, y, z, h, bank = self.frame(s)
        rx, rz = math.cos(h), -math.sin(h)
        return (x + rx * lateral * math.cos(bank), y - lateral * math.sin(bank) + lift,
                z + rz * lateral * math.cos(bank))

    def yaw_degrees(self, s, backwards=False):
        yaw = math.degrees(self.frame(s)[3]) + (180.0 if backwards else 0.0)
        return yaw % 360.0

    def project(self, x, z):
        """(s, lateral, distance) of the nearest centre-line sample to a point."""
        best = min(range(self.n), key=lambda i: (self.xs[i] - x) ** 2 + (self.zs[i] - z) ** 2)
        h = self.headings[best]
        dx, dz = x - self.xs[best], z - self.zs[best]
        along = dx * math.sin(h) + dz * math.cos(h)
        lateral = dx * math.cos(h) - dz * math.sin(h)
        return best * self.step + along, lateral, math.hypot(dx, dz)


def _segment_length(seg):
    if "straight" in seg:
        return float(seg["straight"])
    return abs(math.radians(seg["angle"])) * seg["radius"]


def _segment_curvature(seg):
    if "straight" in seg:
        return 0.0
    return math.copysign(1.0 / seg["radius"], seg["angle"])


def _close(segments, lengths, adjustable, headings, ex, ez):
    """Lengthens or shortens two straights so the loop's end meets its start."""
    ax, az = _direction(headings[adjustable[0]])
    bx, bz = _direction(headings[adjustable[1]])
    det = ax * bz - az * bx
    if abs(det) < 0.2:
        raise ValueError("the adjusted straights are too close to parallel")
    lengths[adjustable[0]] += (ex * bz - ez * bx) / det
    lengths[adjustable[1]] += (ax * ez - az * ex) / det
    for i in adjustable:
        if "straight" not in segments[i]:
            raise ValueError("segment %d is adjusted but is not a straight" % i)
        if lengths[i] < 5.0:
            raise ValueError("closing the loop shortens straight %d to %.1f m" % (i, lengths[i]))


def _direction(heading):
    return math.sin(heading), math.cos(heading)


def _advance(seg, distance, x, z, h):
    """Pose after `distance` metres along a segment that starts at (x, z, h)."""
    if "straight" in seg:
        return x + math.sin(h) * distance, z + math.cos(h) * distance, h
    k = _segment_curvature(seg)
    h1 = h + k * distance
    # Exact arc: integrate (sin h, cos h) over the heading change.
    return x + (math.cos(h) - math.cos(h1)) / k, z + (math.sin(h1) - math.sin(h)) / k, h1


def _walk(segments, lengths, x, z, yaw):
    h = math.radians(yaw)
    headings = []
    for seg, length in zip(segments, lengths):
        headings.append(h)
        x, z, h = _advance(seg, length, x, z, h)
    return x, z, headings


def _catmull_rom(p0, p1, p2, p3, t):
    def knot(a, b, prev):
        return prev + max(1e-6, math.hypot(b[0] - a[0], b[1] - a[1])) ** 0.5

    t0 = 0.0
    t1 = knot(p0, p1, t0)
    t2 = knot(p1, p2, t1)
    t3 = knot(p2, p3, t2)
    u = t1 + (t2 - t1) * t

    def lerp(a, b, ta, tb):
        w = (u - ta) / (tb - ta)
        return (a[0] + (b[0] - a[0]) * w, a[1] + (b[1] - a[1]) * w)

    a1 = lerp(p0, p1, t0, t1)
    a2 = lerp(p1, p2, t1, t2)
    a3 = lerp(p2, p3, t2, t3)
    b1 = lerp(a1, a2, t0, t2)
    b2 = lerp(a2, a3, t1, t3)
    return lerp(b1, b2, t1, t2)


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)
