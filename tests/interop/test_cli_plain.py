"""--plain: values as plain data. pandas reads the CSV export back into
the very values and dtypes it reads from the database itself; a text
export shows the same forms."""

import io
import os
import sqlite3
import unittest

import pandas as pd

from lumar_interop import SAMPLE_DB, cp1252, run, temp_dir

QUERY = "SELECT * FROM order_report"


def from_database(db, query):
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    try:
        return pd.read_sql_query(query, con)
    finally:
        con.close()


def from_csv(data):
    # pandas' default float parser is fast, not exact.
    return pd.read_csv(io.StringIO(data.decode("cp1252")), float_precision="round_trip")


class Plain(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.tmp = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def test_pandas_reads_the_database_values_back(self):
        ours = from_csv(run(["--query", QUERY, "--db", SAMPLE_DB, "--format", "csv", "--plain"]).stdout)
        theirs = from_database(SAMPLE_DB, QUERY)
        # SQLite has no Boolean type: its BOOLEAN column holds 0 and 1.
        theirs["Paid"] = theirs["Paid"].astype(bool)
        for column in ("Customer", "City", "Note"):
            theirs[column] = theirs[column].map(lambda v: cp1252(v) if isinstance(v, str) else v)
        pd.testing.assert_frame_equal(ours, theirs, check_exact=True)

    def test_numbers_keep_every_digit_and_dates_their_seconds(self):
        db = os.path.join(self.tmp, "numbers.db")
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE t (i INTEGER, f REAL, m NUMERIC, d DATE, t TIME, dt DATETIME, b BOOLEAN)")
        rows = [
            (9007199254740993, 0.1 + 0.2, 1234567.891, "2024-03-15", "13:45:07", "2024-03-15 13:45:07", 1),
            (-12, 1e-300, -0.5, "1999-12-31", "00:00:00", "1999-12-31 23:59:59", 0),
            (None, None, None, None, None, None, None),
        ]
        con.executemany("INSERT INTO t VALUES (?,?,?,?,?,?,?)", rows)
        con.commit()
        con.close()
        ours = from_csv(run(["--db", db, "--table", "t", "--format", "csv", "--plain"]).stdout)
        theirs = from_database(db, "SELECT * FROM t")
        theirs["b"] = theirs["b"].map({1.0: True, 0.0: False})
        pd.testing.assert_frame_equal(ours, theirs, check_exact=True, check_dtype=False)
        self.assertEqual(ours["i"][0], 9007199254740993)
        self.assertEqual(ours["f"][0], 0.1 + 0.2)
        text = run(["--db", db, "--table", "t", "--format", "txt", "--plain"]).stdout.decode()
        for shown in ("9007199254740993", "0.30000000000000004", "1e-300", "1234567.891", "2024-03-15 13:45:07",
                      "13:45:07", "true", "false"):
            self.assertIn(shown, text)
        self.assertNotIn("null", text)

    def test_set_comes_after_plain(self):
        out = run(["--format", "csv", "--plain", "--set", "Formats.NullString=NA", "--set", "ExportRecCount=1"])
        self.assertIn(b",NA,", out.stdout)


if __name__ == "__main__":
    unittest.main()
