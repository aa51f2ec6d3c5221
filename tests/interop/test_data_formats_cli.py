"""lumar-export writes the sample database's order report as SQL, XML,
LaTeX and DBF, and each file reads back with an independent reader to the
rows the database holds (read with Python's own sqlite3 module)."""

import datetime
import os
import sqlite3
import subprocess
import unicodedata
import unittest
import xml.etree.ElementTree as ET

import dbfread

from lumar_interop import ORDER_REPORT_KINDS, PLAIN_PICTURES, SAMPLE_DB, cp1252, expected_rows, run, temp_dir

QUERY = "SELECT * FROM order_report"

# The LaTeX settings of scripts/demo.
DEMO_LATEX = ["--set", "Options.DocumentParams=a4paper,landscape",
              "--set", "Preambula=\\usepackage[margin=1.5cm]{geometry}",
              "--set", "Preambula=\\setlength{\\tabcolsep}{4pt}", "--set", "Header=\\footnotesize"]


def text(v):
    """A text as the export's code page carries it; None stays None."""
    return None if v is None else cp1252(v)


def source_rows():
    con = sqlite3.connect(f"file:{SAMPLE_DB}?mode=ro", uri=True)
    try:
        return con.execute(QUERY).fetchall()
    finally:
        con.close()


class DataFormatsFromTheCommandLine(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.addCleanup(self._tmp.cleanup)

    def export(self, fmt, *args):
        out = os.path.join(self._tmp.name, "orders." + fmt)
        run(["--quiet", "--format", fmt, "-o", out, *args])
        return out

    def test_sql_script_fills_a_table_with_the_rows(self):
        script = self.export("sql", "--set", "CreateTable=True")
        con = sqlite3.connect(":memory:")
        with open(script, "rb") as f:
            con.executescript(f.read().decode("cp1252"))
        got = con.execute("SELECT * FROM order_report").fetchall()
        want = source_rows()
        self.assertEqual(len(got), len(want))
        for g, w in zip(got, want):
            # Id, names, status, paid flag, note and numbers as stored.
            self.assertEqual([g[i] for i in (0, 1, 2, 6, 7, 8, 9, 10)],
                             [w[0], text(w[1]), text(w[2]), w[6], w[7], w[8], w[9], text(w[10])])
            # Dates, times and time stamps as the database holds them.
            self.assertEqual([g[3], g[4], g[5]], [w[3], w[4], w[5]])

    def test_xml_rows_give_back_the_values(self):
        packet = self.export("xml", *PLAIN_PICTURES)
        lint = subprocess.run(["xmllint", "--noout", packet], capture_output=True)
        self.assertEqual(lint.returncode, 0, lint.stderr.decode())
        names, want = expected_rows(QUERY, ORDER_REPORT_KINDS)
        rows = ET.parse(packet).getroot().findall("./ROWDATA/ROW")
        self.assertEqual([[r.get(n) for n in names] for r in rows], want)

    def test_dbf_reads_back(self):
        table = dbfread.DBF(self.export("dbf"), encoding="cp1252", char_decode_errors="strict")
        self.assertEqual([(f.name, f.type) for f in table.fields][:4],
                         [("ORDERID", "N"), ("CUSTOMER", "C"), ("CITY", "C"), ("ORDERDATE", "D")])
        got = list(table)
        want = source_rows()
        self.assertEqual(len(got), len(want))
        for g, w in zip(got, want):
            self.assertEqual(g["ORDERID"], w[0])
            self.assertEqual(g["CUSTOMER"], text(w[1]))
            self.assertEqual(g["ORDERDATE"], datetime.date.fromisoformat(w[3]))
            self.assertAlmostEqual(g["AMOUNT"], w[7])
            self.assertEqual(g["DISCOUNT"], None if w[8] is None else round(w[8], 4))
            self.assertEqual(g["PAID"], bool(w[9]))

    def test_latex_document_of_the_whole_table_compiles_with_every_row(self):
        # As make demo writes it: landscape pages and a smaller font, so that
        # the eleven columns fit the page.
        tex = self.export("tex", *DEMO_LATEX)
        tmp = os.path.dirname(tex)
        done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
                               "orders.tex"], cwd=tmp, capture_output=True, stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 0, done.stdout.decode("latin-1")[-2000:])
        pdf = subprocess.run(["pdftotext", "-layout", "orders.pdf", "-"], cwd=tmp, capture_output=True, check=True)
        text = unicodedata.normalize("NFC", pdf.stdout.decode())
        self.assertIn("J\u00fcrgen", text)
        # Rows are the lines of more than one word that start with a number
        # (the page numbers stand alone).
        rows = [line.split() for line in text.splitlines()]
        ids = [int(r[0].replace(",", "")) for r in rows if len(r) > 1 and r[0].replace(",", "").isdigit()]
        self.assertEqual(ids, list(range(1, 3001)))


if __name__ == "__main__":
    unittest.main()
