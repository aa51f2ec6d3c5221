"""DBF tables read back with dbfread, which is given no encoding and takes
it from the table's language-driver mark: field names, types, lengths and
values, dates, booleans, nulls and 64-bit integers included. A text longer
than its field stops the export with a message instead of being cut."""

import datetime
import os
import shutil
import sqlite3
import tempfile
import unittest

import dbfread

from exportfixture import FIELDS, ROWS, export
from lumar_interop import run

# (name, type, length, decimals); NAME is widened by ColumnsLength.
EXPECTED_FIELDS = [
    ("ID", "N", 11, 0),
    ("NAME", "C", 26, 0),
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
    [4, "Abcdefghijklmnopqrstuvwxyz", 0.0, datetime.date(1970, 1, 1), True, "plain", "Jones", "ok"],
]


def sqlite_table(path, ddl, rows):
    con = sqlite3.connect(path)
    con.execute(ddl)
    marks = ",".join("?" * len(rows[0]))
    con.executemany(f"INSERT INTO t VALUES ({marks})", rows)
    con.commit()
    con.close()


class DbfInDbfread(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)

    def read(self, fields, rows, *props):
        out = os.path.join(self.tmp, "out.dbf")
        done = export("dbf", out, fields, rows, *props)
        return done, out

    def test_fields_and_values_read_back_without_naming_the_encoding(self):
        done, out = self.read(FIELDS, ROWS, "ColumnsLength=NAME=26")
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        table = dbfread.DBF(out, char_decode_errors="strict")
        self.assertEqual(table.encoding, "cp1252")
        self.assertEqual([(f.name, f.type, f.length, f.decimal_count) for f in table.fields], EXPECTED_FIELDS)
        self.assertEqual([list(r.values()) for r in table], EXPECTED_ROWS)
        self.assertEqual(table.header.numrecords, len(ROWS))
        with open(out, "rb") as f:
            self.assertEqual(f.read()[-1:], b"\x1a")

    def test_text_longer_than_its_field_stops_the_export_naming_column_row_and_setting(self):
        done, out = self.read(FIELDS, ROWS)
        self.assertEqual(done.returncode, 1)
        message = done.stderr.decode()
        for part in ("NAME", "row 4", "26 characters", "12", "ColumnsLength", "NAME=26"):
            self.assertIn(part, message)
        # The rows before it are a valid table.
        self.assertEqual([r["ID"] for r in dbfread.DBF(out)], [1, 2, 3])

    def test_failed_export_keeps_the_records_before_the_bad_value(self):
        rows = ROWS[:2] + [[3, "x", 1.0, None, True, "y", "z", "w"], [4, "x", 1e20, None, True, "y", "z", "w"]] + ROWS[3:]
        done, out = self.read(FIELDS, rows)
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"does not fit the 15-character numeric field PRICE", done.stderr)
        table = dbfread.DBF(out)
        self.assertEqual([r["ID"] for r in table], [1, 2, 3])

    def test_64_bit_integers_read_back_exactly(self):
        values = [9223372036854775807, -9223372036854775808, 1710000000000123, 0]
        done, out = self.read([("ID", "largeint", 0), ("SMALL", "integer", 0)], [[v, 1] for v in values])
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        table = dbfread.DBF(out)
        self.assertEqual([(f.name, f.length) for f in table.fields], [("ID", 20), ("SMALL", 11)])
        self.assertEqual([r["ID"] for r in table], values)

    def test_sqlite_table_with_64_bit_ids_long_texts_and_another_code_page(self):
        db = os.path.join(self.tmp, "t.db")
        rows = [(1710000000000123, "Łódź", "Zażółć gęślą jaźń"), (2, "Kraków", None)]
        sqlite_table(db, "CREATE TABLE t (Id INTEGER, City VARCHAR(6), Note VARCHAR(5))", rows)
        out = os.path.join(self.tmp, "t.dbf")
        # SQLite does not hold a text to its declared length: the export
        # stops and says how to widen the field ...
        failed = run(["--db", db, "--table", "t", "--codepage", "1250", "-o", out], check=False)
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn("ColumnsLength", failed.stderr.decode())
        self.assertIn("Note", failed.stderr.decode())
        # ... and with the field widened every text reads back whole, in the
        # code page the table names.
        run(["--db", db, "--table", "t", "--codepage", "1250", "-o", out, "--set", "ColumnsLength=Note=17"])
        table = dbfread.DBF(out, char_decode_errors="strict")
        self.assertEqual(table.encoding, "cp1250")
        self.assertEqual([(r["ID"], r["CITY"], r["NOTE"]) for r in table],
                         [(1710000000000123, "Łódź", "Zażółć gęślą jaźń"), (2, "Kraków", "null")])


if __name__ == "__main__":
    unittest.main()
