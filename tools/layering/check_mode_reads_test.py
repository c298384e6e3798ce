#!/usr/bin/env python3
"""The mode-flag check passes a tree whose game files only write the flags and fails each kind of
read planted into it."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("check_mode_reads.py")

ALLOWED = {
    "game/foundation/game_mode.cpp": "int s = store.getInt(keys::StuntMode);\n",
    "game/menus/mode_menu.cpp": "store.setInt(keys::FreeMode, 1);\nstore.setInt(\"SuperMode\", 0);\n",
}
PLANTED = [
    ("game/hud/a.cpp", "if (store.getInt(keys::MultiplayerMode) != 0) {}\n"),
    ("game/race/b.h", "bool stunt = store.getInt( keys::StuntMode ) == 1;\n"),
    ("game/vehicles/c.cpp", "bool free = e.store().getInt(\"FreeMode\") == 1;\n"),
    ("game/modes/d.cpp", "if (store.hasKey(keys::AdvetureMode)) {}\n"),
]


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return subprocess.run([sys.executable, str(CHECK), "--root", str(root)], capture_output=True, text=True)


def main() -> int:
    failures = []
    clean = run(ALLOWED)
    if clean.returncode != 0:
        failures.append("a tree that only writes the flags failed:\n" + clean.stdout)
    for name, text in PLANTED:
        result = run({**ALLOWED, name: text})
        if result.returncode == 0 or name not in result.stdout:
            failures.append(f"a read in {name} was not reported:\n{result.stdout}")
    for failure in failures:
        print(failure)
    print("mode-flag check: " + ("FAILED" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
