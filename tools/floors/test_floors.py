"""The floors check on small trees of its own: what it lets through and what it names."""

import pathlib
import tempfile
import unittest

import floors


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for path, text in files.items():
        file = root / "src" / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)
    return root


class FloorsTest(unittest.TestCase):
    def test_includes_from_below_and_from_the_own_folder_pass(self):
        root = tree({
            "race/GameController.cpp": '#include "race/TrackController.h"\n'
                                       '#include "vehicle/Car.h"\n#include <vector>\n',
            "race/modes/DuelRules.cpp": '#include "race/GameController.h"\n',
            "hud/UIControl.cpp": '#include "race/modes/ModeRules.h"\n',
        })
        self.assertEqual(floors.check_includes(root / "src"), [])

    def test_an_include_from_above_or_beside_is_named_with_its_line(self):
        root = tree({
            "vehicle/ChangeCam.cpp": '#include "vehicle/Car.h"\n#include "race/GameController.h"\n',
            "engine/input/Input.cpp": '#include "engine/physics/Ray.h"\n',
            "engine/core/Engine.cpp": '#include "setup/Global.h"\n',
        })
        problems = floors.check_includes(root / "src")
        self.assertIn('src/vehicle/ChangeCam.cpp:2: includes "race/GameController.h" (race), '
                      "which does not stand below vehicle", problems)
        self.assertIn('src/engine/input/Input.cpp:1: includes "engine/physics/Ray.h" '
                      "(engine/physics), which does not stand below engine/input", problems)
        self.assertTrue(any(p.startswith("src/engine/core/Engine.cpp:1:") for p in problems))
        self.assertEqual(len(problems), 3)

    def test_a_folder_outside_the_floors_is_named(self):
        root = tree({"widgets/Knob.cpp": "\n"})
        self.assertEqual(floors.check_includes(root / "src"),
                         ["src/widgets/Knob.cpp: not in any floor; add its folder to the floors"])

    def test_a_library_linking_one_above_it_is_named(self):
        root = tree({
            "vehicle/CMakeLists.txt": "cs_module(cs_vehicle DEPS cs_engine_core cs_race\n  cs_setup)\n",
            "race/CMakeLists.txt": "cs_module(cs_race DEPS cs_vehicle cs_setup)\n",
        })
        self.assertEqual(floors.check_libraries(root / "src"),
                         ["src/vehicle/CMakeLists.txt: cs_vehicle links cs_race (race), "
                          "which does not stand below vehicle"])


if __name__ == "__main__":
    unittest.main()
