"""CSV, DIF and SYLK files written from the sample database read back with
independent readers (Python's csv module, pandas, small parsers written here
from the formats' descriptions, gnumeric's ssconvert and LibreOffice) hold
the rows, columns and values of the database."""

import csv
import io
import os
import shutil
import subprocess
import sys
import unittest

import pandas

from lumar_interop import (ORDER_REPORT_KINDS, PLAIN_PICTURES, SAMPLE_DB, cp1252, expected_rows, run,
                           temp_dir)

SQL = "SELECT * FROM order_report"


def parse_dif(data):
    """Rows of a DIF file: header sections, then tuples of typed cells."""
    lines = data.decode("cp1252").split("\r\n")
    assert lines[-1] == "", "the file ends with CR LF"
    it = iter(lines[:-1])
    header = {}
    while True:
        topic = next(it)
        numbers = next(it)
        text = next(it)
        if topic == "DATA":
            break
        header[topic] = (numbers, text)
    rows = []
    while True:
        kind = next(it)
        value = next(it)
        if kind == "-1,0" and value == "EOD":
            break
        if kind == "-1,0" and value == "BOT":
            rows.append([])
        elif kind == "1,0":
            assert value.startswith('"') and value.endswith('"'), value
            rows[-1].append(value[1:-1])
        elif kind.startswith("0,"):
            assert value == "V", value
            rows[-1].append(kind[2:])
        else:
            raise AssertionError(f"unexpected DIF cell {kind!r} {value!r}")
    assert next(it, None) is None, "nothing follows EOD"
    return header, rows


def split_sylk(record):
    """Fields of a SYLK record; ';;' stands for a semicolon."""
    fields, cur, i = [], "", 0
    while i < len(record):
        if record[i] == ";":
            if record[i + 1:i + 2] == ";":
                cur += ";"
                i += 2
                continue
            fields.append(cur)
            cur = ""
        else:
            cur += record[i]
        i += 1
    fields.append(cur)
    return fields


def parse_sylk(data):
    lines = data.decode("cp1252").split("\r\n")
    assert lines[0] == "ID;PVASCIIEXPORT" and lines[-2] == "E" and lines[-1] == ""
    cells = {}
    for line in lines[1:-2]:
        f = split_sylk(line)
        assert f[0] == "C", line
        x = int(f[1][1:])
        y = int(f[2][1:])
        k = f[3]
        assert k.startswith('K"') and k.endswith('"'), line
        cells[(y, x)] = k[2:-1]
    height = max(y for y, _ in cells)
    width = max(x for _, x in cells)
    return [[cells.get((y, x)) for x in range(1, width + 1)] for y in range(1, height + 1)]


def soffice_csv(path, tmp):
    """LibreOffice's reading of a file, saved as CSV (UTF-8). Each run has a
    profile of its own in `tmp`, so that runs of parallel tests do not
    collide."""
    profile = os.path.join(tmp, "profile")
    outdir = os.path.join(tmp, "soffice")
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", outdir, path],
                   check=True, capture_output=True, timeout=300, stdin=subprocess.DEVNULL)
    out = os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + ".csv")
    with open(out, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def ssconvert(path, tmp):
    out = os.path.join(tmp, os.path.basename(path) + ".csv")
    subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", path, out], check=True,
                   capture_output=True, timeout=120)
    with open(out, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


class TextFormats(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.names, cls.rows = expected_rows(SQL, ORDER_REPORT_KINDS)
        assert len(cls.rows) == 3000

    def export(self, tmp, fmt, *extra):
        path = os.path.join(tmp, "orders." + fmt)
        run(["--format", fmt, "-o", path] + PLAIN_PICTURES + list(extra))
        with open(path, "rb") as f:
            return path, f.read()

    def test_csv_reads_back_with_the_csv_module_and_pandas(self):
        with temp_dir() as tmp:
            path, data = self.export(tmp, "csv")
            rows = list(csv.reader(io.StringIO(data.decode("cp1252"), newline="")))
            # The separator stands between fields only: no empty last column.
            self.assertEqual(rows[0], self.names)
            self.assertEqual(rows[1:], self.rows)
            # Texts are quoted, booleans and nulls are not.
            self.assertIn(b',True,null\r\n', data)
            self.assertIn(b'"Gift wrap, card says ""Happy birthday!"""', data)
            frame = pandas.read_csv(path, encoding="cp1252", keep_default_na=False, dtype=str)
            self.assertEqual(list(frame.columns), self.names)
            self.assertEqual(frame.values.tolist(), self.rows)

    def test_csv_of_a_query_with_a_semicolon_separator(self):
        with temp_dir() as tmp:
            path = os.path.join(tmp, "c.csv")
            run(["--query", "SELECT Id, Name, Price FROM products WHERE Id <= 3 ORDER BY Id", "-o", path,
                 "--set", "CSVComma=;"] + PLAIN_PICTURES)
            with open(path, encoding="cp1252", newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
            self.assertEqual(rows, [["Id", "Name", "Price"], ["1", 'Espresso beans "Forte", 1 kg', "24.90"],
                                    ["2", "Filter coffee; mild roast", "12.50"], ["3", "Crème brûlée mix", "6.75"]])

    def test_dif_reads_back_with_our_parser_and_gnumeric(self):
        with temp_dir() as tmp:
            path, data = self.export(tmp, "dif")
            header, rows = parse_dif(data)
            self.assertEqual(header["VECTORS"][0], "0,11")
            self.assertEqual(header["TUPLES"][0], "0,3000")
            self.assertEqual(rows[0], self.names)
            # A null is the null text in a text column and an empty cell in
            # the others.
            text_columns = {1, 2, 6, 10}
            self.assertEqual(rows[1:], [[v if v != "null" or c in text_columns else "" for c, v in enumerate(r)]
                                        for r in self.rows])
            if shutil.which("ssconvert"):
                sheet = ssconvert(path, tmp)
                self.check_sheet(sheet)

    def test_dif_nulls_are_empty_cells_in_libreoffice(self):
        with temp_dir() as tmp:
            path, _ = self.export(tmp, "dif")
            sheet = soffice_csv(path, tmp)
        self.assertEqual(len(sheet), 1 + len(self.rows))
        self.assertEqual(sheet[0], self.names)
        self.assertEqual([r[0] for r in sheet[1:]], [r[0] for r in self.rows])
        for got, want in zip(sheet[1:], self.rows):
            self.assertEqual(len(got), len(self.names))
            # ShippedAt, Discount and Note hold nulls: numeric and date
            # columns show an empty cell, text columns the null text.
            for c in (5, 8):
                if want[c] == "null":
                    self.assertEqual(got[c], "", got)
                else:
                    self.assertNotIn("#", got[c])
            self.assertEqual(got[10], want[10])

    def test_sylk_reads_back_with_our_parser_and_gnumeric(self):
        with temp_dir() as tmp:
            path, data = self.export(tmp, "slk")
            rows = parse_sylk(data)
            self.assertEqual(rows[0], self.names)
            self.assertEqual(rows[1:], self.rows)
            if shutil.which("ssconvert"):
                self.check_sheet(ssconvert(path, tmp))

    def check_sheet(self, sheet):
        """A spreadsheet program's reading: every row, and the text columns
        exactly (numbers and dates it may show in its own way)."""
        self.assertEqual(len(sheet), 1 + len(self.rows))
        self.assertEqual(sheet[0], self.names)
        text_columns = [1, 2, 6, 10]   # Customer, City, Status, Note
        for got, want in zip(sheet[1:], self.rows):
            for c in text_columns:
                # Gnumeric reads DIF and SYLK bytes as ISO-8859-1, which
                # differs from Windows-1252 in 0x80-0x9F (the en dash).
                self.assertEqual(got[c], want[c].encode("cp1252").decode("latin-1"))
            self.assertAlmostEqual(float(got[7]), float(want[7]))   # Amount

    def test_txt_lines_the_columns_up_with_header_and_captions_from_the_command_line(self):
        with temp_dir() as tmp:
            _, data = self.export(tmp, "txt", "--table", "products", "--set", "Header=Our products",
                                  "--set", "Header=(sample data)", "--set", "Captions=Name=Product")
            lines = data.decode("cp1252").split("\r\n")
            self.assertEqual(lines[:3], ["Our products", "(sample data)", ""])
            self.assertTrue(lines[3].split()[:2] == ["Id", "Product"])
            width = len(lines[3])
            data_lines = lines[4:4 + 20]
            self.assertTrue(all(len(l) == width for l in data_lines), "all rows as wide as the captions")
            self.assertIn("Mug \"I ? coffee\"", lines[4 + 16])   # not in Windows-1252
            self.assertEqual(lines[4 + 20:], ["", ""])   # empty line after the data, no footer


if __name__ == "__main__":
    unittest.main(verbosity=2)
