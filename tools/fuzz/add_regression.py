#!/usr/bin/env python3
"""Adds a fuzzer finding to a harness's corpus as a regression input.

Text inputs (the scene and argument harnesses) are copied as they are; binary ones are written as
".hex" text, which the replay and tools/fuzz/run.sh decode, so the repository holds no binary
files.

Usage: tools/fuzz/add_regression.py HARNESS FINDING NAME "what it broke"
"""
import pathlib
import sys

TEXT_HARNESSES = {"scene": ".json", "args": ".args"}


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    harness, finding, name, why = sys.argv[1:]
    corpus = pathlib.Path(__file__).resolve().parents[2] / "fuzz" / "corpus" / harness
    if not corpus.is_dir():
        print(f"add_regression: no corpus folder {corpus}", file=sys.stderr)
        return 2
    data = pathlib.Path(finding).read_bytes()
    if harness in TEXT_HARNESSES:
        target = corpus / (name + TEXT_HARNESSES[harness])
        target.write_bytes(data)
    else:
        target = corpus / (name + ".hex")
        lines = [f"# {why}"]
        for at in range(0, len(data), 32):
            lines.append(" ".join(f"{b:02x}" for b in data[at:at + 32]))
        target.write_text("\n".join(lines) + "\n")
    print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
