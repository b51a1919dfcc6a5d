"""python3 -m unittest test_sheet (from this folder)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sheet  # noqa: E402


def flat(width, height, colour):
    return width, height, [[colour] * width for _ in range(height)]


class SheetTest(unittest.TestCase):
    def test_pictures_are_scaled_to_one_height_and_laid_left_to_right(self):
        with tempfile.TemporaryDirectory() as temp:
            red, blue = os.path.join(temp, "red.png"), os.path.join(temp, "blue.png")
            sheet.write_png(red, *flat(8, 4, (200, 0, 0)))
            sheet.write_png(blue, *flat(4, 8, (0, 0, 200)))
            out = os.path.join(temp, "sheet.png")
            self.assertEqual(sheet.main([out, "--height", "2", red, blue]), 0)
            width, height, rows = sheet.read_png(out)
        # 4 wide for the red (8 x 4 at height 2), the gap, 1 wide for the blue.
        self.assertEqual((width, height), (4 + sheet.GAP + 1, 2))
        self.assertEqual(rows[0][0], (200, 0, 0))
        self.assertEqual(rows[1][3], (200, 0, 0))
        self.assertEqual(rows[0][4], sheet.GAP_COLOUR)
        self.assertEqual(rows[1][-1], (0, 0, 200))

    def test_a_picture_that_is_no_png_is_refused(self):
        with tempfile.NamedTemporaryFile(suffix=".png") as f:
            f.write(b"not a picture")
            f.flush()
            with self.assertRaises(ValueError):
                sheet.read_png(f.name)


if __name__ == "__main__":
    unittest.main()
