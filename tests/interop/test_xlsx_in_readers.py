"""Office Open XML workbooks of lumar-export read back by openpyxl,
LibreOffice and gnumeric: typed cells compared with what Python's sqlite3
module reads from the same database (numbers, dates with their number
formats, times, Booleans, texts); the cell formats of a style file (fonts,
fills, borders, alignment, alternating row styles), the frozen caption row
and the filter; aggregate formulas that LibreOffice computes afresh to
SQLite's own sums; a sheet of 1,048,576 rows, the most a worksheet holds,
read in openpyxl's read-only mode, and one row more refused; and bad input
that fails and keeps the existing file."""

import csv
import datetime
import os
import re
import shutil
import subprocess
import unittest
import zipfile

import openpyxl

from lumar_interop import PLAIN_PICTURES, SAMPLE_DB, cp1252, database_rows, run, temp_dir
from test_xls_in_readers import read_csv, soffice

SOURCE = os.environ.get("LUMAR_SOURCE", ".")
STYLE = os.path.join(SOURCE, "examples", "orders-style.ini")
ROWS_SQL = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) SELECT i, i * 0.5 AS half FROM n"


def without_cached_values(src, dst):
    """A copy of workbook `src` whose formula cells lose the values we
    stored with them, so that a reader shows only what it computes."""
    with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            data = zin.read(item.filename)
            if item.filename == "xl/worksheets/sheet1.xml":
                data, n = re.subn(rb"(</f>)<v>[^<]*</v>", rb"\1", data)
                assert n > 0, "no formula with a value"
                data = data.replace(b' t="e"><f>', b"><f>")
            zout.writestr(item, data)


class XlsxInReaders(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = temp_dir()
        cls.tmp = cls._tmp.name
        run(["-o", cls.path("orders.xlsx"), "--set", "Formats.NullString="])
        # The format by name, whatever the file is called.
        run(["--format", "xlsx", "-o", cls.path("styled.out"), "--xls-style", STYLE, "--set", "Formats.NullString=",
             "--set", "FreezeCaptions=True", "--set", "AutoFilter=True"] + PLAIN_PICTURES)
        os.rename(cls.path("styled.out"), cls.path("styled.xlsx"))
        cls.names, cls.rows = database_rows("SELECT * FROM order_report")

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.tmp, name)

    def test_typed_cells_hold_the_database_values(self):
        book = openpyxl.load_workbook(self.path("orders.xlsx"))
        sheet = book.active
        self.assertEqual(book.sheetnames, ["Sheet 1"])
        self.assertEqual([c.value for c in sheet[1]], self.names)
        self.assertEqual(sheet.max_row, 1 + len(self.rows))
        dates = {"OrderDate": "m/d/yyyy", "OrderTime": "h:mm AM/PM", "ShippedAt": "m/d/yyyy h:mm AM/PM"}
        for r, db_row in enumerate(self.rows, start=2):
            for c, (name, v) in enumerate(zip(self.names, db_row), start=1):
                cell = sheet.cell(r, c)
                with self.subTest(row=r, column=name):
                    if v is None:
                        self.assertIsNone(cell.value)
                    elif name in dates:
                        self.assertTrue(cell.is_date)
                        self.assertEqual(cell.number_format, dates[name])
                        if name == "OrderTime":
                            self.assertEqual(cell.value, datetime.time.fromisoformat(v))
                        else:
                            self.assertEqual(cell.value, datetime.datetime.fromisoformat(v))
                    elif name == "Paid":
                        self.assertIs(cell.value, bool(v))
                    elif isinstance(v, (int, float)):
                        self.assertEqual((cell.data_type, cell.value), ("n", v))
                    else:
                        self.assertEqual((cell.data_type, cell.value), ("s", cp1252(v)))

    def test_a_style_file_formats_the_sheet(self):
        book = openpyxl.load_workbook(self.path("styled.xlsx"))
        sheet = book.active
        self.assertEqual(book.sheetnames, ["Order report"])
        caption = sheet.cell(1, 1)
        self.assertTrue(caption.font.b)
        self.assertEqual(caption.font.color.rgb, "FFFFFFFF")
        self.assertEqual((caption.fill.patternType, caption.fill.fgColor.rgb), ("solid", "FF000080"))
        self.assertEqual(caption.alignment.horizontal, "center")
        self.assertEqual(caption.border.bottom.style, "medium")
        # Row styles alternate: plain, light turquoise, plain ...
        fills = [(sheet.cell(r, 2).fill.patternType, sheet.cell(r, 2).fill.fgColor.rgb) for r in range(2, 6)]
        self.assertEqual(fills, [(None, "00000000"), ("solid", "FFCCFFFF")] * 2)
        # SUM of Amount, AVERAGE of Discount, MAX of ShippedAt over the data rows.
        last, agg = len(self.rows) + 1, len(self.rows) + 2
        self.assertEqual(sheet.cell(agg, 8).value, f"=SUM(H2:H{last})")
        self.assertEqual(sheet.cell(agg, 9).value, f"=AVERAGE(I2:I{last})")
        self.assertEqual(sheet.cell(agg, 6).value, f"=MAX(F2:F{last})")
        self.assertTrue(sheet.cell(agg, 8).font.b)
        self.assertEqual(sheet.cell(agg, 8).border.top.style, "double")
        self.assertEqual(sheet.freeze_panes, "A2")
        self.assertEqual(sheet.auto_filter.ref, f"A1:K{last}")
        self.assertEqual(sheet.oddHeader.center.text, "Orders of the sample database")
        self.assertEqual(sheet.oddFooter.center.text, "Page &P of &N")
        # The values stored with the formulas are the database's.
        cached = openpyxl.load_workbook(self.path("styled.xlsx"), data_only=True).active
        _, [(total, average)] = database_rows("SELECT sum(Amount), avg(Discount) FROM order_report")
        self.assertAlmostEqual(cached.cell(agg, 8).value, total, places=6)
        self.assertAlmostEqual(cached.cell(agg, 9).value, average, places=9)

    def test_libreoffice_computes_the_aggregates_and_gnumeric_reads_the_cells(self):
        fresh = self.path("fresh.xlsx")
        without_cached_values(self.path("styled.xlsx"), fresh)
        [converted] = soffice(self.tmp, "csv:Text - txt - csv (StarCalc):44,34,76", fresh)
        rows = read_csv(converted)
        agg = len(self.rows) + 1
        _, [(total, average, latest)] = database_rows(
            "SELECT sum(Amount), avg(Discount), max(ShippedAt) FROM order_report")
        self.assertAlmostEqual(float(rows[agg][7]), total, places=2)
        self.assertAlmostEqual(float(rows[agg][8]), average, places=2)
        self.assertEqual(rows[agg][5], latest)
        self.assertEqual([r[0] for r in rows[1:agg]], [str(r[0]) for r in self.rows])

        if not shutil.which("ssconvert"):
            self.skipTest("no ssconvert")
        out = self.path("gnumeric.csv")
        subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", self.path("orders.xlsx"), out],
                       check=True, capture_output=True, timeout=120, env=dict(os.environ, LC_ALL="C"))
        with open(out, encoding="utf-8", newline="") as f:
            cells = list(csv.reader(f))
        self.assertEqual(cells[0], self.names)
        self.assertEqual(len(cells), 1 + len(self.rows))
        for shown, db_row in zip(cells[1:], self.rows):
            self.assertEqual(shown[1], cp1252(db_row[1]))
            self.assertEqual(shown[9], "TRUE" if db_row[9] else "FALSE")

    def test_a_sheet_of_1048576_rows_and_one_row_more(self):
        out = self.path("rows.xlsx")
        run(["--db", SAMPLE_DB, "--query", ROWS_SQL.format(1048575), "-o", out])
        book = openpyxl.load_workbook(out, read_only=True)
        count, last = 0, None
        for row in book.active.iter_rows(values_only=True):
            count += 1
            last = row
        book.close()
        self.assertEqual((count, last), (1048576, (1048575, 524287.5)))

        with open(out, "wb") as f:
            f.write(b"previous")
        p = run(["--db", SAMPLE_DB, "--query", ROWS_SQL.format(1048576), "-o", out], check=False)
        self.assertNotEqual(p.returncode, 0)
        self.assertIn("The export needs more than 1048576 worksheet rows", p.stderr.decode())
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"previous")

    def test_bad_input_fails_and_keeps_the_file(self):
        out = self.path("keep.xlsx")
        long_text = self.path("long.csv")
        with open(long_text, "w", encoding="utf-8") as f:
            f.write("Id,Text\n1,short\n2," + "x" * 32768 + "\n")
        cases = [
            (["--csv", long_text, "-o", out], "Cell R3,C2: String length more than 32767 characters (32768)"),
            (["-o", out, "--set", "Options.SheetTitle=Q1/Q2"],
             'The sheet title "Q1/Q2" cannot name a worksheet: it holds one of / \\ : ? * [ ]'),
            (["-o", out, "--set", "FreezeCaptions=perhaps"], 'Invalid value "perhaps" for property FreezeCaptions'),
        ]
        for args, message in cases:
            with self.subTest(args=args[-2:]):
                with open(out, "wb") as f:
                    f.write(b"previous")
                p = run(args, check=False)
                self.assertNotEqual(p.returncode, 0)
                err = p.stderr.decode()
                self.assertIn(message, err)
                self.assertEqual(err.count("\n"), 1, err)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), b"previous")
        self.assertEqual(os.listdir(self.tmp).count("keep.xlsx"), 1)
        self.assertFalse([n for n in os.listdir(self.tmp) if n.startswith("keep.xlsx") and n != "keep.xlsx"])


if __name__ == "__main__":
    unittest.main()
