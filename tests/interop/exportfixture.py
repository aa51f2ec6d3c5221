"""Data-format exports for the interop tests: writes the data file that
`lumar_fixture data` reads (tests/fixtures/DataExport.cpp), runs it, and
holds a table of awkward data that every format must carry."""

import datetime
import os
import subprocess
import tempfile

from fixture_tool import TOOL

EPOCH = datetime.date(1899, 12, 30)


class Text(str):
    """A value stored as text whatever its field's type (as SQLite allows)."""


# (name, type, size)
FIELDS = [
    ("ID", "integer", 0),
    ("NAME", "string", 12),
    ("PRICE", "float", 0),
    ("BORN", "date", 0),
    ("ACTIVE", "boolean", 0),
    ("NOTE", "string", 80),
    ("Customer name", "string", 20),
    ('Evil") --', "string", 10),
]

SPECIALS = 'A&B "x" <t> 50% $#_{}~^\\|'

ROWS = [
    [1, "O'Hara", 3.5, datetime.date(2024, 2, 29), True, SPECIALS, "Smith", "x"],
    [2, None, None, None, None, None, None, None],
    [3, "", -1234.5678, datetime.date(1999, 12, 31), False, "caf\u00e9 line1\r\nline2\tend", "Zo\u00eb", "'); --"],
    [4, "Abcdefghijklmnopqrstuvwxyz", 0.0, datetime.date(1970, 1, 1), True, "plain", "Jones", "ok"],
]


def _escape(s):
    s = s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
    return s


def _value(v):
    if v is None:
        return "\\N"
    if isinstance(v, Text):
        return "\\T" + _escape(str(v))
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, datetime.date):
        return str((v - EPOCH).days)
    if isinstance(v, (int, float)):
        return repr(v)
    return _escape(v)


def write_data(path, fields, rows):
    lines = ["F\t%s\t%s\t%d" % (_escape(n), t, size) for n, t, size in fields]
    lines += ["R\t" + "\t".join(_value(v) for v in row) for row in rows]
    with open(path, "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("cp1252"))


def export(fmt, out, fields=FIELDS, rows=ROWS, *props):
    """Runs the export; returns the finished process, failed or not."""
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data.txt")
        write_data(data, fields, rows)
        return subprocess.run([TOOL, "data", fmt, data, out, *props], capture_output=True)
