"""The xlsx comparison of `make bench`: writes the orders table of a SQLite
database with openpyxl in its write-only mode, the same cells lumar-export
writes: a bold caption row, then per row numbers for Id, Qty, Price and
Amount, text for Customer and City, OrderDate as a date in the format
m/d/yyyy and Paid as a Boolean.

Usage: xlsx_openpyxl.py DATABASE OUTPUT"""

import datetime
import sqlite3
import sys

from openpyxl import Workbook
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Font


def main(db, out):
    book = Workbook(write_only=True)
    sheet = book.create_sheet("Sheet 1")
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    cur = con.execute("SELECT Id, Customer, City, Qty, Price, Amount, OrderDate, Paid FROM orders")
    captions = []
    for d in cur.description:
        cell = WriteOnlyCell(sheet, value=d[0])
        cell.font = Font(bold=True)
        captions.append(cell)
    sheet.append(captions)
    date = WriteOnlyCell(sheet)
    date.number_format = "m/d/yyyy"
    for id_, customer, city, qty, price, amount, order_date, paid in cur:
        date.value = datetime.date.fromisoformat(order_date)
        sheet.append([id_, customer, city, qty, price, amount, date, bool(paid)])
    con.close()
    book.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:3])
