"""SQL scripts run in SQLite: the table then holds exactly the exported
rows, quotes, NULLs and hostile text included, whatever the column names;
dates and times as ISO 8601 literals, numbers exactly as stored."""

import datetime
import os
import sqlite3
import subprocess
import tempfile
import unittest

from exportfixture import FIELDS, ROWS, Text, export
from lumar_interop import run

# A value in an integer column that would end the statement if written bare.
HOSTILE = "4); DROP TABLE people; --"


def expected_rows(rows):
    def cell(v):
        if isinstance(v, bool):
            return int(v)
        if isinstance(v, datetime.datetime):
            return v.isoformat(sep=" ")
        if isinstance(v, datetime.date):
            return v.isoformat()
        return v
    return [tuple(cell(v) for v in row) for row in rows]


def table_contents(con):
    columns = [r[1] for r in con.execute("PRAGMA table_info(people)")]
    return columns, con.execute("SELECT * FROM people").fetchall()


def run_script(script):
    """The database the script builds, run by the sqlite3 shell."""
    with tempfile.TemporaryDirectory() as tmp:
        db = os.path.join(tmp, "out.db")
        done = subprocess.run(["sqlite3", "-bail", db], input=script, capture_output=True)
        if done.returncode != 0 or done.stderr:
            raise AssertionError(done.stderr.decode("cp1252"))
        con = sqlite3.connect(db)
        con.text_factory = lambda b: b.decode("cp1252")
        con.execute("SELECT 1")
        return con


class SqlScriptInSqlite(unittest.TestCase):
    def export(self, tmp, rows, *props):
        script = os.path.join(tmp, "out.sql")
        done = export("sql", script, FIELDS, rows, "TableName=people", "CreateTable=True", *props)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        with open(script, "rb") as f:
            return f.read()

    def run_fixture(self, fields, rows, *props):
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "out.sql")
            done = export("sql", script, fields, rows, "TableName=people", "CreateTable=True", *props)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            with open(script, "rb") as f:
                return run_script(f.read())

    def test_dates_and_times_are_iso_literals_under_their_own_types(self):
        fields = [("D", "date", 0), ("T", "time", 0), ("DT", "datetime", 0)]
        epoch = datetime.datetime(1899, 12, 30)
        stamp = datetime.datetime(2024, 3, 15, 13, 45, 0)
        days = (stamp - epoch).total_seconds() / 86400
        rows = [[int(days), days - int(days), days], [None, None, None]]
        # A locale whose pictures put the day first must change nothing.
        con = self.run_fixture(fields, rows, "Formats.DateFormat=dd.mm.yy")
        types = [(r[1], r[2]) for r in con.execute("PRAGMA table_info(people)")]
        self.assertEqual(types, [("D", "DATE"), ("T", "TIME"), ("DT", "TIMESTAMP")])
        self.assertEqual(con.execute("SELECT * FROM people").fetchall(),
                         [("2024-03-15", "13:45:00", "2024-03-15 13:45:00"), (None, None, None)])

    def test_null_is_NULL_whatever_the_null_text_and_for_nan_and_infinity(self):
        fields = [("ID", "integer", 0), ("PRICE", "float", 0), ("NAME", "string", 10)]
        rows = [[1, float("nan"), None], [2, float("inf"), "a"], [3, float("-inf"), "b"], [None, None, None]]
        con = self.run_fixture(fields, rows, "Formats.NullString=")
        self.assertEqual(con.execute("SELECT * FROM people").fetchall(),
                         [(1, None, None), (2, None, "a"), (3, None, "b"), (None, None, None)])

    def test_doubles_read_back_to_the_same_value(self):
        values = [0.1 + 0.2, 1 / 3, 5e-324, 1.7976931348623157e308, -123456789.12345679, 2.0 ** 60, 0.0, 3.5]
        con = self.run_fixture([("X", "float", 0)], [[v] for v in values])
        self.assertEqual([r[0] for r in con.execute("SELECT X FROM people")], values)

    def test_sqlite_source_numbers_and_timestamps_with_offsets(self):
        with tempfile.TemporaryDirectory() as tmp:
            db = os.path.join(tmp, "t.db")
            con = sqlite3.connect(db)
            con.execute("CREATE TABLE t (Id INTEGER, Amount NUMERIC, Price DECIMAL(20,2), At DATETIME)")
            stamps = ["2024-03-15T13:45:00+02:00", "2024-03-15 13:45:00Z", "2024-03-15T23:30:00-05:30",
                      "2024-03-15 13:45:00.250", "2024-03-15 13:45:00"]
            amounts = [1234567890123456, 9007199254740993, -9223372036854775808, 12.5, 0.1 + 0.2]
            con.executemany("INSERT INTO t VALUES (?, ?, ?, ?)",
                            [(i, a, a, s) for i, (a, s) in enumerate(zip(amounts, stamps))])
            con.commit()
            # SQLite's own reading of the stamps: the same instant in UTC.
            want_stamps = [r[0] for r in con.execute("SELECT datetime(At) FROM t ORDER BY Id")]
            con.close()
            out = os.path.join(tmp, "t.sql")
            run(["--db", db, "--table", "t", "-o", out])
            # A table of NUMERIC columns keeps integers and doubles as the
            # script writes them.
            with open(out, "rb") as f:
                script = b"CREATE TABLE t (Id INTEGER, Amount NUMERIC, Price NUMERIC, At TEXT);" + f.read()
            got = run_script(script).execute("SELECT Amount, Price, At FROM t ORDER BY Id").fetchall()
        self.assertEqual([r[0] for r in got], amounts)
        self.assertEqual([r[1] for r in got], amounts)
        self.assertEqual([r[2][:19] for r in got], want_stamps)
        self.assertEqual(got[3][2], "2024-03-15 13:45:00.250")

    def test_names_that_are_keywords_are_quoted(self):
        fields = [("select", "integer", 0), ("Group", "string", 10), ("from", "float", 0), ("Value", "integer", 0)]
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "out.sql")
            done = export("sql", script, fields, [[1, "a", 1.5, 2]], "TableName=order", "CreateTable=True")
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            with open(script, "rb") as f:
                con = run_script(f.read())
        columns = [r[1] for r in con.execute('PRAGMA table_info("order")')]
        self.assertEqual(columns, ["select", "Group", "from", "Value"])
        self.assertEqual(con.execute('SELECT * FROM "order"').fetchall(), [(1, "a", 1.5, 2)])

    def test_table_holds_exactly_the_rows(self):
        rows = ROWS + [[Text(HOSTILE), "n", 1.0, None, False, "x", "y", "z"]]
        with tempfile.TemporaryDirectory() as tmp:
            # The script is 8-bit text in the export's code page.
            script = self.export(tmp, rows, "Header=BEGIN;", "CommitStatement=COMMIT;",
                                 "CommitAfterScript=True").decode("cp1252")
        con = sqlite3.connect(":memory:")
        con.executescript(script)
        columns, got = table_contents(con)
        self.assertEqual(columns, [f[0] for f in FIELDS])
        self.assertEqual(got, expected_rows(rows))

    def test_script_runs_in_the_sqlite3_shell_with_commits_every_two_rows(self):
        with tempfile.TemporaryDirectory() as tmp:
            script = self.export(tmp, ROWS, "Header=BEGIN;", "CommitRecCount=2", "CommitStatement=COMMIT; BEGIN;",
                                 "Footer=COMMIT;")
            db = os.path.join(tmp, "out.db")
            run = subprocess.run(["sqlite3", "-bail", db], input=script, capture_output=True)
            self.assertEqual(run.returncode, 0, run.stderr.decode("cp1252"))
            self.assertEqual(run.stderr, b"")
            con = sqlite3.connect(db)
            con.text_factory = lambda b: b.decode("cp1252")
            columns, got = table_contents(con)
            con.close()
        # The shell reads CR LF as a line end even inside a literal.
        expected = [tuple(v.replace("\r\n", "\n") if isinstance(v, str) else v for v in row)
                    for row in expected_rows(ROWS)]
        self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
