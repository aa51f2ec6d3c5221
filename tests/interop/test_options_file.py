"""lumar-export --options: an options file of the export dialog, one for
each type that writes a file, exports the sample customers with the file's
fields, captions and type options, and the result opens in the reader made
for it. (The dialog's Start copies the same settings into the same
component; the desktop tests compare its bytes with these runs.)"""

import csv
import os
import sqlite3
import subprocess
import unittest
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

import dbfread
import xlrd

from lumar_interop import SAMPLE_DB, TempDirTestCase, run

# The export types, by the ordinal the options file stores.
XLS, WORD, RTF, HTML, XML, DBF, TXT, CSV, DIF, SYLK, LATEX, SQL = range(12)
SOURCE = ["--db", SAMPLE_DB, "--query", "SELECT Id, Name, City, Vip FROM customers WHERE Id <= 20 ORDER BY Id"]


def options_file(path, export_type, extra=""):
    """An options file as the dialog writes it: the type, two fields in the
    order Name, Id, a caption for Name, and the sections in `extra`."""
    text = (f"[GENERAL]\r\nExportType={export_type}\r\nFileName=ignored.out\r\nShowFile=1\r\n"
            "GoToFirstRecord=1\r\nAllowCaptions=1\r\n"
            "[FIELDS]\r\nfield0=Name\r\nfield1=Id\r\n"
            "[CAPTIONS]\r\nName=Customer\r\nId=Id\r\n" + extra)
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write(text)


def read_text(path):
    with open(path, encoding="cp1252") as f:
        return f.read()


class Title(HTMLParser):
    """The text of a page's title element."""

    def __init__(self):
        super().__init__()
        self.inside, self.title = False, ""

    def handle_starttag(self, tag, attrs):
        self.inside = tag == "title"

    def handle_endtag(self, tag):
        self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.title += data


def customers():
    con = sqlite3.connect(f"file:{SAMPLE_DB}?mode=ro", uri=True)
    try:
        return con.execute("SELECT Name, Id FROM customers WHERE Id <= 20 ORDER BY Id").fetchall()
    finally:
        con.close()


class OptionsFileExports(TempDirTestCase):
    def export(self, export_type, extension, extra=""):
        cfg = self.path("export.cfg")
        options_file(cfg, export_type, extra)
        out = self.path("customers." + extension)
        run(["--quiet", *SOURCE, "--options", cfg, "-o", out])
        return out

    def test_excel_reads_back_with_the_files_captions_and_field_order(self):
        book = xlrd.open_workbook(self.export(XLS, "xls", "[XLS]\r\nSheetTitle=Customers\r\n"))
        sheet = book.sheet_by_index(0)
        self.assertEqual(sheet.name, "Customers")
        self.assertEqual(sheet.row_values(0), ["Customer", "Id"])
        self.assertEqual([(r[0], int(r[1])) for r in (sheet.row_values(i) for i in range(1, sheet.nrows))],
                         customers())

    def test_csv_takes_the_files_separator(self):
        with open(self.export(CSV, "csv", "[CSV]\r\nQuoteStrings=0\r\nComma=;\r\n"), encoding="cp1252") as f:
            rows = list(csv.reader(f, delimiter=";"))
        self.assertEqual(rows[0], ["Customer", "Id"])
        self.assertEqual(len(rows), 21)

    def test_sql_script_runs_in_sqlite(self):
        script = self.export(SQL, "sql", "[SQL]\r\nTableName=\r\nCreateTable=1\r\n")
        con = sqlite3.connect(":memory:")
        with open(script, encoding="cp1252") as f:
            con.executescript(f.read())
        # No table name in the file: the output's base name, upper case.
        self.assertEqual(con.execute("SELECT * FROM CUSTOMERS").fetchall(), customers())

    def test_html_xml_and_dbf_open_in_their_readers(self):
        title = Title()
        title.feed(read_text(self.export(HTML, "html", "[HTML]\r\nTitle=Customers\r\n")))
        self.assertEqual(title.title, "Customers")
        packet = self.export(XML, "xml")
        lint = subprocess.run(["xmllint", "--noout", packet], capture_output=True)
        self.assertEqual(lint.returncode, 0, lint.stderr.decode())
        self.assertEqual(len(ET.parse(packet).getroot().findall("./ROWDATA/ROW")), 20)
        table = dbfread.DBF(self.export(DBF, "dbf"), encoding="cp1252")
        self.assertEqual([f.name for f in table.fields], ["CUSTOMER", "ID"])
        self.assertEqual(len(list(table)), 20)

    def test_word_rtf_text_dif_sylk_and_latex_open(self):
        for export_type, extension in ((WORD, "doc"), (RTF, "rtf")):
            text = subprocess.run(["unrtf", "--text", self.export(export_type, extension)],
                                  capture_output=True, check=True).stdout.decode("utf-8", "replace")
            self.assertIn("Customer", text)
        text = read_text(self.export(TXT, "txt", "[TXT]\r\nSpacing=4\r\n"))
        lines = [line for line in text.splitlines() if line.strip()]
        self.assertEqual(len(lines), 21, text)
        self.assertIn("    Id", lines[0])
        for export_type, extension in ((DIF, "dif"), (SYLK, "slk")):
            source = self.export(export_type, extension)
            converted = self.path(extension + ".csv")
            subprocess.run(["ssconvert", source, converted], capture_output=True, check=True)
            with open(converted, encoding="utf-8") as f:
                rows = list(csv.reader(f))
            self.assertEqual(rows[0], ["Customer", "Id"], extension)
            self.assertEqual(len(rows), 21, extension)
        tex = self.export(LATEX, "tex")
        done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
                               os.path.basename(tex)], cwd=self.tmp, capture_output=True, stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 0, done.stdout.decode("latin-1")[-2000:])


class BadOptionsFiles(TempDirTestCase):
    def test_a_type_out_of_range_fails_in_one_line(self):
        cfg = self.path("bad.cfg")
        options_file(cfg, 12 + 7)
        out = self.path("out.csv")
        p = run(["--quiet", *SOURCE, "--options", cfg, "-o", out], check=False)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stderr.decode().count("\n"), 1, p.stderr)
        self.assertFalse(os.path.exists(out))

    def test_a_style_sheet_path_from_the_file_does_not_choose_where_to_write(self):
        cfg = self.path("css.cfg")
        options_file(cfg, HTML, "[HTML]\r\nCSS=1\r\nCSSFile=../escape.css\r\n")
        os.mkdir(self.path("out"))
        p = run(["--quiet", *SOURCE, "--options", cfg, "-o", self.path("out/page.html")], check=False)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertIn("style sheet", p.stderr.decode())
        self.assertFalse(os.path.exists(self.path("escape.css")))
        # A plain name is written beside the output.
        options_file(cfg, HTML, "[HTML]\r\nCSS=1\r\nCSSFile=look.css\r\n")
        run(["--quiet", *SOURCE, "--options", cfg, "-o", self.path("out/page.html")])
        self.assertTrue(os.path.exists(self.path("out/look.css")))
        self.assertIn('href="look.css"', read_text(self.path("out/page.html")))


if __name__ == "__main__":
    unittest.main()
