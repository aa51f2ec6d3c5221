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


def table_contents(con):
    columns = [r[1] for r in con.execute("PRAGMA table_info(people)")]
    return columns, con.execute("SELECT * FROM people").fetchall()


class SqlScriptInSqlite(unittest.TestCase):
    def export(self, tmp, rows, *props):
        script = os.path.join(tmp, "out.sql")
        done = export("sql", script, FIELDS, rows, "TableName=people", "CreateTable=True", *props)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        with open(script, "rb") as f:
            return f.read()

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
