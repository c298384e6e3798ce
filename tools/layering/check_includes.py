#!/usr/bin/env python3
"""Fails when a source file includes a module its own module does not declare.

The module map (written by CMake as ks_modules.txt: "name folder dep dep ...") says which folder
each module owns and which modules it declares in CMake. A file belongs to the module owning the
deepest folder above it; every project header it includes ("engine/...", "game/...", or another
top-level folder of the repository) must belong to that same module or to one it declares. So
engine code can never include game code, and a circle between modules would need a circle of
declarations, which is reported too.

Usage: tools/layering/check_includes.py --root REPO --modules BUILD/ks_modules.txt
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


class Module:
    def __init__(self, name, folder, deps):
        self.name = name
        self.folder = pathlib.PurePosixPath(folder)
        self.deps = set(deps)


def read_map(path):
    modules = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split()
        if not words:
            continue
        if len(words) < 2:
            raise ValueError(f"{path}:{number}: expected 'name folder deps...', got '{line}'")
        modules.append(Module(words[0], words[1], words[2:]))
    return modules


def owner(path, modules):
    """The module owning the deepest folder above `path` (a repository-relative PurePosixPath)."""
    best = None
    for module in modules:
        if module.folder in path.parents and (best is None or len(module.folder.parts) > len(best.folder.parts)):
            best = module
    return best


def cycle(modules):
    """A circle of declarations as a list of names (first repeated at the end), or None."""
    by_name = {m.name: m for m in modules}
    state = {}

    def visit(name, trail):
        state[name] = "open"
        for dep in sorted(by_name[name].deps):
            if dep not in by_name:
                continue
            if state.get(dep) == "open":
                return trail[trail.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep, trail + [dep])
                if found:
                    return found
        state[name] = "done"
        return None

    for module in modules:
        if module.name not in state:
            found = visit(module.name, [module.name])
            if found:
                return found
    return None


def check(root, modules):
    """Every offending include as 'file:line: message', in file order."""
    problems = []
    circle = cycle(modules)
    if circle:
        problems.append("the modules declare each other in a circle: " + " -> ".join(circle))
    top_folders = {p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")}
    for module in modules:
        for path in sorted((root / module.folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            relative = pathlib.PurePosixPath(path.relative_to(root).as_posix())
            if owner(relative, modules) is not module:
                continue  # a nested module's file, checked under that module
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = pathlib.PurePosixPath(match.group(1))
                if included.parts[0] not in top_folders:
                    continue  # a system or third-party header
                target = owner(included, modules)
                where = f"{relative}:{number}"
                if target is None:
                    problems.append(f"{where}: includes {included}, which belongs to no module "
                                    f"({module.name} may include only modules it declares)")
                elif target is not module and target.name not in module.deps:
                    declared = " ".join(sorted(module.deps)) or "nothing"
                    problems.append(f"{where}: includes {included} of {target.name}, which {module.name} "
                                    f"does not declare (it declares: {declared})")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=pathlib.Path, required=True, help="the repository")
    parser.add_argument("--modules", type=pathlib.Path, required=True, help="the module map CMake writes")
    arguments = parser.parse_args()
    try:
        modules = read_map(arguments.modules)
    except (OSError, ValueError) as error:
        print(f"include check: cannot read the module map: {error}")
        return 2
    if not modules:
        print(f"include check: {arguments.modules} lists no module")
        return 2
    problems = check(arguments.root.resolve(), modules)
    for problem in problems:
        print(problem)
    if problems:
        print(f"include check: {len(problems)} include(s) outside the declared modules; declare the module "
              f"in CMake (ks_module DEPS) if the layering allows it, or move the shared code down")
        return 1
    print(f"include check: every include of {len(modules)} modules stays within what they declare")
    return 0


if __name__ == "__main__":
    sys.exit(main())
