"""Locating and running the fixture writer built with the unit tests."""

import os
import subprocess

SOURCE = os.environ.get("LUMAR_SOURCE") or os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("LUMAR_BUILD") or os.path.join(SOURCE, "build", "release")
TOOL = os.path.join(BUILD, "tests", "lumar_fixture")


def run_fixture(*args):
    """Runs lumar_fixture with `args`; fails with its error output."""
    if not os.access(TOOL, os.X_OK):
        raise RuntimeError(f"{TOOL} is missing: build the lumar_tests target first")
    result = subprocess.run([TOOL, *map(str, args)], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"lumar_fixture {' '.join(map(str, args))} failed: {result.stderr.strip()}")
