"""Workbooks of lumar-export opened the way people open them: xlrd with
formatting information, LibreOffice converting to CSV (cells as shown),
ODS and PDF, and gnumeric's ssconvert. Booleans keep their value whatever
the true text; number pictures become number formats that show what the
text exports show; the data format reaches data cells; sheet titles are
names a spreadsheet keeps; style files keep their strip styles and refuse
text in the wrong encoding; columns are wide enough for their captions and
data; colours given as text name the colour they say."""

import csv
import os
import re
import subprocess
import unittest
import zipfile

import xlrd

from lumar_interop import cp1252, database_rows, run, temp_dir
from workbooks import FormattedWorkbook as Workbook

NUMBERS_SQL = "SELECT Id, Name, Price, Weight FROM products ORDER BY Id"
# Pictures with characters the workbook's format language reads otherwise:
# a percent sign that would scale the value, letters that are codes there.
PICTURES = ["--set", "Formats.IntegerFormat=000", "--set", "Formats.FloatFormat=0.0%",
            "--set", "Formats.CurrencyFormat=#,##0.00 'EUR'", "--set", "UserFormats=Weight=0.00 kg"]


def soffice(tmp, fmt, *paths):
    """Converts `paths` with LibreOffice into folder `tmp`/`fmt` under a
    profile of this call's own; returns the converted files' paths."""
    out = os.path.join(tmp, fmt.split(":")[0])
    profile = "file://" + os.path.join(tmp, "lo-profile-" + str(os.getpid()))
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", fmt,
                    "--outdir", out, *paths], check=True, capture_output=True, timeout=300)
    ext = fmt.split(":")[0]
    return [os.path.join(out, os.path.splitext(os.path.basename(p))[0] + "." + ext) for p in paths]


def read_csv(path, encoding="utf-8"):
    """Rows of a CSV file, without empty fields at their ends."""
    with open(path, encoding=encoding, newline="") as f:
        rows = list(csv.reader(f))
    for row in rows:
        while row and row[-1] == "":
            row.pop()
    return rows


class WorkbooksInReaders(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = temp_dir()
        cls.tmp = cls._tmp.name
        p = cls.path
        run(["--query", NUMBERS_SQL, "-o", p("numbers.xls")] + PICTURES)
        run(["--query", NUMBERS_SQL, "-o", p("numbers.csv")] + PICTURES)
        run(["-o", p("orders.xls"), "--set", "Formats.BooleanTrue=Yes", "--set", "Formats.BooleanFalse=No"])
        run(["-o", p("titled.xls"), "--set", "Options.SheetTitle=Q1/Q2: sales [draft]? * \\ and a long tail"])
        # One LibreOffice run converts every workbook that it is asked about.
        cls.csv = dict(zip(["numbers", "orders"], soffice(
            cls.tmp, "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true",
            p("numbers.xls"), p("orders.xls"))))
        [cls.ods] = soffice(cls.tmp, "ods", p("titled.xls"))
        run(["-o", p("first-orders.xls"), "--set", "ExportRecCount=40"])
        [cls.pdf] = soffice(cls.tmp, "pdf", p("first-orders.xls"))

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.tmp, name)

    def test_booleans_keep_their_value_whatever_the_true_text(self):
        wb = Workbook(self.path("orders.xls"))
        names, rows = database_rows("SELECT * FROM order_report")
        paid = names.index("Paid")
        for r, row in enumerate(rows, start=1):
            cell = wb.sheet.cell(r, paid)
            self.assertEqual((cell.ctype, cell.value), (xlrd.XL_CELL_BOOLEAN, int(row[paid])), r)
        # LibreOffice shows a Boolean cell as 1 or 0.
        shown = read_csv(self.csv["orders"])
        self.assertEqual([r[paid] for r in shown[1:]], [str(int(row[paid])) for row in rows])

    def test_number_pictures_show_in_spreadsheets_as_in_text_exports(self):
        wb = Workbook(self.path("numbers.xls"))
        self.assertEqual([wb.number_format(1, c) for c in (0, 2, 3)], ["000", '#,##0.00 "EUR"', '0.00 "kg"'])
        self.assertEqual(wb.sheet.cell_type(1, 3), xlrd.XL_CELL_NUMBER)
        text = read_csv(self.path("numbers.csv"), "cp1252")
        self.assertEqual(read_csv(self.csv["numbers"]), text)
        ssconvert = self.path("numbers-gnumeric.csv")
        subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_assistant",
                        "-O", "format=preserve separator=, quoting-mode=auto", self.path("numbers.xls"), ssconvert],
                       check=True, capture_output=True, timeout=120, env=dict(os.environ, LC_ALL="C"))
        self.assertEqual(read_csv(ssconvert), text)

    def test_the_data_format_reaches_data_cells(self):
        out = self.path("filled.xls")
        run(["--table", "products", "-o", out, "--set", "Options.DataFormat.Fill.Pattern=ptSolid",
             "--set", "Options.DataFormat.Fill.Background=clrYellow",
             "--set", "Options.DataFormat.Borders.Bottom.Style=bstThin",
             "--set", "Options.DataFormat.Alignment.Vertical=valTop", "--set", "Options.DataFormat.Wrap=True"])
        wb = Workbook(out)
        yellow = 0x0D
        for r in (1, 2):
            for c in range(wb.sheet.ncols):
                xf = wb.xf(r, c)
                with self.subTest(row=r, col=c):
                    self.assertEqual((xf.background.fill_pattern, xf.background.pattern_colour_index), (1, yellow))
                    self.assertEqual((xf.border.bottom_line_style, xf.alignment.vert_align), (1, 0))
                    self.assertEqual(xf.alignment.text_wrapped, 1)
        # Dates keep their number format on top of the data format.
        self.assertEqual(wb.number_format(1, 6), "m/d/yyyy")
        self.assertEqual(wb.sheet.cell_type(1, 6), xlrd.XL_CELL_DATE)

    def test_sheet_titles_become_names_a_spreadsheet_keeps(self):
        expected = "Q1_Q2_ sales _draft__ _ _ and a"
        self.assertEqual(Workbook(self.path("titled.xls")).book.sheet_names(), [expected])
        with zipfile.ZipFile(self.ods) as z:
            content = z.read("content.xml").decode("utf-8")
        self.assertEqual(re.findall(r'<table:table table:name="([^"]*)"', content), [expected])

    def test_style_sections_apply_whatever_the_order_of_the_options(self):
        style = self.path("strips.ini")
        with open(style, "w", encoding="utf-8") as f:
            f.write("[XLS_STYLE_0]\nFillPattern=1\nFillBackground=clYellow\n"
                    "[XLS_STYLE_1]\nFillPattern=1\nFillBackground=clrAqua\n")
        for strip, cells in (("ssCol", [(1, 0), (1, 1), (2, 0), (2, 1)]), ("ssRow", [(1, 0), (2, 0), (1, 1), (2, 1)])):
            out = self.path(strip + ".xls")
            run(["--table", "products", "-o", out, "--xls-style", style, "--set", "StripStyle=" + strip])
            wb = Workbook(out)
            fills = [wb.xf(r, c).background.pattern_colour_index for r, c in cells]
            self.assertEqual(fills, [0x0D, 0x31, 0x0D, 0x31], strip)

    def test_a_style_file_in_another_encoding_is_refused(self):
        style, out = self.path("latin1.ini"), self.path("latin1.xls")
        with open(style, "wb") as f:
            f.write("[XLS]\nSheetTitle=Bestell\u00fcbersicht\n".encode("latin-1"))
        p = run(["-o", out, "--xls-style", style], check=False)
        self.assertEqual(p.returncode, 1)
        self.assertIn("line 2 is not UTF-8", p.stderr.decode())
        self.assertFalse(os.path.exists(out))
        # Text that Windows-1252 lacks cannot be kept either.
        with open(style, "w", encoding="utf-8") as f:
            f.write("[XLS]\nSheetTitle=\u0417\u0430\u043a\u0430\u0437\u044b\n")
        p = run(["-o", out, "--xls-style", style], check=False)
        self.assertEqual(p.returncode, 1)
        self.assertIn("line 2 holds characters that code page 1252 lacks", p.stderr.decode())

    def test_columns_fit_their_captions_and_data(self):
        out = self.path("widths.xls")
        run(["-o", out, "--set", "ColumnsWidth=Customer=0", "--set", "ColumnsWidth=City=abc",
             "--set", "ColumnsWidth=Note=-3", "--set", "ColumnsWidth=Status=30", "--set", "ColumnsWidth=Amount=900"])
        wb = Workbook(out)
        names, rows = database_rows("SELECT * FROM order_report")
        for c, name in enumerate(names):
            with self.subTest(column=name):
                if name == "Status":
                    self.assertEqual(wb.width(c), 30)
                    continue
                if name == "Amount":
                    self.assertEqual(wb.width(c), 255)
                    continue
                # Text cells (dates are typed cells, checked below).
                texts = [cp1252(r[c]) for r in rows if isinstance(r[c], str) and not re.match(r"\d\d\d\d-|\d\d:", r[c])]
                self.assertGreaterEqual(wb.width(c), max([len(name)] + [len(t) for t in texts]))
                self.assertLessEqual(wb.width(c), 255)
        # LibreOffice prints every date and number: none is too wide for its
        # column (it would print ### instead).
        text = subprocess.run(["pdftotext", "-layout", self.pdf, "-"], check=True, capture_output=True).stdout
        self.assertNotIn(b"###", text)
        self.assertIn(b"Customer", text)

    def test_colours_given_as_text_name_the_same_colour_everywhere(self):
        style, out = self.path("colours.ini"), self.path("colours.xls")
        with open(style, "w", encoding="utf-8") as f:
            f.write("[XLS_OPTION_CAPTION]\nFontColor=clrRed\nFillPattern=1\nFillBackground=#3366FF\n"
                    "[XLS_OPTION_HEADER]\nFontColor=$00123456\n")
        run(["--table", "products", "-o", out, "--xls-style", style, "--set", "Header=Products",
             "--set", "Options.DataFormat.Font.Color=#FF0000", "--set", "Options.FooterFormat.Font.Color=clBlue",
             "--set", "Footer=End", "--set", "Options.AggregateFormat.Font.Color=$00FF0000"])
        wb = Workbook(out)
        palette = wb.book.colour_map
        self.assertEqual(palette[wb.font(1, 0).colour_index], (255, 0, 0))       # caption: clrRed
        self.assertEqual(palette[wb.xf(1, 0).background.pattern_colour_index], (51, 102, 255))
        self.assertEqual(palette[wb.font(2, 0).colour_index], (255, 0, 0))       # data: #FF0000
        # $00123456 is red 0x56, green 0x34, blue 0x12; the palette's nearest
        # is olive green (0x33, 0x33, 0x00), not black.
        self.assertEqual(palette[wb.font(0, 0).colour_index], (51, 51, 0))
        last = wb.sheet.nrows - 1
        self.assertEqual(palette[wb.font(last, 0).colour_index], (0, 0, 255))    # footer: clBlue
        bad = self.path("bad-colour.xls")
        p = run(["--table", "products", "-o", bad, "--set", "Options.DataFormat.Font.Color=#12345"], check=False)
        self.assertEqual(p.returncode, 1)
        self.assertIn('"#12345"', p.stderr.decode())


if __name__ == "__main__":
    unittest.main()
