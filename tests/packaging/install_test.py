#!/usr/bin/env python3
"""Installs the build into a temporary prefix and checks the result as a desktop would use it:
the files in their places, the installed game racing on its own copy of the assets from any
working folder, and the desktop entry, AppStream metainfo and manual page well formed.

    install_test.py --build BUILD_DIR --game BUILT_EXECUTABLE --assets SOURCE_ASSETS
"""

import argparse
import configparser
import filecmp
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

ARGS = None
APP_ID = "org.circuitseasons.CircuitSeasons"
RACE = ["--headless", "--json", "--seed", "5", "--track", "test", "--opponents", "1"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if not head.startswith(b"\x89PNG\r\n\x1a\n") or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def same_tree(a, b):
    """Whether two folders hold the same files with the same contents."""
    compared = filecmp.dircmp(a, b)
    if compared.left_only or compared.right_only or compared.funny_files:
        return False
    _, mismatch, errors = filecmp.cmpfiles(a, b, compared.common_files, shallow=False)
    if mismatch or errors:
        return False
    return all(same_tree(os.path.join(a, d), os.path.join(b, d)) for d in compared.common_dirs)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="cs-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        subprocess.run(["cmake", "--install", ARGS.build, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        cls.game = os.path.join(cls.prefix, "bin", "circuit-seasons")
        cls.elsewhere = os.path.join(cls.tmp, "elsewhere")
        os.makedirs(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def run_game(self, game, args, assets=None):
        """Runs a game from a folder that has nothing of the game in it."""
        env = {k: v for k, v in os.environ.items() if k not in ("CS_ASSETS_DIR", "CS_GLES")}
        if assets:
            env["CS_ASSETS_DIR"] = assets
        data = tempfile.mkdtemp(dir=self.tmp, prefix="data-")
        return subprocess.run([game, *args, "--data-dir", data], cwd=self.elsewhere, env=env,
                              capture_output=True, text=True)

    def test_files_are_where_they_belong(self):
        expected = [
            ("bin", "circuit-seasons"),
            ("share", "circuit-seasons", "Tracks", "Monza", "track.json"),
            ("share", "circuit-seasons", "Common", "Text", "names.txt"),
            ("share", "applications", APP_ID + ".desktop"),
            ("share", "metainfo", APP_ID + ".metainfo.xml"),
            ("share", "man", "man6", "circuit-seasons.6"),
        ] + [("share", "icons", "hicolor", f"{n}x{n}", "apps", "circuit-seasons.png")
             for n in (64, 128, 256)]
        for parts in expected:
            with self.subTest(path=os.path.join(*parts)):
                self.assertTrue(os.path.isfile(self.path(*parts)))
        self.assertTrue(os.access(self.path("bin", "circuit-seasons"), os.X_OK))
        # Every asset, unchanged.
        self.assertTrue(same_tree(ARGS.assets, self.path("share", "circuit-seasons")))

    def test_icons_have_their_sizes(self):
        for n in (64, 128, 256):
            with self.subTest(size=n):
                icon = self.path("share", "icons", "hicolor", f"{n}x{n}", "apps",
                                 "circuit-seasons.png")
                self.assertEqual(png_size(icon), (n, n))

    def test_installed_game_races_like_the_built_one_from_any_folder(self):
        installed = self.run_game(self.game, RACE)
        self.assertEqual(installed.returncode, 0, installed.stderr + installed.stdout)
        built = self.run_game(ARGS.game, RACE, assets=ARGS.assets)
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertEqual(installed.stdout, built.stdout)

    def test_a_moved_install_reads_its_own_assets_unless_told_otherwise(self):
        moved = os.path.join(self.tmp, "moved")
        shutil.copytree(self.prefix, moved, symlinks=True)
        game = os.path.join(moved, "bin", "circuit-seasons")
        self.assertEqual(self.run_game(game, RACE).returncode, 0)
        # Without its own track data the moved game cannot race: it read that copy ...
        os.remove(os.path.join(moved, "share", "circuit-seasons", "Tracks", "Test",
                               "track.json"))
        broken = self.run_game(game, RACE)
        self.assertEqual(broken.returncode, 1, broken.stdout)
        self.assertIn("Test track is missing or damaged", broken.stdout + broken.stderr)
        # ... and CS_ASSETS_DIR still overrides it.
        self.assertEqual(self.run_game(game, RACE, assets=ARGS.assets).returncode, 0)

    def test_desktop_entry_and_metainfo_validate(self):
        desktop = self.path("share", "applications", APP_ID + ".desktop")
        for command in (["desktop-file-validate", desktop],
                        ["appstreamcli", "validate-tree", "--no-net", self.prefix]):
            with self.subTest(tool=command[0]):
                result = subprocess.run(command, capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_desktop_entry_and_metainfo_point_at_what_was_installed(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.path("share", "applications", APP_ID + ".desktop"))
        section = entry["Desktop Entry"]
        self.assertTrue(os.path.isfile(self.path("bin", section["Exec"].split()[0])))
        self.assertTrue(os.path.isfile(self.path("share", "icons", "hicolor", "256x256", "apps",
                                                 section["Icon"] + ".png")))

        meta = ElementTree.parse(self.path("share", "metainfo", APP_ID + ".metainfo.xml"))
        self.assertEqual(meta.findtext("id"), APP_ID)
        self.assertEqual(meta.findtext("launchable"), APP_ID + ".desktop")
        # A new version needs its release entry.
        version = subprocess.run([self.game, "--version"], capture_output=True,
                                 text=True).stdout.split()[-1]
        self.assertIn(version, [r.get("version") for r in meta.iter("release")])

    def test_manual_page_formats_cleanly_and_covers_every_option(self):
        page_path = self.path("share", "man", "man6", "circuit-seasons.6")
        formatted = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", page_path],
                                   capture_output=True, text=True)
        self.assertEqual(formatted.returncode, 0, formatted.stderr)
        self.assertEqual(formatted.stderr, "")
        with open(page_path, encoding="utf-8") as f:
            page = f.read()
        help_text = subprocess.run([self.game, "--help"], capture_output=True, text=True).stdout
        terms = re.findall(r"^  (--[a-z-]+|[A-Z_]{4,})\b", help_text, re.MULTILINE)
        self.assertGreater(len(terms), 20)
        for name in terms:
            with self.subTest(term=name):
                self.assertIn("\\fB" + name.replace("-", "\\-") + "\\fR", page)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
