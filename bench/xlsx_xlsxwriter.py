"""The xlsx comparison of `make bench`, Python side: writes the orders
table of a SQLite database with XlsxWriter in its constant-memory mode, the
same cells lumar-export writes: a bold caption row, then per row numbers
for Id, Qty, Price and Amount, text for Customer and City, OrderDate as a
date in the format m/d/yyyy and Paid as a Boolean.

Usage: xlsx_xlsxwriter.py DATABASE OUTPUT"""

import datetime
import sqlite3
import sys

import xlsxwriter


def main(db, out):
    book = xlsxwriter.Workbook(out, {"constant_memory": True})
    sheet = book.add_worksheet("Sheet 1")
    bold = book.add_format({"bold": True})
    date = book.add_format({"num_format": "m/d/yyyy"})
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    cur = con.execute("SELECT Id, Customer, City, Qty, Price, Amount, OrderDate, Paid FROM orders")
    for c, d in enumerate(cur.description):
        sheet.write_string(0, c, d[0], bold)
    for r, (id_, customer, city, qty, price, amount, order_date, paid) in enumerate(cur, start=1):
        sheet.write_number(r, 0, id_)
        sheet.write_string(r, 1, customer)
        sheet.write_string(r, 2, city)
        sheet.write_number(r, 3, qty)
        sheet.write_number(r, 4, price)
        sheet.write_number(r, 5, amount)
        sheet.write_datetime(r, 6, datetime.datetime.fromisoformat(order_date), date)
        sheet.write_boolean(r, 7, bool(paid))
    con.close()
    book.close()


if __name__ == "__main__":
    main(*sys.argv[1:3])
