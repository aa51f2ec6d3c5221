"""Messy data keeps flowing: SQLite keeps text in a DATE, INTEGER or BOOLEAN
column, and lumar-export writes such a value as its text wherever the format
holds text in that cell, with one warning per column on standard error. Each
format family is read back by an independent reader: Python's csv module,
openpyxl and xlrd, Python's HTML parser, and the sqlite3 shell running the
SQL script. A DBF date field holds no text, and --strict stops at the first
such value: both stop with the database's message and write nothing."""

import csv
import io
import os
import sqlite3
import subprocess
import unittest

import openpyxl
import xlrd

from htmlreaders import read_table
from lumar_interop import TempDirTestCase, run

ROWS = [
    (1, "2024-03-15", 5, 1, "ok"),
    # The empty DATE text of a careless import; text in INTEGER and BOOLEAN
    # columns, with what CSV must quote and HTML must escape.
    (2, "", '<n/a>, "?"', "maybe", "b"),
    (3, "soon", 7, 0, "c"),
]
SHIPPED_REASON = 'column "Shipped", row 2: "" is not a valid date (YYYY-MM-DD)'


class Misfits(TempDirTestCase):
    def setUp(self):
        super().setUp()
        self.db = self.path("messy.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE t (Id INTEGER, Shipped DATE, Qty INTEGER, Paid BOOLEAN, Note TEXT)")
        con.executemany("INSERT INTO t VALUES (?,?,?,?,?)", ROWS)
        con.commit()
        con.close()

    def export(self, fmt, *extra, check=True):
        out = self.path("t." + fmt)
        done = run(["--db", self.db, "--table", "t", "--format", fmt, "-o", out, "--plain", *extra], check=check)
        return out, done

    def assert_one_warning_per_column(self, done):
        lines = done.stderr.decode().splitlines()
        self.assertEqual(len(lines), 3, lines)
        self.assertTrue(all(line.startswith("lumar-export: warning: ") for line in lines), lines)
        self.assertIn(SHIPPED_REASON + "; written as text (2 values in this column)", lines[0])
        self.assertIn('column "Qty", row 2: "<n/a>, "?"" is not a whole number; written as text (1 value', lines[1])
        self.assertIn('column "Paid", row 2: "maybe" is not a boolean', lines[2])

    def test_csv_keeps_the_text_and_warns_once_per_column(self):
        out, done = self.export("csv")
        self.assert_one_warning_per_column(done)
        with open(out, newline="", encoding="cp1252") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows, [
            ["Id", "Shipped", "Qty", "Paid", "Note"],
            ["1", "2024-03-15", "5", "true", "ok"],
            ["2", "", '<n/a>, "?"', "maybe", "b"],
            ["3", "soon", "7", "false", "c"],
        ])

    def test_workbooks_hold_the_text_in_text_cells_beside_typed_ones(self):
        out, done = self.export("xlsx")
        self.assert_one_warning_per_column(done)
        sheet = openpyxl.load_workbook(out).active
        values = [[c.value for c in row] for row in sheet.iter_rows(min_row=2, max_row=4)]
        self.assertEqual(values[0][1].date().isoformat(), "2024-03-15")
        self.assertEqual(values[0][2:4], [5, True])
        # An empty text is an empty cell.
        self.assertEqual(values[1][1:4], [None, '<n/a>, "?"', "maybe"])
        self.assertEqual(values[2][1:4], ["soon", 7, False])

        out, done = self.export("xls")
        self.assert_one_warning_per_column(done)
        sheet = xlrd.open_workbook(out).sheet_by_index(0)
        self.assertEqual(sheet.cell(1, 1).ctype, xlrd.XL_CELL_DATE)
        self.assertIn(sheet.cell(2, 1).ctype, (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK))
        self.assertEqual([sheet.cell(3, 1).value, sheet.cell(2, 2).value, sheet.cell(2, 3).value],
                         ["soon", '<n/a>, "?"', "maybe"])
        self.assertEqual([sheet.cell(1, 2).ctype, sheet.cell(1, 3).ctype], [xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_BOOLEAN])

    def test_html_shows_the_text_escaped(self):
        out, done = self.export("html")
        self.assert_one_warning_per_column(done)
        table = read_table(out)
        body = [[cell.strip("\xa0 ") for cell in row] for row in table.rows[1:]]
        self.assertEqual(body, [
            ["1", "2024-03-15", "5", "true", "ok"],
            ["2", "", '<n/a>, "?"', "maybe", "b"],
            ["3", "soon", "7", "false", "c"],
        ])
        self.assertNotIn("n/a", "".join(table.open))   # no element of the data's making

    def test_sql_script_rebuilds_the_very_values_in_sqlite(self):
        out, done = self.export("sql", "--set", "TableName=t", "--set", "CreateTable=True")
        self.assert_one_warning_per_column(done)
        with open(out, "rb") as f:
            script = f.read()
        rebuilt = self.path("rebuilt.db")
        shell = subprocess.run(["sqlite3", "-bail", rebuilt], input=script, capture_output=True)
        self.assertEqual((shell.returncode, shell.stderr), (0, b""))
        con = sqlite3.connect(rebuilt)
        self.assertEqual(con.execute("SELECT * FROM t ORDER BY Id").fetchall(), ROWS)
        con.close()

    def test_dbf_date_field_and_strict_stop_with_the_databases_message(self):
        for fmt, extra in (("dbf", ()), ("csv", ("--strict",)), ("xlsx", ("--set", "StrictTypes=true"))):
            out, done = self.export(fmt, *extra, check=False)
            self.assertEqual(done.returncode, 1, fmt)
            self.assertEqual(done.stderr.decode(), f"lumar-export: {self.db}: {SHIPPED_REASON}\n")
            self.assertFalse(os.path.exists(out), fmt)


if __name__ == "__main__":
    unittest.main()
