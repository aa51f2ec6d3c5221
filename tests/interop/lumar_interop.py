"""Shared helpers of the interop tests: where the build is, running
lumar-export, and what the sample database holds (read with Python's own
sqlite3 module, independently of our reader)."""

import os
import sqlite3
import subprocess
import tempfile
import unittest

BUILD = os.environ.get("LUMAR_BUILD", "build/release")
SOURCE = os.environ.get("LUMAR_SOURCE", ".")
EXPORT = os.path.join(BUILD, "cli", "lumar-export")
SAMPLE_DB = os.path.join(BUILD, "examples", "sample.db")

# Pictures that render numbers and dates the way the database stores them,
# so that values can be compared as text.
PLAIN_PICTURES = [
    "--set", "Formats.IntegerFormat=0",
    "--set", "Formats.FloatFormat=0.00",
    "--set", "Formats.CurrencyFormat=0.00",
    "--set", "Formats.DateFormat=yyyy-mm-dd",
    "--set", "Formats.TimeFormat=hh:nn:ss",
    "--set", "Formats.DateTimeFormat=yyyy-mm-dd hh:nn:ss",
]


def run(args, env_extra=None, check=True, codepage=1252):
    """Runs lumar-export under the C locale; returns the completed process.
    The tests of the formats' byte layouts run in code page 1252 (the C
    locale alone gives UTF-8); codepage=None leaves the choice to the
    locale, and a --codepage in `args` wins."""
    env = dict(os.environ, LC_ALL="C", LANG="C")
    if env_extra:
        env.update(env_extra)
    args = list(args)
    if codepage is not None and "--codepage" not in args:
        args = ["--codepage", str(codepage)] + args
    p = subprocess.run([EXPORT] + args, capture_output=True, env=env, timeout=120)
    if check and p.returncode != 0:
        raise AssertionError(f"lumar-export {args} failed: {p.stderr.decode(errors='replace')}")
    return p


def temp_dir():
    return tempfile.TemporaryDirectory(prefix="lumar-interop-")


class TempDirTestCase(unittest.TestCase):
    """A test with a fresh folder of its own, self.tmp, removed afterwards."""

    def setUp(self):
        self._tmp = temp_dir()
        self.tmp = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def path(self, name):
        return os.path.join(self.tmp, name)


def cp1252(text):
    """What a text becomes in Windows-1252 (characters it lacks become ?)."""
    return text.encode("cp1252", errors="replace").decode("cp1252")


def database_rows(sql):
    """Column names and rows of `sql` on the sample database."""
    con = sqlite3.connect(f"file:{SAMPLE_DB}?mode=ro", uri=True)
    try:
        cur = con.execute(sql)
        return [d[0] for d in cur.description], cur.fetchall()
    finally:
        con.close()


def expected_rows(sql, kinds):
    """Rows of `sql` on the sample database as the plain pictures render
    them. `kinds` gives per column: 'int', 'money' (two decimals), 'bool',
    or 'text' (dates and times included, which are stored as ISO text)."""
    con = sqlite3.connect(f"file:{SAMPLE_DB}?mode=ro", uri=True)
    try:
        cur = con.execute(sql)
        names = [d[0] for d in cur.description]
        rows = []
        for r in cur:
            out = []
            for v, kind in zip(r, kinds):
                if v is None:
                    out.append("null")
                elif kind == "int":
                    out.append(str(v))
                elif kind == "money":
                    out.append(f"{v:.2f}")
                elif kind == "bool":
                    out.append("True" if v else "False")
                else:
                    out.append(cp1252(str(v)))
            rows.append(out)
        return names, rows
    finally:
        con.close()


ORDER_REPORT_KINDS = ["int", "text", "text", "text", "text", "text", "text", "money", "money", "bool", "text"]
