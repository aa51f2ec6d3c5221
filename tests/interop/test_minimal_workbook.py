"""The minimal workbook written through the record primitives, read back by
xlrd: globals, inserted format and string blocks, the sheet position the
later edits fixed up, and the cells."""

import os
import struct
import tempfile
import unittest

import olefile
import xlrd

from fixture_tool import run_fixture


def records(stream):
    """(identifier, data) of every record of a BIFF stream."""
    pos = 0
    while pos < len(stream):
        rid, length = struct.unpack_from("<HH", stream, pos)
        yield rid, stream[pos + 4:pos + 4 + length]
        pos += 4 + length


class MinimalWorkbookTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.path = os.path.join(cls.tmp.name, "minimal.xls")
        run_fixture("workbook", cls.path)
        cls.book = xlrd.open_workbook(cls.path, formatting_info=True)
        ole = olefile.OleFileIO(cls.path, raise_defects=olefile.DEFECT_UNSURE)
        cls.stream = ole.openstream("Workbook").read()
        ole.close()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_cells_and_strings(self):
        self.assertEqual(self.book.sheet_names(), ["Data \u20ac"])
        sheet = self.book.sheet_by_index(0)
        T, N, B, E, BL = (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_BOOLEAN, xlrd.XL_CELL_EMPTY,
                          xlrd.XL_CELL_BLANK)
        expected = [
            [(T, "Name"), (T, "Amount"), (T, "Paid")],
            [(T, "\u00c4rger \u20ac"), (N, 12.5), (E, "")],
            [(T, "Name"), (N, -3.0), (B, 1)],
            [(BL, ""), (N, 0.0), (E, "")],   # the formula's stored result
        ]
        self.assertEqual([[(c.ctype, c.value) for c in sheet.row(r)] for r in range(sheet.nrows)], expected)
        sst = [data for rid, data in records(self.stream) if rid == 0x00FC]
        self.assertEqual(len(sst), 1)
        self.assertEqual(struct.unpack_from("<II", sst[0]), (4, 4), "four strings, \"Name\" stored once")
        self.assertEqual((sheet._dimnrows, sheet._dimncols), (4, 3))

    def test_inserted_formats_are_in_place(self):
        fonts = self.book.font_list
        self.assertEqual(len(fonts), 6)   # four, the unused index 4, the inserted bold font
        self.assertEqual([f.name for f in fonts[:4]], ["Arial"] * 4)
        self.assertEqual((fonts[5].name, fonts[5].weight), ("Arial", 700))
        self.assertEqual(len(self.book.xf_list), 17)
        xf = self.book.xf_list[self.book.sheet_by_index(0).cell_xf_index(1, 1)]
        self.assertEqual(xf.font_index, 5)
        self.assertEqual(self.book.format_map[xf.format_key].format_str, "0.00")
        self.assertEqual(self.book.sheet_by_index(0).cell_xf_index(0, 0), 15)

    def test_sheet_position_points_at_the_worksheet_bof(self):
        pos = self.book._sh_abs_posn[0]
        record_id, length, version, kind = struct.unpack_from("<HHHH", self.stream, pos)
        self.assertEqual((record_id, length, version, kind), (0x0809, 16, 0x0600, 0x0010))
        # Globals end with EOF right before it.
        self.assertEqual(self.stream[pos - 4:pos], bytes.fromhex("0A000000"))


if __name__ == "__main__":
    unittest.main()
