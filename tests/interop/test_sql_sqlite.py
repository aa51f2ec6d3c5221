"""SQL scripts run in SQLite: the table then holds exactly the exported
rows, quotes, NULLs and hostile text included, whatever the column names."""

import os
import sqlite3
import subprocess
import tempfile
import unittest

from exportfixture import FIELDS, ROWS, Text, export

# A value in an integer column that would end the statement if written bare.
HOSTILE = "4); DROP TABLE people; --"


def expected_rows(rows):
    def cell(v):
        if isinstance(v, bool):
            return int(v)
        if hasattr(v, "strftime"):
            return "%d/%d/%d" % (v.month, v.day, v.year)   # the C locale's short date
        return v
    return [tuple(cell(v) for v in row) for row in rows]


class SqlScriptInSqlite(unittest.TestCase):
    def run_script(self, rows, *props):
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "out.sql")
            done = export("sql", script, FIELDS, rows, "TableName=people", "CreateTable=True", *props)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            db = os.path.join(tmp, "out.db")
            with open(script, "rb") as f:
                run = subprocess.run(["sqlite3", "-bail", db], stdin=f, capture_output=True)
            self.assertEqual(run.returncode, 0, run.stderr.decode("cp1252"))
            self.assertEqual(run.stderr, b"")
            con = sqlite3.connect(db)
            # The script is 8-bit text in the export's code page.
            con.text_factory = lambda b: b.decode("cp1252")
            columns = [r[1] for r in con.execute("PRAGMA table_info(people)")]
            got = con.execute("SELECT * FROM people").fetchall()
            con.close()
            return columns, got

    def test_table_holds_exactly_the_rows(self):
        rows = ROWS + [[Text(HOSTILE), "n", 1.0, None, False, "x", "y", "z"]]
        columns, got = self.run_script(rows, "Header=BEGIN;", "CommitStatement=COMMIT;", "CommitAfterScript=True")
        self.assertEqual(columns, [f[0] for f in FIELDS])
        self.assertEqual(got, expected_rows(rows))

    def test_commit_every_two_rows_runs(self):
        columns, got = self.run_script(ROWS, "Header=BEGIN;", "CommitRecCount=2",
                                       "CommitStatement=COMMIT; BEGIN;", "Footer=COMMIT;")
        self.assertEqual(got, expected_rows(ROWS))


if __name__ == "__main__":
    unittest.main()
