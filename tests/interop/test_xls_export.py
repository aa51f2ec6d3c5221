"""Workbooks written by the spreadsheet export from a memory dataset, read
back by xlrd (with formatting) and olefile: sheet title, rows, cell types,
fonts, number formats, column widths, aggregate formulas, and shared
strings that span many CONTINUE records."""

import datetime
import os
import struct
import tempfile
import unittest

import olefile
import xlrd

from fixture_tool import run_fixture
from workbooks import FormattedWorkbook


def records(stream):
    """(identifier, data) of every record of a BIFF stream."""
    pos = 0
    while pos < len(stream):
        rid, length = struct.unpack_from("<HH", stream, pos)
        yield rid, stream[pos + 4:pos + 4 + length]
        pos += 4 + length


class ExportedWorkbook(FormattedWorkbook):
    def __init__(self, tmp, name):
        path = os.path.join(tmp, name + ".xls")
        run_fixture("export", name, path)
        super().__init__(path)
        ole = olefile.OleFileIO(self.path, raise_defects=olefile.DEFECT_UNSURE)
        self.stream = ole.openstream("Workbook").read()
        ole.close()


class SampleWorkbookTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.wb = ExportedWorkbook(cls.tmp.name, "sample")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_title_rows_and_cell_types(self):
        book, sheet = self.wb.book, self.wb.sheet
        self.assertEqual(book.sheet_names(), ["Orders \u20ac"])
        # header, captions, 10 data rows, aggregates, footer
        self.assertEqual(sheet.nrows, 14)
        self.assertEqual(sheet.row_values(0)[:2], ["Orders report", "2024"])
        self.assertEqual(sheet.row_values(1), ["Id", "Customer", "Amount", "Ordered", "Shipped", "Paid", "Note"])
        self.assertEqual(sheet.cell_value(13, 0), "End of report")

        N, T, D, B = xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT, xlrd.XL_CELL_DATE, xlrd.XL_CELL_BOOLEAN
        for i in range(1, 11):
            row = sheet.row(i + 1)
            with self.subTest(data_row=i):
                self.assertEqual([c.ctype for c in row], [N, T, N, D, D, B, T])
                self.assertEqual(row[0].value, i)
                self.assertEqual(row[1].value, ["Alice", "Bob", "\u00c4rger \u20ac", "Dora", "Eve"][(i - 1) % 5])
                self.assertEqual(row[2].value, 12.5 * i - 0.25)
                self.assertEqual(xlrd.xldate_as_datetime(row[3].value, book.datemode), datetime.datetime(2024, 1, i))
                self.assertEqual(xlrd.xldate_as_datetime(row[4].value, book.datemode),
                                 datetime.datetime(2024, 2, i, i, 30, 15))
                self.assertEqual(row[5].value, i % 2 == 0)
                self.assertEqual(row[6].value, "null" if i % 3 == 0 else f"note {i}")

    def test_fonts_number_formats_and_widths(self):
        wb = self.wb
        self.assertEqual(wb.number_format(2, 3), "m/d/yyyy")
        self.assertEqual(wb.number_format(2, 4), "m/d/yyyy h:mm AM/PM")
        self.assertEqual(wb.number_format(2, 2), "#,###,##0.00")
        self.assertEqual(wb.number_format(2, 0), "#,###,##0")   # the integer picture
        amount = wb.font(2, 2)
        self.assertEqual((amount.weight, amount.colour_index), (700, 0x0A))
        caption = wb.font(1, 0)
        self.assertEqual((caption.name, caption.weight, caption.height), ("arial", 700, 200))
        data = wb.font(2, 1)
        self.assertEqual((data.name, data.weight), ("arial", 400))
        # Cells of the same look share one cell format.
        self.assertEqual(len({wb.sheet.cell_xf_index(r, 2) for r in range(2, 12)}), 1)
        self.assertEqual(wb.sheet.colinfo_map[1].width, 30 * 256)

    def test_aggregate_formulas(self):
        formulas = {}
        for rid, data in records(self.wb.stream):
            if rid == 0x0006:
                row, col, xf = struct.unpack_from("<HHH", data)
                first, last, first_col, last_col = struct.unpack_from("<HHHH", data, 23)
                function = struct.unpack_from("<H", data, 33)[0]
                formulas[(row, col)] = (first, last, first_col & 0xFF, last_col & 0xFF, function)
                self.assertEqual(struct.unpack_from("<H", data, 14)[0] & 0x0002, 2, "calculate on load")
        # SUM of Amount and MAX of Ordered over the ten data rows.
        self.assertEqual(formulas, {(12, 2): (2, 11, 2, 2, 4), (12, 3): (2, 11, 3, 3, 7)})
        self.assertEqual(self.wb.number_format(12, 3), "m/d/yyyy")
        self.assertEqual(self.wb.sheet.cell_type(12, 2), xlrd.XL_CELL_NUMBER)


class SharedStringsWorkbookTest(unittest.TestCase):
    def test_long_and_many_strings_read_back_intact(self):
        with tempfile.TemporaryDirectory() as tmp:
            wb = ExportedWorkbook(tmp, "strings")
            sheet = wb.sheet
            self.assertEqual(sheet.nrows, 6001)
            self.assertEqual(sheet.cell_value(0, 0), "x" * 4995 + "-end-")
            for i in (0, 1, 1234, 2999):
                text = f"text {i} "
                text += chr(ord("a") + i % 26) * (100 - len(text))
                self.assertEqual(sheet.cell_value(1 + 2 * i, 0), text)
                self.assertEqual(sheet.cell_value(2 + 2 * i, 0), text)
            ids = [rid for rid, _ in records(wb.stream)]
            self.assertGreater(ids.count(0x003C), 70, "the table spans many CONTINUE records")
            sst = next(data for rid, data in records(wb.stream) if rid == 0x00FC)
            self.assertEqual(struct.unpack_from("<II", sst), (3001, 3001))


class EmptyWorkbookTest(unittest.TestCase):
    def test_no_rows(self):
        with tempfile.TemporaryDirectory() as tmp:
            wb = ExportedWorkbook(tmp, "empty")
            self.assertEqual(wb.book.sheet_names(), ["Sheet 1"])
            self.assertEqual(wb.sheet.nrows, 0)


if __name__ == "__main__":
    unittest.main()
