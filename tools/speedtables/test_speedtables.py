"""The derivation against the one hand-made circuit table, and the shape of every table."""

import unittest

import speedtables


class SpeedTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = speedtables.build_tables(speedtables.DEFAULT_ASSETS)

    def test_derivation_finds_the_hand_made_corners_of_monza(self):
        # Monza's corners were laid to fit viceMonzaNormal: derived from them, the same table
        # must come back with the same sections' worth of corners at nearly the same speeds.
        data = speedtables.load_track(speedtables.DEFAULT_ASSETS, "Monza")
        derived = speedtables.derive(data, "normal", "vice", 360, None)
        given = speedtables.GIVEN_VICE_MONZA_NORMAL
        for first, last, speed in given:
            if speed == 360:
                continue
            with self.subTest(section=(first, last)):
                overlapping = [v for f, l, v in derived if v < 360 and f <= last and l >= first]
                self.assertTrue(overlapping)
                self.assertLessEqual(min(abs(v - speed) for v in overlapping), 50)

    def test_corner_speed_grows_with_radius_within_the_corner_range(self):
        speeds = [speedtables.corner_speed(r, "vice", 360) for r in (10, 25, 50, 100, 200, 800)]
        self.assertEqual(speeds, sorted(speeds))
        self.assertEqual(speeds[0], speedtables.CORNER_MIN)
        self.assertEqual(speeds[-1], speedtables.CORNER_MAX)
        self.assertLess(speedtables.corner_speed(800, "tsunami", 300), 300)

    def test_derived_counts_follow_the_hand_made_ones_where_the_layout_allows(self):
        for variant, counts in speedtables.TARGET_COUNTS.items():
            for type_name, count in counts.items():
                with self.subTest(table=type_name + variant):
                    self.assertEqual(len(self.tables[(type_name, variant)]), count)


if __name__ == "__main__":
    unittest.main()
