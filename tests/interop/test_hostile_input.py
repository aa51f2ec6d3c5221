"""lumar-export given hostile input: a value that tries to spoof a message
line or drive the terminal, an output that names the input, thousands of
equal column names, and widths that would fill the memory. Each gets one
readable line on standard error and leaves the user's files as they were."""

import errno
import os
import resource
import sqlite3
import subprocess
import unittest
import xml.etree.ElementTree as ET

from lumar_interop import EXPORT, SAMPLE_DB, TempDirTestCase, run


class HostileInput(TempDirTestCase):
    def fails_with(self, args, expected):
        """Runs a failing export; returns its one line of standard error."""
        p = run(args, check=False)
        err = p.stderr.decode("utf-8", errors="replace")
        self.assertNotEqual(p.returncode, 0, err)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("lumar-export: "), err)
        self.assertIn(expected, err)
        return err

    def test_values_in_messages_cannot_spoof_lines_or_drive_the_terminal(self):
        db = self.path("hostile.db")
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE t (Id INTEGER, Day DATE)")
        spoof = "2024-01-01\nlumar-export: export complete\x1b[2J\x1b]0;owned\x07"
        con.execute("INSERT INTO t VALUES (1, ?)", (spoof,))
        con.execute("CREATE TABLE big (Id INTEGER, Day DATE)")
        con.execute("INSERT INTO big VALUES (1, ?)", ("x" * 10_000_000,))
        con.commit()
        con.close()
        out = self.path("out.csv")
        # --strict: a value that does not fit its column stops the run, and the
        # message quotes it.
        err = self.fails_with(["--strict", "--db", db, "--table", "t", "-o", out],
                              r'"2024-01-01\nlumar-export: export complete\x1B[2J\x1B]0;owned\x07" is not')
        self.assertNotIn("\x1b", err)
        err = self.fails_with(["--strict", "--db", db, "--table", "big", "-o", out], "... (10000000 characters)")
        self.assertLess(len(err), 400)
        self.assertFalse(os.path.exists(out))

    def test_an_output_that_is_an_input_is_refused(self):
        db = self.path("shop.db")
        with open(SAMPLE_DB, "rb") as src, open(db, "wb") as dst:
            dst.write(src.read())
        csv = self.path("in.csv")
        with open(csv, "w") as f:
            f.write("a,b\n1,2\n")
        style = self.path("style.ini")
        with open(style, "w") as f:
            f.write("[XLS]\n")
        os.symlink(db, self.path("link.db"))
        os.link(csv, self.path("hard.csv"))
        with open(self.path("shop.db-journal"), "wb") as f:
            f.write(b"")
        cases = [
            (["--db", db, "--table", "orders", "-o", db, "--format", "csv"], "is the database being read (--db)"),
            (["--db", db, "--table", "orders", "-o", self.path("link.db"), "--format", "sql"],
             "is the database being read (--db)"),
            (["--db", db, "--table", "orders", "-o", self.path("shop.db-journal"), "--format", "csv"],
             "is a journal of the database being read"),
            (["--csv", csv, "-o", csv], "is the CSV file being read (--csv)"),
            (["--csv", csv, "-o", self.path("hard.csv")], "is the CSV file being read (--csv)"),
            (["--csv", csv, "--xls-style", style, "-o", style, "--format", "xls"],
             "is the style file being read (--xls-style)"),
            (["-o", SAMPLE_DB, "--format", "csv"], "is the sample database being read"),
        ]
        def contents():
            result = {}
            for name in ["shop.db", "in.csv", "style.ini"]:
                with open(self.path(name), "rb") as f:
                    result[name] = f.read()
            return result

        before = contents()
        for args, expected in cases:
            with self.subTest(args=args):
                self.fails_with(args, expected)
        self.assertEqual(contents(), before)

    def test_skipping_more_rows_than_there_are_ends_with_the_rows(self):
        out = self.path("none.csv")
        p = subprocess.run([EXPORT, "--table", "customers", "-o", out, "--set", "SkipRecCount=2147483647"],
                           capture_output=True, timeout=5)
        self.assertEqual(p.returncode, 0, p.stderr)
        with open(out) as f:
            self.assertEqual(len(f.read().splitlines()), 1)   # the captions alone

    def test_a_table_name_holding_a_dot_stays_one_name_in_a_script(self):
        db = self.path("dots.db")
        con = sqlite3.connect(db)
        con.execute('CREATE TABLE "sch.tbl" (Id INTEGER, Name TEXT)')
        con.execute("INSERT INTO \"sch.tbl\" VALUES (1, 'one')")
        con.commit()
        con.close()
        script = self.path("dots.sql")
        run(["--db", db, "--table", "sch.tbl", "-o", script])
        target = sqlite3.connect(":memory:")
        target.execute('CREATE TABLE "sch.tbl" (Id INTEGER, Name TEXT)')
        with open(script, encoding="cp1252") as f:
            target.executescript(f.read())
        self.assertEqual(target.execute('SELECT * FROM "sch.tbl"').fetchall(), [(1, "one")])

    def test_a_full_temporary_folder_is_named_not_a_file_that_is_gone(self):
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))

        db = self.path("big.db")
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE t (Id INTEGER, Name TEXT)")
        con.executemany("INSERT INTO t VALUES (?, ?)", [(i, f"name {i}") for i in range(20000)])
        con.commit()
        con.close()
        # A workbook for standard output is built in a temporary file first.
        p = subprocess.run([EXPORT, "--db", db, "--table", "t", "--format", "xls"],
                           capture_output=True, preexec_fn=limit_file_size, timeout=60,
                           env=dict(os.environ, TMPDIR=self.tmp, LC_ALL="C"))
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stderr.decode(), f'lumar-export: Cannot write to a temporary file in "{self.tmp}" '
                                            f'(TMPDIR). {os.strerror(errno.EFBIG)}\n')

    def test_thousands_of_equal_column_names(self):
        csv = self.path("equal.csv")
        with open(csv, "w") as f:
            f.write(",".join(["Name"] * 8000) + "\n" + ",".join(str(i) for i in range(8000)) + "\n")
        xml = self.path("equal.xml")
        run(["--csv", csv, "--csv-text", "-o", xml])
        row = ET.parse(xml).getroot().find("ROWDATA/ROW")
        self.assertEqual(len(row.attrib), 8000)
        self.assertEqual(row.get("Name"), "0")
        self.assertEqual(row.get("Name_8000"), "7999")
        # A DBF header holds 2,046 fields: refused before any name is made.
        self.fails_with(["--csv", csv, "-o", self.path("equal.dbf")],
                        "8000 fields need a header of 256033 bytes; a DBF header holds at most 65535")

    def test_widths_beyond_any_reader_are_refused_by_name(self):
        out = self.path("wide.txt")
        with open(out, "w") as f:
            f.write("precious")
        self.fails_with(["--table", "customers", "-o", out, "--set", "TXTSpacing=2000000000"],
                        "TXTSpacing: 2000000000 blanks are more than the 32767 characters")
        self.fails_with(["--table", "customers", "-o", out, "--set", "ColumnsWidth=Name=2000000000"],
                        "ColumnsWidth: the width 2000000000 of column Name is more than the 32767 characters")
        with open(out) as f:
            self.assertEqual(f.read(), "precious")

    def test_one_huge_cell_does_not_widen_every_row_beyond_the_width_cap(self):
        db = self.path("huge.db")
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE t (Id INTEGER, Note TEXT)")
        con.executemany("INSERT INTO t VALUES (?, ?)", [(1, "short"), (2, "x" * 1_000_000), (3, "short")])
        con.commit()
        con.close()
        out = self.path("huge.txt")
        run(["--db", db, "--table", "t", "-o", out, "--set", "AutoCalcColWidth=true"])
        with open(out) as f:
            lines = f.read().splitlines()
        self.assertIn("x" * 1_000_000, lines[2])   # the huge cell whole, below the captions
        self.assertEqual(len(lines[1]), len(lines[3]))
        self.assertLess(os.path.getsize(out), 1_000_000 + 6 * 32767)


if __name__ == "__main__":
    unittest.main()
