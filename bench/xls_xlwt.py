"""The workbook comparison of `make bench`, Python side: writes the orders
table of a SQLite database to an XLS file with xlwt, the same cells
lumar-export writes: a bold caption row, then per row numbers for Id, Qty,
Price and Amount, text for Customer and City, OrderDate as a date in the
format m/d/yyyy and Paid as a Boolean.

Usage: xls_xlwt.py DATABASE OUTPUT"""

import datetime
import sqlite3
import sys

import xlwt


def main(db, out):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet 1")
    caption = xlwt.easyxf("font: bold on")
    date = xlwt.easyxf(num_format_str="m/d/yyyy")
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    cur = con.execute("SELECT Id, Customer, City, Qty, Price, Amount, OrderDate, Paid FROM orders")
    for c, d in enumerate(cur.description):
        sheet.write(0, c, d[0], caption)
    for r, (id_, customer, city, qty, price, amount, order_date, paid) in enumerate(cur, start=1):
        row = sheet.row(r)
        row.write(0, id_)
        row.write(1, customer)
        row.write(2, city)
        row.write(3, qty)
        row.write(4, price)
        row.write(5, amount)
        row.write(6, datetime.date.fromisoformat(order_date), date)
        row.write(7, bool(paid))
    con.close()
    book.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:3])
