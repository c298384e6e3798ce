#!/usr/bin/env python3
"""The include check run on small planted trees: each case plants a few files and a module map
and expects the check to pass, or to fail naming the offending include."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check_includes.py"

# core at the bottom, ui on core, game on both; tests/ belongs to no module.
MAP = """\
ks_core engine/core
ks_ui engine/ui ks_core
ks_game game ks_core ks_ui
"""
BASE = {
    "engine/core/log.h": "#pragma once\n#include <string>\n",
    "engine/ui/text.h": '#pragma once\n#include "engine/core/log.h"\n#include <SDL2/SDL.h>\n',
    "engine/ui/text.cpp": '#include "engine/ui/text.h"\n',
    "game/hud/hud.cpp": '#include "engine/ui/text.h"\n#include "engine/core/log.h"\n#include "game/hud/hud.h"\n',
    "game/hud/hud.h": "#pragma once\n",
    "tests/support/fixture.h": "#pragma once\n",
}

# name, files added or replaced over BASE, module map (None: MAP), expected report (None: passes)
CASES = [
    ("the declared layering passes", {}, None, None),
    ("a lower module including a higher one fails",
     {"engine/core/log.cpp": '#include "engine/core/log.h"\n#include "engine/ui/text.h"\n'}, None,
     "engine/core/log.cpp:2: includes engine/ui/text.h of ks_ui, which ks_core does not declare"),
    ("engine including game fails",
     {"engine/ui/button.cpp": '#include "game/hud/hud.h"\n'}, None,
     "engine/ui/button.cpp:1: includes game/hud/hud.h of ks_game, which ks_ui does not declare"),
    ("a file in a nested folder belongs to its module",
     {"engine/core/store/store.cpp": '  #  include <engine/ui/text.h>\n'}, None,
     "engine/core/store/store.cpp:1: includes engine/ui/text.h of ks_ui, which ks_core does not declare"),
    ("a header outside every module fails",
     {"engine/ui/text.cpp": '#include "tests/support/fixture.h"\n'}, None,
     "engine/ui/text.cpp:1: includes tests/support/fixture.h, which belongs to no module"),
    ("a commented-out include is not an include",
     {"engine/core/log.cpp": '// #include "engine/ui/text.h"\n'}, None, None),
    ("a module nested in another module's folder is checked on its own",
     {"engine/ui/ads/banner.cpp": '#include "engine/ui/text.h"\n'},
     MAP + "ks_ads engine/ui/ads ks_core\n",
     "engine/ui/ads/banner.cpp:1: includes engine/ui/text.h of ks_ui, which ks_ads does not declare"),
    ("modules declaring each other in a circle fail", {},
     "ks_core engine/core ks_ui\nks_ui engine/ui ks_core\nks_game game ks_core ks_ui\n",
     "the modules declare each other in a circle: ks_core -> ks_ui -> ks_core"),
]


class IncludeCheckTest(unittest.TestCase):
    def run_check(self, files, module_map):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for relative, text in {**BASE, **files}.items():
                (root / relative).parent.mkdir(parents=True, exist_ok=True)
                (root / relative).write_text(text)
            (root / "ks_modules.txt").write_text(module_map)
            return subprocess.run([sys.executable, str(CHECK), "--root", str(root), "--modules",
                                   str(root / "ks_modules.txt")], capture_output=True, text=True)

    def test_cases(self):
        for name, files, module_map, expected in CASES:
            with self.subTest(name):
                result = self.run_check(files, module_map or MAP)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(expected, result.stdout)

    def test_an_unreadable_map_is_an_error_not_a_pass(self):
        for module_map in ["", "ks_core\n"]:
            with self.subTest(module_map=module_map):
                self.assertEqual(self.run_check({}, module_map).returncode, 2)


if __name__ == "__main__":
    unittest.main()
