"""lumar-export as a filter: `-o -`, /dev/stdout, a named pipe, or
--format without -o write to standard output. Formats that patch what
they wrote come out of a temporary file; every format gives the same bytes
as its file export, and a failed run leaves standard output empty."""

import os
import sqlite3
import subprocess
import unittest

import dbfread
import xlrd

from lumar_interop import EXPORT, SAMPLE_DB, TempDirTestCase, database_rows, run

STREAMING = ["txt", "csv", "dif", "slk", "sql", "xml", "tex", "html"]
SEEKING = ["dbf", "rtf", "xls", "xlsx"]
ENV = dict(os.environ, LC_ALL="C", LANG="C")
DEBIAN_PYTHON = "/usr/bin/python3"
# Enough rows for every format to patch and buffer, few enough to be quick.
ROWS = ["--set", "ExportRecCount=400"]


class Pipes(TempDirTestCase):
    def file_export(self, fmt, codepage=None):
        out = self.path("file." + fmt)
        # By default the locale's code page (UTF-8 in the C locale), as the piped runs have it.
        run(["--format", fmt, "-o", out, *ROWS], codepage=codepage)
        with open(out, "rb") as f:
            return f.read()

    def test_every_format_through_a_pipe_equals_its_file(self):
        ways = {fmt: [["--format", fmt]] for fmt in STREAMING + SEEKING}
        ways["csv"] += [["--format", "csv", "-o", "-"], ["--format", "csv", "-o", "/dev/stdout"]]
        ways["dbf"] += [["-o", "-", "--format", "dbf"]]
        for fmt, how in ways.items():
            expected = self.file_export(fmt)
            for args in how:
                with self.subTest(args=args):
                    p = subprocess.run([EXPORT, *args, *ROWS], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV)
                    self.assertEqual(p.returncode, 0, p.stderr)
                    self.assertEqual(p.stderr, b"")
                    self.assertEqual(p.stdout, expected)

    def test_csv_into_a_python_reader(self):
        # A shell pipeline as a user types it; the reader counts rows and
        # checks the first column against the database.
        reader = ("import csv,sys; rows=list(csv.reader(sys.stdin)); "
                  "print(len(rows)-1, \",\".join(r[0] for r in rows[1:4]))")
        line = f"'{EXPORT}' --db '{SAMPLE_DB}' --query 'SELECT OrderId, Status FROM order_report' --format csv " \
               f"| {DEBIAN_PYTHON} -c '{reader}'"
        p = subprocess.run(["sh", "-c", line], capture_output=True, env=ENV, check=True)
        _, rows = database_rows("SELECT OrderId FROM order_report")
        self.assertEqual(p.stdout.decode().split(), [str(len(rows)), ",".join(str(r[0]) for r in rows[:3])])

    def test_seeking_formats_read_back_from_the_pipe(self):
        _, rows = database_rows("SELECT OrderId FROM order_report")
        p = run(["--format", "xls", "-o", "-"])
        book = xlrd.open_workbook(file_contents=p.stdout)
        self.assertEqual(book.sheet_by_index(0).nrows, len(rows) + 1)
        # dbfread reads files only; the bytes came through the pipe.
        dbf = self.path("piped.dbf")
        with open(dbf, "wb") as f:
            f.write(run(["--format", "dbf"]).stdout)
        self.assertEqual([r["ORDERID"] for r in dbfread.DBF(dbf)], [r[0] for r in rows])

    def test_a_named_pipe_is_written_as_a_stream(self):
        # `cat rows.dbf > out.dbf`, as a user runs it. The reader writes into
        # a file of its own: were its output a pipe that nobody reads until
        # the export ends, it would stop once that pipe is full and the
        # export with it (the UTF-8 table, four bytes a character, is well
        # beyond what the two pipes hold).
        for codepage in [None, 1252]:
            with self.subTest(codepage=codepage):
                fifo = self.path(f"rows-{codepage}.dbf")
                os.mkfifo(fifo)
                out = self.path(f"out-{codepage}.dbf")
                with open(out, "wb") as sink:
                    reader = subprocess.Popen(["cat", fifo], stdout=sink)
                try:
                    # The format follows the pipe's name.
                    p = run(["-o", fifo, *ROWS], codepage=codepage)
                    self.assertEqual(reader.wait(timeout=60), 0)
                finally:
                    if reader.poll() is None:
                        reader.kill()
                        reader.wait()
                self.assertEqual(p.stderr, b"")
                with open(out, "rb") as f:
                    data = f.read()
                self.assertEqual(data, self.file_export("dbf", codepage=codepage))
                # More than the pipe holds (64 KiB): rows went on while the reader read.
                self.assertGreater(len(data), 2 * 65536)

    def test_a_failed_run_writes_nothing_to_standard_output(self):
        bad = self.path("bad.db")

        con = sqlite3.connect(bad)
        con.execute("CREATE TABLE t (Id INTEGER, Day DATE)")
        con.executemany("INSERT INTO t VALUES (?, ?)", [(i, f"2024-01-{i:02d}") for i in range(1, 30)])
        con.execute("INSERT INTO t VALUES (30, '2024-02-30')")
        con.commit()
        con.close()
        for fmt in ["csv", "dbf", "xls"]:
            with self.subTest(fmt=fmt):
                p = run(["--db", bad, "--table", "t", "--format", fmt, "--strict"], check=False)
                self.assertNotEqual(p.returncode, 0)
                self.assertIn("2024-02-30", p.stderr.decode())
                self.assertEqual(p.stdout, b"")

    def test_a_reader_that_stops_early_ends_the_export_quietly(self):
        line = f"'{EXPORT}' --format csv --set ExportRecCount=0 | head -c 10; echo; " \
               f"'{EXPORT}' --format txt | head -n 2 >/dev/null"
        # Enough rows that the export outruns `head`.
        p = subprocess.run(["sh", "-c", line], capture_output=True, env=ENV)
        self.assertEqual(p.stderr, b"")

    def test_standard_output_needs_a_format_and_one_html_page(self):
        cases = [
            (["-o", "-"], 'give --format NAME to write to "-"'),
            (["--format", "html", "--set", "UsingCSS=usExternal"], "keeps its style sheet inside"),
            (["--format", "html", "--set", "MaxRecords=10"], "need -o FILE"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                p = run(args, check=False)
                self.assertEqual(p.returncode, 2)
                self.assertIn(expected, p.stderr.decode())
                self.assertEqual(p.stdout, b"")


if __name__ == "__main__":
    unittest.main()
