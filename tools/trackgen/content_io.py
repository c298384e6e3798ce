"""Where the race content goes and how it is written."""
import json
import os

GENERATOR = "tools/trackgen/make_race_content.py"
# The repository's content/ folder, unless the generator was given another (--out).
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def set_root(folder):
    global ROOT
    ROOT = folder


def named(document):
    """The document with a comment that names its generator, so nobody edits the output by hand."""
    comment = document.get("comment", "")
    if GENERATOR in comment:
        return document
    note = f"Written by {GENERATOR}."
    return {"comment": f"{comment} {note}" if comment else note,
            **{key: value for key, value in document.items() if key != "comment"}}


def write(relative, document):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(named(document), f, indent=1)
        f.write("\n")
