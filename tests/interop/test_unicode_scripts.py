"""Names in six scripts (Latin, Cyrillic, Greek, Arabic, CJK, emoji) from a
SQLite database, exported by lumar-export in its default UTF-8 mode to every
format, read back identically by the readers made for each format; the same
table in code page 1252 exports with a warning naming each column that lost
characters."""

import csv
import os
import shutil
import sqlite3
import subprocess
import unicodedata
import unittest
import xml.etree.ElementTree as ET

import dbfread
import openpyxl
import xlrd

from htmlreaders import render
from lumar_interop import TempDirTestCase, run

NAMES = [
    ("Latin", "Zoë Ångström-Nuñez"),
    ("Cyrillic", "Жанна Иванова"),
    ("Greek", "Αθηνά Παπαδοπούλου"),
    ("Arabic", "فاطمة الزهراء"),
    ("CJK", "李小龙 山田太郎 김민준"),
    ("Emoji", "Party 🎉 time 😀"),
]


def display_columns(text):
    """Columns a text takes in a fixed-width view: East Asian wide and
    fullwidth characters two, combining marks none."""
    return sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in "WF" else 1
               for c in text)


def soffice(paths, target, tmp, infilter=None):
    """LibreOffice's reading of files, converted to `target`; one run."""
    outdir = os.path.join(tmp, "soffice")
    told = [f"--infilter={infilter}"] if infilter else []
    subprocess.run(["soffice", f"-env:UserInstallation=file://{os.path.join(tmp, 'profile')}", "--headless"] + told +
                   ["--convert-to", target, "--outdir", outdir] + paths,
                   check=True, capture_output=True, timeout=300, stdin=subprocess.DEVNULL)
    return outdir


class SixScripts(TempDirTestCase):
    def setUp(self):
        super().setUp()
        self.db = self.path("people.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE people (Id INTEGER, Script TEXT, Name TEXT)")
        con.executemany("INSERT INTO people VALUES (?, ?, ?)",
                        [(i + 1, s, n) for i, (s, n) in enumerate(NAMES)])
        con.commit()
        con.close()

    def export(self, ext, *extra):
        out = self.path("people." + ext)
        p = run(["--db", self.db, "--table", "people", "-o", out] + list(extra), codepage=None)
        self.assertEqual(p.stderr, b"", "UTF-8 mode replaces nothing, so it warns about nothing")
        return out

    def names_in(self, rows):
        """The Name column of rows whose first cells are Id and Script."""
        return [(r[1], r[2]) for r in rows]

    def test_byte_formats_are_utf8(self):
        with open(self.export("csv"), encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["Id", "Script", "Name"])
        self.assertEqual(self.names_in(rows[1:]), NAMES)

        with open(self.export("csv", "--set", "ByteOrderMark=true"), "rb") as f:
            self.assertTrue(f.read().startswith(b"\xef\xbb\xbf"), "a byte-order mark on request")

        # Fixed-width text lines its columns up in display columns.
        with open(self.export("txt"), encoding="utf-8", newline="") as f:
            lines = [l for l in f.read().split("\r\n") if l.strip()]
        data = [l for l in lines if any(n in l for _, n in NAMES)]
        self.assertEqual(len(data), len(NAMES))
        for (_, name), line in zip(NAMES, data):
            self.assertIn(name, line)
        starts = {display_columns(l[:l.index(n)]) for (_, n), l in zip(NAMES, data)}
        self.assertEqual(len(starts), 1, "every name starts in the same column: " + "\n".join(data))

        con = sqlite3.connect(":memory:")
        with open(self.export("sql", "--set", "TableName=people", "--set", "CreateTable=true"),
                  encoding="utf-8") as f:
            con.executescript(f.read())
        self.assertEqual(con.execute("SELECT Script, Name FROM people ORDER BY Id").fetchall(), NAMES)

    def test_xml_declares_utf8_and_parses(self):
        path = self.export("xml")
        subprocess.run(["xmllint", "--noout", path], check=True, capture_output=True)
        rows = ET.parse(path).getroot().iter("ROW")
        self.assertEqual([(r.get("Script"), r.get("Name")) for r in rows], NAMES)

    def test_workbooks_hold_the_characters(self):
        sheet = xlrd.open_workbook(self.export("xls")).sheet_by_index(0)
        self.assertEqual([tuple(sheet.row_values(r)[1:3]) for r in range(1, sheet.nrows)], NAMES)
        book = openpyxl.load_workbook(self.export("xlsx"))
        rows = list(book.active.iter_rows(min_row=2, values_only=True))
        self.assertEqual([tuple(r[1:3]) for r in rows], NAMES)

    def test_dbf_in_utf8(self):
        # dBASE has no language-driver mark for UTF-8: readers are told.
        table = dbfread.DBF(self.export("dbf"), encoding="utf-8")
        self.assertEqual([(r["SCRIPT"], r["NAME"]) for r in table], NAMES)

    def test_latex_declares_utf8(self):
        with open(self.export("tex"), encoding="utf-8") as f:
            tex = f.read()
        self.assertIn("\\usepackage[utf8]{inputenc}", tex)
        for _, name in NAMES:
            self.assertIn(name, tex)

    @unittest.skipUnless(shutil.which("pdflatex") and shutil.which("pdftotext"), "needs pdflatex and poppler")
    def test_latex_in_utf8_compiles_for_the_scripts_its_fonts_cover(self):
        con = sqlite3.connect(self.db)
        con.execute("DELETE FROM people WHERE Script <> 'Latin'")
        con.commit()
        con.close()
        tex = self.export("tex")
        subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-output-directory", self.tmp,
                        tex], check=True, capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
        text = subprocess.run(["pdftotext", self.path("people.pdf"), "-"], check=True,
                              capture_output=True).stdout.decode("utf-8")
        self.assertIn(NAMES[0][1], unicodedata.normalize("NFC", text))

    def test_html_declares_utf8_in_a_browser(self):
        page = render({"people": self.export("html")})["people"]
        self.assertEqual(page["charset"], "UTF-8")
        self.assertEqual([tuple(r[1:3]) for r in page["texts"][1:]], NAMES)

    @unittest.skipUnless(shutil.which("soffice"), "needs LibreOffice")
    def test_rtf_dif_and_sylk_in_libreoffice(self):
        paths = [self.export(ext) for ext in ("dif", "slk")]
        # Both convert to people.csv: one at a time so neither overwrites the
        # other. DIF has no place to name its encoding: its reader is told.
        for ext, path, told in zip(("dif", "slk"), paths, ("DIF:UTF8", None)):
            with self.subTest(ext=ext):
                outdir = soffice([path], "csv:Text - txt - csv (StarCalc):44,34,76", os.path.join(self.tmp, ext),
                                 told)
                with open(os.path.join(outdir, "people.csv"), encoding="utf-8", newline="") as f:
                    rows = list(csv.reader(f))
                self.assertEqual(self.names_in(rows[1:]), NAMES)
        outdir = soffice([self.export("rtf")], "txt:Text (encoded):UTF8", os.path.join(self.tmp, "rtf"))
        with open(os.path.join(outdir, "people.txt"), encoding="utf-8-sig") as f:
            text = f.read()
        for _, name in NAMES:
            self.assertIn(name, text)

    def test_a_classic_code_page_warns_per_column(self):
        con = sqlite3.connect(self.db)
        con.execute('ALTER TABLE people RENAME COLUMN Script TO "Schrift ✍"')
        con.execute("UPDATE people SET \"Schrift ✍\" = \"Schrift ✍\" || ' ✓'")
        con.commit()
        con.close()
        out = self.path("people.csv")
        p = run(["--db", self.db, "--table", "people", "-o", out, "--codepage", "1252"])
        self.assertEqual(p.returncode, 0)
        lost = sum(1 for _, n in NAMES for c in n if c.encode("cp1252", errors="replace") == b"?")
        self.assertEqual(p.stderr.decode("utf-8").splitlines(), [
            "lumar-export: warning: the name of column \"Schrift ?\": 1 character not in code page 1252 written "
            "as '?' (--codepage 65001 keeps every character)",
            "lumar-export: warning: column \"Schrift ?\": 6 characters not in code page 1252 written as '?' "
            "(--codepage 65001 keeps every character)",
            f"lumar-export: warning: column \"Name\": {lost} characters not in code page 1252 written as '?' "
            "(--codepage 65001 keeps every character)",
        ])
        with open(out, encoding="cp1252", newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[1][2], NAMES[0][1], "what the code page holds is kept")


if __name__ == "__main__":
    unittest.main()
