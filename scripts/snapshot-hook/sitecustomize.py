"""Loaded by Python at start-up when scripts/export-snapshot runs an interop
test: every temporary directory the test makes is created under
$LUMAR_SNAPSHOT_DIR, numbered in the order the test makes them, and kept
when the test would remove it, so that the files our programs wrote there
can be compared with those of another build."""

import itertools
import os
import shutil
import tempfile

_root = os.environ.get("LUMAR_SNAPSHOT_DIR")

if _root:
    _root = os.path.abspath(_root)
    _numbers = itertools.count(1)
    _rmtree = shutil.rmtree

    def _mkdtemp(suffix=None, prefix=None, dir=None):
        path = os.path.join(_root, "%03d" % next(_numbers))
        os.makedirs(path)
        return path

    def _keep_snapshot(path, *args, **kwargs):
        if os.path.abspath(os.fspath(path)).startswith(_root + os.sep):
            return
        _rmtree(path, *args, **kwargs)

    tempfile.mkdtemp = _mkdtemp
    shutil.rmtree = _keep_snapshot
    tempfile.TemporaryDirectory._rmtree = classmethod(lambda cls, name, ignore_errors=False: None)
