"""Plain text of awkward data keeps one line per row and its columns apart:
fixed-width text (TXT and the clipboard's fixed mode) read back with
pandas' fixed-width reader, CSV with Python's csv module and pandas."""

import csv
import io
import os
import shutil
import tempfile
import unittest

import pandas

from exportfixture import FIELDS, ROWS, export

IDS = [row[0] for row in ROWS]


class TextRows(unittest.TestCase):
    def export(self, fmt, fields, rows, *props):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        out = os.path.join(tmp, "out." + fmt)
        done = export(fmt, out, fields, rows, *props)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        with open(out, "rb") as f:
            return f.read().decode("cp1252")

    def test_txt_keeps_a_value_with_line_breaks_on_its_row(self):
        text = self.export("txt", FIELDS, ROWS)
        lines = text.split("\r\n")
        # Captions, the rows, the empty line before the (empty) footer.
        self.assertEqual(len(lines), 1 + len(ROWS) + 2, lines)
        frame = pandas.read_fwf(io.StringIO("\n".join(lines[:1 + len(ROWS)])), dtype=str,
                                keep_default_na=False, colspecs="infer", infer_nrows=100)
        self.assertEqual(frame["ID"].tolist(), [str(i) for i in IDS])
        self.assertIn("caf\u00e9 line1 line2\tend", lines[3])

    def test_clipboard_fixed_columns_stay_apart_when_values_fill_them(self):
        fields = [("CODE", "string", 6), ("CITY", "string", 8), ("N", "integer", 0)]
        rows = [["ABCDEF", "Zurich", 12345], ["X", "Genevese", 7], ["ab cd", "Oslo", 1]]
        text = self.export("clipboard", fields, rows, "ExportType=etFixed", "Formats.IntegerFormat=0")
        frame = pandas.read_fwf(io.StringIO(text.replace("\r\n", "\n")), dtype=str, colspecs="infer")
        self.assertEqual(list(frame.columns), ["CODE", "CITY", "N"])
        self.assertEqual(frame.values.tolist(), [[str(v) for v in row] for row in rows])

    def test_clipboard_keeps_a_value_with_line_breaks_on_its_row(self):
        for kind in ("etSeparated", "etFixed"):
            with self.subTest(kind):
                text = self.export("clipboard", FIELDS, ROWS, "ExportType=" + kind, "Separator=;")
                self.assertEqual(len(text.split("\r\n")), 1 + len(ROWS) + 1)

    def test_csv_has_the_columns_of_the_table(self):
        text = self.export("csv", FIELDS, ROWS, "CSVComma=,")
        rows = list(csv.reader(io.StringIO(text, newline="")))
        self.assertEqual(rows[0], [f[0] for f in FIELDS])
        self.assertEqual([len(r) for r in rows], [len(FIELDS)] * (1 + len(ROWS)))
        self.assertEqual(rows[3][5], ROWS[2][5])   # line breaks kept inside quotes
        frame = pandas.read_csv(io.StringIO(text, newline=""), dtype=str, keep_default_na=False)
        self.assertEqual(list(frame.columns), [f[0] for f in FIELDS])
        self.assertEqual(frame["ID"].tolist(), [str(i) for i in IDS])

    def test_csv_row_of_one_empty_value_is_not_a_blank_line(self):
        # Readers skip blank lines; a row must not vanish.
        text = self.export("csv", [("NAME", "string", 10)], [["a"], [""], ["b"]], "CSVComma=,")
        self.assertEqual(list(csv.reader(io.StringIO(text, newline=""))), [["NAME"], ["a"], [""], ["b"]])
        frame = pandas.read_csv(io.StringIO(text, newline=""), dtype=str, keep_default_na=False)
        self.assertEqual(frame["NAME"].tolist(), ["a", "", "b"])


if __name__ == "__main__":
    unittest.main()
