"""Cells that try to break out of their place in the file, or that a
format cannot hold: text in a column SQLite declares BOOLEAN, read back
with Python's csv reader; the non-characters U+FFFE and U+FFFF, which a
workbook holds in its own escape (openpyxl reads them back) and an XML data
packet cannot hold at all; bytes that are no UTF-8, which become U+FFFD
and are reported as such; NUL characters and CSV separators that readers
take for something else, refused with a message."""

import csv
import os
import sqlite3
import subprocess
import unittest
import zipfile

import openpyxl
from openpyxl.utils.escape import unescape

from lumar_interop import TempDirTestCase, run

LIVE = '=HYPERLINK("http://example.com","click")'


class BooleanColumnsHoldingText(TempDirTestCase):
    VALUES = [1, 0, None, "x\n" + LIVE, "a,b", '"quoted"', "=1+2"]

    def setUp(self):
        super().setUp()
        self.db = self.path("flags.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE t (Id INTEGER, Flag BOOLEAN)")
        con.executemany("INSERT INTO t VALUES (?, ?)", list(enumerate(self.VALUES)))
        con.commit()
        con.close()

    def test_text_is_quoted_and_escaped_like_any_text(self):
        for escape in ["false", "true"]:
            for plain in [[], ["--plain"]]:
                with self.subTest(EscapeFormulas=escape, plain=plain):
                    out = self.path("flags.csv")
                    run(["--codepage", "65001", "--db", self.db, "--table", "t", "-o", out, *plain,
                         "--set", "EscapeFormulas=" + escape])
                    with open(out, encoding="utf-8", newline="") as f:
                        rows = list(csv.reader(f))
                    self.assertEqual(len(rows), 1 + len(self.VALUES), rows)
                    self.assertTrue(all(len(r) == 2 for r in rows), rows)
                    flags = [r[1] for r in rows[1:]]
                    texts = [v for v in self.VALUES[3:]]
                    if escape == "true":
                        texts = ["'" + v if v.startswith("=") else v for v in texts]
                    self.assertEqual(flags[3:], texts)
                    # The Boolean's own texts stay as they were.
                    if plain:
                        self.assertEqual(flags[:3], ["true", "false", ""])
                    else:
                        self.assertEqual(flags[:2], ["True", "False"])
                    # No line of the file starts a live formula.
                    with open(out, encoding="utf-8", newline="") as f:
                        for line in f.read().split("\r\n"):
                            self.assertFalse(line.startswith("="), line)


class NonCharacters(TempDirTestCase):
    TEXTS = ["a\ufffeb", "\uffff", "plain"]

    def setUp(self):
        super().setUp()
        self.db = self.path("odd.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE t (Id INTEGER, Note TEXT)")
        con.executemany("INSERT INTO t VALUES (?, ?)", list(enumerate(self.TEXTS)))
        con.commit()
        con.close()

    def test_a_workbook_holds_them_in_its_escape(self):
        out = self.path("odd.xlsx")
        run(["--codepage", "65001", "--db", self.db, "--table", "t", "-o", out])
        with zipfile.ZipFile(out) as z:
            for name in z.namelist():
                if name.endswith(".xml"):
                    p = subprocess.run(["xmllint", "--noout", "-"], input=z.read(name), capture_output=True,
                                       timeout=60)
                    self.assertEqual(p.returncode, 0, (name, p.stderr))
        # openpyxl leaves the escapes of inline strings as they stand; its own
        # unescape reads them as a workbook program does.
        sheet = openpyxl.load_workbook(out).active
        self.assertEqual([unescape(sheet.cell(row=r, column=2).value) for r in range(2, 5)], self.TEXTS)

    def test_an_xml_packet_refuses_them_naming_the_column(self):
        out = self.path("odd.xml")
        p = run(["--codepage", "65001", "--db", self.db, "--table", "t", "-o", out], check=False)
        err = p.stderr.decode()
        self.assertEqual(p.returncode, 1, err)
        self.assertIn("Column Note holds U+FFFE", err)
        self.assertFalse(os.path.exists(out))


class InvalidUtf8(TempDirTestCase):
    def test_the_warning_says_what_was_written(self):
        db = self.path("bytes.db")
        con = sqlite3.connect(db)
        con.execute("CREATE TABLE t (Note TEXT)")
        con.execute("INSERT INTO t VALUES (CAST(x'41FF42C3' AS TEXT))")
        con.commit()
        con.close()
        out = self.path("bytes.csv")
        p = run(["--codepage", "65001", "--db", db, "--table", "t", "-o", out])
        with open(out, encoding="utf-8", newline="") as f:
            self.assertEqual(list(csv.reader(f))[1], ["A\ufffdB\ufffd"])
        self.assertEqual(p.stderr.decode(), 'lumar-export: warning: column "Note": 2 byte sequences that are not '
                                            'valid UTF-8 written as U+FFFD, the replacement character\n')


class RefusedBeforeTheyBreakAFile(TempDirTestCase):
    def setUp(self):
        super().setUp()
        self.db = self.path("nul.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE t (Id INTEGER, Note TEXT)")
        con.execute("INSERT INTO t VALUES (1, 'fine')")
        con.execute("INSERT INTO t VALUES (2, 'a' || char(0) || 'b')")
        con.commit()
        con.close()

    def refused(self, args, expected, out):
        p = run(["--db", self.db, "--table", "t", "-o", out, *args], check=False)
        err = p.stderr.decode()
        self.assertEqual(p.returncode, 1, err)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertIn(expected, err)
        self.assertFalse(os.path.exists(out))

    def test_a_nul_in_a_cell_names_column_and_row(self):
        for fmt, name in [("csv", "CSV"), ("txt", "text"), ("dif", "DIF"), ("slk", "SYLK"), ("html", "HTML")]:
            with self.subTest(format=fmt):
                self.refused([], f"Column Note holds a NUL character in row 2, which {name} readers cannot take",
                             self.path("out." + fmt))

    def test_a_separator_readers_take_for_something_else(self):
        con = sqlite3.connect(self.db)
        con.execute("DELETE FROM t WHERE Id = 2")
        con.commit()
        con.close()
        for sep in ['"', "\n", "\r"]:
            with self.subTest(separator=sep):
                self.refused(["--set", "CSVComma=" + sep], "cannot separate values", self.path("out.csv"))
        cfg = self.path("empty-comma.cfg")
        with open(cfg, "w", newline="") as f:
            f.write("[GENERAL]\r\nExportType=7\r\n[CSV]\r\nComma=\r\n")
        self.refused(["--options", cfg], "cannot separate values", self.path("out.csv"))


if __name__ == "__main__":
    unittest.main()
