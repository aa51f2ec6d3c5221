"""lumar-export --mysql against a real MariaDB server (a throwaway one):
the tricky rows of the PostgreSQL tests read back from every format exactly
as the SQLite export of the same rows does; the Unicode names and a table of
hostile types (every integer width, BIGINT UNSIGNED, DECIMAL(30,10), BIT,
dates, times, zero dates, ENUM, SET, JSON, emoji) export the values the
server's own client shows, with one warning for each column of values our
types cannot hold; failures (a wrong password, an unknown database, a
statement that would change the database, the server going away midway)
end with one line and leave an existing file as it was; the password shows
neither in messages nor in the process list."""

import csv
import datetime
import decimal
import io
import os
import re
import sqlite3
import subprocess
import time
import unittest

import openpyxl

from lumar_interop import EXPORT, run, temp_dir
from mariadbserver import Server
from serversources import shown_while_running
from test_pg_source import FORMATS, ROWS, assert_one_line_failure, pg_literal, read_back
from test_unicode_scripts import NAMES

server = None

COLUMNS = [  # name, MariaDB type, SQLite declared type: the same field types
    ("id", "BIGINT", "INTEGER"), ("name", "VARCHAR(30)", "VARCHAR(30)"), ("note", "TEXT", "TEXT"),
    ("qty", "SMALLINT", "SMALLINT"), ("big", "BIGINT", "BIGINT"), ("price", "DOUBLE", "REAL"),
    ("rate", "DECIMAL(8,2)", "NUMERIC(8,2)"), ("amount", "DECIMAL(8,2)", "NUMERIC(8,2)"), ("day", "DATE", "DATE"),
    ("at", "TIME", "TIME"), ("stamp", "DATETIME", "TIMESTAMP"), ("paid", "BOOLEAN", "BOOLEAN"),
]

# Each column of the hostile table: its type, how --plain writes what the
# server's client shows, and its values (SQL literals), row by row.
HOSTILE = [
    ("flag", "BOOL", "bool", ["1", "0", "2", "NULL"]),
    ("tiny", "TINYINT", "int", ["-128", "127", "0", "NULL"]),
    ("small", "SMALLINT UNSIGNED", "int", ["65535", "0", "1", "NULL"]),
    ("medium", "MEDIUMINT", "int", ["-8388608", "8388607", "0", "NULL"]),
    ("whole", "INT UNSIGNED", "int", ["4294967295", "0", "7", "NULL"]),
    ("big", "BIGINT", "int", ["-9223372036854775808", "9223372036854775807", "0", "NULL"]),
    ("ubig", "BIGINT UNSIGNED", "int", ["18446744073709551615", "9223372036854775808", "0", "NULL"]),
    ("exact", "DECIMAL(30,10)", "decimal",
     ["12345678901234567890.1234567890", "-0.0000000001", "99999999999999999999.9999999999", "NULL"]),
    ("rate", "DECIMAL(8,2)", "decimal", ["1234.50", "-0.05", "0", "NULL"]),
    ("f", "FLOAT", "float", ["0.1", "-3.4e38", "1e-30", "NULL"]),
    ("d", "DOUBLE", "float", ["0.1", "1.7976931348623157e308", "-5e-324", "NULL"]),
    ("day", "DATE", "text", ["'2024-02-29'", "'0000-00-00'", "'2024-00-15'", "NULL"]),
    ("at", "TIME", "text", ["'13:45:30'", "'838:59:59'", "'-01:00:00'", "NULL"]),
    ("at6", "TIME(6)", "seconds", ["'23:59:59.999999'", "'00:00:00'", "'-838:59:59'", "NULL"]),
    ("stamp", "DATETIME(6)", "seconds",
     ["'2024-03-15 13:45:00.123456'", "'0000-00-00 00:00:00'", "'9999-12-31 23:59:59'", "NULL"]),
    ("moment", "TIMESTAMP NULL", "text", ["'2024-03-15 13:45:00'", "'1970-01-01 00:00:01'", "NULL", "NULL"]),
    ("yr", "YEAR", "year", ["2024", "1901", "0", "NULL"]),   # a number: 0000 is 0
    ("b1", "BIT(1)", "bits-bool", ["b'1'", "b'0'", "b'1'", "NULL"]),
    ("b5", "BIT(5)", "bits", ["b'10101'", "b'0'", "b'11111'", "NULL"]),
    ("b64", "BIT(64)", "bits", ["b'1111111111111111111111111111111111111111111111111111111111111111'", "b'1'",
                                "b'0'", "NULL"]),
    ("e", "ENUM('red','green','')", "text", ["'green'", "'red'", "''", "NULL"]),
    ("s", "SET('x','y')", "text", ["'x,y'", "''", "'y'", "NULL"]),
    ("j", "JSON", "text", ["'{\"a\": [1, 2], \"b\": \"Zoë\"}'", "'null'", "'[]'", "NULL"]),
    ("name", "VARCHAR(20)", "text", ["'Zoë 🎉 Ångström'", "''", "'tab\there'", "NULL"]),
    ("note", "MEDIUMTEXT", "text", ["'line1\nline2, \"quoted\"'", "'李小龙'", "'\\\\'", "NULL"]),
]
# Columns whose values our types cannot hold, with the count in each.
MISFITS = {"flag": 1, "day": 2, "at": 2, "at6": 1, "stamp": 1}


def setUpModule():
    global server
    server = Server()
    server.sql("CREATE TABLE items (" + ", ".join(f"{n} {t}" for n, t, _ in COLUMNS) + ") CHARACTER SET utf8mb4; "
               "INSERT INTO items VALUES " + ", ".join("(" + ", ".join(pg_literal(v) for v in r) + ")" for r in ROWS))
    server.sql("CREATE TABLE people (Id INT, Script VARCHAR(20), Name VARCHAR(100)) CHARACTER SET utf8mb4; "
               "INSERT INTO people VALUES " +
               ", ".join(f"({i + 1}, {pg_literal(s)}, {pg_literal(n)})" for i, (s, n) in enumerate(NAMES)))
    # Zero dates and the like go in as a lenient server of old days took them.
    server.client("SET SESSION sql_mode = ''; SET SESSION time_zone = '+00:00'; "
                  "CREATE TABLE hostile (" + ", ".join(f"`{n}` {t}" for n, t, _, _ in HOSTILE) +
                  ") CHARACTER SET utf8mb4; INSERT INTO hostile VALUES " +
                  ", ".join("(" + ", ".join(c[3][r] for c in HOSTILE) + ")" for r in range(4)))


def tearDownModule():
    server.stop()


def sqlite_db(folder):
    path = os.path.join(folder, "items.db")
    con = sqlite3.connect(path)
    con.execute("CREATE TABLE items (" + ", ".join(f"{n} {t}" for n, _, t in COLUMNS) + ")")
    con.executemany("INSERT INTO items VALUES (" + ", ".join("?" * len(COLUMNS)) + ")", ROWS)
    con.commit()
    con.close()
    return path


def plain_form(kind, value):
    """What --plain writes for a value the server's client shows as `value`."""
    if value is None:
        return ""
    if kind in ("bits", "bits-bool"):
        number = int.from_bytes(value, "big")
        return ("true" if number else "false") if kind == "bits-bool" else str(number)
    text = value.decode()
    if kind == "bool":
        return {"1": "true", "0": "false"}.get(text, text)
    if kind == "seconds" and readable_time(text):
        return text.split(".")[0]   # times go to whole seconds in plain form
    return text


def readable_time(text):
    for parse in (datetime.time.fromisoformat, datetime.datetime.fromisoformat):
        try:
            parse(text)
            return True
        except ValueError:
            pass
    return False


class MariaDBSource(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.addCleanup(self._tmp.cleanup)
        self.tmp = self._tmp.name

    def export(self, args, settings=None, check=True, codepage=1252, env=None):
        return run(["--mysql", settings or server.settings()] + args, env_extra=dict(server.env(), **(env or {})),
                   check=check, codepage=codepage)

    def test_every_format_reads_back_as_the_sqlite_export_of_the_same_rows(self):
        db = sqlite_db(self.tmp)
        for fmt in FORMATS:
            with self.subTest(format=fmt):
                paths = {}
                for source in ("sqlite", "mariadb"):
                    folder = os.path.join(self.tmp, f"{fmt}-{source}")
                    os.mkdir(folder)
                    paths[source] = os.path.join(folder, "items." + fmt)
                    args = ["--table", "items", "--format", fmt, "-o", paths[source]]
                    if fmt == "sql":
                        args += ["--set", "CreateTable=True"]
                    if source == "sqlite":
                        run(["--db", db] + args)
                    else:
                        self.export(args)
                want, got = read_back(fmt, paths["sqlite"]), read_back(fmt, paths["mariadb"])
                self.assertEqual(got, want)
                self.assertIn("Hara", repr(got))

    def test_values_match_what_the_servers_own_client_shows(self):
        # Every table in UTF-8 (which keeps every script), plain: the CSV
        # that Python's reader takes holds what the server's client shows.
        tables = {
            "items": {n: "decimal" if t.startswith("DECIMAL") else "float" if t == "DOUBLE" else
                      "bool" if t == "BOOLEAN" else "int" if "INT" in t else "text" for n, t, _ in COLUMNS},
            "people": {"Id": "int", "Script": "text", "Name": "text"},
            "hostile": {n: kind for n, _, kind, _ in HOSTILE},
        }
        for table, kinds in tables.items():
            with self.subTest(table=table):
                names, rows = server.rows(f"SELECT * FROM {table}")
                p = self.export(["--table", table, "--plain", "--format", "csv"], codepage=65001)
                got = list(csv.reader(io.StringIO(p.stdout.decode("utf-8"), newline="")))
                self.assertEqual(got[0], names)
                self.assertEqual(len(got), len(rows) + 1)
                for row, ours in zip(rows, got[1:]):
                    for name, value, cell in zip(names, row, ours):
                        kind = kinds[name]
                        want = plain_form(kind, value)
                        if kind == "decimal" and value is not None:
                            self.assertEqual(decimal.Decimal(cell), decimal.Decimal(want), name)
                        elif kind == "float" and value is not None:
                            self.assertEqual(float(cell), float(want), name)
                        elif kind == "year" and value is not None:
                            self.assertEqual(int(cell), int(want), name)
                        else:
                            self.assertEqual(cell, want, f"{table}.{name}")
                # One warning for each column of values our types cannot hold.
                warnings = [line for line in p.stderr.decode().splitlines() if "warning" in line]
                misfits = MISFITS if table == "hostile" else {}
                told = {re.search(r'column "([^"]+)", row ', line).group(1):
                        re.search(r"written as text \((\d+) value", line).group(1) for line in warnings}
                self.assertEqual(len(warnings), len(misfits), warnings)
                self.assertEqual(told, {column: str(count) for column, count in misfits.items()})

        # Workbooks hold typed cells: numbers (the nearest double beyond
        # 2^53), Booleans, dates; what our types cannot hold is a text cell.
        book = os.path.join(self.tmp, "hostile.xlsx")
        self.export(["--table", "hostile", "-o", book], codepage=65001)
        sheet = openpyxl.load_workbook(book).active
        header = [c.value for c in sheet[1]]
        first, second = ({header[i]: c.value for i, c in enumerate(sheet[r])} for r in (2, 3))
        self.assertIs(first["flag"], True)
        self.assertEqual(first["ubig"], 18446744073709551615.0)
        self.assertEqual(first["b64"], 18446744073709551615.0)
        self.assertEqual(first["day"], datetime.datetime(2024, 2, 29))
        self.assertEqual(first["name"], "Zoë 🎉 Ångström")
        self.assertEqual(second["day"], "0000-00-00")
        self.assertEqual(second["at"], "838:59:59")
        self.assertIs(second["flag"], False)

        # --strict stops at the first of them.
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        p = self.export(["--table", "hostile", "--strict", "-o", precious], check=False)
        assert_one_line_failure(self, p, 'column "day", row 2: "0000-00-00" is not a valid date')
        with open(precious) as f:
            self.assertEqual(f.read(), "precious")

    def test_failures_end_with_one_line_and_leave_the_existing_file(self):
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        wrong = "Not-The-Password-42"
        url = f"mysql://lumar:{wrong}@/lumar?socket={server.socket}"
        cases = [
            (url, ["--table", "items"], "Cannot connect to MariaDB: Access denied for user 'lumar'@'localhost'"),
            (server.settings(f"password={wrong}"), ["--table", "items"], "Access denied for user 'lumar'"),
            (f"socket={server.socket} user=lumar database=nowhere", ["--table", "items"], "Unknown database 'nowhere'"),
            (server.settings(), ["--query", "DROP TABLE items"], "the query returns no columns: it must read"),
            (server.settings(), ["--table", "items`; DROP TABLE items; --"],
             "Table 'lumar.items`; DROP TABLE items; --' doesn't exist"),
            (server.settings("sslmode=on"), ["--table", "items"], 'unknown setting "sslmode"'),
        ]
        for settings, args, expected in cases:
            with self.subTest(args=args, settings=settings):
                p = self.export(args + ["-o", precious], settings=settings, check=False)
                assert_one_line_failure(self, p, expected, [wrong, server.password])
                with open(precious) as f:
                    self.assertEqual(f.read(), "precious")
                self.assertEqual(os.listdir(self.tmp), ["precious.csv"], "no temporary file is left")
        self.assertEqual(server.sql("SELECT count(*) FROM items"), str(len(ROWS)))

        # libmariadb is loaded when the source connects; LUMAR_LIBMARIADB
        # names another file to load, here one that is not there.
        p = self.export(["--table", "items", "-o", precious], env={"LUMAR_LIBMARIADB": "libmariadb-gone.so.3"},
                        check=False)
        assert_one_line_failure(self, p, 'Cannot load the MariaDB client library "libmariadb-gone.so.3": ')

        usage = [
            (["--mysql", server.settings(), "-o", precious], "--mysql needs --table NAME or --query SQL"),
            (["--mysql", server.settings(), "--pg", "x", "--table", "t", "-o", precious],
             "give either --pg or --mysql, not both"),
            (["--mysql", server.settings(), "--csv", "x.csv", "-o", precious], "--csv cannot be combined"),
            # Settings without their quotes: the password is a stray argument.
            (["--mysql", "socket=" + server.socket, "password=" + wrong, "--table", "items", "-o", precious],
             'unexpected argument "password=********"'),
        ]
        for args, expected in usage:
            with self.subTest(args=args):
                p = run(args, check=False)
                self.assertEqual(p.returncode, 2)
                self.assertIn(expected, p.stderr.decode())
                self.assertNotIn(wrong, p.stderr.decode())

    def test_a_server_that_goes_away_mid_export_ends_it_with_one_line(self):
        precious = os.path.join(self.tmp, "precious.csv")
        with open(precious, "w") as f:
            f.write("precious")
        # Rows flow until row 30000, where the server waits; then it stops.
        query = ("SELECT seq AS id, REPEAT('x', 40) AS pad, IF(seq = 30000, SLEEP(60), 0) AS nap "
                 "FROM seq_1_to_40000")
        env = dict(os.environ, LC_ALL="C", LANG="C", **server.env())
        p = subprocess.Popen([EXPORT, "--mysql", server.settings(), "--query", query, "-o", precious],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        try:
            deadline = time.monotonic() + 60
            while server.sql("SELECT count(*) FROM information_schema.processlist WHERE state = 'User sleep'") != "1":
                self.assertLess(time.monotonic(), deadline, "the export never reached the sleeping row")
                time.sleep(0.1)
            server.halt()
            _, err = p.communicate(timeout=60)
        finally:
            if p.poll() is None:
                p.kill()
            server.resume()
        assert_one_line_failure(self, subprocess.CompletedProcess(p.args, p.returncode, b"", err),
                                ("Lost connection to server during query", "Server shutdown in progress",
                                 "Connection was killed", "server has gone away"))
        with open(precious) as f:
            self.assertEqual(f.read(), "precious")
        self.assertEqual(os.listdir(self.tmp), ["precious.csv"])

    def test_a_password_on_the_command_line_leaves_the_process_list(self):
        url = f"mysql://lumar:{server.password}@/lumar?socket={server.socket}"
        sleeping = "SELECT count(*) FROM information_schema.processlist WHERE state = 'User sleep'"
        shown = shown_while_running(
            self, ["--mysql", url, "--query", "SELECT 1 AS one, SLEEP(3) AS nap", "-o", os.path.join(self.tmp, "s.csv")],
            lambda: server.sql(sleeping) == "1", env={"HOME": self.tmp})
        self.assertNotIn(server.password, shown)
        self.assertIn("lumar:" + "*" * len(server.password) + "@", shown)

if __name__ == "__main__":
    unittest.main(verbosity=2)
