"""lumar-export --pg against a real PostgreSQL 15 server (a throwaway
cluster): every format written from the server reads back, with the readers
the other interop tests use, exactly as the SQLite export of the same rows
does; numeric(30,10) and timestamptz values keep their values; failures
(a server that goes away mid-export, a wrong password, a statement that is
not a SELECT, a statement timeout) end with one line and leave an existing
file as it was; passwords show neither in messages nor in the process list."""

import csv
import datetime
import io
import os
import sqlite3
import subprocess
import time
import unittest
import xml.etree.ElementTree as ET

import dbfread
import xlrd

import htmlreaders
import test_rtf
import test_text_formats
from lumar_interop import EXPORT, run, temp_dir
from pgcluster import Cluster
from serversources import shown_while_running

cluster = None


def setUpModule():
    global cluster
    cluster = Cluster()
    cluster.psql(PG_TABLE + "; INSERT INTO items VALUES " + ", ".join(pg_row(r) for r in ROWS))


def tearDownModule():
    cluster.stop()


COLUMNS = [  # name, PostgreSQL type, SQLite declared type
    ("id", "bigint", "INTEGER"), ("name", "varchar(30)", "VARCHAR(30)"), ("note", "text", "TEXT"),
    ("qty", "smallint", "SMALLINT"), ("big", "bigint", "BIGINT"), ("price", "double precision", "REAL"),
    ("rate", "numeric(8,2)", "NUMERIC(8,2)"), ("amount", "money", "CURRENCY"), ("day", "date", "DATE"),
    ("at", "time", "TIME"), ("stamp", "timestamp", "TIMESTAMP"), ("paid", "boolean", "BOOLEAN"),
]
PG_TABLE = "CREATE TABLE items (" + ", ".join(f"{n} {t}" for n, t, _ in COLUMNS) + ")"
SQLITE_TABLE = "CREATE TABLE items (" + ", ".join(f"{n} {t}" for n, _, t in COLUMNS) + ")"

ROWS = [
    (1, "O'Hara & Sons", 'Café "Zoë", <b>bold</b>\nsecond line', 3, 9007199254740993, 0.1, 1234.56, 12.5,
     "2024-02-29", "13:45:30", "2024-03-15 13:45:00", True),
    (2, None, None, None, None, None, None, None, None, None, None, None),
    (3, "Ünal", "", -7, -5, -1234.5678, -0.5, -3.25, "1999-12-31", "00:00:00", "1970-01-01 00:00:00", False),
    (4, "x" * 30, "50% $#_{}~^\\| done", 0, 0, 0.0, 0, 0, "2000-01-01", "23:59:59", "2099-12-31 23:59:59", True),
]

FORMATS = ["csv", "txt", "dif", "slk", "xls", "dbf", "sql", "xml", "html", "rtf", "tex"]


def pg_literal(v):
    if v is None:
        return "NULL"
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(v)
    return "'" + v.replace("'", "''") + "'"


def pg_row(r):
    return "(" + ", ".join(pg_literal(v) for v in r) + ")"


def sqlite_db(folder):
    path = os.path.join(folder, "items.db")
    con = sqlite3.connect(path)
    con.execute(SQLITE_TABLE)
    con.executemany("INSERT INTO items VALUES (" + ", ".join("?" * len(COLUMNS)) + ")", ROWS)
    con.commit()
    con.close()
    return path


def pdf_text(tex):
    folder, name = os.path.split(tex)
    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape", name],
                          cwd=folder, capture_output=True, stdin=subprocess.DEVNULL, timeout=300)
    assert done.returncode == 0, done.stdout.decode("latin-1")[-2000:]
    pdf = tex[:-4] + ".pdf"
    return subprocess.run(["pdftotext", pdf, "-"], capture_output=True, check=True).stdout.decode()


def read_back(fmt, path):
    """What the format's reader makes of the file; the readers are the
    other interop tests' ones."""
    with open(path, "rb") as f:
        data = f.read()
    if fmt == "csv":
        return list(csv.reader(io.StringIO(data.decode("cp1252"), newline="")))
    if fmt == "txt":
        return data.decode("cp1252").split("\r\n")
    if fmt == "dif":
        return test_text_formats.parse_dif(data)
    if fmt == "slk":
        return test_text_formats.parse_sylk(data)
    if fmt == "xls":
        sheet = xlrd.open_workbook(path).sheet_by_index(0)
        return [[(c.ctype, c.value) for c in sheet.row(r)] for r in range(sheet.nrows)]
    if fmt == "dbf":
        table = dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict")
        return [(f.name, f.type, f.length, f.decimal_count) for f in table.fields], [dict(r) for r in table]
    if fmt == "sql":
        con = sqlite3.connect(":memory:")
        con.executescript(data.decode("cp1252"))
        return con.execute("SELECT *, " + ", ".join(f"typeof({n})" for n, _, _ in COLUMNS) + " FROM items").fetchall()
    if fmt == "xml":
        return [(e.tag, sorted(e.attrib.items())) for e in ET.fromstring(data).iter()]
    if fmt == "html":
        return htmlreaders.read_table(path).rows
    if fmt == "rtf":
        return test_rtf.read_back(path)
    if fmt == "tex":
        return pdf_text(path)
    raise AssertionError(fmt)


def assert_one_line_failure(test, p, expected, secrets=()):
    """`expected`: the text the line holds, or a tuple of texts one of which it holds."""
    err = p.stderr.decode("utf-8", errors="replace")
    test.assertEqual(p.returncode, 1, err)
    test.assertEqual(err.count("\n"), 1, err)
    test.assertTrue(err.startswith("lumar-export: "), err)
    test.assertTrue(any(e in err for e in (expected if isinstance(expected, tuple) else (expected,))), err)
    for secret in secrets:
        test.assertNotIn(secret, err)


class PostgreSQLSource(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.addCleanup(self._tmp.cleanup)
        self.tmp = self._tmp.name

    def pg(self, args, extra_conninfo="", check=True):
        return run(["--pg", cluster.conninfo(extra_conninfo)] + args, env_extra=cluster.env(), check=check)

    def test_every_format_reads_back_as_the_sqlite_export_of_the_same_rows(self):
        db = sqlite_db(self.tmp)
        for fmt in FORMATS:
            with self.subTest(format=fmt):
                paths = {}
                for source in ("sqlite", "pg"):
                    folder = os.path.join(self.tmp, f"{fmt}-{source}")
                    os.mkdir(folder)
                    paths[source] = os.path.join(folder, "items." + fmt)
                    args = ["--table", "items", "--format", fmt, "-o", paths[source]]
                    if fmt == "sql":
                        args += ["--set", "CreateTable=True"]
                    if source == "sqlite":
                        run(["--db", db] + args)
                    else:
                        self.pg(args)
                want, got = read_back(fmt, paths["sqlite"]), read_back(fmt, paths["pg"])
                self.assertEqual(got, want)
                # The readers saw the rows, not two empty files.
                self.assertIn("Hara", repr(got))
                self.assertIn("nal", repr(got))

    def test_numeric_30_10_and_timestamptz_keep_their_values(self):
        cluster.psql("CREATE TABLE exact (big numeric(30,10), at timestamptz); INSERT INTO exact VALUES "
                     "(12345678901234567890.1234567890, '2024-03-15 13:45:00+02'), "
                     "(-0.0000000001, '1999-12-31 23:30:00-01')")
        self.addCleanup(cluster.psql, "DROP TABLE exact; DROP TABLE IF EXISTS exact_copy")
        pictures = ["--set", "Formats.FloatFormat=0.0000000000", "--set", "Formats.DateTimeFormat=yyyy-mm-dd hh:nn:ss"]
        out = os.path.join(self.tmp, "exact.csv")
        self.pg(["--table", "exact", "-o", out] + pictures)
        with open(out, encoding="cp1252", newline="") as f:
            rows = list(csv.reader(f))
        # Every digit; the instant of a timestamptz as its UTC time.
        self.assertEqual([r[:2] for r in rows[1:]], [["12345678901234567890.1234567890", "2024-03-15 11:45:00"],
                                                     ["-0.0000000001", "2000-01-01 00:30:00"]])

        # An SQL script carries the exact digits back into a numeric column.
        script = os.path.join(self.tmp, "exact.sql")
        self.pg(["--table", "exact", "-o", script, "--set", "TableName=exact_copy"])
        cluster.psql("CREATE TABLE exact_copy (big numeric(30,10), at timestamp)")
        with open(script, encoding="cp1252") as f:
            cluster.psql(f.read())
        self.assertEqual(cluster.psql("SELECT count(*) FROM exact e JOIN exact_copy c "
                                      "ON e.big = c.big AND e.at AT TIME ZONE 'UTC' = c.at"), "2")

        # A workbook holds the nearest double and the UTC date and time.
        book = os.path.join(self.tmp, "exact.xls")
        self.pg(["--table", "exact", "-o", book])
        sheet = xlrd.open_workbook(book).sheet_by_index(0)
        self.assertEqual(sheet.cell_value(1, 0), 12345678901234567890.1234567890)
        self.assertEqual(xlrd.xldate_as_datetime(sheet.cell_value(1, 1), 0), datetime.datetime(2024, 3, 15, 11, 45))

        # SQLite's timestamps with an offset read the same way.
        db = os.path.join(self.tmp, "tz.db")
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE t (at DATETIME)")
        con.execute("INSERT INTO t VALUES ('2024-03-15T13:45:00+02:00')")
        con.commit()
        con.close()
        out = os.path.join(self.tmp, "tz.csv")
        run(["--db", db, "--table", "t", "-o", out] + pictures)
        with open(out, encoding="cp1252", newline="") as f:
            self.assertEqual(list(csv.reader(f))[1][0], "2024-03-15 11:45:00")

    def test_failures_end_with_one_line_and_leave_the_existing_file(self):
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        wrong = "Not-The-Password-42"
        cases = [
            (["--table", "items"], f"password={wrong}", "password authentication failed for user \"lumar\""),
            (["--query", "DELETE FROM items"], "", "the query returns no columns: it must read (SELECT ...)"),
            (["--query", "DELETE FROM items RETURNING *"], "", "cannot execute DELETE in a read-only transaction"),
            (["--query", "SELECT pg_sleep(5)"], "options='-c statement_timeout=200'",
             "canceling statement due to statement timeout"),
            (["--table", 'items"; DROP TABLE items; --'], "",
             'relation "items"; DROP TABLE items; --" does not exist'),
        ]
        for args, extra, expected in cases:
            with self.subTest(args=args):
                p = self.pg(args + ["-o", precious], extra, check=False)
                assert_one_line_failure(self, p, expected, [wrong, cluster.password])
                with open(precious) as f:
                    self.assertEqual(f.read(), "precious")
                self.assertEqual(os.listdir(self.tmp), ["precious.csv"], "no temporary file is left")
        self.assertEqual(cluster.psql("SELECT count(*) FROM items"), str(len(ROWS)))

        usage = [
            (["--pg", cluster.conninfo(), "-o", precious], "--pg needs --table NAME or --query SQL"),
            (["--pg", cluster.conninfo(), "--db", "x.db", "--table", "t", "-o", precious], "either --db or --pg"),
            (["--pg", cluster.conninfo(), "--csv", "x.csv", "-o", precious], "--csv cannot be combined"),
            # A connection string without its quotes: the password is a stray argument.
            (["--pg", "host=" + cluster.folder, "password=" + wrong, "--table", "items", "-o", precious],
             'unexpected argument "password=********"'),
        ]
        for args, expected in usage:
            with self.subTest(args=args):
                p = run(args, check=False)
                self.assertEqual(p.returncode, 2)
                self.assertIn(expected, p.stderr.decode())
                self.assertNotIn(wrong, p.stderr.decode())

    def test_without_libpq_the_export_ends_with_one_line_naming_the_library(self):
        # libpq is loaded when the source connects; LUMAR_LIBPQ names
        # another file to load, here one that is not there.
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        env = dict(cluster.env(), LUMAR_LIBPQ="libpq-not-installed.so.5")
        p = run(["--pg", cluster.conninfo(), "--table", "items", "-o", precious], env_extra=env, check=False)
        assert_one_line_failure(self, p, 'Cannot load the PostgreSQL client library "libpq-not-installed.so.5": '
                                         "libpq-not-installed.so.5: cannot open shared object file")
        with open(precious) as f:
            self.assertEqual(f.read(), "precious")
        self.assertEqual(os.listdir(self.tmp), ["precious.csv"])

    def test_a_server_that_goes_away_mid_export_ends_it_with_one_line(self):
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        # Rows flow until row 30000, where the server waits; then it stops.
        # The rows come by binary COPY, or as text (a column of type void).
        queries = [
            "SELECT g AS id, repeat('x', 40) AS pad, "
            "(SELECT 1 FROM pg_sleep(CASE WHEN g = 30000 THEN 60 ELSE 0 END)) AS nap FROM generate_series(1, 40000) g",
            "SELECT g AS id, repeat('x', 40) AS pad, CASE WHEN g = 30000 THEN pg_sleep(60) END AS nap "
            "FROM generate_series(1, 40000) g",
        ]
        env = dict(os.environ, LC_ALL="C", LANG="C", **cluster.env())
        for query in queries:
            with self.subTest(query=query):
                p = subprocess.Popen([EXPORT, "--pg", cluster.conninfo(), "--query", query, "-o", precious],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
                try:
                    deadline = time.monotonic() + 60
                    while cluster.psql("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'") != "1":
                        self.assertLess(time.monotonic(), deadline, "the export never reached the sleeping row")
                        time.sleep(0.1)
                    cluster.halt()
                    _, err = p.communicate(timeout=60)
                finally:
                    if p.poll() is None:
                        p.kill()
                    cluster.resume()
                assert_one_line_failure(self, subprocess.CompletedProcess(p.args, p.returncode, b"", err),
                                        ("terminating connection due to administrator command",
                                         "server closed the connection unexpectedly"))
                with open(precious) as f:
                    self.assertEqual(f.read(), "precious")
                self.assertEqual(os.listdir(self.tmp), ["precious.csv"])

    def test_a_password_on_the_command_line_leaves_the_process_list(self):
        conninfo = cluster.conninfo(f"password={cluster.password}")
        shown = shown_while_running(
            self, ["--pg", conninfo, "--query", "SELECT 1 AS one, pg_sleep(3)", "-o", os.path.join(self.tmp, "slow.csv")],
            lambda: cluster.psql("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'lumar'") == "1")
        self.assertNotIn(cluster.password, shown)
        self.assertIn("password=" + "*" * len(cluster.password), shown)

if __name__ == "__main__":
    unittest.main(verbosity=2)
