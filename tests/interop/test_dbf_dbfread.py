"""DBF tables read back with dbfread: field names, types, lengths and
values, dates, booleans and nulls included, and a string longer than its
field cut to the field."""

import datetime
import os
import shutil
import tempfile
import unittest

import dbfread

from exportfixture import FIELDS, ROWS, export

# (name, type, length, decimals)
EXPECTED_FIELDS = [
    ("ID", "N", 11, 0),
    ("NAME", "C", 12, 0),
    ("PRICE", "N", 15, 4),
    ("BORN", "D", 8, 0),
    ("ACTIVE", "L", 1, 0),
    ("NOTE", "C", 80, 0),
    ("CUSTOMER N", "C", 20, 0),
    ('EVIL") --', "C", 10, 0),
]

EXPECTED_ROWS = [
    [1, "O'Hara", 3.5, datetime.date(2024, 2, 29), True, ROWS[0][5], "Smith", "x"],
    # Character fields carry the null text; other fields are blank.
    [2, "null", None, None, None, "null", "null", "null"],
    [3, "", -1234.5678, datetime.date(1999, 12, 31), False, ROWS[2][5], "Zo\u00eb", "'); --"],
    [4, "Abcdefghijkl", 0.0, datetime.date(1970, 1, 1), True, "plain", "Jones", "ok"],
]


class DbfInDbfread(unittest.TestCase):
    def read(self, fields, rows, *props):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        out = os.path.join(tmp, "out.dbf")
        done = export("dbf", out, fields, rows, *props)
        return done, out

    def test_fields_and_values_read_back(self):
        done, out = self.read(FIELDS, ROWS)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        table = dbfread.DBF(out, encoding="cp1252", char_decode_errors="strict")
        self.assertEqual([(f.name, f.type, f.length, f.decimal_count) for f in table.fields], EXPECTED_FIELDS)
        self.assertEqual([list(r.values()) for r in table], EXPECTED_ROWS)
        self.assertEqual(table.header.numrecords, len(ROWS))
        with open(out, "rb") as f:
            self.assertEqual(f.read()[-1:], b"\x1a")

    def test_failed_export_keeps_the_records_before_the_bad_value(self):
        rows = ROWS[:2] + [[3, "x", 1.0, None, True, "y", "z", "w"], [4, "x", 1e20, None, True, "y", "z", "w"]] + ROWS[3:]
        done, out = self.read(FIELDS, rows)
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"does not fit the 15-character numeric field PRICE", done.stderr)
        table = dbfread.DBF(out, encoding="cp1252")
        self.assertEqual([r["ID"] for r in table], [1, 2, 3])


if __name__ == "__main__":
    unittest.main()
