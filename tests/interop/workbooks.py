"""A workbook as xlrd reads it with formatting information: the cell
format, number format and font of a cell, and a column's width."""

import xlrd


class FormattedWorkbook:
    def __init__(self, path):
        self.path = path
        self.book = xlrd.open_workbook(path, formatting_info=True)
        self.sheet = self.book.sheet_by_index(0)

    def xf(self, row, col):
        return self.book.xf_list[self.sheet.cell_xf_index(row, col)]

    def number_format(self, row, col):
        return self.book.format_map[self.xf(row, col).format_key].format_str

    def font(self, row, col):
        return self.book.font_list[self.xf(row, col).font_index]

    def width(self, col):
        """Column width in characters (COLINFO), None without one."""
        info = self.sheet.colinfo_map.get(col)
        return None if info is None else info.width / 256
