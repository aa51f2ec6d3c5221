"""lumar-export --odbc through two real drivers of Debian, configured in a
temporary odbcinst.ini and odbc.ini: psqlODBC against a throwaway
PostgreSQL cluster and the SQLite ODBC driver against a SQLite file. Where
the drivers report the types the direct sources see, every format comes out
byte for byte as the direct source's (--pg, --db) export; values that do not
fit their column's type are the same misfits with the same warnings; a value
longer than its column's declared size is read whole; failures end with one
line that shows no password, which the process list does not show either."""

import csv
import glob
import io
import os
import sqlite3
import unittest

from lumar_interop import run, temp_dir
from pgcluster import Cluster
from serversources import shown_while_running
from test_pg_source import FORMATS, ROWS, assert_one_line_failure, pg_row

cluster = None
config = None   # the folder of odbcinst.ini, odbc.ini and the SQLite file

# The tricky rows of the PostgreSQL tests, without money (psqlODBC reports
# it as a float, where --pg gives a currency).
COLUMNS = [
    ("id", "bigint", "INTEGER"), ("name", "varchar(30)", "VARCHAR(30)"), ("note", "text", "TEXT"),
    ("qty", "smallint", "SMALLINT"), ("big", "bigint", "BIGINT"), ("price", "double precision", "REAL"),
    ("rate", "numeric(8,2)", "NUMERIC(8,2)"), ("day", "date", "DATE"), ("at", "time", "TIME"),
    ("stamp", "timestamp", "TIMESTAMP"), ("paid", "boolean", "BOOLEAN"),
]
ITEMS = [r[:7] + r[8:] for r in ROWS]


def driver(name):
    found = glob.glob(f"/usr/lib/*/odbc/{name}")
    if not found:
        raise AssertionError(f"the ODBC driver {name} is not installed (scripts/install-deps installs it)")
    return found[0]


def setUpModule():
    global cluster, config
    cluster = Cluster()
    cluster.psql("CREATE TABLE items (" + ", ".join(f"{n} {t}" for n, t, _ in COLUMNS) + "); INSERT INTO items VALUES " +
                 ", ".join(pg_row(r) for r in ITEMS))
    config = temp_dir()
    folder = config.name
    with open(os.path.join(folder, "odbcinst.ini"), "w") as f:
        f.write(f"[PostgreSQL Unicode]\nDriver={driver('psqlodbcw.so')}\n\n"
                f"[SQLite3]\nDriver={driver('libsqlite3odbc.so')}\n")
    # Booleans as Booleans, and rows fetched through a cursor rather than
    # read whole first.
    with open(os.path.join(folder, "odbc.ini"), "w") as f:
        f.write(f"[lumar-pg]\nDriver=PostgreSQL Unicode\nServername={cluster.folder}\nPort=5432\nDatabase=postgres\n"
                f"Username=lumar\nBoolsAsChar=0\nUseDeclareFetch=1\nFetch=1000\n\n"
                f"[lumar-sqlite]\nDriver=SQLite3\nDatabase={os.path.join(folder, 'items.db')}\n")
    con = sqlite3.connect(os.path.join(folder, "items.db"))
    con.execute("CREATE TABLE items (" + ", ".join(f"{n} {t}" for n, _, t in COLUMNS) + ")")
    con.executemany("INSERT INTO items VALUES (" + ", ".join("?" * len(COLUMNS)) + ")", ITEMS)
    con.execute("CREATE TABLE messy (Id INTEGER, D DATE, Qty INTEGER, Paid BOOLEAN, Name TEXT)")
    con.executemany("INSERT INTO messy VALUES (?, ?, ?, ?, ?)",
                    [(1, "2024-03-15", 5, 1, "a"), (2, "", "many", "maybe", "b"), (3, "soon", 7, 0, "c")])
    # Longer values than the declared size, after the first block of rows.
    con.execute("CREATE TABLE sized (Id INTEGER, Code VARCHAR(5))")
    con.executemany("INSERT INTO sized VALUES (?, ?)",
                    [(i, "Zoë 🎉 " * 40 if i in (3000, 4999) else f"c{i % 1000}") for i in range(1, 5001)])
    con.commit()
    con.close()


def tearDownModule():
    cluster.stop()
    config.cleanup()


def odbc_env(extra=None):
    """The driver manager reads our odbcinst.ini and odbc.ini, and psqlODBC
    takes the password from PGPASSWORD as libpq does."""
    env = {"ODBCSYSINI": config.name, "ODBCINI": os.path.join(config.name, "odbc.ini"), "HOME": config.name}
    env.update(cluster.env())
    env.update(extra or {})
    return env


class ODBCSource(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.addCleanup(self._tmp.cleanup)
        self.tmp = self._tmp.name

    def odbc(self, connection, args, check=True, env=None):
        return run(["--odbc", connection] + args, env_extra=odbc_env(env), check=check)

    def test_every_format_comes_out_as_the_direct_sources_export(self):
        sqlite_db = os.path.join(config.name, "items.db")
        cases = [("DSN=lumar-pg", ["--pg", cluster.conninfo()]), ("lumar-sqlite", ["--db", sqlite_db])]
        for connection, direct in cases:
            for fmt in FORMATS + ["xlsx"]:
                # SQLite's INTEGER is a 64-bit integer, the driver's SQL_INTEGER
                # one of 32 bits: a dBASE field as wide as each.
                if fmt == "dbf" and "--db" in direct:
                    continue
                with self.subTest(source=connection, format=fmt):
                    ours, theirs = (os.path.join(self.tmp, f"{name}.{fmt}") for name in ("odbc", "direct"))
                    self.odbc(connection, ["--table", "items", "-o", ours])
                    run(direct + ["--table", "items", "-o", theirs], env_extra=odbc_env())
                    with open(ours, "rb") as a, open(theirs, "rb") as b:
                        got, want = a.read(), b.read()
                    self.assertEqual(got, want)
                    self.assertGreater(len(got), 200)
        # Plain values through both drivers, as the direct sources give them.
        for connection, direct in cases:
            with self.subTest(source=connection, plain=True):
                got = self.odbc(connection, ["--table", "items", "--plain", "--format", "csv"]).stdout
                self.assertEqual(got, run(direct + ["--table", "items", "--plain", "--format", "csv"],
                                          env_extra=odbc_env()).stdout)
                self.assertIn(b"9007199254740993", got)

    def test_values_that_do_not_fit_their_type_are_the_direct_sources_misfits(self):
        direct = run(["--db", os.path.join(config.name, "items.db"), "--table", "messy", "--plain", "--format", "csv"])
        p = self.odbc("DSN=lumar-sqlite", ["--table", "messy", "--plain", "--format", "csv"])
        self.assertEqual(p.stdout, direct.stdout)
        told = [line.split(": column ")[1] for line in p.stderr.decode().splitlines()]
        self.assertEqual(told, [line.split(": column ")[1] for line in direct.stderr.decode().splitlines()])
        self.assertEqual(len(told), 3)
        p = self.odbc("DSN=lumar-sqlite", ["--table", "messy", "--strict", "--format", "csv"], check=False)
        assert_one_line_failure(self, p, 'ODBC data source "lumar-sqlite": column "D", row 2: "" is not a valid date')

    def test_values_longer_than_their_declared_size_are_read_whole(self):
        args = ["--table", "sized", "--plain", "--format", "csv", "--codepage", "65001"]
        p = self.odbc("DSN=lumar-sqlite", args)
        rows = list(csv.reader(io.StringIO(p.stdout.decode("utf-8"), newline="")))
        self.assertEqual(len(rows), 5001)
        self.assertEqual(rows[3000], ["3000", "Zoë 🎉 " * 40])
        self.assertEqual(rows[4999], ["4999", "Zoë 🎉 " * 40])
        # Every row once, in order, as the direct source reads them.
        direct = run(["--db", os.path.join(config.name, "items.db")] + args).stdout
        self.assertTrue(p.stdout == direct, "the rows differ from those of --db")

    def test_failures_end_with_one_line_and_leave_the_existing_file(self):
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        wrong = "Not-The-Password-42"
        cases = [
            ("DSN=nowhere", ["--table", "items"], "Data source name not found"),
            (f"DSN=lumar-pg;PWD={wrong}", ["--table", "items"], 'password authentication failed for user "lumar"'),
            ("DSN=lumar-pg", ["--query", "DROP TABLE items"], "the query returns no columns: it must read"),
            ("DSN=lumar-sqlite", ["--query", "DELETE FROM items"], "the query returns no columns: it must read"),
            ("DSN=lumar-pg", ["--table", 'items"; DROP TABLE items; --'],
             'relation "items"; DROP TABLE items; --" does not exist'),
        ]
        for connection, args, expected in cases:
            with self.subTest(connection=connection, args=args):
                p = self.odbc(connection, args + ["-o", precious], check=False)
                assert_one_line_failure(self, p, expected, [wrong, cluster.password])
                with open(precious) as f:
                    self.assertEqual(f.read(), "precious")
                self.assertEqual(os.listdir(self.tmp), ["precious.csv"], "no temporary file is left")
        self.assertEqual(cluster.psql("SELECT count(*) FROM items"), str(len(ITEMS)))
        con = sqlite3.connect(os.path.join(config.name, "items.db"))
        self.assertEqual(con.execute("SELECT count(*) FROM items").fetchone()[0], len(ITEMS))
        con.close()

        p = self.odbc("DSN=lumar-pg", ["--table", "items", "-o", precious], env={"LUMAR_LIBODBC": "libodbc-gone.so.2"},
                      check=False)
        assert_one_line_failure(self, p, 'Cannot load the ODBC driver manager "libodbc-gone.so.2": ')

        # A connection string without its quotes: the password is a stray argument.
        p = run(["--odbc", "DSN=lumar-pg;", "PWD=" + wrong, "--table", "items", "-o", precious], check=False)
        self.assertEqual(p.returncode, 2)
        self.assertIn('unexpected argument "PWD=********"', p.stderr.decode())

    def test_a_password_on_the_command_line_leaves_the_process_list(self):
        connection = f"DSN=lumar-pg;PWD={cluster.password}"
        sleeping = "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'"
        shown = shown_while_running(
            self, ["--odbc", connection, "--query", "SELECT 1 AS one, pg_sleep(3) AS nap",
                   "-o", os.path.join(self.tmp, "slow.csv")],
            lambda: cluster.psql(sleeping) == "1", env=odbc_env({"PGPASSWORD": ""}))
        self.assertNotIn(cluster.password, shown)
        self.assertIn("PWD=" + "*" * len(cluster.password), shown)

if __name__ == "__main__":
    unittest.main(verbosity=2)
