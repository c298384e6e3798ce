"""Where the stunt content goes and how it is written."""
import json
import os

GENERATOR = "tools/stuntgen/make_stunt_content.py"
# The repository's content/ folder, unless the generator was given another (--out).
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def set_root(folder):
    global ROOT
    ROOT = folder


def write(relative, document):
    """Writes one JSON document that names its generator, so nobody edits the output by hand."""
    comment = document.get("comment", "")
    note = f"Written by {GENERATOR}."
    document = {"comment": f"{comment} {note}" if comment else note,
                **{key: value for key, value in document.items() if key != "comment"}}
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")
