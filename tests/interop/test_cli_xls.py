"""Workbooks written by lumar-export from the sample database, read back by
xlrd and compared with what Python's sqlite3 module reads from the same
database: cell types and values, date formats, the cell formats of a style
file with its aggregate formulas (which gnumeric computes), and the errors
of sources that do not fit a worksheet."""

import csv
import datetime
import os
import shutil
import struct
import subprocess
import unittest

import olefile
import xlrd

from lumar_interop import SAMPLE_DB, cp1252, database_rows, run, temp_dir

SOURCE = os.environ.get("LUMAR_SOURCE", ".")
STYLE = os.path.join(SOURCE, "examples", "orders-style.ini")


def formulas(path):
    ole = olefile.OleFileIO(path)
    stream = ole.openstream("Workbook").read()
    ole.close()
    found, pos = {}, 0
    while pos < len(stream):
        rid, length = struct.unpack_from("<HH", stream, pos)
        if rid == 0x0006:
            row, col = struct.unpack_from("<HH", stream, pos + 4)
            first, last = struct.unpack_from("<HH", stream, pos + 4 + 23)
            found[(row, col)] = (first, last, struct.unpack_from("<H", stream, pos + 4 + 33)[0])
        pos += 4 + length
    return found


class WorkbookFromTheCommandLine(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.tmp = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def path(self, name):
        return os.path.join(self.tmp, name)

    def test_the_order_report_with_typed_cells(self):
        out = self.path("orders.xls")
        run(["-o", out])
        book = xlrd.open_workbook(out, formatting_info=True)
        sheet = book.sheet_by_index(0)
        names, rows = database_rows("SELECT * FROM order_report")
        self.assertEqual(book.sheet_names(), ["Sheet 1"])
        self.assertEqual(sheet.row_values(0), names)
        self.assertEqual(sheet.nrows, 1 + len(rows))

        def date_value(cell, text):
            """The database's ISO text against the cell's date-time."""
            value = xlrd.xldate_as_datetime(cell.value, book.datemode)
            if len(text) == 8:   # a time
                return value.time() == datetime.time.fromisoformat(text)
            return value == datetime.datetime.fromisoformat(text)

        dates = {"OrderDate": "m/d/yyyy", "OrderTime": "h:mm AM/PM", "ShippedAt": "m/d/yyyy h:mm AM/PM"}
        for r, db_row in enumerate(rows, start=1):
            for c, (name, v) in enumerate(zip(names, db_row)):
                cell = sheet.cell(r, c)
                with self.subTest(row=r, column=name):
                    if v is None:
                        self.assertEqual((cell.ctype, cell.value), (xlrd.XL_CELL_TEXT, "null"))
                    elif name in dates:
                        self.assertEqual(cell.ctype, xlrd.XL_CELL_DATE)
                        self.assertTrue(date_value(cell, v), (cell.value, v))
                        fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
                        self.assertEqual(fmt, dates[name])
                    elif name == "Paid":
                        self.assertEqual((cell.ctype, cell.value), (xlrd.XL_CELL_BOOLEAN, int(v)))
                    elif isinstance(v, (int, float)):
                        self.assertEqual((cell.ctype, cell.value), (xlrd.XL_CELL_NUMBER, v))
                    else:
                        self.assertEqual((cell.ctype, cell.value), (xlrd.XL_CELL_TEXT, cp1252(v)))

    def test_a_style_file_formats_the_sheet(self):
        out = self.path("styled.xls")
        run(["-o", out, "--xls-style", STYLE, "--set", "Formats.NullString="])
        book = xlrd.open_workbook(out, formatting_info=True)
        sheet = book.sheet_by_index(0)
        self.assertEqual(book.sheet_names(), ["Order report"])
        caption = book.xf_list[sheet.cell_xf_index(0, 0)]
        self.assertEqual(book.font_list[caption.font_index].weight, 700)
        self.assertEqual((caption.background.fill_pattern, caption.background.pattern_colour_index), (1, 0x12))
        self.assertEqual(caption.alignment.hor_align, 2)
        # Row styles alternate: plain, light turquoise, plain ...
        fills = [book.xf_list[sheet.cell_xf_index(r, 1)].background.fill_pattern for r in range(1, 5)]
        self.assertEqual(fills, [0, 1, 0, 1])
        # Null values are blank cells now.
        _, rows = database_rows("SELECT Discount FROM order_report")
        first_null = next(i for i, (d,) in enumerate(rows, start=1) if d is None)
        self.assertEqual(sheet.cell_type(first_null, 8), xlrd.XL_CELL_BLANK)
        # SUM of Amount, AVG of Discount, MAX of ShippedAt over the data rows.
        last = len(rows)
        agg = last + 1
        self.assertEqual(formulas(out), {(agg, 7): (1, last, 4), (agg, 8): (1, last, 5), (agg, 5): (1, last, 7)})
        self.assertEqual(sheet.cell_type(agg, 5), xlrd.XL_CELL_DATE)

        # A spreadsheet program computes the formulas on load.
        if shutil.which("ssconvert"):
            converted = self.path("styled.csv")
            subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", out, converted], check=True,
                           capture_output=True, timeout=120, env=dict(os.environ, LC_ALL="C"))
            with open(converted, encoding="utf-8", newline="") as f:
                computed = list(csv.reader(f))[agg]
            _, [(total, average, latest)] = database_rows(
                "SELECT sum(Amount), avg(Discount), max(ShippedAt) FROM order_report")
            self.assertAlmostEqual(float(computed[7]), total, places=6)
            self.assertAlmostEqual(float(computed[8]), average, places=9)
            self.assertEqual(datetime.datetime.strptime(computed[5], "%Y/%m/%d %H:%M:%S"),
                             datetime.datetime.fromisoformat(latest))

    def test_blanks_around_the_equals_sign_are_layout(self):
        fonts = {}
        for name, sep in [("tight", "="), ("spaced", " =  ")]:
            style = self.path(name + ".ini")
            with open(style, "w", encoding="utf-8") as f:
                f.write(f"[XLS]\nSheetTitle{sep}Orders \n[XLS_OPTION_CAPTION]\n"
                        f"FontName{sep}Arial \nFontColor{sep}clRed \nFillBackground{sep}$00FFFF00\t\n")
            out = self.path(name + ".xls")
            run(["--table", "customers", "-o", out, "--xls-style", style])
            book = xlrd.open_workbook(out, formatting_info=True)
            self.assertEqual(book.sheet_names(), ["Orders"])
            font = book.font_list[book.xf_list[book.sheet_by_index(0).cell_xf_index(0, 0)].font_index]
            fonts[name] = (font.name, font.colour_index)
        self.assertEqual(fonts["spaced"], fonts["tight"])
        self.assertEqual(fonts["tight"][0], "Arial")

    def test_unusable_style_files_and_folders_say_what_is_wrong(self):
        out = self.path("out.xls")
        cases = [
            (["--xls-style", self.tmp, "-o", out], {}, f'Cannot open file "{self.tmp}". Is a directory'),
            (["--csv", self.tmp, "-o", out], {}, f'Cannot open CSV file "{self.tmp}": it is a directory'),
        ]
        for args, env, message in cases:
            with self.subTest(args=args):
                p = run(args, env_extra=env, check=False)
                self.assertEqual(p.returncode, 1)
                self.assertIn(message, p.stderr.decode())
                self.assertFalse(os.path.exists(out))
        # The style file is read in memory: a missing $TMPDIR is no obstacle.
        p = run(["--xls-style", STYLE, "-o", out], env_extra={"TMPDIR": self.path("gone")}, check=False)
        self.assertEqual(p.returncode, 0, p.stderr.decode())
        self.assertTrue(os.path.exists(out))

    def test_what_does_not_fit_a_worksheet_fails_and_keeps_the_file(self):
        out = self.path("keep.xls")
        bad_style = self.path("bad.ini")
        with open(bad_style, "w", encoding="utf-8") as f:
            f.write("[XLS_FIELD_Amount]\nFontColor=reddish\n")
        many_rows = ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 65536) "
                     "SELECT i FROM n")
        many_columns = "SELECT " + ", ".join(f"{i} AS c{i}" for i in range(257))
        cases = [
            (["--db", SAMPLE_DB, "--query", many_rows, "-o", out],
             "The export needs more than 65536 worksheet rows"),
            (["--db", SAMPLE_DB, "--query", many_columns, "-o", out],
             "The export needs 257 worksheet columns"),
            (["-o", out, "--xls-style", bad_style], 'Invalid colour "reddish" for FontColor in section [XLS_FIELD_Amount]'),
            (["-o", out, "--xls-style", self.path("missing.ini")], "Cannot open file"),
            (["-o", self.path("x.csv"), "--xls-style", STYLE], "--xls-style applies to the xls and xlsx formats only"),
            (["-o", out, "--set", "StartDataCol=300"], 'Invalid value "300" for property StartDataCol'),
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
        # One row fewer fits, with the caption row.
        run(["--db", SAMPLE_DB, "--query", many_rows.replace("65536", "65535"), "-o", out])
        self.assertEqual(xlrd.open_workbook(out).sheet_by_index(0).nrows, 65536)


if __name__ == "__main__":
    unittest.main()
